/*
 * Checks quest commands on three levels: a line parsed into an action's fields, an action run by a
 * ticking quest machine, and an action's record written to JSON and read back. Child quests are
 * text files written into the test's own asset folder, where the machine finds them by name.
 * Starting a quest by command takes more than one tick, so tests tick again before looking for the
 * child. Static services, quest lists and the interface are reset when a test ends, because they
 * would otherwise reach into the next one. The last fixture adds a real interface to follow a
 * message box until it is closed.
 */
#include "PlainFonts.h"
#include "QuestFixture.h"

#include "engine/scene/SceneObject.h"
#include "quests/QuestDataJson.h"
#include "quests/QuestEngineServices.h"
#include "quests/actions/AddDialog.h"
#include "quests/actions/ChangeReputeWith.h"
#include "quests/actions/ClearTask.h"
#include "quests/actions/CurePcDisease.h"
#include "quests/actions/DialogLink.h"
#include "quests/actions/Enemies.h"
#include "quests/actions/JuggleAction.h"
#include "quests/actions/LegalRepute.h"
#include "quests/actions/MakePermanent.h"
#include "quests/actions/PlaySong.h"
#include "quests/actions/RevealLocation.h"
#include "quests/actions/RumorMill.h"
#include "quests/actions/RunQuest.h"
#include "quests/actions/SetPlayerCrime.h"
#include "quests/actions/SpawnCityGuards.h"
#include "quests/actions/StartQuest.h"
#include "quests/actions/TeleportPc.h"
#include "quests/actions/TrainPc.h"
#include "quests/actions/WorldUpdate.h"
#include "quests/lists/QuestListsManager.h"
#include "rules/entity/KorvanmereSkills.h"
#include "rules/player/PlayerEntity.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"

#include <gmock/gmock.h>

#include <fstream>
#include <optional>

namespace km {
namespace {

using fixtures::QuestFixture;

// A player who stands in region 5.
class RegionPlayer : public PlayerEntity
{
public:
    RegionPlayer() : PlayerEntity(nullptr) {}
    // Fixes the region, so a test knows that legal reputation is read and written at
    // RegionData()[5].
    int32_t CurrentRegionIndex() const override { return 5; }
};

// The commands that start and run quests and change the player and the
// world, on a quest machine whose quest folder the tests fill.
class CommandActionsTest : public QuestFixture
{
protected:
    CommandActionsTest()
    {
        // This state is static and outlives the test object. Clearing it here and in the
        // destructor keeps one test's quests out of the next.
        QuestListsManager::ResetStatics();
        // An output file stream doesn't create directories, so the folder has to exist before
        // WriteQuest opens a file in it.
        std::filesystem::create_directories(Assets() / "Quests");
    }
    ~CommandActionsTest() override
    {
        QuestListsManager::ResetStatics();
        // The handlers set by the world update test capture a local vector by reference. They have
        // to be dropped before another test could call them.
        QuestEngineServices::Reset();
        KorvanmereUI::ResetStatics();
    }

