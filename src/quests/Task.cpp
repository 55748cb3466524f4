/*
 * Reads a block of quest lines into a header and a list of actions, then runs it pass by pass: in
 * Update the conditions set the trigger state, and the commands run while it is set. The state is
 * read and written through GetTriggerValue and SetTriggerValue, because a linked task shares the
 * player's global variable and `triggered` is then only a cached copy. Setting the state to false
 * also rearms the actions, so they can run again. The save record carries the same state, with one
 * entry per action.
 */
#include "quests/Task.h"

#include "core/content/KorvanmereCore.h"
#include "engine/Log.h"
#include "quests/IQuestAction.h"
#include "quests/Parser.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "rules/player/PersistentGlobalVars.h"
#include "rules/player/PlayerEntity.h"
#include "text/TextRegex.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace km {

namespace {

// The player's variables; nullptr before a player exists.
PersistentGlobalVars* PlayerGlobalVars()
{
    PlayerEntity* player = PlayerEntity::Current();
    return player ? &player->GlobalVars() : nullptr;
}

} // namespace

Task::Task(Quest* parentQuest) : parentQuest(parentQuest) {}

// The header decides the type: "_a_ task:" is Standard, "until _a_ performed:" is PersistUntil and
// "variable _a_" is Variable. Anything else is Headless, including an empty block. The static
// pattern keeps its last match, so the groups must be read before the next search.
Task::Task(Quest* parentQuest, const std::vector<std::string>& lines) : parentQuest(parentQuest)
{
    static const TextRegex header(R"((?<symbol>[a-zA-Z0-9_.]+) (?<task>task):|)"
                                  R"(until (?<symbol>[a-zA-Z0-9_.]+) (?<persist>performed:)|)"
                                  R"((?<variable>variable) (?<symbol>[a-zA-Z0-9_.]+))");
    const std::string first = lines.empty() ? std::string() : lines.front();
    size_t firstAction = 1;
    if (!lines.empty() && header.Search(first))
    {
        const Symbol named{std::string(header.Group(first, "symbol"))};
        if (header.Participated("task"))
        {
            type = TaskType::Standard;
            symbol = named;
        }
        else if (header.Participated("persist"))
        {
            type = TaskType::PersistUntil;
            targetSymbol = named;
            // The name in the header belongs to the watched task, so this one needs a symbol of
            // its own. It starts set, because its actions run until the target is set.
            symbol = GeneratedSymbol();
            SetTriggerValue(true);
        }
        else
        {
            type = TaskType::Variable;
            symbol = named;
            SetTriggerValue(false);
        }
    }
    else
    {
        type = TaskType::Headless;
        symbol = GeneratedSymbol();
        SetTriggerValue(true);
        // There is no header, so the first line is already an action and must be read as one.
        firstAction = 0;
    }
    ReadActions(lines, firstAction);
}

Task::Task(Quest* parentQuest, const std::vector<std::string>& lines, int32_t globalVar) : parentQuest(parentQuest)
{
    static const TextRegex header(R"((?<globalVarName>[a-zA-Z0-9_.]+) (?<symbol>[a-zA-Z0-9_.]+))");
    if (!lines.empty() && header.Search(lines.front()))
    {
        globalVarName = std::string(header.Group(lines.front(), "globalVarName"));
        symbol = Symbol(std::string(header.Group(lines.front(), "symbol")));
    }
    // No trigger value is set here: the state comes from the player's variable, and writing one
    // would overwrite it.
    type = TaskType::GlobalVarLink;
    globalVarLink = globalVar;
    ReadActions(lines, 1);
}

Symbol Task::GeneratedSymbol()
{
    return Symbol(std::to_string(KorvanmereCore::NextUID()));
}

// A line that no template recognises is logged and skipped, so one unknown action does not stop
// the rest of the block. The template only recognises the line; CreateNew makes the action that
// the task keeps.
void Task::ReadActions(const std::vector<std::string>& lines, size_t first)
{
    QuestMachine* machine = QuestMachine::MachineOf(parentQuest);
    for (size_t i = first; i < lines.size(); ++i)
    {
        const std::string& line = lines[i];
        IQuestAction* actionTemplate = machine ? machine->GetActionTemplate(line) : nullptr;
        if (!actionTemplate)
        {
            Log::Message(fmt::format("Action not found. Ignoring '{0}'", line));
            continue;
        }
        std::shared_ptr<IQuestAction> action = actionTemplate->CreateNew(line, parentQuest);
        if (!action)
            continue;
        action->SetDebugSource(Parser::Trim(line));
        if (action->IsTriggerCondition())
            hasTriggerConditions = true;
        AddQuestAction(std::move(action));
    }
}

