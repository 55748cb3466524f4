/*
 * Runs the start quests in the full game and follows them through the message boxes they show, the
 * tasks they set, the journal, the save file and the hooks other systems ask. Boxes are answered
 * by raising their button event or closed directly, and frames are then run so that the quest
 * machine can act on the answer. An open box holds the quests up, so the helpers close each one
 * before waiting for the next. Quests are looked up by name through the machine, which matters
 * after a load, when the earlier pointers are no longer used.
 */
#include "GameSceneFixture.h"
#include "MessageBoxText.h"

#include "classic_data/world/WorldMapServices.h"
#include "engine/json/JsonText.h"
#include "player/transitions/PlayerEnterExit.h"
#include "quests/Quest.h"
#include "quests/QuestLogMessage.h"
#include "quests/QuestMachine.h"
#include "rules/player/PlayerEntity.h"
#include "save/SaveLoadManager.h"
#include "scene/QuestServices.h"
#include "scene/doors/KorvanmereStaticDoors.h"
#include "scene/readers/SoundReader.h"
#include "ui/hud/HUDServices.h"
#include "ui/movies/KorvanmereVidPlayerWindow.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"

#include <gmock/gmock.h>

namespace km {
namespace {

// The demo's start quests speaking to a new character in Harrowgate, and
// their save file.
class QuestMessagesWiringTest : public fixtures::GameSceneFixture
{
protected:
    // Done in the constructor, so the choice of start quest is in place before any test body calls
    // Arrive.
    QuestMessagesWiringTest() { StartTheTutorial(); }

    // Closes the box as a click would (the window stack holds its last reference).
    static void Close(KorvanmereMessageBox* box)
    {
        // Without this reference the box could be destroyed while its own CloseWindow is still
        // running.
        const std::shared_ptr<KorvanmereMessageBox> keep = box->shared_from_this();
        box->CloseWindow();
    }

    static QuestMachine& Machine() { return *QuestMachine::Instance(); }

    // Null when there is no such quest and also when there is more than one, so a doubled tutor
    // fails the tests as a lost one does. The lookup is made afresh on each call and so finds the
    // restored quest after a load.
    static Quest* Tutor()
    {
        const std::vector<uint64_t> uids = Machine().FindQuests("_TUTOR__", true);
        return uids.size() == 1 ? Machine().GetQuest(uids[0]) : nullptr;
    }

    // Runs frames until a quest box is on top (at most ten seconds).
    static KorvanmereMessageBox* NextBox()
    {
        // The top window is looked at before a frame is run, so a box already open is returned at
        // once. A caller must close the box it has read, or it gets the same one again.
        for (int32_t i = 0; i < 600; ++i)
        {
            if (auto* box = dynamic_cast<KorvanmereMessageBox*>(Top()))
                return box;
            Engine::RunFrame(FrameTime);
        }
        return nullptr;
    }

    // The next box that asks something, closing the plain messages above it.
    static KorvanmereMessageBox* NextQuestion()
    {
        // Gives up after eight plain messages. Each wait may take 600 frames, so the longest
        // search is 4800 frames.
        for (int32_t i = 0; i < 8; ++i)
        {
            KorvanmereMessageBox* box = NextBox();
            // A box with buttons is a question. Null is passed on as it is, so the caller sees
            // that the wait ran out.
            if (!box || !box->Buttons().empty())
                return box;
            Close(box);
        }
        return nullptr;
    }

    // Reads the welcome, answers No to the tips and closes what follows;
    // false when a box does not come.
    static bool DeclineTheTips()
    {
        KorvanmereMessageBox* welcome = NextBox();
        if (!welcome)
            return false;
        Close(welcome);
        KorvanmereMessageBox* tips = NextQuestion();
        if (!tips)
            return false;
        // The raised event stands for the click on No; the frames after it let the quest act on
        // the answer.
        tips->OnButtonClick().Raise(tips, MessageBoxButtons::No);
        Frames(12);
        // Several boxes may be stacked by now, so they are closed until something else is on top.
        // The caller goes on with no box holding up the quests.
        while (auto* box = dynamic_cast<KorvanmereMessageBox*>(Top()))
            Close(box);
        return true;
    }

