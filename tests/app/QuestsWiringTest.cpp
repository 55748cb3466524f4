/*
 * Follows the quest machine from a new game's start quests out to the systems that look at it: the
 * HUD, magic, rules, talk, maps and the log. Most checks go through a service hook and compare its
 * answer with the machine's own quest, so they fail if a hook is unset or reaches something else.
 * The fixture chooses the tutorial start before Arrive brings the game up. One test runs frames of
 * chosen lengths to measure when the machine ticks and what holds it still.
 */
#include "GameSceneFixture.h"

#include "app/GameScene.h"
#include "core/game/StartServices.h"
#include "engine/FileText.h"
#include "engine/time/Time.h"
#include "magic/MagicServices.h"
#include "player/transitions/FadeBehaviour.h"
#include "core/game/GameManager.h"
#include "maps/MapsServices.h"
#include "quests/Quest.h"
#include "quests/resources/Place.h"
#include "world/streaming/PlayerGPS.h"
#include "quests/QuestMachine.h"
#include "rules/RulesServices.h"
#include "rules/player/PlayerEntity.h"
#include "save/SaveLoadManager.h"
#include "scene/QuestServices.h"
#include "social/talk/ITalkQuests.h"
#include "social/talk/TalkManager.h"
#include "social/talk/TalkServices.h"
#include "ui/elements/TextLabel.h"
#include "ui/hud/HUDQuestDebugger.h"
#include "ui/hud/HUDServices.h"
#include "ui/hud/KorvanmereHUD.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"

#include <gmock/gmock.h>

namespace km {
namespace {

using Types = HUDQuestTask::Types;

// The quest machine in the game as `make play` starts it: a new character
// in Harrowgate with the demo's start quests.
class QuestsWiringTest : public fixtures::GameSceneFixture
{
protected:
    // Called in the constructor so that it is settled before a test calls Arrive.
    QuestsWiringTest() { StartTheTutorial(); }
    // Empties the shared launch option, which would otherwise carry the quest of one test into the
    // next.
    ~QuestsWiringTest() override { LaunchQuestOption().clear(); }

    static QuestMachine& Machine() { return *QuestMachine::Instance(); }

