#pragma once

#include "quests/actions/QuestAction.h"
#include "scene/Symbol.h"

#include <cstdint>

namespace km {

// "killed [n] _foe_ [saying 1011]": holds once n (at least 1) enemies
// spawned for the foe have been killed, with its message.
class KilledFoe : public QuestAction<KilledFoe>
{
public:
    static constexpr const char* className = "KilledFoe";
    struct SaveData_v1
    {
        Symbol foeSymbol;
        int32_t killsRequired = 1;
        int32_t sayingID = 0;
    };

    explicit KilledFoe(Quest* parentQuest) : QuestAction(parentQuest) { isTriggerCondition = true; }

    bool Configure(const std::string& source, const TextRegex& match);
    bool CheckTrigger(Task& caller) override;
    SaveData_v1 Save() const { return {foeSymbol, killsRequired, sayingID}; }
    void Restore(const SaveData_v1& data)
    {
        foeSymbol = data.foeSymbol;
        killsRequired = data.killsRequired;
        sayingID = data.sayingID;
    }

    const Symbol& FoeSymbol() const { return foeSymbol; }
    int32_t KillsRequired() const { return killsRequired; }
    int32_t SayingID() const { return sayingID; }

private:
    Symbol foeSymbol;
    int32_t killsRequired = 1;
    int32_t sayingID = 0;
};

} // namespace km
