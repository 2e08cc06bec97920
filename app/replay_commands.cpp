/*
 * Reads the lines of a replay script as commands and carries them out on the running game, all
 * from one table of rows. Words splits a line, findCommand picks the row with the longest matching
 * verb, the row's parse checks the words and fills a ReplayCommand, and its run acts on the game
 * through the context's host. Parse and run both answer with an empty string for success, else
 * with the fault as text. `row` must be set before parse is called, because the error texts read
 * it. Some expectations empty the record they check, so the order of script lines matters.
 */
#include "app/replay_commands.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "app/replay_runner.h"
#include "app/targets.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/platform/device.h"
#include "engine/platform/platform.h"
#include "engine/platform/preferences.h"
#include "engine/platform/simulated_ads.h"
#include "engine/ui/button.h"

namespace app {

// Splits at white space and notes where each word begins, so that the text behind a verb can be
// taken with its spacing as written. "  tap  Red Door " gives tap, Red and Door with starts 2, 7
// and 11, and the end 15.
Words::Words(const std::string& line) : line_(line) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // Reached after trailing blanks. Without it an empty last word would be stored, and code
        // such as the 'expect rss' parser, which calls back() on a word, relies on words not being
        // empty.
        if (i >= line.size()) break;
        const size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        w.push_back(line.substr(start, i - start));
        starts_.push_back(start);
        end_ = i;  // the end of the last word: the line without its trailing spaces
    }
}

namespace {

// ---------------------------------------------------------------- reading words

bool number(const std::string& s, double& out) {
    // Needed because strtod reads nothing from "" and leaves `end` on the closing zero, which
    // would pass the test below as the number 0.
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    // The whole word must be used up, so "5px" fails. "inf" and "nan" are forms strtod takes, and
    // isfinite turns them away. Signs and exponents are welcome: "-12.5" and "1e2" both pass.
    return errno == 0 && *end == '\0' && std::isfinite(out);
}

bool whole(const std::string& s, long& out) {
    // strtol would also take a leading '+', so the first character has to be a digit or a minus
    // with something behind it. "-3" passes, "+3" and "-" do not, and "3.5" fails below, where
    // `end` stops at the dot.
    if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s[0])) || (s[0] == '-' && s.size() > 1))) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtol(s.c_str(), &end, 10);
    // Whatever a number stands for (a frame count, a flag, a stored value) is an int in the game.
    return errno == 0 && *end == '\0' && out >= std::numeric_limits<int>::min() && out <= std::numeric_limits<int>::max();
}

// Strictly the one character 0 or 1: "01" and "true" are refused, and `out` then keeps its value.
bool bit(const std::string& s, bool& out) {
    if (s != "0" && s != "1") return false;
    out = s == "1";
    return true;
}

bool languageCode(const std::string& s) { return s == "en" || s == "ja" || s == "ko"; }

// Wants exactly one dot with text on both sides: "Door.Open" passes, while ".Open", "Door." and
// "A.B.C" do not. The 'call' command splits at the first dot and relies on this.
bool typeOp(const std::string& s) {
    const auto dot = s.find('.');
    return dot != std::string::npos && dot > 0 && dot + 1 < s.size() && s.find('.', dot + 1) == std::string::npos;
}

