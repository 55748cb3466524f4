#pragma once

#include <cstdint>

namespace km {

// The groups of items, as the item tables number them.
enum class ItemGroups : int32_t
{
    None = -1,
    Drugs = 0,
    UselessItems1 = 1,
    Armor = 2,
    Weapons = 3,
    MagicItems = 4,
    Artifacts = 5,
    MensClothing = 6,
    Books = 7,
    Furniture = 8,
    UselessItems2 = 9,
    ReligiousItems = 10,
    Maps = 11,
    WomensClothing = 12,
    Paintings = 13,
    Gems = 14,
    PlantIngredients1 = 15,
    PlantIngredients2 = 16,
    CreatureIngredients1 = 17,
    CreatureIngredients2 = 18,
    CreatureIngredients3 = 19,
    MiscellaneousIngredients1 = 20,
    MetalIngredients = 21,
    MiscellaneousIngredients2 = 22,
    Transportation = 23,
    Deeds = 24,
    Jewellery = 25,
    QuestItems = 26,
    MiscItems = 27,
    Currency = 28,
};

// First values of the item kinds the shop stocking counts from, and the
// single templates it names.
struct ItemKinds
{
    static constexpr int32_t Cuirass = 102;     // first armour kind
    static constexpr int32_t Dagger = 113;      // first weapon kind
    static constexpr int32_t Straps = 141;      // first men's clothing kind
    static constexpr int32_t Brassier = 182;    // first women's clothing kind
    static constexpr int32_t Small_cart = 93;   // Transportation
    static constexpr int32_t Horse = 94;        // Transportation
    static constexpr int32_t Oil = 252;         // UselessItems2
    static constexpr int32_t Potion_recipe = 4; // MiscItems index
    static constexpr int32_t Map = 8;           // MiscItems index
};

} // namespace km
