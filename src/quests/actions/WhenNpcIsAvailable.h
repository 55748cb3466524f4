#pragma once

#include "quests/actions/QuestAction.h"
#include "social/talk/StaticNPC.h"

#include <cstdint>
#include <optional>
#include <string>

namespace km {

// "when LordKharne is available": an always-on condition that holds for
// one tick per click on the named individual while no unfinished quest
// holds a person of that individual's faction. Once asked, it keeps the
// machine's listener of the faction (so the click opens no conversation)
// until it is disposed with its quest.
class WhenNpcIsAvailable : public QuestAction<WhenNpcIsAvailable>
{
public:
    static constexpr const char* className = "WhenNpcIsAvailable";
    struct SaveData_v1
    {
        std::string npcName;
        int32_t npcFactionID = -1;
    };

    explicit WhenNpcIsAvailable(Quest* parentQuest) : QuestAction(parentQuest)
    {
        isTriggerCondition = true;
        isAlwaysOnTriggerCondition = true;
    }

    // Throws when the name's faction is not an individual.
    bool Configure(const std::string& source, const TextRegex& match);
    // False without a quest machine.
    bool CheckTrigger(Task& caller) override;
    void Dispose() override;
    SaveData_v1 Save() const { return {npcName, npcFactionID}; }
    void Restore(const SaveData_v1& data)
    {
        npcName = data.npcName;
        npcFactionID = data.npcFactionID;
    }

    const std::string& NpcName() const { return npcName; }
    int32_t NpcFactionID() const { return npcFactionID; }

private:
    std::string npcName;
    int32_t npcFactionID = -1;
    // The NPC of the click last accepted (not saved).
    std::optional<StaticNPC::NPCData> clickMemory;
};

} // namespace km
