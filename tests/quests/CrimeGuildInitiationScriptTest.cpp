#include "MemoryQuestWorld.h"
#include "QuestFixture.h"

#include "quests/resources/Item.h"
#include "quests/resources/Person.h"
#include "quests/resources/Place.h"
#include "rules/items/ItemCollection.h"
#include "rules/items/ItemEnums.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "rules/player/PersistentFactionData.h"
#include "rules/player/PlayerEntity.h"
#include "social/guilds/GuildManager.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using fixtures::MemoryQuestWorld;
using fixtures::QuestFixture;
using BT = KMLocation::BuildingTypes;
using Groups = FactionFile::GuildGroups;

// The game's own initiation scripts of the two crime guilds, started for
// their guild's faction, in a Harrowgate of one tavern and one house with
// the player outside in its streets at noon.
class CrimeGuildInitiationScriptTest : public QuestFixture
{
protected:
    struct Guild
    {
        const char* quest;
        int32_t factionId;
        Groups group;
        int32_t hour; // the contact waits from this hour for two hours
    };
    static constexpr Guild Thieves{"O0A0AL00", 42, Groups::GeneralPopulace, 22};
    static constexpr Guild Brotherhood{"L0A01L00", 108, Groups::SilentBrotherHood, 0};
    static constexpr int32_t TavernKey = 1;

    CrimeGuildInitiationScriptTest()
    {
        UseTheGamesScriptsAndTexts();
        world.AddTown("Harrowgate", 150180,
                      {MemoryQuestWorld::MakeBuilding(TavernKey, BT::Tavern),
                       MemoryQuestWorld::MakeBuilding(2, BT::House1, 1, 0)});
        world.currentIndex = 0;
        world.AddFaction(Thieves.factionId, 13, "The Thieves Guild");
        world.AddFaction(Brotherhood.factionId, 2, "The Silent Brotherhood");
        PersistentFactionData::FactionDictionary factions;
        for (const int32_t id : {Thieves.factionId, Brotherhood.factionId})
        {
            PersistentFactionData::FactionData faction;
            faction.id = id;
            factions[id] = faction;
        }
        player.FactionData().SetFactionDict(std::move(factions));
        GuildManager::Instance().ClearMembershipData();
        Now().Hour = 12;
        Now().Minute = 0;
    }
    ~CrimeGuildInitiationScriptTest() override { GuildManager::Instance().ClearMembershipData(); }

    KorvanmereDateTime& Now() { return core->WorldTime().Now(); }

    // The guild's quest started as the crimes start it, on its faction's
    // behalf, and its first tick.
    Quest& Start(const Guild& guild)
    {
        Quest* quest = machine->StartQuest(guild.quest, guild.factionId);
        EXPECT_NE(quest, nullptr) << guild.quest << " parses";
        machine->Tick();
        return *quest;
    }
    // The quest's meeting: its place and its contact.
    static bool HasTheMeeting(Quest& quest)
    {
        return dynamic_cast<Place*>(quest.GetResource(Symbol("_meet_"))) &&
               dynamic_cast<Person*>(quest.GetResource(Symbol("_contact_")));
    }
    // Game time passes by `seconds`; then the machine ticks twice.
    void Pass(uint64_t seconds)
    {
        AdvanceSeconds(seconds);
        machine->Tick();
        machine->Tick();
    }
    // Time passes to the next `hour` o'clock and a minute.
    void PassTo(int32_t hour)
    {
        const int32_t hours = (hour - Now().Hour + 24) % 24;
        Pass(static_cast<uint64_t>(hours * 3600 - Now().Minute * 60 + 60));
    }
    // A day after the quest starts, in town by day: the letter, and the
    // contact placed.
    void Deliver(Quest& quest)
    {
        Pass(24 * 3600 - Elapsed(quest) + 60);
        ASSERT_TRUE(player.Items().Contains(quest.UID(), Symbol("_letter_"))) << "the letter is in the pack";
        machine->Tick();
    }
    // Game seconds since the quest started.
    uint64_t Elapsed(const Quest& quest) { return Now().ToSeconds() - quest.QuestStartTime()->ToSeconds(); }
    static Person& ContactOf(Quest& quest) { return dynamic_cast<Person&>(*quest.GetResource(Symbol("_contact_"))); }
    static bool IsSet(Quest& quest, const char* task) { return quest.GetTask(std::string(task))->GetTriggerValue(); }
    // The machine ticks until the quest is retired (at most ten ticks).
    bool Retired(const Quest& quest)
    {
        for (int32_t i = 0; i < 10 && !machine->IsQuestTombstoned(quest.UID()); ++i)
            machine->Tick();
        return machine->IsQuestTombstoned(quest.UID());
    }

    MemoryQuestWorld world;
    PlayerEntity player{nullptr};
};

