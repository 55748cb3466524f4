/*
 * Keeps an ordered list of shared item pointers together with a map from item UID to the same
 * pointer, and every add or removal has to change both so they stay in step. Items coming in
 * through the add, copy, transfer and import methods pass through one add routine, which first
 * tries to merge into a matching stack, then refuses a UID already held, and only then inserts.
 * Removal finds the list position through the map and erases from both. Item kinds registered by
 * class name live in one table shared by all collections, which loading uses to rebuild saved
 * items as their own class.
 */
#include "rules/items/ItemCollection.h"

#include "core/content/KorvanmereCore.h"
#include "engine/Log.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/items/ItemEnums.h"
#include "rules/items/ItemEquipTable.h"
#include "rules/items/ItemHelper.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "scene/QuestServices.h"
#include "time/WorldTime.h"

#include <algorithm>
#include <limits>

namespace km {

namespace {

// Position value meaning "not found"; callers test for it before erasing, because it is never a
// usable list position.
constexpr size_t npos = std::numeric_limits<size_t>::max();

std::unordered_map<std::string, ItemCollection::ItemClass>& Registry()
{
    // A function-local static is built on first use, so registration works even when called while
    // other globals are still being initialised.
    static std::unordered_map<std::string, ItemCollection::ItemClass> classes;
    return classes;
}

// The stack keys of two items match (the stacking tests come after).
bool SameStackKey(const KorvanmereCoreItem& a, const KorvanmereCoreItem& b)
{
    // Every field here must match, or merging would lose information: two otherwise equal items
    // with different disappearance times stay apart, as the merged stack can hold only one time.
    return a.itemGroup == b.itemGroup && a.message == b.message &&
           a.timeForItemToDisappear == b.timeForItemToDisappear && a.PotionRecipeKey() == b.PotionRecipeKey() &&
           a.GroupIndex() == b.GroupIndex();
}

} // namespace

ItemCollection::~ItemCollection() = default;

// The first registration of a name wins: emplace leaves an existing entry untouched and the result
// is then false.
bool ItemCollection::RegisterCustomItem(const std::string& itemClassName, ItemClass itemClass)
{
    KorvanmereCore::LogMessage("RegisterCustomItem: " + itemClassName, true);
    return Registry().emplace(itemClassName, std::move(itemClass)).second;
}

const std::unordered_map<std::string, ItemCollection::ItemClass>& ItemCollection::CustomItems()
{
    return Registry();
}

// After this, loading falls back to plain core items even for records that carry a class name,
// until the classes are registered again.
void ItemCollection::ResetCustomItems()
{
    Registry().clear();
}

// ------------------------------------------------------------------ entries

KorvanmereCoreItem& ItemCollection::Entry(size_t position) const
{
    // The unchecked cast relies on the add methods letting in core items only. The position must
    // be below the list size.
    return static_cast<KorvanmereCoreItem&>(*items_[position]);
}

ItemPtr ItemCollection::EntryPtr(size_t position) const
{
    return std::static_pointer_cast<KorvanmereCoreItem>(items_[position]);
}

// The map answers quickly for an unknown UID; a known one still needs a linear scan, since the map
// holds pointers and not positions, which shift with each insert or erase before them.
size_t ItemCollection::PositionOf(uint64_t uid) const
{
    const auto found = index.find(uid);
    if (found == index.end())
        return npos;
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i] == found->second)
            return i;
    return npos;
}

void ItemCollection::Erase(size_t position)
{
    // The map entry goes first because its UID is read from the list entry that the next step
    // destroys. Later entries move down by one, so positions taken earlier are stale afterwards.
    index.erase(Entry(position).UID());
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(position));
}

// ------------------------------------------------------------------ counts

int32_t ItemCollection::GetNumItems() const
{
    // Counts units rather than entries: entries with stack counts 1, 20 and 5 give 26.
    int32_t total = 0;
    for (size_t i = 0; i < items_.size(); ++i)
        total += Entry(i).stackCount;
    return total;
}

float ItemCollection::GetWeight() const
{
    float weight = 0.0f;
    // Weight is held per unit, so a stack of 20 at 0.25 kg each adds 5 kg.
    for (size_t i = 0; i < items_.size(); ++i)
        weight += Entry(i).EffectiveUnitWeightInKg() * static_cast<float>(Entry(i).stackCount);
    return weight;
}

int32_t ItemCollection::GetCreditAmount() const
{
    // Items are compared by their index within the group, so the template index is converted once
    // before the loop.
    const int32_t letter = ItemHelper::GetGroupIndex(ItemGroups::MiscItems, static_cast<int32_t>(MiscItems::Letter_of_credit));
    int32_t amount = 0;
    for (size_t i = 0; i < items_.size(); ++i)
        if (Entry(i).itemGroup == ItemGroups::MiscItems && Entry(i).GroupIndex() == letter)
            amount += Entry(i).value;
    return amount;
}

