#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace km {

// Masks of every solid layer: physics queries of the player, enemies,
// missiles and scene building use them to hit only corporeal things.
class KMCLayerMasks
{
public:
    static constexpr std::array<std::string_view, 5> CorporealIgnoredLayers{
        "NoclipLayer", "Automap", "UI", "Ignore Raycast", "SpellMissiles"};
    static constexpr std::array<std::string_view, 6> CorporealWithPlayerExcludedIgnoredLayers{
        "NoclipLayer", "Automap", "UI", "Ignore Raycast", "SpellMissiles", "Player"};

    // Every layer except those in CorporealIgnoredLayers.
    static uint32_t CorporealMask();
    // The same with "Player" also left out.
    static uint32_t CorporealMaskWithPlayerExcluded();
};

} // namespace km
