#pragma once

#include "quests/actions/QuestAction.h"
#include "scene/Symbol.h"

#include <cstdint>

namespace km {

// "get item _i_ [saying 1012]": the quest's item goes to the player at
// once (gold into the purse, with a HUD line); waits, logging, while the
// quest has no such item.
class GetItem : public QuestAction<GetItem>
{
public:
    static constexpr const char* className = "GetItem";
    struct SaveData_v1
    {
        Symbol itemSymbol;
        int32_t textId = 0;
    };

    explicit GetItem(Quest* parentQuest) : QuestAction(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {itemSymbol, textId}; }
    void Restore(const SaveData_v1& data)
    {
        itemSymbol = data.itemSymbol;
        textId = data.textId;
    }

    const Symbol& ItemSymbol() const { return itemSymbol; }
    int32_t TextId() const { return textId; }

private:
    Symbol itemSymbol;
    int32_t textId = 0;
};

} // namespace km
