// Bad stores, as the player's machine may leave them, opened as the game opens its store. Two
// kinds: damaged (moved aside with its journal and replaced by an empty store, or, when only the
// key index is out of step, rebuilt in place), and not damaged (left exactly as it is). Each says
// so in one line at open, and the save after it lands or says plainly that it cannot.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>

#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/sqlite/sqlite_preferences.h"
#include "store/crash_vfs.h"
#include "store/sandbox.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using store_testing::CrashVfs;
using store_testing::Sandbox;

namespace {

constexpr int kFlags = 10;
std::string key(int i) { return "flag00" + std::to_string(i); }

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
void writeFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes; }

// What is read once the store is open.
enum class Reads {
    Nothing,      // every flag unset: an empty store
    TheLastSave,  // every flag at 1: the last whole save, or every value a damaged table still gave
};

// What becomes of the first save after the open.
enum class NextSave {
    Lands,         // on the disk, and the store then opens without a word
    IsRefused,     // an error in one line; the store on the disk is as it was
    KeptInMemory,  // this run plays on a store in memory: one line says nothing reaches the disk
};

// What the game finds when it opens the store, and what its next save does.
struct Outcome {
    Reads reads;
    bool movedAside;          // the store and its journal moved aside whole, an empty store in their place
    bool untouchedAtOpen;     // every file in the folder is as it was before the open (not checked when false)
    NextSave next;
    const char* saveSays = "";  // a part of the refusal, or of the line said when the save stays in memory
};

// The outcomes the rows share.
constexpr Outcome kFresh{.reads = Reads::Nothing, .movedAside = false, .untouchedAtOpen = false, .next = NextSave::Lands};
constexpr Outcome kWhole{.reads = Reads::TheLastSave, .movedAside = false, .untouchedAtOpen = true, .next = NextSave::Lands};
constexpr Outcome kMovedAside{.reads = Reads::Nothing, .movedAside = true, .untouchedAtOpen = false, .next = NextSave::Lands};
// Moved aside, and a new store holds every value its table still gave.
constexpr Outcome kSalvaged{.reads = Reads::TheLastSave, .movedAside = true, .untouchedAtOpen = false, .next = NextSave::Lands};
// Repaired where it is (the key index rebuilt, or an unfinished save undone): the last whole save is kept.
constexpr Outcome kRepairedInPlace{.reads = Reads::TheLastSave, .movedAside = false, .untouchedAtOpen = false, .next = NextSave::Lands};
constexpr Outcome kReadOnly{
    .reads = Reads::TheLastSave, .movedAside = false, .untouchedAtOpen = true, .next = NextSave::IsRefused, .saveSays = "read-only"};
constexpr Outcome kFull{.reads = Reads::TheLastSave, .movedAside = false, .untouchedAtOpen = true, .next = NextSave::IsRefused, .saveSays = "full"};
// Left alone, not read.
constexpr Outcome kInMemory{.reads = Reads::Nothing,
                            .movedAside = false,
                            .untouchedAtOpen = true,
                            .next = NextSave::KeptInMemory,
                            .saveSays = "nothing reaches the disk"};

struct Row;

class BadStores : public ::testing::Test {
public:  // the table's rows reach into it
    void SetUp() override {
        fs::create_directories(dir);
        {
            eng::SqlitePreferences p(path, log);
            p.transaction([&] {
                for (int i = 0; i < kFlags; ++i) p.setInt(key(i), 1);
            });
        }
        good = readFile(path);
        ASSERT_EQ(good.size(), 3u * 4096);  // page 1, the table, the key index
        noise.resize(good.size());
        std::mt19937 rng(7);
        for (char& c : noise) c = static_cast<char>(rng());
    }

    void writeGood() { writeFile(path, good); }

    // Makes the row's store, opens it and checks all the row expects; a failure ends this row only.
    void opensAsTheRowSays(const Row& row);

