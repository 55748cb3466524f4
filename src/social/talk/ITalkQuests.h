#pragma once

#include "classic_data/text/TextFile.h"
#include "social/talk/TalkQuestRecords.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km {

class StaticNPC;

// What the talk reads of the quest engine, which lies above it. With none
// registered nobody offers work, no placed person is a questor and no
// quest topic exists.
class ITalkQuests
{
public:
    virtual ~ITalkQuests() = default;
    // The last clicked person is an active questor.
    virtual bool IsLastClickedNpcActiveQuestor() = 0;
    // Pushes the quest offer window for the person; false when there is no
    // window class for it (the talk then goes on).
    virtual bool OfferQuest(StaticNPC& npc, bool menu) = 0;
    // The region name of a quest topic (person's home or place); none when
    // it has none.
    virtual std::optional<std::string> TopicRegionName(uint64_t questID, const std::string& key, bool person) = 0;

    // --- the rumour mill ---
    // The tokens of a quest rumour expanded with the quest's macros (its
    // dialog links revealed); unchanged when the quest is gone.
    virtual std::vector<TextFile::Token> ExpandQuestTokens(uint64_t questID, std::vector<TextFile::Token> tokens) = 0;

    // --- quests for the quest topics, the work pool and the conversation save ---
    // The quest of the id, active or finished; none when the quest machine has none.
    virtual std::shared_ptr<ITalkQuest> GetQuest(uint64_t questID) = 0;
    // Every quest the quest machine holds (active and finished), then only the active ones.
    virtual std::vector<std::shared_ptr<ITalkQuest>> GetAllQuests() = 0;
    virtual std::vector<std::shared_ptr<ITalkQuest>> GetActiveQuests() = 0;

    // --- the placed people ---
    // Links the placed person to the active questor it is, unless it
    // already stands for a quest resource.
    virtual void AssignQuestResourceBehaviour(StaticNPC& /*npc*/) {}
};

} // namespace km
