#pragma once

#include "engine/scene/Object.h"

#include <memory>
#include <typeindex>

namespace km {

// One entry of a mod's asset cache: the asset's type, the object, and the
// real time (seconds since start-up) it was last used; -1 marks an entry
// that pruning never removes.
struct LoadedAsset
{
    std::type_index T = typeid(void);
    std::shared_ptr<void> Obj;
    float TimeStamp = 0.0f;
    // For scene-object templates: turns false when other code destroys it.
    std::shared_ptr<const ObjectLifetime> lifetime;

    bool Exists() const { return Obj && (!lifetime || lifetime->alive); }
};

} // namespace km