// For messages: %g leaves out needless zeros, so a width reads 800 and a tolerance 0.5.
std::string num(double v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// An empty list becomes "-", the same sign a script writes for none in 'expect sounds', so that
// expected and found read alike.
std::string joined(const std::vector<std::string>& list) {
    if (list.empty()) return "-";
    std::string out;
    for (const auto& s : list) out += (out.empty() ? "" : ",") + s;
    return out;
}

// The usual form error, with the row's own form.
std::string formOf(const ReplayCommand& c) { return std::string("'") + c.row->verb + "' takes the form: " + c.row->form; }
// `want` counts the words of the verb too. In "wait 2" the verb takes one word, so args is 1 and
// the wait parser asks for 2.
std::string arity(const Words& w, size_t want, const ReplayCommand& c) { return w.size() == want ? std::string() : formOf(c); }

// Parsers shared by several rows.
std::string none(const Words& w, size_t args, ReplayCommand& c) { return arity(w, args, c); }
// Takes exactly one word behind the verb. A name with a blank in it is refused here with the row's
// form; commands that allow one use restOfLine or pathAndLast.
std::string oneWord(const Words& w, size_t args, ReplayCommand& c) {
    if (auto e = arity(w, args + 1, c); !e.empty()) return e;
    c.text = w.w[args];
    return {};
}
// A last word of 0 or 1: "expect fullscreen 0|1".
std::string oneBit(const Words& w, size_t args, ReplayCommand& c) {
    // In "expect window fullscreen 1" the verb has three words, so args is 3, four words are
    // wanted and the bit is the word at index 3.
    if (auto e = arity(w, args + 1, c); !e.empty()) return e;
    return bit(w.w[args], c.on) ? std::string() : formOf(c);
}
// Keeps the text as written, inner blanks included, so a file name or a piece of a log line needs
// no quotes. At least one word must follow the verb.
std::string restOfLine(const Words& w, size_t args, ReplayCommand& c) {
    if (w.size() <= args) return formOf(c);
    c.text = w.rest(args);
    return {};
}
// Checks the shape alone. Whether the type, the operation or a button exists is found out at run,
// when there is a world to ask.
std::string typeAndOperation(const Words& w, size_t args, ReplayCommand& c) {
    if (auto e = arity(w, args + 1, c); !e.empty()) return e;
    if (!typeOp(w.w[args])) return "'" + w.w[args] + "' is not Type.Operation";
    c.text = w.w[args];
    return {};
}
// The index goes through `whole`, which keeps it within int, so the casts to int in getFlag and
// setFlag cannot change it.
std::string flagAndBit(const Words& w, size_t args, ReplayCommand& c) {
    if (auto e = arity(w, args + 2, c); !e.empty()) return e;
    if (!whole(w.w[args], c.count)) return "a flag's index is a whole number, not '" + w.w[args] + "'";
    if (!bit(w.w[args + 1], c.on)) return "a flag is set to 0 or 1, not '" + w.w[args + 1] + "'";
    return {};
}
// An object or a canvas point: "tap PATH | tap X Y". `on` marks a point.
std::string objectOrPoint(const Words& w, size_t args, ReplayCommand& c) {
    if (w.size() <= args) return "'" + std::string(c.row->verb) + "' needs an object (PATH) or a point (X Y)";
    double x = 0, y = 0;
    // A point is exactly two words that both read as numbers: "tap 120 80" is a point, while "tap
    // Door 3" and "tap 7" name objects. An object whose own name is two numbers therefore cannot
    // be reached by that name alone.
    if (w.size() == args + 2 && number(w.w[args], x) && number(w.w[args + 1], y)) {
        c.x = static_cast<float>(x);
        c.y = static_cast<float>(y);
        c.on = true;
    } else {
        c.text = w.rest(args);
    }
    return {};
}
// PATH and a last word: "expect active PATH 0|1", "expect x PATH VALUE".
std::string pathAndLast(const Words& w, size_t args, ReplayCommand& c, std::string& last) {
    // At least one word of path and the last word. With fewer, the path would come out empty.
    if (w.size() < args + 2) return formOf(c);
    last = w.w.back();
    const std::string rest = w.rest(args);
    // Cuts the last word off the text rather than joining words again, so blanks inside a name
    // survive. For "expect active Red Door 1" the rest is "Red Door 1"; without its last character
    // and the blank before it, "Red Door" is left.
    std::string path = rest.substr(0, rest.size() - last.size());
    while (!path.empty() && std::isspace(static_cast<unsigned char>(path.back()))) path.pop_back();
    c.text = path;
    return {};
}

// ---------------------------------------------------------------- doing

std::string tapAt(ReplayContext& ctx, float x, float y) {
    // The right and bottom edges are outside: on a display 800 wide x = 799.5 is tapped and x =
    // 800 is refused. The check makes a mistyped point an error in the script instead of a tap
    // that hits nothing.
    const eng::Size s = ctx.host.world().canvasSize();
    if (x < 0 || y < 0 || x >= s.w || y >= s.h) return "(" + num(x) + ", " + num(y) + ") is off the " + num(s.w) + " x " + num(s.h) + " display";
    ctx.host.tap(x, y);
    return {};
}

// Shared by progress and consent flags; `consent` picks the hook. A game that leaves the hook
// empty gets an error text that names the manager. The value comes back through `value`, and the
// result is the hook's own error or empty.
std::string getFlag(ReplayContext& ctx, const ReplayCommand& c, bool consent, bool& value) {
    const auto& get = consent ? ctx.hooks.getConsent : ctx.hooks.getFlag;
    if (!get) return std::string("no ") + (consent ? "GdManager" : "FlagManager") + " in this game yet";
    return get(ctx.host.world(), static_cast<int>(c.count), value);
}

// A flag that cannot be read is reported as such, before the comparison, so it is not mistaken for
// a flag that is 0.
std::string expectFlag(ReplayContext& ctx, const ReplayCommand& c, bool consent) {
    bool value = false;
    if (std::string e = getFlag(ctx, c, consent, value); !e.empty()) return e;
    if (value != c.on)
        return std::string("expected ") + (consent ? "consent flag " : "flag ") + std::to_string(c.count) + " to be " + (c.on ? "1" : "0") + ", found " + (value ? "1" : "0");
    return {};
}

// The write goes through the game's hook and hands back the hook's error unchanged. No frame
// follows by itself, so a script adds 'frames 1' if the game has to act on the new value before
// the next check.
std::string setFlag(ReplayContext& ctx, const ReplayCommand& c, bool consent) {
    const auto& set = consent ? ctx.hooks.setConsent : ctx.hooks.setFlag;
    if (!set) return std::string("no ") + (consent ? "GdManager" : "FlagManager") + " in this game yet";
    return set(ctx.host.world(), static_cast<int>(c.count), c.on);
}

// The names are those the host knows, which differ from the script's spelling: the script's
// alt+enter is sent as "Alt+Return".
std::string pressKey(ReplayContext& ctx, const char* name) { return ctx.host.pressKey(name); }

// Gives null and fills `error` when the host runs without simulated ads. The callers return that
// text before they touch the pointer.
eng::SimulatedAds* adNetwork(ReplayContext& ctx, std::string& error) {
    eng::SimulatedAds* ads = ctx.host.ads();
    if (!ads) error = "this run has no simulated ad network";
    return ads;
}

// Hands back a pointer into `ads`, so a change through it takes effect on the network itself.
// Other names give null; the parser of 'ads' lets through just these three and "off".
eng::SimulatedAds::Network* networkNamed(eng::SimulatedAds& ads, const std::string& name) {
    if (name == "mobile") return &ads.mobile;
    if (name == "video") return &ads.video;
    if (name == "fallback") return &ads.fallback;
    return nullptr;
}

// Resident memory from /proc/self/status, in KiB; -1 with `error` where it cannot be read.
long residentKiB(std::string& error) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) {
        error = "cannot read /proc/self/status for the resident memory";
        return -1;
    }
    // -1 means not found yet and doubles as the result for failure, which is why the loop can run
    // on the sign alone.
    long kib = -1;
    char line[256];
    while (kib < 0 && std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmRSS: %ld kB", &kib) != 1) kib = -1;
    // Closed before the result is judged, so that both outcomes release the file.
    std::fclose(f);
    if (kib < 0) error = "/proc/self/status has no VmRSS line";
    return kib;
}

// Resident memory belongs to the process, so its mark does too: the last 'mark rss', or -1.
long markedRssKiB = -1;

// Declared ahead because `tried` needs it and is itself used by the table.
size_t wordsOf(const char* verb);

// The command after 'try', read as its own line would be; returns what is wrong with it.
std::string tried(const std::string& line, ReplayCommand& inner) {
    // Does for the text behind 'try' what is done for a whole line: split, find the row, parse.
    // `line` must hold at least one word, since the error text reads the first; the 'try' parser
    // checks that before it calls here. `inner.row` is set before parse, which reads it for its
    // messages.
    const Words words(line);
    inner.row = findCommand(words);
    if (!inner.row) return "cannot try '" + words.w[0] + "': no such command";
    const std::string verb = inner.row->verb;
    // 'start' and 'include' belong to the reading of the script and merely give an error when run.
    // Refusing 'try' itself keeps the nesting one deep, so framesOf calls itself no more than once
    // for a line.
    if (verb == "try" || verb == "start" || verb == "include") return "cannot try '" + verb + "'";
    // The number of words in the verb is also the index of the first argument, which is what the
    // parsers take as `args`.
    return inner.row->parse(words, wordsOf(inner.row->verb), inner);
}

// ---------------------------------------------------------------- the commands

