#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace km {

class HookLedger;

// What the quest engine's world updates ask of the mod system: the world
// variants of locations, added locations, blocks and buildings. With
// nothing registered the world updates change nothing.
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

    // Lists every hook with whether it is registered (the hook ledger).
    static void ListHooks(HookLedger& ledger);
    // Unregisters everything (used between tests).
    static void Reset();
};

} // namespace km
