/*
 * Walks a world's objects and lets each live component append its needs to one list, which is
 * returned.
 */
#include "engine/core/asset_list.h"

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace eng {

AssetList assetsOf(const World& world) {
    AssetList out;
    world.forEachObject([&out](const Object& o) {
        for (auto& c : o.components())
            if (c->alive()) c->assets(out);
    });
    return out;
}

}  // namespace eng
