/*
 * Matches NPCs in the world with the Person resources of the machine's quests, by faction or by
 * NPC data. A click is stored first, and the later questor check compares against that stored
 * data, so the click has to be set before asking. The other lookups walk the quest list afresh at
 * each call and keep nothing.
 */
#include "quests/QuestMachine.h"

#include "quests/resources/Person.h"

#include <fmt/format.h>

namespace km {

namespace {

// Every person of the quest, in declaration order.
std::vector<Person*> PersonsOf(const Quest& quest)
{
    std::vector<Person*> persons;
    for (QuestResource* resource : quest.GetAllResources())
        if (auto* person = dynamic_cast<Person*>(resource))
            persons.push_back(person);
    return persons;
}

// The quest's first questor the test accepts.
template <typename Test>
Person* QuestorOf(const Quest& quest, const Test& test)
{
    // Questor symbols that don't lead to a Person are skipped, so the test never sees null.
    for (const Symbol& symbol : quest.GetQuestors())
        if (auto* person = dynamic_cast<Person*>(quest.GetResource(symbol)); person && test(*person))
            return person;
    return nullptr;
}

} // namespace

bool QuestMachine::IsNPCDataEqual(const StaticNPC::NPCData& a, const StaticNPC::NPCData& b)
{
    // All four values must agree; two NPCs in one building with the same name seed but different
    // hashes count as different.
    return a.buildingKey == b.buildingKey && a.nameSeed == b.nameSeed && a.hash == b.hash && a.mapID == b.mapID;
}

void QuestMachine::SetLastNPCClicked(std::optional<StaticNPC::NPCData> npc)
{
    // Passing no NPC clears the stored click, and no person is marked.
    lastNPCClicked = std::move(npc);
    if (!lastNPCClicked)
        return;
    for (const std::unique_ptr<Quest>& quest : quests)
        for (Person* person : PersonsOf(*quest))
            if (IsNPCDataEqual(person->QuestorData(), *lastNPCClicked))
                person->SetPlayerClicked();
}

bool QuestMachine::IsLastNPCClickedAnActiveQuestor(IMacroContextProvider* mcp)
{
    if (!lastNPCClicked)
        return false;
    for (const std::unique_ptr<Quest>& quest : quests)
    {
        // A finished quest no longer claims its questor, so the same NPC can match a later quest
        // in the list.
        if (quest->QuestComplete())
            continue;
        for (Person* person : PersonsOf(*quest))
        {
            if (!person->IsQuestor() || !IsNPCDataEqual(person->QuestorData(), *lastNPCClicked))
                continue;
            Log(*quest, fmt::format("This person is used in quest as Person {0}", person->GetSymbol()->Original()));
            // The quest takes the caller's macro provider here, before the caller goes on to show
            // text. Passing null leaves the quest's current provider in place.
            if (mcp)
                quest->SetExternalMCP(mcp);
            return true;
        }
    }
    return false;
}

Person* QuestMachine::ActiveQuestor(int32_t factionID) const
{
    // The loop doesn't stop at a match, so the last quest in the list wins: if quests 1 and 3 both
    // have such a questor, quest 3's person is returned. Completed quests are not filtered out
    // here.
    Person* found = nullptr;
    for (const std::unique_ptr<Quest>& quest : quests)
        if (Person* person =
                QuestorOf(*quest, [factionID](const Person& p) { return p.FactionIndex() == factionID; }))
            found = person;
    return found;
}

Person* QuestMachine::ActiveQuestor(const StaticNPC::NPCData& npc) const
{
    // Same rule as the faction lookup: first match within a quest, last match across quests, null
    // if there is none.
    Person* found = nullptr;
    for (const std::unique_ptr<Quest>& quest : quests)
        if (Person* person = QuestorOf(*quest, [&npc](const Person& p) { return IsNPCDataEqual(p.QuestorData(), npc); }))
            found = person;
    return found;
}

std::vector<Person*> QuestMachine::ActiveFactionPersons(int32_t factionID) const
{
    // One quest can add several persons, and the result follows quest order, then resource order.
    std::vector<Person*> persons;
    for (const std::unique_ptr<Quest>& quest : quests)
        if (!quest->QuestComplete())
            for (Person* person : PersonsOf(*quest))
                if (person->FactionIndex() == factionID)
                    persons.push_back(person);
    return persons;
}

int32_t QuestMachine::UnmuteQuestNPCs()
{
    // Counts the persons that were really muted, so a second call in a row returns 0.
    int32_t unmuted = 0;
    for (const std::unique_ptr<Quest>& quest : quests)
        for (Person* person : PersonsOf(*quest))
            if (person->IsMuted())
            {
                person->SetMuted(false);
                ++unmuted;
            }
    return unmuted;
}

} // namespace km
