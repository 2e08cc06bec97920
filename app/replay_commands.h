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
    double frameSeconds;
    std::vector<std::string>& sounds;   // effect numbers played since the last "expect sounds"
    std::vector<std::string>& adCalls;  // ad network calls since the last "expect ad"
};

struct CommandRow {
    const char* verb;   // the command's first words: "tap", "expect scene"
    const char* form;   // how it is written
    const char* help;   // what it does, one line
    bool takesFrames;   // it hands the game input or time, so it cannot run once the game has quit
    // Reads the words after the verb (`args` is the index of the first); returns what is wrong.
    std::string (*parse)(const Words& words, size_t args, ReplayCommand& c);
    // Does it; sets `frames` to the frames it needs; returns what went wrong, or empty.
    std::string (*run)(ReplayContext& ctx, const ReplayCommand& c, long& frames);
};

const std::vector<CommandRow>& replayCommands();
// The row for a line's first words (the longest verb that matches), or null.
const CommandRow* findCommand(const Words& words);
// Every command's form and help, one a line.
std::string replayHelp();

}  // namespace app
