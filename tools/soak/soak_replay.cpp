// soak-replay: writes the soak, a replay of random play joined to the shipped way through, for the
// game binary to run headless (tools/soak/run.sh runs it and reports). The same seed gives the
// same replay.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tools/soak/soak_plan.h"

namespace {

constexpr double kMinMinutes = 2;  // the first tour and a mark of the memory after a minute
constexpr double kMaxMinutes = 24 * 60;

void usage(FILE* to) {
    std::fprintf(to,
                 "usage: soak-replay --content DIR [--seed N] [--minutes M] [--no-rss] [--out FILE]\n"
                 "Writes a replay of M minutes of game time (default 5): random taps, waits, drags, trips to the\n"
                 "background, back keys and network losses, seeded by N (default 1), joined to the content's own\n"
                 "way through room 1 so that the ending and a new game come round again. Every input is followed\n"
                 "by 'expect no errors'; the resident memory is marked after the first minute and expected within\n"
                 "5 %% of it at the end (not with --no-rss); each return to the title and the end expect only the\n"
                 "title's two banners alive. The replay goes to FILE, else to standard output.\n"
                 "Run it with: keyhole-hours --headless --android --data-dir EMPTY_DIR --replay FILE\n");
}

bool parseNumber(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
    soak::Plan plan;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "soak-replay: %s needs a value\n", a.c_str());
                usage(stderr);
                std::exit(2);
            }
            return argv[++i];
        };
        double n = 0;
        if (a == "--content") {
            plan.content = value();
        } else if (a == "--seed") {
            const std::string v = value();
            char* end = nullptr;
            plan.seed = std::strtoull(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0' || v[0] == '-') {
                std::fprintf(stderr, "soak-replay: --seed must be a whole number, not '%s'\n", v.c_str());
                return 2;
            }
        } else if (a == "--minutes") {
            const std::string v = value();
            if (!parseNumber(v, n) || n < kMinMinutes || n > kMaxMinutes) {
                std::fprintf(stderr, "soak-replay: --minutes must be a number from %g to %g, not '%s'\n", kMinMinutes, kMaxMinutes, v.c_str());
                return 2;
            }
            plan.minutes = n;
        } else if (a == "--no-rss") {
            plan.checkRss = false;
        } else if (a == "--out") {
            out = value();
        } else if (a == "--help" || a == "-h") {
            usage(stdout);
            return 0;
        } else {
            std::fprintf(stderr, "soak-replay: unknown option '%s'\n", a.c_str());
            usage(stderr);
            return 2;
        }
    }
    if (plan.content.empty()) {
        std::fprintf(stderr, "soak-replay: --content DIR is needed: the soak plays the content's own replays\n");
        return 2;
    }
    std::string script, error;
    if (!soak::writeSoak(plan, script, error)) {
        std::fprintf(stderr, "soak-replay: %s\n", error.c_str());
        return 1;
    }
    if (out.empty()) {
        std::fputs(script.c_str(), stdout);
    } else {
        std::ofstream f(out, std::ios::binary);
        if (!(f << script) || !f.flush()) {
            std::fprintf(stderr, "soak-replay: %s: cannot write the replay\n", out.c_str());
            return 1;
        }
    }
    std::fprintf(stderr, "soak-replay: seed %llu, %g minutes of game time\n", static_cast<unsigned long long>(plan.seed), plan.minutes);
    return 0;
}
