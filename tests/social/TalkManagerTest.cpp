/*
 * Tests how TalkManager judges the player, what a partner knows, and which greeting, answer or
 * topic list follows from it. The fixture writes a TEXT.RSC whose records contain their own ids,
 * so an answer's text shows directly which record was chosen. Most tests set a partner by faction,
 * adjust reputation, tone or the behaviour override, and then ask for the result. Guild
 * memberships live in a shared GuildManager, so the tests that add them clear them again.
 */
#include "GuildFixture.h"

#include "core/console/ConsoleCommandsDatabase.h"
#include "creatures/towns/MobilePersonNPC.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/text/TextRscWriter.h"
#include "social/talk/KorvanmereTalkWindow.h"
#include "social/talk/StaticNPC.h"
#include "social/talk/TalkManager.h"
#include "utility/KMRandom.h"

#include <gtest/gtest.h>

#include <set>

namespace km {
namespace {

using TM = TalkManager;
using Q = TM::QuestionType;
using SG = FactionFile::SocialGroups;

// A player with the guild fixture's factions plus a province (7) with its
// people (600, social group Commoners), a merchants' group (601) of no
// relation, and a talk manager talking to one townsperson. TEXT.RSC holds a
// record per talk id, its text the id.
class TalkManagerTest : public fixtures::GuildFixture
{
protected:
    TalkManagerTest()
    {
        // The ids cover the greetings, the answers and the organization texts that the tests look
        // up. Adding a case with another id needs its record here as well.
        fixtures::TextRscWriter text;
        for (int32_t id : {7205, 7206, 7207, 7208, 7209, 1457, 10, 11})
            text.TextRecord(static_cast<uint16_t>(id), std::to_string(id));
        for (int32_t id = 7250; id <= 7304; ++id)
            text.TextRecord(static_cast<uint16_t>(id), std::to_string(id));
        for (int32_t id = 8550; id <= 8571; ++id)
            text.TextRecord(static_cast<uint16_t>(id), std::to_string(id));
        for (int32_t id = 860; id <= 894; ++id)
            text.TextRecord(static_cast<uint16_t>(id), std::to_string(id));
        fixtures::WriteFile(Data() / "classic" / "VESSA2" / "TEXT.RSC", text.Build());

        FactionFile::FactionDictionary factions = player->FactionData().FactionDict();
        factions[7] = Faction(7, 7, -1, "The Province");
        factions[600] = Faction(600, 15, 4, "The People");
        // This link to the province decides how the People greet: by reaction alone. The Traders
        // have no such parent and go by the guild relation.
        factions[600].parent = 7;
        factions[601] = Faction(601, 2, 4, "The Traders");
        factions[601].sgroup = 1;
        player->FactionData().SetFactionDict(std::move(factions));

        manager = SceneObject::Create("TalkManager")->AddComponent<TalkManager>();
        person = SceneObject::Create("Passer-by")->AddComponent<MobilePersonNPC>();
    }

    ~TalkManagerTest() override { TalkManager::OwnWindow().reset(); }

    // The partner as the townsperson speaking for the faction.
    void Partner(int32_t factionId)
    {
        FactionFile::FactionData faction;
        player->FactionData().GetFactionData(factionId, faction);
        manager->SetPartner(*person, faction);
    }

