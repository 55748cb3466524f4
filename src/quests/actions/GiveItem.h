#pragma once

#include "quests/actions/QuestAction.h"
#include "scene/Symbol.h"

namespace km {

// "give item _i_ to _target_": the quest's item goes to a foe (queued for
// its enemies) or to a person in the scene (its corpse's loot when dead,
// else its items), and leaves the player's items. A missing item or target
// ends the quest; a person not yet in the scene is waited for.
class GiveItem : public QuestAction<GiveItem>
{
public:
    static constexpr const char* className = "GiveItem";
    struct SaveData_v1
    {
        Symbol itemSymbol;
        Symbol targetSymbol;
    };

    explicit GiveItem(Quest* parentQuest) : QuestAction(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {itemSymbol, targetSymbol}; }
    void Restore(const SaveData_v1& data)
    {
        itemSymbol = data.itemSymbol;
        targetSymbol = data.targetSymbol;
    }

    const Symbol& ItemSymbol() const { return itemSymbol; }
    const Symbol& TargetSymbol() const { return targetSymbol; }

private:
    Symbol itemSymbol;
    Symbol targetSymbol;
};

} // namespace km
