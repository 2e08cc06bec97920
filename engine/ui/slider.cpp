/*
 * Turns a press into a number between two ends, and that number into a track and knob. A press
 * becomes a fraction of the screen width and goes through setValue, which clamps, marks the visual
 * change and notifies; drawing runs the mapping backwards. Reading the registered field writes the
 * value directly and notifies nobody.
 */
#include "engine/ui/slider.h"

#include <algorithm>

#include "engine/core/canvas.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace eng {

void Slider::setValue(float v) {
    // The ends may be reversed, as 10 to 0, but std::clamp needs the lower bound first.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (v == value_) return;
    value_ = v;
    world().markVisualChange();
    for (const Binding& b : onValueChanged) world().run(b, value_);
    if (listener_) listener_(value_);
}

void Slider::onPress(float x, float) {
    const Rect r = object().screenRect();
    if (r.w <= 0) return;
    // With x 100 and width 200, a press at 150 gives 0.25: 2.5 on a range of 0 to 10. Past either
    // end it stays there.
    const float fraction = std::clamp((x - r.x) / r.w, 0.0f, 1.0f);
    setValue(minValue + (maxValue - minValue) * fraction);
}

void Slider::draw(Canvas& canvas, const Rect& r) {
    const float span = maxValue - minValue;
    // Equal ends would divide by zero; the knob then sits at the left.
    const float fraction = span != 0 ? std::clamp((value_ - minValue) / span, 0.0f, 1.0f) : 0;
    const float trackH = std::max(8.0f, r.h / 4);
    const Rect track{r.x, r.centreY() - trackH / 2, r.w, trackH};
    canvas.fillRect(track, trackColor);
    canvas.fillRect({track.x, track.y, track.w * fraction, track.h}, fillColor);
    const float knob = r.h;
    canvas.fillEllipse({r.x + r.w * fraction - knob / 2, r.centreY() - knob / 2, knob, knob}, fillColor);
}

void Slider::registerType(Registry& registry) {
    registry.add<Slider>("Slider")
        .field("minValue", &Slider::minValue, "the value at the left end (0)")
        .field("maxValue", &Slider::maxValue, "the value at the right end (1)")
        .field("onValueChanged", &Slider::onValueChanged, "the operations every change runs, each given the new value")
        .field("trackColor", &Slider::trackColor, "the colour of the track beyond the value")
        .field("fillColor", &Slider::fillColor, "the colour of the track up to the value")
        .field<float>(
            "value", std::function<void(Slider&, const Json&, FieldContext&)>([](Slider& s, const Json& j, FieldContext& ctx) { s.value_ = FieldCodec<float>::read(j, ctx); }),
            "the value it starts at, from minValue to maxValue");
}

}  // namespace eng