// ------------------------------------------------------------------ cleaning

void ItemCollection::RemoveExpiredItems()
{
    const uint32_t now = KorvanmereCore::Instance()->WorldTime().Now().ToClassicKorvanmereTime();
    // Expired items are gathered first, since removing during the scan would shift positions and
    // skip entries. The shared pointers also keep each item alive while it is unequipped and
    // removed.
    std::vector<ItemPtr> expired;
    for (size_t i = 0; i < items_.size(); ++i)
    {
        const KorvanmereCoreItem& item = Entry(i);
        // A time of 0 means the item never expires. The comparison is strict, so an item whose
        // time equals the current one stays until the clock moves on.
        if (item.timeForItemToDisappear != 0 && item.timeForItemToDisappear < now)
            expired.push_back(EntryPtr(i));
    }
    KorvanmereEntity* player = KorvanmereEntity::PlayersEntity();
    for (const ItemPtr& item : expired)
    {
        if (player)
        {
            km::ItemEquipTable& table = player->ItemEquipTable();
            // Slots are matched by pointer, so an expired item that the player isn't wearing
            // leaves the equip table alone, whichever collection this is.
            for (int32_t slot = 0; slot < km::ItemEquipTable::equipTableLength; ++slot)
                if (table.GetItem(static_cast<EquipSlots>(slot)) == item)
                    table.UnequipItem(static_cast<EquipSlots>(slot));
            player->UpdateEquippedArmorValues(*item, false);
        }
        RemoveItem(item.get());
    }
}

// Drops quest items whose quest is no longer active, and other items with an empty short name, and
// returns how many were picked out. UIDs are collected rather than positions because each erase
// shifts the list.
int32_t ItemCollection::RemoveOrphanedItems()
{
    std::vector<uint64_t> orphans;
    for (size_t i = 0; i < items_.size(); ++i)
    {
        const KorvanmereCoreItem& item = Entry(i);
        if (item.IsQuestItem() ? !QuestServices::QuestActive(item.QuestUID()) : item.shortName.empty())
            orphans.push_back(item.UID());
    }
    for (const uint64_t uid : orphans)
        if (const size_t position = PositionOf(uid); position != npos)
            Erase(position);
    return static_cast<int32_t>(orphans.size());
}

// ------------------------------------------------------------------ membership and look-up

bool ItemCollection::Contains(const KorvanmereCoreItem* item) const
{
    // Membership goes by UID, not by address, and a null item is simply not contained.
    return item && index.contains(item->UID());
}

bool ItemCollection::Contains(uint64_t questUID, const Symbol& questItemSymbol) const
{
    for (size_t i = 0; i < items_.size(); ++i)
    {
        const KorvanmereCoreItem& item = Entry(i);
        if (item.IsQuestItem() && item.QuestUID() == questUID && item.QuestItemSymbol() == questItemSymbol)
            return true;
    }
    return false;
}

bool ItemCollection::Contains(ItemGroups itemGroup, int32_t templateIndex) const
{
    const int32_t groupIndex = ItemHelper::GetGroupIndex(itemGroup, templateIndex);
    for (size_t i = 0; i < items_.size(); ++i)
        if (Entry(i).itemGroup == itemGroup && Entry(i).GroupIndex() == groupIndex)
            return true;
    return false;
}

ItemPtr ItemCollection::GetItem(uint64_t key) const
{
    const auto found = index.find(key);
    return found == index.end() ? nullptr : found->second;
}

ItemPtr ItemCollection::GetItemAt(int32_t position) const
{
    // Negative positions and those at or past the end give null, so callers can probe freely.
    if (position < 0 || position >= Count())
        return nullptr;
    return EntryPtr(static_cast<size_t>(position));
}

ItemPtr ItemCollection::GetItem(ItemGroups itemGroup, int32_t templateIndex, bool priorityToConjured) const
{
    return GetItem(itemGroup, templateIndex, true, true, priorityToConjured);
}

ItemPtr ItemCollection::GetItem(ItemGroups itemGroup, int32_t templateIndex, bool allowEnchantedItem,
                                bool allowQuestItem, bool priorityToConjured) const
{
    const int32_t groupIndex = ItemHelper::GetGroupIndex(itemGroup, templateIndex);
    ItemPtr first;
    ItemPtr soonest;
    for (size_t i = 0; i < items_.size(); ++i)
    {
        const KorvanmereCoreItem& item = Entry(i);
        if (item.itemGroup != itemGroup || item.GroupIndex() != groupIndex)
            continue;
        if ((!allowEnchantedItem && item.IsEnchanted()) || (!allowQuestItem && item.IsQuestItem()))
            continue;
        // Without the conjured preference the first match in list order wins and the scan stops
        // here; with it, the whole list has to be seen.
        if (!priorityToConjured)
            return EntryPtr(i);
        if (!first)
            first = EntryPtr(i);
        // Keeps the summoned match that vanishes first, and the earlier entry on a tie. With a
        // plain match, then summoned ones expiring at 900 and 700, the one at 700 is returned;
        // with no summoned match, the first plain one is.
        if (item.IsSummoned() && (!soonest || item.timeForItemToDisappear < soonest->timeForItemToDisappear))
            soonest = EntryPtr(i);
    }
    return soonest ? soonest : first;
}

