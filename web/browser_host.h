#pragma once
// What the page around the game (web/page/page.js) does for it, asked from C++. Each call is a
// no-op where the page does not offer it (the node build for the tests has no page).

#include <functional>

namespace web {

// Copies the data folder to the browser's storage (IndexedDB), then calls `done` from the
// browser's event loop; at once where the data folder is not kept there.
void keepSavedData(std::function<void()> done);
// The first frame is on the screen: the page takes the time.
void firstFrameDrawn();
// The run has ended with this exit code: the page shows it and tells its tests.
void runEnded(int code);

}  // namespace web
