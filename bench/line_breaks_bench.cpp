// Breaking texts into lines, measured by counting characters (the font's cost left out): a hint
// in the hint window's box, and a text as long as a Text may hold (4,096 bytes of Japanese, with
// a sentence end every 20 characters) in a box of 2, 21 and 60 characters. A text is broken once
// when it is first drawn and kept; the long one is the bound on what one can cost.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/utf8.h"
#include "engine/ui/line_breaks.h"

namespace {

float characters(const std::string& line) {
    float n = 0;
    for (size_t i = 0; i < line.size(); ++n) eng::nextCodepoint(line, i);
    return n;
}

constexpr float kHintBox = 21;  // the hint window's page holds 21 full-width characters a line

void BM_BreakHint(benchmark::State& state) {
    const std::string hint = "オルゴールを持って上の虫めがねをタップし、「中を見る」でふたを開けます。メダルを持って、くぼみをタップしましょう。";
    for (auto _ : state) benchmark::DoNotOptimize(eng::breakLines(hint, kHintBox, characters));
}
BENCHMARK(BM_BreakHint)->Unit(benchmark::kMicrosecond);

void BM_BreakLongestText(benchmark::State& state) {
    const std::string sentence = "扉のそばの時計が止まっています、近くで見ます。";  // 23 characters, 69 bytes
    std::string text;
    while (text.size() + sentence.size() <= 4096) text += sentence;
    for (auto _ : state) benchmark::DoNotOptimize(eng::breakLines(text, static_cast<float>(state.range(0)), characters));
}
BENCHMARK(BM_BreakLongestText)->Arg(2)->Arg(21)->Arg(60)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