std::vector<ItemPtr> ItemCollection::SearchItems(ItemGroups itemGroup, int32_t templateIndex) const
{
    std::vector<ItemPtr> found;
    for (size_t i = 0; i < items_.size(); ++i)
    {
        const KorvanmereCoreItem& item = Entry(i);
        // A template index of -1 takes the whole group.
        if (templateIndex == -1 ? item.itemGroup == itemGroup : item.IsOfTemplate(itemGroup, templateIndex))
            found.push_back(EntryPtr(i));
    }
    return found;
}

ItemPtr ItemCollection::FindExistingStack(const KorvanmereCoreItem& item) const
{
    if (!item.IsStackable())
        return nullptr;
    for (size_t i = 0; i < items_.size(); ++i)
    {
        const KorvanmereCoreItem& entry = Entry(i);
        // The item itself is skipped, so an item already held can look for another stack to join.
        // Both sides must be stackable, besides having equal keys.
        if (&entry != &item && SameStackKey(entry, item) && entry.IsStackable())
            return EntryPtr(i);
    }
    return nullptr;
}

// ------------------------------------------------------------------ adding and removing

void ItemCollection::AddItem(ItemPtr item, AddPosition position, bool noStack)
{
    if (!item)
        return;
    if (!noStack)
        if (const ItemPtr stack = FindExistingStack(*item))
        {
            // Only the count is taken over: the passed item does not enter the collection, so a
            // caller must not expect to find it here by its UID. Adding 3 to a stack of 5 leaves
            // one entry of 8.
            stack->stackCount += item->stackCount;
            return;
        }
    // A second entry with the same UID would leave the map pointing at only one of them, so it is
    // refused and logged.
    if (index.contains(item->UID()))
    {
        Log::Error("AddItem() encountered a duplicate item UID for " + item->LongName());
        return;
    }
    switch (position)
    {
    case AddPosition::Front: items_.insert(items_.begin(), item); break;
    case AddPosition::Back:
    case AddPosition::DontCare: items_.push_back(item); break;
    default: return;
    }
    // Reached only after a list insert, which keeps list and map equal in size. The UID is read
    // before the pointer is moved, as the move itself happens inside emplace.
    index.emplace(item->UID(), std::move(item));
}

void ItemCollection::AddItem(ContainerItemPtr item)
{
    AddItem(std::dynamic_pointer_cast<KorvanmereCoreItem>(std::move(item)), AddPosition::Back, false);
}

// Splits units off into a new entry at the back: picking 4 from 10 leaves 6 and returns a stack of
// 4. Picking the full count returns the original stack unchanged, and an item that isn't a stack,
// an out-of-range number or a stack held elsewhere gives null.
ItemPtr ItemCollection::SplitStack(const ItemPtr& stack, int32_t numberToPick)
{
    if (!stack || numberToPick < 1 || stack->stackCount <= 1 || stack->stackCount < numberToPick ||
        !Contains(stack.get()))
        return nullptr;
    if (numberToPick == stack->stackCount)
        return stack;
    ItemPtr picked = stack->Clone();
    picked->stackCount = numberToPick;
    // Stacking is switched off, or the new part would merge straight back into the stack it came
    // from. The clone needs a UID of its own, since a duplicate would be refused.
    AddItem(picked, AddPosition::Back, true);
    stack->stackCount -= numberToPick;
    return picked;
}

void ItemCollection::RemoveItem(const KorvanmereCoreItem* item)
{
    if (!item)
        return;
    if (const size_t position = PositionOf(item->UID()); position != npos)
        Erase(position);
}

void ItemCollection::RemoveOne(const KorvanmereCoreItem* item)
{
    if (!Contains(item))
        return;
    // The membership test above guarantees a valid position here.
    const size_t position = PositionOf(item->UID());
    KorvanmereCoreItem& entry = Entry(position);
    if (--entry.stackCount < 1)
        Erase(position);
}

