/*
 * Marks a monster for soul capture and stores the soul in a trap the player carries. The effect
 * decides whether it may stay when it becomes incumbent: on a monster it holds and keeps raising a
 * flag on the enemy entity, on anything else it ends at once. The chance roll and the filling of a
 * trap are separate calls, left to the code that handles the death.
 */
#include "magic/effects/SoulTrap.h"

#include "classic_data/tables/EnchantmentTypes.h"
#include "classic_data/tables/MobileTypes.h"
#include "magic/EntityEffectManager.h"
#include "magic/effects/AfflictionSupport.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/items/ItemCollection.h"
#include "rules/items/ItemEnums.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"

namespace km {

using namespace effectmasks;

namespace {

// Param of the special artifact enchantment that tells the star from other amulets.
constexpr int16_t derursStarParam = 9;

// The first item of the kind with no soul that `accept` takes.
template <class Accept>
ItemPtr FirstEmpty(const ItemCollection& items, ItemGroups group, int32_t templateIndex,
                                   Accept accept)
{
    // Results are tried in search order; null entries and filled traps are passed over before the
    // caller's test runs.
    for (const ItemPtr& item : items.SearchItems(group, templateIndex))
        if (item && item->trappedSoulType == MobileTypes::None && accept(*item))
            return item;
    return nullptr;
}

} // namespace

void SoulTrap::SetProperties()
{
    SetVitalProperties(properties, EffectKey, MakeClassicKey(12, 255), true, true, false, allButCaster, allElements,
                       MagicCraftingStations::SpellMaker, KMCareer::MagicSkills::Mysticism);
    properties.ShowSpellIcon = false;
    properties.DurationCosts = MakeEffectCosts(60, 68);
    properties.ChanceCosts = MakeEffectCosts(40, 68);
}

void SoulTrap::Start(EntityEffectManager* newManager, KorvanmereEntityBehaviour* newCaster)
{
    IncumbentEffect::Start(newManager, newCaster);
}

void SoulTrap::Resume(const EffectSaveData_v1& effectData, EntityEffectManager* newManager,
                      KorvanmereEntityBehaviour* newCaster)
{
    IncumbentEffect::Resume(effectData, newManager, newCaster);
}

// The target can only be judged here, after the base class has made this effect the incumbent. A
// target that is not a monster makes it give up the place again and end, so no mark is left to
// take in a later cast.
void SoulTrap::BecomeIncumbent()
{
    IncumbentEffect::BecomeIncumbent();
    KorvanmereEntityBehaviour* target = manager ? manager->EntityBehaviour() : nullptr;
    const EntityTypes type = target ? target->EntityType : EntityTypes::None;
    if (type == EntityTypes::EnemyMonster)
    {
        AfflictionSupport::ShowHUDText("trapActive", 1.0f);
        return;
    }
    ResignAsIncumbent();
    End();
    // Other targets, the player or a missing one among them, end the effect without a message.
    if (type == EntityTypes::CivilianNPC || type == EntityTypes::EnemyClass)
        AfflictionSupport::ShowHUDText("trapHumanoid", 1.0f);
}

// Raises the flag on each call rather than once at the start. The cast yields null for a missing
// manager or an entity that is no enemy, and then nothing happens.
void SoulTrap::ConstantEffect()
{
    IncumbentEffect::ConstantEffect();
    if (auto* enemy = dynamic_cast<EnemyEntity*>(manager ? manager->Entity() : nullptr))
        enemy->SetSoulTrapActive(true);
}

bool SoulTrap::IsLikeKind(const IncumbentEffect& other) const
{
    return dynamic_cast<const SoulTrap*>(&other) != nullptr;
}

// A recast lengthens the live mark: 3 rounds left plus a new 5 make 8.
void SoulTrap::AddState(IncumbentEffect& incumbent)
{
    incumbent.SetRoundsRemaining(incumbent.RoundsRemaining() + RoundsRemaining());
}

// ChanceSuccess always answers true, so the cast itself never fails on chance; this is where the
// real chance counts.
bool SoulTrap::RollTrapChance() { return RollChance(); }

bool SoulTrap::FillEmptyTrapItem(MobileTypes soulType, bool derursStarOnly)
{
    PlayerEntity* player = PlayerEntity::Current();
    if (!player)
        return false;
    const ItemCollection& items = player->Items();
    // The star is tried first even when empty gems are at hand, which saves the gems.
    ItemPtr trap = FirstEmpty(
        items, ItemGroups::Jewellery, static_cast<int32_t>(Jewellery::Amulet), [](const KorvanmereCoreItem& item) {
            return item.ContainsEnchantment(EnchantmentTypes::SpecialArtifactEffect, derursStarParam);
        });
    if (!trap && !derursStarOnly)
        trap = FirstEmpty(items, ItemGroups::MiscItems, static_cast<int32_t>(MiscItems::Soul_trap),
                          [](const KorvanmereCoreItem&) { return true; });
    if (!trap)
        return false;
    // The pointer refers to the player's own item, so this write fills it although the collection
    // is held as const.
    trap->trappedSoulType = soulType;
    return true;
}

} // namespace km
