#pragma once

#include "quests/ActionTemplate.h"
#include "quests/actions/BuiltInActions.h"
#include "text/TextRegex.h"

#include <any>
#include <memory>
#include <string>

namespace km {

// The frame of a built-in action class `Derived`: its pattern (from the
// built-in list, by class name), its saved name, a new instance for a save,
// CreateNew (the pattern searched again, then `Derived::Configure(source)`
// reads the groups; false makes no action), and its record `SaveData_v1`
// through `Derived::Save()` and `Derived::Restore(record)`. A missing or
// foreign record restores nothing, so the constructor's defaults stay.
template <typename Derived>
class QuestAction : public ActionTemplate
{
public:
    explicit QuestAction(Quest* parentQuest) : ActionTemplate(parentQuest) {}

    const std::string& Pattern() const override
    {
        static const std::string pattern = BuiltInActions::PatternOf(Derived::className);
        return pattern;
    }
    std::string TypeName() const override { return Derived::className; }
    std::shared_ptr<ActionTemplate> NewInstance(Quest* quest) const override
    {
        return std::make_shared<Derived>(quest);
    }
    std::shared_ptr<IQuestAction> CreateNew(const std::string& source, Quest* quest) override
    {
        if (!Regex().Search(source))
            return nullptr;
        auto action = std::make_shared<Derived>(quest);
        // The groups of this template's match.
        if (!action->Configure(source, Regex()))
            return nullptr;
        return action;
    }
    std::any GetSaveData() override { return static_cast<Derived*>(this)->Save(); }
    void RestoreSaveData(const std::any& dataIn) override
    {
        if (const auto* data = std::any_cast<typename Derived::SaveData_v1>(&dataIn))
            static_cast<Derived*>(this)->Restore(*data);
    }
};

} // namespace km