    // Stores a quest as Quests/<name>.txt, so that a start by name finds it. The file name and the
    // name inside the script come from the same argument and therefore agree. Binary mode keeps
    // the line ends the same on every platform.
    void WriteQuest(const std::string& name, const std::vector<std::string>& qbn)
    {
        std::ofstream out(Assets() / "Quests" / (name + ".txt"), std::ios::binary);
        for (const std::string& line : Script(name, qbn))
            out << line << "\n";
    }
    // Asks the machine which action's pattern takes the line and lets that action create a new one
    // from it. The result is null if no pattern matches or if the match is of a type other than T,
    // so T also states which command is expected to take the line. With no quest given, the parse
    // is tested on its own.
    template <typename T>
    std::shared_ptr<T> Make(const std::string& line)
    {
        IQuestAction* found = machine->GetActionTemplate(line);
        return found ? std::dynamic_pointer_cast<T>(found->CreateNew(line, nullptr)) : nullptr;
    }
    // Turns an exception into its text. Without one the result is "no error", so a missing
    // exception shows up as a readable mismatch in the comparison.
    static std::string ErrorOf(const std::function<void()>& parse)
    {
        try
        {
            parse();
        }
        catch (const std::exception& error)
        {
            return error.what();
        }
        return "no error";
    }
    bool IsSet(Quest& quest, const char* task) { return quest.GetTask(std::string(task))->GetTriggerValue(); }
    // Gives the quest if exactly one is found. None and several both give null, so a quest started
    // twice doesn't pass as running.
    Quest* Running(const std::string& name) const
    {
        const std::vector<uint64_t> uids = machine->FindQuests(name, true);
        return uids.size() == 1 ? machine->GetQuest(uids[0]) : nullptr;
    }
};

TEST_F(CommandActionsTest, LinesBecomeTheirFieldsAndBadNamesFailTheParse)
{
    // A number is filled up with zeros to seven digits behind an S: 999 becomes S0000999. A name
    // is taken as written.
    EXPECT_EQ(Make<StartQuest>("start quest 999 0")->TargetQuestName(), "S0000999");
    EXPECT_EQ(Make<StartQuest>("start quest KMCHILD1")->TargetQuestName(), "KMCHILD1");
    EXPECT_FALSE(Make<StartQuest>("start quest 999 0")->AllowRearm());
    EXPECT_EQ(Make<ChangeReputeWith>("change repute with _smith_ by -5")->Amount(), -5);
    EXPECT_EQ(Make<ChangeReputeWith>("change repute with _smith_ by +5")->Amount(), 5);
    // The two blanks between the names don't produce an empty third symbol.
    EXPECT_EQ(Make<ClearTask>("clear _a_  _b_")->TaskSymbols().size(), 2u);
    EXPECT_EQ(Make<SetPlayerCrime>("setplayercrime Breaking_And_Entering")->PlayerCrime(),
              Crimes::Breaking_And_Entering);
    EXPECT_TRUE(Make<SpawnCityGuards>("spawncityguards immediate")->ImmediateSpawn());
    EXPECT_FALSE(Make<SpawnCityGuards>("spawncityguards ")->ImmediateSpawn());
    EXPECT_EQ(machine->GetActionTemplate("spawncityguards"), nullptr) << "the pattern needs the blank";
    EXPECT_TRUE(Make<Enemies>("enemies clear")->Clear());
    EXPECT_FALSE(Make<Enemies>("enemies makehostile")->Clear());
    // The number is kept as parsed, with no place to check it against. A line without a marker
    // gives -1; ChooseMarker later turns both a number that is too high and -1 into the first
    // marker.
    EXPECT_EQ(Make<TeleportPc>("transfer pc inside _barrow_ marker 9")->TargetMarker(), 9);
    EXPECT_EQ(Make<TeleportPc>("teleport pc to _barrow_")->TargetMarker(), -1);
    EXPECT_EQ(Make<TrainPc>("train pc CriticalStrike")->Skill(), KMCareer::Skills::CriticalStrike);
    EXPECT_TRUE(Make<CurePcDisease>("cure vampirism")->IsCureVampirism());
    EXPECT_TRUE(Make<CurePcDisease>("cure lycanthropy")->IsCureLycanthropy());
    // Other names than the two curses are looked up in the Quests-Diseases table, as the message
    // for "hiccups" below shows.
    EXPECT_EQ(Make<CurePcDisease>("cure barrow_chill")->DiseaseType(), Diseases::Plague);
    EXPECT_TRUE(Make<RevealLocation>("reveal _barrow_ readmap")->ReadMap());
    EXPECT_FALSE(Make<RevealLocation>("reveal _barrow_")->ReadMap());
    EXPECT_EQ(Make<PlaySong>("play song song_02")->SongFile(), SongFiles::song_02);
    EXPECT_EQ(Make<RumorMill>("rumor mill 1020")->Id(), 1020);
    // A part that the line leaves out is an empty optional, not a symbol with an empty name.
    const auto dialog = Make<AddDialog>("add dialog for person _n_ item _i_");
    EXPECT_FALSE(dialog->PlaceSymbol().has_value());
    EXPECT_EQ(dialog->ItemSymbol()->Name(), "i");
    const auto link = Make<DialogLink>("dialog link for location _p_ item _i_");
    EXPECT_EQ(link->PlaceSymbol()->Name(), "p");
    EXPECT_FALSE(link->NpcSymbol().has_value());

    // Names are compared with their case: "theft" and "archery" are refused here, while Theft and
    // Archery are accepted by the save test further down.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"setplayercrime theft", "SetPlayerCrime: Crime theft is not a known crime from PlayerEntity.Crimes enum."},
        {"train pc archery", "TrainPc: Skill name archery is not a known Korvanmere skill"},
        {"play song song_9999", "PlaySong: Song file song_9999 is not a known song from MIDI.BSA"},
        {"cure hiccups", "cure <aDisease> could not find disease matching 'hiccups'. See 'Quests-Diseases' table for "
                         "valid disease names."},
    };
    // The lambda copies line by an init-capture, since C++17 doesn't let a lambda capture a
    // structured binding directly.
    for (const auto& [line, message] : refused)
        EXPECT_EQ(ErrorOf([&, line = line] { Make<ActionTemplate>(line); }), message) << line;
}

TEST_F(CommandActionsTest, StartQuestSchedulesTheNamedOrNumberedQuestAndSkipsAnUnknownOne)
{
    // The file needs the padded name, because that is what "start quest 999 0" asks for.
    WriteQuest("S0000999", {"test cmd child"});
    // Lines before the first task header belong to the quest's start-up task, which is why their
    // actions are found in Tasks()[0].
    Quest& parent = Start("PARENT", {"start quest 999 0", "start quest NOSUCH"});
    machine->Tick();
    // The unknown quest completes its action too; otherwise the start would be tried again on
    // later ticks.
    for (const auto& action : parent.Tasks()[0]->Actions())
        EXPECT_TRUE(action->IsComplete()) << action->DebugSource();
    // The first tick runs the action, and the child is looked for after a second one.
    machine->Tick();
    EXPECT_NE(Running("S0000999"), nullptr);
    EXPECT_TRUE(machine->FindQuests("NOSUCH").empty());
}

TEST_F(CommandActionsTest, AQuestThatIsRunningIsNotStartedAgain)
{
    // A quest that starts itself, and two that start each other.
    WriteQuest("SELFQ", {"start quest SELFQ"});
    WriteQuest("PINGQ", {"start quest PONGQ"});
    WriteQuest("PONGQ", {"start quest PINGQ"});
    ASSERT_NE(machine->StartQuest("SELFQ"), nullptr);
    ASSERT_NE(machine->StartQuest("PINGQ"), nullptr);
    // Thirty ticks are far more than the starts need, so a chain that kept restarting itself would
    // show up as extra quests or extra log lines.
    for (int i = 0; i < 30; ++i)
        machine->Tick();
    EXPECT_EQ(machine->FindQuests("SELFQ", true).size(), 1u);
    EXPECT_EQ(machine->FindQuests("PINGQ", true).size(), 1u);
    EXPECT_EQ(machine->FindQuests("PONGQ", true).size(), 1u);
    // One line in thirty ticks means that a refused start isn't repeated.
    EXPECT_EQ(log.Count("Quest SELFQ is running already; it is not started again."), 1);
    // PINGQ starts PONGQ, and PONGQ asks for PINGQ in return. That second request is the one
    // refused, so the message names PINGQ.
    EXPECT_EQ(log.Count("Quest PINGQ is running already; it is not started again."), 1);

    // A quest running another that runs already takes its failure task.
    WriteQuest("KMCHILD", {"test cmd idle"});
    ASSERT_NE(machine->StartQuest("KMCHILD"), nullptr);
    Quest& runner = Start("RUNNER", {"run quest KMCHILD then _ok_ or _bad_", "", "_ok_ task:", "", "_bad_ task:"});
    // Unlike a name with no quest behind it, which fails on the first tick, a child that is
    // already running is given two ticks here to set the failure task.
    machine->Tick();
    machine->Tick();
    EXPECT_TRUE(IsSet(runner, "bad"));
    EXPECT_EQ(machine->FindQuests("KMCHILD", true).size(), 1u);

    // Once it has ended, a quest may start again.
    WriteQuest("ONCEQ", {"end quest"});
    // The second start waits behind the condition "later", so the test decides when it comes and
    // can let the first ONCEQ end before it.
    Quest& again = Start("AGAINQ", {"start quest ONCEQ", "", "_later_ task:", "test cond later", "start quest ONCEQ"});
    // Searches without the second argument, so that a quest which has ended is still listed and
    // can be asked whether it is complete.
    const auto ended = [this] {
        const std::vector<uint64_t> uids = machine->FindQuests("ONCEQ");
        return uids.size() == 1 && machine->IsQuestComplete(uids[0]);
    };
    // The limit of 50 ticks makes a quest that doesn't end fail at the next ASSERT instead of
    // hanging the test.
    for (int i = 0; i < 50 && !ended(); ++i)
        machine->Tick();
    ASSERT_TRUE(ended());
    SetCondition("later", true);
    for (int i = 0; i < 5; ++i)
        machine->Tick();
    EXPECT_TRUE(IsSet(again, "later"));
    EXPECT_EQ(machine->FindQuests("ONCEQ").size(), 2u) << "started, ended, started again";
}

TEST_F(CommandActionsTest, NoMoreThanTheCapOfQuestsRunAtOnce)
{
    // Starts one quest fewer than the cap. With a cap of 256 these are 255, STARTER is the 256th,
    // and KMCHILD would be the 257th.
    for (int32_t i = 0; i + 1 < QuestMachine::maxRunningQuests; ++i)
        Start("IDLE" + std::to_string(i), {"test cmd idle"});
    WriteQuest("KMCHILD", {"test cmd idle"});
    Start("STARTER", {"start quest KMCHILD"});
    ASSERT_EQ(machine->RunningQuestCount(), QuestMachine::maxRunningQuests);
    machine->Tick();
    machine->Tick();
    EXPECT_TRUE(machine->FindQuests("KMCHILD").empty());
    EXPECT_EQ(machine->RunningQuestCount(), QuestMachine::maxRunningQuests);
    // A start by command reports the full machine in the log and lets the calling quest go on; the
    // direct start below gets an exception.
    EXPECT_TRUE(log.Contains("Quest will not be started. Exception message: '256 quests are running, the most the "
                             "game runs at once'"));
    EXPECT_THROW(Start("ONEMORE", {"test cmd idle"}), std::runtime_error);
}

TEST_F(CommandActionsTest, RunQuestWaitsForItsQuestAndSetsTheTaskOfItsEnding)
{
    // An unknown quest fails at once.
    Quest& lost = Start("LOST", {"run quest NOSUCH then _ok_ or _bad_", "", "_ok_ task:", "", "_bad_ task:"});
    machine->Tick();
    // One tick is enough, since there is no child to wait for.
    EXPECT_TRUE(IsSet(lost, "bad"));
    EXPECT_FALSE(IsSet(lost, "ok"));

    // A quest that ends without success sets the failure task once it has ended.
    WriteQuest("KMCHILD", {"test cond go", "end quest"});
    Quest& runner = Start("RUNNER", {"run quest KMCHILD then _ok_ or _bad_", "", "_ok_ task:", "", "_bad_ task:"});
    // Two ticks let the command start KMCHILD, which then waits at its condition "go" until the
    // test sets it.
    machine->Tick();
    machine->Tick();
    Quest* child = Running("KMCHILD");
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(IsSet(runner, "bad")) << "waits while its quest runs";
    SetCondition("go", true);
    // Stops as soon as the failure task is set; ten ticks are the most that the ending may take to
    // reach the runner.
    for (int i = 0; i < 10 && !IsSet(runner, "bad"); ++i)
        machine->Tick();
    EXPECT_TRUE(IsSet(runner, "bad"));
    EXPECT_FALSE(IsSet(runner, "ok"));

    // The runner ending first retires the quest it runs.
    SetCondition("go", false);
    // With "go" false again the new KMCHILD waits at its condition and doesn't end by itself. Its
    // tombstone below therefore comes from the quitter's end.
    Quest& quitter = Start("QUITTER", {"run quest KMCHILD then _ok_ or _bad_", "", "_ok_ task:", "", "_bad_ task:"});
    machine->Tick();
    machine->Tick();
    // The action remembers its child by number. The number is optional, because a run quest action
    // has none until it has a quest.
    const std::optional<uint64_t> uid = dynamic_cast<RunQuest&>(*quitter.Tasks()[0]->Actions()[0]).QuestUId();
    ASSERT_TRUE(uid.has_value());
    EXPECT_FALSE(machine->IsQuestTombstoned(*uid));
    machine->TombstoneQuest(quitter);
    EXPECT_TRUE(machine->IsQuestTombstoned(*uid));
}

TEST_F(CommandActionsTest, ClearTaskClearsEveryNamedTaskAndItsActionsRunAgain)
{
    // _none_ names no task in this quest. The clear has to pass over it and still clear the other
    // two.
    Quest& quest = Start("CLEAR", {"", "_a_ task:", "test cmd a", "", "_b_ task:", "test cmd b", "", "_c_ task:",
                                   "clear _a_ _b_ _none_"});
    for (const char* task : {"a", "b"})
        quest.GetTask(std::string(task))->Start();
    // Runs both actions once, so "a" has one call before the clear.
    quest.Update();
    quest.GetTask(std::string("c"))->Start();
    quest.Update();
    EXPECT_FALSE(IsSet(quest, "a"));
    EXPECT_FALSE(IsSet(quest, "b"));
    // Starting the task alone wouldn't repeat a completed action. The count reaches 2 because the
    // clear has rearmed it: one call before, one after.
    quest.GetTask(std::string("a"))->Start();
    quest.Update();
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "a"), 2) << "rearmed by the clear";
}

