#pragma once
// Players that search beside the caller's own, each in a thread of its own for its whole life: a
// world, and the game's per-thread singletons, belong to the thread that made them.

#include <barrier>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tools/solver/solver.h"

namespace tools {

class LevelPlayer;

class HelperPlayers {
public:
    // Makes `count` players (none for 0) and waits until each has started its new game.
    HelperPlayers(const SolveOptions& options, size_t count);
    ~HelperPlayers();
    HelperPlayers(const HelperPlayers&) = delete;
    HelperPlayers& operator=(const HelperPlayers&) = delete;

    // Why a helper could not start its game; empty when all did.
    const std::string& error() const { return error_; }
    // Runs `work` with every helper, each in its thread, and with `own` here; returns when all have.
    void run(const std::function<void(LevelPlayer&)>& work, LevelPlayer& own);

private:
    std::barrier<> sync_;
    std::vector<std::string> errors_;  // per helper, written in its thread before the first sync
    std::string error_;
    const std::function<void(LevelPlayer&)>* work_ = nullptr;
    bool stopping_ = false;
    std::vector<std::jthread> threads_;
};

}  // namespace tools
