/*
 * Passes one registry through the registration functions of the game's state, sound, inventory,
 * puzzle, room, screen, consent and ad code. Some calls register a single class, others a whole
 * group, and the registry is the only thing handed from one to the next.
 */
#include "game/register_game.h"

#include "engine/core/registry.h"
#include "game/ads/ad_placements.h"
#include "game/ads/banner_slots.h"
#include "game/consent/country_picker.h"
#include "game/consent/gdpr_system.h"
#include "game/consent/text_localizer.h"
#include "game/feedback/cue.h"
#include "game/hints/hint_book.h"
#include "game/inventory/item_icons.h"
#include "game/inventory/item_waku.h"
#include "game/inventory/move_about_items.h"
#include "game/puzzles/lock_clue.h"
#include "game/puzzles/number_lock.h"
#include "game/rooms/flag_picture.h"
#include "game/rooms/moves.h"
#include "game/rooms/playing_picture.h"
#include "game/screens/fade_link.h"
#include "game/screens/boot_screen.h"
#include "game/screens/ending_interstitial.h"
#include "game/screens/ending_screen.h"
#include "game/screens/fade_manager.h"
#include "game/screens/game_windows.h"
#include "game/screens/loading.h"
#include "game/screens/network_check.h"
#include "game/screens/quit_dialog.h"
#include "game/screens/title_screen.h"
#include "game/sound/audio_manager.h"
#include "game/sound/bgm_manager.h"
#include "game/sound/sound_buttons.h"
#include "game/state/flag_manager.h"
#include "game/state/gd_manager.h"

namespace game {

// A new component class needs a call here unless one of the group functions already covers it.
void registerGame(eng::Registry& r) {
    FlagManager::registerType(r);
    GdManager::registerType(r);
    Moves::registerType(r);
    AudioManager::registerType(r);
    BgmManager::registerType(r);
    registerSoundButtons(r);
    // Besides ITEM_CLOSE this adds one tap operation per slot, under names built in a loop.
    ItemWaku::registerType(r);
    // Also adds an operation for each picture that forEachCloseUp lists; those skip the selected
    // and taken tests that openItem makes.
    MoveAboutItems::registerType(r);
    // Generates its types from kLocks, so another lock is a new table row and needs no change
    // here.
    registerNumberLocks(r);
    // Walks the same table as the locks, which keeps clue n paired with lock n.
    registerLockClues(r);
    HintBook::registerType(r);
    FlagPicture::registerType(r);
    Cue::registerType(r);
    PlayingPicture::registerType(r);
    registerItemIcons(r);
    FadeManager::registerType(r);
    FadeLink::registerType(r);
    splashMove::registerType(r);
    MovesTitle::registerType(r);
    MoveOpening::registerType(r);
    MovesWindow::registerType(r);
    MoveEnd::registerType(r);
    EndSystem::registerType(r);
    Daiarogu::registerType(r);
    NowNetwork::registerType(r);
    nowload::registerType(r);
    load_icon::registerType(r);
    gdprSystem::registerType(r);
    Example::registerType(r);
    TextLocalizer::registerType(r);
    registerBannerSlots(r);
    AdBackground::registerType(r);
    AdEnding::registerType(r);
    AdMovie::registerType(r);
}

}  // namespace game