const std::vector<CommandRow> kCommands = {
    {.verb = "start", .form = "start SCENE", .help = "the screen the replay starts on (the first line only)", .frames = Frames::None,
     .parse = oneWord, .run = [](ReplayContext&, const ReplayCommand&, long&) -> std::string { return "'start' comes only on the first line"; }},
    {.verb = "include", .form = "include FILE", .help = "play the lines of FILE (a part beside this script) here", .frames = Frames::None,
     .parse = oneWord, .run = [](ReplayContext&, const ReplayCommand&, long&) -> std::string { return "'include' is read with the script"; }},
    {.verb = "tap", .form = "tap PATH | tap X Y", .help = "press and release at the centre of an object, or at a canvas point, then one frame", .frames = Frames::One,
     .parse = objectOrPoint,
     .run = [](ReplayContext& ctx, const ReplayCommand& c, long&) -> std::string {
         // A point is checked against the display by tapAt. An object goes through findTarget and
         // tapPoint instead, and whichever of the two fails has filled `error`.
         if (c.on) return tapAt(ctx, c.x, c.y);
         std::string error;
         eng::Object* o = findTarget(ctx.host.world(), c.text, error);
         float x = 0, y = 0;
         if (!o || !tapPoint(ctx.host.world(), *o, c.text, x, y, error)) return error;
         ctx.host.tap(x, y);
         return {};
     }},
    {.verb = "point", .form = "point PATH | point X Y", .help = "move the mouse pointer, no button down, to an object's centre or a canvas point, then one frame",
     .frames = Frames::One, .parse = objectOrPoint,
     .run = [](ReplayContext& ctx, const ReplayCommand& c, long&) -> std::string {
         // Starts from the point given in the script. For an object these two are overwritten by
         // tapPoint, so both forms end in the same call.
         float x = c.x, y = c.y;
         std::string error;
         if (!c.on) {
             eng::Object* o = findTarget(ctx.host.world(), c.text, error);
             if (!o || !tapPoint(ctx.host.world(), *o, c.text, x, y, error)) return error;
         }
         return ctx.host.movePointer(x, y);
     }},
    {.verb = "drag", .form = "drag X1 Y1 X2 Y2", .help = "press at a canvas point, move to another and let go there, then one frame",
     .frames = Frames::One,
     .parse = [](const Words& w, size_t args, ReplayCommand& c) -> std::string {
         // The command has no fields for an end point, so the end's x and y travel in `value` and
         // `rate`. "drag 10 20 300 40" is stored as x 10, y 20, value 300 and rate 40.
         double v[4];
         if (w.size() != args + 4) return formOf(c);
         for (int i = 0; i < 4; ++i)
             if (!number(w.w[args + static_cast<size_t>(i)], v[i])) return "'drag' takes four numbers, not '" + w.w[args + static_cast<size_t>(i)] + "'";
         c.x = static_cast<float>(v[0]);
         c.y = static_cast<float>(v[1]);
         c.value = v[2];
         c.rate = v[3];
         return {};
     },
     .run = [](ReplayContext& ctx, const ReplayCommand& c, long&) -> std::string {
         const eng::Size s = ctx.host.world().canvasSize();
         // Both x values are held against the width here and both y values against the height
         // below, with the far edges outside as in tapAt. Nothing is pressed unless both ends are
         // on the display.
         for (double p : {static_cast<double>(c.x), c.value})
             if (p < 0 || p >= s.w) return "a drag must stay on the " + num(s.w) + " x " + num(s.h) + " display";
         for (double p : {static_cast<double>(c.y), c.rate})
             if (p < 0 || p >= s.h) return "a drag must stay on the " + num(s.w) + " x " + num(s.h) + " display";
         if (std::string e = ctx.host.drag(c.x, c.y, static_cast<float>(c.value), static_cast<float>(c.rate)); !e.empty()) return e;
         return {};
     }},
    {.verb = "press", .form = "press Type.Operation", .help = "tap the first active, interactable, on-screen Button wired to the operation", .frames = Frames::One,
     .parse = typeAndOperation,
     .run = [](ReplayContext& ctx, const ReplayCommand& c, long&) -> std::string {
         std::string error;
         eng::Button* b = findButton(ctx.host.world(), c.text, error);
         if (!b) return error;
         // Sends a tap to the middle of the button's screen rectangle, as a player would, and does
         // not run the operation itself. 'call' is the command that goes straight to the
         // operation.
         const eng::Rect r = b->object().screenRect();
         ctx.host.tap(r.centreX(), r.centreY());
         return {};
     }},
    {.verb = "call", .form = "call Type.Operation", .help = "run the operation on the first active component of the type, then one frame", .frames = Frames::One,
     .parse = typeAndOperation,
     .run = [](ReplayContext& ctx, const ReplayCommand& c, long&) -> std::string {
         // The lookups go from type to operation to live component, so the message names the first
         // link that is missing. A type can be known and still have no active component in the
         // current scene.
         eng::World& world = ctx.host.world();
         const auto dot = c.text.find('.');
         const std::string typeName = c.text.substr(0, dot), opName = c.text.substr(dot + 1);
         const eng::TypeInfo* type = world.registry().find(typeName);
         if (!type) return "no component type '" + typeName + "'";
         const eng::OpSpec* op = type->op(opName);
         if (!op) return typeName + " has no operation '" + opName + "'";
         // An operation without a plain `call` takes an argument, and a script line has no place
         // for one.
         if (!op->call) return c.text + " needs a value, which 'call' cannot pass";
         eng::Component* target = world.findActive(typeName);
         if (!target) return "no active " + typeName + " component in scene '" + world.sceneName() + "'";
         // Builds by hand the kind of binding that world.run takes, with the script's own text as
         // its label, and lets the world run it instead of calling op->call here.
         eng::Binding b;
         b.target = target;
         b.op = op;
         b.label = c.text;
         world.run(b);
         return {};
     }},
    {.verb = "wait", .form = "wait SECONDS", .help = "let frames pass (1/60 s each) for that long", .frames = Frames::Seconds,
     .parse = [](const Words& w, size_t args, ReplayCommand& c) -> std::string {
         if (auto e = arity(w, args + 1, c); !e.empty()) return e;
         // The time is turned into frames by framesOf, so run has nothing left to do. The limit of
         // 3600 seconds comes to 216000 frames at 1/60 s each, and 0 lets no frame pass.
         if (!number(w.w[args], c.value) || c.value < 0 || c.value > 3600) return "'wait' needs seconds from 0 to 3600, not '" + w.w[args] + "'";
         return {};
     },
     .run = [](ReplayContext&, const ReplayCommand&, long&) -> std::string { return {}; }},
    {.verb = "frames", .form = "frames N", .help = "let N frames pass", .frames = Frames::Count,
     .parse = [](const Words& w, size_t args, ReplayCommand& c) -> std::string {
         if (auto e = arity(w, args + 1, c); !e.empty()) return e;
         // As with 'wait', the frames are the whole effect: framesOf returns this count and run is
         // empty. The limit also catches a number with a few digits too many.
         if (!whole(w.w[args], c.count) || c.count < 0 || c.count > 1000000) return "'frames' needs a whole number from 0 to 1000000, not '" + w.w[args] + "'";
         return {};
     },
     .run = [](ReplayContext&, const ReplayCommand&, long&) -> std::string { return {}; }},
    {.verb = "key", .form = "key back", .help = "the back key (Escape on the desktop), then one frame", .frames = Frames::One,
     .parse = [](const Words& w, size_t args, ReplayCommand&) -> std::string {
         // The other keys have rows with longer verbs, which findCommand prefers. A line arrives
         // here for "key back" or for a key without a row, such as "key f9", and the latter gets
         // the list of keys.
         return w.size() == args + 1 && w.w[args] == "back" ? std::string()
                                                              : "the keys are 'key back', 'key left', 'key right', 'key down', 'key f1', 'key f5', "
                                                                "'key f11', 'key f12' and 'key alt+enter'";
     },
     .run = [](ReplayContext& ctx, const ReplayCommand&, long&) { return ctx.host.pressBack(); }},
    {.verb = "key f1", .form = "key f1", .help = "F1: show or hide the debug overlay, then one frame", .frames = Frames::One, .parse = none,
     .run = [](ReplayContext& ctx, const ReplayCommand&, long&) { return pressKey(ctx, "F1"); }},
    {.verb = "key f5", .form = "key f5", .help = "F5: reload the scene's file, keeping the flags, then one frame", .frames = Frames::One, .parse = none,
     .run = [](ReplayContext& ctx, const ReplayCommand&, long&) { return pressKey(ctx, "F5"); }},
    {.verb = "key f12", .form = "key f12", .help = "F12: save a screenshot into the data folder, then one frame", .frames = Frames::One, .parse = none,
     .run = [](ReplayContext& ctx, const ReplayCommand&, long&) { return pressKey(ctx, "F12"); }},
    {.verb = "key f11", .form = "key f11", .help = "F11: the whole screen, or the window again, then one frame", .frames = Frames::One, .parse = none,
     .run = [](ReplayContext& ctx, const ReplayCommand&, long&) { return pressKey(ctx, "F11"); }},
    {.verb = "key alt+enter", .form = "key alt+enter", .help = "Alt+Enter: as F11, then one frame", .frames = Frames::One, .parse = none,
     .run = [](ReplayContext& ctx, const ReplayCommand&, long&) { return pressKey(ctx, "Alt+Return"); }},
    {.verb = "key left", .form = "key left", .help = "Left: the wall arrow to the left, if a finger could press one, then one frame",
     .frames = Frames::One, .parse = none,
     .run = [](ReplayContext& ctx, const ReplayCommand&, long&) { return pressKey(ctx, "Left"); }},
    {.verb = "key right", .form = "key right", .help = "Right: the wall arrow to the right, if a finger could press one, then one frame",
     .frames = Frames::One, .parse = none,
     .run = [](ReplayContext& ctx, const ReplayCommand&, long&) { return pressKey(ctx, "Right"); }},
    {.verb = "key down", .form = "key down", .help = "Down: a view's way back, if a finger could press it, then one frame", .frames = Frames::One,
     .parse = none,
     .run = [](ReplayContext& ctx, const ReplayCommand&, long&) { return pressKey(ctx, "Down"); }},
    {.verb = "close window", .form = "close window", .help = "close the window, as its close button or Alt+F4 does, then one frame", .frames = Frames::One,
     .parse = none,
     .run = [](ReplayContext& ctx, const ReplayCommand&, long&) { return ctx.host.closeWindow(); }},
    {.verb = "pause", .form = "pause", .help = "the game goes to the background, then one frame", .frames = Frames::One, .parse = none,
     .run = [](ReplayContext& ctx, const ReplayCommand&, long&) -> std::string {
         // Sets a state rather than pressing something once; 'resume' is the line that sets it
         // back.
         ctx.host.setPaused(true);
         return {};
     }},
    {.verb = "resume", .form = "resume", .help = "the game comes back to the foreground, then one frame", .frames = Frames::One, .parse = none,
     .run = [](ReplayContext& ctx, const ReplayCommand&, long&) -> std::string {
         ctx.host.setPaused(false);
         return {};
     }},
    {.verb = "network", .form = "network on|off", .help = "the device's network reachability", .frames = Frames::None,
     .parse = [](const Words& w, size_t args, ReplayCommand& c) -> std::string {
         // Just the two words are accepted, so "network 1" is answered with the form. `on` carries
         // the choice to run.
         if (w.size() != args + 1 || (w.w[args] != "on" && w.w[args] != "off")) return formOf(c);
         c.on = w.w[args] == "on";
         return {};
     },
     .run = [](ReplayContext& ctx, const ReplayCommand& c, long&) -> std::string {
         ctx.host.setNetwork(c.on);
         return {};
     }},
    {.verb = "set flag", .form = "set flag N 0|1", .help = "write a progress flag through the game's flag manager", .frames = Frames::None, .parse = flagAndBit,
     .run = [](ReplayContext& ctx, const ReplayCommand& c, long&) { return setFlag(ctx, c, false); }},
    {.verb = "set consent", .form = "set consent N 0|1", .help = "write a consent flag", .frames = Frames::None, .parse = flagAndBit,
     .run = [](ReplayContext& ctx, const ReplayCommand& c, long&) { return setFlag(ctx, c, true); }},
    {.verb = "ads", .form = "ads mobile|video|fallback DELAY FILL | ads off",
     .help = "a simulated ad network's load delay in seconds and fill rate from 0 to 1; off: no network fills", .frames = Frames::None,
     .parse = [](const Words& w, size_t args, ReplayCommand& c) -> std::string {
         // "off" is recognised first because it stands alone, where a network's name must be
         // followed by two numbers. "ads video 2 0.5" is stored as text video, value 2 and rate
         // 0.5.
         if (w.size() == args + 1 && w.w[args] == "off") {
             c.text = "off";
             return {};
         }
         if (w.size() != args + 3 || (w.w[args] != "mobile" && w.w[args] != "video" && w.w[args] != "fallback")) return formOf(c);
         if (!number(w.w[args + 1], c.value) || c.value < 0 || c.value > 600) return "an ad network's delay is seconds from 0 to 600, not '" + w.w[args + 1] + "'";
         if (!number(w.w[args + 2], c.rate) || c.rate < 0 || c.rate > 1) return "an ad network's fill rate is from 0 to 1, not '" + w.w[args + 2] + "'";
         c.text = w.w[args];
         return {};
     },
     .run = [](ReplayContext& ctx, const ReplayCommand& c, long&) -> std::string {
         std::string error;
         eng::SimulatedAds* ads = adNetwork(ctx, error);
         if (!ads) return error;
         if (c.text == "off") {
             // Only the fill rates are cleared and the delays stay. A later "ads mobile 0.5 1"
             // brings back that one network and leaves the other two without fill.
             ads->mobile.fillRate = ads->video.fillRate = ads->fallback.fillRate = 0;
         } else {
             // Cannot be null here: parse has let through nothing but "off" and the three names
             // that networkNamed knows.
             eng::SimulatedAds::Network* n = networkNamed(*ads, c.text);
             n->delaySeconds = c.value;
             n->fillRate = c.rate;
         }
         return {};
     }},
    {.verb = "ad close", .form = "ad close", .help = "tap the close control of the full-screen ad, then one frame", .frames = Frames::One, .parse = none,
     .run = [](ReplayContext& ctx, const ReplayCommand&, long&) -> std::string {
         std::string error;
         eng::SimulatedAds* ads = adNetwork(ctx, error);
         if (!ads) return error;
         // The two checks tell a missing ad from one whose close control is still to come, so a
         // script that waits too briefly gets a message that says so.
         if (!ads->showingFullScreen()) return "no full-screen ad is showing";
         if (!ads->closeControlShown()) return "the full-screen ad's close control has not appeared yet";
         // The control's place depends on the canvas size, so it is asked for at the time of the
         // tap. tapAt then checks the point like one written in the script.
         const eng::Rect r = ads->closeControl(ctx.host.world().canvasSize());
         return tapAt(ctx, r.centreX(), r.centreY());
     }},
    {.verb = "expect scene", .form = "expect scene NAME", .help = "the screen in play", .frames = Frames::None, .parse = oneWord,
     .run = [](ReplayContext& ctx, const ReplayCommand& c, long&) -> std::string {
         const std::string& scene = ctx.host.world().sceneName();
         return scene == c.text ? std::string() : "expected scene '" + c.text + "', found '" + scene + "'";
     }},
    {.verb = "expect flag", .form = "expect flag N 0|1", .help = "a progress flag", .frames = Frames::None, .parse = flagAndBit,
     .run = [](ReplayContext& ctx, const ReplayCommand& c, long&) { return expectFlag(ctx, c, false); }},
    {.verb = "expect consent", .form = "expect consent N 0|1", .help = "a consent flag", .frames = Frames::None, .parse = flagAndBit,
     .run = [](ReplayContext& ctx, const ReplayCommand& c, long&) { return expectFlag(ctx, c, true); }},
    {.verb = "expect active", .form = "expect active PATH 0|1", .help = "an object active in the hierarchy, or not", .frames = Frames::None,
     .parse = [](const Words& w, size_t args, ReplayCommand& c) -> std::string {
         std::string last;
         if (auto e = pathAndLast(w, args, c, last); !e.empty()) return e;
         return bit(last, c.on) ? std::string() : "'expect active' ends in 0 or 1, not '" + last + "'";
     },
     .run = [](ReplayContext& ctx, const ReplayCommand& c, long&) -> std::string {
         std::string error;
         eng::Object* o = findTarget(ctx.host.world(), c.text, error);
         // An object that cannot be found is a failure for 0 as well as for 1. Expecting 0 means
         // that the object is there and inactive, so a misspelt path does not pass as inactive.
         if (!o) return error;
         const bool active = o->activeInHierarchy();
         if (active != c.on) return "expected '" + c.text + "' to be " + (c.on ? "active" : "inactive") + ", found it " + (active ? "active" : "inactive");
         return {};
     }},
    {.verb = "expect x", .form = "expect x PATH VALUE", .help = "an object's local x, within 0.5", .frames = Frames::None,
     .parse = [](const Words& w, size_t args, ReplayCommand& c) -> std::string {
         std::string last;
         if (auto e = pathAndLast(w, args, c, last); !e.empty()) return e;
         return number(last, c.value) ? std::string() : "'expect x' ends in a number, not '" + last + "'";
     },
     .run = [](ReplayContext& ctx, const ReplayCommand& c, long&) -> std::string {
         std::string error;
         eng::Object* o = findTarget(ctx.host.world(), c.text, error);
         if (!o) return error;
         // This is the position relative to the parent, not the place on the screen, so the value
         // is not one to use with 'tap'.
         const float x = o->localPosition().x;
         // The difference may be exactly 0.5: for an expected 100, both 99.5 and 100.5 hold and
         // 100.6 does not. The margin absorbs rounding in moved objects.
         if (std::fabs(x - c.value) > 0.5) return "expected the x of '" + c.text + "' to be " + num(c.value) + ", found " + num(x);
         return {};
     }},
    {.verb = "expect stored", .form = "expect stored KEY VALUE", .help = "the value in the preferences store (which must reach the disk)", .frames = Frames::None,
     .parse = [](const Words& w, size_t args, ReplayCommand& c) -> std::string {
         // KEY is a single word here, unlike the paths of 'expect active', so the line must have
         // exactly two words behind the verb.
         if (auto e = arity(w, args + 2, c); !e.empty()) return e;
         long v = 0;
         if (!whole(w.w[args + 1], v)) return "a stored value is a whole number, not '" + w.w[args + 1] + "'";
         c.text = w.w[args];
         // `whole` keeps the number within int, which a double holds exactly, so the cast back to
         // long in run gives the same number.
         c.value = static_cast<double>(v);
         return {};
     },
     .run = [](ReplayContext& ctx, const ReplayCommand& c, long&) -> std::string {
         eng::Preferences& prefs = ctx.host.world().platform().preferences();
         // Asked first, because a store in memory can hold the right value and still fail what
         // this command promises, that the value reaches the disk. A replay without a data folder
         // of its own has such a store.
         if (const std::string why = prefs.inMemoryBecause(); !why.empty())
             return "expected '" + c.text + "' stored as " + num(c.value) + ", but the store is in memory and nothing reaches the disk: " + why;
         // Separates a key that was never stored from one stored as 0, which getInt's result alone
         // might not show.
         if (!prefs.hasKey(c.text)) return "expected '" + c.text + "' stored as " + num(c.value) + ", found nothing stored under it";
         const int v = prefs.getInt(c.text);
         if (v != static_cast<long>(c.value)) return "expected '" + c.text + "' stored as " + num(c.value) + ", found " + std::to_string(v);
         return {};
     }},
    {.verb = "expect sounds", .form = "expect sounds N,N,... (or - for none)", .help = "exactly the effect numbers played since the last 'expect sounds'",
     .frames = Frames::None,
     .parse = [](const Words& w, size_t args, ReplayCommand& c) -> std::string {
         if (auto e = arity(w, args + 1, c); !e.empty()) return e;
         const std::string& list = w.w[args];
         // Leaves `list` empty, which run compares like any other list: no sounds may have been
         // played.
         if (list == "-") return {};
         std::stringstream ss(list);
         std::string item;
         while (std::getline(ss, item, ',')) {
             long v = 0;
             if (!whole(item, v)) return "'expect sounds' lists effect numbers joined by commas, not '" + list + "'";
             // Going through the number makes the spelling uniform, so "07" is kept as "7" and can
             // equal a sound recorded as "7".
             c.list.push_back(std::to_string(v));
         }
         // getline yields no empty item after a last comma, so "3,4," would pass as "3,4" without
         // the look at the last character. A doubled comma is caught above, because `whole`
         // refuses the empty item.
         if (c.list.empty() || list.back() == ',') return "'expect sounds' lists effect numbers joined by commas, not '" + list + "'";
         return {};
     },
     .run = [](ReplayContext& ctx, const ReplayCommand& c, long&) -> std::string {
         // Takes the record out and empties it before comparing, so the next 'expect sounds'
         // starts afresh even when this one fails. The clear is needed because a moved-from vector
         // has no promised content.
         const std::vector<std::string> played = std::move(ctx.sounds);
         ctx.sounds.clear();
         // Order and repeats count: played 3,3,5 equals neither 3,5 nor 5,3,3.
         if (played != c.list) return "expected sounds " + joined(c.list) + ", found " + joined(played);
         return {};
     }},
    {.verb = "expect url", .form = "expect url TEXT", .help = "the last opened address contains TEXT", .frames = Frames::None, .parse = restOfLine,
     .run = [](ReplayContext& ctx, const ReplayCommand& c, long&) -> std::string {
         const auto urls = ctx.host.openedUrls();
         // Checked before back(), which must not be called on an empty list. The list is read and
         // not emptied, so the same address can satisfy several lines.
         if (urls.empty()) return "expected an opened address containing '" + c.text + "', found none opened";
         if (urls.back().find(c.text) == std::string::npos) return "expected the last opened address to contain '" + c.text + "', found '" + urls.back() + "'";
         return {};
     }},
    {.verb = "expect log", .form = "expect log TEXT", .help = "an error line contains TEXT", .frames = Frames::None, .parse = restOfLine,
     .run = [](ReplayContext& ctx, const ReplayCommand& c, long&) -> std::string {
         const eng::Log& log = ctx.host.world().log();
         // Searches the whole log and leaves it as it is, so an old error line still counts and
         // the same line can be expected twice. The failure text shows the newest line as a hint.
         if (log.contains(c.text)) return {};
         return "expected an error line containing '" + c.text + "', found " +
                (log.lines().empty() ? std::string("no error lines") : "none such (the last is '" + log.lines().back() + "')");
     }},
    {.verb = "expect ad", .form = "expect ad TEXT", .help = "a call to the ad networks since the last 'expect ad' contains TEXT", .frames = Frames::None,
     .parse = restOfLine,
     .run = [](ReplayContext& ctx, const ReplayCommand& c, long&) -> std::string {
         // Takes all calls recorded so far, those behind the matching one included. Two lines in a
         // row that each look for a different call will not both find theirs unless the second
         // call came in between.
         const std::vector<std::string> calls = std::move(ctx.adCalls);
         ctx.adCalls.clear();
         for (const std::string& call : calls)
             if (call.find(c.text) != std::string::npos) return {};
         return "expected an ad call containing '" + c.text + "', found " + (calls.empty() ? std::string("none") : "'" + joined(calls) + "'");
     }},
    {.verb = "expect requests", .form = "expect requests npa|plain",
     .help = "every ad request since the last 'expect ad' or 'expect requests' is non-personalised (npa=1), or has no extras", .frames = Frames::None,
     .parse = [](const Words& w, size_t args, ReplayCommand& c) -> std::string {
         if (w.size() != args + 1 || (w.w[args] != "npa" && w.w[args] != "plain")) return formOf(c);
         c.on = w.w[args] == "npa";
         return {};
     },
     .run = [](ReplayContext& ctx, const ReplayCommand& c, long&) -> std::string {
         // Shares its record with 'expect ad': whichever of the two runs first empties it for the
         // other.
         const std::vector<std::string> calls = std::move(ctx.adCalls);
         ctx.adCalls.clear();
         int requests = 0;
         for (const std::string& call : calls) {
             // A request is a call with " load" in it, and what follows these 5 characters is its
             // extras: "X load npa=1" leaves " npa=1" and "X load" leaves nothing. " loaded"
             // begins the same way, so its 7 characters are compared to pass over such a report.
             const auto at = call.find(" load");
             if (at == std::string::npos || call.compare(at, 7, " loaded") == 0) continue;
             ++requests;
             const std::string extras = call.substr(at + 5);
             // The extras must match exactly, so for 'plain' anything at all behind " load" is a
             // failure. The first request that differs ends the check and is quoted.
             if (extras != (c.on ? " npa=1" : "")) return "expected every ad request to be " + std::string(c.on ? "non-personalised" : "plain") + ", found '" + call + "'";
         }
         // Without this a stretch with no requests would count as a success, and a script would
         // not notice that nothing had been asked for.
         return requests ? std::string() : "expected ad requests, found none";
     }},
    {.verb = "expect fullscreen", .form = "expect fullscreen 0|1", .help = "a full-screen ad covers the game, or not", .frames = Frames::None,
     .parse = oneBit,
     .run = [](ReplayContext& ctx, const ReplayCommand& c, long&) -> std::string {
         std::string error;
         eng::SimulatedAds* ads = adNetwork(ctx, error);
         if (!ads) return error;
         // The two differ when this message is built, so what was found is the opposite of what
         // was expected and needs no second query.
         if (ads->showingFullScreen() != c.on) return std::string("expected ") + (c.on ? "a full-screen ad" : "no full-screen ad") + ", found " + (c.on ? "none" : "one");
         return {};
     }},
    {.verb = "expect window fullscreen", .form = "expect window fullscreen 0|1", .help = "the game plays on the whole screen, or in a window",
     .frames = Frames::None,
     .parse = oneBit,
     .run = [](ReplayContext& ctx, const ReplayCommand& c, long&) -> std::string {
         bool on = false;
         // The host answers through `on` and returns a text when it has no answer to give; that
         // text comes first, so the false set above is not compared as if it were a finding. The
         // overlay and pointer checks work the same way.
         if (std::string e = ctx.host.windowFullscreen(on); !e.empty()) return e;
         if (on != c.on) return std::string("expected the game ") + (c.on ? "on the whole screen" : "in a window") + ", found it " + (on ? "on the whole screen" : "in a window");
         return {};
     }},
    {.verb = "expect overlay", .form = "expect overlay 0|1", .help = "the debug overlay is shown, or not", .frames = Frames::None,
     .parse = oneBit,
     .run = [](ReplayContext& ctx, const ReplayCommand& c, long&) -> std::string {
         bool shown = false;
         if (std::string e = ctx.host.overlayShown(shown); !e.empty()) return e;
         if (shown != c.on) return std::string("expected the debug overlay ") + (c.on ? "shown" : "hidden") + ", found it " + (shown ? "shown" : "hidden");
         return {};
     }},
    {.verb = "expect pointer", .form = "expect pointer hand|arrow", .help = "the look of the mouse pointer over the window", .frames = Frames::None,
     .parse = [](const Words& w, size_t args, ReplayCommand& c) -> std::string {
         if (w.size() != args + 1 || (w.w[args] != "hand" && w.w[args] != "arrow")) return formOf(c);
         c.on = w.w[args] == "hand";
         return {};
     },
     .run = [](ReplayContext& ctx, const ReplayCommand& c, long&) -> std::string {
         bool hand = false;
         if (std::string e = ctx.host.pointerIsHand(hand); !e.empty()) return e;
         if (hand != c.on) return std::string("expected the pointer to be ") + (c.on ? "a hand" : "the arrow") + ", found " + (hand ? "a hand" : "the arrow");
         return {};
     }},
    {.verb = "expect language", .form = "expect language en|ja|ko", .help = "the language the game plays in", .frames = Frames::None,
     .parse = [](const Words& w, size_t args, ReplayCommand& c) -> std::string {
         if (w.size() != args + 1 || !languageCode(w.w[args])) return formOf(c);
         c.text = w.w[args];
         return {};
     },
     .run = [](ReplayContext& ctx, const ReplayCommand& c, long&) -> std::string {
         const eng::Language lang = ctx.host.world().platform().dev().language();
         // Whatever is neither Japanese nor Korean counts as en, in line with --lang en, which
         // selects Language::Other.
         const std::string code = lang == eng::Language::Japanese ? "ja" : lang == eng::Language::Korean ? "ko" : "en";
         return code == c.text ? std::string() : "expected the game in '" + c.text + "', found it in '" + code + "'";
     }},
    {.verb = "expect banners", .form = "expect banners N", .help = "how many banners the ad network holds alive", .frames = Frames::None,
     .parse = [](const Words& w, size_t args, ReplayCommand& c) -> std::string {
         if (auto e = arity(w, args + 1, c); !e.empty()) return e;
         // `whole` lets negative numbers through, and a count of banners cannot be one, so the
         // sign is checked here.
         return whole(w.w[args], c.count) && c.count >= 0 ? std::string() : formOf(c);
     },
     .run = [](ReplayContext& ctx, const ReplayCommand& c, long&) -> std::string {
         std::string error;
         eng::SimulatedAds* ads = adNetwork(ctx, error);
         if (!ads) return error;
         // The count must match exactly. One banner too many, as when an old one is not released,
         // fails like one too few.
         if (ads->bannersAlive() != c.count) return "expected " + std::to_string(c.count) + " banners alive, found " + std::to_string(ads->bannersAlive());
         return {};
     }},
    {.verb = "expect no errors", .form = "expect no errors", .help = "no error line has been written in this run", .frames = Frames::None,
     .parse = none,
     .run = [](ReplayContext& ctx, const ReplayCommand&, long&) -> std::string {
         const eng::Log& log = ctx.host.world().log();
         // Quotes the first error line, since later ones often follow from it; 'expect log' quotes
         // the last. The log is not emptied, so one error makes this check fail for the rest of
         // the run.
         return log.lines().empty() ? std::string() : "expected no error lines, found '" + log.lines().front() + "'";
     }},
    {.verb = "mark rss", .form = "mark rss", .help = "note the resident memory (VmRSS) for a later 'expect rss'; it goes to the trace too",
     .frames = Frames::None, .parse = none,
     .run = [](ReplayContext& ctx, const ReplayCommand&, long&) -> std::string {
         std::string error;
         const long kib = residentKiB(error);
         if (kib < 0) return error;
         // A later mark replaces this one. It is set after the reading has succeeded, so a failed
         // reading leaves the earlier mark in force.
         markedRssKiB = kib;
         ctx.host.world().emit("rss", std::to_string(kib) + " KiB marked");
         return {};
     }},
    {.verb = "expect rss", .form = "expect rss within N%", .help = "the resident memory is within N % of the last 'mark rss'; it goes to the trace too",
     .frames = Frames::None,
     .parse = [](const Words& w, size_t args, ReplayCommand& c) -> std::string {
         // The amount must carry its percent sign in the same word: "within 5%" is read as 5,
         // while "within 5 %" has a word too many. A lone "%" leaves an empty number, which
         // `number` refuses.
         if (w.size() != args + 2 || w.w[args] != "within" || w.w[args + 1].back() != '%') return formOf(c);
         const std::string n = w.w[args + 1].substr(0, w.w[args + 1].size() - 1);
         if (!number(n, c.value) || c.value < 0) return "'expect rss' takes a percentage such as 5%, not '" + w.w[args + 1] + "'";
         return {};
     },
     .run = [](ReplayContext& ctx, const ReplayCommand& c, long&) -> std::string {
         // The mark starts at -1, so this also protects the division below from being worked out
         // on no mark at all.
         if (markedRssKiB < 0) return "no 'mark rss' came before this line";
         std::string error;
         const long kib = residentKiB(error);
         if (kib < 0) return error;
         // The change is relative to the mark: from 100000 KiB to 104000 KiB is +4.0 %, which
         // holds for "within 5%" and fails for "within 3%".
         const double change = 100.0 * static_cast<double>(kib - markedRssKiB) / static_cast<double>(markedRssKiB);
         char buf[96];
         std::snprintf(buf, sizeof buf, "%ld KiB, %+.1f%% of the %ld KiB marked", kib, change, markedRssKiB);
         // Goes to the trace before the verdict, so the figure is there whether the check holds or
         // fails.
         ctx.host.world().emit("rss", buf);
         // The size of the change counts, not its direction, so memory that has shrunk by more
         // than the limit fails too.
         if (std::fabs(change) > c.value) return "expected resident memory within " + num(c.value) + "% of the mark, found " + buf;
         return {};
     }},
    {.verb = "try", .form = "try COMMAND", .help = "run the command; if it does not hold, go on as if the line were not there", .frames = Frames::Tried,
     .parse = [](const Words& w, size_t args, ReplayCommand& c) -> std::string {
         if (w.size() <= args) return formOf(c);
         c.text = w.rest(args);
         // Parsed here just for its errors and then thrown away, so a misspelt command behind
         // 'try' is reported as a form error. What 'try' forgives is a command that does not hold
         // at run.
         ReplayCommand inner;
         return tried(c.text, inner);
     },
     .run = [](ReplayContext& ctx, const ReplayCommand& c, long& frames) -> std::string {
         ReplayCommand inner;
         // Parsed a second time because the outer command keeps the text alone. The result can be
         // ignored and the row used at once, since parse accepted the same text before.
         tried(c.text, inner);
         // The inner command's failure text is dropped and its frames are cancelled, so a "try tap
         // Door" that finds no door costs no time. When it holds, `frames` keeps the value it came
         // in with.
         if (!inner.row->run(ctx, inner, frames).empty()) frames = 0;
         return {};
     }},
    {.verb = "expect quit", .form = "expect quit", .help = "the game has quit", .frames = Frames::None,
     .parse = [](const Words& w, size_t args, ReplayCommand&) -> std::string { return w.size() == args ? std::string() : "'expect quit' takes nothing after it"; },
     .run = [](ReplayContext& ctx, const ReplayCommand&, long&) -> std::string {
         // Looks at the request to quit, which is what the host can report while the replay is
         // still running.
         return ctx.host.quitRequested() ? std::string() : "expected the game to have quit, it has not";
     }},
    {.verb = "screenshot", .form = "screenshot FILE", .help = "save the frame as it stands, as PNG", .frames = Frames::None, .parse = restOfLine,
     .run = [](ReplayContext& ctx, const ReplayCommand& c, long&) { return ctx.host.screenshot(c.text); }},
};

