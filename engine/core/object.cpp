/*
 * Derives an object's place, tap area and activeness from its own values and its chain of parents,
 * and finds children and components by name. Setters return early when nothing changes; otherwise
 * they store the value, mark the reach stale where the geometry moved, then tell the world.
 * Activeness and tap size are cached until the world's version moves on or forgetTapSize() is
 * called.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace eng {

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {}
Object::~Object() = default;

bool Object::activeInHierarchy() const {
    const std::uint64_t now = world_->activenessVersion();
    if (activeKnownAt_ != now) {
        // The parent caches its answer at the same version, so siblings asking in turn climb their
        // shared ancestors once.
        activeInHierarchy_ = active_ && (!parent_ || parent_->activeInHierarchy());
        activeKnownAt_ = now;
    }
    return activeInHierarchy_;
}

void Object::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    world_->markActivenessChange(*this);
}

void Object::setLocalPosition(Vec3 p) {
    if (pos_ == p) return;
    pos_ = p;
    markReachStale();
    world_->markObjectChange(*this);
}

void Object::setRotation(float degrees) {
    // Rotation does not enter screenRect() or tapRect(), so the reach stays valid here.
    if (rotation_ == degrees) return;
    rotation_ = degrees;
    world_->markVisualChange();
}

void Object::setSize(Size s) {
    if (size_ == s) return;
    size_ = s;
    markReachStale();
    world_->markObjectChange(*this);
}

Vec3 Object::worldPosition() const {
    Vec3 p;
    for (const Object* o = this; o; o = o->parent_) {
        p.x += o->pos_.x;
        p.y += o->pos_.y;
        p.z += o->pos_.z;
    }
    return p;
}

Rect Object::screenRect() const {
    const Vec3 p = worldPosition();
    const Size canvas = world_->canvasSize();
    // On an 800x600 canvas a 40x20 object at (100, 50) gets left 480 and top 240.
    return {canvas.w / 2 + p.x - size_.w / 2, canvas.h / 2 - p.y - size_.h / 2, size_.w, size_.h};
}

Size Object::tapSize() const {
    if (tapSizeKnown_) return tapSize_;
    Size least{0, 0};
    for (auto& c : components_)
        if (c->alive() && c->enabled() && c->takesTaps()) {
            const Size s = c->tapSize();
            // Width and height are maximised separately: 60x20 and 30x50 give 60x50.
            least = {std::max(least.w, s.w), std::max(least.h, s.h)};
        }
    tapSize_ = least;
    tapSizeKnown_ = true;
    return least;
}

void Object::forgetTapSize() {
    tapSizeKnown_ = false;
    markReachStale();
}

void Object::markReachStale() {
    // Stopping at the first stale object is enough, since its ancestors are stale already.
    for (Object* o = this; o && !o->reachStale_; o = o->parent_) o->reachStale_ = true;
}

Rect Object::tapRect() const {
    const Size least = tapSize();
    return screenRect().grownTo(least.w, least.h);
}

Object* Object::child(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Object* Object::findPath(const std::string& path) {
    Object* o = this;
    size_t start = 0;
    // "a/" ends with start equal to the size, which substr accepts, and then looks for a child
    // with an empty name.
    while (o && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        o = o->child(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return o;
}

Object* Object::findDescendant(const std::string& name) {
    if (name_ == name) return this;
    for (auto& c : children_)
        if (Object* o = c->findDescendant(name)) return o;
    return nullptr;
}

Component* Object::getByType(const std::string& typeName) const {
    for (auto& c : components_)
        if (c->alive() && c->typeName() == typeName) return c.get();
    return nullptr;
}

}  // namespace eng
