#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace km {

class HookLedger;

// What the quest engine asks of the mod system: the world variants of
// locations, added locations, blocks and buildings; the quest lists, loose
// quests and text assets that mods bring. With nothing registered the world
// updates change nothing and no mod adds a list or a script.
struct QuestEngineServices
{
    static std::function<bool(int32_t regionIndex, int32_t locationIndex, const std::string& variant)>
        SetLocationVariant;
    static std::function<bool(int32_t regionIndex, const std::string& locationName, const std::string& variant)>
        SetNewLocationVariant;
    static std::function<bool(const std::string& blockName, const std::string& variant, int32_t locationKey)>
        SetBlockVariant;
    static std::function<bool(const std::string& blockName, int32_t recordIndex, const std::string& variant,
                              int32_t locationKey)>
        SetBuildingVariant;

    // The names of the quest lists the enabled mods contribute, last loaded mod first.
    static std::function<std::vector<std::string>()> ModQuestLists;
    // The lines of a mods' text asset of that name (the last loaded mod wins); none when no mod has it.
    static std::function<std::optional<std::vector<std::string>>(const std::string& assetName)> ModTextAssetLines;
    // Whether an enabled mod lists the quest among its loose quests.
    static std::function<bool(const std::string& questName)> AnyModContainsQuest;

    // Lists every hook with whether it is registered (the hook ledger).
    static void ListHooks(HookLedger& ledger);
    // Unregisters everything (used between tests).
    static void Reset();
};

} // namespace km
