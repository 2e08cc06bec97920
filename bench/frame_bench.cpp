// One headless frame of a game-sized scene: 2,000 objects (a strip of 120 views with their spots
// and pictures, an item bar) and 20 components that run every frame.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/headless/headless_world.h"

namespace {

// Like the game's per-frame components: read some state, set a few objects' visibility.
class Ticker : public eng::Component {
public:
    eng::Ref<eng::Object> watched;
    void update() override {
        if (watched) watched->setActive(((world().frame() / 30) & 1) == 0);
    }
};

std::string gameSizedScene() {
    using nlohmann::json;
    json views = json::array();
    int count = 1;
    for (int v = 0; v < 120; ++v) {
        json spots = json::array();
        for (int s = 0; s < 15; ++s, ++count)
            spots.push_back({{"name", "Spot" + std::to_string(v) + "_" + std::to_string(s)},
                             {"x", s * 60 - 450}, {"y", s * 40}, {"w", 120}, {"h", 120},
                             {"components", json::array({{{"type", "Image"}, {"color", "#446688"}}})}});
        views.push_back({{"name", "View" + std::to_string(v + 1)}, {"x", v * 2500}, {"w", 1080}, {"h", 1500},
                         {"components", json::array({{{"type", "Image"}, {"color", "#223344"}}})}, {"children", spots}});
        ++count;
    }
    json objects = json::array();
    objects.push_back({{"name", "PanelRooms"}, {"children", views}});
    ++count;
    json tickers = json::array();
    for (int i = 0; i < 20; ++i)
        tickers.push_back({{"type", "Ticker"}, {"watched", "Spot0_" + std::to_string(i % 15)}});
    objects.push_back({{"name", "Managers"}, {"components", tickers}});
    ++count;
    while (count < 2000) {
        objects.push_back({{"name", "Filler" + std::to_string(count)}, {"x", 6000}, {"w", 10}, {"h", 10}});
        ++count;
    }
    return json{{"objects", objects}}.dump();
}

struct Bench : eng::HeadlessWorld {
    Bench() : eng::HeadlessWorld([](eng::Registry& r) { r.add<Ticker>("Ticker").field("watched", &Ticker::watched); }) {
        if (!world.loadSceneText(gameSizedScene(), "bench")) throw std::runtime_error(log.lines().back());
        frames(1);
    }
};

void BM_HeadlessFrame(benchmark::State& state) {
    Bench b;
    for (auto _ : state) b.world.step(eng::HeadlessWorld::kStep);
    state.SetLabel(std::to_string(b.world.liveComponents().size()) + " components");
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

void BM_HeadlessFrameWithDrawing(benchmark::State& state) {
    Bench b;
    eng::RecordingCanvas canvas;
    for (auto _ : state) {
        b.world.step(eng::HeadlessWorld::kStep);
        canvas.ops.clear();
        b.world.draw(canvas);
    }
}
BENCHMARK(BM_HeadlessFrameWithDrawing)->Unit(benchmark::kMicrosecond);

// Reading and building the same scene from its text, as a scene load does.
void BM_LoadGameSizedScene(benchmark::State& state) {
    Bench b;
    const std::string text = gameSizedScene();
    for (auto _ : state)
        if (!b.world.loadSceneText(text, "bench")) state.SkipWithError("the scene did not load");
    state.SetLabel(std::to_string(text.size() / 1024) + " KiB of JSON");
}
BENCHMARK(BM_LoadGameSizedScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
