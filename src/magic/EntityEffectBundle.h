#pragma once

#include "classic_data/tables/EffectRecordData.h"
#include "rules/records/EffectBundleSettings.h"

#include <cstdint>

namespace km {

class EntityEffectBroker;
class KorvanmereCoreItem;
class KorvanmereEntityBehaviour;

// A bundle on its way to an entity: its settings, who cast it, and the item
// that cast it or whose enchantment keeps it alive.
class EntityEffectBundle
{
public:
    EntityEffectBundle() = default;
    EntityEffectBundle(EffectBundleSettings settings, KorvanmereEntityBehaviour* caster)
        : Settings(std::move(settings)), CasterEntityBehaviour(caster)
    {
    }

    EffectBundleSettings Settings;
    KorvanmereEntityBehaviour* CasterEntityBehaviour = nullptr;
    KorvanmereCoreItem* FromEquippedItem = nullptr;
    KorvanmereCoreItem* CastByItem = nullptr;

    int32_t ReflectedCount() const { return reflectedCount; }
    bool IsFromEquippedItem() const { return FromEquippedItem != nullptr; }
    // True when an effect of the bundle's template has the record's classic
    // key ((type & 0xFF) << 8 | (subtype & 0xFF)). Effects whose key has no
    // template in the broker are skipped.
    bool HasMatchForClassicEffect(const EffectRecordData& effectRecord, const EntityEffectBroker& broker) const;
    void IncrementReflectionCount() { ++reflectedCount; }
    void AddRuntimeFlags(BundleRuntimeFlags flags) { Settings.RuntimeFlags = Settings.RuntimeFlags | flags; }
    void RemoveRuntimeFlags(BundleRuntimeFlags flags) { Settings.RuntimeFlags = Settings.RuntimeFlags & ~flags; }

private:
    int32_t reflectedCount = 0;
};

} // namespace km
