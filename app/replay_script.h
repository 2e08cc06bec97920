#pragma once
// Replay scripts: one command a line, '#' (at the start of a word) begins a comment.
//
//   tap PATH | tap X Y        press and release at the centre of an object, or at a canvas point
//   press Type.Operation      tap the first active Button on the display wired to that operation
//   call Type.Operation       run the operation on the first active component of the type
//   wait SECONDS | frames N   let time pass
//   key back | pause | resume | network on|off
//   set flag N 0|1 | set consent N 0|1
//   expect scene NAME | flag N 0|1 | consent N 0|1 | active PATH 0|1 | x PATH VALUE
//   expect stored KEY VALUE | sounds N,N,... (or -) | url TEXT | log TEXT | quit
//   screenshot FILE
//
// PATH is an object's name, a path of names from a root ("Room/Door"), or "Type.field": the
// object that reference field of the first active component of that type points at.

#include <string>
#include <vector>

namespace app {

struct ReplayCommand {
    enum class Op {
        Tap, TapAt, Press, Call, Wait, Frames, KeyBack, Pause, Resume, Network, SetFlag, SetConsent,
        ExpectScene, ExpectFlag, ExpectConsent, ExpectActive, ExpectX, ExpectStored, ExpectSounds,
        ExpectUrl, ExpectLog, ExpectQuit, Screenshot
    };
    Op op = Op::Frames;
    int line = 0;
    std::string text;  // the path, operation, scene, key, file or text
    float x = 0, y = 0;
    double value = 0;  // seconds, the expected x, the expected stored value
    long count = 0;    // frames, a flag's index
    bool on = false;   // 0|1, on|off
    std::vector<std::string> sounds;
};

struct ReplayScript {
    std::string file;
    std::vector<ReplayCommand> commands;
};

// On a bad line returns false with `error` "FILE:LINE: what is wrong".
bool parseReplay(const std::string& text, const std::string& file, ReplayScript& out, std::string& error);
bool loadReplay(const std::string& path, ReplayScript& out, std::string& error);

}  // namespace app
