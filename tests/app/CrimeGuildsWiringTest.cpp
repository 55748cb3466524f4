// The two crime guilds' invitations as a player earns them in Harrowgate on
// the demo: purses picked and townspeople killed by the keys, the letters
// that follow, each naming a tavern of the town and an hour, the walk into
// that tavern at the hour and a word with the contact waiting there.
#include "QuestMeetingFixture.h"
#include "Townspeople.h"

#include "core/content/KorvanmereCore.h"
#include "player/activation/IActivatedPerson.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/resources/Person.h"
#include "quests/resources/Place.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/formulas/FormulaProvider.h"
#include "rules/player/PlayerEntity.h"
#include "social/guilds/GuildManager.h"
#include "social/guilds/SecretGuild.h"
#include "time/WorldTime.h"
#include "ui/elements/Button.h"
#include "utility/Dice100.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace km {
namespace {

using Groups = FactionFile::GuildGroups;

// One guild's invitation: its quest, the words of its letter, the hour its
// contact waits from and the membership it leads to.
struct Invitation
{
    const char* quest;
    const char* letter;
    const char* hourInLetter;
    int32_t hour;
    Groups group;
    int32_t factionId;
    const char* welcome;
};

const Invitation Thieves{"O0A0AL00", "Light fingers get noticed", "at ten tonight", 22,
                         Groups::GeneralPopulace, 42, "You are one of us now."};
const Invitation Brotherhood{"L0A01L00", "We saw what you did", "at midnight", 0,
                             Groups::SilentBrotherHood, 108, "Welcome to the family."};

class CrimeGuildsWiringTest : public fixtures::QuestMeetingFixture
{
protected:
    CrimeGuildsWiringTest()
    {
        // Every blow that rolls deals 5: a townsperson falls to the first.
        FormulaHelper::RegisterOverride(std::make_shared<const FormulaProvider>("Blows", 1), "CalculateAttackDamage",
                                        [](KorvanmereEntity&, KorvanmereEntity&, bool, int32_t, KorvanmereCoreItem*) {
                                            return 5;
                                        });
    }
    ~CrimeGuildsWiringTest() override { Dice100::SetSource({}); }

    // Arrives in Harrowgate at noon.
    bool ArriveByDay()
    {
        if (!Arrive())
            return false;
        Run(1.0f); // past the moment after the start's pause in which no key acts
        PassTo(12);
        return true;
    }

    static WorldTime& Clock() { return KorvanmereCore::Instance()->WorldTime(); }
    static QuestMachine& Machine() { return *QuestMachine::Instance(); }
    static PlayerEntity& Entity() { return *PlayerEntity::Current(); }
    static Quest* QuestOf(const Invitation& invitation)
    {
        const std::vector<uint64_t> uids = Machine().FindQuests(invitation.quest);
        return uids.size() == 1u ? Machine().GetQuest(uids[0]) : nullptr;
    }
    static int16_t& LegalRep()
    {
        return Entity().RegionData()[GameManager::Instance()->PlayerGPS()->CurrentRegionIndex()].LegalRep;
    }

    // --- the crimes, by the keys ---
    // The steal key, then `count` townspeople stood before the player one
    // after another, each robbed with the activate key and sent back to
    // its place on the street. A hand of 95 and dice that always roll 50:
    // never caught, and the purse is always found.
    void PickPockets(int32_t count)
    {
        Entity().Skills().SetPermanentSkillValue(KMCareer::Skills::Pickpocket, 95);
        Dice100::SetSource([](int32_t, int32_t) { return 50; });
        fixtures::PressAction(InputManager::Actions::StealMode);
        for (int32_t i = 0; i < count; ++i)
        {
            MobilePersonMotor* mark = fixtures::StillWalker([](MobilePersonMotor& walker) {
                return !walker.sceneObject().GetComponent<IActivatedPerson>()->PickpocketByPlayerAttempted();
            });
            ASSERT_NE(mark, nullptr) << "a townsperson to rob, " << i;
            const Vector3 was = mark->transform().position();
            fixtures::StandBeforeTheWeapon(mark->sceneObject(), 1.5f, true);
            fixtures::PressAction(InputManager::Actions::ActivateCenterObject);
            EXPECT_THAT(ReadBoxes(10), testing::ElementsAre(testing::HasSubstr("gold piece"))) << i;
            mark->transform().SetPosition(was);
            Run(0.4f); // a click right after a window closes does not count
        }
        fixtures::PressAction(InputManager::Actions::GrabMode);
        Dice100::SetSource({});
    }