TEST_F(CommandActionsTest, LegalReputeEndsAtItsLimitsInsteadOfWrapping)
{
    RegionPlayer player;
    struct Case
    {
        int16_t before;
        const char* line;
        int16_t after;
    };
    // The first two cases begin at the limits, with sums that don't fit 16 bits: 100 + 32700 =
    // 32800 is above 32767 and would wrap to -32736, and -100 - 32700 = -32800 would wrap to
    // 32736. Both have to stay where they were. The other two are plain sums within the limits,
    // such as 10 - 30 = -20.
    for (const Case& c : {Case{100, "legal repute 32700", 100}, Case{-100, "legal repute -32700", -100},
                          Case{10, "legal repute +5", 15}, Case{10, "legal repute -30", -20}})
    {
        player.RegionData()[5].LegalRep = c.before;
        Quest& quest = Start("LAW", {c.line});
        quest.Update();
        EXPECT_EQ(player.RegionData()[5].LegalRep, c.after) << c.line;
        // Retires this quest before the next case starts another one under the same name, LAW.
        machine->TombstoneQuest(quest);
    }
}

TEST_F(CommandActionsTest, WorldUpdateSetsVariantsClearsWithADashAndRefusesNamesThatLeaveTheirFolder)
{
    std::vector<std::string> calls;
    // The four hooks write down their arguments as text and return false. The action has to
    // complete all the same, which the loop below checks.
    QuestEngineServices::SetLocationVariant = [&](int32_t region, int32_t location, const std::string& variant) {
        calls.push_back(fmt::format("location {0} {1} '{2}'", region, location, variant));
        return false;
    };
    QuestEngineServices::SetNewLocationVariant = [&](int32_t region, const std::string& name,
                                                     const std::string& variant) {
        calls.push_back(fmt::format("new {0} {1} '{2}'", region, name, variant));
        return false;
    };
    QuestEngineServices::SetBlockVariant = [&](const std::string& block, const std::string& variant, int32_t key) {
        calls.push_back(fmt::format("block {0} '{1}' {2}", block, variant, key));
        return false;
    };
    QuestEngineServices::SetBuildingVariant = [&](const std::string& block, int32_t record,
                                                  const std::string& variant, int32_t key) {
        calls.push_back(fmt::format("building {0} {1} '{2}' {3}", block, record, variant, key));
        return false;
    };
    // A dash stands for the empty variant. The key is 317 for place 3 in region 17 and -8 for the
    // two All commands, which name no place. The last two lines hold ".." in the variant or the
    // block name and must not reach a hook.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"worldupdate location at 3 in region 17 variant v2", "location 17 3 'v2'"},
        {"worldupdate location at 3 in region 17 variant -", "location 17 3 ''"},
        {"worldupdate locationnew named Old Mill in region 17 variant v2", "new 17 Old Mill 'v2'"},
        {"worldupdate block TVRNAL00.RMB at 3 in region 17 variant v2", "block TVRNAL00.RMB 'v2' 317"},
        {"worldupdate blockAll TVRNAL00.RMB variant -", "block TVRNAL00.RMB '' -8"},
        {"worldupdate building TVRNAL00.RMB 4 at 3 in region 17 variant v2", "building TVRNAL00.RMB 4 'v2' 317"},
        {"worldupdate buildingAll TVRNAL00.RMB 4 variant v2", "building TVRNAL00.RMB 4 'v2' -8"},
        {"worldupdate blockAll TVRNAL00.RMB variant ..", "refused"},
        {"worldupdate blockAll ..TVRNAL00.RMB variant v2", "refused"},
    };
    for (const auto& [line, wanted] : cases)
    {
        calls.clear();
        const auto action = Make<WorldUpdate>(line);
        ASSERT_NE(action, nullptr) << line;
        Task task(nullptr);
        action->Update(task);
        EXPECT_TRUE(action->IsComplete()) << line;
        // No call at all is read as "refused". A refused line still completes its action, so it
        // isn't tried again.
        EXPECT_EQ(calls.empty() ? std::string("refused") : calls.front(), wanted) << line;
    }
}

