// The item's behaviour: pictures, kind tests, weight and stacking, sounds,
// weapon and armour values, condition and breaking, quest links and
// enchantments.
#include "rules/items/KorvanmereCoreItem.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameServices.h"
#include "core/settings/SettingsManager.h"
#include "rules/RulesServices.h"
#include "rules/RulesText.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/items/ItemCollection.h"
#include "rules/items/ItemEnums.h"
#include "rules/items/ItemEquipTable.h"
#include "rules/items/ItemHelper.h"
#include "ui/root/KorvanmereUI.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace km {

namespace {

using Proficiency = KMCareer::ProficiencyFlags;

// Equip sound, swing sound and proficiency of each weapon, Dagger (113) to
// Long_Bow (130).
struct WeaponRow
{
    SoundClips equip;
    SoundClips swing;
    // GetWeaponSkillUsed hands this out as a number, and GetWeaponSkillIDAsShort turns that number
    // into a skill.
    Proficiency proficiency;
};

// The two bounds set both the table's size and the range WeaponRowOf accepts, so a weapon outside
// them has no row.
constexpr int32_t FirstWeapon = static_cast<int32_t>(Weapons::Dagger);
constexpr int32_t LastWeapon = static_cast<int32_t>(Weapons::Long_Bow);

// Rows are found by position, so they must stand in the order of the template indices: template
// 121 is offset 8, the Katana row. A surplus row does not compile, but a row left out does, and
// shifts those after it.
constexpr std::array<WeaponRow, LastWeapon - FirstWeapon + 1> kWeaponTable{{
    {SoundClips::EquipShortBlade, SoundClips::SwingHighPitch, Proficiency::ShortBlades},       // Dagger
    {SoundClips::EquipShortBlade, SoundClips::SwingHighPitch, Proficiency::ShortBlades},       // Tanto
    {SoundClips::EquipStaff, SoundClips::SwingMediumPitch, Proficiency::BluntWeapons},         // Staff
    {SoundClips::EquipShortBlade, SoundClips::SwingHighPitch, Proficiency::ShortBlades},       // Shortsword
    {SoundClips::EquipShortBlade, SoundClips::SwingMediumPitch, Proficiency::ShortBlades},     // Wakazashi
    {SoundClips::EquipLongBlade, SoundClips::SwingMediumPitch, Proficiency::LongBlades},       // Broadsword
    {SoundClips::EquipLongBlade, SoundClips::SwingMediumPitch, Proficiency::LongBlades},       // Saber
    {SoundClips::EquipLongBlade, SoundClips::SwingMediumPitch, Proficiency::LongBlades},       // Longsword
    {SoundClips::EquipLongBlade, SoundClips::SwingLowPitch, Proficiency::LongBlades},          // Katana
    {SoundClips::EquipTwoHandedBlade, SoundClips::SwingLowPitch, Proficiency::LongBlades},     // Claymore
    {SoundClips::EquipTwoHandedBlade, SoundClips::SwingLowPitch, Proficiency::LongBlades},     // Dai_Katana
    {SoundClips::EquipMaceOrHammer, SoundClips::SwingMediumPitch, Proficiency::BluntWeapons},  // Mace
    {SoundClips::EquipFlail, SoundClips::SwingLowPitch, Proficiency::BluntWeapons},            // Flail
    {SoundClips::EquipMaceOrHammer, SoundClips::SwingLowPitch, Proficiency::BluntWeapons},     // Warhammer
    {SoundClips::EquipAxe, SoundClips::SwingLowPitch, Proficiency::Axes},                      // Battle_Axe
    {SoundClips::EquipAxe, SoundClips::SwingMediumPitch, Proficiency::Axes},                   // War_Axe
    {SoundClips::EquipBow, SoundClips::ArrowShoot, Proficiency::MissileWeapons},               // Short_Bow
    {SoundClips::EquipBow, SoundClips::ArrowShoot, Proficiency::MissileWeapons},               // Long_Bow
}};

// Looks only at the template index, not at the item group. The result points into the constant
// table, so it stays valid, and callers must be ready for null.
const WeaponRow* WeaponRowOf(int32_t templateIndex)
{
    if (templateIndex < FirstWeapon || templateIndex > LastWeapon)
        return nullptr;
    return &kWeaponTable[static_cast<size_t>(templateIndex - FirstWeapon)];
}

// Gives an enumerator's number so that it can be compared with a template index.
int32_t Kind(auto value)
{
    return static_cast<int32_t>(value);
}

// Compares the index alone, so the caller must pass a template index and not a group index.
bool IsCloakTemplate(int32_t index)
{
    return index == Kind(MensClothing::Casual_cloak) || index == Kind(MensClothing::Formal_cloak) ||
           index == Kind(WomensClothing::Casual_cloak) || index == Kind(WomensClothing::Formal_cloak);
}

// The garments that can be worn several ways.
bool HasWearingVariants(ItemGroups group, int32_t index)
{
    // These are template indices, as NextVariant passes them. The women's list below is the men's
    // list moved up by 37: 154 becomes 191, and the run 165 to 172 becomes 202 to 209. Here the
    // group is checked as well as the index.
    if (group == ItemGroups::MensClothing)
        return index == 154 || index == 155 || index == 161 || index == 163 || (index >= 165 && index <= 172);
    if (group == ItemGroups::WomensClothing)
        return index == 191 || index == 192 || index == 198 || index == 200 || (index >= 202 && index <= 209);
    return false;
}

// The name of an enchantment type, as effect keys spell it.
std::string EnchantmentTypeName(EnchantmentTypes type)
{
    // Indexed by the number of the enchantment type, so the order must follow the EnchantmentTypes
    // enumeration; VampiricEffect, for example, stands at 6. GetCombinedEnchantmentSettings uses
    // these strings as effect keys, so a changed spelling changes the key it gives out.
    static constexpr std::array<const char*, 27> names{
        "CastWhenUsed",      "CastWhenHeld",    "CastWhenStrikes", "ExtraSpellPts",     "PotentVs",
        "RegensHealth",      "VampiricEffect",  "IncreasedWeightAllowance", "RepairsObjects", "AbsorbsSpells",
        "EnhancesSkill",     "FeatherWeight",   "StrengthensArmor", "ImprovesTalents",  "GoodRepWith",
        "SoulBound",         "ItemDeteriorates", "UserTakesDamage", "VisionProblems",   "WalkingProblems",
        "LowDamageVs",       "HealthLeech",     "BadReactionsFrom", "ExtraWeight",      "WeakensArmor",
        "BadRepWith",        "SpecialArtifactEffect"};
    const auto index = static_cast<int32_t>(type);
    // The bounds test comes before the array access, so a type outside 0 to 26 gives the text
    // "None" and reads nothing beyond the array.
    return index >= 0 && index < static_cast<int32_t>(names.size()) ? names[static_cast<size_t>(index)] : "None";
}

} // namespace

