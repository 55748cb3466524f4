#pragma once

#include "quests/actions/QuestAction.h"
#include "scene/Symbol.h"

#include <cstdint>

namespace km {

// "repute with _keeper_ exceeds 20 do _trusted_": a watcher that starts its
// task and completes once the player's reputation with the faction of the
// quest's person reaches the value.
class ReputeExceedsDo : public QuestAction<ReputeExceedsDo>
{
public:
    static constexpr const char* className = "ReputeExceedsDo";
    struct SaveData_v1
    {
        Symbol npcSymbol;
        Symbol taskSymbol;
        int32_t minReputation = 0;
    };

    explicit ReputeExceedsDo(Quest* parentQuest) : QuestAction(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match);
    // Waits while the quest lacks the person or there is no player.
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {npcSymbol, taskSymbol, minReputation}; }
    void Restore(const SaveData_v1& data)
    {
        npcSymbol = data.npcSymbol;
        taskSymbol = data.taskSymbol;
        minReputation = data.minReputation;
    }

    const Symbol& NpcSymbol() const { return npcSymbol; }
    const Symbol& TaskSymbol() const { return taskSymbol; }
    int32_t MinReputation() const { return minReputation; }

private:
    Symbol npcSymbol;
    Symbol taskSymbol;
    int32_t minReputation = 0;
};

} // namespace km
