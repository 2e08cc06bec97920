#pragma once
// What a run of the game starts from once its command line has been checked: everything the command
// line names is looked at before a window opens, and a fault is one line (exit code 2).

#include <memory>
#include <optional>
#include <string>

#include "app/options.h"
#include "app/replay_script.h"
#include "app/trace.h"

namespace app {

struct Launch {
    std::string content;                 // the content folder
    std::optional<ReplayScript> script;  // --replay, read
    // --trace, open. Whoever started the run closes it after the run has gone, so that what the
    // game logs as it closes is in it too.
    std::shared_ptr<Trace> trace;
    std::string prefsPath;  // the saved game's store; ":memory:" for a replay without a data folder
};

// Checks the content folder, the first scene, the replay, the screenshot's file, the trace and the
// data folder, in that order. False with `error` one line naming the flag or the file and the
// problem; `launch` then holds what was opened before the fault (the trace, to be closed).
bool prepareLaunch(const Options& options, Launch& launch, std::string& error);

}  // namespace app
