#pragma once

#include "social/talk/ITalkQuests.h"

namespace km {

// The quest machine of the scene as the talk reads it: views of its quests
// by uid with their messages, macros, persons, places and items, the
// questor the player clicked last, the regions of quest topics and the
// quest offer window.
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
    void AssignQuestResourceBehaviour(StaticNPC& npc) override;
};

} // namespace km