// ------------------------------------------------------------------ pictures

namespace {

// The archive and the record getter both ask this one test, so the two numbers always belong to
// the same picture. A kind added here switches both together.
bool UsesWorldPicture(const KorvanmereCoreItem& item)
{
    const ItemGroups group = item.ItemGroup();
    return group == ItemGroups::UselessItems1 || item.IsIngredient() ||
           item.IsOfTemplate(ItemGroups::Weapons, Kind(Weapons::Arrow)) || group == ItemGroups::ReligiousItems ||
           group == ItemGroups::MiscItems;
}

} // namespace

int32_t KorvanmereCoreItem::InventoryTextureArchive() const
{
    return UsesWorldPicture(*this) ? worldTextureArchive : playerTextureArchive;
}

int32_t KorvanmereCoreItem::InventoryTextureRecord() const
{
    if (UsesWorldPicture(*this))
        return worldTextureRecord;
    // An artifact keeps the record stored on the item even if its template has variants; the
    // variant sum below would replace its own picture with one of the ordinary kind.
    if (IsArtifact() || TotalVariants() == 0)
        return playerTextureRecord;
    // A cloak's variant pictures start one record after the template's own.
    const int32_t cloak = IsCloakTemplate(TemplateIndex()) ? 1 : 0;
    // Counts from the template's record, not from the item's stored one. With a template record of
    // 10 and variant 2, a cloak shows record 13 and another garment 12.
    return ItemTemplate().playerTextureRecord + cloak + currentVariant;
}

