#pragma once

#include "quests/actions/QuestAction.h"

#include <cstdint>

namespace km {

// "log 1010 step 0" (or "log 1010 0"): puts the message in the journal as
// that step, replacing the step's entry, then completes.
class LogMessage : public QuestAction<LogMessage>
{
public:
    static constexpr const char* className = "LogMessage";
    struct SaveData_v1
    {
        int32_t messageID = 0;
        int32_t stepID = 0;
    };

    explicit LogMessage(Quest* parentQuest) : QuestAction(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {messageID, stepID}; }
    void Restore(const SaveData_v1& data)
    {
        messageID = data.messageID;
        stepID = data.stepID;
    }

    int32_t MessageID() const { return messageID; }
    int32_t StepID() const { return stepID; }

private:
    int32_t messageID = 0;
    int32_t stepID = 0;
};

} // namespace km
