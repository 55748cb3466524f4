#pragma once

#include <functional>
#include <string>
#include <vector>

namespace km {

class HookLedger;

// What magic asks of the libraries above it, by provider. With nothing
// registered: mods bring no "SpellRecords.json", so the standard spells are
// the classic table alone.
struct MagicServices
{
    // One text asset of an enabled mod.
    struct ModTextAsset
    {
        std::string modTitle;
        std::string text;
    };

    // --- mods ---
    // The text assets of that name in the enabled mods, in load order.
    static std::function<std::vector<ModTextAsset>(const std::string& assetName)> FindModTextAssets;

    // Lists every hook with whether it is registered (the hook ledger).
    static void ListHooks(HookLedger& ledger);

    // Unregisters everything (used between tests).
    static void Reset();
};

} // namespace km