// ------------------------------------------------------------------ kind tests

bool KorvanmereCoreItem::HasLegacyEnchantments() const
{
    // The array may hold entries of type None, so its mere presence proves nothing: an absent
    // array, an empty one and one with only None entries all count as not enchanted.
    return legacyMagic && std::any_of(legacyMagic->begin(), legacyMagic->end(), [](const KorvanmereEnchantment& e) {
               return e.type != EnchantmentTypes::None;
           });
}

bool KorvanmereCoreItem::IsEnchanted() const
{
    return HasLegacyEnchantments() || HasCustomEnchantments();
}

bool KorvanmereCoreItem::IsIdentified() const
{
    // The flag matters only for an enchanted item, so a plain item that later gains enchantments
    // without the flag becomes unidentified. SetEnchantments sets the flag for that reason.
    return !IsEnchanted() || (flags & identifiedMask) != 0;
}

bool KorvanmereCoreItem::IsShield() const
{
    // The range test relies on the shield kinds being neighbours in the Armor enumeration, from
    // Buckler to Tower_Shield.
    const int32_t kind = TemplateIndex();
    return itemGroup == ItemGroups::Armor && kind >= Kind(Armor::Buckler) && kind <= Kind(Armor::Tower_Shield);
}

bool KorvanmereCoreItem::IsLightSource() const
{
    return IsOfTemplate(ItemGroups::UselessItems2, Kind(UselessItems2::Torch)) ||
           IsOfTemplate(ItemGroups::UselessItems2, Kind(UselessItems2::Lantern)) ||
           IsOfTemplate(ItemGroups::UselessItems2, Kind(UselessItems2::Candle)) ||
           IsOfTemplate(ItemGroups::ReligiousItems, Kind(ReligiousItems::Holy_candle));
}

int32_t KorvanmereCoreItem::ConditionPercentage() const
{
    // Also keeps the division below from dividing by zero.
    if (maxCondition < 1)
        return 100;
    // Multiplying first keeps the fraction that integer division would lose: 50 of 150 gives 5000
    // / 150 = 33, while dividing first would give 0. The result is rounded down, so 1 of 150 shows
    // as 0 percent although the item is not broken.
    return currentCondition * 100 / maxCondition;
}

float KorvanmereCoreItem::EffectiveUnitWeightInKg() const
{
    return ItemTemplate().hasNoEncumbrance ? 0.0f : weightInKg;
}

bool KorvanmereCoreItem::IsStackable() const
{
    // This test comes first and settles the matter for summoned items: the equipped, quest and
    // enchantment tests and the formula are not asked about them.
    if (IsSummoned())
        return IsOfTemplate(ItemGroups::Weapons, Kind(Weapons::Arrow));
    if (IsEquipped() || isQuestItem || IsEnchanted())
        return false;
    return FormulaHelper::IsItemStackable(*this);
}

void KorvanmereCoreItem::NextVariant()
{
    if (!HasWearingVariants(itemGroup, TemplateIndex()))
        return;
    // Wraps round after the last variant: with three variants the order is 0, 1, 2, 0. The result
    // goes straight into the field, so a derived class's SetCurrentVariant is not called.
    const int32_t next = CurrentVariant() + 1;
    currentVariant = next >= TotalVariants() ? 0 : next;
}

void KorvanmereCoreItem::SetPotionRecipeKey(int32_t key)
{
    // The recipe lookup is a hook that may not be set; the item then stays as it was.
    if (!RulesServices::GetPotionRecipe)
        return;
    const std::optional<RulesServices::PotionRecipe> recipe = RulesServices::GetPotionRecipe(key);
    if (!recipe)
        return;
    potionRecipeKey = key;
    value = recipe->Price;
    // A written recipe takes the key and the price too but keeps its own picture; only the potion
    // itself changes its look.
    if (IsPotion())
        worldTextureRecord = recipe->textureRecord;
}

// ------------------------------------------------------------------ sounds and combat