// Counts blanks and adds one, so "expect window fullscreen" gives 3. Verbs in the table must
// therefore have single blanks and none at their ends.
size_t wordsOf(const char* verb) {
    size_t n = 1;
    for (const char* p = verb; *p; ++p) n += *p == ' ';
    return n;
}

}  // namespace

// The rows are handed out by reference, and findCommand gives out pointers to them. The table is
// const, so those stay valid while commands are kept.
const std::vector<CommandRow>& replayCommands() { return kCommands; }

// Rounds up, so a wait is not cut short: 0.01 s is 0.6 of a 1/60 s frame and takes 1. The small
// amount taken off first keeps rounding error from adding a frame: a quotient of
// 30.000000000000004 for half a second stays 30.
long framesForSeconds(double seconds, double frameSeconds) { return static_cast<long>(std::ceil(seconds / frameSeconds - 1e-6)); }

// The number of frames to let pass for a parsed command. It is worked out from the command alone,
// before or without running it, so a failing 'try' has to cancel it in its run.
long framesOf(const ReplayCommand& c, double frameSeconds) {
    switch (c.row->frames) {
        case Frames::None: return 0;
        case Frames::One: return 1;
        case Frames::Seconds: return framesForSeconds(c.value, frameSeconds);
        case Frames::Count: return c.count;
        case Frames::Tried: {
            ReplayCommand inner;
            // Takes the count of the command behind 'try': "try wait 2" is worth as many frames as
            // "wait 2". Text that does not parse is worth none.
            return tried(c.text, inner).empty() ? framesOf(inner, frameSeconds) : 0;
        }
    }
    return 0;
}

