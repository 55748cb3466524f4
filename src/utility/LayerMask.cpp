/*
 * Searches a fixed table whose index is the layer number, and turns each number found into one bit
 * of a mask. Names must match exactly, including case.
 */
#include "utility/LayerMask.h"

#include <array>

namespace km {

namespace {

// Layer numbers of the named layers; the others have no name.
constexpr std::array<std::string_view, LayerMask::LayerCount> layerNames{
    "Default",        // 0
    "TransparentFX",  // 1
    "Ignore Raycast", // 2
    "",               // 3
    "Water",          // 4
    "UI",             // 5
    "",               // 6
    "",               // 7
    "Player",         // 8
    "NoclipLayer",    // 9
    "Automap",        // 10
    "SpellMissiles",  // 11
    "BankPurchase",   // 12
    "Enemies",        // 13
};

} // namespace

int32_t LayerMask::NameToLayer(std::string_view name)
{
    // Slots 14 to 31 have no initialiser and hold empty views, so an empty name would otherwise
    // match an unnamed layer.
    if (name.empty())
        return -1;
    for (int32_t i = 0; i < LayerCount; ++i)
        if (layerNames[static_cast<size_t>(i)] == name)
            return i;
    return -1;
}

std::string LayerMask::LayerToName(int32_t layer)
{
    if (layer < 0 || layer >= LayerCount)
        return {};
    return std::string(layerNames[static_cast<size_t>(layer)]);
}

uint32_t LayerMask::BitOf(std::string_view name)
{
    const int32_t layer = NameToLayer(name);
    // The test also keeps -1 out of the shift, which would be undefined. "UI" and "Player"
    // together give 32 | 256 = 288.
    return layer < 0 ? 0u : (1u << layer);
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names)
{
    return GetMaskOf(names);
}

} // namespace km