SoundClips KorvanmereCoreItem::GetEquipSound() const
{
    switch (itemGroup)
    {
    case ItemGroups::Armor:
        // Asked before the material, so a leather helm or a chain shield still sounds like plate.
        if (IsShield() || TemplateIndex() == Kind(Armor::Helm))
            return SoundClips::EquipPlate;
        if (nativeMaterialValue == Kind(ArmorMaterialTypes::Leather))
            return SoundClips::EquipLeather;
        if (nativeMaterialValue == Kind(ArmorMaterialTypes::Chain))
            return SoundClips::EquipChain;
        return SoundClips::EquipPlate;
    case ItemGroups::Weapons:
        // A kind of the weapons group outside the table has no row and falls through to None.
        if (const WeaponRow* row = WeaponRowOf(TemplateIndex()))
            return row->equip;
        return SoundClips::None;
    case ItemGroups::MensClothing:
    case ItemGroups::WomensClothing: return SoundClips::EquipClothing;
    case ItemGroups::Gems:
    case ItemGroups::Jewellery: return SoundClips::EquipJewellery;
    default: return SoundClips::None;
    }
}

SoundClips KorvanmereCoreItem::GetSwingSound() const
{
    // Goes by the template index without asking the group; an item that is no listed weapon gets
    // None.
    const WeaponRow* row = WeaponRowOf(TemplateIndex());
    return row ? row->swing : SoundClips::None;
}

int32_t KorvanmereCoreItem::GetWeaponSkillUsed() const
{
    const WeaponRow* row = WeaponRowOf(TemplateIndex());
    return row ? static_cast<int32_t>(row->proficiency) : -1;
}

int16_t KorvanmereCoreItem::GetWeaponSkillIDAsShort() const
{
    // Starts from the virtual GetWeaponSkillUsed, so a derived class that overrides only that one
    // changes the skill here as well. Its -1 for non-weapons matches no case and comes out as -1
    // again.
    switch (static_cast<Proficiency>(GetWeaponSkillUsed()))
    {
    case Proficiency::ShortBlades: return static_cast<int16_t>(KMCareer::Skills::ShortBlade);
    case Proficiency::LongBlades: return static_cast<int16_t>(KMCareer::Skills::LongBlade);
    case Proficiency::Axes: return static_cast<int16_t>(KMCareer::Skills::Axe);
    case Proficiency::BluntWeapons: return static_cast<int16_t>(KMCareer::Skills::BluntWeapon);
    case Proficiency::MissileWeapons: return static_cast<int16_t>(KMCareer::Skills::Archery);
    default: return -1;
    }
}

// The base damage of the weapon kind (the combat formulas' table, or a
// mod's replacement).
int32_t KorvanmereCoreItem::GetBaseDamageMin() const
{
    return FormulaHelper::CalculateWeaponMinDamage(static_cast<Weapons>(TemplateIndex()));
}

int32_t KorvanmereCoreItem::GetBaseDamageMax() const
{
    return FormulaHelper::CalculateWeaponMaxDamage(static_cast<Weapons>(TemplateIndex()));
}

int32_t KorvanmereCoreItem::GetWeaponMaterialModifier() const
{
    // Indexed by the material value: 0 gives -1, 4 gives 2 and 9 gives 6. The range test below
    // guards the array access, and values outside 0 to 9 count as 0.
    static constexpr std::array<int32_t, 10> modifiers{-1, 0, 0, 1, 2, 3, 3, 4, 5, 6};
    return nativeMaterialValue >= 0 && nativeMaterialValue <= 9 ? modifiers[static_cast<size_t>(nativeMaterialValue)]
                                                                : 0;
}

int32_t KorvanmereCoreItem::GetMaterialArmorValue() const
{
    // A shield leaves here, so neither its material nor the halving for artifacts below touches
    // its value.
    if (IsShield())
        return GetShieldArmorValue();
    int32_t armor = 0;
    switch (static_cast<ArmorMaterialTypes>(nativeMaterialValue))
    {
    case ArmorMaterialTypes::Leather: armor = 3; break;
    case ArmorMaterialTypes::Chain:
    case ArmorMaterialTypes::Chain2: armor = 6; break;
    case ArmorMaterialTypes::Iron: armor = 7; break;
    case ArmorMaterialTypes::Steel:
    case ArmorMaterialTypes::Silver: armor = 9; break;
    case ArmorMaterialTypes::Elven: armor = 11; break;
    case ArmorMaterialTypes::Dwarven: armor = 13; break;
    case ArmorMaterialTypes::Mithril:
    case ArmorMaterialTypes::Adamantium: armor = 15; break;
    case ArmorMaterialTypes::Ebony: armor = 17; break;
    case ArmorMaterialTypes::Orcish: armor = 19; break;
    case ArmorMaterialTypes::Voraic: armor = 21; break;
    default: armor = 0; break;
    }
    // The halving drops the fraction: an Ebony artifact goes from 17 to 8, a Voraic one from 21 to
    // 10. It must follow the switch, which sets the full value.
    if (IsArtifact() && itemGroup == ItemGroups::Armor)
        armor >>= 1;
    return armor;
}

