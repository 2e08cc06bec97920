#pragma once
// The sound effects by name, for what names them to people (the debug overlay's list of sounds played).
// Each name is written once, in sounds.h's list (Sound::kNamed).

#include <string>

namespace game {

// The name of effect `number` as sounds.h spells it, or an empty string for a number not in use.
std::string nameOfSound(int number);

}  // namespace game
