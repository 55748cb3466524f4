#pragma once

#include "rules/items/ItemData_v1.h"
#include "scene/Symbol.h"
#include "scene/loot/ContainerItems.h"
#include "scene/loot/ItemGroups.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace km {

class KorvanmereCoreItem;
using ItemPtr = std::shared_ptr<KorvanmereCoreItem>;

// An ordered container of items keyed by uid: the player's inventory and
// wagon, a corpse, a shop shelf, a loot pile. Its list (the base's) is the
// display order of the inventory windows, beside an index by uid. It stacks
// matching items, moves items between collections, searches them, removes
// expired summoned items and orphaned quest items, and turns its contents
// into save records and back (mod item classes included). Every entry is a
// KorvanmereCoreItem. Main thread only.
class ItemCollection : public ContainerItems
{
public:
    enum class AddPosition : int32_t
    {
        DontCare = 0,
        Front = 1,
        Back = 2,
    };

    // A mod's item class: the name saves record and a maker of an empty item.
    struct ItemClass
    {
        std::string FullName;
        std::function<ItemPtr()> Create;
    };

    ItemCollection() = default;
    ~ItemCollection() override;
    ItemCollection(const ItemCollection&) = delete;
    ItemCollection& operator=(const ItemCollection&) = delete;

    // Registers a mod's item class under its name (logged); false, and no
    // change, for a name already registered.
    static bool RegisterCustomItem(const std::string& itemClassName, ItemClass itemClass);
    static const std::unordered_map<std::string, ItemClass>& CustomItems();
    // Forgets the registered classes (used between tests).
    static void ResetCustomItems();

    // --- counts ---

    // Entries (a stack counts once).
    int32_t Count() const override { return static_cast<int32_t>(items_.size()); }
    // Units: the sum of the stack counts.
    int32_t GetNumItems() const;
    // Kilograms: each entry's unit weight times its stack count.
    float GetWeight() const;
    // The gold of every letter of credit (stack counts not multiplied in).
    int32_t GetCreditAmount() const;

    // --- cleaning ---

    // Removes the summoned items whose time has passed (unequipped from the
    // player first).
    void RemoveExpiredItems();
    // Removes quest items of quests that ended or are gone, and nameless
    // items; returns how many.
    int32_t RemoveOrphanedItems();

    // --- membership and look-up ---

    bool Contains(const KorvanmereCoreItem* item) const;
    bool Contains(uint64_t uid) const { return index.contains(uid); }
    // An entry linked to that quest with that symbol.
    bool Contains(uint64_t questUID, const Symbol& questItemSymbol) const;
    // An entry of the group and template index.
    bool Contains(ItemGroups itemGroup, int32_t templateIndex) const;

    ItemPtr GetItem(uint64_t key) const;
    // The entry at a display position; none outside 0 .. Count - 1.
    ItemPtr GetItemAt(int32_t position) const;
    // The first entry of the group and template index; with priority to
    // conjured items the summoned entry that vanishes first wins.
    ItemPtr GetItem(ItemGroups itemGroup, int32_t templateIndex, bool priorityToConjured = false) const;
    ItemPtr GetItem(ItemGroups itemGroup, int32_t templateIndex, bool allowEnchantedItem, bool allowQuestItem,
                    bool priorityToConjured) const;
    // Entries of a group (templateIndex -1) or of one kind, in order.
    std::vector<ItemPtr> SearchItems(ItemGroups itemGroup, int32_t templateIndex) const;
    // The first other entry that the item would stack with; none when it
    // does not stack.
    ItemPtr FindExistingStack(const KorvanmereCoreItem& item) const;

    // --- adding and removing ---

    // Adds the item: a matching stack grows instead (unless `noStack`), a
    // duplicate uid is logged and refused.
    void AddItem(ItemPtr item, AddPosition position = AddPosition::Back, bool noStack = false);
    // The scene's add: a rules item at the back with stacking.
    void AddItem(ContainerItemPtr item) override;
    // Takes `numberToPick` units off a stack held here into a new entry
    // (new uid) at the back; the whole stack is the stack itself; none for
    // a bad count or a stack not held here.
    ItemPtr SplitStack(const ItemPtr& stack, int32_t numberToPick);
    void RemoveItem(const KorvanmereCoreItem* item);
    // One unit less; the entry goes when none is left.
    void RemoveOne(const KorvanmereCoreItem* item);
    // Moves a held item to the front or back, or into a matching stack.
    void ReorderItem(const ItemPtr& item, AddPosition position);
    void Clear() override;

    // --- copying and moving ---

    // No source changes nothing.
    void ReplaceAll(const ItemCollection* source);
    void CopyAll(const ItemCollection* source);
    void TransferAll(ItemCollection* source);
    void Transfer(const ItemPtr& item, ItemCollection* source, AddPosition position = AddPosition::Back);
    // Replaces the contents by the items, with stacking.
    void Import(const std::vector<ItemPtr>& items);
    void Import(const std::vector<ContainerItemPtr>& items) override;
    void AddItems(const std::vector<ItemPtr>& items);
    std::vector<ItemPtr> CloneAll() const;
    // The entries themselves; the collection is empty afterwards.
    std::vector<ItemPtr> Export();
    std::vector<ItemPtr> ExportQuestItems(uint64_t questUID, const std::optional<Symbol>& itemSymbol) const;

    // --- save form ---

    std::vector<ItemData_v1> SerializeItems() const;
    // Rebuilds the contents from records in order (mod classes by their
    // name), keeping stacks apart; a repeated uid is logged and dropped.
    void DeserializeItems(const std::vector<ItemData_v1>& itemArray);

private:
    KorvanmereCoreItem& Entry(size_t position) const;
    ItemPtr EntryPtr(size_t position) const;
    // The display position of the entry with the uid; npos when absent.
    size_t PositionOf(uint64_t uid) const;
    void Erase(size_t position);

    std::unordered_map<uint64_t, ItemPtr> index;
};

} // namespace km
