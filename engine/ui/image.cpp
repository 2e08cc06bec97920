/*
 * Draws a picture or, when its name is empty, a shape, with one colour serving both. Code at run
 * time changes it through setPicture and setColor, which tell the world; the field readers in
 * registerType write the members directly. Both routes to the picture raise one change count.
 */
#include "engine/ui/image.h"

#include "engine/core/asset_list.h"
#include "engine/core/canvas.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace eng {

void Image::assets(AssetList& out) const { out.picture(picture_); }

void Image::setPicture(const std::string& file) {
    // The same name again leaves the count alone and marks nothing.
    if (picture_ == file) return;
    picture_ = file;
    ++pictureChanges_;
    world().markObjectChange(object());
}

void Image::setColor(Color c) {
    if (color == c) return;
    color = c;
    world().markVisualChange();
}

void Image::draw(Canvas& canvas, const Rect& r) {
    const float rotation = object().rotation();
    // The picture wins over the shape: with shape None it is still drawn, tinted by color.
    if (!picture_.empty()) {
        canvas.picture(picture_, r, color, rotation);
        return;
    }
    switch (shape) {
        case Shape::Rect: canvas.fillRect(r, color, rotation); break;
        case Shape::Ellipse: canvas.fillEllipse(r, color); break;
        case Shape::Outline: canvas.outlineRect(r, color, thickness); break;
        case Shape::None: break;
    }
}

void Image::registerType(Registry& registry) {
    registry.add<Image>("Image")
        .field("color", &Image::color, "the shape's colour, or the tint over the picture (white: none)")
        .field("thickness", &Image::thickness, "an outline's line width, in canvas units (6)")
        .field("raycastTarget", &Image::raycastTarget, "whether it takes taps, so what lies under it gets none (true)")
        .field<std::string>(
            "picture",
            std::function<void(Image&, const Json&, FieldContext&)>([](Image& i, const Json& j, FieldContext& ctx) {
                // Written without setPicture, so the world is not told; the count has to be raised
                // here as well, and goes from 0 to 1 on the first read even for an empty name.
                i.picture_ = FieldCodec<std::string>::read(j, ctx);
                ++i.pictureChanges_;
            }),
            "the PNG under content/ drawn over the object's rectangle; none: the shape is drawn")
        .field<std::string>(
            "shape",
            std::function<void(Image&, const Json&, FieldContext&)>([](Image& i, const Json& j, FieldContext& ctx) {
            const std::string s = FieldCodec<std::string>::read(j, ctx);
            // The match is exact: "Rect" with a capital goes to ctx.fail and shape is not
            // assigned.
            if (s == "rect") i.shape = Shape::Rect;
            else if (s == "ellipse") i.shape = Shape::Ellipse;
            else if (s == "outline") i.shape = Shape::Outline;
            else if (s == "none") i.shape = Shape::None;
            else ctx.fail("must be \"rect\", \"ellipse\", \"outline\" or \"none\"");
        }),
            "without a picture: \"rect\" (the default), \"ellipse\", \"outline\" or \"none\"");
}

}  // namespace eng
