#pragma once

#include "magic/PotionRecipe.h"

#include <vector>

namespace km {

// The potion recipes that produce an effect; empty when it has none.
struct PotionProperties
{
    std::vector<PotionRecipe> Recipes;
};

} // namespace km
