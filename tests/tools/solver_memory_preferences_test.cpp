// The solver's store in memory answers as every store does, for the game's numbered keys (kept
// packed by number) and for any other key alike, and a transaction that throws leaves both whole.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tools/solver/memory_preferences.h"

namespace {

struct KeyCase {
    const char* key;
};

// Numbered keys of two prefixes, keys that only look numbered, and a plain one.
constexpr KeyCase kKeys[] = {
    {.key = "flag000"}, {.key = "flag255"}, {.key = "gd001"}, {.key = "flag12"}, {.key = "flag12x"}, {.key = "007"}, {.key = "volume"},
};

TEST(SolverMemoryPreferences, ReadsBackWhatWasWrittenAndTheDefaultForTheRest) {
    for (const KeyCase& c : kKeys) {
        SCOPED_TRACE(c.key);
        tools::MemoryPreferences store;
        EXPECT_FALSE(store.hasKey(c.key));
        EXPECT_EQ(store.getInt(c.key, -7), -7);
        store.setInt(c.key, 0);
        EXPECT_TRUE(store.hasKey(c.key));
        EXPECT_EQ(store.getInt(c.key, -7), 0);
        store.setInt(c.key, 42);
        EXPECT_EQ(store.getInt(c.key), 42);
        // Only that key was written: its neighbours by number and by prefix were not.
        EXPECT_FALSE(store.hasKey("flag001"));
        EXPECT_FALSE(store.hasKey("gd000"));
    }
}

TEST(SolverMemoryPreferences, ATransactionThatThrowsLeavesEveryKeyAsItWas) {
    for (const KeyCase& c : kKeys) {
        SCOPED_TRACE(c.key);
        tools::MemoryPreferences store;
        store.setInt(c.key, 1);
        EXPECT_THROW(store.transaction([&] {
            store.setInt(c.key, 2);
            store.setInt(c.key, 3);
            store.setInt("flag100", 1);  // a key not there before
            store.setInt("other", 1);
            throw std::runtime_error("refused");
        }),
                     std::runtime_error);
        EXPECT_EQ(store.getInt(c.key), 1);
        EXPECT_FALSE(store.hasKey("flag100"));
        EXPECT_FALSE(store.hasKey("other"));
        store.transaction([&] { store.setInt(c.key, 4); });
        EXPECT_EQ(store.getInt(c.key), 4);
    }
}

}  // namespace
