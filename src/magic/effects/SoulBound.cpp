/*
 * Lets a player bind a captured creature into an item. The choices come from a fresh count of the
 * filled traps the player carries, priced by a table indexed by soul kind. Once an item is
 * enchanted, the payload callback uses up one trap of the chosen kind; when the item breaks, the
 * same param decides which foe appears. A second table, searched by soul kind, supplies the
 * enchantments that come along with certain souls. Soul kinds run from 0 to 42, and that number
 * serves as array index, enchantment param and creature type alike.
 */
#include "magic/effects/SoulBound.h"

#include "creatures/enemies/EnemyBasics.h"
#include "magic/effects/ItemEnchantment.h"
#include "rules/items/ItemCollection.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "scene/factory/SceneObjectHelper.h"
#include "text/TextManager.h"

namespace km {

namespace {

using Flags = EnchantmentPayloadFlags;

// Null when there is no current player, so each caller tests the result before using it.
ItemCollection* PlayerItems()
{
    PlayerEntity* player = PlayerEntity::Current();
    return player ? &player->Items() : nullptr;
}

// The soul kind of a filled trap holding a creature (0 to 42); none else.
std::optional<int32_t> CreatureSoul(const KorvanmereCoreItem& item)
{
    // The range test keeps the result usable as an index into the 43-entry arrays: 42 passes, 43
    // and negative values give none.
    const int32_t soul = static_cast<int32_t>(item.trappedSoulType);
    if (soul < 0 || soul >= SoulBound::monsterIDCount)
        return std::nullopt;
    return soul;
}

// Hands the kind count to the shared reader as the limit, since the result is cast to a creature
// type and matched against traps.
std::optional<int32_t> SoulParam(const std::optional<EnchantmentParam>& param)
{
    return ItemEnchantment::ClassicParam(param, SoulBound::monsterIDCount);
}

} // namespace

// The position is the soul kind, so the order must not change: kind 31 costs -8000 and kind 34
// costs 0. A list that is too short would still compile and leave zeros at the end.
const std::array<int16_t, SoulBound::monsterIDCount> SoulBound::classicParamCosts = {
    0,     -10,   -20,   0,     0,    0,    0,    -10,  -30,  -90, -100,  0,    -10,  -30,  -140,
    0,     -30,   0,     -300,  -100, 0,    -30,  -30,  -300, -10, -500,  -500, -100, -700, -1500,
    -1000, -8000, -1000, -2500, 0,    -300, -300, -300, -300, 0,   -5000, -100, -100,
};

// Forced enchantments by soul kind, each given as an enchantment name and its param. Kinds absent
// from the list force nothing. The array size is part of the return type, so adding a set means
// changing the 9 here, in the static below and in the header.
const std::array<ForcedEnchantmentSet, 9>& SoulBound::MobileForcedEnchantmentSets()
{
    using F = ForcedEnchantment;
    // Built once, on the first call, and then shared by reference.
    static const std::array<ForcedEnchantmentSet, 9> sets = {{
        {static_cast<int32_t>(MobileTypes::VoraiLord),
         {F("PotentVs", 1), F("UserTakesDamage", 1), F("ExtraWeight", -1)}},
        {static_cast<int32_t>(MobileTypes::VoraiSeducer),
         {F("GoodRepWith", 5), F("ItemDeteriorates", 1), F("UserTakesDamage", 1), F("HealthLeech", 2),
          F("BadReactionsFrom", 1)}},
        {static_cast<int32_t>(MobileTypes::Vorgoth),
         {F("LowDamageVs", 1), F("BadReactionsFrom", 2), F("ItemDeteriorates", 2)}},
        {static_cast<int32_t>(MobileTypes::FireKollos), {F("CastWhenUsed", 12)}},
        {static_cast<int32_t>(MobileTypes::FireVorai),
         {F("EnhancesSkill", 9), F("CastWhenUsed", 12), F("BadReactionsFrom", 1)}},
        {static_cast<int32_t>(MobileTypes::FrostVorai),
         {F("EnhancesSkill", 9), F("CastWhenUsed", 11), F("ItemDeteriorates", 2)}},
        {static_cast<int32_t>(MobileTypes::Ghost),
         {F("FeatherWeight", -1), F("ItemDeteriorates", 2), F("LowDamageVs", 0)}},
        {static_cast<int32_t>(MobileTypes::Lich),
         {F("EnhancesSkill", 22), F("ItemDeteriorates", 1), F("LowDamageVs", 0)}},
        {static_cast<int32_t>(MobileTypes::Wraith),
         {F("RegensHealth", 2), F("ItemDeteriorates", 2), F("LowDamageVs", 0)}},
    }};
    return sets;
}

void SoulBound::SetProperties()
{
    // These two payload flags are the ones EnchantmentPayloadCallback acts on; a new branch there
    // needs its flag here as well.
    ItemEnchantment::SetProperties(properties, EffectKey, ItemMakerFlags::AlphaSortSecondaryList,
                                   Flags::Enchanted | Flags::Breaks);
}

std::string SoulBound::GroupName() const { return ItemEnchantment::Text(EffectKey); }

bool SoulBound::IsSoulGem(const KorvanmereCoreItem& item)
{
    return item.IsOfTemplate(ItemGroups::MiscItems, soulGemTemplate);
}

// The template alone does not make a star: the item must also carry the special artifact
// enchantment with param 9. An item without legacy enchantments is turned down before the list is
// read.
bool SoulBound::IsDerursStar(const KorvanmereCoreItem& item)
{
    if (!item.IsOfTemplate(ItemGroups::Jewellery, derursStarTemplate) || !item.LegacyEnchantments())
        return false;
    for (const KorvanmereEnchantment& enchantment : *item.LegacyEnchantments())
        if (enchantment.type == EnchantmentTypes::SpecialArtifactEffect && enchantment.param == derursStarParam)
            return true;
    return false;
}

void SoulBound::EnumerateFilledTraps()
{
    // Clears the previous counts first, so a repeated call does not add to them and a missing
    // player leaves all zeros.
    enumeratedTraps.fill(0);
    ItemCollection* items = PlayerItems();
    if (!items)
        return;
    // Soul gems first, then the stars, as the counts do not depend on order.
    for (int32_t i = 0; i < items->Count(); ++i)
    {
        const ItemPtr item = items->GetItemAt(i);
        if (!item || !(IsSoulGem(*item) || IsDerursStar(*item)))
            continue;
        // A trap that is empty or holds a soul outside the creature range is not counted.
        if (const std::optional<int32_t> soul = CreatureSoul(*item))
            ++enumeratedTraps[static_cast<size_t>(*soul)];
    }
}

std::vector<EnchantmentSettings> SoulBound::GetEnchantmentSettings()
{
    // Counts again on each request, as traps may have been filled or used since the last one.
    EnumerateFilledTraps();
    std::vector<EnchantmentSettings> choices;
    const std::vector<MobileEnemy>& enemies = EnemyBasics::Enemies();
    TextManager* text = TextManager::Instance();
    for (int32_t soul = 0; soul < monsterIDCount; ++soul)
    {
        // One choice per kind, however many traps hold it: three gems with kind 5 still give a
        // single entry.
        if (enumeratedTraps[static_cast<size_t>(soul)] <= 0)
            continue;
        // The soul kind is a position in the enemy table, and the name is looked up by the ID
        // found there. Past the end of the table the kind itself serves as the ID.
        const int32_t enemyID =
            soul < static_cast<int32_t>(enemies.size()) ? enemies[static_cast<size_t>(soul)].ID : soul;
        choices.push_back(ItemEnchantment::Choice(EffectKey, EnchantmentTypes::SoulBound, static_cast<int16_t>(soul),
                                                  text ? text->GetLocalizedEnemyName(enemyID) : std::string(),
                                                  classicParamCosts[static_cast<size_t>(soul)]));
    }
    return choices;
}

// Gems go before stars because a gem is lost with its soul, while a star stays with the player and
// can be filled again.
void SoulBound::RemoveFilledTrap(ItemCollection& items, MobileTypes soul)
{
    for (int32_t i = 0; i < items.Count(); ++i)
    {
        const ItemPtr item = items.GetItemAt(i);
        if (item && IsSoulGem(*item) && item->trappedSoulType == soul)
        {
            items.RemoveItem(item.get());
            // Stops after one removal: only one soul is paid, and the removal has changed the
            // collection this loop walks by index.
            return;
        }
    }
    // One soul is used up: only the first star holding it gives it.
    for (int32_t i = 0; i < items.Count(); ++i)
    {
        const ItemPtr item = items.GetItemAt(i);
        if (item && IsDerursStar(*item) && item->trappedSoulType == soul)
        {
            // Only the soul is cleared, which makes the star count as empty for the next soul
            // trap.
            item->trappedSoulType = MobileTypes::None;
            return;
        }
    }
}

std::optional<PayloadCallbackResults> SoulBound::EnchantmentPayloadCallback(
    EnchantmentPayloadFlags context, const std::optional<km::EnchantmentParam>& param, KorvanmereEntityBehaviour*,
    KorvanmereEntityBehaviour*, KorvanmereCoreItem*, int32_t)
{
    const std::optional<int32_t> soul = SoulParam(param);
    if (context == Flags::Enchanted && soul)
    {
        // The trap is taken from the player's own items, not from the entities or the item passed
        // to the callback, which are left unnamed.
        if (ItemCollection* items = PlayerItems())
            RemoveFilledTrap(*items, static_cast<MobileTypes>(*soul));
    }
    else if (context == Flags::Breaks && param)
    {
        // Asks for a single foe of the bound kind, with 4 and 20 as its nearest and farthest
        // distance.
        SceneObjectHelper::CreateFoeSpawner(false, static_cast<MobileTypes>(param->ClassicParam), 1, releaseMinDistance,
                                            releaseMaxDistance, nullptr, false);
    }
    // Both branches work by side effect, so the caller gets no results to apply.
    return std::nullopt;
}

// Returns a copy of the first set whose soul type equals the param. A Ghost soul gives three
// forced enchantments; a kind without a set, or no param, gives none.
std::optional<ForcedEnchantmentSet> SoulBound::GetForcedEnchantments(const std::optional<km::EnchantmentParam>& param)
{
    if (!param)
        return std::nullopt;
    for (const ForcedEnchantmentSet& set : MobileForcedEnchantmentSets())
        if (set.soulType == param->ClassicParam)
            return set;
    return std::nullopt;
}

} // namespace km
