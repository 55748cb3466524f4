#pragma once

#include "social/talk/ITalkQuests.h"

namespace km {

// The quest machine of the scene as the talk reads it: views of its quests
// by uid, their messages and macros, and the quest offer window. Persons
// and places come with their resource classes; until then no person is a
// questor and no quest topic has a region.
class TalkQuestsAdapter : public ITalkQuests
{
public:
    bool IsLastClickedNpcActiveQuestor() override;
    bool OfferQuest(StaticNPC& npc, bool menu) override;
    std::optional<std::string> TopicRegionName(uint64_t questID, const std::string& key, bool person) override;
    std::vector<TextFile::Token> ExpandQuestTokens(uint64_t questID, std::vector<TextFile::Token> tokens) override;
    std::shared_ptr<ITalkQuest> GetQuest(uint64_t questID) override;
    std::vector<std::shared_ptr<ITalkQuest>> GetAllQuests() override;
    std::vector<std::shared_ptr<ITalkQuest>> GetActiveQuests() override;
};

} // namespace km
