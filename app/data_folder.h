#pragma once
// The folder the saved game lives in. Made the player's alone (0700, whatever the umask), so that
// no other user of the machine can plant a file, a FIFO or a link beside the store.

#include <string>

namespace app {

// Makes the folder (and any missing parents) if it is not there. False, with why, when it cannot
// be made or something other than a folder is in its place.
bool makeDataFolder(const std::string& dir, std::string& error);

}  // namespace app
