#pragma once

#include "quests/IQuestAction.h"
#include "quests/QuestResource.h"

#include <any>
#include <memory>
#include <string>

namespace km {

class TextRegex;

// The common base of every quest action: the flags of the action contract
// with their defaults (no trigger, nothing to do, re-armable), the compiled
// pattern, and the action's save record. A class overrides at least
// Pattern, CreateNew, GetSaveData and RestoreSaveData, and offers a
// constructor that takes the parent quest (nullptr for a template).
class ActionTemplate : public QuestResource, public IQuestAction
{
public:
    // One action's save record, written inside its task's.
    struct ActionSaveData_v1
    {
        // The action's class name.
        std::string type;
        bool isComplete = false;
        bool isTriggerCondition = false;
        bool isAlwaysOnTriggerCondition = false;
        std::string debugSource;
        std::any actionSpecific;
    };

    explicit ActionTemplate(Quest* parentQuest);
    ~ActionTemplate() override;

    bool IsComplete() const override { return isComplete; }
    bool IsTriggerCondition() const override { return isTriggerCondition; }
    bool IsAlwaysOnTriggerCondition() const override { return isAlwaysOnTriggerCondition; }
    const std::string& DebugSource() const override { return debugSource; }
    void SetDebugSource(std::string source) override { debugSource = std::move(source); }
    void SetIsComplete(bool value) { isComplete = value; }
    void SetIsTriggerCondition(bool value) { isTriggerCondition = value; }
    void SetIsAlwaysOnTriggerCondition(bool value) { isAlwaysOnTriggerCondition = value; }
    bool AllowRearm() const { return allowRearm; }

    // The pattern searched anywhere in the line, case-sensitive.
    bool Test(std::string_view source) override;
    void InitialiseOnSet() override {}
    // The template itself (classes build a new instance instead).
    std::shared_ptr<IQuestAction> CreateNew(const std::string& source, Quest* parentQuest) override;
    void Update(Task& /*caller*/) override {}
    bool CheckTrigger(Task& /*caller*/) override { return false; }
    void SetComplete() override { isComplete = true; }
    void RearmAction() override;
    void Dispose() override {}
    // The class's own record (both bases ask for the same one).
    std::any GetSaveData() override = 0;
    void RestoreSaveData(const std::any& dataIn) override = 0;

    // A new action of this class for a quest (restoring a save); nullptr for
    // a class that cannot make one.
    virtual std::shared_ptr<ActionTemplate> NewInstance(Quest* /*parentQuest*/) const { return nullptr; }

    // The compiled pattern (the last Test's groups).
    const TextRegex& Regex();

    ActionSaveData_v1 GetActionSaveData();
    // The flags and debug source exactly as saved, then the class's record.
    void RestoreActionSaveData(const ActionSaveData_v1& data);

protected:
    bool isComplete = false;
    bool isTriggerCondition = false;
    bool isAlwaysOnTriggerCondition = false;
    std::string debugSource;
    bool allowRearm = true;

private:
    std::unique_ptr<TextRegex> regex;
};

} // namespace km
