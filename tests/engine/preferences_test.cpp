// The SQLite preferences store: defaults, all-or-nothing saves, refused writes, stored values out of range.
// Damaged and odd stores on the disk are the rows of bad_store_test.cpp.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/sqlite/sqlite_preferences.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

class PreferencesTest : public ::testing::Test {
protected:
    // The folder goes after this test's own clean-up, which lifts the immutable attribute.
    void TearDown() override { std::system(("chattr -i '" + path + "' 2>/dev/null").c_str()); }
    // A store holding flag000 ... flag009 = 1.
    void writeTenFlags() {
        eng::SqlitePreferences p(path, log);
        p.transaction([&] {
            for (int i = 0; i < 10; ++i) p.setInt("flag00" + std::to_string(i), 1);
        });
    }

    testing_support::TempFolder folder{"kh-prefs"};
    const fs::path& dir = folder.path();
    std::string path = (dir / "prefs.sqlite3").string();
    eng::Log log;
};

TEST_F(PreferencesTest, MissingKeysReadTheDefaultAndValuesPersist) {
    {
        eng::SqlitePreferences p(path, log);
        EXPECT_EQ(p.getInt("flag083"), 0);
        EXPECT_EQ(p.getInt("flag083", 7), 7);
        EXPECT_FALSE(p.hasKey("flag083"));
        p.setInt("flag083", 5);
        p.setInt("flag083", 6);
    }
    eng::SqlitePreferences again(path, log);
    EXPECT_EQ(again.getInt("flag083"), 6);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PreferencesTest, AFailureInsideATransactionLeavesTheEarlierContentsWhole) {
    writeTenFlags();
    eng::SqlitePreferences p(path, log);
    EXPECT_THROW(p.transaction([&] {
        for (int i = 0; i < 10; ++i) {
            if (i == 5) throw eng::Error("disk went away");
            p.setInt("flag00" + std::to_string(i), 0);
        }
    }),
                 eng::Error);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(p.getInt("flag00" + std::to_string(i)), 1) << i;
}

TEST_F(PreferencesTest, ALockHeldPastTheTimeoutRefusesTheSaveAndARetryWorksAfterwards) {
    writeTenFlags();
    eng::SqlitePreferences p(path, log);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    auto save = [&] {
        p.transaction([&] {
            for (int i = 0; i < 10; ++i) p.setInt("flag00" + std::to_string(i), 0);
        });
    };
    try {
        save();
        ADD_FAILURE() << "the save should have been refused";
    } catch (const eng::Error& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(p.getInt("flag005"), 1);
    save();
    EXPECT_EQ(p.getInt("flag005"), 0);
}

TEST_F(PreferencesTest, AReadOnlyStoreStillReadsAndRefusesWrites) {
    writeTenFlags();
    const bool root = ::geteuid() == 0;
    if (root) {
        // Root ignores file modes; the immutable attribute holds even for root.
        if (std::system(("chattr +i '" + path + "' 2>/dev/null").c_str()) != 0) GTEST_SKIP() << "chattr not supported here";
    } else {
        fs::permissions(path, fs::perms::owner_read);
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    }
    eng::SqlitePreferences p(path, log);
    EXPECT_EQ(p.getInt("flag003"), 1);
    EXPECT_THROW(p.setInt("flag003", 0), eng::Error);
    EXPECT_THROW(p.transaction([&] { p.setInt("flag004", 0); }), eng::Error);
    EXPECT_EQ(p.getInt("flag003"), 1);
    EXPECT_EQ(p.getInt("flag004"), 1);
}

TEST_F(PreferencesTest, AStoreAskedToLiveInMemoryIsNotAFallBack) {
    eng::SqlitePreferences p(":memory:", log);
    p.transaction([&] { p.setInt("flag001", 1); });
    EXPECT_EQ(p.getInt("flag001"), 1);
    EXPECT_TRUE(p.inMemoryBecause().empty());
    EXPECT_TRUE(log.lines().empty());
}

// A store that cannot be opened at all (here, a link that points at itself) is left alone and the
// run goes on in memory, which says so: in one line at open, once more at the first save.
TEST_F(PreferencesTest, AStoreThatCannotBeOpenedFallsBackToMemoryAndSaysSo) {
    fs::create_symlink("prefs.sqlite3", path);
    eng::SqlitePreferences p(path, log);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("left as it is, and progress will not be kept this run"), std::string::npos) << log.lines()[0];
    EXPECT_EQ(p.inMemoryBecause(), log.lines()[0]);
    p.transaction([&] { p.setInt("flag001", 1); });
    p.transaction([&] { p.setInt("flag002", 1); });
    EXPECT_EQ(p.getInt("flag001"), 1);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[1].find("nothing reaches the disk"), std::string::npos) << log.lines()[1];
    EXPECT_TRUE(fs::is_symlink(path));
}

}  // namespace

