#pragma once
// The solver's store: in memory. The game saves every flag on many taps; the search makes millions
// of taps, and nothing it does reads a save back within a game, so the SQLite store of the headless
// world would only cost time. Writes in a transaction land all together or not at all, as in every
// store.
//
// The game's keys are numbered ("flag000" ... "flag255", "gd000"): such a key is kept in a packed
// row of its prefix, indexed by its number, the way a search state packs the flags, so a save of
// 256 flags costs no hashing and no allocation. Any other key goes to a map.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/platform/preferences.h"

namespace tools {

class MemoryPreferences : public eng::Preferences {
public:
    int getInt(const std::string& key, int defaultValue = 0) override {
        if (const std::optional<int>* slot = numbered(key)) return slot->value_or(defaultValue);
        const auto it = values_.find(key);
        return it == values_.end() ? defaultValue : it->second;
    }
    bool hasKey(const std::string& key) override {
        if (const std::optional<int>* slot = numbered(key)) return slot->has_value();
        return values_.count(key) != 0;
    }
    void setInt(const std::string& key, int value) override {
        if (std::optional<int>* slot = numbered(key, true)) {
            if (inTransaction_) undoNumbered_.emplace_back(slot, *slot);
            *slot = value;
            return;
        }
        auto [it, added] = values_.try_emplace(key, value);
        if (inTransaction_) undo_.emplace_back(key, added ? std::nullopt : std::optional<int>(it->second));
        it->second = value;
    }
    void transaction(const std::function<void()>& writes) override {
        inTransaction_ = true;
        undo_.clear();
        undoNumbered_.clear();
        try {
            writes();
        } catch (...) {
            for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) {
                if (it->second) values_[it->first] = *it->second;
                else values_.erase(it->first);
            }
            for (auto it = undoNumbered_.rbegin(); it != undoNumbered_.rend(); ++it) *it->first = it->second;
            inTransaction_ = false;
            throw;
        }
        inTransaction_ = false;
    }

private:
    static constexpr int kDigits = 3;  // "flag007": a prefix, then the number in three digits
    using Row = std::array<std::optional<int>, 1000>;

    // The slot of a numbered key, or null for any other key (and, unless `make`, for a prefix
    // never written).
    std::optional<int>* numbered(std::string_view key, bool make = false) {
        if (key.size() <= static_cast<size_t>(kDigits)) return nullptr;
        int n = 0;
        for (char c : key.substr(key.size() - kDigits)) {
            if (c < '0' || c > '9') return nullptr;
            n = n * 10 + (c - '0');
        }
        const std::string_view prefix = key.substr(0, key.size() - kDigits);
        for (auto& [p, row] : rows_)
            if (p == prefix) return &(*row)[static_cast<size_t>(n)];
        if (!make) return nullptr;
        rows_.emplace_back(std::string(prefix), std::make_unique<Row>());
        return &(*rows_.back().second)[static_cast<size_t>(n)];
    }

    std::vector<std::pair<std::string, std::unique_ptr<Row>>> rows_;  // by prefix: a few at most
    std::unordered_map<std::string, int> values_;
    bool inTransaction_ = false;
    std::vector<std::pair<std::string, std::optional<int>>> undo_;  // what each write replaced
    std::vector<std::pair<std::optional<int>*, std::optional<int>>> undoNumbered_;
};

}  // namespace tools
