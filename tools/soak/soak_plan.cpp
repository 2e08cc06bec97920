#include "tools/soak/soak_plan.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "app/replay_commands.h"
#include "app/replay_script.h"

namespace soak {
namespace {

namespace fs = std::filesystem;

constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kCanvasWidth = 1080, kCanvasHeight = 1920;
// The resident memory is marked once the first minute of play is over: by then every screen has
// been through once.
constexpr double kMarkAfterSeconds = 60;
constexpr double kRssTolerancePercent = 5;
// A random stretch lasts this long, give or take half of it.
constexpr double kStretchSeconds = 240;
// What the way back to the title, a new game and the way out take, roughly: a random stretch
// leaves room for them before the end.
constexpr double kReserveSeconds = 120;
// The banners of one screen, top and bottom: a screen destroys the banners its own replace, so on
// the title (which has both) these two are all that live.
constexpr int kBannersOfAScreen = 2;

// The ending's cover goes after six seconds: a little more, and its buttons take taps.
constexpr double kEndingCoverSeconds = 6.2;
// The replay runner keeps the sounds and ad calls since the last expectation of them; they are
// let go this often so that the soak measures the game, not the runner's lists.
constexpr int kStepsBetweenClears = 100;

// splitmix64: the same numbers from the same seed on every machine and library.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }  // [0, 1)
    double between(double lo, double hi) { return lo + (hi - lo) * unit(); }
    int below(int n) { return static_cast<int>(unit() * n); }

private:
    uint64_t state_;
};

std::string seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", s);
    return buf;
}

// The script as it grows, with the game time its lines take.
class Script {
public:
    explicit Script(bool checkRss) : checkRss_(checkRss) {}

    // A line that hands the game input or time: the check for error lines follows it.
    void input(const std::string& line, long frames) {
        lines_ << line << "\n";
        frames_ += frames;
        lines_ << "expect no errors\n";
        if (checkRss_ && !marked_ && time() >= kMarkAfterSeconds) {
            lines_ << "mark rss\n";
            marked_ = true;
        }
    }
    // A line that takes no time (an expectation, a flag written, a comment).
    void check(const std::string& line) { lines_ << line << "\n"; }
    // Its frames are counted from the seconds asked for, before they are rounded to the two
    // decimals written.
    void wait(double s) { input("wait " + seconds(s), app::framesForSeconds(s, kFrameSeconds)); }
    void tap(const std::string& what) { input("tap " + what, 1); }
    // A line that may not apply; when it does it takes a frame at most.
    void attempt(const std::string& line) { input("try " + line, 1); }

    double time() const { return static_cast<double>(frames_) * kFrameSeconds; }
    std::string text() const { return lines_.str(); }

private:
    std::ostringstream lines_;
    long frames_ = 0;
    bool checkRss_, marked_ = false;
};

