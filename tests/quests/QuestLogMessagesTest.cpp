/*
 * Checks the entries the quest machine hands out for the player's log: which messages are listed
 * and in what order, how their text is drawn, and which place an entry offers. The tests start
 * quests through StartQuestWithMessages, record log steps on them and read the result back from
 * GetAllQuestLogMessages. An entry is then drawn with DrawTokens or asked for its LastPlace, and
 * both depend on the resources added to the entry's quest.
 */
#include "QuestFixture.h"
#include "TestQuestPlace.h"

#include "engine/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace km {
namespace {

using fixtures::QuestFixture;
using fixtures::Site;
using fixtures::StartQuestWithMessages;
using fixtures::TestQuestPlace;

// Drops formatting tokens and closes each text token with a bar, so a message split into two
// tokens reads "a|b|" and cannot pass for one.
std::string Text(const std::vector<TextFile::Token>& tokens)
{
    std::string text;
    for (const TextFile::Token& token : tokens)
        if (token.formatting == TextFile::Formatting::Text)
            text += token.text + "|";
    return text;
}

class QuestLogMessagesTest : public QuestFixture
{
};

TEST_F(QuestLogMessagesTest, EveryLoggedMessageOfEveryRunningQuestInOrder)
{
    Quest& first = StartQuestWithMessages(*machine, "A", {{1011, {"A one."}}, {1012, {"A two."}}});
    Quest& second = StartQuestWithMessages(*machine, "B", {{1020, {"B one."}}});
    Quest& ended = StartQuestWithMessages(*machine, "C", {{1030, {"C one."}}});
    // Step 1 goes in before step 0, so sorting by step ID would give a different list than keeping
    // the order of adding.
    first.AddLogStep(1, 1012);
    first.AddLogStep(0, 1011);
    first.AddLogStep(2, 1099); // a step whose message the quest lacks
    second.AddLogStep(0, 1020);
    ended.AddLogStep(0, 1030);
    ended.EndQuest();
    ended.Update();
    ended.Update();
    ASSERT_TRUE(ended.QuestComplete());

    const std::vector<QuestLogMessage> log = machine->GetAllQuestLogMessages();
    // The running quests have four steps logged and 1099 is skipped, which leaves three. C adds
    // nothing because it is complete.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].quest, &first);
    EXPECT_EQ(log[0].message->ID(), 1012) << "steps keep the order they were added in";
    EXPECT_EQ(log[0].stepID, 1);
    EXPECT_EQ(log[1].message->ID(), 1011);
    EXPECT_EQ(log[2].quest, &second);
    EXPECT_EQ(Text(log[2].DrawTokens()), "B one.|");

    // The argument is the step ID, not a position: 1012 goes, 1011 and 1020 remain.
    first.RemoveLogStep(1);
    EXPECT_EQ(machine->GetAllQuestLogMessages().size(), 2u);
}

TEST_F(QuestLogMessagesTest, EachDrawPicksAVariantAnewWithTheQuestsMacrosExpanded)
{
    Quest& quest = StartQuestWithMessages(*machine, "A", {{1011, {"Meet me in _town_.", "<--->", "Hurry to _town_."}}});
    quest.AddResource(std::make_shared<TestQuestPlace>(&quest, "town", Site("Brackenford", "Westmarch")));
    quest.AddLogStep(0, 1011);
    const QuestLogMessage entry = machine->GetAllQuestLogMessages().at(0);
    // The fixed seed makes the forty draws the same in each run. The set folds repeats, so both
    // variants must turn up and nothing else.
    Random::InitState(7);
    std::set<std::string> drawn;
    for (int i = 0; i < 40; ++i)
        drawn.insert(Text(entry.DrawTokens()));
    EXPECT_EQ(drawn, (std::set<std::string>{"Meet me in Brackenford.|", "Hurry to Brackenford.|"}));
}

TEST_F(QuestLogMessagesTest, TheLastPlaceNamedIsTheOneOffered)
{
    struct Case
    {
        const char* line;
        const char* place; // "" for none
    };
    // The first line ends on a person, so the answer has to fall back to the town before it, not
    // to the home named first.
    const Case cases[] = {
        {"From _home_ to _town_, ask _keeper_.", "Brackenford"},
        {"Go back to _home_.", "Harrowgate"},
        {"Ask _keeper_ about it.", ""},
        {"Nothing named here.", ""},
    };
    // IDs run from 1011 to 1014, one quest per case, and the quests start in table order, so log
    // entry i answers for case i.
    int32_t id = 1011;
    for (const Case& c : cases)
    {
        Quest& quest = StartQuestWithMessages(*machine, "Q" + std::to_string(id), {{id, {c.line}}});
        quest.AddResource(std::make_shared<TestQuestPlace>(&quest, "home", Site("Harrowgate", "Westmarch")));
        quest.AddResource(std::make_shared<TestQuestPlace>(&quest, "town", Site("Brackenford", "Westmarch")));
        // A resource that is no place does not count, wherever it stands.
        quest.AddResource(std::make_shared<TestQuestPlace>(&quest, "keeper", Site("Nowhere", "Westmarch"),
                                                           IQuestResource::Kinds::Person));
        quest.AddLogStep(0, id);
        ++id;
    }
    const std::vector<QuestLogMessage> log = machine->GetAllQuestLogMessages();
    ASSERT_EQ(log.size(), std::size(cases));
    for (size_t i = 0; i < log.size(); ++i)
    {
        const std::optional<QuestPlaceSite> place = log[i].LastPlace();
        // An empty string starts with its terminator, which reads as false here and selects the
        // check for no place.
        if (*cases[i].place)
        {
            ASSERT_TRUE(place) << cases[i].line;
            EXPECT_EQ(place->locationName, cases[i].place) << cases[i].line;
        }
        else
            EXPECT_FALSE(place) << cases[i].line;
    }
}

} // namespace
} // namespace km
