// Reading content files of growing size: the hints file as the hint window reads it, and a scene as
// a scene load reads and builds it. Each row is one file, generated at the size given in KiB; the
// time per byte should stay flat as the file grows (Google Benchmark's complexity fit prints the
// growth: O(N) for a load that is linear in the file).

#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/recording/recording_world.h"
#include "game/hints/hint_table.h"

namespace {

constexpr std::size_t kKiB = 1024;

// One step of the hints file, as the shipped file writes them: flags by name, three languages.
std::string hintStep(int n) {
    const std::string id = std::to_string(n);
    return "    {\"step\": \"step " + id + "\", \"needs\": [\"Item5Taken\", \"Item5Used\"], \"done\": \"Item2Taken\", \"hints\": [\n" +
           "      {\"en\": \"Look closely at the clock by the door (" + id + ").\",\n" +
           "       \"ja\": \"扉のそばの時計をよく見てみましょう。\",\n" +
           "       \"ko\": \"문 옆의 시계를 자세히 보세요.\"},\n" +
           "      {\"en\": \"Tap the clock, then the battery inside it, to take it.\",\n" +
           "       \"ja\": \"時計をタップして、中の電池をタップしましょう。\",\n" +
           "       \"ko\": \"시계를 탭한 다음 안의 건전지를 탭하세요.\"}]}";
}

std::string hintsFileOf(std::size_t bytes) {
    std::string text = "// generated for the load benchmark\n{\n  \"steps\": [\n";
    for (int n = 0; text.size() < bytes; ++n) text += (n ? ",\n" : "") + hintStep(n);
    return text + "\n  ]\n}\n";
}

// A scene of plain objects, each with a picture and a text, one to a line.
std::string sceneFileOf(std::size_t bytes) {
    std::string text = "{\"objects\": [\n";
    for (int n = 0; text.size() < bytes; ++n) {
        const std::string id = std::to_string(n);
        text += std::string(n ? ",\n" : "") + "  {\"name\": \"Spot" + id + "\", \"x\": " + std::to_string(n % 1000) +
                ", \"y\": 40, \"w\": 120, \"h\": 120, \"components\": [{\"type\": \"Image\", \"color\": \"#446688\"}, "
                "{\"type\": \"Text\", \"text\": \"spot " + id + "\"}]}";
    }
    return text + "\n]}\n";
}

void BM_LoadHints(benchmark::State& state) {
    const std::string text = hintsFileOf(static_cast<std::size_t>(state.range(0)) * kKiB);
    std::size_t steps = 0;
    for (auto _ : state) steps = game::HintTable::parse(text, "hints.json").steps.size();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.SetComplexityN(static_cast<int64_t>(text.size()));
    state.SetLabel(std::to_string(steps) + " steps");
}
BENCHMARK(BM_LoadHints)->RangeMultiplier(4)->Range(16, 4096)->Unit(benchmark::kMillisecond)->Complexity();

// The JSON library's own parse of the same hints file, for the growth that is not the reader's: the
// larger files no longer fit the caches.
void BM_ParseHintsJsonOnly(benchmark::State& state) {
    const std::string text = hintsFileOf(static_cast<std::size_t>(state.range(0)) * kKiB);
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text, nullptr, true, true));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.SetComplexityN(static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseHintsJsonOnly)->RangeMultiplier(4)->Range(16, 4096)->Unit(benchmark::kMillisecond)->Complexity();

void BM_LoadScene(benchmark::State& state) {
    const std::string text = sceneFileOf(static_cast<std::size_t>(state.range(0)) * kKiB);
    eng::RecordingWorld w;
    for (auto _ : state)
        if (!w.world.loadSceneText(text, "bench")) state.SkipWithError(w.log.lines().back().c_str());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.SetComplexityN(static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LoadScene)->RangeMultiplier(4)->Range(16, 4096)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
