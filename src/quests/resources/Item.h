#pragma once

#include "quests/resources/PlacedQuestResource.h"
#include "rules/items/ItemData_v1.h"

#include <memory>
#include <string>

namespace km {

class KorvanmereCoreItem;

// One item a quest creates and tracks ("Item _sym_ item class c subclass
// s", "... artifact name", "... name key k", "... name", gold with "range a
// to b"): a plain item, an artifact, a book, a potion, a magic item or gold,
// linked to its quest and symbol. The flags say what the inventory and the
// item conditions saw the player do with it. Main thread only.
class Item : public PlacedQuestResource
{
public:
    static constexpr const char* className = "Item";

    struct SaveData_v1
    {
        bool artifact = false;
        bool useClicked = false;
        bool actionWatching = false;
        bool allowDrop = false;
        bool playerDropped = false;
        bool madePermanent = false;
        ItemData_v1 item;
    };

    explicit Item(Quest* quest);
    // Throws the declaration's errors (unknown name, bad class).
    Item(Quest* quest, const std::string& line);

    bool UseClicked() const { return useClicked; }
    void SetUseClicked(bool value) { useClicked = value; }
    bool ActionWatching() const { return actionWatching; }
    void SetActionWatching(bool value) { actionWatching = value; }
    bool AllowDrop() const { return allowDrop; }
    void SetAllowDrop(bool value) { allowDrop = value; }
    bool PlayerDropped() const { return playerDropped; }
    void SetPlayerDropped(bool value) { playerDropped = value; }
    bool MadePermanent() const { return madePermanent; }
    bool Artifact() const { return artifact; }
    // The item itself; nullptr before the declaration.
    const std::shared_ptr<km::KorvanmereCoreItem>& KorvanmereCoreItem() const { return item; }

    // The item stops belonging to the quest and stays after it ends.
    void MakePermanent();

    void SetResource(const std::string& line) override;
    bool ExpandMacro(QuestMacroHelper::MacroTypes type, std::string& text) override;
    // Takes a still-linked item out of the player's own items.
    void Dispose() override;
    std::any GetSaveData() override;
    void RestoreSaveData(const std::any& dataIn) override;
    std::string TypeName() const override { return className; }
    Kinds Kind() const override { return Kinds::Item; }

    // --- as the scene builder places it ---
    PlacedKinds PlacedKind() const override { return PlacedKinds::Item; }
    int32_t WorldTextureArchive() const override;
    int32_t WorldTextureRecord() const override;
    // The item's long name, as it was when the quest made it.
    const std::string& LongName() const override;

private:
    std::shared_ptr<km::KorvanmereCoreItem> CreateItem(int32_t itemClass, int32_t itemSubClass, int32_t itemKey);
    std::shared_ptr<km::KorvanmereCoreItem> CreateGold(int32_t rangeLow, int32_t rangeHigh);
    void LinkAndLog(int32_t itemClass, int32_t itemSubClass);

    bool artifact = false;
    bool useClicked = false;
    bool actionWatching = false;
    bool allowDrop = false;
    bool playerDropped = false;
    bool madePermanent = false;
    std::shared_ptr<km::KorvanmereCoreItem> item;
    mutable std::string longName;
};

} // namespace km
