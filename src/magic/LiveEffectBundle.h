#pragma once

#include "rules/entity/EntityTypes.h"
#include "rules/records/EffectTypes.h"
#include "scene/SpellIcon.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace km {

class BaseEntityEffect;
class KorvanmereCoreItem;
class KorvanmereEntityBehaviour;

// A bundle instanced on an entity by its effect manager, which fills the
// fields; the bundle owns its running effects.
class LiveEffectBundle
{
public:
    int32_t version = 0;
    BundleTypes bundleType = BundleTypes::None;
    TargetTypes targetType = TargetTypes::None;
    ElementTypes elementType = ElementTypes::None;
    BundleRuntimeFlags runtimeFlags = BundleRuntimeFlags::None;
    std::string name;
    int32_t iconIndex = 0;
    SpellIcon icon;
    KorvanmereEntityBehaviour* caster = nullptr;
    EntityTypes casterEntityType = EntityTypes::None;
    // The caster's load identifier, to find the caster again after loading.
    uint64_t casterLoadID = 0;
    KorvanmereCoreItem* fromEquippedItem = nullptr;
    KorvanmereCoreItem* castByItem = nullptr;
    std::vector<std::unique_ptr<BaseEntityEffect>> liveEffects;
};

} // namespace km
