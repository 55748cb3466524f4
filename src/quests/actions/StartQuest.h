#pragma once

#include "quests/actions/QuestAction.h"

#include <cstdint>
#include <string>

namespace km {

// "start quest 999 0" or "start quest NAME": schedules the quest of that
// name (S and the first number in seven digits for the numbered form) for
// no faction, once per quest. An unknown name starts nothing.
class StartQuest : public QuestAction<StartQuest>
{
public:
    static constexpr const char* className = "StartQuest";
    struct SaveData_v1
    {
        int32_t questIndex1 = 0;
        int32_t questIndex2 = 0;
        std::string questName;
    };

    explicit StartQuest(Quest* parentQuest) : QuestAction(parentQuest) { allowRearm = false; }

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {questIndex1, questIndex2, questName}; }
    void Restore(const SaveData_v1& data)
    {
        questIndex1 = data.questIndex1;
        questIndex2 = data.questIndex2;
        questName = data.questName;
    }

    // The name of the quest to start ("S0000999" for "start quest 999 0").
    std::string TargetQuestName() const;

private:
    int32_t questIndex1 = 0;
    int32_t questIndex2 = 0;
    std::string questName;
};

} // namespace km
