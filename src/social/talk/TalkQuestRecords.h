#pragma once

#include "classic_data/character/Genders.h"
#include "classic_data/text/TextFile.h"
#include "social/talk/StaticNPC.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km {

// The quests as the talk reads them: small views the quest engine (above
// social) implements over its live quests and resources. The talk holds
// them by shared pointer, so a view outlives nothing it points into.

// Where a quest place lies.
struct TalkSiteDetails
{
    int32_t mapId = 0;
    std::string regionName;
    std::string locationName;
    int32_t buildingKey = 0;
    std::string buildingName;
};

// A quest message: its text variants as tokens.
class ITalkMessage
{
public:
    virtual ~ITalkMessage() = default;
    virtual int32_t VariantCount() const = 0;
    // The tokens of one variant; `expand` runs the quest's macros on them.
    virtual std::vector<TextFile::Token> GetTextTokensByVariant(int32_t variant, bool expand) const = 0;
};

// One resource of a quest, by its symbol.
class ITalkQuestResource
{
public:
    enum class Kind : int32_t { Other, Person, Place, Item };
    virtual ~ITalkQuestResource() = default;
    virtual Kind ResourceKind() const = 0;
    // The symbol's name, the key of the resource in the quest.
    virtual std::string SymbolName() const = 0;
    // The ids of the resource's info and rumours messages; 0 for none.
    virtual int32_t InfoMessageID() const { return 0; }
    virtual int32_t RumorsMessageID() const { return 0; }
};

class ITalkPerson : public ITalkQuestResource
{
public:
    Kind ResourceKind() const override { return Kind::Person; }
    virtual bool IsQuestor() const = 0;
    // The questor's placed record (hash, map id, name seed, building key, context).
    virtual StaticNPC::NPCData QuestorData() const = 0;
    virtual bool IsIndividualNPC() const = 0;
    virtual std::string DisplayName() const = 0;
    virtual int32_t FactionID() const = 0;
    virtual Genders Gender() const = 0;
    virtual int32_t NameSeed() const = 0;
    virtual int32_t HomeRegionIndex() const = 0;
    virtual std::string HomeRegionName() const = 0;
    virtual std::string HomeBuildingName() const = 0;
    virtual std::optional<TalkSiteDetails> HomePlace() const = 0;
    // The site of the place last assigned to the person; none without one.
    virtual std::optional<TalkSiteDetails> LastAssignedPlace() const = 0;
};

class ITalkPlace : public ITalkQuestResource
{
public:
    Kind ResourceKind() const override { return Kind::Place; }
    virtual TalkSiteDetails SiteDetails() const = 0;
};

class ITalkItem : public ITalkQuestResource
{
public:
    Kind ResourceKind() const override { return Kind::Item; }
    // The item's name; none without an item.
    virtual std::optional<std::string> ItemName() const = 0;
};

class ITalkQuest
{
public:
    // The message a quest hands the rumour mill when it starts, as its
    // progress rumour (the quest engine's "rumours during quest").
    static constexpr int32_t RumorsDuringQuestMessageID = 1005;

    virtual ~ITalkQuest() = default;
    virtual uint64_t UID() const = 0;
    // None when the quest has no such message.
    virtual std::shared_ptr<ITalkMessage> GetMessage(int32_t id) const = 0;
    // Every resource in the quest's order.
    virtual std::vector<std::shared_ptr<ITalkQuestResource>> GetAllResources() const = 0;
    // Runs the quest's macros on the tokens (revealing dialogue links when asked).
    virtual void ExpandMacros(std::vector<TextFile::Token>& tokens, bool revealDialogLinks) = 0;
};

} // namespace km