    // Null for no match and for several, so a non-null result also proves that the quest was not
    // started twice.
    static Quest* Only(const std::string& name)
    {
        const std::vector<uint64_t> uids = Machine().FindQuests(name, true);
        return uids.size() == 1 ? Machine().GetQuest(uids[0]) : nullptr;
    }
};

TEST_F(QuestsWiringTest, ANewCharacterStartsTheDemosQuestsAndTheHUDSeesThem)
{
    ASSERT_TRUE(Arrive());
    ASSERT_NE(Find(QuestMachine::objectName), nullptr);
    Quest* tutor = Only("_TUTOR__");
    Quest* watch = Only("_SERWENN");
    ASSERT_NE(tutor, nullptr);
    ASSERT_NE(watch, nullptr);
    EXPECT_TRUE(log.Contains("Parsing quest _SERWENN"));
    EXPECT_EQ(watch->DisplayName(), "The Lantern Watch");
    EXPECT_EQ(tutor->DisplayName(), "A Traveller's First Day");

    // The HUD's quest debugger reads the tasks in script order.
    EXPECT_THAT(HUDServices::AllActiveQuests(), testing::IsSupersetOf({tutor->UID(), watch->UID()}));
    const std::optional<HUDQuestView> view = HUDServices::GetQuest(tutor->UID());
    ASSERT_TRUE(view);
    // The five opening tasks, then the tips, the three tips and the three errands.
    ASSERT_EQ(view->tasks.size(), 13u);
    std::vector<Types> types;
    // Just the five opening tasks are compared by type; the later ones are covered by the total
    // alone.
    for (size_t i = 0; i < 5; ++i)
        types.push_back(view->tasks[i].type);
    EXPECT_THAT(types, testing::ElementsAre(Types::Headless, Types::Standard, Types::Standard, Types::Variable,
                                            Types::PersistUntil));
    EXPECT_EQ(view->tasks[1].symbolName, "welcome");
    EXPECT_EQ(view->tasks[4].targetSymbolName, "tavern");
    EXPECT_TRUE(view->tasks[0].set);
    EXPECT_TRUE(view->tasks[4].set);
    // The headless task and the persist-until task are set from the start, while the welcome still
    // waits for its trigger.
    EXPECT_FALSE(view->tasks[1].set);

    // Lighting the lantern sets the watch's linked task.
    Task* lit = watch->GetTask(std::string("lit"));
    ASSERT_NE(lit, nullptr);
    EXPECT_FALSE(lit->GetTriggerValue());
    // No frame runs between the two readings of the task, so the change to the global variable has
    // to show at once and not at the machine's next tick.
    PlayerEntity::Current()->GlobalVars().SetGlobalVar(7, true);
    EXPECT_TRUE(lit->GetTriggerValue());
    // Compared with an optional holding true, so that an unknown variable name, which gives an
    // empty one, cannot pass as merely unset.
    EXPECT_EQ(RulesServices::QuestGlobalVarSet("LanternLit"), std::optional<bool>(true));
    EXPECT_EQ(RulesServices::GlobalVarName(0), std::optional<std::string>("HarrowgateVisited"));
    EXPECT_EQ(HUDServices::GlobalVarNames().size(), 64u);

    // A log that cannot be read becomes an empty text and fails the checks below.
    const std::string questLog = FileText::Read(QuestMachine::LogPath()).value_or("");
    // Finding the text at position 0 means that the log begins with it, so nothing older stands
    // before the heading.
    EXPECT_EQ(questLog.rfind("Starting new quest log ", 0), 0u);
    EXPECT_THAT(questLog, testing::HasSubstr("Parsing quest _TUTOR__"));
}

TEST_F(QuestsWiringTest, TheQuestDebuggerListsTheQuestsAndTheirTasks)
{
    ASSERT_TRUE(Arrive());
    KorvanmereCore::Settings().SetEnableQuestDebugger(true);
    HUDQuestDebugger& debugger = *KorvanmereHUD::Current()->QuestDebugger();
    // The pack's start quest leaves, so that the overlay shows one of the demo's two.
    for (const uint64_t uid : Machine().FindQuests("HGBARROW"))
        Machine().RemoveQuest(uid);
    debugger.SetState(HUDQuestDebugger::DisplayState::QuestState);
    // The overlay takes up its new state as frames run, so the labels are read afterwards.
    Frames(3);
    // The overlay shows one of the two quests with its tasks.
    ASSERT_TRUE(debugger.CurrentQuest());
    Quest* shown = Machine().GetQuest(*debugger.CurrentQuest());
    ASSERT_NE(shown, nullptr);
    // For the watch the text must hold " of 2] _SERWENN 'The Lantern Watch'". The position before
    // "of" is left out, since either quest may be the one shown.
    EXPECT_THAT(debugger.QuestNameLabel().Text(),
                testing::HasSubstr(" of 2] " + shown->QuestName() + " '" + shown->DisplayName() + "'"));
    // The expected names follow from whichever quest is shown. They are the first rows in script
    // order: four for the watch, five for the tutorial.
    const std::vector<std::string> wanted = shown->QuestName() == "_SERWENN"
                                                ? std::vector<std::string>{"lit", "watched", "dusk", "rain"}
                                                : std::vector<std::string>{"startup", "welcome", "tavern", "told",
                                                                           "until_tavern"};
    for (size_t i = 0; i < wanted.size(); ++i)
        EXPECT_EQ(debugger.TaskLabel(static_cast<int32_t>(i)).Text(), wanted[i]);
}

TEST_F(QuestsWiringTest, TheQuestOptionStartsItsQuestOnce)
{
    LaunchQuestOption() = "L0A01L00";
    ASSERT_TRUE(Arrive());
    Frames(30);
    // Thirty frames leave room for a repeated start, which would make this count two.
    ASSERT_EQ(Machine().FindQuests("L0A01L00").size(), 1u);
    EXPECT_EQ(Only("L0A01L00")->DisplayName(), "The Black Envelope");
}

TEST_F(QuestsWiringTest, TheHooksOfTheOtherSubsystemsReachTheMachine)
{
    ASSERT_TRUE(Arrive());
    EXPECT_TRUE(MagicServices::HasQuest("_TUTOR__"));
    // This quest can be started by name, as the next lines do, so the hook must be answering for
    // quests in the machine and not for names in the tables.
    EXPECT_FALSE(MagicServices::HasQuest("L0A01L00"));
    // The baseline that the count of active quests must return to once both envelopes below are
    // tombstoned.
    const size_t started = Machine().GetAllActiveQuests().size();
    MagicServices::StartQuest("L0A01L00", 0);
    Quest* envelope = Only("L0A01L00");
    ASSERT_NE(envelope, nullptr);
    EXPECT_TRUE(QuestServices::IsQuestActive(envelope->UID()));
    // The cast makes both sides the same pointer type; the hook must hand out the machine's own
    // quest and no copy.
    EXPECT_EQ(QuestServices::GetQuest(envelope->UID()), static_cast<IQuest*>(envelope));
    // The prefix L0A matches L0A01L00 but neither of the two tutorial quests.
    MagicServices::TombstoneActiveQuestsStartingWith("L0A");
    // No frame has run since, so the tombstoned quest can still be read through the pointer.
    EXPECT_TRUE(envelope->QuestTombstoned());
    EXPECT_FALSE(QuestServices::IsQuestActive(envelope->UID()));
    // A second envelope, this time started through the rules and ended by its full name, so both
    // starting hooks and both ways of tombstoning are used.
    RulesServices::StartQuest("L0A01L00", 0);
    MagicServices::TombstoneQuests("L0A01L00");
    EXPECT_EQ(Machine().GetAllActiveQuests().size(), started) << "the start quests only";
    // Ends the life of the machine's quests, so the pointer to the envelope must not be used after
    // this.
    StartServices::ClearQuestState();
    EXPECT_EQ(Machine().QuestCount(), 0);
    EXPECT_TRUE(HUDServices::AllQuests().empty());
}

TEST_F(QuestsWiringTest, TheTalkReadsTheQuestsAndHearsThemEnd)
{
    ASSERT_TRUE(Arrive());
    ITalkQuests* quests = TalkServices::QuestsOrNone();
    ASSERT_NE(quests, nullptr);
    Quest* tutor = Only("_TUTOR__");
    ASSERT_NE(tutor, nullptr);
    std::vector<uint64_t> active;
    // The talk sees quests through its own interface, so they are matched by UID instead of by
    // pointer.
    for (const std::shared_ptr<ITalkQuest>& quest : quests->GetActiveQuests())
        active.push_back(quest->UID());
    EXPECT_THAT(active, testing::IsSupersetOf({tutor->UID(), Only("_SERWENN")->UID()}));
    const std::shared_ptr<ITalkQuest> seen = quests->GetQuest(tutor->UID());
    ASSERT_NE(seen, nullptr);
    const std::shared_ptr<ITalkMessage> tavern = seen->GetMessage(1014);
    ASSERT_NE(tavern, nullptr);
    EXPECT_EQ(tavern->VariantCount(), 2);

    // A retired quest leaves its questor's words with the scene's talk.
    std::unique_ptr<Quest> parsed = Machine().ParseQuest(
        "THANKS", {"Quest: THANKS", "QRC:", "QuestorPostSuccess: [1008]", "Well done.", "", "QBN:", "variable _done_"}, 0, false);
    ASSERT_TRUE(parsed);
    Quest& thanks = Machine().StartQuest(std::move(parsed));
    // The outcome has to be set before the quest is tombstoned, because the script's words are the
    // ones for a success.
    thanks.SetQuestSuccess(true);
    Machine().TombstoneQuest(thanks);
    ASSERT_TRUE(TalkManager::HasInstance());
    EXPECT_NE(TalkManager::Instance()->DictQuestorPostQuestMessage().Find(thanks.UID()), nullptr);
}

TEST_F(QuestsWiringTest, TheMachineTicksTenTimesASecondWhileTheGameRuns)
{
    ASSERT_TRUE(Arrive());
    // The first day's boxes pause the game: that quest retires, its boxes go.
    MagicServices::TombstoneQuests("_TUTOR__");
    while (auto* box = dynamic_cast<KorvanmereMessageBox*>(Top()))
    {
        // Holds the box until the end of this pass, so that closing it cannot destroy it while its
        // own method is still running.
        const std::shared_ptr<KorvanmereMessageBox> keep = box->shared_from_this();
        box->CloseWindow();
    }
    int32_t ticks = 0;
    // Declared after the counter it refers to, so the connection is destroyed first and no tick
    // can reach a dead variable.
    Connection counted = QuestMachine::OnTick().Add([&ticks] { ++ticks; });
    // Resets the count but not the machine's timer, so time left from one call carries over into
    // the next.
    const auto ticksOver = [&](int32_t frames, float frameTime) {
        ticks = 0;
        for (int32_t i = 0; i < frames; ++i)
            Engine::RunFrame(frameTime);
        return ticks;
    };
    Engine::RunFrame(0.25f); // drops any part of a tick already timed
    EXPECT_EQ(ticksOver(2, 0.04f), 0);
    // The two frames before made 0.08 s, and this one brings 0.12 s, past the 0.1 s mark. The
    // timer then begins again from zero, so six more frames tick at the third and the sixth.
    EXPECT_EQ(ticksOver(1, 0.04f), 1) << "every third frame of 0.04 s";
    EXPECT_EQ(ticksOver(6, 0.04f), 2);
    // Three frames of 0.25 s span 0.75 s, room for seven ticks, yet each long frame yields one and
    // the rest is dropped.
    EXPECT_EQ(ticksOver(3, 0.25f), 3) << "at most one tick per frame";

    Time::SetTimeScale(0.0f);
    EXPECT_EQ(ticksOver(5, 0.25f), 0) << "paused";
    // Set back before the next case, or its zero could come from the pause instead of the load.
    Time::SetTimeScale(1.0f);

    SaveLoadManager::Instance()->SetLoadInProgress(true);
    EXPECT_EQ(ticksOver(5, 0.25f), 0) << "loading";
    SaveLoadManager::Instance()->SetLoadInProgress(false);

    // Ten seconds far outlast the 0.75 s of frames below, so the fade is still running in each of
    // them.
    KorvanmereUI::Instance()->FadeBehaviour()->FadeHUDToBlack(10.0f);
    ASSERT_TRUE(KorvanmereUI::Instance()->FadeBehaviour()->FadeInProgress());
    EXPECT_EQ(ticksOver(3, 0.25f), 0) << "fading";
}

TEST_F(QuestsWiringTest, TheHUDListsAQuestsClocksAndItemsReadTheirUsedMessage)
{
    ASSERT_TRUE(Arrive());
    // The task named after the clock ends the quest. Nothing in the script starts the clock, so
    // the quest stays alive while the test reads it.
    std::unique_ptr<Quest> parsed = Machine().ParseQuest(
        "KMCLOCKS",
        {"Quest: KMCLOCKS", "QRC:", "Message: 1011", "The letter reads: come at once.", "QBN:",
         "Item _letter_ letter used 1011", "Clock _wait_ 1.02:30", "", "_wait_ task:", "end quest"},
        0, false);
    ASSERT_TRUE(parsed);
    Quest& quest = Machine().StartQuest(std::move(parsed));

    const std::optional<HUDQuestView> view = HUDServices::GetQuest(quest.UID());
    ASSERT_TRUE(view);
    ASSERT_EQ(view->clocks.size(), 1u);
    EXPECT_EQ(view->clocks[0].sourceText, "_wait_");
    // The script's 1.02:30 comes back as 1.2:30, the hour losing its leading zero.
    EXPECT_EQ(view->clocks[0].remainingTime, "1.2:30");
    EXPECT_FALSE(view->clocks[0].enabled);

    ASSERT_TRUE(RulesServices::QuestItemUsedMessage);
    const auto tokens = RulesServices::QuestItemUsedMessage(quest.UID(), Symbol("_letter_"));
    ASSERT_TRUE(tokens);
    std::string text;
    // The message arrives split into tokens, so their texts are joined before searching for a
    // phrase that may cross two of them.
    for (const TextFile::Token& token : *tokens)
        text += token.text;
    EXPECT_THAT(text, testing::HasSubstr("come at once"));
    // The symbol exists in the quest but names a clock, so there is no item whose message could be
    // returned.
    EXPECT_FALSE(RulesServices::QuestItemUsedMessage(quest.UID(), Symbol("_wait_")));

    // The town map reads the quest places at a building of the player's town.
    auto place = std::make_shared<Place>(&quest);
    place->SetSymbol(Symbol("_home_"));
    SiteDetails site;
    site.siteType = SiteTypes::Building;
    // The hook is given just a building key, so the site must lie on the player's current map to
    // be found.
    site.mapId = GameManager::Instance()->PlayerGPS()->CurrentMapID();
    site.buildingKey = 0x010203;
    site.buildingName = "The Tanner Residence";
    place->SetSiteDetails(site);
    quest.AddResource(place);
    ASSERT_TRUE(MapsServices::QuestPlacesOfBuilding);
    const std::vector<MapsServices::QuestPlace> places = MapsServices::QuestPlacesOfBuilding(0x010203);
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0].buildingName, "The Tanner Residence");
    // A key one higher on the same map has no quest place, so the key must be compared and not
    // just the town.
    EXPECT_TRUE(MapsServices::QuestPlacesOfBuilding(0x010204).empty());
}

} // namespace
} // namespace km