// The letter names the town's tavern; the contact sits there out of sight
// but for the two hours the letter names, every night.
TEST_F(CrimeGuildInitiationScriptTest, TheContactWaitsInTheTavernOnlyAtTheLettersHours)
{
    for (const Guild& guild : {Thieves, Brotherhood})
    {
        SCOPED_TRACE(guild.quest);
        PassTo(12);
        Quest& quest = Start(guild);
        ASSERT_TRUE(HasTheMeeting(quest));
        const SiteDetails& site = dynamic_cast<Place&>(*quest.GetResource(Symbol("_meet_"))).Site();
        EXPECT_EQ(site.buildingKey, TavernKey);
        Person& contact = ContactOf(quest);
        Pass(23 * 3600);
        EXPECT_FALSE(player.Items().Contains(quest.UID(), Symbol("_letter_"))) << "not before a day has passed";
        EXPECT_FALSE(contact.GetAssignedPlaceSymbol()) << "nobody waits before the letter";

        Deliver(quest);
        const auto& letter = dynamic_cast<Item&>(*quest.GetResource(Symbol("_letter_"))).KorvanmereCoreItem();
        EXPECT_TRUE(letter->IsOfTemplate(ItemGroups::UselessItems2, static_cast<int32_t>(UselessItems2::Parchment)))
            << "a letter is a sheet of parchment";
        ASSERT_TRUE(contact.GetAssignedPlaceSymbol());
        EXPECT_EQ(contact.GetAssignedPlaceSymbol()->Name(), "meet");
        EXPECT_TRUE(contact.IsHidden()) << "by day";
        ASSERT_TRUE(quest.GetLogMessages() && quest.GetLogMessages()->size() == 1u) << "the meeting in the journal";
        for (int32_t night = 0; night < 2; ++night)
        {
            PassTo(guild.hour);
            EXPECT_FALSE(contact.IsHidden()) << "at the hour, night " << night;
            PassTo((guild.hour + 1) % 24);
            EXPECT_FALSE(contact.IsHidden()) << "an hour on, night " << night;
            PassTo((guild.hour + 2) % 24);
            EXPECT_TRUE(contact.IsHidden()) << "gone after two hours, night " << night;
        }
        machine->RemoveQuest(&quest);
    }
}

// What each way of the meeting ends in: Yes joins the guild at its first
// rank; No, or three nights without a meeting, fail the quest for good and
// join nothing. Either way the guild hears of it.
TEST_F(CrimeGuildInitiationScriptTest, YesJoinsTheGuildRefusingOrMissingTheMeetingFailsIt)
{
    enum class Ending
    {
        Yes,
        No,
        Missed
    };
    struct Case
    {
        const char* what;
        Ending ending;
        bool success;
        int32_t reputation;
    };
    for (const Guild& guild : {Thieves, Brotherhood})
        for (const Case& c : {Case{"yes", Ending::Yes, true, 5}, Case{"no", Ending::No, false, -2},
                              Case{"missed", Ending::Missed, false, -2}})
        {
            SCOPED_TRACE(std::string(guild.quest) + ", " + c.what);
            GuildManager::Instance().ClearMembershipData();
            player.FactionData().SetReputation(guild.factionId, 0);
            PassTo(12);
            Quest& quest = Start(guild);
            ASSERT_TRUE(HasTheMeeting(quest));
            Deliver(quest);
            if (c.ending == Ending::Missed)
            {
                Pass(2 * 24 * 3600);
                EXPECT_FALSE(IsSet(quest, "missed")) << "two days on, the contact still waits";
                Pass(24 * 3600);
                EXPECT_TRUE(IsSet(quest, "missed"));
            }
            else
            {
                PassTo(guild.hour);
                // The player's click on the contact, then the answer to its question.
                ContactOf(quest).SetPlayerClicked();
                machine->Tick();
                ASSERT_TRUE(IsSet(quest, "met"));
                quest.StartTask(Symbol(c.ending == Ending::Yes ? "_meeting_" : "_refused_"));
                machine->Tick();
            }
            ASSERT_TRUE(Retired(quest));
            EXPECT_EQ(quest.QuestSuccess(), c.success);
            EXPECT_EQ(player.FactionData().GetReputation(guild.factionId), c.reputation);
            EXPECT_EQ(GuildManager::Instance().HasJoined(guild.group), c.success);
            if (c.success)
            {
                GuildManager::GuildPtr joined;
                ASSERT_TRUE(GuildManager::Instance().GetJoinedGuildOfGuildGroup(guild.group, joined));
                EXPECT_EQ(joined->Rank(), 0);
                EXPECT_EQ(joined->GetFactionId(), guild.factionId);
            }
            else
                EXPECT_TRUE(ContactOf(quest).IsHidden()) << "the contact is gone";
            machine->RemoveQuest(&quest);
        }
}

// The meeting is in a town: out in the wilderness the quest cannot start
// (the crimes' letters wait for the player to reach one).
TEST_F(CrimeGuildInitiationScriptTest, OutInTheWildernessTheInitiationCannotStart)
{
    world.currentIndex = -1;
    for (const Guild& guild : {Thieves, Brotherhood})
        EXPECT_EQ(machine->StartQuest(guild.quest, guild.factionId), nullptr) << guild.quest;
}

} // namespace
} // namespace km
