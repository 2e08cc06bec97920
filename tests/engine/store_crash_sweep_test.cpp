// A save stopped at each of its I/O operations in turn, then the power lost: opened again through
// the store's own open path, the store holds the whole previous save or the whole new one, never a
// mix and never an error. A store that commits one key at a time fails the same sweep.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>

#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/sqlite/sqlite_preferences.h"
#include "store/crash_vfs.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using store_testing::CrashVfs;

namespace {

constexpr int kFlags = 256;  // a save is all of the game's progress flags, as the game writes them

std::string key(int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "flag%03d", i);
    return buf;
}

// Saves told apart by every third flag: no two agree on two flags in three.
int flagOf(int save, int i) { return i % 3 == save % 3 ? 1 : 0; }

void save(eng::Preferences& p, int n) {
    p.transaction([&] {
        for (int i = 0; i < kFlags; ++i) p.setInt(key(i), flagOf(n, i));
    });
}

// The control: every key its own transaction, so a crash between two keys leaves a mix.
class OneKeyAtATime : public eng::SqlitePreferences {
public:
    using SqlitePreferences::SqlitePreferences;
    void transaction(const std::function<void()>& writes) override { writes(); }
};

using Open = std::function<std::unique_ptr<eng::Preferences>(const std::string&, eng::Log&)>;

struct Tally {
    long tried = 0, bad = 0;
    std::string firstBad;
};

class CrashSweep : public ::testing::Test {
protected:
    // A store holding save 0, as bytes, to start every crash from.
    void SetUp() override {
        {
            eng::SqlitePreferences p(path, log);
            save(p, 0);
        }
        ASSERT_TRUE(log.lines().empty());
        std::ifstream in(path, std::ios::binary);
        start.assign(std::istreambuf_iterator<char>(in), {});
    }

    void reset() {
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        std::ofstream(path, std::ios::binary) << start;
    }

    // Which whole save the store holds now, opened as the game opens it; -1 for none (an error
    // line, a missing or doubled key, a mix).
    int wholeSaveNow(std::string& what) {
        {
            eng::Log reopenLog;
            eng::SqlitePreferences p(path, reopenLog);
            for (const auto& line : reopenLog.lines())
                if (line.find("cut short") == std::string::npos) {  // a save undone at open is the point
                    what = line;
                    return -1;
                }
        }
        // The values, all in one read.
        sqlite3* db = nullptr;
        std::vector<std::pair<std::string, int>> rows;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "SELECT key, value FROM prefs ORDER BY key", -1, &st, nullptr);
            while (st && sqlite3_step(st) == SQLITE_ROW)
                rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_int(st, 1));
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        if (rows.size() != kFlags) {
            what = std::to_string(rows.size()) + " keys stored";
            return -1;
        }
        for (int s = 0; s < 3; ++s) {
            bool all = true;
            for (int i = 0; i < kFlags; ++i) all = all && rows[static_cast<size_t>(i)] == std::make_pair(key(i), flagOf(s, i));
            if (all) return s;
        }
        what = "a mix of saves";
        return -1;
    }

    // Crashes save `last` (after saves 1 .. last-1 in the same session) at each of its operations,
    // and once after it returned. Before the save returned the store must hold save last-1 or save
    // last; after, save last.
    // A control that takes thousands of operations is crashed at `maxPoints` of them, evenly spread.
    void sweep(const Open& open, int sector, CrashVfs::Unsynced unsynced, int last, int seeds, long maxPoints, Tally& tally) {
        // How many operations the save takes, uninterrupted.
        long total = 0;
        {
            reset();
            CrashVfs vfs(dir.string(), sector);
            auto p = open(path, log);
            for (int s = 1; s < last; ++s) save(*p, s);
            vfs.crashAt(0);
            save(*p, last);
            total = vfs.operations();
        }
        ASSERT_GT(total, 5);
        const long stride = std::max(1L, total / maxPoints);
        for (long n = 1; n <= total + 1; n += (n > total - stride ? 1 : stride)) {
            for (int seed = 0; seed < seeds; ++seed) {
                reset();
                std::mt19937 rng(static_cast<unsigned>(n * 131 + seed));
                {
                    CrashVfs vfs(dir.string(), sector);
                    {
                        auto p = open(path, log);
                        for (int s = 1; s < last; ++s) save(*p, s);
                        vfs.crashAt(n);
                        try {
                            save(*p, last);
                        } catch (const eng::Error&) {
                        }
                        if (n <= total) {
                            EXPECT_TRUE(vfs.crashed()) << n;
                        }
                    }
                    vfs.losePower(unsynced, rng);
                }
                std::string what;
                const int held = wholeSaveNow(what);
                const bool good = n > total ? held == last : (held == last || held == last - 1);
                ++tally.tried;
                if (!good) {
                    ++tally.bad;
                    if (tally.firstBad.empty())
                        tally.firstBad = "operation " + std::to_string(n) + " of " + std::to_string(total) + ", sector " +
                                         std::to_string(sector) + ", seed " + std::to_string(seed) + ": " +
                                         (held < 0 ? what : "holds save " + std::to_string(held));
                }
            }
        }
    }

    struct Case {
        int sector;
        CrashVfs::Unsynced unsynced;
        int seeds;  // random subsets of the unsynced writes tried at each crash point
    };

    Tally runAll(const Open& open, const std::vector<Case>& cases, std::vector<int> lasts, long maxPoints) {
        Tally tally;
        for (const Case& c : cases)
            for (int last : lasts) {
                SCOPED_TRACE("sector " + std::to_string(c.sector) + ", save " + std::to_string(last) + " of the session");
                sweep(open, c.sector, c.unsynced, last, c.seeds, maxPoints, tally);
            }
        return tally;
    }

    testing_support::TempFolder folder{"kh-sweep"};
    fs::path dir = folder.path() / "data";
    std::string path = (fs::create_directories(dir), (dir / "prefs.sqlite3").string());
    eng::Log log;
    std::string start;
};

