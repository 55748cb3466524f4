#pragma once

#include "quests/ActionTemplate.h"
#include "scene/Symbol.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km {

class IQuestAction;
class Quest;

// A named block of quest actions with a trigger state: its conditions
// decide whether it is set, and while it is set its commands run. Tasks are
// also the quest's yes/no variables; a task linked to a global variable
// reads and writes the player's variable. Main thread only.
class Task
{
public:
    enum class TaskType : int32_t
    {
        Headless = 0,
        Standard = 1,
        PersistUntil = 2,
        Variable = 3,
        GlobalVarLink = 4,
    };

    struct TaskSaveData_v1
    {
        Symbol symbol;
        std::optional<Symbol> targetSymbol;
        bool triggered = false;
        bool prevTriggered = false;
        TaskType type = TaskType::Headless;
        bool dropped = false;
        std::string globalVarName;
        int32_t globalVarLink = -1;
        bool hasTriggerConditions = false;
        std::vector<ActionTemplate::ActionSaveData_v1> actions;
    };

    // An empty task (restored from a record).
    explicit Task(Quest* parentQuest);
    // Reads the header line and hands every further line to the action registry.
    Task(Quest* parentQuest, const std::vector<std::string>& lines);
    // A task linked to global variable number `globalVar`.
    Task(Quest* parentQuest, const std::vector<std::string>& lines, int32_t globalVar);

    void Update();

    bool GetTriggerValue();
    void SetTriggerValue(bool value);
    bool IsTriggered() { return GetTriggerValue(); }
    void Start() { SetTriggerValue(true); }
    void Clear() { SetTriggerValue(false); }
    // Unset for good.
    void Drop();

    void RearmActions();
    void AddQuestAction(std::shared_ptr<IQuestAction> action);
    void CopyQuestActions(const Task& other);
    void DisposeActions();

    TaskSaveData_v1 GetSaveData();
    void RestoreSaveData(const TaskSaveData_v1& data);

    Quest* ParentQuest() const { return parentQuest; }
    const Symbol& GetSymbol() const { return symbol; }
    void SetSymbol(Symbol value) { symbol = std::move(value); }
    const std::optional<Symbol>& TargetSymbol() const { return targetSymbol; }
    TaskType Type() const { return type; }
    bool IsDropped() const { return dropped; }
    bool HasTriggerConditions() const { return hasTriggerConditions; }
    const std::string& GlobalVarName() const { return globalVarName; }
    int32_t GlobalVarLink() const { return globalVarLink; }
    const std::vector<std::shared_ptr<IQuestAction>>& Actions() const { return actions; }

private:
    void ReadActions(const std::vector<std::string>& lines, size_t first);
    static Symbol GeneratedSymbol();

    Symbol symbol;
    std::optional<Symbol> targetSymbol;
    bool triggered = false;
    bool prevTriggered = false;
    TaskType type = TaskType::Headless;
    bool dropped = false;
    std::string globalVarName;
    int32_t globalVarLink = -1;
    Quest* parentQuest = nullptr;
    bool hasTriggerConditions = false;
    std::vector<std::shared_ptr<IQuestAction>> actions;
};

} // namespace km
