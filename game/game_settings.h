#pragma once
// Every setting the game reads from the content's settings file (content/settings.json): the
// outside pages and the ad ids. All must be there; the binary checks at start.

#include <string>
#include <vector>

namespace game {

std::vector<std::string> requiredSettings();

}  // namespace game