    TalkManager* manager = nullptr;
    MobilePersonNPC* person = nullptr;
};

TEST(TalkStaticTables, PositionHashNameSeedsChildrenAndLocationKeys)
{
    struct Hash
    {
        int32_t x, y, z, hash;
    };
    // The hash is x ^ (y * 4) ^ (z / 4), with z rounded down: (1, 1, 8) gives 1 ^ 4 ^ 2 = 7. The
    // case with z = -9 pins the rounding, since it must give -3 and not -2.
    for (const Hash& c : {Hash{0, 0, 0, 0}, Hash{1, 1, 8, 1 ^ 4 ^ 2}, Hash{100, -3, -9, 100 ^ (-12) ^ (-3)},
                          Hash{5, 0, 4096, 5 ^ 1024}})
        EXPECT_EQ(StaticNPC::GetPositionHash(c.x, c.y, c.z), c.hash) << c.x << "," << c.y << "," << c.z;

    StaticNPC::NPCData a, b;
    StaticNPC::SetLayoutData(a, 1, 2, 3, 32, 77, 182, 4, 0x1234'0000'0042LL, 1000, 5, 0);
    StaticNPC::SetLayoutData(b, 1, 2, 3, 0, 77, 182, 4, 0x1234'0000'0042LL, 1000, 5, 9);
    // The seed adds the last two arguments and mixes them with the low part of the location id;
    // the 0x1234 above it falls away. For a that is 5 ^ 0x42 = 71, for b 14 ^ 0x42 = 76, so the
    // same spot in two buildings gets two seeds.
    EXPECT_EQ(a.nameSeed, 5 ^ 0x42);
    EXPECT_EQ(b.nameSeed, (5 + 9) ^ 0x42) << "another building of the town";
    EXPECT_EQ(a.gender, Genders::Female);
    EXPECT_EQ(b.gender, Genders::Male);

    StaticNPC::NPCData child;
    child.factionID = StaticNPC::ChildFactionId;
    EXPECT_TRUE(StaticNPC::IsChildNPCData(child));
    child.factionID = 77;
    EXPECT_FALSE(StaticNPC::IsChildNPCData(child));

    struct Key
    {
        uint32_t key;
        uint8_t code;
        int16_t faction;
        int32_t result;
    };
    // A building code asks for one bit of the region's key. Code 13 also looks at the faction: bit
    // 3 answers for 27 but not for 26. The last case has every bit set and still gives 0, because
    // code 1 has no bit to ask for.
    for (const Key& c : {Key{1u << 8, 0, 0, 1}, Key{1u << 9, 3, 0, 1}, Key{1u << 14, 8, 0, 1}, Key{1u << 15, 10, 0, 1},
                         Key{1u << 22, 12, 0, 1}, Key{1u << 3, 13, 27, 1}, Key{1u << 3, 13, 26, 0},
                         Key{1u << 7, 13, 99, 0}, Key{1u << 17, 26, 0, 1}, Key{1u << 18, 36, 0, 1},
                         Key{1u << 21, 39, 0, 1}, Key{0xFFFFFFFFu, 1, 0, 0}})
        EXPECT_EQ(TM::CheckLocationKeyForRegionalBuilding(c.key, c.code, c.faction), c.result)
            << "key " << c.key << " code " << int(c.code) << " faction " << c.faction;

    // A value outside the enumeration falls back to index 1 instead of running past a table.
    EXPECT_EQ(KorvanmereTalkWindow::TalkToneToIndex(static_cast<KorvanmereTalkWindow::TalkTone>(7)), 1);
    EXPECT_EQ(KorvanmereTalkWindow::TalkToneToIndex(KorvanmereTalkWindow::TalkTone::Blunt), 2);

    struct Way
    {
        float x, y;
        const char* word;
    };
    // Positive y is north and positive x is east. A zero vector has no direction and gets the word
    // resolvingError.
    for (const Way& c : {Way{1, 1, "northeast"}, Way{1, -1, "southeast"}, Way{-1, 0, "west"}, Way{0, 1, "north"},
                         Way{1, 0, "east"}, Way{0, 0, "resolvingError"}})
        EXPECT_EQ(TM::DirectionVector2DirectionHintString(c.x, c.y), c.word) << c.x << "," << c.y;

    struct Index
    {
        Q type;
        int32_t index;
    };
    // Several question types share one classic index, as LocalBuilding and Regional do with 0, so
    // an index cannot be turned back into its type.
    for (const Index& c : {Index{Q::OrganizationInfo, 4}, Index{Q::Work, 3}, Index{Q::LocalBuilding, 0},
                           Index{Q::Regional, 0}, Index{Q::Person, 1}, Index{Q::QuestItem, 6}, Index{Q::News, 2}})
        EXPECT_EQ(TM::GetClassicQuestionIndex(c.type), c.index) << static_cast<int>(c.type);
}

TEST_F(TalkManagerTest, ReactionsRefuseBelowMinus20AndAlwaysFriendlyNeedsNoRoll)
{
    struct Case
    {
        int32_t rep;
        bool refused;
    };
    for (const Case& c : {Case{-21, true}, Case{-20, false}})
    {
        // The record is fetched after the change because GetFactionData fills a copy; one fetched
        // earlier would still hold the old reputation.
        SetReputation(600, c.rep);
        FactionFile::FactionData faction;
        player->FactionData().GetFactionData(600, faction);
        EXPECT_EQ(manager->GetReactionToPlayer(faction) < -20, c.refused) << c.rep;
    }

    Partner(600);
    SetSkills({{S::Etiquette, 40}});
    const int16_t before = player->SkillUses()[static_cast<size_t>(S::Etiquette)];
    manager->SetBehaviorOverride(2);
    // Sets the tone that the reaction calls below work with. The empty item is enough, as the
    // question itself does not matter here.
    manager->GetQuestionText(std::make_shared<TM::ListItem>(), TM::Tone::Polite);
    EXPECT_EQ(manager->GetReactionToPlayer_0_1_2(Q::LocalBuilding, SG::Commoners), 2);
    EXPECT_EQ(player->SkillUses()[static_cast<size_t>(S::Etiquette)], before) << "no tally when always friendly";

    // Without the override the reaction is worked out again, and the polite tone now counts as one
    // use of Etiquette.
    manager->SetBehaviorOverride(0);
    const int32_t first = manager->GetReactionToPlayer_0_1_2(Q::LocalBuilding, SG::Commoners);
    EXPECT_EQ(player->SkillUses()[static_cast<size_t>(S::Etiquette)], before + 1) << "the polite tone tallies once";
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(manager->GetReactionToPlayer_0_1_2(Q::LocalBuilding, SG::Commoners), first)
            << "the cached tone reaction and the partner's seed give the same class";
}

TEST_F(TalkManagerTest, TheKnowledgeRollIsTheSameForOnePartnerAndTopic)
{
    Partner(600);
    std::set<int32_t> seen;
    for (int32_t key = 1; key <= 40; ++key)
    {
        TM::ListItem item;
        item.questionType = Q::LocalBuilding;
        item.buildingKey = key;
        const TM::NPCKnowledgeAboutItem knows = manager->GetNPCKnowledgeAboutItem(item);
        // Disturbs the shared random generator between two identical questions. The answer may not
        // change, so the roll has to be seeded from the partner and the topic rather than from
        // whatever was drawn before.
        KMRandom::srand(12345);
        EXPECT_EQ(manager->GetNPCKnowledgeAboutItem(item), knows) << "building " << key;
        seen.insert(static_cast<int32_t>(knows));
    }
    // Guards against a roll that is stable merely because it never varies: both outcomes must turn
    // up among the forty keys.
    EXPECT_EQ(seen.size(), 2u) << "over forty buildings a commoner knows some and not others";
    // With override 1 the partner knows the item whatever the roll would say.
    manager->SetBehaviorOverride(1);
    TM::ListItem any;
    any.buildingKey = 3;
    EXPECT_EQ(manager->GetNPCKnowledgeAboutItem(any), TM::NPCKnowledgeAboutItem::KnowsAboutItem);
}

TEST_F(TalkManagerTest, GreetingsFollowTheProvinceTheReputationAndTheGuildRelation)
{
    // A partner whose group is a province greets by reaction.
    Partner(600);
    struct Reaction
    {
        int32_t reaction, record;
    };
    // Each record covers a band of reactions: below 0 gives 7206, 0 to 9 gives 7207, 10 to 29
    // gives 7208 and from 30 on it is 7209. The cases sit on both sides of each edge.
    for (const Reaction& c : {Reaction{-1, 7206}, Reaction{0, 7207}, Reaction{9, 7207}, Reaction{10, 7208},
                              Reaction{29, 7208}, Reaction{30, 7209}})
    {
        manager->SetReactionToPlayer(c.reaction);
        EXPECT_EQ(manager->GetNPCGreetingRecord(), c.record) << c.reaction;
    }

    // Row 8 (no guild): above 5 the reaction greeting, at 5 the ordinary one.
    for (const Reaction& c : {Reaction{6, 7207}, Reaction{5, 8570}})
    {
        // Reputation 6 is above the limit, and with the reaction forced to 0 that leads to 7207.
        // Reputation 5 is not above it and leads to the ordinary 8570.
        SetReputation(601, c.reaction);
        Partner(601);
        manager->SetReactionToPlayer(0);
        EXPECT_EQ(manager->GetNPCGreetingRecord(), c.record) << "reputation " << c.reaction;
    }

    // The first membership that is the partner's own faction ends the loop at 0.
    FactionFile::FactionDictionary factions = player->FactionData().FactionDict();
    // Makes the Fighters Guild an enemy of the Mages Guild. If the loop went on past the Mages
    // membership, it would meet this relation and return index 3 with a loss of 20 instead of 0
    // and no change.
    factions[41].enemy1 = 40;
    player->FactionData().SetFactionDict(factions);
    GuildManager& guilds = GuildManager::Instance();
    guilds.AddMembership(G::MagesGuild, guilds.JoinGuild(G::MagesGuild));
    guilds.AddMembership(G::FightersGuild, guilds.JoinGuild(G::FightersGuild));
    Partner(40);
    FactionFile::FactionData mages;
    player->FactionData().GetFactionData(40, mages);
    int32_t reputation = 0;
    EXPECT_EQ(manager->GetGreetingIndex(reputation, mages), 0);
    EXPECT_EQ(reputation, 0);
    EXPECT_EQ(manager->PartnerData()->npcFactionName, "The Mages Guild");
    // The manager is shared by the whole test program, so memberships left behind would change the
    // greetings in later tests.
    guilds.ClearMembershipData();
}

TEST_F(TalkManagerTest, TheGreetingIndexByTheGuildsRelationChangesTheReputation)
{
    GuildManager& guilds = GuildManager::Instance();
    guilds.AddMembership(G::MagesGuild, guilds.JoinGuild(G::MagesGuild));
    Partner(600);
    struct Case
    {
        const char* relation;
        // Sets up the relation from either side: the first argument is the player's guild, 40, the
        // second the partner's group, 700.
        void (*set)(FactionFile::FactionData& guild, FactionFile::FactionData& group);
        int32_t index, change;
    };
    // The index names the row of greetings and the change is added to the reputation. In the
    // shared-enemy case both sides list 41, which gives row 4 and 5 points; the opposite mixtures
    // of ally and enemy cost 5.
    const Case cases[] = {
        {"the group's parent is the guild", [](auto&, auto& n) { n.parent = 40; }, 1, 15},
        {"the group lists the guild as ally", [](auto&, auto& n) { n.ally1 = 40; }, 2, 10},
        {"the guild lists the group as enemy", [](auto& g, auto&) { g.enemy2 = 700; }, 3, -20},
        {"a shared enemy", [](auto& g, auto& n) { g.enemy1 = n.enemy3 = 41; }, 4, 5},
        {"a shared ally", [](auto& g, auto& n) { g.ally2 = n.ally1 = 41; }, 5, 5},
        {"the group's enemy is the guild's ally", [](auto& g, auto& n) { n.enemy1 = g.ally1 = 41; }, 6, -5},
        {"the group's ally is the guild's enemy", [](auto& g, auto& n) { n.ally2 = g.enemy1 = 41; }, 7, -5},
        {"no relation", [](auto&, auto&) {}, 8, 0},
    };
    const FactionFile::FactionDictionary original = player->FactionData().FactionDict();
    for (const Case& c : cases)
    {
        // Every case starts from the untouched factions, so a relation set by one cannot answer
        // for the next.
        FactionFile::FactionDictionary factions = original;
        factions[700] = Faction(700, 2, 4, "The Group");
        c.set(factions[40], factions[700]);
        // The guild's side is looked up in the player's factions, so they must be in place before
        // the call, while the group is passed directly.
        player->FactionData().SetFactionDict(factions);
        int32_t reputation = 0;
        EXPECT_EQ(manager->GetGreetingIndex(reputation, factions[700]), c.index) << c.relation;
        EXPECT_EQ(reputation, c.change) << c.relation;
    }
    guilds.ClearMembershipData();
}

TEST_F(TalkManagerTest, TellMeAboutAnswersOnceAndOrganizationEightSkipsARecord)
{
    Partner(600);
    manager->SetBehaviorOverride(2); // reaction class 2: commoners' records 7281 / 7291
    auto item = std::make_shared<TM::ListItem>();
    item->questionType = Q::OrganizationInfo;
    // Knowledge is set by hand, so the difference between the two answers below comes from the
    // number already given and not from a roll.
    item->npcKnowledgeAboutItem = TM::NPCKnowledgeAboutItem::KnowsAboutItem;
    manager->GetQuestionText(item, TM::Tone::Normal);
    EXPECT_EQ(manager->GetAnswerText(item), "7291");
    EXPECT_EQ(manager->GetAnswerText(item), "7281") << "a second tell-me-about gets a does-not-know answer";
    EXPECT_EQ(manager->NumQuestionsAsked(), 2);

    auto place = std::make_shared<TM::ListItem>();
    place->questionType = Q::LocalBuilding;
    place->buildingKey = 5;
    place->npcKnowledgeAboutItem = TM::NPCKnowledgeAboutItem::KnowsAboutItem;
    EXPECT_EQ(manager->GetAnswerText(place), "7286");
    EXPECT_EQ(manager->GetAnswerText(place), "7286") << "where-is answers are not limited";

    struct Org
    {
        int32_t index, record;
    };
    // Up to index 7 the record is 860 + index, from 8 on it is 861 + index. Index 8 therefore
    // gives 869 and record 868 is passed over, while the last index, 33, ends on 894.
    for (const Org& c : {Org{0, 860}, Org{7, 867}, Org{8, 869}, Org{33, 894}})
    {
        TM::ListItem organization;
        organization.index = c.index;
        EXPECT_EQ(manager->GetOrganizationInfo(organization), std::to_string(c.record)) << c.index;
    }

    auto regional = std::make_shared<TM::ListItem>();
    regional->questionType = Q::Regional;
    regional->index = 20;
    EXPECT_EQ(manager->GetAnswerText(regional), "11") << "no world map: no town with one";
    EXPECT_EQ(manager->LocationOfRegionalBuilding(), "");
}

TEST_F(TalkManagerTest, TheTellMeAboutListStartsWithNewsAndWhereAmIThenTheOrganizations)
{
    manager->StartNewConversation();
    const TM::ItemListPtr& list = manager->ListTopicTellMeAbout();
    // Two fixed questions and 34 organizations make 36, so a position is the organization's index
    // plus 2: the Mages Guild, index 1, stands at 3, and the last, index 33, at 35.
    ASSERT_EQ(list->size(), 36u);
    EXPECT_EQ((*list)[0]->questionType, Q::News);
    EXPECT_EQ((*list)[1]->questionType, Q::WhereAmI);
    EXPECT_EQ((*list)[3]->factionID, 40);
    EXPECT_EQ(*(*list)[3]->caption, "The Mages Guild");
    EXPECT_EQ((*list)[35]->index, 33);

    // No town: no building groups, and a Regional group (back item first)
    // with the rows of any region and none of another region's orders.
    const TM::ItemListPtr& location = manager->ListTopicLocation();
    ASSERT_EQ(location->size(), 1u);
    const TM::ListItemPtr& regional = location->front();
    EXPECT_EQ(regional->type, TM::ListItemType::ItemGroup);
    ASSERT_GE(regional->listChildItems->size(), 2u);
    EXPECT_EQ(regional->listChildItems->front()->type, TM::ListItemType::NavigationBack);
    // The child list refers to its parent weakly, so the two lists do not keep each other alive;
    // lock() works here because location is still held.
    EXPECT_EQ(regional->listChildItems->front()->listParentItems.lock(), location);
    // Starts at 1 because the first child is the way back and not a row of the table.
    for (size_t i = 1; i < regional->listChildItems->size(); ++i)
    {
        const int32_t row = (*regional->listChildItems)[i]->index;
        EXPECT_FALSE(row >= 8 && row <= 17) << "a knightly order of another region: row " << row;
    }
    // One back item plus twenty rows. Changing which rows suit any region changes this number.
    EXPECT_EQ(regional->listChildItems->size(), 1u + 20u);
}

TEST_F(TalkManagerTest, TheConsoleCommandsSwitchTheBehaviour)
{
    TalkManager::RegisterConsoleCommands();
    struct Command
    {
        const char* name;
        std::vector<std::string> args;
        const char* reply;
        uint8_t behaviour;
    };
    // The commands run in order on the same manager, so each expected behaviour builds on the one
    // before. Bit 1 means knowing everything and bit 2 always friendly: 3 sets both, the usual
    // knowledge takes away 1 and leaves 2. An argument that is not a number keeps the value and
    // just reports it, and talk_print never touches it.
    for (const Command& c : {Command{"talk_npcsKnowEverything", {}, "NPCS know everything now", 1},
                             Command{"talk_npcBehavior", {"3"}, "NPC behaviors: KnowEverything, AlwaysFriendly", 3},
                             Command{"talk_npcsKnowUsual", {}, "NPCS know the usual stuff now", 2},
                             Command{"talk_npcBehavior", {"x"}, "NPC behaviors: AlwaysFriendly", 2},
                             Command{"talk_npcBehavior", {"0"}, "NPC behaviors: Default", 0},
                             Command{"talk_print", {}, "talk_print {id}", 0},
                             Command{"talk_print", {"7207"}, "7207", 0},
                             Command{"talk_print", {"4242"}, "Command failed. ID 4242 is not a talk string.", 0}})
    {
        EXPECT_EQ(ConsoleCommandsDatabase::ExecuteCommand(c.name, c.args), c.reply) << c.name;
        EXPECT_EQ(manager->BehaviorOverride(), c.behaviour) << c.name;
    }
}

} // namespace
} // namespace km
