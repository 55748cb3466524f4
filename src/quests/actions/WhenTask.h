#pragma once

#include "quests/actions/QuestAction.h"

#include <cstdint>
#include <string>
#include <vector>

namespace km {

// "when _a_ and not _b_ or _c_": an always-on condition on the state of
// other tasks of the quest, read left to right (see CheckTrigger). The
// operator of each part is found by the words its text contains, so a task
// named "_band_" reads as an "and".
class WhenTask : public QuestAction<WhenTask>
{
public:
    static constexpr const char* className = "WhenTask";
    enum class Operator : int32_t
    {
        Nothing = 0,
        When = 1,
        WhenNot = 2,
        And = 3,
        AndNot = 4,
        Or = 5,
        OrNot = 6,
    };
    struct Evaluation
    {
        Operator op = Operator::Nothing;
        // The task's name, without its underscores.
        std::string task;
    };
    struct SaveData_v1
    {
        std::vector<Evaluation> evaluations;
    };

    explicit WhenTask(Quest* parentQuest) : QuestAction(parentQuest)
    {
        isTriggerCondition = true;
        isAlwaysOnTriggerCondition = true;
    }

    // Every part of the line, in order; throws "Operator not found in
    // WhenTask condition." for a part without one.
    bool Configure(const std::string& source, const TextRegex& match);
    // "When" parts take the value, "and" parts need both sides (a set "and"
    // followed by an "or" ends true at once), "or" parts either; a single
    // false "when" is false and an "and" or "or" part that ends false at the
    // end of the line gives false; otherwise true. Throws "WhenTask
    // condition has no evaluations." for none.
    bool CheckTrigger(Task& caller) override;
    SaveData_v1 Save() const { return {evaluations}; }
    void Restore(const SaveData_v1& data) { evaluations = data.evaluations; }

    const std::vector<Evaluation>& Evaluations() const { return evaluations; }

private:
    // The task is set, negated for the "not" operators; a task the quest
    // lacks is logged and counts as not set.
    bool Value(const Evaluation& evaluation) const;

    std::vector<Evaluation> evaluations;
};

} // namespace km