    // `count` townspeople killed, each with one swing by the keys.
    void Murder(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
        {
            MobilePersonMotor* victim = fixtures::StillWalker();
            ASSERT_NE(victim, nullptr) << "a townsperson to kill, " << i;
            victim->sceneObject().GetComponent<MobilePersonNPC>()->SetIsGuard(false);
            SceneObject& person = victim->sceneObject();
            fixtures::SwingAt(person, [&person] { return !person.activeSelf(); });
            ASSERT_FALSE(person.activeSelf()) << "killed, " << i;
            GameManager::Instance()->ClearEnemies();
        }
    }

    // The law forgets the player (the test is of the guilds, not of the
    // watch): no crime pursued, no bad name, nobody coming.
    void SettleWithTheWatch()
    {
        Run(11.0f); // the watch's countdown runs out
        GameManager::Instance()->ClearEnemies();
        Entity().SetCrimeCommittedQuietly(PlayerEntity::Crimes::None);
        LegalRep() = 0;
    }

    // --- time ---
    // Game time passes at once by `seconds`, then frames for the game to
    // catch up.
    static void Pass(float seconds)
    {
        Clock().Now().RaiseTime(seconds);
        Run(0.5f);
    }
    // Time passes to the next `hour` o'clock (and a minute).
    static void PassTo(int32_t hour)
    {
        const KorvanmereDateTime& now = Clock().Now();
        const int32_t hours = (hour - now.Hour + 24) % 24;
        Pass(static_cast<float>(hours * 3600 - now.Minute * 60 + 60));
    }

    // Steps up to the contact, looks at it and presses the activate key:
    // the contact's question, held while it is answered.
    std::shared_ptr<KorvanmereMessageBox> SpeakTo(SceneObject& contact)
    {
        ActivateFacing(contact);
        return QuestionSaying("Will you join us?");
    }

    // Out by the tavern's inner door, and the street stands again (its
    // terrain is built on worker threads).
    bool LeaveTheTavern()
    {
        enterExit->TransitionExterior(false);
        return fixtures::RunFramesUntil([this] { return WorldStands(); });
    }

    // The letter came, named the tavern and the hour; at the hour the player
    // walks in, speaks to the contact and says Yes, and the quest ends.
    void AcceptAtTheMeeting(const Invitation& invitation, const std::vector<std::string>& letters)
    {
        SCOPED_TRACE(invitation.quest);
        Quest* quest = QuestOf(invitation);
        ASSERT_NE(quest, nullptr);
        const auto* meeting = dynamic_cast<Place*>(quest->GetResource(std::string_view("meet")));
        const auto* contact = dynamic_cast<Person*>(quest->GetResource(std::string_view("contact")));
        ASSERT_TRUE(meeting && contact);
        EXPECT_EQ(meeting->Site().mapId, 150180) << "a tavern of Harrowgate";
        const std::string tavern = meeting->Site().buildingName;
        const auto letter = std::find_if(letters.begin(), letters.end(), [&](const std::string& text) {
            return text.find(invitation.letter) != std::string::npos;
        });
        ASSERT_NE(letter, letters.end()) << "the letter was read";
        EXPECT_THAT(*letter, testing::HasSubstr(tavern + " in Harrowgate"));
        EXPECT_THAT(*letter, testing::HasSubstr(invitation.hourInLetter));
        EXPECT_THAT(*letter, testing::HasSubstr(contact->DisplayName()));
        EXPECT_TRUE(Entity().Items().Contains(quest->UID(), Symbol("_letter_"))) << "in the pack";
        const int32_t reputation = Entity().FactionData().GetReputation(invitation.factionId);

        // At the hour the contact waits in the tavern.
        PassTo(invitation.hour);
        ASSERT_TRUE(WalkInto(*meeting));
        SceneObject* waiting = QuestPersonShown(*contact);
        ASSERT_NE(waiting, nullptr) << "the contact waits at the hour";
        const std::shared_ptr<KorvanmereMessageBox> question = SpeakTo(*waiting);
        ASSERT_NE(question, nullptr) << "the contact asks";
        ASSERT_EQ(question->Buttons().size(), 2u);
        ClickOn(*question->Buttons()[0]); // Yes

        const std::vector<std::string> welcome = ReadBoxes(60);
        EXPECT_THAT(welcome, testing::Contains(testing::HasSubstr(invitation.welcome)));
        ASSERT_TRUE(fixtures::RunFramesUntil([&] { return Machine().IsQuestTombstoned(quest->UID()); }));
        EXPECT_TRUE(quest->QuestSuccess());
        EXPECT_EQ(Entity().FactionData().GetReputation(invitation.factionId), reputation + 5)
            << "a quest done for the guild";
        ASSERT_TRUE(LeaveTheTavern());
    }

