// solve-level: proves from the scene files and the game's own components that a level's ending can
// be reached by taps, and writes the shortest walkthrough as a replay. Exit 0 when the ending is
// reachable and every unreached view, unreached operation and dead end is listed as intended;
// 1 otherwise; 2 on a bad command line.

#include <climits>
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/common/command_line.h"
#include "tools/common/intended.h"
#include "tools/solver/solver.h"

namespace {

// The state limit and the thread cap are put in from SolveOptions, so they follow a change there;
// the scene and goal defaults are written out in the text and have to be changed by hand.
std::string usage() {
    return "usage: solve-level [--content DIR] [--scene NAME] [--goal NAME] [--intended FILE] [--walkthrough FILE] [--codes-known]\n"
           "                   [--max-states N] [--threads N] [--progress]\n"
           "Searches every state of the scene (default room1) that taps reach from a new game, and reports\n"
           "whether the goal scene (default ending1) can be reached, the shortest way there, views and\n"
           "operations never reached, dead ends, and which locks and items the ending needs: a lock or item\n"
           "it can do without is a finding. A lock's code is known once one of its clue views has been\n"
           "shown; --codes-known plays as a player who knows every code from the start. The search stops at\n"
           "N states (default " +
           std::to_string(tools::SolveOptions{}.maxStates) + "); --threads plays N worlds at once (default one per core, at most " +
           std::to_string(tools::SolveOptions::kMostDefaultThreads) + "; the findings are the same for any N);\n"
           "--progress writes how far it has come to stderr as it goes.\n";
}

constexpr size_t kMostStates = INT_MAX;  // the graph numbers its states with an int
constexpr size_t kMostThreads = 64;

// Goes to stderr, so the findings on stdout can be redirected without progress lines among them.
void printProgress(const tools::SearchProgress& p) {
    std::fprintf(stderr, "%zu expanded, %zu found, %zu transitions, %.1f s\n", p.expanded, p.found, p.transitions, p.seconds);
}

}  // namespace

