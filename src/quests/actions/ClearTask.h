#pragma once

#include "quests/actions/QuestAction.h"
#include "scene/Symbol.h"

#include <vector>

namespace km {

// "clear _a_ _b_": clears every named task that exists (their actions
// rearm), then completes.
class ClearTask : public QuestAction<ClearTask>
{
public:
    static constexpr const char* className = "ClearTask";
    struct SaveData_v1
    {
        std::vector<Symbol> taskSymbols;
    };

    explicit ClearTask(Quest* parentQuest) : QuestAction(parentQuest) {}

    // Every word after the first, the line split at runs of white space.
    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {taskSymbols}; }
    void Restore(const SaveData_v1& data) { taskSymbols = data.taskSymbols; }

    const std::vector<Symbol>& TaskSymbols() const { return taskSymbols; }

private:
    std::vector<Symbol> taskSymbols;
};

} // namespace km