// Goes through the actions in their written order, so a command placed before a condition still
// sees the state from before that check.
void Task::Update()
{
    bool alwaysOnSeen = false;
    for (size_t i = 0; i < actions.size(); ++i)
    {
        IQuestAction* action = actions[i].get();
        if (action->IsComplete())
            continue;
        // An ordinary condition is asked only while the task is unset, so once it has set the task
        // it is not asked again until the task is cleared. An always-on condition is asked in each
        // pass.
        if ((action->IsTriggerCondition() && !GetTriggerValue()) || action->IsAlwaysOnTriggerCondition())
        {
            if (action->IsAlwaysOnTriggerCondition())
            {
                const bool result = action->CheckTrigger(*this);
                // The first always-on result replaces the state and later ones can only raise it,
                // which joins them as "or": false then true ends as true, and true then false
                // stays true.
                if (!alwaysOnSeen)
                    SetTriggerValue(result);
                else if (result)
                    SetTriggerValue(true);
                alwaysOnSeen = true;
            }
            else
                SetTriggerValue(action->CheckTrigger(*this));
        }
        if (!GetTriggerValue() || action->IsTriggerCondition())
            continue;
        // prevTriggered changes only at the end of a pass, so all commands reached in the pass
        // where the task becomes set are initialised before their first update.
        if (!prevTriggered)
            action->InitialiseOnSet();
        action->Update(*this);
        // A break ends the pass here, ahead of the "until" step and the prevTriggered update.
        if (parentQuest && parentQuest->QuestBreak())
            return;
    }
    // While the target is unset the actions are rearmed after each pass, which makes them repeat.
    // Once it is set, this task unsets itself. A target that cannot be found throws.
    if (type == TaskType::PersistUntil)
    {
        Task* target = parentQuest && targetSymbol ? parentQuest->GetTask(*targetSymbol) : nullptr;
        if (!target)
            throw std::runtime_error(fmt::format("PersistUntil task could not find target task {0}",
                                                 targetSymbol ? targetSymbol->Original() : std::string()));
        if (target->GetTriggerValue())
            SetTriggerValue(false);
        else
            RearmActions();
    }
    prevTriggered = GetTriggerValue();
}

bool Task::GetTriggerValue()
{
    // A link of -1 means no global variable. A linked task refreshes its cached value on each read
    // and falls back on the last one known while there is no player.
    if (globalVarLink == -1)
        return triggered;
    if (PersistentGlobalVars* vars = PlayerGlobalVars())
        triggered = vars->GetGlobalVar(globalVarLink);
    return triggered;
}

void Task::SetTriggerValue(bool value)
{
    if (globalVarLink != -1)
        if (PersistentGlobalVars* vars = PlayerGlobalVars())
            vars->SetGlobalVar(globalVarLink, value);
    triggered = value;
    if (dropped)
        triggered = false;
    else if (!value)
        RearmActions();
}

void Task::Drop()
{
    // Set before the call below, which then takes the dropped branch and does not rearm the
    // actions.
    dropped = true;
    SetTriggerValue(false);
}

void Task::RearmActions()
{
    for (const std::shared_ptr<IQuestAction>& action : actions)
        action->RearmAction();
}

void Task::AddQuestAction(std::shared_ptr<IQuestAction> action)
{
    // Duplicates are judged by pointer: the same action object is added once, but two equal lines
    // make two actions.
    if (!action || std::find(actions.begin(), actions.end(), action) != actions.end())
        return;
    actions.push_back(std::move(action));
}

// Shares the action objects instead of cloning them, so progress made through one task shows in
// the other.
void Task::CopyQuestActions(const Task& other)
{
    for (const std::shared_ptr<IQuestAction>& action : other.actions)
        actions.push_back(action);
}

void Task::DisposeActions()
{
    for (const std::shared_ptr<IQuestAction>& action : actions)
        action->Dispose();
}

Task::TaskSaveData_v1 Task::GetSaveData()
{
    TaskSaveData_v1 data;
    data.symbol = symbol;
    data.targetSymbol = targetSymbol;
    // Read through the getter so that a linked task records the player's current value, not an old
    // cached one.
    data.triggered = GetTriggerValue();
    data.prevTriggered = prevTriggered;
    data.type = type;
    data.dropped = dropped;
    data.globalVarName = globalVarName;
    data.globalVarLink = globalVarLink;
    data.hasTriggerConditions = hasTriggerConditions;
    for (const std::shared_ptr<IQuestAction>& action : actions)
        if (auto* base = dynamic_cast<ActionTemplate*>(action.get()))
            data.actions.push_back(base->GetActionSaveData());
    return data;
}

void Task::RestoreSaveData(const TaskSaveData_v1& data)
{
    symbol = data.symbol;
    targetSymbol = data.targetSymbol;
    // Comes before the link is restored. On a task made empty for restoring, the link is still -1,
    // so only the cached value changes and the player's variable is not written.
    SetTriggerValue(data.triggered);
    prevTriggered = data.prevTriggered;
    type = data.type;
    dropped = data.dropped;
    globalVarName = data.globalVarName;
    globalVarLink = data.globalVarLink;
    hasTriggerConditions = data.hasTriggerConditions;
    actions.clear();
    QuestMachine* machine = QuestMachine::MachineOf(parentQuest);
    for (const ActionTemplate::ActionSaveData_v1& saved : data.actions)
    {
        std::shared_ptr<ActionTemplate> action = machine ? machine->CreateActionOfType(saved.type, parentQuest) : nullptr;
        // An action type that cannot be made stops the restore with an exception instead of
        // leaving the task short of a step.
        if (!action)
            throw std::runtime_error(fmt::format("Could not restore quest action of type {0}", saved.type));
        action->RestoreActionSaveData(saved);
        actions.push_back(std::move(action));
    }
}

} // namespace km
