/*
 * Builds the item maker's spell choices for enchanted items and answers the payload callbacks that
 * fire when such an item is used, strikes, is equipped, or passes a magic round. The base class
 * does the shared work: it turns a subclass's table into choices and turns a stored parameter back
 * into a castable bundle. Each subclass registers the payload flags it wants in SetProperties and
 * then checks the incoming context against them. Used and struck items report their wear through
 * the callback result, while held items lower their condition directly and return no result.
 */
#include "magic/effects/CastingEnchantments.h"

#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "magic/EntityEffectManager.h"
#include "magic/effects/ItemEnchantment.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PlayerEntity.h"
#include "text/TextManager.h"

#include <fmt/format.h>

#include <stdexcept>

namespace km {

namespace {

using Flags = EnchantmentPayloadFlags;
using Maker = ItemMakerFlags;

// Looked up afresh on each call and may be null, so callers test the result before using it.
EntityEffectBroker* Broker() { return SceneObject::FindObjectOfType<EntityEffectBroker>(true); }

// Gives an empty name when there is no text manager, so a choice can still be built.
std::string SpellName(int32_t id)
{
    TextManager* text = TextManager::Instance();
    return text ? text->GetLocalizedSpellName(id) : std::string();
}

// Folds a missing behaviour into a null manager, so one null test in a callback covers both cases.
EntityEffectManager* ManagerOf(KorvanmereEntityBehaviour* behaviour)
{
    return behaviour ? EntityEffectManager::Of(*behaviour) : nullptr;
}

} // namespace

// --- the shared part ---

std::string CastingEnchantment::GroupName() const { return ItemEnchantment::Text(Key()); }

// Reads properties.Key, so a subclass must set the key before calling this.
void CastingEnchantment::SetCastingProperties(ItemMakerFlags makerFlags, EnchantmentPayloadFlags payloadFlags)
{
    ItemEnchantment::SetProperties(properties, properties.Key, makerFlags, payloadFlags);
}

// Lists the table's spells in row order, followed by the broker's custom offers for this usage. A
// single failing row throws, so the caller gets the full list or none at all.
std::vector<EnchantmentSettings> CastingEnchantment::GetEnchantmentSettings()
{
    const EntityEffectBroker* broker = Broker();
    std::vector<EnchantmentSettings> choices;
    const std::string group = GroupName();
    for (const Row& row : Table())
    {
        SpellRecordData record;
        // A null broker counts as a failed lookup here, so any table with rows throws without one.
        // The null test after the loop therefore only matters for an empty table.
        if (!broker || !broker->GetClassicSpellRecord(row.spellID, record))
            throw std::runtime_error(fmt::format("Could not find classic spell record with ID '{0}'", row.spellID));
        // The spell ID becomes the classic parameter, which ClassicSpell later uses to find the
        // record again. For example, row {5, 250} gives parameter 5 at a cost of 250.
        EnchantmentSettings choice =
            ItemEnchantment::Choice(Key(), Type(), row.spellID, SpellName(row.spellID), row.cost);
        choice.PrimaryDisplayName = group;
        choices.push_back(std::move(choice));
    }
    if (!broker)
        return choices;
    for (const EntityEffectBroker::CustomSpellBundleOffer& offer : broker->GetCustomSpellBundleOffers(OfferUsage()))
    {
        EnchantmentSettings choice;
        choice.Version = 1;
        choice.EffectKey = Key();
        // The classic type and parameter are zeroed because a custom choice is identified by
        // CustomParam alone. ClassicSpell tests that string first, so the 0 is not looked up as a
        // spell ID.
        choice.ClassicType = static_cast<EnchantmentTypes>(0);
        choice.ClassicParam = 0;
        choice.CustomParam = offer.Key;
        choice.PrimaryDisplayName = group;
        choice.SecondaryDisplayName = offer.BundleSetttings.Name;
        choice.EnchantCost = offer.EnchantmentCost;
        choices.push_back(std::move(choice));
    }
    return choices;
}

// Works in two steps, the record lookup and then the conversion to settings, and the out
// parameters report the first step separately. A caller can thus tell an unknown spell from a
// known one that failed to convert. Both pointers are optional.
std::optional<EffectBundleSettings> CastingEnchantment::ClassicSpell(const std::optional<km::EnchantmentParam>& param,
                                                                     BundleTypes type, SpellRecordData* record,
                                                                     bool* recordFound)
{
    // A custom offer's spell is not cast from an item.
    EntityEffectBroker* broker = Broker();
    if (!param || !param->CustomParam.empty() || !broker)
        return std::nullopt;
    SpellRecordData spell;
    if (!broker->GetClassicSpellRecord(param->ClassicParam, spell))
        return std::nullopt;
    // Only ever set to true. The caller must initialise its flag to false, or a failed lookup
    // leaves the old value standing.
    if (recordFound)
        *recordFound = true;
    if (record)
        *record = spell;
    EffectBundleSettings settings;
    if (!broker->ClassicSpellRecordDataToEffectBundleSettings(spell, type, settings))
        return std::nullopt;
    return settings;
}

// --- cast when used ---

const std::array<CastingEnchantment::Row, 36> CastWhenUsed::classicSpells = {{
    {4, 330},   {5, 250},   {6, 540},   {7, 480},   {8, 380},   {9, 480},   {10, 1650}, {18, 900},  {11, 1560},
    {12, 1560}, {13, 1560}, {19, 1740}, {14, 470},  {15, 1020}, {16, 990},  {17, 1040}, {22, 1980}, {23, 1530},
    {24, 920},  {20, 1420}, {25, 840},  {26, 1650}, {33, 1020}, {27, 1300}, {28, 2290}, {29, 1020}, {34, 1610},
    {30, 1930}, {31, 760},  {35, 2140}, {36, 3030}, {32, 1750}, {40, 130},  {64, 360},  {60, 930},  {94, 480},
}};

void CastWhenUsed::SetProperties()
{
    properties.Key = EffectKey;
    SetCastingProperties(Maker::AllowMultiplePrimaryInstances | Maker::AlphaSortSecondaryList, Flags::Used);
}

// Casts for the user of the item. Spells aimed at the caster take effect at once; those with any
// other target type become the user's ready spell.
std::optional<PayloadCallbackResults> CastWhenUsed::EnchantmentPayloadCallback(
    EnchantmentPayloadFlags context, const std::optional<km::EnchantmentParam>& param,
    KorvanmereEntityBehaviour* sourceEntity, KorvanmereEntityBehaviour*, KorvanmereCoreItem* sourceItem, int32_t)
{
    EntityEffectManager* user = ManagerOf(sourceEntity);
    if (context != Flags::Used || !param || !user)
        return std::nullopt;
    // A worn-out item still reports its wear but casts nothing.
    if (!sourceItem || sourceItem->currentCondition > 0)
    {
        // A null item skips the condition test and still casts, with CastByItem left null. An item
        // at condition 1 casts as well; one at 0 does not.
        if (std::optional<EffectBundleSettings> settings = ClassicSpell(param, BundleTypes::Spell))
        {
            EntityEffectBundle bundle(std::move(*settings), sourceEntity);
            bundle.CastByItem = sourceItem;
            // The settings were moved into the bundle above, so the target type has to be read
            // from the bundle and no longer from the optional.
            if (bundle.Settings.TargetType == TargetTypes::CasterOnly)
                user->AssignBundle(bundle, AssignBundleFlags::BypassSavingThrows | AssignBundleFlags::BypassChance);
            else
                user->SetReadySpell(bundle, true);
        }
    }
    // Reports a loss of 10 whether or not a spell was found and cast. The item's condition is not
    // touched here; the figure goes back to whoever raised the payload.
    return PayloadCallbackResults{0, durabilityLossOnUse, false};
}

// --- cast when strikes ---

const std::array<CastingEnchantment::Row, 12> CastWhenStrikes::classicSpells = {{
    {50, 1620},
    {53, 780},
    {52, 1380},
    {54, 930},
    {56, 1830},
    {33, 1020},
    {20, 840},
    {25, 840},
    {16, 990},
    {7, 480},
    {55, 4230},
    {67, 1260},
}};

void CastWhenStrikes::SetProperties()
{
    properties.Key = EffectKey;
    SetCastingProperties(Maker::AllowMultiplePrimaryInstances | Maker::AlphaSortSecondaryList | Maker::WeaponOnly,
                         Flags::Strikes);
}

// Assigns the spell to the struck entity's manager while naming the striker as its caster. Saving
// throws and chance are not bypassed here, unlike a self-targeted spell from a used item.
std::optional<PayloadCallbackResults> CastWhenStrikes::EnchantmentPayloadCallback(
    EnchantmentPayloadFlags context, const std::optional<km::EnchantmentParam>& param,
    KorvanmereEntityBehaviour* sourceEntity, KorvanmereEntityBehaviour* targetEntity, KorvanmereCoreItem*,
    int32_t sourceDamage)
{
    EntityEffectManager* struck = ManagerOf(targetEntity);
    // A strike that did no damage neither casts nor wears the weapon, because it returns before
    // the loss is reported.
    if (context != Flags::Strikes || sourceDamage == 0 || !param || !struck)
        return std::nullopt;
    if (std::optional<EffectBundleSettings> settings = ClassicSpell(param, BundleTypes::Spell))
        struck->AssignBundle(EntityEffectBundle(std::move(*settings), sourceEntity),
                             AssignBundleFlags::ShowNonPlayerFailures);
    return PayloadCallbackResults{0, durabilityLossOnStrike, false};
}

// --- cast when held ---

const std::array<CastingEnchantment::Row, 25> CastWhenHeld::classicSpells = {{
    {37, 240},  {39, 1230}, {41, 170},  {10, 1650}, {42, 170},  {11, 1560}, {12, 1560}, {26, 1560}, {13, 1560},
    {6, 540},   {44, 210},  {45, 150},  {46, 1720}, {24, 920},  {47, 1720}, {4, 330},   {49, 1590}, {82, 1020},
    {83, 1200}, {84, 1200}, {85, 1200}, {86, 1200}, {87, 1200}, {88, 1200}, {89, 1200},
}};

void CastWhenHeld::SetProperties()
{
    properties.Key = EffectKey;
    // These three flags match the three branches of the callback. Subscribing to another one has
    // no effect until a branch handles it.
    SetCastingProperties(Maker::AllowMultiplePrimaryInstances | Maker::AlphaSortSecondaryList,
                         Flags::Equipped | Flags::MagicRound | Flags::RerollEffect);
}

std::optional<PayloadCallbackResults> CastWhenHeld::EnchantmentPayloadCallback(
    EnchantmentPayloadFlags context, const std::optional<km::EnchantmentParam>& param,
    KorvanmereEntityBehaviour* sourceEntity, KorvanmereEntityBehaviour*, KorvanmereCoreItem* sourceItem, int32_t)
{
    EntityEffectManager* holder = ManagerOf(sourceEntity);
    if (!param || !sourceItem || !holder)
        return std::nullopt;
    // The context is compared for equality, not as a mask, so the callback expects one flag per
    // call. A combined value would match none of the branches.
    if (context == Flags::Equipped)
        InstantiateSpellBundle(*param, sourceEntity, sourceItem, holder, false);
    else if (context == Flags::RerollEffect)
        InstantiateSpellBundle(*param, sourceEntity, sourceItem, holder, true);
    else if (context == Flags::MagicRound)
        ApplyDurabilityLoss(sourceItem, sourceEntity);
    return std::nullopt;
}

// Puts the held spell on the wearer, both on equipping and on a reroll; recast only decides
// whether the item pays for it.
void CastWhenHeld::InstantiateSpellBundle(const km::EnchantmentParam& param, KorvanmereEntityBehaviour* sourceEntity,
                                          KorvanmereCoreItem* sourceItem, EntityEffectManager* casterManager,
                                          bool recast)
{
    SpellRecordData record;
    bool found = false;
    const std::optional<EffectBundleSettings> settings =
        ClassicSpell(param, BundleTypes::HeldMagicItem, &record, &found);
    // An unknown spell or a custom parameter stops here, before the reroll time is stamped. A
    // record that was found but could not be converted goes on and is stamped without a cast.
    if (!found)
        return;
    Log::Message(fmt::format("CastWhenHeld callback found enchantment '{0}'", record.spellName));
    if (settings)
    {
        // Copies the settings instead of moving them, because the element type is still needed
        // below for the cast sound.
        EntityEffectBundle bundle(*settings, sourceEntity);
        // Ties the bundle to the worn item, where a used item is recorded in CastByItem instead.
        bundle.FromEquippedItem = sourceItem;
        bundle.AddRuntimeFlags(BundleRuntimeFlags::ItemRecastEnabled);
        // Only saving throws are bypassed, so the spell's own chance still counts, unlike the
        // self-targeted cast of a used item.
        casterManager->AssignBundle(bundle, AssignBundleFlags::BypassSavingThrows);
        if (casterManager->IsPlayerEntity())
            casterManager->PlayCastSound(sourceEntity, EntityEffectManager::GetCastSoundID(settings->ElementType),
                                         true);
        // Only the cast on equipping is charged. Charging rerolls too would take the full casting
        // cost from the item each time the spell is renewed.
        if (!recast)
        {
            KorvanmereEntity* entity = sourceEntity->Entity().get();
            sourceItem->LowerCondition(FormulaHelper::CalculateCastingCost(record, false), entity,
                                       entity ? &entity->Items() : nullptr);
        }
    }
    // Stamped after first casts and recasts alike, so the time of the last roll stays current for
    // both.
    sourceItem->timeEffectsLastRerolled = ItemEnchantment::ClassicMinuteNow();
}

void CastWhenHeld::ApplyDurabilityLoss(KorvanmereCoreItem* item, KorvanmereEntityBehaviour* entityBehaviour)
{
    if (!item || ItemEnchantment::InSyntheticTime())
        return;
    KorvanmereEntity* entity = entityBehaviour ? entityBehaviour->Entity().get() : nullptr;
    const auto* player = dynamic_cast<const PlayerEntity*>(entity);
    // A wearer that is not the player has no resting state of its own, so the current player's is
    // used. With no player at all the normal rate applies.
    if (!player)
        player = PlayerEntity::Current();
    // Awake, 12 counted rounds cost 3 points of condition (12 / 4); at rest, 120 rounds cost 2
    // (120 / 60).
    const int32_t period = player && player->IsResting() ? restingMagicItemDegradeRate : normalMagicItemDegradeRate;
    if (!ItemEnchantment::EveryNthRound(period))
        return;
    item->LowerCondition(1, entity, entity ? &entity->Items() : nullptr);
}

} // namespace km
