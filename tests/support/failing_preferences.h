#pragma once
// A preferences store that refuses its Nth write, as a full disk would, and passes everything else
// to a real store underneath. It can also fail a save after it landed (a sync that failed once the
// data was written), or say it fell back to memory.

#include "engine/core/error.h"
#include "engine/platform/preferences.h"

namespace testing_support {

class FailingPreferences : public eng::Preferences {
public:
    explicit FailingPreferences(eng::Preferences& real) : real_(real) {}
    int failOnWrite = -1;  // 0-based index of the write to refuse; -1: none
    int writes = 0;
    bool failAfterCommit = false;
    std::string inMemory;  // what inMemoryBecause() says

    int getInt(const std::string& key, int def) override { return real_.getInt(key, def); }
    bool hasKey(const std::string& key) override { return real_.hasKey(key); }
    void setInt(const std::string& key, int value) override {
        if (writes++ == failOnWrite) throw eng::Error("disk full while saving '" + key + "'");
        real_.setInt(key, value);
    }
    void transaction(const std::function<void()>& w) override {
        real_.transaction(w);
        if (failAfterCommit) throw eng::Error("disk I/O error while syncing");
    }
    std::string inMemoryBecause() const override { return inMemory; }

private:
    eng::Preferences& real_;
};

}  // namespace testing_support
