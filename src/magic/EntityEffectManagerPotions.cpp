// The manager's potions: a drunk potion's recipe becomes a bundle on the
// drinker that takes hold without saving throws or chance rolls.
#include "magic/EntityEffectManager.h"

#include "engine/scene/SceneObject.h"
#include "magic/EntityEffectBroker.h"
#include "magic/PotionRecipe.h"
#include "rules/items/KorvanmereCoreItem.h"

namespace km {

// Follows the item's recipe key to the recipe and then to its main effect, and ends without a
// bundle as soon as one link is missing. A key of 0 marks an item without a potion.
void EntityEffectManager::DrinkPotion(KorvanmereCoreItem* item)
{
    if (!item || item->PotionRecipeKey() == 0)
        return;
    const EntityEffectBroker* broker = SceneObject::FindObjectOfType<EntityEffectBroker>(true);
    const PotionRecipe* recipe = broker ? broker->GetPotionRecipe(item->PotionRecipeKey()) : nullptr;
    const BaseEntityEffect* mainEffect = recipe ? broker->GetPotionRecipeEffect(*recipe) : nullptr;
    if (!mainEffect)
        return;

    EffectBundleSettings settings;
    settings.Version = 1;
    settings.BundleType = BundleTypes::Potion;
    settings.TargetType = TargetTypes::CasterOnly;
    settings.ElementType = ElementTypes::None;
    settings.Name = recipe->DisplayName();
    // The main effect goes first, and every entry shares the recipe's one set of settings, since
    // secondary effects carry a key alone.
    settings.Effects.push_back(EffectEntry{mainEffect->Key(), recipe->Settings, std::nullopt});
    // A secondary key without a template is skipped, so the potion still works with the effects
    // that were found.
    for (const std::string& secondary : recipe->SecondaryEffects)
        if (const BaseEntityEffect* effect = broker->GetEffectTemplate(secondary))
            settings.Effects.push_back(EffectEntry{effect->Key(), recipe->Settings, std::nullopt});

    AssignBundle(EntityEffectBundle(settings, entityBehaviour),
                 AssignBundleFlags::BypassSavingThrows | AssignBundleFlags::BypassChance);
    // The sound is played for the player alone.
    if (IsPlayerEntity())
        PlayCastSound(entityBehaviour, magicCastSoundID, false);
}

} // namespace km
