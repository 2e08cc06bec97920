// store_check STORE: says what a saved game holds, for the kill harness (tests/store/kill_saves.sh).
// It looks at a copy of the store and its journal, so that whatever SQLite does to them on opening
// (rolling back a save that was cut short) is left for the game to do.
//
// Prints one line and exits 0 when the copy passes `PRAGMA integrity_check` and holds nothing, or
// holds exactly flag000 .. flag255 as one whole save of the harness (round k sets flag i to 1 where
// i % 3 == k % 3, and to 0 elsewhere); exits 1 otherwise, saying what was found.

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

int bad(const std::string& what) {
    std::printf("bad: %s\n", what.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: store_check STORE\n");
        return 2;
    }
    const fs::path store = argv[1];
    std::error_code ec;
    if (!fs::exists(store, ec)) {
        std::printf("nothing saved yet\n");
        return 0;
    }
    const fs::path scratch = fs::temp_directory_path() / ("kh-store-check-" + std::to_string(::getpid()));
    fs::remove_all(scratch, ec);
    fs::create_directories(scratch);
    struct Cleanup {
        fs::path dir;
        ~Cleanup() {
            std::error_code e;
            fs::remove_all(dir, e);
        }
    } cleanup{scratch};
    const fs::path copy = scratch / "prefs.sqlite3";
    fs::copy_file(store, copy, ec);
    if (ec) return bad("cannot copy the store: " + ec.message());
    fs::copy_file(store.string() + "-journal", copy.string() + "-journal", ec);  // if there is one

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return bad(sqlite3_errmsg(db));
    struct Close {
        sqlite3* db;
        ~Close() { sqlite3_close(db); }
    } closer{db};

    std::vector<std::string> verdict;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK) return bad(sqlite3_errmsg(db));
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) verdict.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return bad(std::string("integrity_check: ") + sqlite3_errmsg(db));
    if (verdict.size() != 1 || verdict[0] != "ok") return bad("integrity_check: " + (verdict.empty() ? std::string("nothing") : verdict[0]));

    // No table yet: killed before the first save was made.
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs ORDER BY key", -1, &st, nullptr) != SQLITE_OK) {
        std::printf("nothing saved yet (%s)\n", sqlite3_errmsg(db));
        return 0;
    }
    std::vector<std::pair<std::string, int>> rows;
    while (sqlite3_step(st) == SQLITE_ROW)
        rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_int(st, 1));
    sqlite3_finalize(st);
    if (rows.empty()) {
        std::printf("nothing saved yet\n");
        return 0;
    }
    if (rows.size() != 256) return bad(std::to_string(rows.size()) + " keys stored, not 256");
    for (int round = 0; round < 3; ++round) {
        bool whole = true;
        for (int i = 0; i < 256 && whole; ++i) {
            char key[16];
            std::snprintf(key, sizeof key, "flag%03d", i);
            whole = rows[static_cast<size_t>(i)].first == key && rows[static_cast<size_t>(i)].second == (i % 3 == round ? 1 : 0);
        }
        if (whole) {
            std::printf("one whole save (of rounds %d, %d, %d, ...)\n", round, round + 3, round + 6);
            return 0;
        }
    }
    std::string mix;
    for (int i = 0; i < 12; ++i) mix += std::to_string(rows[static_cast<size_t>(i)].second);
    return bad("a mix of saves: flag000.. = " + mix + "...");
}
