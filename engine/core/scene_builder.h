#pragma once
// Builds a scene's objects and components from a scene file, detached from the world, so a file with
// any error is dropped whole and the scene in play stays. Hooks run only once the world installs it.
//
// A scene file:
//   { "templates": { ... },   // optional: this scene's own templates
//     "objects": [ { "name": "Door", "x": 0, "y": 0, "z": 0, "w": 1080, "h": 1920, "rotation": 0,
//                    "active": true,
//                    "components": [ { "type": "Image", "color": "#334455" },
//                                    { "type": "Button", "onClick": ["Moves.STAGE002"] } ],
//                    "children": [ ... ] } ] }
// A component's other keys are its fields. Object and component references name an object (its name,
// or a path "a/b" from a root); a button binding is "Type.Operation", or
// { "call": "Type.Operation", "object": "Name", "value": 0.5 } to pick the object or pass a value.
//
// Templates. A template is an object written once and used by name. The shared ones are in
// scenes/templates/*.json, each file { "templates": { "Name": { ... }, ... } }, and every scene may
// use them; a scene's own "templates" add to them (a name given twice is an error). A template is an
// object (name optional) with "params": { "onClick": null, "text": "OK" }: its parameters and their
// defaults, null for one every use must give. Anywhere in the template a text "{p}" is replaced by
// the value of p (any JSON value); "{p}" inside a longer text by p's text or number. Besides the
// parameters, {name}, {x}, {w}, ... are the object's own keys as the use (else the template) gives them.
//   "BackButton": { "params": { "onClick": null }, "y": -560, "w": 360, "h": 120,
//                   "components": [ { "type": "Image", "color": "#d9cfbf" },
//                                   { "type": "Button", "onClick": "{onClick}" } ],
//                   "children": [ { "name": "{name}Label", "w": "{w}", "h": "{h}", ... } ] }
// A use is an object with "use" and what differs:
//   { "use": "BackButton", "name": "View006Back", "onClick": ["Moves.STAGE001"] }
// Its name, active, x, y, z, w, h and rotation replace the template's; other keys are parameters;
// its "components" and "children" come after the template's; "set" sets any field of the result:
//   "set": { "Image.color": "#ff0000", "View006BackLabel/Text.fontSize": 40, "View006BackLabel/y": 4 }
// ("Child/.../Type.field" for a component's field, "Child/.../key" for an object key; the object must
// have one component of that type). A template may be a use of another ({ "use": "TextButton", ... }):
// what it does not take itself passes on to that one. Uses may sit inside templates; a template that
// comes back to itself is an error, and the nesting limit counts the objects templates make. An
// error inside a template names the use in the scene file and then the template's own file:line.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "engine/core/scene_file.h"

namespace eng {

class World;

class SceneBuilder : public FieldContext {
public:
    SceneBuilder(World& world, const SceneFile& scene, std::string file);
    // Throws eng::LoadError naming the file, the place and the object; or naming the file when
    // memory runs out or a library throws.
    std::vector<std::unique_ptr<Object>> build();

    Object* object(const std::string& nameOrPath) override;
    Binding binding(const Json& spec) override;
    [[noreturn]] void fail(const std::string& message) override;

private:
    struct Pending {
        Component* component;
        const Json* spec;
        Object* owner;
    };
    std::vector<std::unique_ptr<Object>> buildAll();
    std::unique_ptr<Object> makeObject(const Json& spec, Object* parent, int depth);
    [[noreturn]] void failAt(const std::string& where, const std::string& message);
    Component* firstOfType(const TypeInfo& type, const std::string& objectName);

    World& world_;
    const SceneFile& scene_;
    std::string file_;
    std::vector<std::unique_ptr<Object>> roots_;
    std::vector<Pending> pending_;
    std::size_t objects_ = 0;  // made so far
    // Where the field being set stands, for fail().
    const Json* currentSpec_ = nullptr;
    std::string currentKey_;
    Object* currentOwner_ = nullptr;
    std::string currentType_;
};

}  // namespace eng