int32_t KorvanmereCoreItem::GetShieldArmorValue() const
{
    switch (static_cast<Armor>(TemplateIndex()))
    {
    case Armor::Buckler: return 1;
    case Armor::Round_Shield: return 2;
    case Armor::Kite_Shield: return 3;
    case Armor::Tower_Shield: return 4;
    default: return 0;
    }
}

std::vector<BodyParts> KorvanmereCoreItem::GetShieldProtectedBodyParts() const
{
    // Round and kite shields cover the same parts and differ only in GetShieldArmorValue, 2
    // against 3; only the tower shield also covers the head.
    switch (static_cast<Armor>(TemplateIndex()))
    {
    case Armor::Round_Shield:
    case Armor::Kite_Shield: return {BodyParts::LeftArm, BodyParts::Hands, BodyParts::Legs};
    case Armor::Tower_Shield: return {BodyParts::Head, BodyParts::LeftArm, BodyParts::Hands, BodyParts::Legs};
    case Armor::Buckler: return {BodyParts::LeftArm, BodyParts::Hands};
    default: return {};
    }
}

// GetBodyPartForEquipSlot is the reverse of this mapping. Change the two together, or a part
// turned into a slot and back would no longer come out the same.
EquipSlots KorvanmereCoreItem::GetEquipSlotForBodyPart(BodyParts bodyPart)
{
    switch (bodyPart)
    {
    case BodyParts::Head: return EquipSlots::Head;
    case BodyParts::RightArm: return EquipSlots::RightArm;
    case BodyParts::LeftArm: return EquipSlots::LeftArm;
    case BodyParts::Chest: return EquipSlots::ChestArmor;
    case BodyParts::Hands: return EquipSlots::Gloves;
    case BodyParts::Legs: return EquipSlots::LegsArmor;
    case BodyParts::Feet: return EquipSlots::Feet;
    default: return EquipSlots::None;
    }
}

// Slots that protect no body part, such as those missing from this list, answer None, so callers
// must allow for it.
BodyParts KorvanmereCoreItem::GetBodyPartForEquipSlot(EquipSlots slot)
{
    switch (slot)
    {
    case EquipSlots::Head: return BodyParts::Head;
    case EquipSlots::RightArm: return BodyParts::RightArm;
    case EquipSlots::LeftArm: return BodyParts::LeftArm;
    case EquipSlots::ChestArmor: return BodyParts::Chest;
    case EquipSlots::Gloves: return BodyParts::Hands;
    case EquipSlots::LegsArmor: return BodyParts::Legs;
    case EquipSlots::Feet: return BodyParts::Feet;
    default: return BodyParts::None;
    }
}

bool KorvanmereCoreItem::UseItem(ItemCollection&)
{
    return false;
}

// The template's enchantment points raised by the metal (or a mod's replacement).
int32_t KorvanmereCoreItem::GetEnchantmentPower() const
{
    return FormulaHelper::GetItemEnchantmentPower(this);
}

// ------------------------------------------------------------------ condition

