#pragma once
// Saving and loading the flag arrays in the preferences store: progress flag i under "flag%03d"
// (flag000 ... flag255), consent flag i under "gd%03d" (gd000, gd001); 1 for true, 0 for false.
// On reading, a missing key is false; a stored value other than 0 and 1 is damage, said in one line
// naming the key and the value, and the flag starts as in a new game (false).
//
// A save writes every key, in ascending order, in one transaction: if the store refuses any write
// the whole save is abandoned (the error reaches the caller) and the previous save stays whole. A
// save the store reports as failed is read back: if every key holds what was saved, it stands (one
// line says the store's complaint). A progress save into a store that fell back to memory is
// refused: nothing of it would outlive the run.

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
