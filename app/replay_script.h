#pragma once
// Replay scripts: one command a line; '#' at the start of a word begins a comment. The commands,
// what they take and what they do are the rows of replay_commands.cpp (`keyhole-hours --replay-help`
// prints them). A first line "start SCENE" names the screen the replay starts on; "include FILE"
// (beside the script) plays a shared part of several replays in its place.
//
// PATH is an object's name, a path of names from a root ("Room/Door"), or "Type.field": the
// object that reference field of the first active component of that type points at.

#include <string>
#include <vector>

namespace app {

struct CommandRow;

struct ReplayCommand {
    const CommandRow* row = nullptr;
    int file = 0;  // index into ReplayScript::files: the script or an included part
    int line = 0;
    std::string text;  // the path, operation, scene, key, file or text
    float x = 0, y = 0;
    double value = 0;  // seconds, an expected x or stored value, a delay
    double rate = 0;   // a fill rate
    long count = 0;    // frames, a flag's index, a count
    bool on = false;   // 0|1, on|off
    std::vector<std::string> list;  // the expected sounds
};

struct ReplayScript {
    std::string file;
    std::vector<std::string> files;  // the script, then each part it includes
    std::string startScene;  // empty: the game's first screen
    std::vector<ReplayCommand> commands;

    // "FILE:LINE" of a command.
    std::string where(const ReplayCommand& c) const;
};

// On a bad line returns false with `error` "FILE:LINE: what is wrong".
bool parseReplay(const std::string& text, const std::string& file, ReplayScript& out, std::string& error);
// The script and every part it includes must be a regular file of at most 4 MiB; one that is not
// gives `error` "FILE: cannot read the replay (WHY)".
bool loadReplay(const std::string& path, ReplayScript& out, std::string& error);
// A line as the reader reads it: up to a '#' that starts a word.
std::string withoutComment(const std::string& line);

}  // namespace app