// The lines of a file as written.
std::vector<std::string> linesOf(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Copies a shipped replay into the script as the replay reader reads it (its parts in their
// places, its `start` left out), each line as written, less its comment, and marked with where it
// comes from, so a failure inside it is found there.
bool inlineReplay(Script& s, const fs::path& file, std::string& error) {
    app::ReplayScript replay;
    if (!app::loadReplay(file.string(), replay, error)) return false;
    std::vector<std::vector<std::string>> written;
    for (const std::string& f : replay.files) written.push_back(linesOf(f));
    // Each file, the script and every part, is headed where its lines begin.
    size_t headed = 0;
    auto headUpTo = [&](size_t f) {
        for (; headed <= f && headed < replay.files.size(); ++headed) s.check("# ---- " + fs::path(replay.files[headed]).filename().string());
    };
    for (const app::ReplayCommand& c : replay.commands) {
        const auto f = static_cast<size_t>(c.file);
        headUpTo(f);
        if (static_cast<size_t>(c.line) > written[f].size()) {
            error = replay.where(c) + ": changed while the soak read it";
            return false;
        }
        std::string line = app::withoutComment(written[f][static_cast<size_t>(c.line) - 1]);
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
        const std::string from = line + "  # " + fs::path(replay.files[f]).filename().string() + ":" + std::to_string(c.line);
        // A change of the network takes no frame, but the game answers it.
        const long frames = app::framesOf(c, kFrameSeconds);
        if (frames > 0 || std::string_view(c.row->verb) == "network")
            s.input(from, frames);
        else
            s.check(from);
    }
    headUpTo(replay.files.size());  // parts of no lines at the end
    return true;
}

// Lets go of the runner's record of sounds and ad calls (each `try` fails or not; either way the
// record is emptied).
void clearRecords(Script& s) {
    s.attempt("expect sounds -");
    s.attempt("expect ad -");
}

// A full-screen ad, if one is up or about to come (the ending's a fade after the tap, the resume
// interstitial a tenth of a second after the return): its close control comes three seconds
// after it.
void closeAnyAd(Script& s) {
    s.wait(3.6);
    s.attempt("ad close");
    s.input("frames 1", 1);
}

// Back on the title with nothing over it, and only its own banners alive.
void onTheTitle(Script& s) {
    s.check("expect scene title");
    s.check("expect fullscreen 0");
    s.check("expect banners " + std::to_string(kBannersOfAScreen));
}

// Every screen in turn: the consent screen with its picker and dialog, the title, the prologue,
// room 1 with each of its windows, the back key's dialog, a trip to the background, no network.
bool firstTour(Script& s, const fs::path& replays, std::string& error) {
    if (!inlineReplay(s, replays / "journey" / "consent_1_first.txt", error)) return false;
    s.tap("Prologue");
    s.wait(1.7);
    s.check("expect scene opening");
    s.tap("Begin");
    s.wait(1.7);
    s.check("expect scene room1");
    s.input("frames 1", 1);  // a new game: the story and the how-to-play come in
    s.wait(1.1);
    s.tap("HowtoClose");
    s.wait(3.1);
    s.tap("StoryClose");
    s.wait(1.1);
    s.check("# ---- the windows of room 1");
    s.tap("VolumeButton");
    s.wait(1.1);
    s.tap("VolumeSlider");
    s.input("drag 300 960 800 960", 1);
    s.tap("BgmWindowClose");
    s.wait(3.1);
    s.tap("MenuButton");
    s.wait(1.1);
    s.tap("MenuHowto");
    s.wait(1.1);
    s.tap("HowtoClose");
    s.wait(3.1);
    s.tap("MenuHints");
    s.wait(1.1);
    s.tap("HintForum");
    s.tap("HintVideo");
    s.tap("HintAdVideo");  // a video ad
    s.wait(3.2);
    s.input("ad close", 1);
    s.input("frames 1", 1);
    s.check("expect fullscreen 0");
    s.tap("HintClose");
    s.wait(3.1);
    s.tap("MenuSocial");
    s.wait(1.1);
    s.tap("SocialTwitter");
    s.tap("SocialFacebook");
    s.tap("SocialGames");
    s.tap("SocialClose");
    s.wait(3.1);
    s.tap("MenuSave");
    s.wait(1.1);
    s.tap("MenuClose");
    s.wait(3.1);
    s.input("key back", 1);  // the quit dialog, and no
    s.wait(0.5);
    s.tap("QuitNo");
    s.wait(0.5);
    s.input("pause", 1);  // to the background and back: an interstitial
    s.wait(2);
    s.input("resume", 1);
    closeAnyAd(s);
    s.check("expect fullscreen 0");
    s.input("network off", 0);
    s.wait(2);
    s.input("network on", 0);
    s.wait(1);
    return true;
}

std::string randomPoint(Rng& rng) { return std::to_string(rng.below(kCanvasWidth)) + " " + std::to_string(rng.below(kCanvasHeight)); }

// What random play does next, each with its share of the steps.
struct RandomStep {
    double share;
    void (*play)(Script& s, Rng& rng, bool& offline);
};

const RandomStep kRandomSteps[] = {
    // A tap anywhere, and then perhaps a moment to look, or a longer one.
    {.share = 70,
     .play = [](Script& s, Rng& rng, bool&) {
         s.input("tap " + randomPoint(rng), 1);
         const double gap = rng.unit();
         if (gap < 0.45)
             s.wait(rng.between(0.05, 1));
         else if (gap < 0.6)
             s.wait(rng.between(1, 4));
     }},
    // A drag from one point to another: the volume slider, the country list, or nothing.
    {.share = 5, .play = [](Script& s, Rng& rng, bool&) { s.input("drag " + randomPoint(rng) + " " + randomPoint(rng), 1); }},
    {.share = 4, .play = [](Script& s, Rng& rng, bool&) { s.wait(rng.between(3, 12)); }},
    // To the background and back; mostly the player then closes the interstitial that follows.
    {.share = 4,
     .play = [](Script& s, Rng& rng, bool&) {
         s.input("pause", 1);
         s.wait(rng.between(0.2, 6));
         s.input("resume", 1);
         if (rng.unit() < 0.8) closeAnyAd(s);
     }},
    // The back key, its dialog always answered no (a random tap on its yes would end the run); an
    // ad that came up over the dialog takes the no, so once it is closed, no again.
    {.share = 3,
     .play = [](Script& s, Rng& rng, bool&) {
         s.input("key back", 1);
         s.wait(rng.between(0.1, 1.5));
         s.attempt("press Daiarogu.PushNo");
         closeAnyAd(s);
         s.attempt("press Daiarogu.PushNo");
     }},
    {.share = 2,
     .play = [](Script& s, Rng&, bool& offline) {
         offline = !offline;
         s.input(offline ? "network off" : "network on", 0);
     }},
    // The close control of a full-screen ad, which random taps seldom find.
    {.share = 3, .play = [](Script& s, Rng&, bool&) { s.attempt("ad close"); }},
    {.share = 9, .play = [](Script& s, Rng& rng, bool&) { s.input("frames " + std::to_string(1 + rng.below(30)), 1); }},
};

const RandomStep& pickStep(Rng& rng) {
    double total = 0;
    for (const RandomStep& step : kRandomSteps) total += step.share;
    double roll = rng.unit() * total;
    for (const RandomStep& step : kRandomSteps)
        if ((roll -= step.share) < 0) return step;
    return kRandomSteps[0];
}

// Random play until the given time, with the network back at its end.
void randomStretch(Script& s, Rng& rng, double until) {
    bool offline = false;
    int steps = 0;
    s.check("# ---- random play until " + seconds(until) + " s");
    while (s.time() < until) {
        pickStep(rng).play(s, rng, offline);
        if (++steps % kStepsBetweenClears == 0) clearRecords(s);
    }
    if (offline) s.input("network on", 0);
    clearRecords(s);
}

// From the ending, once its cover has gone, back to the title, past the ad that may come up.
void endingToTitle(Script& s) {
    s.wait(kEndingCoverSeconds);
    s.tap("BackToTitle");
    s.wait(0.5);
    closeAnyAd(s);
    onTheTitle(s);
}

// From wherever random play left the game (the title, the prologue, room 1 with anything open, the
// ending) to room 1's door with the key, out through it, and back to the title.
void wayBackToTitle(Script& s) {
    s.check("# ---- the way back to the title, from wherever the game is");
    closeAnyAd(s);
    s.attempt("press Daiarogu.PushNo");
    s.wait(kEndingCoverSeconds);
    s.attempt("press AdEnding.AdTitle");
    closeAnyAd(s);
    s.attempt("press MovesTitle.NewScene");
    s.wait(2.2);
    s.attempt("press MoveOpening.StartScene");
    s.wait(2.2);
    closeAnyAd(s);
    // Room 1: whatever window or close-up is open, then the views back to the first, by the
    // buttons their backs and arrows are wired to (3, 2, 1, 4, 1 reaches view 1 from any view).
    // Windows may lie over each other, and a tap meant for a close button under another window
    // lands on the one on top (perhaps on the hint window's video ad). So they are closed from the
    // top down, as the scene stacks them, twice round, with any ad closed after each.
    for (int round = 0; round < 2; ++round)
        for (const char* close : {"MovesWindow.CloseHowtoplay", "MovesWindow.HINTClose", "MovesWindow.SNSClose", "MovesWindow.MenuClose",
                                  "MovesWindow.CloseStory", "BgmManager.CloseBgmWindow"}) {
            s.attempt(std::string("press ") + close);
            closeAnyAd(s);
        }
    s.attempt("press ItemWaku.ITEM_CLOSE");
    s.attempt("press ItemWaku.ITEM_CLOSE");
    for (const char* view : {"STAGE003", "STAGE002", "STAGE001", "STAGE004", "STAGE001"}) s.attempt(std::string("press Moves.") + view);
    closeAnyAd(s);
    s.check("expect scene room1");
    s.check("set flag 78 1  # the key, to the hand");
    s.check("set flag 1 1");
    for (int held = 11; held <= 20; ++held) s.check("set flag " + std::to_string(held) + " 0");
    s.input("frames 1", 1);
    s.tap("Slot1");
    s.check("expect flag 11 1");
    s.tap("Door");
    s.tap("StepOutside");
    s.wait(3.2);
    s.check("expect scene ending1");
    endingToTitle(s);
}

// The shipped way through: a new game from the title, every lock and item, the door, the ending,
// and back to the title.
bool wayThrough(Script& s, const fs::path& replays, std::string& error) {
    s.tap("NewGame");
    s.wait(2.2);
    s.attempt("expect sounds -");
    if (!inlineReplay(s, replays / "room1_escape.txt", error)) return false;
    endingToTitle(s);
    return true;
}

}  // namespace

bool writeSoak(const Plan& plan, std::string& script, std::string& error) {
    const fs::path replays = fs::path(plan.content) / "replays";
    Rng rng(plan.seed);
    Script s(plan.checkRss);
    const double total = plan.minutes * 60;
    char head[160];
    std::snprintf(head, sizeof head, "# The soak: seed %llu, %g minutes of game time.", static_cast<unsigned long long>(plan.seed), plan.minutes);
    s.check(head);
    if (!firstTour(s, replays, error)) return false;
    wayBackToTitle(s);
    if (!wayThrough(s, replays, error)) return false;
    while (s.time() + kReserveSeconds < total) {
        const double stretch = std::min(rng.between(0.5, 1.5) * kStretchSeconds, total - kReserveSeconds - s.time());
        randomStretch(s, rng, s.time() + stretch);
        wayBackToTitle(s);
        if (s.time() + kReserveSeconds < total && !wayThrough(s, replays, error)) return false;
    }
    clearRecords(s);
    s.check("expect no errors");
    s.check("expect banners " + std::to_string(kBannersOfAScreen));
    if (plan.checkRss) s.check("expect rss within " + seconds(kRssTolerancePercent) + "%");
    script = s.text();
    return true;
}

}  // namespace soak
