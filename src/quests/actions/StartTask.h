/*
 * Declares an action whose whole state is one task symbol: Configure fills it from the quest line
 * or Restore from a save, and Update then passes it to the parent quest.
 */
#pragma once

#include "quests/actions/QuestAction.h"
#include "scene/Symbol.h"

namespace km {

// "start task _t_" or "setvar _t_": sets the task, then completes.
class StartTask : public QuestAction<StartTask>
{
public:
    static constexpr const char* className = "StartTask";
    struct SaveData_v1
    {
        // Must cover all that Update needs, since Restore has no quest line.
        Symbol taskSymbol;
    };

    explicit StartTask(Quest* parentQuest) : QuestAction(parentQuest) {}

    bool Configure(const std::string& source, const TextRegex& match);
    void Update(Task& caller) override;
    SaveData_v1 Save() const { return {taskSymbol}; }
    void Restore(const SaveData_v1& data) { taskSymbol = data.taskSymbol; }

    const Symbol& TaskSymbol() const { return taskSymbol; }

private:
    Symbol taskSymbol;
};

} // namespace km