TEST_F(CommandActionsTest, AMissingItemEndsMakePermanentWithItsError)
{
    Quest& quest = Start("SEAL", {"make _seal_ permanent"});
    auto& action = dynamic_cast<MakePermanent&>(*quest.Tasks()[0]->Actions()[0]);
    // The quest declares no item named seal. Update is called on the action itself, so the
    // exception arrives here with its text.
    EXPECT_EQ(ErrorOf([&] { action.Update(*quest.Tasks()[0]); }), "Could not find Item resource symbol seal");
    // Completed in spite of the exception, so a quest with a missing item doesn't raise the same
    // error on every tick.
    EXPECT_TRUE(action.IsComplete());
}

TEST_F(CommandActionsTest, TheirRecordsComeBackFromTheSaveText)
{
    // One line for each command, chosen to fill its optional parts too, such as the marker,
    // "immediate" and "readmap".
    for (const char* line :
         {"start quest 999 0", "run quest KMCHILD then _ok_ or _bad_", "clear _a_ _b_", "change repute with _n_ by -3",
          "legal repute -7", "setplayercrime Theft", "spawncityguards immediate", "enemies clear",
          "transfer pc inside _barrow_ marker 1", "train pc Archery", "cure barrow_chill", "reveal _p_ readmap",
          "play song song_02", "worldupdate building B.RMB 4 at 3 in region 17 variant v2", "make _seal_ permanent",
          "rumor mill 1020", "add dialog for location _p_ person _n_", "dialog link for person _n_ item _i_"})
    {
        const auto action = Make<ActionTemplate>(line);
        ASSERT_NE(action, nullptr) << line;
        // The record type is found by the action's type name, so a new action needs an entry there
        // before this check can pass.
        const QuestDataJson::RecordType* type = QuestDataJson::FindRecordType(action->TypeName());
        ASSERT_NE(type, nullptr) << line;
        const QuestDataJson::Json written = type->write(action->GetSaveData());
        // The new instance has parsed no line, so whatever it writes below was restored from the
        // record.
        const std::shared_ptr<ActionTemplate> restored = action->NewInstance(nullptr);
        restored->RestoreSaveData(type->read(written));
        // The two JSON values are compared, not the records themselves, because a record travels
        // as std::any, which has no comparison.
        EXPECT_EQ(type->write(restored->GetSaveData()), written) << line;
    }

    // The mods' example action expects its record.
    JuggleAction juggle(nullptr);
    const auto made = std::dynamic_pointer_cast<JuggleAction>(
        juggle.CreateNew("juggle 5 apples every 2 seconds drop 20%", nullptr));
    ASSERT_NE(made, nullptr);
    const QuestDataJson::RecordType* type = QuestDataJson::FindRecordType(JuggleAction::className);
    ASSERT_NE(type, nullptr);
    JuggleAction restored(nullptr);
    restored.RestoreSaveData(type->read(type->write(made->GetSaveData())));
    EXPECT_EQ(restored.ThingName(), "apples");
    EXPECT_EQ(restored.ThingsRemaining(), 5);
    EXPECT_EQ(restored.DropPercent(), 20);
    // An empty std::any holds no record, and the cast inside throws instead of leaving the action
    // with default values.
    EXPECT_THROW(restored.RestoreSaveData(std::any()), std::bad_any_cast);
}