    // The good store with its header changed at `at` (a byte, or the 4 bytes of a big-endian field).
    std::string withHeaderByte(size_t at, unsigned char value) {
        std::string bytes = good;
        bytes[at] = static_cast<char>(value);
        return bytes;
    }

    // The good store, with a byte of the key index's copy of flag000 changed.
    std::string withIndexKeyChanged() {
        std::string bytes = good;
        const size_t at = bytes.rfind("flag000");
        EXPECT_GE(at, 2u * 4096);
        bytes[at + 6] = '7';
        return bytes;
    }

    // An unfinished save beside the store: every flag was being set to 0 when the machine
    // stopped, just before the journal would have gone.
    void makeHotJournal() {
        std::mt19937 rng(1);
        CrashVfs vfs(dir.string(), 4096);
        {
            eng::Log quiet;
            eng::SqlitePreferences p(path, quiet);
            vfs.crashAtFirstDelete();
            try {
                p.transaction([&] {
                    for (int i = 0; i < kFlags; ++i) p.setInt(key(i), 0);
                });
            } catch (const eng::Error&) {
            }
        }
        vfs.losePower(CrashVfs::Unsynced::Kept, rng);
        ASSERT_TRUE(fs::exists(path + "-journal"));
    }

    std::map<std::string, std::string> filesNow() const {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::directory_iterator(dir))
            out[e.path().filename().string()] = e.is_regular_file() ? readFile(e.path()) : std::string("<not a file>");
        return out;
    }

    long rowsInFile() {
        sqlite3* db = nullptr;
        long n = -1;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
                n = sqlite3_column_int64(st, 0);
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return n;
    }

    testing_support::TempFolder folder{"kh-bad-stores"};
    fs::path dir = folder.path() / "data";
    std::string path = (dir / "prefs.sqlite3").string();
    eng::Log log;
    std::string good, noise;
    Sandbox sandbox;
};

struct Row {
    const char* name;
    // Makes the bad store in place of the good one already written; false (with why) to skip.
    std::function<bool(BadStores&, std::string& why)> make;
    Outcome expect;
    const char* saidAtOpen = nullptr;  // a part of the one line said at open; none when nothing was wrong
    int openWaitMs = 2000;
};

