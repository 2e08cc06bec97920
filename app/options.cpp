/*
 * Turns the command line into an Options value in two passes. The first walks the arguments,
 * splits "--flag=value", sets the plain switches and stores the other values as raw text; the
 * second checks the texts that have a form of their own (language, frame count, ad switch, ad
 * networks, scene name) and converts them. A fault ends the work at once with one line in `error`,
 * and fields filled before it keep what they were given. The usage text, the version line and the
 * default place of the saved game live here too.
 */
#include "app/options.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <system_error>

namespace app {
namespace {

namespace fs = std::filesystem;

// Accepts 1 to 64 letters, digits, '_' or '-'. The name becomes scenes/NAME.json under the content
// folder, so refusing '/' and '.' keeps it inside that folder.
bool sceneName(const std::string& s) {
    return !s.empty() && s.size() <= 64 &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

// A plain decimal number, "2", "0.5" or ".25": std::strtod alone would take " 1", "+1", "1e2",
// "0x1p3" and "infinity" too.
bool decimal(const std::string& s, double& out) {
    // At least one digit is asked for, which refuses "" and "."; a second dot or a sign fails as
    // well. With no minus sign possible, callers need to check just the upper limit. `out` is left
    // alone on failure.
    const bool plain = std::any_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); }) &&
                       std::count(s.begin(), s.end(), '.') <= 1 &&
                       std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) || c == '.'; });
    if (plain) out = std::strtod(s.c_str(), nullptr);
    return plain;
}

}  // namespace

// Printed to stdout for --help and to stderr after an error. It is written by hand, so a flag
// added to the tables in parseOptions needs its line here as well.
std::string usage() {
    return "usage: keyhole-hours [options]\n"
           "  --help              show this and exit\n"
           "  --version           show the name and version and exit\n"
           "  --windowed          play in a window (the default)\n"
           "  --fullscreen        play on the whole screen\n"
           "  --data-dir DIR      where the saved game lives (default ~/.local/share/keyhole-hours)\n"
           "  --lang en|ja|ko     play in this language instead of the system's\n"
           "  --offline           act as if there were no network\n"
           "  --android           play as the Android build does\n"
           "  --headless          no window and no sound device; fixed 1/60 s frames as fast as possible\n"
           "  --draw-every-frame  headless: draw every frame (otherwise only frames saved or checked, and the last)\n"
           "  --scene NAME        start at this scene (default: the boot screen, or a replay's 'start' line)\n"
           "  --replay FILE       run a replay script; exit 0 if every line ran and held, else 1\n"
           "  --content DIR       the content folder (default: the installed one; in a build, the source tree's)\n"
           "  --trace FILE        write every observable event to FILE\n"
           "  --screenshot FILE   save the last frame as PNG on exit\n"
           "  --frames N          quit after N frames\n"
           "  --ads on|off        off: the simulated ad networks never fill\n"
           "  --ad NET:DELAY:FILL one simulated ad network (mobile, video or fallback): its delay in seconds and\n"
           "                      fill rate from 0 to 1, e.g. --ad mobile:0.5:1 (may be given once per network)\n"
           "  --debug             show the debug overlay on the game (F1 shows and hides it, F5 reloads the scene)\n"
           "  --replay-help       list the replay commands and exit\n";
}

std::string versionLine() { return std::string("keyhole-hours (Keyhole Hours) ") + KH_VERSION + "\n"; }

