/*
 * Sets up the teleport effect as a brewed potion: one method fills the effect's properties, the
 * other its single recipe. SetProperties does not call Teleport's own version, so it takes over no
 * property values from there.
 */
#include "extensions/archaeologists/TeleportPotion.h"

#include "magic/PotionRecipe.h"

namespace km {

void TeleportPotion::SetProperties()
{
    properties.Key = EffectKey;
    properties.ClassicKey = 0;
    properties.ShowSpellIcon = false;
    properties.AllowedTargets = static_cast<TargetTypes>(vital::casterOnly);
    properties.AllowedElements = static_cast<ElementTypes>(vital::magicOnly);
    properties.AllowedCraftingStations = MagicCraftingStations::PotionMaker;
    properties.SupportDuration = false;
    properties.SupportChance = false;
    properties.SupportMagnitude = false;
    properties.ChanceFunction = ChanceFunction::OnCast;
    // No school: the potion is brewed, not cast.
    properties.MagicSkill = static_cast<KMCareer::MagicSkills>(0);
    properties.DisableReflectiveEnumeration = true;
}

void TeleportPotion::SetPotionProperties()
{
    // Medium tooth, clover, tin and wraith essence.
    std::vector<int32_t> ids{57, 18, 66, 38};
    // Default settings are enough, as the effect supports no duration, chance or magnitude; the
    // ids name the ingredients.
    PotionRecipe recipe("teleport", recipePrice, DefaultEffectSettings(), ids);
    recipe.TextureRecord = recipeTextureRecord;
    AssignPotionRecipes({recipe});
}

} // namespace km
