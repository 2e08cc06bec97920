#pragma once
// What the game does as the player leaves the application (the window closed, the quit dialog's
// yes): on the game screen the progress is stored as the menu's save stores it, so closing the
// window never loses what was done since the last save. On other screens there is nothing to store.
// A phone that kills a game in the background gets no such chance; that rule is the phone's.

namespace eng {
class World;
}

namespace game {

// True when it stored the progress, false when the screen has none to store. A store that refuses
// throws eng::Error, the last save staying whole.
bool saveBeforeLeaving(eng::World& world);

}  // namespace game
