#pragma once
// A thing in a view that looks as a sound says: the window stands open while the water outside is
// heard. Beside an Image, PlayingPicture shows `whilePlaying` while the AudioSource `source` plays and
// the picture the scene gave the Image otherwise. The sound is the one state there is ("Open window"
// starts the water, "Close window" stops it), so the picture cannot disagree with what is heard.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class AudioSource;
class Image;
class Registry;
}  // namespace eng

namespace game {

class PlayingPicture : public eng::Component {
public:
    eng::Ref<eng::AudioSource> source;
    std::string whilePlaying;

    void awake() override;
    void update() override;
    void assets(eng::AssetList& out) const override;

    static void registerType(eng::Registry& r);

private:
    eng::Image* image_ = nullptr;
    std::string otherwise_;
};

}  // namespace game