TEST_F(CommandActionsTest, TheTransferGoesToTheNumberedSpawnMarkerOrElseTheFirst)
{
    std::vector<QuestMarker> markers(2);
    markers[0].flatPosition = Vector3(37.5f, 0.0f, 10.0f);
    markers[1].flatPosition = Vector3(25.6f, 0.0f, 25.6f);
    markers[1].dungeonZ = 1;
    // Addresses are compared: ChooseMarker returns a reference into the caller's vector, which
    // therefore has to outlive the result.
    EXPECT_EQ(&TeleportPc::ChooseMarker(markers, 1), &markers[1]);
    // 2 is the first index past the end of two markers, 9 lies far beyond it, and -1 is what a
    // line without a marker gives.
    for (const int32_t beyond : {9, 2, -1})
        EXPECT_EQ(&TeleportPc::ChooseMarker(markers, beyond), &markers[0]) << beyond;
    const Vector3 inside = TeleportPc::DungeonPosition(markers[1]);
    EXPECT_FLOAT_EQ(inside.x, 25.6f);
    // The marker's position is relative to its dungeon block. One block along z adds 51.2, so 25.6
    // becomes 76.8, while x stays at 25.6.
    EXPECT_FLOAT_EQ(inside.z, 76.8f);
    // Falling back to the first marker needs at least one, so an empty list throws.
    EXPECT_THROW(TeleportPc::ChooseMarker({}, 0), std::out_of_range) << "a place without spawn markers";
}

