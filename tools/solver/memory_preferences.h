#pragma once
// The solver's store: a map in memory. The game saves every flag on many taps; the search makes
// millions of taps, and nothing it does reads a save back within a game, so the SQLite store of the
// headless world would only cost time. Writes in a transaction land all together or not at all, as
// in every store.

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/platform/preferences.h"

namespace tools {

class MemoryPreferences : public eng::Preferences {
public:
    int getInt(const std::string& key, int defaultValue = 0) override {
        const auto it = values_.find(key);
        return it == values_.end() ? defaultValue : it->second;
    }
    bool hasKey(const std::string& key) override { return values_.count(key) != 0; }
    void setInt(const std::string& key, int value) override {
        auto [it, added] = values_.try_emplace(key, value);
        if (inTransaction_) undo_.emplace_back(key, added ? std::nullopt : std::optional<int>(it->second));
        it->second = value;
    }
    void transaction(const std::function<void()>& writes) override {
        inTransaction_ = true;
        undo_.clear();
        try {
            writes();
        } catch (...) {
            for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) {
                if (it->second) values_[it->first] = *it->second;
                else values_.erase(it->first);
            }
            inTransaction_ = false;
            throw;
        }
        inTransaction_ = false;
    }

private:
    std::unordered_map<std::string, int> values_;
    bool inTransaction_ = false;
    std::vector<std::pair<std::string, std::optional<int>>> undo_;  // what each write replaced
};

}  // namespace tools
