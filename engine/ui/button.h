#pragma once
// A tappable control: runs its bound operations in order. It draws nothing itself; put an Image or
// Text beside it on the same object for its look.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace eng {

class Button : public Component {
public:
    std::vector<Binding> onClick;
    bool interactable = true;

    bool takesTaps() const override { return true; }
    void onTap(float x, float y) override;

    static void registerType(Registry& r);
};

}  // namespace eng