TEST_F(CrashSweep, EveryCrashPointOfASaveLeavesOneWholeSave) {
    const std::vector<Case> cases = {
        {.sector = 4096, .unsynced = CrashVfs::Unsynced::Lost, .seeds = 1},
        {.sector = 512, .unsynced = CrashVfs::Unsynced::Lost, .seeds = 1},
        {.sector = 4096, .unsynced = CrashVfs::Unsynced::Kept, .seeds = 1},
        {.sector = 4096, .unsynced = CrashVfs::Unsynced::RandomlyKept, .seeds = 8},
        {.sector = 512, .unsynced = CrashVfs::Unsynced::RandomlyKept, .seeds = 8},
    };
    // The only save of the session, and the second of two.
    const Tally t = runAll([](const std::string& p, eng::Log& l) { return std::make_unique<eng::SqlitePreferences>(p, l); },
                           cases, {1, 2}, /*maxPoints=*/1000000);
    std::printf("crash sweep of the store: %ld crash points tried, %ld bad\n", t.tried, t.bad);
    EXPECT_GT(t.tried, 500);
    EXPECT_EQ(t.bad, 0) << "first: " << t.firstBad;
}

TEST_F(CrashSweep, AStoreThatCommitsOneKeyAtATimeFailsTheSameSweep) {
    const std::vector<Case> cases = {{4096, CrashVfs::Unsynced::Lost, 1}, {512, CrashVfs::Unsynced::RandomlyKept, 1}};
    const Tally t = runAll([](const std::string& p, eng::Log& l) { return std::make_unique<OneKeyAtATime>(p, l); }, cases,
                           {1}, /*maxPoints=*/12);
    std::printf("crash sweep of the one-key-at-a-time control: %ld crash points tried, %ld bad (first: %s)\n", t.tried,
                t.bad, t.firstBad.c_str());
    EXPECT_GT(t.bad, t.tried / 2);
}

}  // namespace
