#pragma once

#include "quests/Message.h"
#include "quests/Quest.h"
#include "quests/QuestLogMessage.h"
#include "quests/QuestMachine.h"
#include "quests/QuestResource.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace km::fixtures {

// A quest place of the tests: a resource of kind Place at a site given
// outright, whose name macro gives the location's name (of another kind, it
// stands for a resource that is no place).
class TestQuestPlace : public QuestResource, public IQuestPlaceSite
{
public:
    TestQuestPlace(Quest* quest, const std::string& symbolName, QuestPlaceSite site, Kinds kind = Kinds::Place)
        : QuestResource(quest), site(std::move(site)), kind(kind)
    {
        SetSymbol(Symbol("_" + symbolName + "_"));
    }
    Kinds Kind() const override { return kind; }
    bool ExpandMacro(QuestMacroHelper::MacroTypes, std::string& text) override
    {
        text = site.locationName;
        return true;
    }
    QuestPlaceSite PlaceSite() const override { return site; }
    std::any GetSaveData() override { return {}; }
    void RestoreSaveData(const std::any&) override {}
    std::string TypeName() const override { return "TestQuestPlace"; }

    QuestPlaceSite site;
    Kinds kind;
};

// A quest of the machine with the messages given as script lines by id,
// started at once.
inline Quest& StartQuestWithMessages(QuestMachine& machine, const std::string& name,
                                     const std::vector<std::pair<int32_t, std::vector<std::string>>>& messages)
{
    auto quest = std::make_unique<Quest>(&machine);
    quest->SetQuestName(name);
    for (const auto& [id, lines] : messages)
        quest->AddMessage(id, std::make_unique<Message>(quest.get(), id, lines));
    return machine.StartQuest(std::move(quest));
}

// A site in a region by its names.
inline QuestPlaceSite Site(const std::string& location, const std::string& region, int32_t regionIndex = 0,
                           int32_t mapId = 0)
{
    QuestPlaceSite site;
    site.locationName = location;
    site.regionName = region;
    site.regionIndex = regionIndex;
    site.mapId = mapId;
    return site;
}

} // namespace km::fixtures