// The training quest's box: three hours of training once it is closed,
// nothing once the quest is gone.
class TrainPcTest : public CommandActionsTest
{
protected:
    TrainPcTest()
    {
        // The fonts and the font setting come before the interface is created, so they are in
        // place when it first needs text.
        fixtures::WritePlainFonts(Assets());
        KorvanmereCore::Settings().SetSDFFontRendering(false);
        ui = SceneObject::Create(KorvanmereUI::objectName)->AddComponent<KorvanmereUI>();
        player.Stats().SetPermanentStatValue(KMCareer::Stats::Strength, 50);
        player.Stats().SetPermanentStatValue(KMCareer::Stats::Endurance, 50);
        // Filled last, after both attributes are set. It has to leave room for the 1980 points
        // that the training takes.
        player.SetFatigue(player.MaxFatigue());
    }
    // Each call starts a quest of its own, so the test can train with one and remove the other.
    // The script carries message 1004 besides the command.
    Quest& Trainer()
    {
        return machine->StartQuest(
            machine->ParseQuest("TRAINER", Script("TRAINER", {"train pc Archery"}, {"Message: 1004", "Train now."}), 0,
                                false));
    }
    // Null if no window is open or if the top one is not a message box, so the tests use it to ask
    // whether a box is showing.
    KorvanmereMessageBox* TopBox() const
    {
        return dynamic_cast<KorvanmereMessageBox*>(ui->UserInterfaceManager().TopWindow());
    }
    // Closes the top box as the player does (the window stack holds its last reference).
    void CloseTopBox() const
    {
        const std::shared_ptr<KorvanmereMessageBox> box = TopBox()->shared_from_this();
        box->CloseWindow();
    }

