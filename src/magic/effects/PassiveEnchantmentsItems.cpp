// Item deteriorates, repairs objects, potent against and low damage against.
#include "magic/effects/PassiveEnchantments.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "creatures/enemies/EnemyBasics.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/items/ItemCollection.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"

#include <algorithm>

namespace km {

// Wears down the held item by conditionLossAmount on the rounds that EveryNthRound lets through.
// Param 0 wears it anywhere, 1 only in sunlight and 2 only in a holy place; another value does
// nothing.
void ItemDeteriorates::MagicRound()
{
    PassiveEnchantment::MagicRound();
    KorvanmereCoreItem* item = ItemEnchantment::HeldItem(*this);
    KorvanmereEntity* wearer = ItemEnchantment::Wearer(*this);
    const std::optional<int32_t> param = Param();
    // Without an item or a param, or during synthetic time, the check stops before the round count
    // is asked.
    if (!item || !param || ItemEnchantment::InSyntheticTime() ||
        !ItemEnchantment::EveryNthRound(conditionLossPerRounds))
        return;
    const ItemEnchantment::Surroundings place = ItemEnchantment::CurrentSurroundings();
    // A missing wearer doesn't stop the wear: the item still loses condition, with null passed for
    // both the wearer and the collection.
    if (*param == 0 || (*param == 1 && place.inSunlight) || (*param == 2 && place.inHolyPlace))
        item->LowerCondition(conditionLossAmount, wearer, wearer ? &wearer->Items() : nullptr);
}

// Mends at most one item per due round, the first damaged one in collection order, so later items
// wait until those before them are at full condition.
void RepairsObjects::MagicRound()
{
    PassiveEnchantment::MagicRound();
    auto* player = dynamic_cast<PlayerEntity*>(ItemEnchantment::Wearer(*this));
    if (!player || !ItemEnchantment::WearerIsPlayer(*this) || !ItemEnchantment::EveryNthRound(conditionPerRounds))
        return;
    const bool magicRepairs = KorvanmereCore::Settings().AllowMagicRepairs();
    ItemCollection& items = player->Items();
    for (int32_t i = 0; i < items.Count(); ++i)
    {
        const ItemPtr item = items.GetItemAt(i);
        // A damaged enchanted item is passed over when the setting forbids it, and the search goes
        // on to the next item.
        if (item && item->currentCondition < item->maxCondition && (magicRepairs || !item->IsEnchanted()))
        {
            // The cap keeps condition within its maximum: with an amount of 5, an item at 98 of
            // 100 ends at 100, not 103.
            item->currentCondition = std::min(item->maxCondition, item->currentCondition + conditionAmount);
            return;
        }
    }
}

namespace {

// The monster record's affinity that each parameter names.
constexpr std::array<MobileAffinity, 4> paramAffinities = {MobileAffinity::Undead, MobileAffinity::Vorai,
                                                           MobileAffinity::Human, MobileAffinity::Animal};

// True when the struck entity is an enemy whose record has the affinity at index param, so 2
// matches Human. The index isn't checked here, so callers must pass 0 to 3.
bool HasAffinity(KorvanmereEntityBehaviour* struck, int32_t param)
{
    if (!struck || (struck->EntityType != EntityTypes::EnemyMonster && struck->EntityType != EntityTypes::EnemyClass))
        return false;
    const auto* enemy = dynamic_cast<const EnemyEntity*>(struck->Entity().get());
    return enemy && enemy->MobileEnemy().Affinity == static_cast<int32_t>(paramAffinities[static_cast<size_t>(param)]);
}

} // namespace

// Changes damage by Derived::damageChange, and only for a strike on a target of the chosen
// affinity; otherwise the empty result reports no change.
template <class Derived>
std::optional<PayloadCallbackResults> AffinityDamageEnchantment<Derived>::EnchantmentPayloadCallback(
    EnchantmentPayloadFlags context, const std::optional<km::EnchantmentParam>& param, KorvanmereEntityBehaviour*,
    KorvanmereEntityBehaviour* targetEntity, KorvanmereCoreItem*, int32_t)
{
    const std::optional<int32_t> row =
        ItemEnchantment::ClassicParam(param, static_cast<int32_t>(classicTextKeys.size()));
    if (context != EnchantmentPayloadFlags::Strikes || !row || !HasAffinity(targetEntity, *row))
        return std::nullopt;
    return PayloadCallbackResults{Derived::damageChange, 0, false};
}

// Clashes only with a setting under Derived::excludedBy that has the same param: a candidate with
// 1 is excluded by 1 but not by 3.
template <class Derived>
bool AffinityDamageEnchantment<Derived>::IsEnchantmentExclusiveTo(
    std::span<const EnchantmentSettings> settingsToTest, const std::optional<km::EnchantmentParam>& comparerParam)
{
    return comparerParam && ItemEnchantment::ListHas(settingsToTest, Derived::excludedBy, [&](int16_t param) {
               return param == comparerParam->ClassicParam;
           });
}

// The template bodies live in this source file, so each derived type needs its instantiation here
// or its users fail to link.
template class AffinityDamageEnchantment<PotentVs>;
template class AffinityDamageEnchantment<LowDamageVs>;

} // namespace km