// Reads the options, runs one search and prints its findings in a fixed order. Findings that the
// intended list may excuse go through `report`; an unreachable ending, an error of the search and
// a failed write count as failures whatever the list says.
int main(int argc, char** argv) {
    tools::SolveOptions options;
    std::string intendedFile, walkthroughFile;
    bool progress = false;
    using tools::CommandOption;
    // Each option is tied to the variable it sets, so options and progress hold their final values
    // only after readOrExit. --codes-known stores false in options.clues: it turns the clue rule
    // off.
    const tools::CommandLine line("solve-level", usage(),
                                  {
                                      CommandOption::text("--content", options.contentDir),
                                      CommandOption::text("--scene", options.scene),
                                      CommandOption::text("--goal", options.goalScene),
                                      CommandOption::text("--intended", intendedFile),
                                      CommandOption::text("--walkthrough", walkthroughFile),
                                      CommandOption::number<size_t>("--max-states", options.maxStates, 1, kMostStates),
                                      CommandOption::number<size_t>("--threads", options.threads, 1, kMostThreads),
                                      CommandOption::flag("--codes-known", options.clues, false),
                                      CommandOption::flag("--progress", progress),
                                  });
    // A value here is the exit code to end with at once; none means carry on.
    if (const auto exit = line.readOrExit(argc, argv)) return *exit;
    if (progress) options.progress = printProgress;
    tools::IntendedList intended;
    // Loaded before the search, so a bad list ends the run before any time is spent on it, with
    // the code of a bad command line.
    if (!tools::IntendedList::load(intendedFile, intended)) return 2;

    const tools::SolveResult r = tools::solve(options);
    // Without a loaded scene the other results mean nothing, so none of them is printed.
    if (!r.loaded) {
        std::printf("solve-level: %s\n", r.error.c_str());
        return 1;
    }
    // Each unexcused finding adds one; the count only decides between exit codes 0 and 1.
    int failures = 0;
    std::printf("%s: %zu states, %zu moves between them, searched in %.1f s%s\n", options.scene.c_str(), r.states, r.transitions, r.seconds,
                r.truncated ? " (stopped at the state limit)" : "");
    if (r.endingReachable) {
        size_t taps = 0;
        // A move can hold several taps, as when a lock's wheels are turned: steps of 1, 3 and 1
        // taps print as 3 moves (5 taps).
        for (const auto& s : r.walkthrough) taps += s.taps.size();
        std::printf("%s is reachable: the shortest way is %zu moves (%zu taps)\n", options.goalScene.c_str(), r.walkthrough.size(), taps);
    } else {
        std::printf("FAIL: %s cannot be reached from a new game\n", options.goalScene.c_str());
        ++failures;
    }
    // `subject` is the key looked up in the intended list and `text` is what is printed. A listed
    // finding is shown with its reason and does not count as a failure.
    auto report = [&](const std::string& subject, const std::string& text) {
        if (const std::string* why = intended.reason(subject)) {
            std::printf("  intended: %s (%s)\n", text.c_str(), why->c_str());
        } else {
            std::printf("  FAIL: %s\n", text.c_str());
            ++failures;
        }
    };
    std::printf("views and close-ups no state reaches: %zu\n", r.unreachedViews.size());
    // The key stops before the object name in brackets: "view 36 (View036)" is looked up as
    // "unreached view 36", so renaming the object leaves the list valid. Text without " (" is kept
    // whole, as find then gives npos.
    for (const auto& v : r.unreachedViews) report("unreached " + v.substr(0, v.find(" (")), v);
    std::printf("operations bound in the scene that no tap runs: %zu\n", r.unreachedOperations.size());
    for (const auto& op : r.unreachedOperations) report("unreached operation " + op, op);
    std::printf("dead ends (states from which %s is lost): %zu groups\n", options.goalScene.c_str(), r.deadEnds.size());
    for (const auto& d : r.deadEnds) {
        // The labels of the moves that lead to one state of the group, joined with commas.
        std::string example;
        for (const auto& s : d.example) example += (example.empty() ? "" : ", ") + s.label;
        // The key is the flag set itself, such as "dead end 12 40", so an entry excuses that exact
        // group of flags and no other; a group with no flags set has the key "dead end none".
        report("dead end " + d.progress, "with flags " + d.progress + " set: " + std::to_string(d.states) + " states, e.g. after " + example);
    }
    std::printf("without each lock and item, can %s still be reached?\n", options.goalScene.c_str());
    for (const auto& w : r.without) {
        // Losing the ending without this puzzle is the good result, so it is printed and never
        // counted.
        if (!w.endingReachable) {
            std::printf("  %-40s no: it is needed\n", w.what.c_str());
            continue;
        }
        // Every puzzle should matter: one the ending can do without is a finding.
        const std::string subject = w.what.substr(0, w.what.find(" ("));
        // Cut at the bracket like the view keys, then prefixed, so a puzzle's entry here cannot be
        // mistaken for an unreached view or operation.
        report("skippable " + subject, w.what + ": the ending is reached without it");
    }
    for (const auto& e : r.errors) {
        std::printf("FAIL: %s\n", e.c_str());
        ++failures;
    }
    // Asked after the last report, when each finding has been looked up. A leftover entry gives a
    // note and leaves the exit code alone; entries that begin with "check " are passed over.
    for (const std::string& s : intended.unused())
        if (s.rfind("check ", 0) != 0) std::printf("note: the intended list names '%s', which the solver no longer finds\n", s.c_str());
    // There is a way to write only when the ending was reached; otherwise an existing file is left
    // untouched.
    if (!walkthroughFile.empty() && r.endingReachable) {
        std::ofstream out(walkthroughFile);
        out << tools::walkthroughReplay(r, options);
        // A file that could not be opened leaves the stream failed, so this one test covers that
        // case too.
        if (!out) {
            std::printf("FAIL: cannot write %s\n", walkthroughFile.c_str());
            ++failures;
        } else {
            std::printf("walkthrough written to %s\n", walkthroughFile.c_str());
        }
    }
    return failures ? 1 : 0;
}