void BadStores::opensAsTheRowSays(const Row& row) {
    sandbox.undo();
    fs::remove_all(dir);
    fs::create_directories(dir);
    writeGood();
    log.clear();
    std::string why;
    if (!row.make(*this, why)) {
        std::printf("[ skipped  ] %s: %s\n", row.name, why.c_str());
        return;
    }
    const auto before = filesNow();
    alarm(30);  // an open that blocks fails the test instead of hanging it
    eng::SqlitePreferences::Options options;
    options.openWaitMs = row.openWaitMs;
    auto p = std::make_unique<eng::SqlitePreferences>(path, log, options);
    alarm(0);

    // One line at open, naming the store, or none where nothing was wrong.
    if (row.saidAtOpen == nullptr) {
        ASSERT_TRUE(log.lines().empty()) << log.lines()[0];
    } else {
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(path), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(row.saidAtOpen), std::string::npos) << log.lines()[0];
        EXPECT_EQ(log.lines()[0].find('\n'), std::string::npos);
    }
    // Moved aside only when damaged, and then whole, with its journal.
    EXPECT_EQ(p->movedAside().empty(), !row.expect.movedAside);
    if (row.expect.movedAside && !p->movedAside().empty()) {
        ASSERT_FALSE(log.lines().empty());
        EXPECT_NE(log.lines()[0].find("moved aside to " + p->movedAside()), std::string::npos) << log.lines()[0];
        EXPECT_EQ(fs::is_regular_file(p->movedAside()) ? readFile(p->movedAside()) : "<not a file>", before.at("prefs.sqlite3"));
        if (before.count("prefs.sqlite3-journal")) {
            EXPECT_EQ(readFile(p->movedAside() + "-journal"), before.at("prefs.sqlite3-journal"));
        }
    }
    if (row.expect.untouchedAtOpen) {
        EXPECT_EQ(filesNow(), before);
    }
    const bool inMemory = row.expect.next == NextSave::KeptInMemory;
    EXPECT_EQ(p->inMemoryBecause().empty(), !inMemory);

    // What was read: every flag of the last save, or none at all.
    const bool read = row.expect.reads == Reads::TheLastSave;
    for (int i = 0; i < kFlags; ++i) {
        EXPECT_EQ(p->hasKey(key(i)), read) << key(i);
        EXPECT_EQ(p->getInt(key(i)), read ? 1 : 0) << key(i);
    }

    // The save after it.
    log.clear();
    auto saveZeros = [&] {
        p->transaction([&] {
            for (int i = 0; i < kFlags; ++i) p->setInt(key(i), 0);
        });
    };
    switch (row.expect.next) {
        case NextSave::IsRefused:
            try {
                saveZeros();
                ADD_FAILURE() << "the save should have been refused";
            } catch (const eng::Error& e) {
                const std::string what = e.what();
                EXPECT_NE(what.find(row.expect.saveSays), std::string::npos) << what;
                EXPECT_EQ(what.find('\n'), std::string::npos);
            }
            EXPECT_EQ(p->getInt(key(3)), 1);
            p.reset();
            EXPECT_EQ(filesNow().at("prefs.sqlite3"), before.at("prefs.sqlite3"));
            return;
        case NextSave::KeptInMemory:
            saveZeros();
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_NE(log.lines()[0].find(row.expect.saveSays), std::string::npos) << log.lines()[0];
            p.reset();
            EXPECT_EQ(filesNow(), before);
            return;
        case NextSave::Lands: {
            saveZeros();
            EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
            p.reset();
            // The save landed, once per key, and the store now opens without a word.
            sandbox.undo();
            eng::SqlitePreferences again(path, log);
            EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
            EXPECT_EQ(again.getInt(key(0), 9), 0);
            EXPECT_EQ(rowsInFile(), kFlags);
            return;
        }
    }
}

