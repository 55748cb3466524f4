#pragma once

#include "rules/items/EquipSlots.h"
#include "player/weapons/ItemHands.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace km {

class ItemCollection;
class KorvanmereCoreItem;
class KorvanmereEntity;
using ItemPtr = std::shared_ptr<KorvanmereCoreItem>;

// What one entity wears and wields: 27 slots of one item each, indexed by
// EquipSlots. It picks an item's slot (armour by piece, clothing by garment,
// jewellery and gems into pairs filled first slot first, weapons by how they
// are held), frees both hands for a two-handed weapon, starts and stops the
// item's equip payloads through magic, and saves itself as 27 item uids
// (the items themselves are saved with the entity's collection). It never
// changes armour values: callers ask the entity. Main thread only.
class ItemEquipTable
{
public:
    static constexpr int32_t equipTableLength = 27;
    using Slots = std::array<ItemPtr, equipTableLength>;

    explicit ItemEquipTable(KorvanmereEntity* parentEntity);
    ~ItemEquipTable();
    ItemEquipTable(const ItemEquipTable&) = delete;
    ItemEquipTable& operator=(const ItemEquipTable&) = delete;

    static int32_t EquipTableLength() { return equipTableLength; }
    const Slots& EquipTable() const { return equipTable; }
    KorvanmereEntity* ParentEntity() const { return parentEntity; }

    // Empties every slot (the items and their payloads are not touched).
    void Clear();
    // The item in the slot; none for None.
    ItemPtr GetItem(EquipSlots slot) const;

    // Equips the item in its slot and answers the items it took off (none
    // when nothing was equipped). An arrow is refused first; one unit of a
    // stack is split off in the owner's collection and equipped (an owner
    // without the stack refuses it); an occupied slot needs `alwaysEquip`.
    std::optional<std::vector<ItemPtr>> EquipItem(const ItemPtr& item, bool alwaysEquip = true,
                                                  bool playEquipSounds = true);
    // The removed item; none for an open slot.
    ItemPtr UnequipItem(EquipSlots slot);
    // Empties the first slot holding an item of that uid.
    bool UnequipItem(const KorvanmereCoreItem* item);
    bool IsEquipped(const KorvanmereCoreItem* item) const;

    // The slot the item would take now.
    EquipSlots GetEquipSlot(const KorvanmereCoreItem& item) const;
    bool IsSlotOpen(EquipSlots slot) const;
    // The first slot when open, else the second when open, else the first.
    EquipSlots GetFirstSlot(EquipSlots first, EquipSlots second) const;
    bool IsUpperClothed() const;
    bool IsLowerClothed() const;

    // The uid of each slot's item, 0 for an empty slot.
    std::vector<uint64_t> SerializeEquipTable() const;
    // Fills the slots with the collection's items of those uids; an array
    // that is not 27 long, or no collection, changes nothing. No payloads
    // run and no sounds play.
    void DeserializeEquipTable(const std::vector<uint64_t>& data, const ItemCollection* items);

    static ItemHands GetItemHands(const KorvanmereCoreItem& item);

private:
    static size_t Index(EquipSlots slot) { return static_cast<size_t>(slot); }
    // Empties the slot into the list.
    void UnequipInto(EquipSlots slot, std::vector<ItemPtr>& list);
    void RunPayloads(KorvanmereCoreItem& item, bool equipping);

    KorvanmereEntity* parentEntity = nullptr;
    Slots equipTable{};
};

} // namespace km
