/*
 * Finds an effect's name by walking the rows of Sound::kNamed.
 */
#include "game/sound/sound_names.h"

#include "game/sound/sounds.h"

namespace game {

std::string nameOfSound(int number) {
    for (const Sound::NamedSound& n : Sound::kNamed)
        if (n.number == number) return n.name;
    return {};
}

}  // namespace game