TEST_F(BadStores, EachIsToldInOneLineAndOnlyDamagedOnesAreMovedAside) {
    auto bytes = [](std::function<std::string(BadStores&)> of) {
        return [of](BadStores& t, std::string&) {
            const std::string b = of(t);
            writeFile(t.path, b);
            writeFile(t.path + "-journal", "a stale journal");
            return true;
        };
    };
    const std::vector<Row> rows = {
        // Damaged.
        {.name = "random bytes", .make = bytes([](BadStores& t) { return t.noise; }), .expect = kMovedAside, .saidAtOpen = "not an SQLite database"},
        {.name = "cut inside the header", .make = bytes([](BadStores& t) { return t.good.substr(0, 50); }), .expect = kMovedAside, .saidAtOpen = "damaged"},
        {.name = "cut inside the first page, after the header",
         .make = bytes([](BadStores& t) { return t.good.substr(0, 1024 + 10); }),
         .expect = kMovedAside,
         .saidAtOpen = "damaged"},
        {.name = "cut inside the table", .make = bytes([](BadStores& t) { return t.good.substr(0, 4096 + 10); }), .expect = kMovedAside, .saidAtOpen = "malformed"},
        {.name = "cut half-way: the table's cells gone",
         .make = bytes([](BadStores& t) { return t.good.substr(0, t.good.size() / 2 + 100); }),
         .expect = kMovedAside,
         .saidAtOpen = "damaged"},
        {.name = "cut after the table",
         .make = bytes([](BadStores& t) { return t.good.substr(0, 2 * 4096); }),
         .expect = kSalvaged,
         .saidAtOpen = "10 saved values were read from it and kept"},
        {.name = "cut inside the index",
         .make = bytes([](BadStores& t) { return t.good.substr(0, 2 * 4096 + 100); }),
         .expect = kSalvaged,
         .saidAtOpen = "10 saved values were read from it and kept"},
        {.name = "a valid header, garbage pages",
         .make = bytes([](BadStores& t) { return t.good.substr(0, 100) + t.noise.substr(100); }),
         .expect = kMovedAside,
         .saidAtOpen = "damaged"},
        {.name = "garbage over the key index",
         .make = bytes([](BadStores& t) { return t.good.substr(0, 2 * 4096) + t.noise.substr(0, 4096); }),
         .expect = kSalvaged,
         .saidAtOpen = "10 saved values were read from it and kept"},
        {.name = "a folder in its place",
         .make = [](BadStores& t, std::string&) { fs::remove(t.path); fs::create_directory(t.path); return true; },
         .expect = kMovedAside,
         .saidAtOpen = "a folder is in its place"},
        {.name = "a FIFO in its place",
         .make = [](BadStores& t, std::string&) { fs::remove(t.path); return ::mkfifo(t.path.c_str(), 0644) == 0; },
         .expect = kMovedAside,
         .saidAtOpen = "a FIFO is in its place"},
        // Damaged, and what REINDEX repairs: the index out of step with the table.
        {.name = "a key changed in the index", .make = bytes([](BadStores& t) { return t.withIndexKeyChanged(); }), .expect = kRepairedInPlace, .saidAtOpen = "rebuilt"},
        {.name = "cut by its last byte",
         .make = bytes([](BadStores& t) { return t.good.substr(0, t.good.size() - 1); }),
         .expect = kRepairedInPlace,
         .saidAtOpen = "rebuilt"},
        // Not damaged.
        {.name = "zero length", .make = [](BadStores& t, std::string&) { writeFile(t.path, ""); return true; }, .expect = kFresh},
        {.name = "an unfinished save beside it",
         .make = [](BadStores& t, std::string&) { t.makeHotJournal(); return true; },
         .expect = kRepairedInPlace,
         .saidAtOpen = "cut short"},
        {.name = "locked by another process for 0.35 s",
         .make = [](BadStores& t, std::string& why) { return t.sandbox.lockInAnotherProcess(t.path, 350, why); },
         .expect = kWhole},
        {.name = "locked by another process all along",
         .make = [](BadStores& t, std::string& why) { return t.sandbox.lockInAnotherProcess(t.path, 0, why); },
         .expect = kInMemory,
         .saidAtOpen = "database is locked",
         .openWaitMs = 400},
        {.name = "a read-only folder",
         .make = [](BadStores& t, std::string& why) { return t.sandbox.makeReadOnly(t.dir.string(), why); },
         .expect = kReadOnly,
         .saidAtOpen = "read-only ("},
        {.name = "a read-only file",
         .make = [](BadStores& t, std::string& why) { return t.sandbox.makeReadOnly(t.path, why); },
         .expect = kReadOnly,
         .saidAtOpen = "read-only (the file cannot be written"},
        {.name = "an immutable file",
         .make = [](BadStores& t, std::string& why) { return t.sandbox.makeImmutable(t.path, why); },
         .expect = kReadOnly,
         .saidAtOpen = "read-only (the file cannot be written"},
        {.name = "a read-only file with an unfinished save beside it",
         .make =
             [](BadStores& t, std::string& why) {
                 t.makeHotJournal();
                 return t.sandbox.makeReadOnly(t.path, why);
             },
         .expect = kInMemory,
         .saidAtOpen = "left as it is"},
        // From a newer game: kept untouched.
        {.name = "a newer store version",
         .make = bytes([](BadStores& t) { return t.withHeaderByte(63, 2); }),
         .expect = kInMemory,
         .saidAtOpen = "this save comes from a newer version of the game (its store version is 2"},
        {.name = "a newer file format",
         .make = bytes([](BadStores& t) { return t.withHeaderByte(18, 3); }),
         .expect = kInMemory,
         .saidAtOpen = "this save comes from a newer version of the game (its file format"},
        // What another user could plant: never followed, never blocked on.
        {.name = "a link to a store outside the folder",
         .make =
             [](BadStores& t, std::string&) {
                 fs::rename(t.path, t.folder.path() / "elsewhere.sqlite3");
                 fs::create_symlink(t.folder.path() / "elsewhere.sqlite3", t.path);
                 return true;
             },
         .expect = kInMemory,
         .saidAtOpen = "a link is in its place"},
        {.name = "a dangling link",
         .make = [](BadStores& t, std::string&) { fs::remove(t.path); fs::create_symlink(t.folder.path() / "nowhere", t.path); return true; },
         .expect = kInMemory,
         .saidAtOpen = "a link is in its place"},
        {.name = "a FIFO in its journal's place",
         .make = [](BadStores& t, std::string&) { return ::mkfifo((t.path + "-journal").c_str(), 0644) == 0; },
         .expect = kInMemory,
         .saidAtOpen = "a FIFO is in its journal's place"},
        {.name = "a link in its journal's place",
         .make = [](BadStores& t, std::string&) { fs::create_symlink(t.folder.path() / "nowhere", t.path + "-journal"); return true; },
         .expect = kInMemory,
         .saidAtOpen = "a link is in its journal's place"},
        {.name = "a full disk",
         .make =
             [](BadStores& t, std::string& why) {
                 if (!t.sandbox.mountSmallFileSystem(t.dir.string(), 64, why)) return false;
                 t.writeGood();
                 Sandbox::fill(t.dir.string());
                 return true;
             },
         .expect = kFull,
         .saidAtOpen = "the disk is nearly full"},
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        opensAsTheRowSays(row);
    }
}

