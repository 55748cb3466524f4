#pragma once

#include "classic_data/tables/KMCareer.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace km {

class HookLedger;

// What the text library asks of the subsystems above it: the rules (the
// player's skills, custom careers), magic (standard spell names) and mods
// (text assets). Each registers its part; with nothing registered: no spell
// names, no custom careers, skill value 0, no governing attribute, no recent
// rise and no mod text assets.
struct TextServices
{
    // The name of the standard spell with a classic id (magic).
    static std::function<std::optional<std::string>(int32_t id)> GetStandardSpellName;
    // The display name of the career a mod registered for an enemy id (rules).
    static std::function<std::optional<std::string>(int32_t enemyId)> GetCustomCareerName;
    // The player's live value of a skill (rules).
    static std::function<int16_t(KMCareer::Skills skill)> GetLiveSkillValue;
    // The attribute that governs a skill (rules).
    static std::function<KMCareer::Stats(KMCareer::Skills skill)> GetPrimaryStat;
    // True when the player's skill rose recently (rules).
    static std::function<bool(KMCareer::Skills skill)> GetSkillRecentlyIncreased;
    // The text of a text asset of that exact name in the enabled mods, the
    // last loaded first (mods).
    static std::function<std::optional<std::string>(std::string_view name)> TryGetModTextAsset;

    static std::string StandardSpellName(int32_t id);
    static std::optional<std::string> CustomCareerName(int32_t enemyId);
    static int16_t LiveSkillValue(KMCareer::Skills skill);
    static KMCareer::Stats PrimaryStat(KMCareer::Skills skill);
    static bool SkillRecentlyIncreased(KMCareer::Skills skill);
    static std::optional<std::string> ModTextAsset(std::string_view name);

    // Lists every hook with whether it is registered (the hook ledger).
    static void ListHooks(HookLedger& ledger);

    // Unregisters everything (used between tests).
    static void Reset();
};

} // namespace km