void ItemCollection::ReorderItem(const ItemPtr& item, AddPosition position)
{
    if (!item || !Contains(item.get()))
        return;
    // With no particular position wanted, the item moves only if it can join another stack.
    // Re-adding allows stacking, so even a front or back request ends in a merge when a matching
    // stack exists.
    if (position == AddPosition::Front || position == AddPosition::Back || FindExistingStack(*item))
    {
        // The argument may refer to a pointer stored in the list itself, so a copy holds the item
        // through the removal.
        const ItemPtr keep = item;
        RemoveItem(keep.get());
        AddItem(keep, position, false);
    }
}

void ItemCollection::Clear()
{
    items_.clear();
    index.clear();
}

// ------------------------------------------------------------------ copying and moving

void ItemCollection::ReplaceAll(const ItemCollection* source)
{
    if (!source)
        return;
    // Clearing first would empty the source too if it were this collection.
    if (source == this)
        return;
    Clear();
    CopyAll(source);
}

void ItemCollection::CopyAll(const ItemCollection* source)
{
    if (!source)
        return;
    // All clones are made before any is added, so copying a collection into itself does not loop
    // over its own new entries.
    const std::vector<ItemPtr> copies = source->CloneAll();
    for (const ItemPtr& copy : copies)
        AddItem(copy, AddPosition::Back, false);
}

void ItemCollection::TransferAll(ItemCollection* source)
{
    if (!source || source == this)
        return;
    // Export empties the source and hands over the pointers, so the items themselves move without
    // being cloned.
    for (const ItemPtr& item : source->Export())
        AddItem(item, AddPosition::Back, false);
}

void ItemCollection::Transfer(const ItemPtr& item, ItemCollection* source, AddPosition position)
{
    if (!item || !source)
        return;
    // Holds the item alive between leaving the source and arriving here, even if the source owned
    // the last other reference.
    const ItemPtr keep = item;
    source->RemoveItem(keep.get());
    AddItem(keep, position, false);
}

void ItemCollection::Import(const std::vector<ItemPtr>& items)
{
    Clear();
    AddItems(items);
}

void ItemCollection::Import(const std::vector<ContainerItemPtr>& items)
{
    Clear();
    // Entries that are not core items turn into null in the cast and are skipped.
    for (const ContainerItemPtr& item : items)
        AddItem(item);
}

void ItemCollection::AddItems(const std::vector<ItemPtr>& items)
{
    for (const ItemPtr& item : items)
        AddItem(item, AddPosition::Back, false);
}

std::vector<ItemPtr> ItemCollection::CloneAll() const
{
    std::vector<ItemPtr> copies;
    copies.reserve(items_.size());
    for (size_t i = 0; i < items_.size(); ++i)
        copies.push_back(Entry(i).Clone());
    return copies;
}

std::vector<ItemPtr> ItemCollection::Export()
{
    std::vector<ItemPtr> entries;
    entries.reserve(items_.size());
    for (size_t i = 0; i < items_.size(); ++i)
        entries.push_back(EntryPtr(i));
    // The returned vector now holds the references, so clearing the collection does not destroy
    // the items.
    Clear();
    return entries;
}

// Unlike the full export, this leaves the matching items in the collection and returns shared
// pointers to them. Without a symbol the result is empty.
std::vector<ItemPtr> ItemCollection::ExportQuestItems(uint64_t questUID, const std::optional<Symbol>& itemSymbol) const
{
    std::vector<ItemPtr> found;
    if (!itemSymbol)
        return found;
    for (size_t i = 0; i < items_.size(); ++i)
    {
        const KorvanmereCoreItem& item = Entry(i);
        if (item.IsQuestItem() && item.QuestUID() == questUID && item.QuestItemSymbol() == itemSymbol)
            found.push_back(EntryPtr(i));
    }
    return found;
}

// ------------------------------------------------------------------ save form

std::vector<ItemData_v1> ItemCollection::SerializeItems() const
{
    std::vector<ItemData_v1> records;
    records.reserve(items_.size());
    // Records follow list order, and loading appends them in the same order, so the arrangement
    // survives a save.
    for (size_t i = 0; i < items_.size(); ++i)
        records.push_back(Entry(i).GetSaveData());
    return records;
}

void ItemCollection::DeserializeItems(const std::vector<ItemData_v1>& itemArray)
{
    Clear();
    items_.reserve(itemArray.size());
    for (const ItemData_v1& record : itemArray)
    {
        ItemPtr item;
        // A registered class creates its own object, which then reads the record. An unknown name,
        // an empty factory or a factory returning null falls through to a plain core item.
        if (record.className)
            if (const auto found = Registry().find(*record.className); found != Registry().end() && found->second.Create)
            {
                item = found->second.Create();
                if (item)
                    item->FromItemData(record);
            }
        if (!item)
            item = std::make_shared<KorvanmereCoreItem>(record);
        // Stacking is off so that stacks saved as separate entries come back separate.
        AddItem(std::move(item), AddPosition::Back, true);
    }
}

} // namespace km
