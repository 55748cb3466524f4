#pragma once

#include "quests/actions/QuestAction.h"

#include <cstdint>

namespace km {

// "end quest" / "end quest saying 1016": queues the message, cuts the
// quest's update short and ends the quest. Runs once.
class EndQuest : public QuestAction<EndQuest>
{
public:
    static constexpr const char* className = "EndQuest";
    struct SaveData_v1
    {
        int32_t textId = 0;
    };

    explicit EndQuest(Quest* parentQuest) : QuestAction(parentQuest) { allowRearm = false; }

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {textId}; }
    void Restore(const SaveData_v1& data) { textId = data.textId; }

    int32_t TextId() const { return textId; }

private:
    int32_t textId = 0;
};

} // namespace km
