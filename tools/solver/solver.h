#pragma once
// The level solver: plays a scene headless with the game's real components and searches every
// state a player can reach by tapping, breadth first, from a new game.
//
// A state is what the screen and the game hold between taps: the progress flags, every object's
// active flag and position (the strips of views and close-ups, the windows, the item bar's
// frames), every picture shown (a lock's wheels show their digits). After each tap the solver runs
// frames until no window slides and no fade runs, so a state is always a settled screen.
//
// A move is a tap a player can make on that screen: on a button that is active, interactable, on
// the display and topmost at its centre. A number lock's wheels are not tapped one digit at a time:
// turning every wheel of a lock to the lock's answer (kLocks) is one move, made of the taps on
// its wheels. Leaving the scene ends a path: the goal scene is the ending.
//
// One world plays the whole search: each state is put back by writing its flags, objects and
// pictures (the wheels are turned by their own operation, so the lock's digits agree), and the
// tests check that this gives the same moves and outcomes as playing the path from a fresh game.
//
// solve() is the search (search.h), which returns the graph (graph.h), then the findings, each a
// walk over that graph (findings.h), with the puzzles it asks about taken from the game's tables
// (subjects.h).

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tools {

// How far a search has come, for a long search's command line.
struct SearchProgress {
    size_t expanded = 0, found = 0, transitions = 0;
    double seconds = 0;
};

struct SolveOptions {
    static constexpr size_t kProgressEvery = 10'000;  // states expanded between two calls of `progress`

    std::string contentDir = "content";
    std::string scene = "room1";
    std::string goalScene = "ending1";
    size_t maxStates = 2'000'000;
    // Players searching at once, each in a world of its own (the graph is the same for any number);
    // 0: one per core, at most kMostDefaultThreads.
    static constexpr size_t kMostDefaultThreads = 8;
    size_t threads = 0;
    // A lock's wheels are turned to its answer only once the player has read its code in one of
    // its clue views (kLocks); off, a player who knows every code opens each lock at once.
    bool clues = true;
    // Called as the search starts and every kProgressEvery states it expands; none when empty.
    std::function<void(const SearchProgress&)> progress;
};

// One move, as the solver made it: the taps it is made of, in canvas points, with the name of
// each tapped object.
struct Tap {
    std::string object;
    float x = 0, y = 0;
};
struct Step {
    std::string label;               // "tap Door", "turn lock 5 to 352"
    std::vector<Tap> taps;
    int settleFrames = 0;            // frames run after the last tap's own frame until the screen settled
    float roomsX = 0, itemsX = 0;    // the strips where the move left them
    bool hasStrips = false;
};

struct Without {
    std::string what;       // "lock 2 (No04box2Answer)", "item 5 (Moves.Item5get1no04)"
    bool endingReachable;   // whether the ending can still be reached without it
};

struct DeadEnd {
    std::string progress;    // the progress flags set in these states, "5 83 109"
    size_t states = 0;
    std::vector<Step> example;  // a shortest way into one of them
};

struct SolveResult {
    bool loaded = false;
    std::string error;               // why the scene could not be played
    size_t states = 0, transitions = 0;
    double seconds = 0;
    int initialFrames = 0;           // frames from the load until the new game's screen settled
    bool endingReachable = false;
    std::vector<Step> walkthrough;   // the shortest way to the goal scene
    std::vector<std::string> unreachedViews;       // "view 36", "close-up 3_3"
    std::vector<std::string> unreachedOperations;  // "Moves.LRboxno50" bound in the scene, never run
    std::vector<DeadEnd> deadEnds;
    std::vector<Without> without;
    std::vector<std::string> errors;  // error lines the game wrote during the search, with the tap
    bool truncated = false;           // the search stopped at maxStates
    size_t overlaysNotReopened = 0;   // taps that would open an overlay again elsewhere, not explored
};

SolveResult solve(const SolveOptions& options);

// The walkthrough as a replay script the game binary runs (`--replay`), with the strips' positions
// expected after every move.
std::string walkthroughReplay(const SolveResult& result, const SolveOptions& options);

// For the tests: plays `path` (moves by their labels) from a fresh game and from a state put back
// into a world that has played elsewhere, and says whether both give the same state and the same
// moves; `why` says what differs.
bool restoreAgreesWithReplay(const SolveOptions& options, size_t sampleStates, std::string& why);

}  // namespace tools