    // The task must exist in the quest, since the pointer found is used straight away. The name is
    // written without the underscores of the quest source.
    static bool IsSet(Quest& quest, const char* task) { return quest.GetTask(std::string(task))->GetTriggerValue(); }
};

TEST_F(QuestMessagesWiringTest, TheTutorWelcomesAsksAndPlaysTheTipsMovie)
{
    // Declared ahead of the connection whose handler holds a reference to it, so that it is
    // destroyed after it.
    std::vector<std::string> movies;
    ASSERT_TRUE(Arrive());
    // The movie may come and go within the frames run below, so its window is caught on the change
    // itself instead of being looked for afterwards.
    Connection watched = Windows().OnWindowChange().Add([&movies] {
        if (auto* movie = dynamic_cast<KorvanmereVidPlayerWindow*>(Top()))
            movies.push_back(movie->PlayOnStart);
    });
    Quest* tutor = Tutor();
    ASSERT_NE(tutor, nullptr);
    // Standing in Harrowgate, a city, sets the welcome by itself.
    KorvanmereMessageBox* welcome = NextBox();
    ASSERT_NE(welcome, nullptr);
    EXPECT_THAT(fixtures::TextOf(*welcome), testing::HasSubstr("Welcome to Harrowgate."));
    EXPECT_THAT(fixtures::TextOf(*welcome), testing::HasSubstr("Find the tavern by the market square"));
    Close(welcome);

    KorvanmereMessageBox* tips = NextQuestion();
    ASSERT_NE(tips, nullptr);
    EXPECT_THAT(fixtures::TextOf(*tips), testing::HasSubstr("Shall I tell you a thing or two"));
    ASSERT_EQ(tips->Buttons().size(), 2u);
    const std::optional<std::vector<Quest::LogEntry>> steps = tutor->GetLogMessages();
    // The optional and its size are both checked before the first entry is read.
    ASSERT_TRUE(steps && steps->size() == 1u);
    EXPECT_EQ((*steps)[0].messageID, 1010) << "the journal's first step is the welcome";
    EXPECT_TRUE(IsSet(*tutor, "welcome"));
    std::string journal;
    // The machine answers with the entries of all its quests, so those of others are passed over.
    // The tokens are joined with spaces, which lets one search cover text that is split between
    // them.
    for (const QuestLogMessage& entry : Machine().GetAllQuestLogMessages())
        if (entry.quest == tutor)
            for (const TextFile::Token& token : entry.DrawTokens())
                journal += token.text + " ";
    EXPECT_THAT(journal, testing::HasSubstr("Welcome to Harrowgate."));
    EXPECT_THAT(journal, testing::HasSubstr("Find the tavern by the market square"));
    // The answer sets its task within this call, so the two checks that follow need no frame.
    tips->OnButtonClick().Raise(tips, MessageBoxButtons::Yes);
    EXPECT_TRUE(IsSet(*tutor, "tips"));
    EXPECT_FALSE(IsSet(*tutor, "notips"));

    Frames(12);
    EXPECT_THAT(movies, testing::ElementsAre("ANIM0011.VID"));
    // The draw may fall on any of the three, so the test counts the tips set and does not ask for
    // a certain one.
    int tipsSet = 0;
    for (const char* tip : {"tip1", "tip2", "tip3"})
        tipsSet += IsSet(*tutor, tip) ? 1 : 0;
    EXPECT_EQ(tipsSet, 1) << "one tip drawn by lot";

    // The errand question: Copy writes the guild halls into the notebook.
    const size_t notes = PlayerEntity::Current()->Notebook().GetNotes().size();
    KorvanmereMessageBox* errand = nullptr;
    // The errand question is told from the other boxes by its three buttons, where the tips
    // question has two. Whatever else comes up first is closed, for at most six boxes.
    for (int32_t i = 0; i < 6 && !errand; ++i)
    {
        KorvanmereMessageBox* box = NextBox();
        ASSERT_NE(box, nullptr);
        if (box->Buttons().size() == 3u)
            errand = box;
        else
            Close(box);
    }
    ASSERT_NE(errand, nullptr);
    EXPECT_EQ(errand->ButtonSpacing, 28);
    errand->OnButtonClick().Raise(errand, MessageBoxButtons::Copy);
    // The tip's box is still open (and pauses the game) until it is read.
    for (int32_t i = 0; i < 4; ++i)
    {
        // A box may or may not be on top in a given round, so each round closes one if it is there
        // and then gives the quest twelve frames to go on.
        if (auto* box = dynamic_cast<KorvanmereMessageBox*>(Top()))
            Close(box);
        Frames(12);
    }
    // Copy sets the note task and drops the tasks of the other two answers, so these cannot be set
    // later.
    EXPECT_TRUE(IsSet(*tutor, "note"));
    EXPECT_TRUE(tutor->GetTask(std::string("inn"))->IsDropped());
    EXPECT_TRUE(tutor->GetTask(std::string("road"))->IsDropped());
    // Compared with the count taken before the question, so notes already in the book do not
    // matter.
    EXPECT_EQ(PlayerEntity::Current()->Notebook().GetNotes().size(), notes + 1);
}

TEST_F(QuestMessagesWiringTest, AQuickSaveAndLoadKeepTheQuestsAsTheyWere)
{
    ASSERT_TRUE(Arrive());
    Quest* tutor = Tutor();
    ASSERT_NE(tutor, nullptr);
    // Brings the quest to a settled state before the snapshot: the tips are answered, "notips" is
    // set and no box is waiting. The checks after the load look for just that state.
    ASSERT_TRUE(DeclineTheTips());

    const std::vector<uint64_t> uids = Machine().GetAllQuests();
    const Quest::QuestSaveData_v1 before = tutor->GetSaveData();
    ASSERT_TRUE(QuickSaved());
    SaveLoadManager* saves = SaveLoadManager::Instance();
    const std::filesystem::path folder =
        saves->GetSaveFolder(saves->FindSaveFolderByNames(PlayerEntity::Current()->Name(), "QuickSave"));
    const std::string text = SaveLoadManager::ReadSaveFile(folder / "QuestData.txt");
    const JsonText::Json json = JsonText::Parse(text);
    ASSERT_TRUE(json.is_object());
    // Lists the keys in the order they are met. The comparisons below are between vectors, so they
    // hold the save file to the order of its fields as well as to their names.
    const auto keysOf = [](const JsonText::Json& object) {
        std::vector<std::string> keys;
        for (auto it = object.begin(); it != object.end(); ++it)
            keys.push_back(it.key());
        return keys;
    };
    EXPECT_EQ(keysOf(json), (std::vector<std::string>{"siteLinks", "quests"}));
    // Asserted before the first quest is read, and there is at least one, as the tutor is running.
    ASSERT_EQ(json["quests"].size(), uids.size());
    EXPECT_EQ(keysOf(json["quests"][0]),
              (std::vector<std::string>{"uid", "questComplete", "questSuccess", "questName", "displayName",
                                        "factionId", "questStartTime", "questTombstoned", "questTombstoneTime",
                                        "smallerDungeonsState", "compiledByVersion", "activeLogMessages", "messages",
                                        "resources", "questors", "tasks", "oneTimeDisplayedMessages"}));
    EXPECT_TRUE(std::filesystem::exists(folder / "QuestExceptions.txt"));

    // The game moves on, then the quick save comes back.
    tutor->GetTask(std::string("tavern"))->Start();
    // Together with the tavern task this gives the load two changes to undo: a task set and a
    // quest added. Had the load merged instead of replacing, the list of uids would be longer and
    // "tavern" would still be set.
    Machine().StartQuest("HGBARROW", 0);
    ASSERT_TRUE(QuickLoaded());
    EXPECT_EQ(Machine().GetAllQuests(), uids);
    // Looked up again, since the load puts restored quests in place of the old ones.
    Quest* restored = Tutor();
    ASSERT_NE(restored, nullptr);
    const Quest::QuestSaveData_v1 after = restored->GetSaveData();
    // Asserted, as the loop below reads both lists by the same index.
    ASSERT_EQ(after.tasks.size(), before.tasks.size());
    for (size_t i = 0; i < before.tasks.size(); ++i)
        EXPECT_EQ(after.tasks[i].triggered, before.tasks[i].triggered) << before.tasks[i].symbol.Name();
    EXPECT_TRUE(IsSet(*restored, "notips"));
    EXPECT_FALSE(IsSet(*restored, "tavern"));
    ASSERT_EQ(after.activeLogMessages.size(), 1u);
    EXPECT_EQ(after.activeLogMessages[0].messageID, 1010);
    EXPECT_EQ(after.oneTimeDisplayedMessages, before.oneTimeDisplayedMessages);

    // The quest started before the load is gone, so the same name can be started again. The count
    // of uids must go on past the restored ones, or two quests would share one.
    Quest* barrow = Machine().StartQuest("HGBARROW", 0);
    ASSERT_NE(barrow, nullptr);
    for (const uint64_t uid : uids)
        EXPECT_NE(barrow->UID(), uid) << "a quest started after the load takes a new uid";
}

TEST_F(QuestMessagesWiringTest, AnyTavernEndsTheFirstDay)
{
    ASSERT_TRUE(Arrive());
    Quest* tutor = Tutor();
    ASSERT_NE(tutor, nullptr);
    ASSERT_TRUE(DeclineTheTips());
    // Time for the task to set itself by mistake; checked at once, it would be unset in any case.
    Frames(12);
    EXPECT_FALSE(IsSet(*tutor, "tavern")) << "out in the street";

    // Harrowgate's second tavern, the one of block (1, 0).
    const StaticDoor* tavern = nullptr;
    Transform* owner = nullptr;
    for (KorvanmereStaticDoors* doors : SceneObject::FindObjectsOfType<KorvanmereStaticDoors>())
        for (const StaticDoor& door : doors->Doors)
            if (door.doorType == DoorTypes::Building && door.buildingKey == 65537)
            {
                // Points into the door list of the component, so it holds while that list is
                // unchanged. The transform of the same component is kept with it, as the
                // transition takes the door together with its owner.
                tavern = &door;
                owner = &doors->transform();
            }
    ASSERT_NE(tavern, nullptr);
    ASSERT_TRUE(GameManager::Instance()->PlayerEnterExit()->TransitionInterior(owner, *tavern, true, false));
    // Makes sure the door led into a tavern, so a missing box below speaks of the quest and not of
    // a wrong building.
    ASSERT_EQ(GameManager::Instance()->PlayerEnterExit()->BuildingType(), KMLocation::BuildingTypes::Tavern);
    KorvanmereMessageBox* end = NextBox();
    ASSERT_NE(end, nullptr);
    EXPECT_THAT(fixtures::TextOf(*end), testing::HasSubstr("Your first day in Harrowgate is over."));
    Close(end);
    Frames(12);
    EXPECT_TRUE(Machine().FindQuests("_TUTOR__", true).empty()) << "the quest ended";
}

TEST_F(QuestMessagesWiringTest, TheSiteLinkHooksAreWiredAndTheQuestSoundsExist)
{
    ASSERT_TRUE(Arrive());
    // Asserted, not merely expected, because the checks below call through these hooks.
    ASSERT_TRUE(QuestServices::GetSiteLinks);
    ASSERT_TRUE(HUDServices::SiteLinkCount);
    ASSERT_TRUE(HUDServices::ActiveQuestSites);
    Quest* tutor = Tutor();
    ASSERT_NE(tutor, nullptr);
    // The symbol is written "_inn_" and its name comes back as "inn", without the underscores. The
    // count of 1 also shows that the running quest had made no link of its own.
    Machine().AddSiteLink({tutor->UID(), Symbol("_inn_"), SiteTypes::Building, 77, 5, 0});
    EXPECT_EQ(HUDServices::SiteLinkCount(), 1);
    ASSERT_EQ(QuestServices::GetSiteLinks(SiteTypes::Building, 77, 0).size(), 1u);
    EXPECT_EQ(QuestServices::GetSiteLinks(SiteTypes::Building, 77, 0)[0].placeSymbol.Name(), "inn");
    // The first day's one place: the town of Harrowgate.
    const std::optional<std::vector<HUDQuestSite>> sites = HUDServices::ActiveQuestSites();
    ASSERT_TRUE(sites);
    // The link just added does not show here: the sites come from the places of the quest, not
    // from the links.
    ASSERT_EQ(sites->size(), 1u);
    EXPECT_EQ((*sites)[0].questUID, tutor->UID());
    EXPECT_EQ((*sites)[0].siteType, SiteTypes::Town);
    // Works out to 150180.
    EXPECT_EQ((*sites)[0].mapId, 180 + 150 * 1000);
    using State = WorldMapServices::QuestSmallerDungeonsState;
    // Map id 77 has a link by now, but to a building. The state stays unset until a dungeon link
    // with the same map id is added below.
    EXPECT_EQ(WorldMapServices::GetDungeonQuestSmallerDungeonsState(77), State::NotSet) << "no dungeon link";
    Machine().AddSiteLink({tutor->UID(), Symbol("_crypt_"), SiteTypes::Dungeon, 77, 0, 0});
    EXPECT_EQ(WorldMapServices::GetDungeonQuestSmallerDungeonsState(77),
              static_cast<State>(tutor->SmallerDungeonsState()));
    // Keeps the check above from passing for nothing: were the quest's own state NotSet, the
    // answer would be the same with no link found.
    EXPECT_NE(tutor->SmallerDungeonsState(), Quest::QuestSmallerDungeonsState::NotSet);

    // Every sound a quest may play is in the demo's sound archive.
    const Table& sounds = Machine().SoundsTable();
    // A known name is checked first, as the loop below would pass without a single check if the
    // table were empty.
    ASSERT_TRUE(sounds.HasValue("lanternbell"));
    SoundReader& reader = KorvanmereCore::Instance()->SoundReader();
    for (const std::string& name : sounds.Columns()[0].values)
        EXPECT_GE(reader.GetSoundIndex(static_cast<uint32_t>(sounds.GetInt("id", name))), 0) << name;
}

} // namespace
} // namespace km
