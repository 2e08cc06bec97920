/*
 * Slides the game screen's windows in and out as a table directs, and shows whether a save
 * succeeded. registerType makes operations from each row, and these carry the row's index to
 * openWindow or closeWindow. Closing some windows sets a progress flag, which start reads to
 * decide whether to bring them in again. The two save notices are switched together and hidden
 * when certain windows close.
 */
#include "game/screens/game_windows.h"

#include <array>
#include <functional>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/screens/links.h"
#include "game/screens/network_check.h"
#include "game/sound/audio_manager.h"
#include "game/sound/sounds.h"
#include "game/state/flag_manager.h"
#include "game/state/flag_store.h"
#include "game/state/flags.h"

namespace game {
namespace {

// One row describes one window: how it is opened and closed, where it rests, and what else closing
// it does.
struct GameWindow {
    static constexpr int kNoFlag = -1;

    // A pointer to member, so the constant table can name a window before there is a MovesWindow;
    // it is joined with this when the window slides.
    eng::Ref<eng::Object> MovesWindow::*window;
    const char* openOperation;  // null: the window comes in only when the screen starts
    const char* closeOperation;
    float restingX;
    double closeSeconds;
    int seenFlag = kNoFlag;          // set when the window is closed
    bool hidesSaveNotice = false;    // closing it takes the saved notice away
};

// For example, HINTClose slides HINTwindow to -9000 over 3 seconds, sets no flag and leaves the
// notices alone. CloseStory sends its window to -7500 in 0 seconds and sets StoryClosed.
constexpr std::array kWindows = std::to_array<GameWindow>({
    {.window = &MovesWindow::storywindow, .openOperation = nullptr, .closeOperation = "CloseStory", .restingX = -7500,
     .closeSeconds = 0, .seenFlag = Flag::StoryClosed},
    {.window = &MovesWindow::Howto, .openOperation = "OpenHowtoplay", .closeOperation = "CloseHowtoplay", .restingX = -3000,
     .closeSeconds = 3, .seenFlag = Flag::HowToPlayClosed},
    {.window = &MovesWindow::Mneuwindow, .openOperation = "MenuOpen", .closeOperation = "MenuClose", .restingX = 3000,
     .closeSeconds = 3, .hidesSaveNotice = true},
    {.window = &MovesWindow::SNSwindow, .openOperation = "SNSOpen", .closeOperation = "SNSClose", .restingX = -6500,
     .closeSeconds = 3, .hidesSaveNotice = true},
    {.window = &MovesWindow::HINTwindow, .openOperation = "HINTOpen", .closeOperation = "HINTClose", .restingX = -9000,
     .closeSeconds = 3},
});

}  // namespace

void MovesWindow::start() {
    NetworkWindow->setActive(false);
    hideSaveNotices();
    // A new game greets the player; a continued game that was saved after closing them does not.
    if (!flag(world(), Flag::HowToPlayClosed)) world().slideX(*Howto, kOpenX, kOpenSeconds);
    // Tested apart from the how-to-play flag: a player who has closed only the story gets
    // how-to-play alone. The story is placed in 0 seconds, while how-to-play slides in over
    // kOpenSeconds.
    if (!flag(world(), Flag::StoryClosed)) world().slideX(*storywindow, kOpenX, 0);
}

void MovesWindow::update() { checkNetwork(*this, *NetworkWindow); }

// row must be an index into kWindows, as it is not checked here; the operations made in
// registerType pass only such indexes.
void MovesWindow::openWindow(int row) {
    const GameWindow& w = kWindows[static_cast<size_t>(row)];
    playSE(world(), Sound::Click);
    world().slideX(*(this->*w.window), kOpenX, kOpenSeconds);
}

void MovesWindow::closeWindow(int row) {
    const GameWindow& w = kWindows[static_cast<size_t>(row)];
    // A row that names no flag keeps kNoFlag, -1, which must not reach setFlag.
    if (w.seenFlag != GameWindow::kNoFlag) setFlag(world(), w.seenFlag, true);
    playSE(world(), Sound::Click);
    if (w.hidesSaveNotice) hideSaveNotices();
    world().slideX(*(this->*w.window), w.restingX, w.closeSeconds);
}

// A failed save arrives as an eng::Error, so the sound and the "saved" notice come only after
// saveProgress has returned normally.
void MovesWindow::Save() {
    try {
        saveProgress(world());
    } catch (const eng::Error&) {
        // Must come before the rethrow, since nothing after it in this method would run.
        showSaveNotice(false);
        throw;  // the one error line, from the engine
    }
    playSE(world(), Sound::Saved);
    showSaveNotice(true);
}

// Sets both notices on each call, so one left from an earlier save cannot stay beside the new one.
void MovesWindow::showSaveNotice(bool saved) {
    seikou->setActive(saved);
    shippai->setActive(!saved);
}

void MovesWindow::hideSaveNotices() {
    seikou->setActive(false);
    shippai->setActive(false);
}

void MovesWindow::registerType(eng::Registry& r) {
    auto type = r.add<MovesWindow>("MovesWindow");
    type.field("storywindow", &MovesWindow::storywindow, eng::Required, "the story window that greets a new game")
        .field("seikou", &MovesWindow::seikou, eng::Required, "the \"saved\" notice")
        .field("Howto", &MovesWindow::Howto, eng::Required, "the how-to-play window")
        .field("Mneuwindow", &MovesWindow::Mneuwindow, eng::Required, "the menu window, with the save button")
        .field("NetworkWindow", &MovesWindow::NetworkWindow, eng::Required, "the no-network notice")
        .field("SNSwindow", &MovesWindow::SNSwindow, eng::Required, "the window of social links")
        .field("HINTwindow", &MovesWindow::HINTwindow, eng::Required, "the hint window")
        .field("shippai", &MovesWindow::shippai, eng::Required, "the \"not saved\" notice, shown when the store refuses a save")
        .op("Save", &MovesWindow::Save);
    // The index is captured by value because the operations outlive the loop. The story row has no
    // open operation, so it gets only CloseStory.
    for (int row = 0; row < static_cast<int>(kWindows.size()); ++row) {
        if (kWindows[static_cast<size_t>(row)].openOperation)
            type.op(kWindows[static_cast<size_t>(row)].openOperation, std::function<void(MovesWindow&)>([row](MovesWindow& m) { m.openWindow(row); }));
        type.op(kWindows[static_cast<size_t>(row)].closeOperation, std::function<void(MovesWindow&)>([row](MovesWindow& m) { m.closeWindow(row); }));
    }
    registerLinks(type, {{"OnBBSgoto", Link::HintForum},
                         {"FollowTwitter", Link::Twitter},
                         {"FollowFacebook", Link::Facebook},
                         {"GamesApp", Link::StoreDeveloper},
                         {"HintYoutube", Link::HintVideo}});
}

}  // namespace game
