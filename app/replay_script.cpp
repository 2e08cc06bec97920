#include "app/replay_script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

namespace app {
namespace {

using Op = ReplayCommand::Op;

// A line after its comment is cut off, split into words, with the text after each word kept too.
struct Words {
    std::vector<std::string> w;
    std::vector<std::string> rest;  // rest[i]: the line from word i on

    explicit Words(const std::string& line) {
        size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
            if (i >= line.size()) break;
            const size_t start = i;
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
            w.push_back(line.substr(start, i - start));
            std::string r = line.substr(start);
            while (!r.empty() && std::isspace(static_cast<unsigned char>(r.back()))) r.pop_back();
            rest.push_back(r);
        }
    }
    size_t size() const { return w.size(); }
};

std::string stripComment(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) return line.substr(0, i);
    return line;
}

bool number(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return errno == 0 && *end == '\0' && std::isfinite(out);
}

bool whole(const std::string& s, long& out) {
    if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s[0])) || (s[0] == '-' && s.size() > 1))) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtol(s.c_str(), &end, 10);
    // Whatever a number stands for (a frame count, a flag, a stored value) is an int in the game.
    return errno == 0 && *end == '\0' && out >= std::numeric_limits<int>::min() && out <= std::numeric_limits<int>::max();
}

bool bit(const std::string& s, bool& out) {
    if (s != "0" && s != "1") return false;
    out = s == "1";
    return true;
}

bool typeOp(const std::string& s) {
    const auto dot = s.find('.');
    return dot != std::string::npos && dot > 0 && dot + 1 < s.size() && s.find('.', dot + 1) == std::string::npos;
}

