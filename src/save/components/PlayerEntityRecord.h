#pragma once

#include "save/components/PlayerData_v1.h"

#include <string>
#include <vector>

namespace km {

class PlayerEntity;

// The player entity's part of the player record: built from the entity,
// and given back to it in the restore's order (the character, the vitals,
// the skill bookkeeping, the items and equipment, gold and quest variables,
// the timers, crime, the light source, reputations, the vampire clan, the
// anchor, rented rooms, the clock, the regions, armour and names). What
// touches other components (the place, weapons, transport, memberships,
// spellbook and running effects) is the save component's.
class PlayerEntityRecord
{
public:
    // Everything but the running effect bundles, which the save component
    // adds last.
    static PlayerEntityData_v1 Build(PlayerEntity& entity);

    // The entity's part of the restore, in order. Values outside the
    // rules' ranges are clamped, each with a log line. Answers the names of
    // the nested records the record lacked (an older save): those parts
    // keep the reset entity's values or take their defaults (resistances 0,
    // region data made afresh, quest variables reset, no rented rooms, no
    // skill uses, no spells).
    static std::vector<std::string> Restore(PlayerEntity& entity, const PlayerEntityData_v1& record);

    // The ranges a loaded record is held to.
    static constexpr int32_t MinLevel = 1;
    // The classic character record keeps its level in one byte.
    static constexpr int32_t MaxLevel = 255;
    static constexpr int32_t MinMaxHealth = 1;
    static constexpr int32_t MaxSkillValue = 100;
    static constexpr int16_t MaxSkillUses = 20000;
};

} // namespace km
