#pragma once

#include "quests/actions/QuestAction.h"
#include "scene/Symbol.h"

#include <vector>

namespace km {

// "unset _a_ _b_": drops every named task for good, then completes.
class UnsetTask : public QuestAction<UnsetTask>
{
public:
    static constexpr const char* className = "UnsetTask";
    struct SaveData_v1
    {
        std::vector<Symbol> taskSymbols;
    };

    explicit UnsetTask(Quest* parentQuest) : QuestAction(parentQuest) {}

    // Every word after the first, empty words of blank runs included.
    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {taskSymbols}; }
    void Restore(const SaveData_v1& data) { taskSymbols = data.taskSymbols; }

    const std::vector<Symbol>& TaskSymbols() const { return taskSymbols; }

private:
    std::vector<Symbol> taskSymbols;
};

} // namespace km
