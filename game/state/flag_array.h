#pragma once
// What the two flag managers share: a fixed array of booleans, all false at creation, read and
// written through a bounds test, and one manager per run. A copy that a later screen brings
// removes its whole object, so the flags in force stay.

#include <array>
#include <string>

#include "engine/core/error.h"
#include "game/state/singleton_behaviour.h"

namespace game {

template <class T, int N>
class FlagArray : public SingletonBehaviour<T> {
public:
    static constexpr int kCount = N;

    std::array<bool, N> flags{};

    // An index outside 0 ... N-1 abandons the operation.
    bool get(int index) const { return flags[slot(index)]; }
    void set(int index, bool value) { flags[slot(index)] = value; }
    void ResetFlags() { flags.fill(false); }

    void awake() override {
        flags.fill(false);
        if (this->isTheInstance()) this->world().keepAcrossLoads(this->object());
        else this->world().destroy(this->object());
    }

private:
    static size_t slot(int index) {
        if (index < 0 || index >= N)
            throw eng::Error(std::string(T::kArrayName) + " index " + std::to_string(index) + " is outside 0 ... " + std::to_string(N - 1));
        return static_cast<size_t>(index);
    }
};

}  // namespace game
