#include "game/sound/sound_names.h"

#include "game/sound/sounds.h"

namespace game {

namespace {

struct Named {
    int number;
    const char* name;
};

constexpr Named kNamed[] = {
    {Sound::Saved, "Saved"},
    {Sound::ItemObtained, "ItemObtained"},
    {Sound::GameStarted, "GameStarted"},
    {Sound::LockWheel, "LockWheel"},
    {Sound::Success, "Success"},
    {Sound::Refusal, "Refusal"},
    {Sound::Vase, "Vase"},
    {Sound::Item7Used, "Item7Used"},
    {Sound::Click, "Click"},
    {Sound::ClockTick, "ClockTick"},
    {Sound::Ending, "Ending"},
    {Sound::Opened, "Opened"},
    {Sound::Item4Used, "Item4Used"},
    {Sound::ButtonOnly, "ButtonOnly"},
    {Sound::DoesNotWork, "DoesNotWork"},
    {Sound::Item5Used, "Item5Used"},
};

}  // namespace

std::string nameOfSound(int number) {
    for (const Named& n : kNamed)
        if (n.number == number) return n.name;
    return {};
}

}  // namespace game
