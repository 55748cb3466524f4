/*
 * Keeps the table of what an entity wears, one item per slot, and decides which slot and hands an
 * item needs. EquipItem finds the slot, empties the slots that conflict, then stores the item.
 * Equipping and unequipping update both the table and the item's own slot mark before the
 * enchantment payloads run, so the two views agree by then. Saves hold only uids by slot, so the
 * item collection has to be filled before the table is restored from them.
 */
#include "rules/items/ItemEquipTable.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "rules/RulesServices.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/items/ItemCollection.h"
#include "rules/items/ItemEnums.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "ui/root/KorvanmereUI.h"

namespace km {

namespace {

// Scoped enumerators do not convert to integers by themselves, and the range checks below need to
// compare them with a template index.
int32_t Kind(auto value)
{
    return static_cast<int32_t>(value);
}

} // namespace

ItemEquipTable::ItemEquipTable(KorvanmereEntity* parentEntity) : parentEntity(parentEntity) {}

ItemEquipTable::~ItemEquipTable() = default;

void ItemEquipTable::Clear()
{
    // Drops only the table's references. Unlike UnequipItem, this leaves the items' own slot marks
    // alone and runs no payloads.
    equipTable = Slots{};
}

ItemPtr ItemEquipTable::GetItem(EquipSlots slot) const
{
    if (slot == EquipSlots::None)
        return nullptr;
    return equipTable[Index(slot)];
}

bool ItemEquipTable::IsSlotOpen(EquipSlots slot) const
{
    // None counts as not open although nothing is worn there, so callers that treat "not open" as
    // "filled" must rule out None themselves.
    return slot != EquipSlots::None && !equipTable[Index(slot)];
}

EquipSlots ItemEquipTable::GetFirstSlot(EquipSlots first, EquipSlots second) const
{
    if (IsSlotOpen(first))
        return first;
    if (IsSlotOpen(second))
        return second;
    // With both slots filled the first is the one to be replaced: a third ring goes to Ring0 and
    // the ring in Ring1 stays.
    return first;
}

bool ItemEquipTable::IsUpperClothed() const
{
    return !IsSlotOpen(EquipSlots::ChestClothes) || !IsSlotOpen(EquipSlots::ChestArmor);
}

bool ItemEquipTable::IsLowerClothed() const
{
    return !IsSlotOpen(EquipSlots::LegsClothes);
}

bool ItemEquipTable::IsEquipped(const KorvanmereCoreItem* item) const
{
    if (!item)
        return false;
    // Items are matched by uid, so a different object carrying the same uid also counts as worn.
    for (const ItemPtr& held : equipTable)
        if (held && held->UID() == item->UID())
            return true;
    return false;
}

ItemHands ItemEquipTable::GetItemHands(const KorvanmereCoreItem& item)
{
    const ItemGroups group = item.ItemGroup();
    if (group != ItemGroups::Armor && group != ItemGroups::Weapons)
        return ItemHands::None;
    const int32_t kind = item.TemplateIndex();
    if (group == ItemGroups::Weapons)
        switch (static_cast<Weapons>(kind))
        {
        case Weapons::Dagger:
        case Weapons::Tanto:
        case Weapons::Shortsword:
        case Weapons::Wakazashi:
        case Weapons::Broadsword:
        case Weapons::Saber:
        case Weapons::Longsword:
        case Weapons::Katana:
        case Weapons::Mace:
        case Weapons::Battle_Axe: return ItemHands::Either;
        case Weapons::Staff:
        case Weapons::Claymore:
        case Weapons::Dai_Katana:
        case Weapons::Flail:
        case Weapons::Warhammer:
        case Weapons::War_Axe: return ItemHands::Both;
        case Weapons::Short_Bow:
        case Weapons::Long_Bow:
            // The setting changes the bow's slot too: as LeftOnly it goes to the left hand and can
            // share the hands with a one-handed weapon, as Both it goes to the right hand and
            // empties the left.
            return KorvanmereCore::Settings().BowLeftHandWithSwitching() ? ItemHands::LeftOnly : ItemHands::Both;
        default: break;
        }
    if (group == ItemGroups::Armor && kind >= Kind(Armor::Buckler) && kind <= Kind(Armor::Tower_Shield))
        return ItemHands::LeftOnly;
    // Reached by body armour, arrows and template indices the switch does not name, such as those
    // of mods; the item answers for itself.
    return item.GetItemHands();
}

EquipSlots ItemEquipTable::GetEquipSlot(const KorvanmereCoreItem& item) const
{
    // A slot named by the item itself overrides the tables below.
    if (const EquipSlots own = item.GetEquipSlot(); own != EquipSlots::None)
        return own;
    const int32_t kind = item.TemplateIndex();
    switch (item.ItemGroup())
    {
    case ItemGroups::Armor:
        switch (static_cast<Armor>(kind))
        {
        case Armor::Cuirass: return EquipSlots::ChestArmor;
        case Armor::Gauntlets: return EquipSlots::Gloves;
        case Armor::Greaves: return EquipSlots::LegsArmor;
        case Armor::Left_Pauldron: return EquipSlots::LeftArm;
        case Armor::Right_Pauldron: return EquipSlots::RightArm;
        case Armor::Helm: return EquipSlots::Head;
        case Armor::Boots: return EquipSlots::Feet;
        case Armor::Buckler:
        case Armor::Round_Shield:
        case Armor::Kite_Shield:
        case Armor::Tower_Shield: return EquipSlots::LeftHand;
        default: return EquipSlots::None;
        }
    case ItemGroups::Weapons:
    {
        const ItemHands hands = GetItemHands(item);
        const ItemPtr right = GetItem(EquipSlots::RightHand);
        // A two-handed weapon occupies only the RightHand entry, so LeftHand looks open beside it.
        // Without this check a Dagger, which fits either hand, would be sent to the left while a
        // Claymore stayed in the right. Left-only items pass on, since EquipItem removes the
        // two-handed weapon for them.
        if (right && GetItemHands(*right) == ItemHands::Both && hands != ItemHands::LeftOnly)
            return EquipSlots::RightHand;
        switch (hands)
        {
        // A second one-handed weapon goes to the left hand if that is free. With a sword on the
        // right and a shield on the left, the sword is the one replaced.
        case ItemHands::Either: return GetFirstSlot(EquipSlots::RightHand, EquipSlots::LeftHand);
        case ItemHands::Both:
        case ItemHands::RightOnly: return EquipSlots::RightHand;
        case ItemHands::LeftOnly: return EquipSlots::LeftHand;
        default: return EquipSlots::None;
        }
    }
    case ItemGroups::MensClothing:
        // The switch below sends unnamed kinds to the chest, so an index outside the list, such as
        // a mod's 300, has to be turned away first.
        if (kind < Kind(MensClothing::Straps) || kind > Kind(MensClothing::Champion_straps))
            return EquipSlots::None;
        switch (static_cast<MensClothing>(kind))
        {
        case MensClothing::Shoes:
        case MensClothing::Tall_Boots:
        case MensClothing::Boots:
        case MensClothing::Sandals: return EquipSlots::Feet;
        case MensClothing::Casual_pants:
        case MensClothing::Breeches:
        case MensClothing::Short_skirt:
        case MensClothing::Felkar_suit:
        case MensClothing::Loincloth:
        case MensClothing::Wrap:
        case MensClothing::Long_Skirt: return EquipSlots::LegsClothes;
        case MensClothing::Casual_cloak:
        // Cloak2 is tried before Cloak1, the reverse of the numbered pairs used for gems and
        // jewellery, so with both filled Cloak2 is replaced.
        case MensClothing::Formal_cloak: return GetFirstSlot(EquipSlots::Cloak2, EquipSlots::Cloak1);
        default: return EquipSlots::ChestClothes;
        }
    case ItemGroups::WomensClothing:
        if (kind < Kind(WomensClothing::Brassier) || kind > Kind(WomensClothing::Vest))
            return EquipSlots::None;
        switch (static_cast<WomensClothing>(kind))
        {
        case WomensClothing::Shoes:
        case WomensClothing::Tall_boots:
        case WomensClothing::Boots:
        case WomensClothing::Sandals: return EquipSlots::Feet;
        case WomensClothing::Casual_pants:
        case WomensClothing::Felkar_suit:
        case WomensClothing::Loincloth:
        case WomensClothing::Wrap:
        case WomensClothing::Long_skirt:
        case WomensClothing::Tights: return EquipSlots::LegsClothes;
        case WomensClothing::Casual_cloak:
        case WomensClothing::Formal_cloak: return GetFirstSlot(EquipSlots::Cloak2, EquipSlots::Cloak1);
        default: return EquipSlots::ChestClothes;
        }
    case ItemGroups::Gems: return GetFirstSlot(EquipSlots::Crystal0, EquipSlots::Crystal1);
    case ItemGroups::Jewellery:
        switch (static_cast<Jewellery>(kind))
        {
        case Jewellery::Amulet:
        case Jewellery::Torc:
        case Jewellery::Cloth_amulet: return GetFirstSlot(EquipSlots::Amulet0, EquipSlots::Amulet1);
        case Jewellery::Bracer: return GetFirstSlot(EquipSlots::Bracer0, EquipSlots::Bracer1);
        case Jewellery::Ring: return GetFirstSlot(EquipSlots::Ring0, EquipSlots::Ring1);
        case Jewellery::Bracelet: return GetFirstSlot(EquipSlots::Bracelet0, EquipSlots::Bracelet1);
        case Jewellery::Mark: return GetFirstSlot(EquipSlots::Mark0, EquipSlots::Mark1);
        default: return EquipSlots::None;
        }
    default: return EquipSlots::None;
    }
}

// An empty optional means the item was not equipped. An empty list means it was and displaced
// nothing, so callers must not treat the two alike.
std::optional<std::vector<ItemPtr>> ItemEquipTable::EquipItem(const ItemPtr& given, bool alwaysEquip,
                                                              bool playEquipSounds)
{
    if (!given)
        return std::nullopt;
    const EquipSlots slot = GetEquipSlot(*given);
    if (slot == EquipSlots::None)
        return std::nullopt;
    // An arrow is never equipped, so its stack is never split for it.
    if (given->IsOfTemplate(ItemGroups::Weapons, Kind(Weapons::Arrow)))
        return std::nullopt;

    // One unit of a stack, split off in the owner's own collection.
    ItemPtr item = given;
    // Only one unit is worn. From a stack of 5, SplitStack leaves 4 in the given entry and returns
    // a new entry with its own uid, which is what goes into the table. Without an owner there is
    // no collection to split in, so a stack is refused.
    if (item->IsAStack())
    {
        item = parentEntity ? parentEntity->Items().SplitStack(given, 1) : nullptr;
        if (!item)
            return std::nullopt;
    }

    std::vector<ItemPtr> unequipped;
    const ItemHands hands = GetItemHands(*item);
    // Both hands are emptied before the slot is tested, so a two-handed weapon bound for the right
    // hand finds it open even without alwaysEquip.
    if (item->ItemGroup() == ItemGroups::Weapons && hands == ItemHands::Both)
    {
        UnequipInto(EquipSlots::LeftHand, unequipped);
        UnequipInto(EquipSlots::RightHand, unequipped);
    }
    if (hands == ItemHands::LeftOnly)
        if (const ItemPtr right = GetItem(EquipSlots::RightHand); right && GetItemHands(*right) == ItemHands::Both)
            UnequipInto(EquipSlots::RightHand, unequipped);

    if (!IsSlotOpen(slot) && !alwaysEquip)
        return std::nullopt;
    UnequipInto(slot, unequipped);

    item->SetEquipSlot(slot);
    equipTable[Index(slot)] = item;
    if (playEquipSounds && KorvanmereUI::HasInstance())
        KorvanmereUI::Instance()->PlayOneShot(item->GetEquipSound());
    // Runs last, so payload code that looks at the table or the item already finds the item worn.
    RunPayloads(*item, true);
    return unequipped;
}

void ItemEquipTable::UnequipInto(EquipSlots slot, std::vector<ItemPtr>& list)
{
    if (ItemPtr removed = UnequipItem(slot))
        list.push_back(std::move(removed));
}

ItemPtr ItemEquipTable::UnequipItem(EquipSlots slot)
{
    // None needs its own test because IsSlotOpen is false for it, and it must not reach the table
    // access.
    if (IsSlotOpen(slot) || slot == EquipSlots::None)
        return nullptr;
    ItemPtr item = std::move(equipTable[Index(slot)]);
    equipTable[Index(slot)] = nullptr;
    item->SetEquipSlot(EquipSlots::None);
    RunPayloads(*item, false);
    return item;
}

bool ItemEquipTable::UnequipItem(const KorvanmereCoreItem* item)
{
    if (!item)
        return false;
    for (ItemPtr& held : equipTable)
        if (held && held->UID() == item->UID())
        {
            // The local pointer keeps the item alive through the payload call even if the table
            // held the last reference.
            const ItemPtr removed = std::move(held);
            held = nullptr;
            removed->SetEquipSlot(EquipSlots::None);
            RunPayloads(*removed, false);
            return true;
        }
    return false;
}

void ItemEquipTable::RunPayloads(KorvanmereCoreItem& item, bool equipping)
{
    // A table without an owner still tracks slots, but no enchantment reacts to the changes.
    if (!parentEntity)
        return;
    const EnchantmentPayloadFlags flags = equipping ? EnchantmentPayloadFlags::Equipped | EnchantmentPayloadFlags::Held
                                                    : EnchantmentPayloadFlags::Unequipped;
    RulesServices::ItemPayloads(*parentEntity, flags, item, &parentEntity->Items(), 0);
}

std::vector<uint64_t> ItemEquipTable::SerializeEquipTable() const
{
    // The position in the list is the slot, and 0 marks an empty one, so the length is the same
    // however much is worn.
    std::vector<uint64_t> uids(equipTableLength, 0);
    for (size_t i = 0; i < equipTable.size(); ++i)
        if (equipTable[i])
            uids[i] = equipTable[i]->UID();
    return uids;
}

void ItemEquipTable::DeserializeEquipTable(const std::vector<uint64_t>& data, const ItemCollection* items)
{
    // A missing collection or a list of another length leaves the current table as it was, since
    // the check comes before Clear.
    if (!items || data.size() != static_cast<size_t>(equipTableLength))
        return;
    Clear();
    for (size_t i = 0; i < data.size(); ++i)
        if (ItemPtr item = items->GetItem(data[i]))
        {
            item->SetEquipSlot(static_cast<EquipSlots>(i));
            equipTable[i] = std::move(item);
        }
}

} // namespace km
