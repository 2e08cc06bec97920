#include "tools/solver/helper_players.h"

#include "tools/solver/player.h"

namespace tools {

// Every thread meets the others at the barrier: once started, then at the start and at the end of
// each run (the barrier makes what one wrote before it seen by all after it).
HelperPlayers::HelperPlayers(const SolveOptions& options, size_t count) : sync_(static_cast<std::ptrdiff_t>(count + 1)), errors_(count) {
    for (size_t t = 0; t < count; ++t)
        threads_.emplace_back([this, &options, t] {
            LevelPlayer player(options);
            if (!player.ok()) errors_[t] = player.error();
            sync_.arrive_and_wait();
            for (;;) {
                sync_.arrive_and_wait();
                if (stopping_) return;
                if (player.ok()) (*work_)(player);
                sync_.arrive_and_wait();
            }
        });
    sync_.arrive_and_wait();
    for (const std::string& e : errors_)
        if (error_.empty()) error_ = e;
}

HelperPlayers::~HelperPlayers() {
    stopping_ = true;
    sync_.arrive_and_wait();
}

void HelperPlayers::run(const std::function<void(LevelPlayer&)>& work, LevelPlayer& own) {
    work_ = &work;
    sync_.arrive_and_wait();
    work(own);
    sync_.arrive_and_wait();
}

}  // namespace tools
