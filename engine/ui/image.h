#pragma once
// A picture (a PNG under content/) or, without one, a plain shape in a colour. Images take taps by
// default, so what lies under one gets none; set "raycastTarget": false for decoration.

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/geometry.h"

namespace eng {

class Registry;

class Image : public Component {
public:
    enum class Shape { Rect, Ellipse, Outline, None };

    Color color{1, 1, 1, 1};
    Shape shape = Shape::Rect;
    float thickness = 6;
    bool raycastTarget = true;

    const std::string& picture() const { return picture_; }
    // Counts the changes of picture: a reader that noted the count can tell whether the picture
    // changed without comparing names (the level solver reads every image of a room per move).
    std::uint32_t pictureChanges() const { return pictureChanges_; }
    void setPicture(const std::string& file);
    void setColor(Color c);

    void draw(Canvas& canvas, const Rect& r) override;
    bool takesTaps() const override { return raycastTarget; }
    void assets(AssetList& out) const override;

    static void registerType(Registry& r);

private:
    std::string picture_;
    std::uint32_t pictureChanges_ = 0;
};

}  // namespace eng