// Another copy of the game on the same folder, in the middle of a save when this one starts: its
// journal is beside the store, but it is that copy's, not a save cut short, and nothing is said.
TEST_F(BadStores, AnotherCopySavingIsNotASaveCutShort) {
    std::string why;
    ASSERT_TRUE(sandbox.saveInAnotherProcess(path, 350, why)) << why;
    ASSERT_TRUE(fs::exists(path + "-journal"));
    eng::SqlitePreferences p(path, log);
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
    EXPECT_EQ(p.getInt(key(3)), 1);
    EXPECT_FALSE(fs::exists(path + "-journal")) << "the other copy's save is done";
}

// A whole game's save (256 flags, 2 consent flags) whose key index page is garbage while its table
// is whole: every value is read back into the new store.
TEST_F(BadStores, AWholeSaveWithADamagedIndexIsReadBackWhole) {
    fs::remove(path);
    auto keyOf = [](int i) { return "flag" + std::string(i < 10 ? "00" : i < 100 ? "0" : "") + std::to_string(i); };
    {
        eng::SqlitePreferences p(path, log);
        p.transaction([&] {
            for (int i = 0; i < 256; ++i) p.setInt(keyOf(i), i % 3 == 0);
            p.setInt("gd000", 1);
            p.setInt("gd001", 0);
        });
    }
    long indexPage = 0;
    {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index'", -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW) indexPage = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    ASSERT_GT(indexPage, 1);
    std::string bytes = readFile(path);
    bytes.replace(static_cast<size_t>(indexPage - 1) * 4096, 4096, noise.substr(0, 4096));
    writeFile(path, bytes);

    log.clear();
    eng::SqlitePreferences p(path, log);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("258 saved values were read from it and kept"), std::string::npos) << log.lines()[0];
    EXPECT_FALSE(p.movedAside().empty());
    for (int i = 0; i < 256; ++i) EXPECT_EQ(p.getInt(keyOf(i), -1), i % 3 == 0 ? 1 : 0) << keyOf(i);
    EXPECT_EQ(p.getInt("gd000", -1), 1);
    EXPECT_EQ(p.getInt("gd001", -1), 0);
}

}  // namespace
