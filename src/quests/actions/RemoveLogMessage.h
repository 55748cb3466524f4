#pragma once

#include "quests/actions/QuestAction.h"

#include <cstdint>

namespace km {

// "remove log step 0": takes the step out of the journal, then completes.
class RemoveLogMessage : public QuestAction<RemoveLogMessage>
{
public:
    static constexpr const char* className = "RemoveLogMessage";
    struct SaveData_v1
    {
        int32_t stepID = 0;
    };

    explicit RemoveLogMessage(Quest* parentQuest) : QuestAction(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {stepID}; }
    void Restore(const SaveData_v1& data) { stepID = data.stepID; }

    int32_t StepID() const { return stepID; }

private:
    int32_t stepID = 0;
};

} // namespace km
