#pragma once
// The base of the managers that exist once per run. `Instance` finds the one live, active component
// of the class (the oldest first) and remembers it until it goes. When there is none it reports
// "<Class>is nothing" — the class name run together with the words — by throwing, which abandons
// the operation that asked; the engine writes that as the operation's one error line.

#include <string>

#include "engine/core/component.h"
#include "engine/core/error.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace game {

template <class T>
class SingletonBehaviour : public eng::Component {
public:
    static T& Instance(eng::World& world) {
        // The remembered instance must still exist and belong to this world (tests run many).
        if (!instance_ || &instance_->world() != &world) instance_ = world.findActive<T>();
        if (!instance_) throw eng::Error(className() + "is nothing");
        return *instance_;
    }
    // Whether `Instance` would give this very component (without reporting anything).
    bool isTheInstance() {
        if (!instance_ || &instance_->world() != &world()) instance_ = world().template findActive<T>();
        return instance_.get() == static_cast<T*>(this);
    }

private:
    static std::string className() { return T::kTypeName; }
    // One per thread: a thread plays one world at a time (the level search plays one per thread).
    static inline thread_local eng::Ref<T> instance_;
};

}  // namespace game
