#pragma once
// A thing in a view that looks as a sound says: the window stands open while the water outside is
// heard. Beside an Image, PlayingPicture shows `whilePlaying` while the AudioSource `source` plays and
// the picture the scene gave the Image otherwise. The sound is the one state there is ("Open window"
// starts the water, "Close window" stops it), so the picture cannot disagree with what is heard.

#include <string>

#include "game/rooms/switched_picture.h"
#include "engine/core/ref.h"

namespace eng {
class AudioSource;
class Image;
class Registry;
}  // namespace eng

namespace game {

class PlayingPicture : public SwitchedPicture {
public:
    eng::Ref<eng::AudioSource> source;
    std::string whilePlaying;

    void update() override;

    static void registerType(eng::Registry& r);

protected:
    const std::string& whileHolds() const override { return whilePlaying; }
};

}  // namespace game
