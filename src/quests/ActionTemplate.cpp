/*
 * Supplies the shared behaviour of quest actions: matching a script line against a lazily compiled
 * pattern, re-arming, and saving or restoring the common flags around the class's own record.
 */
#include "quests/ActionTemplate.h"

#include "text/TextRegex.h"

namespace km {

ActionTemplate::ActionTemplate(Quest* parentQuest) : QuestResource(parentQuest) {}

ActionTemplate::~ActionTemplate() = default;

const TextRegex& ActionTemplate::Regex()
{
    // Compiled on first use because Pattern is virtual, and a derived class's override cannot be
    // reached from this base constructor.
    if (!regex)
        regex = std::make_unique<TextRegex>(Pattern());
    return *regex;
}

bool ActionTemplate::Test(std::string_view source)
{
    return Regex().Search(source);
}

// The result has no owner, so the template must outlive it.
std::shared_ptr<IQuestAction> ActionTemplate::CreateNew(const std::string& /*source*/, Quest* /*parentQuest*/)
{
    // A template is shared: hand out a non-owning pointer to it.
    return std::shared_ptr<IQuestAction>(std::shared_ptr<IQuestAction>(), this);
}

void ActionTemplate::RearmAction()
{
    if (isComplete && allowRearm)
        isComplete = false;
}

ActionTemplate::ActionSaveData_v1 ActionTemplate::GetActionSaveData()
{
    ActionSaveData_v1 data;
    data.type = TypeName();
    data.isComplete = isComplete;
    data.isTriggerCondition = isTriggerCondition;
    data.isAlwaysOnTriggerCondition = isAlwaysOnTriggerCondition;
    data.debugSource = debugSource;
    data.actionSpecific = GetSaveData();
    return data;
}

void ActionTemplate::RestoreActionSaveData(const ActionSaveData_v1& data)
{
    // The saved type is not checked here; the caller must already have built an action of the
    // matching class.
    isComplete = data.isComplete;
    isTriggerCondition = data.isTriggerCondition;
    isAlwaysOnTriggerCondition = data.isAlwaysOnTriggerCondition;
    debugSource = data.debugSource;
    RestoreSaveData(data.actionSpecific);
}

} // namespace km
