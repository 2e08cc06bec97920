// soak-replay: writes the soak, a replay of random play joined to the shipped way through, for the
// game binary to run headless (tools/soak/run.sh runs it and reports). The same seed gives the
// same replay.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <string>

#include "tools/common/command_line.h"
#include "tools/soak/soak_plan.h"

namespace {

constexpr double kMinMinutes = 2;  // the first tour and a mark of the memory after a minute
constexpr double kMaxMinutes = 24 * 60;

constexpr const char* kUsage =
    "usage: soak-replay --content DIR [--seed N] [--minutes M] [--no-rss] [--out FILE]\n"
    "Writes a replay of M minutes of game time (default 5): random taps, waits, drags, trips to the\n"
    "background, back keys and network losses, seeded by N (default 1), joined to the content's own\n"
    "way through room 1 so that the ending and a new game come round again. Every input is followed\n"
    "by 'expect no errors'; the resident memory is marked after the first minute and expected within\n"
    "5 % of it at the end (not with --no-rss); each return to the title and the end expect only the\n"
    "title's two banners alive. The replay goes to FILE, else to standard output.\n"
    "Run it with: keyhole-hours --headless --android --data-dir EMPTY_DIR --replay FILE\n";

// --minutes: a number of minutes, fractions allowed, within the soak's bounds.
tools::CommandOption minutesOption(double& to) {
    // The handler returns an empty string once the value is stored, otherwise the reason for
    // refusing it. It writes through the captured reference, so the variable must outlive the
    // option.
    return {"--minutes", true, [&to](const std::string& v) -> std::string {
                char* end = nullptr;
                const double n = std::strtod(v.c_str(), &end);
                // The end pointer catches trailing text such as "5m", but on empty text it already
                // stands at the terminator, hence the separate test. The range is written as a
                // negated "inside" so that "nan", for which both comparisons are false, is refused
                // too.
                if (v.empty() || *end != '\0' || !(n >= kMinMinutes && n <= kMaxMinutes)) {
                    char why[128];
                    std::snprintf(why, sizeof why, "--minutes must be a number from %g to %g, not '", kMinMinutes, kMaxMinutes);
                    return why + v + "'";
                }
                to = n;
                return {};
            }};
}

}  // namespace

int main(int argc, char** argv) {
    soak::Plan plan;
    std::string out;
    // The options write straight into plan and out, so what the user leaves out keeps its default
    // from Plan. The seed stops at the largest long long, half the range of its unsigned type.
    const tools::CommandLine line("soak-replay", kUsage,
                                  {tools::CommandOption::text("--content", plan.content),
                                   tools::CommandOption::number("--seed", plan.seed, decltype(plan.seed){0},
                                                                static_cast<decltype(plan.seed)>(std::numeric_limits<long long>::max())),
                                   minutesOption(plan.minutes), tools::CommandOption::flag("--no-rss", plan.checkRss, false),
                                   tools::CommandOption::text("--out", out)});
    if (const std::optional<int> code = line.readOrExit(argc, argv)) return *code;
    // Left empty, the content folder would make the replays path relative to the current
    // directory.
    if (plan.content.empty()) return line.refuse("--content DIR is needed: the soak plays the content's own replays");
    std::string script, error;
    // The whole script is built before the output is opened, so a failure here leaves an existing
    // FILE untouched.
    if (!soak::writeSoak(plan, script, error)) {
        std::fprintf(stderr, "soak-replay: %s\n", error.c_str());
        return 1;
    }
    if (out.empty()) {
        std::fputs(script.c_str(), stdout);
    } else {
        std::ofstream f(out, std::ios::binary);
        // A failed open makes the write fail as well, so one test covers both. The flush brings
        // out errors on text still buffered, which the destructor would swallow.
        if (!(f << script) || !f.flush()) {
            std::fprintf(stderr, "soak-replay: %s: cannot write the replay\n", out.c_str());
            return 1;
        }
    }
    // This goes to stderr because standard output may be carrying the replay itself.
    std::fprintf(stderr, "soak-replay: seed %llu, %g minutes of game time\n", static_cast<unsigned long long>(plan.seed), plan.minutes);
    return 0;
}
