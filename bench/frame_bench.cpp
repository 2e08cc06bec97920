// One headless frame of a game-sized scene: a strip of views with their spots (each spot an object
// with a picture component) and 20 components that run every frame. The frame benchmarks take the
// scene's size in objects (500, 2,000 and 8,000: views of 15 spots each), so growth with the size
// shows; the game's room is about 2,000.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/timing.h"
#include "engine/recording/recording_world.h"

namespace {

// Like the game's per-frame components: read some state, set a few objects' visibility.
class Ticker : public eng::Component {
public:
    eng::Ref<eng::Object> watched;
    void update() override {
        if (watched) watched->setActive(((world().frame() / 30) & 1) == 0);
    }
};

std::string gameSizedScene(int size = 2000) {
    using nlohmann::json;
    json views = json::array();
    const int viewCount = std::max(2, (size - 2) / 16);  // a view and its 15 spots
    int count = 1;
    for (int v = 0; v < viewCount; ++v) {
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
    while (count < size) {
        objects.push_back({{"name", "Filler" + std::to_string(count)}, {"x", 6000}, {"w", 10}, {"h", 10}});
        ++count;
    }
    return json{{"objects", objects}}.dump();
}

struct Bench : eng::RecordingWorld {
    explicit Bench(int size = 2000) : eng::RecordingWorld([](eng::Registry& r) { r.add<Ticker>("Ticker").field("watched", &Ticker::watched); }) {
        if (!world.loadSceneText(gameSizedScene(size), "bench")) throw std::runtime_error(log.lines().back());
        frames(1);
    }
};

void BM_HeadlessFrame(benchmark::State& state) {
    Bench b(static_cast<int>(state.range(0)));
    for (auto _ : state) b.world.step(eng::RecordingWorld::kStep);
    state.SetLabel(std::to_string(b.world.liveComponents().size()) + " components");
}
BENCHMARK(BM_HeadlessFrame)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);

void BM_HeadlessFrameWithDrawing(benchmark::State& state) {
    Bench b(static_cast<int>(state.range(0)));
    eng::RecordingCanvas canvas;
    for (auto _ : state) {
        b.world.step(eng::RecordingWorld::kStep);
        canvas.ops.clear();
        b.world.draw(canvas);
    }
}
BENCHMARK(BM_HeadlessFrameWithDrawing)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);

// How the cost of a frame with its drawing grows from the game's room size to four times it: the
// two sizes are timed in turn, and the label gives the median of their ratio (linear is 4).
void BM_DrawingGrowth(benchmark::State& state) {
    constexpr int kSmall = 2000, kLarge = 8000, kFrames = 2000;
    Bench small(kSmall), large(kLarge);
    eng::RecordingCanvas canvas;
    const auto framesMs = [&](Bench& b) {
        const double start = bench::wallMs();
        for (int i = 0; i < kFrames; ++i) {
            b.world.step(eng::RecordingWorld::kStep);
            canvas.ops.clear();
            b.world.draw(canvas);
        }
        return bench::wallMs() - start;
    };
    std::vector<double> ratios;
    for (auto _ : state) {
        const double smallMs = framesMs(small);
        ratios.push_back(framesMs(large) / smallMs);
    }
    char label[48];
    std::snprintf(label, sizeof label, "8k/2k with drawing: %.2f", bench::median(ratios));
    state.SetLabel(label);
}
BENCHMARK(BM_DrawingGrowth)->Unit(benchmark::kMillisecond);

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
