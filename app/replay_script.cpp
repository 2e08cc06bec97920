#include "app/replay_script.h"

#include <cctype>
#include <cstddef>
#include <filesystem>
#include <sstream>

#include "app/replay_commands.h"
#include "engine/core/regular_file.h"

namespace app {

std::string withoutComment(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) return line.substr(0, i);
    return line;
}

namespace {

// What a line whose first words match no command should have said: for a family of commands
// ("expect ...", "set ..."), its members.
std::string unknown(const Words& words) {
    const std::string& first = words.w[0];
    std::vector<std::string> members, forms;
    for (const CommandRow& row : replayCommands()) {
        const std::string verb = row.verb;
        if (verb.rfind(first + " ", 0) == 0) {
            members.push_back(verb.substr(first.size() + 1));
            forms.push_back(row.form);
        }
    }
    if (members.empty()) return "unknown command '" + first + "'";
    std::string list;
    for (const std::string& m : members) list += (list.empty() ? "" : ", ") + m;
    if (first == "expect") {
        if (words.size() == 1) return "'expect' needs what to expect: " + list;
        return "cannot expect '" + words.w[1] + "': expect " + list;
    }
    std::string all;
    for (const std::string& f : forms) all += (all.empty() ? "" : " | ") + f;
    return "'" + first + "' takes the form: " + all;
}

size_t verbWords(const char* verb) {
    size_t n = 1;
    for (const char* p = verb; *p; ++p) n += *p == ' ';
    return n;
}

constexpr int kMaxIncludeDepth = 8;
// Parts a script may include in all: a part included on every line of a long script would read
// and parse it thousands of times over.
constexpr size_t kMaxParts = 64;
// Far longer than any script anyone writes (the way through room 1 is 6 KiB).
constexpr std::size_t kMaxScriptBytes = std::size_t{4} << 20;

bool parseInto(const std::string& text, const std::string& file, ReplayScript& out, std::string& error, int depth);

// The script and each part it includes must be a regular file: a device or a FIFO named in its
// place would never end or never answer, and a folder would read as an empty script.
bool readFile(const std::string& path, std::string& text, std::string& error) {
    std::string why;
    if (eng::readRegularFile(path, kMaxScriptBytes, text, why)) return true;
    error = path + ": cannot read the replay (" + why + ")";
    return false;
}

bool parseInto(const std::string& text, const std::string& file, ReplayScript& out, std::string& error, int depth) {
    const int fileIndex = static_cast<int>(out.files.size());
    out.files.push_back(file);
    std::stringstream in(text);
    std::string line;
    int number = 0;
    bool first = true;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const Words words(withoutComment(line));
        if (words.size() == 0) continue;
        auto fail = [&](const std::string& why) {
            error = file + ":" + std::to_string(number) + ": " + why;
            return false;
        };
        ReplayCommand c;
        c.file = fileIndex;
        c.line = number;
        c.row = findCommand(words);
        if (!c.row) return fail(unknown(words));
        if (std::string e = c.row->parse(words, verbWords(c.row->verb), c); !e.empty()) return fail(e);
        const std::string verb = c.row->verb;
        if (verb == "start") {
            if (!first || depth > 0) return fail("'start' names the screen the replay starts on, so it comes first");
            out.startScene = c.text;
        } else if (verb == "include") {
            if (depth >= kMaxIncludeDepth) return fail("parts include each other deeper than " + std::to_string(kMaxIncludeDepth) + " levels");
            if (out.files.size() > kMaxParts) return fail("more than " + std::to_string(kMaxParts) + " parts are included in all");
            const std::string part = (std::filesystem::path(file).parent_path() / c.text).string();
            std::string partText;
            if (!readFile(part, partText, error)) {
                error = file + ":" + std::to_string(number) + ": " + error;
                return false;
            }
            if (!parseInto(partText, part, out, error, depth + 1)) return false;
        } else {
            out.commands.push_back(std::move(c));
        }
        first = false;
    }
    return true;
}

}  // namespace

std::string ReplayScript::where(const ReplayCommand& c) const {
    const std::string& f = c.file >= 0 && c.file < static_cast<int>(files.size()) ? files[static_cast<size_t>(c.file)] : file;
    return f + ":" + std::to_string(c.line);
}

bool parseReplay(const std::string& text, const std::string& file, ReplayScript& out, std::string& error) {
    out.file = file;
    out.files.clear();
    out.startScene.clear();
    out.commands.clear();
    return parseInto(text, file, out, error, 0);
}

bool loadReplay(const std::string& path, ReplayScript& out, std::string& error) {
    std::string text;
    if (!readFile(path, text, error)) return false;
    return parseReplay(text, path, out, error);
}

}  // namespace app