void KorvanmereCoreItem::LowerCondition(int32_t amount, KorvanmereEntity* unequipFromOwner,
                                        ItemCollection* removeFromCollectionWhenBreaks)
{
    currentCondition -= amount;
    // Everything below is the breaking of the item. It also runs again if an item already at 0 is
    // lowered once more.
    if (currentCondition > 0)
        return;
    // Stops the condition going negative: 3 lowered by 10 ends at 0, not -7. It is done first, so
    // the payloads below already see a broken item.
    currentCondition = 0;

    const int32_t kind = TemplateIndex();
    // These three kinds are named in the plural and need the other sentence.
    const bool plural = itemGroup == ItemGroups::Armor &&
                        (kind == Kind(Armor::Boots) || kind == Kind(Armor::Gauntlets) || kind == Kind(Armor::Greaves));
    std::string message = RulesText::Text(plural ? "itemHasBrokenPlural" : "itemHasBroken");
    RulesText::ReplaceAll(message, "%s", LongName());
    if (GameServices::AddHUDText)
        GameServices::AddHUDText(message);

    // Keeps the item alive while it leaves its slots and its collection.
    const ItemPtr self = removeFromCollectionWhenBreaks ? removeFromCollectionWhenBreaks->GetItem(uid) : nullptr;
    // The item leaves its slots before its Breaks payloads run, and leaves the collection only
    // after them, so the payloads still find it there. Without an owner neither the unequipping
    // nor the payloads happen.
    if (unequipFromOwner)
    {
        UnequipItem(unequipFromOwner);
        RulesServices::ItemPayloads(*unequipFromOwner, EnchantmentPayloadFlags::Breaks, *this,
                                    &unequipFromOwner->Items(), 0);
    }
    // When magic repairs are allowed, the broken item stays in the collection at condition 0.
    if (removeFromCollectionWhenBreaks && !KorvanmereCore::Settings().AllowMagicRepairs())
        removeFromCollectionWhenBreaks->RemoveItem(this);
}

void KorvanmereCoreItem::UnequipItem(KorvanmereEntity* owner)
{
    // SetEnchantments passes its owner on unchecked, so null must be accepted here.
    if (!owner)
        return;
    km::ItemEquipTable& table = owner->ItemEquipTable();
    // The loop goes on after a match, because the same object may sit in more than one slot.
    for (int32_t slot = 0; slot < km::ItemEquipTable::equipTableLength; ++slot)
    {
        const auto equipSlot = static_cast<EquipSlots>(slot);
        // Compares the object itself, not the uid or the kind, so an equal item in another slot
        // stays on.
        if (table.GetItem(equipSlot).get() != this)
            continue;
        // The returned pointer is held until the end of this pass, so the item is still alive when
        // it is handed to the armour update, even if the slot held the last other reference.
        const ItemPtr removed = table.UnequipItem(equipSlot);
        owner->UpdateEquippedArmorValues(*this, false);
    }
}

// ------------------------------------------------------------------ quests and names

void KorvanmereCoreItem::LinkQuestItem(uint64_t quest, const Symbol& symbol)
{
    // The symbol, the quest uid and the mark are set together and cleared together by
    // MakePermanent. While the mark is set, IsStackable refuses an item that is not summoned.
    // Linking again replaces the earlier link.
    questItemSymbol = symbol;
    questUID = quest;
    isQuestItem = true;
}

void KorvanmereCoreItem::MakePermanent()
{
    // An item without a link is left alone, so calling this twice does no harm.
    if (!isQuestItem)
        return;
    questItemSymbol.reset();
    questUID = 0;
    isQuestItem = false;
}

void KorvanmereCoreItem::RenameItem(const std::string& name)
{
    if (!name.empty())
        shortName = name;
}

// ------------------------------------------------------------------ enchantments

