/*
 * Replaces the quest engine behind the talk code with objects whose answers a test sets by hand.
 * Constructing StandInQuests points the TalkServices::Quests hook at it, and destroying it clears
 * the hook. The talk code gets a quest from it, takes the quest's resources, and looks up the
 * message IDs they name in that same quest. Data members are public and read on each call, so a
 * test can change an answer between two questions.
 */
#pragma once

#include "social/talk/ITalkQuests.h"
#include "social/talk/TalkServices.h"

#include <map>
#include <set>

namespace km::fixtures {

// A quest engine for the talk's tests: quests of resources made by hand,
// messages of plain text variants, macros that add "!" to every token.
class StandInMessage : public ITalkMessage
{
public:
    // Inside the parentheses the name means the parameter, so the argument is moved into the
    // member of the same name.
    explicit StandInMessage(std::vector<std::string> variants) : variants(std::move(variants)) {}
    int32_t VariantCount() const override { return static_cast<int32_t>(variants.size()); }
    std::vector<TextFile::Token> GetTextTokensByVariant(int32_t variant, bool) const override
    {
        // The variant indexes the vector directly and must lie between 0 and VariantCount() - 1.
        // The result is a single token holding the whole text.
        return {TextFile::Token(TextFile::Formatting::Text, variants[static_cast<size_t>(variant)], 0, 0)};
    }
    std::vector<std::string> variants;
};

// Message ID 0, the default, stands for no message: the tests add no message 0, so the quest's
// GetMessage(0) returns null.
class StandInPlace : public ITalkPlace
{
public:
    StandInPlace(std::string symbol, TalkSiteDetails site, int32_t info = 0, int32_t rumors = 0)
        : symbol(std::move(symbol)), site(std::move(site)), info(info), rumors(rumors)
    {
    }
    std::string SymbolName() const override { return symbol; }
    int32_t InfoMessageID() const override { return info; }
    int32_t RumorsMessageID() const override { return rumors; }
    TalkSiteDetails SiteDetails() const override { return site; }
    std::string symbol;
    TalkSiteDetails site;
    int32_t info, rumors;
};

// A person who can be made a questor, given a home or moved after the manager has already been
// handed the object, because the getters read the fields afresh.
class StandInPerson : public ITalkPerson
{
public:
    StandInPerson(std::string symbol, std::string name, int32_t info = 0, int32_t rumors = 0)
        : symbol(std::move(symbol)), name(std::move(name)), info(info), rumors(rumors)
    {
    }
    std::string SymbolName() const override { return symbol; }
    int32_t InfoMessageID() const override { return info; }
    int32_t RumorsMessageID() const override { return rumors; }
    bool IsQuestor() const override { return questor; }
    // Returned by value, so a change to questorData shows up at the next call and not in a copy
    // taken earlier.
    StaticNPC::NPCData QuestorData() const override { return questorData; }
    bool IsIndividualNPC() const override { return false; }
    std::string DisplayName() const override { return name; }
    int32_t FactionID() const override { return 0; }
    Genders Gender() const override { return Genders::Female; }
    int32_t NameSeed() const override { return 0; }
    int32_t HomeRegionIndex() const override { return 0; }
    std::string HomeRegionName() const override { return {}; }
    std::string HomeBuildingName() const override { return home; }
    // No home place is ever offered, so a site comes from lastPlace or, for a questor, from
    // questorData or the home's name.
    std::optional<TalkSiteDetails> HomePlace() const override { return std::nullopt; }
    std::optional<TalkSiteDetails> LastAssignedPlace() const override { return lastPlace; }
    std::string symbol, name;
    int32_t info, rumors;
    bool questor = false;
    StaticNPC::NPCData questorData;
    std::string home;
    std::optional<TalkSiteDetails> lastPlace;
};

// Defines a symbol and a name but no message IDs; an item's answers have to be given to the
// manager directly.
class StandInItem : public ITalkItem
{
public:
    explicit StandInItem(std::string symbol, std::string name) : symbol(std::move(symbol)), name(std::move(name)) {}
    std::string SymbolName() const override { return symbol; }
    std::optional<std::string> ItemName() const override { return name; }
    std::string symbol, name;
};

class StandInQuest : public ITalkQuest
{
public:
    explicit StandInQuest(uint64_t uid) : uid(uid) {}
    uint64_t UID() const override { return uid; }
    std::shared_ptr<ITalkMessage> GetMessage(int32_t id) const override
    {
        // Searches instead of using operator[], which would insert a null entry for an unknown ID
        // and cannot be called in a const method. Unknown IDs yield null.
        const auto it = messages.find(id);
        return it == messages.end() ? nullptr : it->second;
    }
    std::vector<std::shared_ptr<ITalkQuestResource>> GetAllResources() const override { return resources; }
    // Changes the tokens in place, so a second expansion shows: "gold" becomes "gold!" and then
    // "gold!!".
    void ExpandMacros(std::vector<TextFile::Token>& tokens, bool) override
    {
        for (TextFile::Token& token : tokens)
            token.text += "!";
    }
    uint64_t uid;
    std::map<int32_t, std::shared_ptr<ITalkMessage>> messages;
    std::vector<std::shared_ptr<ITalkQuestResource>> resources;
};

class StandInQuests : public ITalkQuests
{
public:
    StandInQuests()
    {
        // The hook keeps this object's address, so the object must stay where it is, and a second
        // instance would take over the hook.
        TalkServices::Quests = [this] { return this; };
    }
    // Clears the hook so that it cannot return a destroyed engine. It does so even if another
    // instance has set it since, so use one instance at a time.
    ~StandInQuests() override { TalkServices::Quests = nullptr; }
    bool IsNpcOfferingQuest(int32_t) override { return false; }
    bool IsLastClickedNpcActiveQuestor() override { return false; }
    bool OfferQuest(StaticNPC&, bool) override { return false; }
    std::string PostQuestGreeting(StaticNPC&) override { return {}; }
    std::optional<std::string> TopicRegionName(uint64_t, const std::string&, bool) override { return std::nullopt; }
    // Returns the first quest with the ID, finished or not, and null if there is none.
    std::shared_ptr<ITalkQuest> GetQuest(uint64_t id) override
    {
        for (const auto& quest : quests)
            if (quest->UID() == id)
                return quest;
        return nullptr;
    }
    // The range constructor converts pointer by pointer, because a vector of StandInQuest pointers
    // is not a vector of ITalkQuest pointers.
    std::vector<std::shared_ptr<ITalkQuest>> GetAllQuests() override { return {quests.begin(), quests.end()}; }
    std::vector<std::shared_ptr<ITalkQuest>> GetActiveQuests() override
    {
        std::vector<std::shared_ptr<ITalkQuest>> active;
        for (const auto& quest : quests)
            if (!finished.count(quest->UID()))
                active.push_back(quest);
        return active;
    }
    // Does not check for a repeated ID; with duplicates, GetQuest() keeps returning the earlier
    // quest. The caller shares ownership and can go on filling the quest.
    std::shared_ptr<StandInQuest> Add(uint64_t uid)
    {
        quests.push_back(std::make_shared<StandInQuest>(uid));
        return quests.back();
    }
    std::vector<std::shared_ptr<StandInQuest>> quests;
    // IDs in here drop out of GetActiveQuests() and nothing else.
    std::set<uint64_t> finished;
};

} // namespace km::fixtures
