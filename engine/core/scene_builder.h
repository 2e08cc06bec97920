#pragma once
// Builds a scene's objects and components from a scene file, detached from the world, so a file with
// any error is dropped whole and the scene in play stays. Hooks run only once the world installs it.
//
// A scene file:
//   { "objects": [ { "name": "Door", "x": 0, "y": 0, "z": 0, "w": 1080, "h": 1920, "rotation": 0,
//                    "active": true,
//                    "components": [ { "type": "Image", "color": "#334455" },
//                                    { "type": "Button", "onClick": ["Moves.STAGE002"] } ],
//                    "children": [ ... ] } ] }
// A component's other keys are its fields. Object and component references name an object (its name,
// or a path "a/b" from a root); a button binding is "Type.Operation", or
// { "call": "Type.Operation", "object": "Name", "value": 0.5 } to pick the object or pass a value.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/json_reader.h"
#include "engine/core/registry.h"

namespace eng {

class World;

class SceneBuilder : public FieldContext {
public:
    SceneBuilder(World& world, const JsonDocument& doc, std::string file);
    // Throws eng::LoadError naming the file, the place and the object.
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
    std::unique_ptr<Object> makeObject(const Json& spec, Object* parent, int depth);
    [[noreturn]] void failAt(const std::string& where, const std::string& message);
    Component* firstOfType(const TypeInfo& type, const std::string& objectName);

    World& world_;
    const JsonDocument& doc_;
    std::string file_;
    std::vector<std::unique_ptr<Object>> roots_;
    std::vector<Pending> pending_;
    // Where the field being set stands, for fail().
    const Json* currentSpec_ = nullptr;
    std::string currentKey_;
    Object* currentOwner_ = nullptr;
    std::string currentType_;
};

}  // namespace eng
