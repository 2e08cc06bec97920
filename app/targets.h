#pragma once
// Finding what a replay line points at.

#include <string>

namespace eng {
class World;
class Object;
class Button;
}  // namespace eng

namespace app {

// PATH: an object's name, a path "a/b" from a root, or "Type.field" (the object that reference field
// of the first active component of the type points at). Null with `error` set when there is none.
eng::Object* findTarget(const eng::World& world, const std::string& path, std::string& error);

// Where a tap on the object lands: the centre of its rectangle. False with `error` set when the
// object is inactive or its centre is off the display.
bool tapPoint(const eng::World& world, const eng::Object& o, const std::string& path, float& x, float& y, std::string& error);

// The first active, interactable Button whose centre is on the display and which is wired to
// `label` ("Type.Operation"); null with `error` set when there is none.
eng::Button* findButton(const eng::World& world, const std::string& label, std::string& error);

}  // namespace app
