#pragma once
// Saving and loading the flag arrays in the preferences store: progress flag i under "flag%03d"
// (flag000 ... flag255), consent flag i under "gd%03d" (gd000, gd001); 1 for true, 0 for false.
// On reading, any stored value but 0 is true and a missing key is false.
//
// A save writes every key, in ascending order, in one transaction: if the store refuses any write
// the whole save is abandoned (the error reaches the caller) and the previous save stays whole.

#include <string>

namespace eng {
class World;
}

namespace game {

std::string progressKey(int index);
std::string consentKey(int index);

void saveProgress(eng::World& world);
void loadProgress(eng::World& world);
void saveConsent(eng::World& world);
void loadConsent(eng::World& world);

}  // namespace game
