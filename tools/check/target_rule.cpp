/*
 * Judges tap areas by size and by distance. For each target, judgeTargets() first asks whether an
 * area under kMinTarget could grow without crowding a neighbour or entering a keep-out zone, then
 * reports the neighbours that are already too close. aPair() decides what too close means in both
 * steps.
 */
#include "tools/check/target_rule.h"

#include <cmath>
#include <set>
#include <utility>

namespace tools {
namespace {

std::string units(float v) { return std::to_string(static_cast<int>(std::lround(v))); }

// Shared edges count as inside, so two equal areas are each inside the other.
bool inside(const eng::Rect& a, const eng::Rect& b) {
    return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
}

// Overlapping by no area at all: side by side, sharing an edge.
bool onlyTouch(const eng::Rect& a, const eng::Rect& b) {
    // The overlap along each axis, negative where there is a gap. Areas from x 0 to 100 and from
    // 100 to 200 in one row give ox 0: they touch.
    const float ox = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float oy = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return ox >= 0 && oy >= 0 && (ox < 0.5f || oy < 0.5f);
}

bool aPair(const eng::Rect& a, const eng::Rect& b) {
    return a.gapTo(b) < kTargetGap && !onlyTouch(a, b) && !inside(a, b) && !inside(b, a);
}

}  // namespace

std::vector<Finding> judgeTargets(const std::vector<Target>& targets) {
    std::vector<Finding> out;
    std::set<std::pair<std::string, std::string>> told;
    for (const Target& t : targets) {
        // Under the least size a button may have at all, it is the button rule's finding.
        const bool belowEveryButton = t.area.w < kMinButton || t.area.h < kMinButton;
        if (!belowEveryButton && (t.area.w < kMinTarget || t.area.h < kMinTarget)) {
            const eng::Rect grown = t.area.grownTo(kMinTarget);
            bool room = true;
            // Only a conflict that growing would newly cause takes the room away; a neighbour
            // already too close is reported below.
            for (const Target::Near& n : t.near) room = room && (!aPair(grown, n.area) || aPair(t.area, n.area));
            for (const eng::Rect& k : t.keepOut) room = room && !grown.intersects(k);
            if (room)
                out.push_back({"target", t.where, t.name,
                               "takes taps on " + units(t.area.w) + " x " + units(t.area.h) + ", where there is room for " + units(kMinTarget) + " x " +
                                   units(kMinTarget) + " (Button.tapWidth, tapHeight) " + units(kTargetGap) + " units from its neighbours"});
        }
        for (const Target::Near& n : t.near) {
            if (!aPair(t.area, n.area)) continue;
            // The names are put in order so that A with B and B with A make one key, and the pair
            // is told once.
            const auto key = t.name < n.name ? std::pair{t.name, n.name} : std::pair{n.name, t.name};
            if (!told.insert(key).second) continue;
            out.push_back({"target", t.where, t.name,
                           "takes taps " + units(t.area.gapTo(n.area)) + " units from '" + n.name + "' (" + n.where + "), closer than " + units(kTargetGap)});
        }
    }
    return out;
}

}  // namespace tools
