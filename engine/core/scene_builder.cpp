/*
 * Turns an expanded scene into a tree of objects and components in two passes. The first creates
 * the objects depth first and queues each component with the JSON it came from. The second walks
 * that queue and hands each key to the setter registered for the component's type, passing the
 * builder as the context through which a setter finds objects, binds operations and reports
 * errors. The roots stay in a member until the second pass ends, because lookups search them. One
 * builder serves one build, as the queue and the object count are not reset.
 */
#include "engine/core/scene_builder.h"

#include <cmath>
#include <functional>
#include <set>

#include "engine/core/error.h"
#include "engine/core/world.h"

namespace eng {
namespace {

// Checked after templates are expanded, so "use", "set" and "params" are absent: one left on an
// object is reported as an unknown key.
const std::set<std::string> kObjectKeys = {"name", "active", "x", "y", "z", "w", "h", "rotation", "components", "children"};
// Objects within objects: a screen needs a handful of levels; the world walks them recursively.
constexpr int kMaxNesting = 64;
// Canvas units: the longest strip of views is a few hundred thousand long.
constexpr double kMaxCoordinate = 1e7;
// Objects in one scene, templates' included: room 1 has 442; each object costs its components and a
// place in every walk of the world.
constexpr std::size_t kMaxObjects = 50000;

// A path is split at its first slash: "Door/Panel/Handle" looks for a root named "Door" and asks
// it for "Panel/Handle". Roots that share the name are tried in order until one has the rest.
Object* findIn(const std::vector<std::unique_ptr<Object>>& roots, const std::string& nameOrPath) {
    if (nameOrPath.find('/') != std::string::npos) {
        const auto slash = nameOrPath.find('/');
        const std::string head = nameOrPath.substr(0, slash);
        for (auto& r : roots)
            if (r->name() == head)
                if (Object* o = r->findPath(nameOrPath.substr(slash + 1))) return o;
        return nullptr;
    }
    for (auto& r : roots)
        if (Object* o = r->findDescendant(nameOrPath)) return o;
    return nullptr;
}

}  // namespace

SceneBuilder::SceneBuilder(World& world, const SceneFile& scene, std::string file)
    : world_(world), scene_(scene), file_(std::move(file)) {}

void SceneBuilder::failAt(const std::string& where, const std::string& message) { throw LoadError(where + ": " + message); }

// Relies on the current... members that buildAll() keeps up to date, so a setter passes just its
// message and the line still reads "object 'Door', Image.color: ...". With no key set, the type
// stands alone.
void SceneBuilder::fail(const std::string& message) {
    std::string who = currentOwner_ ? "object '" + currentOwner_->name() + "'" : "scene";
    if (!currentType_.empty()) who += ", " + currentType_ + (currentKey_.empty() ? "" : "." + currentKey_);
    failAt(currentSpec_ ? scene_.where(*currentSpec_, currentKey_) : file_, who + ": " + message);
}

// Depth is 1 for a root, so 64 levels pass and the 65th is refused. The object count runs over the
// whole scene. When a check fails further down, the unique pointers free the unfinished branch.
std::unique_ptr<Object> SceneBuilder::makeObject(const Json& spec, Object* parent, int depth) {
    if (!spec.is_object()) failAt(scene_.where(spec), "an object must be a JSON object");
    if (depth > kMaxNesting) failAt(scene_.where(spec), "objects are nested deeper than " + std::to_string(kMaxNesting) + " levels");
    if (!spec.contains("name") || !spec["name"].is_string()) failAt(scene_.where(spec), "an object needs a \"name\" string");
    if (++objects_ > kMaxObjects) failAt(scene_.where(spec), "the scene has more than " + std::to_string(kMaxObjects) + " objects");
    if (const std::size_t length = spec["name"].get_ref<const std::string&>().size(); length > SceneFile::kMaxNameBytes)
        failAt(scene_.where(spec, "name"), "an object's name is " + std::to_string(length) + " bytes long; a name holds " +
                                               std::to_string(SceneFile::kMaxNameBytes) + " at most");
    auto o = std::make_unique<Object>(world_, spec["name"].get<std::string>());
    o->parent_ = parent;
    const std::string who = "object '" + o->name() + "'";
    // A missing key gives the fallback, but one that is present must hold a number, so null is
    // refused. The range is tested on the double, before the cast, because a value such as 1e300
    // does not fit a float.
    auto number = [&](const char* key, float fallback) {
        if (!spec.contains(key)) return fallback;
        if (!spec[key].is_number()) failAt(scene_.where(spec, key), who + ": \"" + key + "\" must be a number");
        const double v = spec[key].get<double>();
        if (!std::isfinite(v) || std::abs(v) > kMaxCoordinate) failAt(scene_.where(spec, key), who + ": \"" + key + "\" is too large a number");
        return static_cast<float>(v);
    };
    for (auto& [key, _] : spec.items())
        if (!kObjectKeys.count(key)) failAt(scene_.where(spec, key), who + ": unknown key \"" + key + "\"");
    if (spec.contains("active")) {
        if (!spec["active"].is_boolean()) failAt(scene_.where(spec, "active"), who + ": \"active\" must be true or false");
        o->active_ = spec["active"].get<bool>();
    }
    o->pos_ = {number("x", 0), number("y", 0), number("z", 0)};
    o->size_ = {number("w", 100), number("h", 100)};
    o->rotation_ = number("rotation", 0);

    if (spec.contains("components")) {
        const Json& list = spec["components"];
        if (!list.is_array()) failAt(scene_.where(spec, "components"), who + ": \"components\" must be a list");
        for (const Json& cs : list) {
            if (!cs.is_object() || !cs.contains("type") || !cs["type"].is_string())
                failAt(scene_.where(cs), who + ": a component needs a \"type\" string");
            const std::string typeName = cs["type"].get<std::string>();
            const TypeInfo* type = world_.registry().find(typeName);
            if (!type) failAt(scene_.where(cs, "type"), who + ": unknown component type '" + typeName + "'");
            auto c = type->create();
            c->object_ = o.get();
            c->type_ = type;
            // These raw pointers stay good after the moves that follow, since moving a unique
            // pointer leaves its target where it is. An object's own components are queued ahead
            // of its children's.
            pending_.push_back({c.get(), &cs, o.get()});
            o->components_.push_back(std::move(c));
        }
    }
    if (spec.contains("children")) {
        const Json& list = spec["children"];
        if (!list.is_array()) failAt(scene_.where(spec, "children"), who + ": \"children\" must be a list");
        for (const Json& cs : list) o->children_.push_back(makeObject(cs, o.get(), depth + 1));
    }
    return o;
}

std::vector<std::unique_ptr<Object>> SceneBuilder::build() {
    try {
        return buildAll();
    } catch (const LoadError&) {
        throw;
    } catch (const std::exception& e) {
        roots_.clear();  // the memory they took goes before the line is written
        pending_.clear();
        throw loadFailure(file_, e);
    }
}

std::vector<std::unique_ptr<Object>> SceneBuilder::buildAll() {
    for (const Json& spec : scene_.objects()) roots_.push_back(makeObject(spec, nullptr, 1));

    // Fields last: every object of the scene exists by now, so references can point anywhere in it.
    for (const Pending& p : pending_) {
        currentSpec_ = p.spec;
        currentOwner_ = p.owner;
        currentType_ = p.component->typeName();
        for (auto& [key, value] : p.spec->items()) {
            if (key == "type") continue;
            currentKey_ = key;
            auto it = p.component->type_->fields.find(key);
            if (it == p.component->type_->fields.end()) fail("unknown field");
            it->second(*p.component, value, *this);
        }
        // Cleared so that a missing required field is reported against the component and not the
        // last key set. A key given as null has already been through its setter and still counts
        // as not set.
        currentKey_.clear();
        for (const std::string& name : p.component->type_->required)
            if (!p.spec->contains(name) || (*p.spec)[name].is_null()) fail("the required field '" + name + "' is not set");
    }
    return std::move(roots_);
}

// The scene being built wins over objects that survive scene loads. Null when neither has the
// name; the caller decides whether that is an error.
Object* SceneBuilder::object(const std::string& nameOrPath) {
    if (Object* o = findIn(roots_, nameOrPath)) return o;
    return findIn(world_.survivingRoots(), nameOrPath);
}

// A named object that is missing, or lacks the component, ends in fail() here; a search without a
// name returns null and leaves the message to the caller. Types are compared by the address of
// their TypeInfo, so a related type does not match.
Component* SceneBuilder::firstOfType(const TypeInfo& type, const std::string& objectName) {
    if (!objectName.empty()) {
        Object* o = object(objectName);
        if (!o) fail("names no object: '" + objectName + "'");
        for (auto& c : o->components())
            if (c->type_ == &type) return c.get();
        fail("object '" + objectName + "' has no " + type.name + " component");
    }
    // Depth first, an object before its children and one child's whole branch before the next, so
    // of several candidates the one written earliest is taken.
    std::function<Component*(Object&)> walk = [&](Object& o) -> Component* {
        for (auto& c : o.components())
            if (c->type_ == &type) return c.get();
        for (auto& ch : o.children())
            if (Component* c = walk(*ch)) return c;
        return nullptr;
    };
    for (auto& r : roots_)
        if (Component* c = walk(*r)) return c;
    for (Component* c : world_.liveComponents())
        if (c->type_ == &type && c->alive()) return c;
    return nullptr;
}

// "Moves.STAGE002" splits at the first dot into type "Moves" and operation "STAGE002". The target
// is looked up at once, which works because fields are set after the whole tree has been made.
Binding SceneBuilder::binding(const Json& spec) {
    std::string call, objectName;
    Binding b;
    if (spec.is_string()) {
        call = spec.get<std::string>();
    } else if (spec.is_object() && spec.contains("call") && spec["call"].is_string()) {
        call = spec["call"].get<std::string>();
        // A wrong kind of value ends in the same message as an unknown key: "value": "0.5" is
        // refused because it is a string.
        for (auto& [key, value] : spec.items()) {
            if (key == "call") continue;
            if (key == "object" && value.is_string()) objectName = value.get<std::string>();
            else if (key == "value" && value.is_number()) b.value = value.get<float>();
            else fail("a binding takes \"call\", \"object\" (a name) and \"value\" (a number), not \"" + key + "\"");
        }
    } else {
        fail("a binding is \"Type.Operation\" or { \"call\": \"Type.Operation\", ... }");
    }
    const auto dot = call.find('.');
    if (dot == std::string::npos) fail("a binding is \"Type.Operation\", not '" + call + "'");
    const std::string typeName = call.substr(0, dot), opName = call.substr(dot + 1);
    const TypeInfo* type = world_.registry().find(typeName);
    if (!type) fail("unknown component type '" + typeName + "' in '" + call + "'");
    b.op = type->op(opName);
    if (!b.op) fail(typeName + " has no operation '" + opName + "'");
    // An operation that takes a value may be bound without one when the control passes its own
    // (a slider's new value).
    if (b.value && !b.op->callWithValue) fail("'" + call + "' takes no value");
    Component* target = firstOfType(*type, objectName);
    if (!target) fail("no " + typeName + " component in the scene for '" + call + "'");
    b.target = target;
    b.label = call;
    return b;
}

}  // namespace eng
