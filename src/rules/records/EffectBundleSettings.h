#pragma once

#include "rules/records/EffectEntry.h"
#include "rules/records/EffectTypes.h"
#include "scene/SpellIcon.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace km {

// A spell, potion, disease, poison or item power as a whole, as spellbooks
// keep it and saves write it (each member under its own name). Declared by
// the rules, whose spellbooks hold it; magic runs it.
struct EffectBundleSettings
{
    // The format version of new bundles.
    static constexpr int32_t CurrentSpellVersion = 1;

    int32_t Version = 0;
    BundleTypes BundleType = BundleTypes::None;
    TargetTypes TargetType = TargetTypes::None;
    ElementTypes ElementType = ElementTypes::None;
    BundleRuntimeFlags RuntimeFlags = BundleRuntimeFlags::None;
    std::string Name;
    // The classic icon index of older spells.
    int32_t IconIndex = 0;
    SpellIcon Icon;
    bool MinimumCastingCost = false;
    bool NoCastingAnims = false;
    // Spells of one origin carry one tag, so they can be removed together.
    std::string Tag;
    std::vector<EffectEntry> Effects;
    std::vector<LegacyEffectEntry> LegacyEffects;
    // The classic standard spell the bundle was made from; none for custom spells.
    std::optional<int32_t> StandardSpellIndex;

    bool operator==(const EffectBundleSettings&) const = default;
};

} // namespace km
