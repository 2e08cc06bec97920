#pragma once
// A preferences store that refuses its Nth write, as a full disk would, and passes everything else
// to a real store underneath.

#include "engine/core/error.h"
#include "engine/platform/preferences.h"

namespace testing_support {

class FailingPreferences : public eng::Preferences {
public:
    explicit FailingPreferences(eng::Preferences& real) : real_(real) {}
    int failOnWrite = -1;  // 0-based index of the write to refuse; -1: none
    int writes = 0;

    int getInt(const std::string& key, int def) override { return real_.getInt(key, def); }
    bool hasKey(const std::string& key) override { return real_.hasKey(key); }
    void setInt(const std::string& key, int value) override {
        if (writes++ == failOnWrite) throw eng::Error("disk full while saving '" + key + "'");
        real_.setInt(key, value);
    }
    void transaction(const std::function<void()>& w) override { real_.transaction(w); }

private:
    eng::Preferences& real_;
};

}  // namespace testing_support