void KorvanmereCoreItem::SetEnchantments(const std::vector<EnchantmentSettings>& enchantments,
                                         KorvanmereEntity* owner)
{
    if (enchantments.empty())
        throw std::runtime_error("SetEnchantments() enchantments cannot be null or empty.");
    constexpr size_t MaxEnchantments = 10;
    // Entries past the tenth are dropped without an error: of 12 entries the last two are neither
    // checked, run nor stored.
    const size_t count = std::min(enchantments.size(), MaxEnchantments);

    // Every entry is checked before anything runs or changes.
    std::vector<KorvanmereEnchantment> classic;
    std::vector<CustomEnchantment> custom;
    for (size_t i = 0; i < count; ++i)
    {
        const EnchantmentSettings& entry = enchantments[i];
        if (entry.EffectKey.empty())
            throw std::runtime_error(fmt::format("SetEnchantments() effect key is null or empty at index {0}", i));
        // The custom parameter alone decides the kind of entry: empty means classic, anything else
        // custom, and a custom entry's ClassicType is not looked at.
        if (entry.CustomParam.empty())
        {
            if (entry.ClassicType == EnchantmentTypes::None)
                throw std::runtime_error(
                    fmt::format("SetEnchantments() not a valid enchantment type at index {0}", i));
            // The effect key of a classic entry is not stored; GetCombinedEnchantmentSettings
            // builds it again from the type and the parameter.
            classic.push_back(KorvanmereEnchantment{entry.ClassicType, entry.ClassicParam});
        }
        else
            custom.push_back(CustomEnchantment{entry.EffectKey, entry.CustomParam});
    }
    if (classic.empty() && custom.empty())
        throw std::runtime_error("SetEnchantments() no enchantments provided");

    // Works from the settings passed in, since the classic list no longer has the effect keys. The
    // payloads run while the item still carries its old enchantments and may still be worn.
    if (RulesServices::RunEnchantedPayload)
        for (size_t i = 0; i < count; ++i)
            RulesServices::RunEnchantedPayload(enchantments[i].EffectKey,
                                               EnchantmentParam{enchantments[i].ClassicParam,
                                                                enchantments[i].CustomParam},
                                               *this);
    // Comes before the replacement, so the item leaves its slots with the enchantments it was worn
    // with.
    UnequipItem(owner);
    // Both lists are replaced, not extended. Each optional is present afterwards even if its list
    // is empty, so callers should ask HasLegacyEnchantments or HasCustomEnchantments and not just
    // whether the list exists.
    legacyMagic = std::move(classic);
    customMagic = std::move(custom);
    IdentifyItem();
}

std::optional<std::vector<EnchantmentSettings>> KorvanmereCoreItem::GetCombinedEnchantmentSettings() const
{
    if (!IsEnchanted())
        return std::nullopt;
    std::vector<EnchantmentSettings> settings;
    if (legacyMagic)
        for (const KorvanmereEnchantment& enchantment : *legacyMagic)
        {
            // Unused entries of the classic array are passed over, so the result may be shorter
            // than the array.
            if (enchantment.type == EnchantmentTypes::None)
                continue;
            EnchantmentSettings setting;
            // The type alone does not tell which artifact is meant, so the parameter, which is the
            // artifact's sub-type, supplies the key.
            if (enchantment.type == EnchantmentTypes::SpecialArtifactEffect)
                setting.EffectKey = std::string(ItemHelper::ArtifactSubTypeName(enchantment.param));
            else
                setting.EffectKey = EnchantmentTypeName(enchantment.type);
            // CustomParam is left unset here; that is how SetEnchantments recognises a classic
            // entry if the settings are passed back to it.
            setting.ClassicType = enchantment.type;
            setting.ClassicParam = enchantment.param;
            settings.push_back(std::move(setting));
        }
    if (customMagic)
        for (const CustomEnchantment& enchantment : *customMagic)
        {
            // An item whose custom entries all lack a key still counts as enchanted, so the result
            // can be an empty list and not only an absent one.
            if (enchantment.EffectKey.empty())
                continue;
            EnchantmentSettings setting;
            setting.EffectKey = enchantment.EffectKey;
            setting.ClassicType = EnchantmentTypes::None;
            setting.ClassicParam = 0;
            setting.CustomParam = enchantment.CustomParam;
            settings.push_back(std::move(setting));
        }
    return settings;
}

bool KorvanmereCoreItem::ContainsEnchantment(EnchantmentTypes type, int16_t param) const
{
    // Type and parameter must both match in the same entry; an absent array answers false.
    return legacyMagic && std::any_of(legacyMagic->begin(), legacyMagic->end(), [&](const KorvanmereEnchantment& e) {
               return e.type == type && e.param == param;
           });
}

bool KorvanmereCoreItem::ContainsEnchantment(const std::string& key, const std::string& param) const
{
    return customMagic && std::any_of(customMagic->begin(), customMagic->end(), [&](const CustomEnchantment& e) {
               return e.EffectKey == key && e.CustomParam == param;
           });
}

void KorvanmereCoreItem::RaiseOnWeaponStrikeEvent(KorvanmereEntityBehaviour* receiver, int32_t damage)
{
    OnWeaponStrike.Raise(*this, receiver, damage);
}

} // namespace km
