// The artifact powers that act on their own wearer, user or target: the
// star, the masque, the razor, the book and the ring.
#include "magic/effects/ArtifactEffects.h"

#include "magic/effects/ArtifactSupport.h"
#include "magic/EntityEffectManager.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/items/ItemCollection.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "ui/root/IUserInterfaceManager.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/KorvanmereUIMessages.h"

namespace km {

namespace {

// Sets what the artifacts here have in common: a key, no spell icon and the payload flags that
// differ from one to the next.
void SetArtifactProperties(EffectProperties& properties, const char* key, EnchantmentPayloadFlags flags)
{
    properties.Key = key;
    properties.ShowSpellIcon = false;
    properties.EnchantmentPayloadFlags = flags;
}

// Accepts null and passes it on. A dynamic_cast of null is null as well, so callers can chain the
// two and test once at the end.
KorvanmereEntity* EntityOf(KorvanmereEntityBehaviour* behaviour)
{
    return behaviour ? behaviour->Entity().get() : nullptr;
}

// The target's saving throw against magic lets the power through.
bool FailsSaveAgainstMagic(KorvanmereEntity& target)
{
    // Any result other than 0 counts as a failed save.
    return FormulaHelper::SavingThrow(KMCareer::Elements::Magic, KMCareer::EffectFlags::Magic, target, 0) != 0;
}

} // namespace

// --- Derur's Star ---

void DerursStarEffect::SetProperties()
{
    SetArtifactProperties(properties, EffectKey, EnchantmentPayloadFlags::Used | EnchantmentPayloadFlags::Held);
}

void DerursStarEffect::ConstantEffect()
{
    // The cast leaves wearers other than the player alone, since the flag exists on PlayerEntity.
    if (auto* player = dynamic_cast<PlayerEntity*>(EntityOf(GetPeeredEntityBehaviour(manager))))
        player->SetIsDerursStarEquipped(true);
}

// Using the star empties it of its soul. Every path returns no results, because the whole effect
// is the changed item and a message box.
std::optional<PayloadCallbackResults> DerursStarEffect::EnchantmentPayloadCallback(
    EnchantmentPayloadFlags context, const std::optional<km::EnchantmentParam>&, KorvanmereEntityBehaviour*,
    KorvanmereEntityBehaviour*, KorvanmereCoreItem* sourceItem, int32_t)
{
    if (context != EnchantmentPayloadFlags::Used || !sourceItem)
        return std::nullopt;
    // None marks an empty star. The player is told so and the item stays as it was.
    if (sourceItem->trappedSoulType == MobileTypes::None)
    {
        ArtifactSupport::ShowMessageBox(noSoulToReleaseID);
        return std::nullopt;
    }
    sourceItem->trappedSoulType = MobileTypes::None;
    ArtifactSupport::ShowMessageBox(soulReleasedID);
    return std::nullopt;
}

// --- Masque of Cressil ---

void MasqueOfCressilEffect::SetProperties()
{
    SetArtifactProperties(properties, EffectKey, EnchantmentPayloadFlags::Held);
}

// Raises the player's reaction modifier for the social groups on each magic round. It works on the
// current player, not on the entity of this effect's manager.
void MasqueOfCressilEffect::MagicRound()
{
    BaseEntityEffect::MagicRound();
    PlayerEntity* player = PlayerEntity::Current();
    if (!player)
        return;
    // Whole-number division: a personality of 57 gives 11, and anything from 0 to 4 gives 0.
    const int32_t bonus = player->Stats().LivePersonality() / 5;
    // Every group from None to the last; the player ignores None.
    for (int32_t group = static_cast<int32_t>(FactionFile::SocialGroups::None);
         group <= static_cast<int32_t>(FactionFile::SocialGroups::SGroup10); ++group)
        player->ChangeReactionMod(static_cast<FactionFile::SocialGroups>(group), bonus);
}

// --- Morvath' Razor ---

void MorvathRazorEffect::SetProperties()
{
    SetArtifactProperties(properties, EffectKey, EnchantmentPayloadFlags::Strikes);
}

// Kills by adding the target's whole current health to the strike, at the price of the same amount
// of the razor's condition.
std::optional<PayloadCallbackResults> MorvathRazorEffect::EnchantmentPayloadCallback(
    EnchantmentPayloadFlags context, const std::optional<km::EnchantmentParam>&, KorvanmereEntityBehaviour*,
    KorvanmereEntityBehaviour* targetEntity, KorvanmereCoreItem* sourceItem, int32_t)
{
    KorvanmereEntity* target = EntityOf(targetEntity);
    // The saving throw stands last, so it is made only for a real strike with both a target and an
    // item.
    if (context != EnchantmentPayloadFlags::Strikes || !target || !sourceItem || !FailsSaveAgainstMagic(*target))
        return std::nullopt;
    const int32_t health = target->CurrentHealth();
    // The fields are strike damage, condition lost and removal: a target with 35 health gives 35,
    // 35 and false, so strong targets wear the razor down faster.
    return PayloadCallbackResults{health, health, false};
}

// --- Ordhel Infinium ---

void OrdhelInfiniumEffect::SetProperties()
{
    SetArtifactProperties(properties, EffectKey, EnchantmentPayloadFlags::Used);
}

// Grants the player a level-up and uses up the book. A user who is not the player gets nothing and
// the book is kept.
std::optional<PayloadCallbackResults> OrdhelInfiniumEffect::EnchantmentPayloadCallback(
    EnchantmentPayloadFlags context, const std::optional<km::EnchantmentParam>&,
    KorvanmereEntityBehaviour* sourceEntity, KorvanmereEntityBehaviour*, KorvanmereCoreItem* sourceItem, int32_t)
{
    auto* player = dynamic_cast<PlayerEntity*>(EntityOf(sourceEntity));
    if (context != EnchantmentPayloadFlags::Used || !player || !sourceItem)
        return std::nullopt;
    // Both flags are set before the message is posted, so they are in place when the character
    // sheet opens.
    player->SetReadyToLevelUp(true);
    player->SetOrdhelLevelUp(true);
    // Without a UI manager only the message is skipped; the flags stay set and the book is still
    // used up.
    if (IUserInterfaceManager* ui = KorvanmereUI::UIManager())
        ui->PostMessage(KorvanmereUIMessages::kmuiOpenCharacterSheetWindow);
    player->Items().RemoveItem(sourceItem);
    // Neither damage nor condition loss, only the report that the item is gone.
    return PayloadCallbackResults{0, 0, true};
}

// --- Ring of Nisreth ---

void RingOfNisrethEffect::SetProperties()
{
    SetArtifactProperties(properties, EffectKey, EnchantmentPayloadFlags::None);
}

// Scales the damage by the attacker's team. For 15 damage, the animal teams and spriggans take 0,
// Undead 30, Vorai 7 (the half is cut off) and any other team 15.
int32_t RingOfNisrethEffect::ReflectedDamage(int32_t team, int32_t damage)
{
    switch (static_cast<MobileTeams>(team))
    {
    case MobileTeams::Vermin:
    case MobileTeams::Spriggans:
    case MobileTeams::Bears:
    case MobileTeams::Tigers:
    case MobileTeams::Spiders:
    case MobileTeams::Scorpions:
        return 0;
    case MobileTeams::Undead:
        return damage * 2;
    case MobileTeams::Vorai:
        return damage / 2;
    default:
        return damage;
    }
}

// Turns damage back on the attacker, who arrives as targetEntity. Unlike the other callbacks here,
// it looks at neither the context nor the item.
std::optional<PayloadCallbackResults> RingOfNisrethEffect::EnchantmentPayloadCallback(
    EnchantmentPayloadFlags, const std::optional<km::EnchantmentParam>&, KorvanmereEntityBehaviour*,
    KorvanmereEntityBehaviour* targetEntity, KorvanmereCoreItem*, int32_t sourceDamage)
{
    // Only an enemy has a team to scale by; anything else takes nothing.
    auto* attacker = dynamic_cast<EnemyEntity*>(EntityOf(targetEntity));
    if (!attacker)
        return std::nullopt;
    const int32_t reflected = ReflectedDamage(attacker->MobileEnemy().Team, sourceDamage);
    // Covers the teams that take nothing and also small hits: 1 damage from a Vorai halves to 0.
    // The ring then loses no condition.
    if (reflected <= 0)
        return std::nullopt;
    // Takes the health off directly, so the strike damage in the result stays 0.
    attacker->SetHealth(attacker->CurrentHealth() - reflected);
    // The ring loses as much condition as it reflects, so 15 damage from an undead attacker costs
    // it 30.
    return PayloadCallbackResults{0, reflected, false};
}

} // namespace km
