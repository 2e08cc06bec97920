#pragma once
// The content check's rule for tap targets: a control is a finger-sized target where the layout
// has room for one, and two controls a player can reach at once stand far enough apart that a
// finger meant for one does not land on the other.

#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "tools/check/content_check.h"

namespace tools {

// The least a button may be at all, whatever the layout.
constexpr float kMinButton = 100;
// 48 dp, taking the canvas's 1080 units as 360 dp.
constexpr float kMinTarget = 144;
// 8 dp between the tap areas of two controls.
constexpr float kTargetGap = 24;

struct Target {
    std::string name, where;
    eng::Rect area;  // where its taps land, with its own view or close-up in front
    // The controls that also take taps while it is in front, each where it takes them.
    struct Near {
        std::string name, where;
        eng::Rect area;
    };
    std::vector<Near> near;
    // Where a tap goes to something else than the game (the banners' zones): a tap area does not
    // grow into them.
    std::vector<eng::Rect> keepOut;
};

// One finding per control that could take a larger tap area and does not, and one per pair of
// controls whose tap areas come closer than kTargetGap. Two areas that only touch (cells of one
// bar, each point of it the one or the other) and an area inside another (a control laid on a
// larger one) are not a pair that a finger confuses.
std::vector<Finding> judgeTargets(const std::vector<Target>& targets);

}  // namespace tools
