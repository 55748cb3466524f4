/*
 * Splits a condition line into parts, each an operator and a task name, and folds their values
 * from left to right into one running result. Configure fills the list, CheckTrigger walks it, and
 * Value looks each task up by name at every check.
 */
#include "quests/actions/WhenTask.h"

#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/Task.h"
#include "quests/actions/ActionLine.h"
#include "text/TextRegex.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string_view>
#include <utility>

namespace km {

namespace {

using Op = WhenTask::Operator;

// The words tested in this order, so that "when not" wins over "when".
constexpr std::pair<std::string_view, Op> operatorWords[] = {
    {"when not", Op::WhenNot}, {"and not", Op::AndNot}, {"or not", Op::OrNot},
    {"when", Op::When},        {"and", Op::And},        {"or", Op::Or},
};

// Searches the whole part, name included. Each alternative of Configure's pattern contains an
// operator word, so parts from there never reach the throw.
Op OperatorOf(std::string_view matched)
{
    for (const auto& [word, op] : operatorWords)
        if (matched.find(word) != std::string_view::npos)
            return op;
    throw std::runtime_error("Operator not found in WhenTask condition.");
}

} // namespace

bool WhenTask::Configure(const std::string& source, const TextRegex& /*match*/)
{
    // The "not" forms come before the plain ones; otherwise "when not _a_" would match as "when"
    // with a task called "not".
    static const TextRegex parts(R"~(when not (?<taskName>[a-zA-Z0-9_.]+)|when (?<taskName>[a-zA-Z0-9_.]+)|and not (?<taskName>[a-zA-Z0-9_.]+)|and (?<taskName>[a-zA-Z0-9_.]+)|or not (?<taskName>[a-zA-Z0-9_.]+)|or (?<taskName>[a-zA-Z0-9_.]+))~");
    parts.ForEachMatch(source, [&] {
        const std::string_view matched = std::string_view(source).substr(parts.MatchStart(), parts.MatchEnd() - parts.MatchStart());
        evaluations.push_back({OperatorOf(matched), ActionLine::SymbolOf(parts, source, "taskName").Name()});
    });
    return !evaluations.empty();
}

bool WhenTask::Value(const Evaluation& evaluation) const
{
    Task* task = parentQuest ? parentQuest->GetTask(evaluation.task) : nullptr;
    bool set = false;
    // A missing task leaves set false, so "when not" on it holds.
    if (task)
        set = task->IsTriggered();
    else
    {
        const std::string text = fmt::format("Task/Variable not found '{0}'", evaluation.task);
        if (parentQuest)
            QuestMachine::Log(*parentQuest, text);
        else
            QuestMachine::Log(text);
    }
    const bool negated = evaluation.op == Op::WhenNot || evaluation.op == Op::AndNot || evaluation.op == Op::OrNot;
    return negated ? !set : set;
}

bool WhenTask::CheckTrigger(Task& /*caller*/)
{
    if (evaluations.empty())
        throw std::runtime_error("WhenTask condition has no evaluations.");
    const size_t count = evaluations.size();
    bool result = false;
    for (size_t i = 0; i < count; ++i)
    {
        const bool last = i + 1 == count;
        const bool value = Value(evaluations[i]);
        switch (evaluations[i].op)
        {
        case Op::When:
        case Op::WhenNot:
            result = value;
            // Only a lone "when" decides at once; with more parts, a false result is carried on,
            // since a later "or" can still raise it.
            if (count == 1 && !value)
                return false;
            break;
        case Op::And:
        case Op::AndNot:
            if (value && result)
            {
                result = true;
                // In "when _a_ and _b_ or _c_ and _d_", a and b set give true here, and c and d
                // are never looked at.
                if (!last && (evaluations[i + 1].op == Op::Or || evaluations[i + 1].op == Op::OrNot))
                    return true;
            }
            else
            {
                result = false;
                if (last)
                    return false;
            }
            break;
        case Op::Or:
        case Op::OrNot:
            // A true "or" does not stop the walk, so a later "and" can undo it: "when _a_ or _b_
            // and _c_" with a set and c clear is false.
            result = value || result;
            if (!result && last)
                return false;
            break;
        // Operator::Nothing, an Evaluation's default, makes the condition false.
        default:
            return false;
        }
    }
    return true;
}

} // namespace km
