#pragma once

#include "quests/ActionTemplate.h"

#include <string>

namespace km {

// The template of an action class that is not built yet: it owns its
// class's name and exact pattern, so that lines reach the right class in
// registration order, and makes no action. The first line it is asked for
// is logged once.
class PlaceholderAction : public ActionTemplate
{
public:
    PlaceholderAction(std::string className, std::string pattern);

    const std::string& Pattern() const override { return pattern; }
    std::string TypeName() const override { return className; }
    // Logs "Quest action {0} is not built yet; ignoring '{1}'" once, gives none.
    std::shared_ptr<IQuestAction> CreateNew(const std::string& source, Quest* parentQuest) override;
    std::any GetSaveData() override { return {}; }
    void RestoreSaveData(const std::any& /*dataIn*/) override {}

private:
    std::string className;
    std::string pattern;
    bool logged = false;
};

} // namespace km