// The verb with the most words wins, wherever its row stands: "key f1" goes to its own row and not
// to "key". Null means that no verb matches. The pointer refers to the table itself.
const CommandRow* findCommand(const Words& words) {
    const CommandRow* best = nullptr;
    size_t bestWords = 0;
    for (const CommandRow& row : kCommands) {
        const size_t n = wordsOf(row.verb);
        // Skips verbs longer than the line, which would read past its words, and those that could
        // not beat the best match so far. Of two equal verbs the earlier row would stay.
        if (n > words.size() || n <= bestWords) continue;
        std::string first;
        // Joins the words with single blanks, so extra blanks between the words of a verb in a
        // script do no harm.
        for (size_t i = 0; i < n; ++i) first += (i ? " " : "") + words.w[i];
        if (first == row.verb) {
            best = &row;
            bestWords = n;
        }
    }
    return best;
}

std::string replayHelp() {
    std::string out = "Replay commands (one a line; '#' at the start of a word begins a comment):\n";
    for (const CommandRow& row : kCommands) {
        std::string form = row.form;
        // Pads short forms so that the help texts line up: "start SCENE" has 11 characters and
        // gets 33 blanks. A longer form is left whole and pushes its help to the right, as resize
        // would otherwise cut it.
        if (form.size() < 44) form.resize(44, ' ');
        out += "  " + form + "  " + row.help + "\n";
    }
    out += "PATH is an object's name, a path from a root (Room/Door), or Type.field (the object that\n"
           "reference field of the first active component of the type points at).\n";
    return out;
}

}  // namespace app
