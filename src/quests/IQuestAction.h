#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>

namespace km {

class Quest;
class Task;
class TextRegex;

// One line of a quest task: a trigger condition that decides whether its
// task is set, or a command that runs while the task is set. Templates (one
// per class, no quest) live in the quest machine's registry; CreateNew makes
// the configured action of a line. Main thread only.
class IQuestAction
{
public:
    virtual ~IQuestAction() = default;

    // The regular expression that recognises the action's line.
    virtual const std::string& Pattern() const = 0;
    virtual bool IsComplete() const = 0;
    virtual bool IsTriggerCondition() const = 0;
    // Evaluated on every task update, also while the task is set.
    virtual bool IsAlwaysOnTriggerCondition() const = 0;
    // The script line that created the action, trimmed.
    virtual const std::string& DebugSource() const = 0;
    virtual void SetDebugSource(std::string source) = 0;
    // Whether the pattern matches somewhere in the line.
    virtual bool Test(std::string_view source) = 0;
    // Once each time the task becomes set, before the first Update.
    virtual void InitialiseOnSet() = 0;
    // A configured action for the line, or nullptr.
    virtual std::shared_ptr<IQuestAction> CreateNew(const std::string& source, Quest* parentQuest) = 0;
    // The action's own save record (empty for none).
    virtual std::any GetSaveData() = 0;
    virtual void RestoreSaveData(const std::any& dataIn) = 0;
    // Work of a command while its task is set.
    virtual void Update(Task& caller) = 0;
    // Whether a condition holds for its task.
    virtual bool CheckTrigger(Task& caller) = 0;
    virtual void SetComplete() = 0;
    // A completed action runs again when its class allows re-arming.
    virtual void RearmAction() = 0;
    // Releases what the action holds when its quest ends.
    virtual void Dispose() = 0;
};

} // namespace km
