#pragma once
// The sound effects by name, for what names them to people (the debug overlay's list of sounds played).
// The numbers stay in sounds.h; this only puts a word beside each one.

#include <string>

namespace game {

// The name of effect `number` as sounds.h spells it, or an empty string for a number not in use.
std::string nameOfSound(int number);

}  // namespace game
