#pragma once
// The states the search has found, each a packed string of bytes, kept end to end in one buffer and
// found again through an open-addressed index of their hashes: no allocation per state, and a state
// is hashed once.

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace tools {

class StateStore {
public:
    StateStore() { slots_.assign(kFirstSlots, kEmpty); }

    // The state's number, and whether it is new.
    std::pair<int, bool> insert(std::string_view state) {
        const std::uint64_t h = std::hash<std::string_view>{}(state);
        for (size_t at = h & (slots_.size() - 1);; at = (at + 1) & (slots_.size() - 1)) {
            const int id = slots_[at];
            if (id == kEmpty) break;
            if (hashes_[static_cast<size_t>(id)] == h && (*this)[id] == state) return {id, false};
        }
        const int id = static_cast<int>(hashes_.size());
        bytes_.insert(bytes_.end(), state.begin(), state.end());
        offsets_.push_back(bytes_.size());
        hashes_.push_back(h);
        if (hashes_.size() * 2 > slots_.size()) grow();
        else place(id);
        return {id, true};
    }

    std::string_view operator[](int id) const {
        const size_t i = static_cast<size_t>(id);
        return {bytes_.data() + offsets_[i], offsets_[i + 1] - offsets_[i]};
    }
    size_t size() const { return hashes_.size(); }

private:
    static constexpr int kEmpty = -1;
    static constexpr size_t kFirstSlots = 1 << 16;  // a power of two, as every size after it

    void place(int id) {
        size_t at = hashes_[static_cast<size_t>(id)] & (slots_.size() - 1);
        while (slots_[at] != kEmpty) at = (at + 1) & (slots_.size() - 1);
        slots_[at] = id;
    }
    void grow() {
        slots_.assign(slots_.size() * 2, kEmpty);
        for (size_t id = 0; id < hashes_.size(); ++id) place(static_cast<int>(id));
    }

    std::vector<char> bytes_;
    std::vector<size_t> offsets_{0};
    std::vector<std::uint64_t> hashes_;
    std::vector<int> slots_;
};

}  // namespace tools
