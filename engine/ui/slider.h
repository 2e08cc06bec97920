#pragma once
// A horizontal slider: a value within a range. A tap on the track sets the value at that point; a
// press on it takes the drag, whose moves set the value wherever the pointer goes. Every change of
// the value, from a tap or from code, runs the bound operations with the new value and tells the
// listener.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/geometry.h"
#include "engine/core/registry.h"

namespace eng {

class Slider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    std::vector<Binding> onValueChanged;
    Color trackColor{0.3f, 0.3f, 0.3f, 1};
    Color fillColor{0.9f, 0.7f, 0.2f, 1};

    float value() const { return value_; }
    void setValue(float v);
    void setListener(std::function<void(float)> l) { listener_ = std::move(l); }

    void draw(Canvas& canvas, const Rect& r) override;
    bool takesTaps() const override { return true; }
    bool takesDrags() const override { return true; }
    void onPress(float x, float y) override;

    static void registerType(Registry& r);

private:
    float value_ = 0;
    std::function<void(float)> listener_;
};

}  // namespace eng