// Expects a fresh Options: networks already in `o.adNetworks` would count as duplicates.
Parsed parseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    using Setter = std::function<bool(const std::string&)>;
    // The setter holds a reference to its field, so the tables built from it must not outlive this
    // call. It returns false for an empty value, which the scan reports as a missing one.
    auto text = [](std::string& field) { return Setter([&field](const std::string& v) { field = v; return !v.empty(); }); };
    // Held as text until the scan is over. Since the setters refuse empty values, an empty string
    // here means that the flag was not given.
    std::string lang, frames, adsSwitch;
    std::vector<std::string> adSpecs;
    const std::map<std::string, Setter> valued = {
        {"--data-dir", text(o.dataDir)},   {"--scene", text(o.scene)},   {"--replay", text(o.replay)},
        {"--content", text(o.content)},    {"--trace", text(o.trace)},   {"--screenshot", text(o.screenshot)},
        {"--lang", text(lang)},            {"--frames", text(frames)},
        {"--ads", text(adsSwitch)},
    };
    const std::map<std::string, bool*> switches = {
        {"--windowed", &o.windowed}, {"--fullscreen", &o.fullscreen}, {"--offline", &o.offline},
        {"--android", &o.android},   {"--headless", &o.headless}, {"--draw-every-frame", &o.drawEveryFrame},
        {"--debug", &o.debug},
    };
    std::set<std::string> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i], value;
        bool inlineValue = false;
        // Splits at the first '=' only: "--trace=a=b" gives the flag --trace and the value "a=b".
        if (const auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
            inlineValue = true;
        }
        // These three win on the spot, without a look at the arguments behind them: "--help
        // --bogus" shows the help, while "--bogus --help" is an error.
        if (flag == "--help" || flag == "-h") return Parsed::Help;
        if (flag == "--replay-help") return Parsed::ReplayHelp;
        if (flag == "--version") return Parsed::Version;
        if (flag == "--ad") {  // may be given once per network
            if (!inlineValue) {
                if (i + 1 >= args.size()) {
                    error = "--ad needs a value";
                    return Parsed::Error;
                }
                value = args[++i];
            }
            adSpecs.push_back(value);
            continue;
        }
        // The flag is recorded without its value, so "--lang=en --lang ja" counts as given twice.
        if (!seen.insert(flag).second && (switches.count(flag) || valued.count(flag))) {
            error = flag + " is given twice";
            return Parsed::Error;
        }
        if (auto s = switches.find(flag); s != switches.end()) {
            if (inlineValue) {
                error = flag + " takes no value";
                return Parsed::Error;
            }
            *s->second = true;
            continue;
        }
        auto v = valued.find(flag);
        if (v == valued.end()) {
            error = "unknown option '" + args[i] + "'";
            return Parsed::Error;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                error = flag + " needs a value";
                return Parsed::Error;
            }
            // The next argument is taken as it stands, even one that begins with "--"; moving `i`
            // on keeps it from being read as a flag.
            value = args[++i];
        }
        if (!v->second(value)) {
            error = flag + " needs a value";
            return Parsed::Error;
        }
    }
    if (o.windowed && o.fullscreen) {
        error = "--windowed and --fullscreen cannot both be given";
        return Parsed::Error;
    }
    if (!lang.empty()) {
        // English is the value Other. Without --lang the optional stays unset, which differs from
        // asking for English.
        if (lang == "en") o.language = eng::Language::Other;
        else if (lang == "ja") o.language = eng::Language::Japanese;
        else if (lang == "ko") o.language = eng::Language::Korean;
        else {
            error = "--lang must be en, ja or ko, not '" + lang + "'";
            return Parsed::Error;
        }
    }
    if (!frames.empty()) {
        char* end = nullptr;
        errno = 0;
        const long n = std::strtol(frames.c_str(), &end, 10);
        // strtol skips blanks and takes a sign, so the first character must be a digit. `*end`
        // refuses "60x", errno a number too large for a long, and the range test "0".
        if (errno != 0 || *end != '\0' || n <= 0 || n > 1000000000L || !std::isdigit(static_cast<unsigned char>(frames[0]))) {
            error = "--frames must be a whole number from 1 to 1000000000, not '" + frames + "'";
            return Parsed::Error;
        }
        o.frames = n;
    }
    if (!adsSwitch.empty()) {
        if (adsSwitch != "on" && adsSwitch != "off") {
            error = "--ads must be on or off, not '" + adsSwitch + "'";
            return Parsed::Error;
        }
        o.adsOff = adsSwitch == "off";
    }
    for (const std::string& spec : adSpecs) {
        AdNetworkOption n;
        // For "mobile:0.5:1" a is 6 and b is 10, so the delay is the 3 characters from 7, "0.5",
        // and the fill rate is "1". With no first colon the second search starts at npos and finds
        // nothing. A third colon ends up in the fill rate, where decimal refuses it.
        const auto a = spec.find(':'), b = spec.find(':', a == std::string::npos ? a : a + 1);
        bool good = a != std::string::npos && b != std::string::npos;
        if (good) {
            n.name = spec.substr(0, a);
            good = (n.name == "mobile" || n.name == "video" || n.name == "fallback") && decimal(spec.substr(a + 1, b - a - 1), n.delay) &&
                   decimal(spec.substr(b + 1), n.fill) && n.delay <= 600 && n.fill <= 1;
        }
        if (!good) {
            error = "--ad must be NETWORK:DELAY:FILL (mobile, video or fallback; seconds from 0 to 600; a rate from 0 to 1), not '" + spec + "'";
            return Parsed::Error;
        }
        if (std::any_of(o.adNetworks.begin(), o.adNetworks.end(), [&n](const AdNetworkOption& m) { return m.name == n.name; })) {
            error = "--ad " + n.name + " is given twice";
            return Parsed::Error;
        }
        o.adNetworks.push_back(n);
    }
    if (!o.scene.empty() && !sceneName(o.scene)) {
        error = "--scene must be a scene name (letters, digits, '_' and '-'), not '" + o.scene + "'";
        return Parsed::Error;
    }
    return Parsed::Run;
}

std::string defaultDataDir() {
    // A relative XDG_DATA_HOME is passed over, as the XDG rules ask, and HOME is tried next. The
    // empty result makes findDataFolder ask for --data-dir.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return (fs::path(xdg) / "keyhole-hours").string();
    if (const char* home = std::getenv("HOME"); home && *home) return (fs::path(home) / ".local/share/keyhole-hours").string();
    return {};
}

}  // namespace app