// Parses one line's words into `c`; returns what is wrong, or empty.
std::string parseLine(const Words& a, ReplayCommand& c) {
    const std::string& verb = a.w[0];
    const size_t n = a.size();
    auto arity = [&](size_t want, const char* form) -> std::string {
        return n == want ? std::string() : std::string("'") + verb + "' takes the form: " + form;
    };
    if (verb == "tap") {
        if (n < 2) return "'tap' needs an object (tap PATH) or a point (tap X Y)";
        double x = 0, y = 0;
        if (n == 3 && number(a.w[1], x) && number(a.w[2], y)) {
            c.op = Op::TapAt;
            c.x = static_cast<float>(x);
            c.y = static_cast<float>(y);
        } else {
            c.op = Op::Tap;
            c.text = a.rest[1];
        }
        return {};
    }
    if (verb == "press" || verb == "call") {
        if (auto e = arity(2, verb == "press" ? "press Type.Operation" : "call Type.Operation"); !e.empty()) return e;
        if (!typeOp(a.w[1])) return "'" + a.w[1] + "' is not Type.Operation";
        c.op = verb == "press" ? Op::Press : Op::Call;
        c.text = a.w[1];
        return {};
    }
    if (verb == "wait") {
        if (auto e = arity(2, "wait SECONDS"); !e.empty()) return e;
        if (!number(a.w[1], c.value) || c.value < 0 || c.value > 3600) return "'wait' needs seconds from 0 to 3600, not '" + a.w[1] + "'";
        c.op = Op::Wait;
        return {};
    }
    if (verb == "frames") {
        if (auto e = arity(2, "frames N"); !e.empty()) return e;
        if (!whole(a.w[1], c.count) || c.count < 0 || c.count > 1000000) return "'frames' needs a whole number from 0 to 1000000, not '" + a.w[1] + "'";
        c.op = Op::Frames;
        return {};
    }
    if (verb == "key") {
        if (n != 2 || a.w[1] != "back") return "the only key is 'key back'";
        c.op = Op::KeyBack;
        return {};
    }
    if (verb == "pause" || verb == "resume") {
        if (auto e = arity(1, verb == "pause" ? "pause" : "resume"); !e.empty()) return e;
        c.op = verb == "pause" ? Op::Pause : Op::Resume;
        return {};
    }
    if (verb == "network") {
        if (n != 2 || (a.w[1] != "on" && a.w[1] != "off")) return "'network' takes the form: network on|off";
        c.op = Op::Network;
        c.on = a.w[1] == "on";
        return {};
    }
    if (verb == "set") {
        if (n != 4 || (a.w[1] != "flag" && a.w[1] != "consent")) return "'set' takes the form: set flag|consent N 0|1";
        if (!whole(a.w[2], c.count)) return "a flag's index is a whole number, not '" + a.w[2] + "'";
        if (!bit(a.w[3], c.on)) return "a flag is set to 0 or 1, not '" + a.w[3] + "'";
        c.op = a.w[1] == "flag" ? Op::SetFlag : Op::SetConsent;
        return {};
    }
    if (verb == "screenshot") {
        if (n < 2) return "'screenshot' takes the form: screenshot FILE";
        c.op = Op::Screenshot;
        c.text = a.rest[1];
        return {};
    }
    if (verb != "expect") return "unknown command '" + verb + "'";

    if (n < 2) return "'expect' needs what to expect: scene, flag, consent, active, x, stored, sounds, url, log or quit";
    const std::string& what = a.w[1];
    if (what == "scene") {
        if (n != 3) return "'expect scene' takes the form: expect scene NAME";
        c.op = Op::ExpectScene;
        c.text = a.w[2];
        return {};
    }
    if (what == "flag" || what == "consent") {
        if (n != 4) return "'expect " + what + "' takes the form: expect " + what + " N 0|1";
        if (!whole(a.w[2], c.count)) return "a flag's index is a whole number, not '" + a.w[2] + "'";
        if (!bit(a.w[3], c.on)) return "a flag is expected to be 0 or 1, not '" + a.w[3] + "'";
        c.op = what == "flag" ? Op::ExpectFlag : Op::ExpectConsent;
        return {};
    }
    if (what == "active" || what == "x") {
        if (n < 4) return "'expect " + what + "' takes the form: expect " + what + (what == "x" ? " PATH VALUE" : " PATH 0|1");
        const std::string& last = a.w[n - 1];
        std::string path = a.rest[2].substr(0, a.rest[2].size() - last.size());
        while (!path.empty() && std::isspace(static_cast<unsigned char>(path.back()))) path.pop_back();
        c.text = path;
        if (what == "active") {
            if (!bit(last, c.on)) return "'expect active' ends in 0 or 1, not '" + last + "'";
            c.op = Op::ExpectActive;
        } else {
            if (!number(last, c.value)) return "'expect x' ends in a number, not '" + last + "'";
            c.op = Op::ExpectX;
        }
        return {};
    }
    if (what == "stored") {
        if (n != 4) return "'expect stored' takes the form: expect stored KEY VALUE";
        long v = 0;
        if (!whole(a.w[3], v)) return "a stored value is a whole number, not '" + a.w[3] + "'";
        c.op = Op::ExpectStored;
        c.text = a.w[2];
        c.value = static_cast<double>(v);
        return {};
    }
    if (what == "sounds") {
        if (n != 3) return "'expect sounds' takes the form: expect sounds N,N,... (or - for none)";
        c.op = Op::ExpectSounds;
        if (a.w[2] == "-") return {};
        std::stringstream ss(a.w[2]);
        std::string item;
        while (std::getline(ss, item, ',')) {
            long v = 0;
            if (!whole(item, v)) return "'expect sounds' lists effect numbers joined by commas, not '" + a.w[2] + "'";
            c.sounds.push_back(std::to_string(v));
        }
        if (c.sounds.empty() || a.w[2].back() == ',') return "'expect sounds' lists effect numbers joined by commas, not '" + a.w[2] + "'";
        return {};
    }
    if (what == "url" || what == "log") {
        if (n < 3) return "'expect " + what + "' takes the form: expect " + what + " TEXT";
        c.op = what == "url" ? Op::ExpectUrl : Op::ExpectLog;
        c.text = a.rest[2];
        return {};
    }
    if (what == "quit") {
        if (n != 2) return "'expect quit' takes nothing after it";
        c.op = Op::ExpectQuit;
        return {};
    }
    return "cannot expect '" + what + "': expect scene, flag, consent, active, x, stored, sounds, url, log or quit";
}

}  // namespace

bool parseReplay(const std::string& text, const std::string& file, ReplayScript& out, std::string& error) {
    out.file = file;
    out.commands.clear();
    std::stringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const Words words(stripComment(line));
        if (words.size() == 0) continue;
        ReplayCommand c;
        c.line = number;
        if (std::string e = parseLine(words, c); !e.empty()) {
            error = file + ":" + std::to_string(number) + ": " + e;
            return false;
        }
        out.commands.push_back(std::move(c));
    }
    return true;
}

bool loadReplay(const std::string& path, ReplayScript& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the replay (" + std::strerror(errno) + ")";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parseReplay(ss.str(), path, out, error);
}

}  // namespace app
