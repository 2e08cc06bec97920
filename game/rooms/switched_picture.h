#pragma once
// What FlagPicture and PlayingPicture share: beside an Image, a picture shown while something
// holds, and the picture the scene gave the Image otherwise (taken when the component wakes).

#include <string>

#include "engine/core/component.h"

namespace eng {
class AssetList;
class Image;
}  // namespace eng

namespace game {

class SwitchedPicture : public eng::Component {
public:
    void awake() override;
    void assets(eng::AssetList& out) const override;

protected:
    // The picture shown while the condition holds (a scene field of the derived component).
    virtual const std::string& whileHolds() const = 0;
    // Shows the one picture or the other; setting the same picture again costs nothing, so a
    // derived update calls it every frame, whoever changed its condition last.
    void show(bool holds);
    eng::Image& image() const { return *image_; }

private:
    eng::Image* image_ = nullptr;
    std::string otherwise_;
};

}  // namespace game