// A value the game never writes reads as the default, with one line naming the key and the value,
// never as a number cut to fit.
TEST_F(PreferencesTest, AValueTheGameNeverWritesReadsAsTheDefaultAndIsNamed) {
    writeTenFlags();
    struct Case {
        const char* sql;    // what damage left in flag003
        const char* shown;  // how the line shows it
    };
    const Case cases[] = {
        {.sql = "4294967296", .shown = "holds 4294967296,"},
        {.sql = "-2147483649", .shown = "holds -2147483649,"},
        {.sql = "0.5", .shown = "holds 0.5,"},
        {.sql = "'yes'", .shown = "holds 'yes',"},
        {.sql = "x'01'", .shown = "holds a blob of 1 bytes,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, (std::string("UPDATE prefs SET value = ") + c.sql + " WHERE key = 'flag003'").c_str(), nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        log.clear();
        eng::SqlitePreferences p(path, log);
        EXPECT_EQ(p.getInt("flag003", 0), 0);
        EXPECT_EQ(p.getInt("flag004", 0), 1);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("'flag003' " + std::string(c.shown)), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find("read as 0"), std::string::npos) << log.lines()[0];
    }
}

// The store and its journal are the player's alone, whatever the umask.
TEST_F(PreferencesTest, TheStoreAndItsJournalAreMadePrivate) {
    const mode_t old = ::umask(0);
    struct stat journal{};
    bool journalSeen = false;
    {
        eng::SqlitePreferences p(path, log);
        p.transaction([&] {
            p.setInt("flag001", 1);
            journalSeen = ::stat((path + "-journal").c_str(), &journal) == 0;
        });
    }
    ::umask(old);
    struct stat store{};
    ASSERT_EQ(::stat(path.c_str(), &store), 0);
    EXPECT_EQ(store.st_mode & 0777, 0600u);
    ASSERT_TRUE(journalSeen);
    EXPECT_EQ(journal.st_mode & 0777, 0600u);
    EXPECT_TRUE(log.lines().empty());
}

namespace {
// The machine's VFS, except that the sync of the folder after a journal is removed fails: the
// save has reached the disk, and the store is told it failed.
struct FolderSyncFails {
    static inline sqlite3_vfs* real = nullptr;
    static int remove(sqlite3_vfs*, const char* name, int syncFolder) {
        const int rc = real->xDelete(real, name, 0);
        return rc == SQLITE_OK && syncFolder ? SQLITE_IOERR_DIR_FSYNC : rc;
    }
    FolderSyncFails() {
        real = sqlite3_vfs_find(nullptr);
        vfs = *real;
        vfs.zName = "folder-sync-fails";
        vfs.xDelete = remove;
        sqlite3_vfs_register(&vfs, /*makeDflt=*/1);
    }
    ~FolderSyncFails() {
        sqlite3_vfs_unregister(&vfs);
        sqlite3_vfs_register(real, 1);
    }
    sqlite3_vfs vfs{};
};
}  // namespace

// A save reported as failed after it reached the disk reads back as the new save, from the same
// store and from a new one: reading back is how the game tells the player the truth.
TEST_F(PreferencesTest, ASaveReportedFailedAfterItLandedReadsBackAsTheNewSave) {
    writeTenFlags();
    {
        FolderSyncFails failing;
        eng::SqlitePreferences p(path, log);
        EXPECT_THROW(p.transaction([&] { p.setInt("flag003", 0); }), eng::Error);
        EXPECT_EQ(p.getInt("flag003", -1), 0);
    }
    eng::SqlitePreferences again(path, log);
    EXPECT_EQ(again.getInt("flag003", -1), 0);
    EXPECT_EQ(again.getInt("flag004", -1), 1);
}

// A platform that copies the store out of memory after a write (the browser's) is told once per
// write that ended, committed or refused: a save of many keys is one write.
TEST_F(PreferencesTest, EachWriteThatEndsIsToldOnceCommittedOrRefused) {
    struct Case {
        const char* name;
        std::function<void(eng::SqlitePreferences&)> write;
        int told;
    };
    const Case cases[] = {
        {.name = "a lone setInt", .write = [](eng::SqlitePreferences& p) { p.setInt("flag001", 1); }, .told = 1},
        {.name = "a save of three keys",
         .write = [](eng::SqlitePreferences& p) { p.transaction([&] { for (const char* k : {"flag001", "flag002", "flag003"}) p.setInt(k, 1); }); },
         .told = 1},
        {.name = "a save inside a save",
         .write = [](eng::SqlitePreferences& p) { p.transaction([&] { p.transaction([&] { p.setInt("flag001", 1); }); }); },
         .told = 1},
        {.name = "a save that fails half way",
         .write =
             [](eng::SqlitePreferences& p) {
                 try {
                     p.transaction([&] {
                         p.setInt("flag001", 1);
                         throw eng::Error("disk went away");
                     });
                 } catch (const eng::Error&) {
                 }
             },
         .told = 1},
        {.name = "reads only", .write = [](eng::SqlitePreferences& p) { (void)p.getInt("flag001"); (void)p.hasKey("flag002"); }, .told = 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::SqlitePreferences p(path, log);
        int told = 0;
        p.onWriteEnded = [&] { ++told; };
        c.write(p);
        EXPECT_EQ(told, c.told);
    }
}
