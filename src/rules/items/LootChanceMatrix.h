#pragma once

#include <cstdint>
#include <string>

namespace km {

// One row of the loot tables: a gold range (per player level) and the
// percent chances of each kind of loot. P1, P2, C1 and C2 are scaled by the
// player's level; the others are not.
struct LootChanceMatrix
{
    std::string key;
    int32_t MinGold = 0;
    int32_t MaxGold = 0;
    int32_t P1 = 0; // PlantIngredients1
    int32_t P2 = 0; // PlantIngredients2
    int32_t C1 = 0; // CreatureIngredients1
    int32_t C2 = 0; // CreatureIngredients2
    int32_t C3 = 0; // CreatureIngredients3
    int32_t M1 = 0; // MiscellaneousIngredients1
    int32_t AM = 0; // armour
    int32_t WP = 0; // weapons
    int32_t MI = 0; // magic items
    int32_t CL = 0; // clothing
    int32_t BK = 0; // books
    int32_t M2 = 0; // MiscellaneousIngredients2
    int32_t RL = 0; // religious items

    bool operator==(const LootChanceMatrix&) const = default;
};

} // namespace km
