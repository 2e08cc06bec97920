#pragma once
// The replay language as one table: each row is a command with its form, its help line, how its
// words are read and what it does. A new command is one row in replay_commands.cpp.

#include <memory>
#include <string>
#include <vector>

#include "app/game_hooks.h"
#include "app/replay_script.h"

namespace app {

class ReplayHost;

// A line after its comment is cut off, split into words, with the text after each word kept too.
struct Words {
    std::vector<std::string> w;

    explicit Words(const std::string& line);
    size_t size() const { return w.size(); }
    // The line from word i on, without the spaces at its end. Made when asked, not kept for every
    // word: a line of many words would hold the line once per word.
    std::string rest(size_t i) const { return line_.substr(starts_[i], end_ - starts_[i]); }

private:
    std::string line_;
    std::vector<size_t> starts_;
    size_t end_ = 0;
};

// What a command may use while it runs.
struct ReplayContext {
    ReplayHost& host;
    const GameHooks& hooks;
    std::vector<std::string>& sounds;   // effect numbers played since the last "expect sounds"
    std::vector<std::string>& adCalls;  // ad network calls since the last "expect ad"
};

// How many frames a command takes. A command that takes any hands the game input or time, so it
// cannot run once the game has quit.
enum class Frames {
    None,     // it runs between frames: an expectation, a setting, a flag written
    One,      // an input, seen by the next frame
    Seconds,  // as many as its seconds fill (wait)
    Count,    // as many as it names (frames)
    Tried,    // as many as the command it tries, and none where that does not hold (try)
};

struct CommandRow {
    const char* verb;   // the command's first words: "tap", "expect scene"
    const char* form;   // how it is written
    const char* help;   // what it does, one line
    Frames frames = Frames::None;
    // Reads the words after the verb (`args` is the index of the first); returns what is wrong.
    std::string (*parse)(const Words& words, size_t args, ReplayCommand& c);
    // Does it; returns what went wrong, or empty. `frames` comes in as the frames the row says the
    // command takes; one that turns out to take none (a try whose command did not hold) sets it to 0.
    std::string (*run)(ReplayContext& ctx, const ReplayCommand& c, long& frames);
};

const std::vector<CommandRow>& replayCommands();
// The frames a read command takes, by its row, where it holds.
long framesOf(const ReplayCommand& c, double frameSeconds);
// The whole frames a wait of `seconds` takes (a rounding error short of a frame is not another).
long framesForSeconds(double seconds, double frameSeconds);
// The row for a line's first words (the longest verb that matches), or null.
const CommandRow* findCommand(const Words& words);
// Every command's form and help, one a line.
std::string replayHelp();

}  // namespace app