    // The membership of the group: the first rank, titled by its list.
    static void ExpectMember(const Invitation& invitation)
    {
        SCOPED_TRACE(invitation.quest);
        GuildManager::GuildPtr guild;
        ASSERT_TRUE(GuildManager::Instance().GetJoinedGuildOfGuildGroup(invitation.group, guild));
        EXPECT_EQ(guild->GetFactionId(), invitation.factionId);
        EXPECT_EQ(guild->Rank(), 0);
        EXPECT_EQ(guild->GetTitle(), guild->RankTitles().at(0));
        EXPECT_TRUE(guild->IsMember());
        const auto* secret = dynamic_cast<SecretGuild*>(guild.get());
        ASSERT_NE(secret, nullptr);
        EXPECT_TRUE(secret->IsListening()) << "its halls are marked in every town the player reaches";
    }
};

// Ten purses and three killings in Harrowgate: three days later each
// guild's quest, a day later its letter; at the letter's hour in its tavern
// the contact's Yes makes the player a member of both at their first rank,
// and a quick save loaded from the title keeps both.
TEST_F(CrimeGuildsWiringTest, PursesAndKillingsBringTheLettersAndTheMeetingsMakeAMemberOfBothGuilds)
{
    ASSERT_TRUE(ArriveByDay());
    PickPockets(10);
    EXPECT_EQ(Entity().ThievesGuildRequirementTally(), 10);
    Murder(3);
    EXPECT_EQ(Entity().SilentBrotherhoodRequirementTally(), 15);
    SettleWithTheWatch();
    EXPECT_NE(Entity().TimeForThievesGuildLetter(), 0u);
    EXPECT_NE(Entity().TimeForSilentBrotherhoodLetter(), 0u);

    // Three days later, out in the street, both invitations start.
    Pass(3 * 86400.0f - 3600.0f);
    EXPECT_EQ(QuestOf(Thieves), nullptr) << "not before the three days";
    Pass(2 * 3600.0f);
    ASSERT_NE(QuestOf(Thieves), nullptr);
    ASSERT_NE(QuestOf(Brotherhood), nullptr);
    EXPECT_EQ(Entity().ThievesGuildRequirementTally(), PlayerEntity::InviteSent);
    EXPECT_TRUE(ReadBoxes(30).empty()) << "no letter yet";

    // A day later, in the town by day, both letters.
    Pass(86400.0f);
    const std::vector<std::string> letters = ReadBoxes(120);
    ASSERT_EQ(letters.size(), 2u);

    AcceptAtTheMeeting(Thieves, letters);
    AcceptAtTheMeeting(Brotherhood, letters);
    ExpectMember(Thieves);
    ExpectMember(Brotherhood);

    // Saved, forgotten, and loaded back from the title.
    ASSERT_TRUE(QuickSaved());
    const auto memberships = GuildManager::Instance().GetMembershipData(false);
    ASSERT_EQ(memberships.size(), 2u);
    GuildManager::Instance().ClearMembershipData();
    ASSERT_TRUE(LoadTheQuickSaveFromTheTitle());
    EXPECT_EQ(GuildManager::Instance().GetMembershipData(false), memberships);
    ExpectMember(Thieves);
    ExpectMember(Brotherhood);
    EXPECT_TRUE(Machine().FindQuests(Thieves.quest, true).empty()) << "the invitation does not run again";
    EXPECT_EQ(Entity().ThievesGuildRequirementTally(), PlayerEntity::InviteSent);
}

} // namespace
} // namespace km
