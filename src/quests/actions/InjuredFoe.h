#pragma once

#include "quests/actions/QuestAction.h"
#include "scene/Symbol.h"

#include <cstdint>

namespace km {

// "injured _foe_ [saying 1013]": holds once an enemy spawned for the foe
// has lost health, with its message.
class InjuredFoe : public QuestAction<InjuredFoe>
{
public:
    static constexpr const char* className = "InjuredFoe";
    struct SaveData_v1
    {
        Symbol foeSymbol;
        int32_t textID = 0;
    };

    explicit InjuredFoe(Quest* parentQuest) : QuestAction(parentQuest) { isTriggerCondition = true; }

    bool Configure(const std::string& source, const TextRegex& match);
    bool CheckTrigger(Task& caller) override;
    SaveData_v1 Save() const { return {foeSymbol, textID}; }
    void Restore(const SaveData_v1& data)
    {
        foeSymbol = data.foeSymbol;
        textID = data.textID;
    }

    const Symbol& FoeSymbol() const { return foeSymbol; }
    int32_t TextID() const { return textID; }

private:
    Symbol foeSymbol;
    int32_t textID = 0;
};

} // namespace km
