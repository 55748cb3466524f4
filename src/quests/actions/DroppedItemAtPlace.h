#pragma once

#include "quests/actions/QuestAction.h"
#include "scene/Symbol.h"

#include <cstdint>

namespace km {

// "dropped _item_ at _place_ [saying 1014]": an always-on condition that
// lets the quest item be dropped only while the player is at the place,
// and holds (completing, its message shown once) when he has dropped it there.
class DroppedItemAtPlace : public QuestAction<DroppedItemAtPlace>
{
public:
    static constexpr const char* className = "DroppedItemAtPlace";
    struct SaveData_v1
    {
        Symbol itemSymbol;
        Symbol placeSymbol;
        int32_t textId = 0;
        bool textShown = false;
    };

    explicit DroppedItemAtPlace(Quest* parentQuest) : QuestAction(parentQuest)
    {
        isTriggerCondition = true;
        isAlwaysOnTriggerCondition = true;
    }

    bool Configure(const std::string& source, const TextRegex& match);
    bool CheckTrigger(Task& caller) override;
    SaveData_v1 Save() const { return {itemSymbol, placeSymbol, textId, textShown}; }
    void Restore(const SaveData_v1& data)
    {
        itemSymbol = data.itemSymbol;
        placeSymbol = data.placeSymbol;
        textId = data.textId;
        textShown = data.textShown;
    }

    const Symbol& ItemSymbol() const { return itemSymbol; }
    const Symbol& PlaceSymbol() const { return placeSymbol; }
    int32_t TextId() const { return textId; }
    bool TextShown() const { return textShown; }

private:
    Symbol itemSymbol;
    Symbol placeSymbol;
    int32_t textId = 0;
    bool textShown = false;
};

} // namespace km
