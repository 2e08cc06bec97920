/*
 * Resolves the words of a replay line to objects, tap points and buttons in the world. Each lookup
 * shows failure in its return value and puts the reason in error, which is left alone on success.
 * Tap points and buttons share one test for being on the display.
 */
#include "app/targets.h"

#include <cstdio>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"

namespace app {
namespace {

// The right and bottom edges are outside: on a canvas 1080 wide, x 1079.5 counts and 1080 does
// not.
bool onDisplay(const eng::World& world, float x, float y) {
    const eng::Size s = world.canvasSize();
    return x >= 0 && y >= 0 && x < s.w && y < s.h;
}

std::string point(float x, float y) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%g, %g)", x, y);
    return buf;
}

}  // namespace

eng::Object* findTarget(const eng::World& world, const std::string& path, std::string& error) {
    const auto dot = path.find('.');
    if (dot != std::string::npos && path.find('/') == std::string::npos) {
        const std::string typeName = path.substr(0, dot), field = path.substr(dot + 1);
        // An unregistered type name falls through to the lookup by name, so an object with a dot
        // in its name can still be found; once the type is known, a failure is final.
        if (const eng::TypeInfo* type = world.registry().find(typeName)) {
            auto ref = type->references.find(field);
            if (ref == type->references.end()) {
                error = typeName + " has no reference field '" + field + "'";
                return nullptr;
            }
            const eng::Component* c = world.findActive(typeName);
            if (!c) {
                error = "no active " + typeName + " component in scene '" + world.sceneName() + "'";
                return nullptr;
            }
            eng::Object* o = ref->second(*c);
            if (!o) error = path + " points at nothing";
            return o;
        }
    }
    eng::Object* o = world.find(path);
    if (!o) error = "no object '" + path + "' in scene '" + world.sceneName() + "'";
    return o;
}

bool tapPoint(const eng::World& world, const eng::Object& o, const std::string& path, float& x, float& y, std::string& error) {
    if (!o.activeInHierarchy()) {
        error = "'" + path + "' is inactive";
        return false;
    }
    const eng::Rect r = o.screenRect();
    // Set before the display check, so the caller's x and y change even when that check fails.
    x = r.centreX();
    y = r.centreY();
    if (!onDisplay(world, x, y)) {
        error = "'" + path + "' is off the display (its centre is at " + point(x, y) + ")";
        return false;
    }
    return true;
}

eng::Button* findButton(const eng::World& world, const std::string& label, std::string& error) {
    // Tells two failures apart: a button has the label but cannot be tapped, or none has it. The
    // search goes on past an unusable button, since a later one may carry the same label.
    bool wiredElsewhere = false;
    for (eng::Component* c : world.liveComponents()) {
        auto* b = dynamic_cast<eng::Button*>(c);
        if (!b || !b->alive()) continue;
        bool wired = false;
        for (const eng::Binding& binding : b->onClick) wired = wired || binding.label == label;
        if (!wired) continue;
        const eng::Rect r = b->object().screenRect();
        if (b->isActiveAndEnabled() && b->interactable && onDisplay(world, r.centreX(), r.centreY())) return b;
        wiredElsewhere = true;
    }
    error = wiredElsewhere ? "every Button wired to '" + label + "' is inactive, not interactable or off the display"
                           : "no Button is wired to '" + label + "'";
    return nullptr;
}

}  // namespace app
