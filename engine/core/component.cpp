/*
 * Reaches the world, and through it the platform, log, delayed operations and routines, by way of
 * object_, which must be set first.
 */
#include "engine/core/component.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace eng {

World& Component::world() const { return object_->world(); }
Platform& Component::platform() const { return world().platform(); }
Log& Component::log() const { return world().log(); }

const std::string& Component::typeName() const {
    static const std::string unnamed = "(unregistered)";
    // The placeholder is static because a reference to it is returned.
    return type_ ? type_->name : unnamed;
}

void Component::setEnabled(bool e) {
    // Setting the same value again returns here, so it marks no visual change.
    if (enabled_ == e) return;
    enabled_ = e;
    object_->forgetTapSize();
    world().markVisualChange();
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }

void Component::invoke(const std::string& operation, double seconds) { world().invoke(*this, operation, seconds); }

void Component::startRoutine(std::unique_ptr<Routine> routine) { world().startRoutine(*this, std::move(routine)); }

}  // namespace eng