    PlayerEntity player{nullptr};
    KorvanmereUI* ui = nullptr;
};

TEST_F(TrainPcTest, ClosingTheBoxTrainsOnceAndAGoneQuestTrainsNobody)
{
    const auto archery = static_cast<size_t>(KMCareer::Skills::Archery);
    const int32_t multiplier = KorvanmereSkills::GetAdvancementMultiplier(KMCareer::Skills::Archery);
    // Time and fatigue are noted before the quest starts; the later checks are differences from
    // these values.
    const uint64_t startSeconds = core->WorldTime().Now().ToSeconds();
    const uint32_t startMinutes = core->WorldTime().Now().ToClassicKorvanmereTime();
    const int32_t startFatigue = player.CurrentFatigue();
    Quest& quest = Trainer();
    quest.Update();
    // The quest succeeds as soon as the command has run, while the training itself waits for the
    // box.
    EXPECT_TRUE(quest.QuestSuccess());
    ASSERT_NE(TopBox(), nullptr);
    EXPECT_EQ(player.SkillUses()[archery], 0) << "nothing before the box is closed";

    CloseTopBox();
    // Three hours are 3 * 3600 = 10800 seconds.
    EXPECT_EQ(core->WorldTime().Now().ToSeconds(), startSeconds + 10800);
    EXPECT_EQ(player.CurrentFatigue(), startFatigue - 1980);
    const int32_t tally = player.SkillUses()[archery];
    // The gain is a varying number from 10 to 20 times the skill's multiplier. The test therefore
    // checks that it divides evenly and that the quotient lies in that range.
    EXPECT_EQ(tally % multiplier, 0);
    EXPECT_GE(tally / multiplier, 10);
    EXPECT_LE(tally / multiplier, 20);
    // The start of the training is recorded, not its end three hours later.
    EXPECT_EQ(player.TimeOfLastSkillTraining(), startMinutes);
    quest.Update();
    EXPECT_EQ(TopBox(), nullptr) << "once per quest";

    Quest& gone = Trainer();
    gone.Update();
    ASSERT_NE(TopBox(), nullptr);
    // The box is still open and outlives its quest here. From this line on, gone must not be used.
    machine->RemoveQuest(&gone);
    CloseTopBox();
    // Tally and clock still have the values left by the first training, so closing the second box
    // changed neither.
    EXPECT_EQ(player.SkillUses()[archery], tally);
    EXPECT_EQ(core->WorldTime().Now().ToSeconds(), startSeconds + 10800);
}

} // namespace
} // namespace km
