#pragma once

#include "quests/actions/QuestAction.h"
#include "scene/Symbol.h"

#include <vector>

namespace km {

// "pick one of _a_ _b_ _c_": sets one of the tasks drawn by lot (seeded by
// the quest machine), then completes.
class PickOneOf : public QuestAction<PickOneOf>
{
public:
    static constexpr const char* className = "PickOneOf";
    struct SaveData_v1
    {
        std::vector<Symbol> taskSymbols;
    };

    explicit PickOneOf(Quest* parentQuest) : QuestAction(parentQuest) {}

    // The non-empty words from the fourth on.
    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {taskSymbols}; }
    void Restore(const SaveData_v1& data) { taskSymbols = data.taskSymbols; }

    const std::vector<Symbol>& TaskSymbols() const { return taskSymbols; }

private:
    std::vector<Symbol> taskSymbols;
};

} // namespace km
