/*
 * Drives quick save and quick load through the running demo game and checks what lands in the save
 * folder, what comes back into the game, and what the log and message boxes say when a step fails.
 * A save is asked for in a call, written by a worker some frames later and reported by events on
 * the main thread, so the tests run frames between asking and checking. The fixture registers the
 * save system and fixes the local clock, and a stage hook on the folder writer lets a test hold
 * the worker or make its write throw. Clock and hook are set through static functions and would
 * outlive a test, so the fixture's destructor clears both.
 */
#include "TransitionsFixture.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameServices.h"
#include "player/motor/MotionServices.h"
#include "rules/player/PlayerEntity.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIServices.h"
#include "world/environment/EnvironmentServices.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "fixtures/TempDir.h"
#include "player/transitions/FadeBehaviour.h"
#include "save/PrintScreenManager.h"
#include "save/SaveFolderWriter.h"
#include "save/SaveLoadManager.h"
#include "save/SaveServices.h"
#include "save/SaveRegistration.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

namespace km {
namespace {

namespace fs = std::filesystem;

// Holds the worker of the next save at its first stage until it is let go
// (at the latest when the holder goes).
class HeldSaveWrite
{
public:
    // The futures are taken from the promises in the initializer list, which works because entered
    // and release are declared before go and reached: members are built in declaration order.
    HeldSaveWrite() : go(release.get_future().share()), reached(entered.get_future())
    {
        // The wait is on a copy: the worker may still be returning from it
        // when the holder is gone. The main thread, waiting on a job of its
        // own, may take the save job from a busy machine's queue and run it
        // itself: held there it would never come back to let itself go, so
        // it writes on.
        SaveFolderWriter::SetStageHook([this, wait = go, test = std::this_thread::get_id()](SaveFolderWriter::Stage) {
            // The exchange is true for one call, so later stages and later saves pass straight
            // through. In the replacing test this means the second save's worker is not held. A
            // second set_value on entered would throw std::future_error.
            if (first.exchange(false))
            {
                // Signalled before the wait, so Waiting() turns true while the worker still stands
                // at the stage.
                entered.set_value();
                if (std::this_thread::get_id() != test)
                    wait.wait();
            }
        });
    }
    // A test that leaves early through a failed ASSERT still frees the worker here. After an
    // explicit LetGo this does nothing.
    ~HeldSaveWrite() { LetGo(); }
    // The hook holds this object's address, so a copy would be a holder the hook knows nothing of.
    HeldSaveWrite(const HeldSaveWrite&) = delete;
    HeldSaveWrite& operator=(const HeldSaveWrite&) = delete;

    // Whether the worker waits at the stage.
    bool Waiting() const { return reached.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
    // Can be called from another thread than the test's, and more than once.
    void LetGo()
    {
        // One caller gets through, since a second set_value on a promise throws. This covers a
        // test that lets go itself and the destructor that lets go again.
        if (!released.exchange(true))
            release.set_value();
    }

private:
    // Set by the hook when the first stage is reached, and read through reached.
    std::promise<void> entered;
    // Set by LetGo, which ends the hook's wait.
    std::promise<void> release;
    // Shared so that the hook can own a copy of the handle and wait on it independently of this
    // object.
    std::shared_future<void> go;
    // Polled with a zero timeout and not consumed with get(), so Waiting() can be asked
    // repeatedly, as a frame loop does.
    std::future<void> reached;
    // True until the first stage call. Atomic because stages may run on a worker or on the main
    // thread.
    std::atomic<bool> first{true};
    // Whether release has been set. Atomic because the releasing thread may differ from the one
    // that destroys the holder.
    std::atomic<bool> released{false};
};

// Quick save and quick load on the demo game, with the local clock fixed.
class SaveAndLoadWiringTest : public fixtures::TransitionsFixture
{
protected:
    // Compared for equality with the date read back from a save. The replacing test uses this
    // value plus one to tell its second save from its first.
    static constexpr int64_t FixedTicks = 639000000000000000LL;

    // Runs before the test body, so the registration and the clock are in place when Arrive starts
    // the game.
    SaveAndLoadWiringTest()
    {
        SaveRegistration::RegisterWithGame();
        SaveLoadManager::SetLocalClock([] { return FixedTicks; });
    }
    ~SaveAndLoadWiringTest() override
    {
        // Empty functions replace the fixed clock and any hook a test has set, so a hook that
        // throws does not make a later test's save fail.
        SaveLoadManager::SetLocalClock({});
        SaveFolderWriter::SetStageHook({});
    }

    SaveLoadManager* Manager() const { return SaveLoadManager::Instance(); }
    // The folder that goes with key 0 in GetSaveInfo(0). It asks the manager for the path, so a
    // test that destroys the manager has to take the path first.
    fs::path Save0() { return Manager()->CoreSavePath() / "SAVE0"; }

    // Binary mode keeps the bytes as they are, so two reads can be compared exactly. A missing
    // file gives an empty string, which is why callers check for emptiness before they rely on a
    // comparison.
    static std::string ReadFile(const fs::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    // Runs frames until the load has finished (at most a minute).
    bool RunUntilLoaded()
    {
        // The state is read again after the wait, so a load that runs out of time gives false.
        fixtures::RunFramesUntil([&] { return !Manager()->LoadInProgress(); });
        return !Manager()->LoadInProgress();
    }

    // Runs frames until every save has been written or refused (at most a minute).
    void RunUntilSaved()
    {
        // A timeout is not reported here; it shows in the caller's own checks. The extra 0.05
        // seconds of frames run before those checks look at events, log and windows.
        fixtures::RunFramesUntil([&] { return !Manager()->SaveInProgress(); });
        Run(0.05f);
    }

    // World time as whole seconds, so a saved and a restored clock can be compared exactly.
    static uint64_t Clock() { return KorvanmereCore::Instance()->WorldTime().Now().ToSeconds(); }
};

// Follows one save and one load from the call to the last event. The saved values are noted first,
// the game is then changed, and the load has to undo the changes.
TEST_F(SaveAndLoadWiringTest, AQuickSaveIsWrittenAtTheEndOfTheNextFrameAndAQuickLoadBringsTheGameBack)
{
    ASSERT_TRUE(Arrive());
    ASSERT_NE(Manager(), nullptr);
    int32_t saves = 0;
    const Connection onSave = SaveLoadManager::OnSave().Add([&](const SaveData_v1&) { ++saves; });
    std::vector<std::string> order;
    const Connection onStart = SaveLoadManager::OnStartLoad().Add([&](const SaveData_v1&) { order.push_back("start"); });
    uint64_t clockAtLoad = 0;
    // The clock is read inside the event because the frames run after the load may move world time
    // on, and a later reading would no longer equal the saved one.
    const Connection onLoad = SaveLoadManager::OnLoad().Add([&](const SaveData_v1&) {
        order.push_back("load");
        clockAtLoad = Clock();
    });

    PlayerEntity* entity = PlayerEntity::Current();
    ASSERT_NE(entity, nullptr);
    const Vector3 position = player->transform().position();
    const uint64_t clock = Clock();
    const int32_t gold = entity->GoldPieces();

    GameServices::QuickSave(false);
    EXPECT_FALSE(fs::exists(Save0() / "SaveData.txt")) << "nothing is written within the call";
    // One frame is not enough: the file must still be missing after it, and the second frame below
    // is the one that starts the worker.
    Engine::RunFrame(FrameTime);
    EXPECT_FALSE(fs::exists(Save0() / "SaveData.txt"));
    // The end of the next frame hands the folder to a worker; the events
    // come back on the main thread once it is written whole.
    Engine::RunFrame(FrameTime);
    // Waits for the event and not for the file, since the event is raised once the whole folder is
    // written. A file could be seen while its neighbours are still missing.
    fixtures::RunFramesUntil([&] { return saves != 0; });
    ASSERT_TRUE(fs::exists(Save0() / "SaveData.txt"));
    EXPECT_TRUE(fs::exists(Save0() / "SaveInfo.txt"));
    EXPECT_TRUE(fs::exists(Save0() / "Screenshot.jpg"));
    EXPECT_TRUE(fs::exists(Save0() / "bio.txt"));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(log.Count("Could not save game"), 0);

    const SaveInfo_v1 info = Manager()->GetSaveInfo(0);
    EXPECT_EQ(info.saveName, "QuickSave");
    EXPECT_EQ(info.characterName, entity->Name());
    EXPECT_EQ(info.dateAndTime.realTime, FixedTicks);
    // Read from the text on disk, so the date check covers what was written and not what the
    // manager holds in memory.
    const SaveData_v1 data = SaveLoadManager::Deserialize<SaveData_v1>(ReadFile(Save0() / "SaveData.txt"));
    EXPECT_EQ(data.dateAndTime, info.dateAndTime) << "both files carry one date";
    EXPECT_TRUE(GameServices::HasQuickSave(entity->Name()));

    // The game moves on: 30 units away, two hours later, gold spent.
    player->transform().SetPosition(position + Vector3(30.0f, 0.0f, 0.0f));
    // 2 * 3600 adds 7200 seconds, which the load has to take back for clockAtLoad to equal clock.
    KorvanmereCore::Instance()->WorldTime().Now().RaiseTime(2 * 3600);
    entity->SetGoldPieces(gold - 10);

    GameServices::QuickLoad();
    // Checked before the wait because RunUntilLoaded also returns true when no load has begun, for
    // instance after a refusal.
    ASSERT_TRUE(Manager()->LoadInProgress());
    ASSERT_TRUE(RunUntilLoaded());
    Run(0.5f);

    // The player was moved 30 units along x, far more than the 0.01 tolerance, so a position that
    // was not restored fails here.
    EXPECT_NEAR(player->transform().position().x, position.x, 0.01f);
    EXPECT_NEAR(player->transform().position().z, position.z, 0.01f);
    EXPECT_EQ(clockAtLoad, clock);
    EXPECT_EQ(PlayerEntity::Current()->GoldPieces(), gold);
    // The exact list shows both the order and that neither event was raised twice.
    EXPECT_EQ(order, (std::vector<std::string>{"start", "load"}));
}

// F9 pressed again while the last quick save is still being written: the
// one quick save is replaced, in its folder, by the newer game.
TEST_F(SaveAndLoadWiringTest, AQuickSaveAskedForWhileTheLastIsStillWrittenReplacesIt)
{
    ASSERT_TRUE(Arrive());
    // The first save's worker waits at its first stage until the test lets it go.
    HeldSaveWrite held;
    // One frame with the key down and one with it up, so that the second use is a new press and
    // not a key still held. The two frames also carry the request to the end of the next frame,
    // where a worker takes it.
    const auto pressQuickSave = [] {
        Input::ReportKey(KeyCode::F9, true);
        Engine::RunFrame(FrameTime);
        Input::ReportKey(KeyCode::F9, false);
        Engine::RunFrame(FrameTime);
    };
    PlayerEntity* entity = PlayerEntity::Current();
    const int32_t gold = entity->GoldPieces();
    pressQuickSave();
    // The first save has to be in its worker before the second is asked for. Without the hold it
    // might finish early, and the test would show an ordinary overwrite.
    fixtures::RunFramesUntil([&] { return held.Waiting(); });
    ASSERT_TRUE(held.Waiting()) << "the first save is writing";

    // The gold and the clock both change between the two saves, so the date in SaveInfo.txt and
    // the gold in SaveData.txt each tell which game was kept.
    entity->SetGoldPieces(gold + 77);
    SaveLoadManager::SetLocalClock([] { return FixedTicks + 1; });
    pressQuickSave();
    // Frames run while the first worker is still held, so the second request has to wait its turn
    // instead of being written at once.
    Run(0.1f);
    held.LetGo();
    RunUntilSaved();

    Manager()->EnumerateSaves();
    const std::vector<int32_t> keys = Manager()->GetCharacterSaveKeys(entity->Name());
    // Key 0 alone means the second save took over the first one's folder; a SAVE1 folder would be
    // a second quick save.
    ASSERT_EQ(keys, std::vector<int32_t>{0}) << "one quick save";
    EXPECT_FALSE(fs::exists(Manager()->CoreSavePath() / "SAVE1"));
    EXPECT_EQ(Manager()->GetSaveInfo(0).dateAndTime.realTime, FixedTicks + 1) << "the newer game";
    const SaveData_v1 data = SaveLoadManager::Deserialize<SaveData_v1>(ReadFile(Save0() / "SaveData.txt"));
    // Both parts can be absent after reading, so they are tested before the next line reaches
    // through them.
    ASSERT_TRUE(data.playerData && data.playerData->playerEntity);
    EXPECT_EQ(data.playerData->playerEntity->goldPieces, gold + 77);
}

// A save folder that lacks one of the game's parts loads with that part as a
// new game has it, and the log says which part and what it became.
TEST_F(SaveAndLoadWiringTest, ASaveMissingAPartSaysWhichAndWhatItReset)
{
    // Loads the same save twice, whole and then without six of its files, so the warnings can be
    // put down to the missing files.
    ASSERT_TRUE(Arrive());
    GameServices::QuickSave(false);
    RunUntilSaved();
    GameServices::QuickLoad();
    ASSERT_TRUE(RunUntilLoaded());
    // Also shows that the log has no such line yet, so the matches below come from the second
    // load.
    EXPECT_EQ(log.Count("; loaded without it: "), 0) << "a whole save lacks nothing";

    // The file removed and the words its warning must end with.
    const struct
    {
        const char* file;
        const char* reset;
    } parts[] = {
        {"QuestData.txt", "no quest is running"},
        {"FactionData.txt", "the factions and the player's standing with them are those of a new game"},
        {"ConversationData.txt", "the dialogue"},
        {"DiscoveryData.txt", "every discovered location and building is forgotten"},
        {"NotebookData.txt", "the notebook holds no notes and no finished quests"},
        {"WorldVariationData.txt", "the world has no variants"},
    };
    // The six files go before one single load, so a loader that stopped at the first missing part
    // would leave the other warnings out.
    for (const auto& part : parts)
    {
        // fs::remove reports nothing as an error when the file is missing, so this check proves
        // that a whole save contains the part.
        ASSERT_TRUE(fs::exists(Save0() / part.file)) << part.file;
        fs::remove(Save0() / part.file);
    }
    GameServices::QuickLoad();
    ASSERT_TRUE(RunUntilLoaded());
    for (const auto& part : parts)
        EXPECT_TRUE(log.Contains(LogType::Warning, fmt::format("Save 'QuickSave' in SAVE0 has no {0}; loaded without "
                                                               "it: {1}",
                                                               part.file, part.reset)))
            << part.file;
}

// A write that throws must leave the earlier folder as it was, raise no OnSave and log the reason.
TEST_F(SaveAndLoadWiringTest, AFailedWriteKeepsTheOldSaveAndSaysSo)
{
    ASSERT_TRUE(Arrive());
    GameServices::QuickSave(false);
    RunUntilSaved();
    // Must not be empty: a missing file also reads as an empty string, and the comparison below
    // would then hold for two missing files.
    const std::string before = ReadFile(Save0() / "SaveData.txt");
    ASSERT_FALSE(before.empty());

    int32_t saves = 0;
    const Connection onSave = SaveLoadManager::OnSave().Add([&](const SaveData_v1&) { ++saves; });
    // Thrown at the first stage the writer reports. The flag is false here and true in the
    // denied-write test, where the log line goes on to name the folder.
    SaveFolderWriter::SetStageHook([](SaveFolderWriter::Stage) {
        throw SaveWriteError("No space left on device", false);
    });
    // Moves world time 3600 seconds, so a second save would write a different text and the
    // equality below means the old file was kept.
    KorvanmereCore::Instance()->WorldTime().Now().RaiseTime(3600);
    GameServices::QuickSave(false);
    RunUntilSaved();

    EXPECT_EQ(ReadFile(Save0() / "SaveData.txt"), before);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(log.Count("Could not save game: No space left on device"), 1);
}

// Destroying the manager has to block until the worker is done. The test holds the worker,
// destroys the manager and looks at the folder the moment the call returns.
TEST_F(SaveAndLoadWiringTest, AManagerDestroyedWhileItsSaveIsWrittenWaitsForTheWholeFolder)
{
    ASSERT_TRUE(Arrive());
    // Taken now because Save0 asks the manager, which is gone after the destruction below.
    const fs::path folder = Save0();
    // The worker stops at its first stage until the test lets it go.
    HeldSaveWrite held;
    GameServices::QuickSave(false);
    fixtures::RunFramesUntil([&] { return held.Waiting(); });
    ASSERT_TRUE(held.Waiting());

    // Let the worker go a little later: a manager that did not wait would be
    // gone before the folder is written.
    std::thread releaser([&held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        held.LetGo();
    });
    Object::DestroyImmediate(&Manager()->sceneObject());
    // Looked up before the join, because waiting for the releaser first would give a late worker
    // time to finish and hide a manager that did not wait.
    const bool whole = fs::exists(folder / "SaveData.txt") && fs::exists(folder / "SaveInfo.txt");
    // Joined before the check, since a std::thread destroyed while still joinable ends the
    // process.
    releaser.join();
    EXPECT_TRUE(whole) << "the stopped save let go of its folder before the folder was written";
}

// A file that cannot be read as a save must be refused within the QuickLoad call, before the
// running game is touched.
TEST_F(SaveAndLoadWiringTest, ADamagedSaveIsRefusedBeforeAnythingIsReset)
{
    ASSERT_TRUE(Arrive());
    GameServices::QuickSave(false);
    RunUntilSaved();
    const std::string text = ReadFile(Save0() / "SaveData.txt");
    ASSERT_FALSE(text.empty());

    PlayerEntity* entity = PlayerEntity::Current();
    // Five more than was saved, so a load that had reset or restored the player would show another
    // amount.
    const int32_t gold = entity->GoldPieces() + 5;
    entity->SetGoldPieces(gold);
    // Half the text breaks off in the middle of the JSON, while "null" is well-formed JSON that
    // holds no save.
    const struct
    {
        const char* name;
        std::string text;
    } cases[] = {
        {"truncated", text.substr(0, text.size() / 2)},
        {"null", "null"},
    };
    for (const auto& damaged : cases)
    {
        std::ofstream(Save0() / "SaveData.txt", std::ios::binary) << damaged.text;
        GameServices::QuickLoad();
        // No frame runs after QuickLoad, so the refusal has to happen inside the call.
        EXPECT_FALSE(Manager()->LoadInProgress()) << damaged.name;
        EXPECT_EQ(PlayerEntity::Current()->GoldPieces(), gold) << damaged.name << ": nothing was reset";
    }
    // One line for each of the two damaged texts.
    EXPECT_EQ(log.Count("Could not load save 'QuickSave': SaveData.txt"), 2);

    // A quick save after it works.
    GameServices::QuickSave(false);
    RunUntilSaved();
    // Deserialize would throw on the "null" left by the last case, so this shows that the new save
    // replaced it.
    EXPECT_NO_THROW(SaveLoadManager::Deserialize<SaveData_v1>(ReadFile(Save0() / "SaveData.txt")));
}

// A registered condition blocks the save at the request: no folder appears and a box tells the
// player.
TEST_F(SaveAndLoadWiringTest, AQuickSaveWhileSavingIsPreventedWritesNothing)
{
    ASSERT_TRUE(Arrive());
    bool hanging = true;
    // The lambda reads hanging by reference, so setting it to false below lifts the block without
    // removing the condition.
    MotionServices::AddPreventSaveCondition([&] { return hanging; });
    ASSERT_TRUE(GameServices::IsSavingPrevented());
    GameServices::QuickSave(false);
    // Frames still run, so a save that had slipped through would have time to reach the disk
    // before the folder is looked for.
    RunUntilSaved();
    EXPECT_FALSE(fs::exists(Save0()));
    // The cast gives null when the top window is of another kind, so this tests the type of the
    // window and not just that one is open.
    EXPECT_NE(dynamic_cast<KorvanmereMessageBox*>(KorvanmereUI::Instance()->UserInterfaceManager().TopWindow()),
              nullptr)
        << "the cannot-save box is up";

    hanging = false;
    EXPECT_FALSE(GameServices::IsSavingPrevented());
}

// A denied write must end like no save at all: no event, no file and no quick save to load, but a
// log line and a box.
TEST_F(SaveAndLoadWiringTest, ADeniedWriteIsReportedAndNotTakenAsASave)
{
    ASSERT_TRUE(Arrive());
    int32_t saves = 0;
    const Connection onSave = SaveLoadManager::OnSave().Add([&](const SaveData_v1&) { ++saves; });
    // The flag true marks the error as a denied write, which selects the message that names the
    // saves folder.
    SaveFolderWriter::SetStageHook([](SaveFolderWriter::Stage) { throw SaveWriteError("Permission denied", true); });
    GameServices::QuickSave(false);
    RunUntilSaved();

    EXPECT_EQ(saves, 0);
    EXPECT_FALSE(fs::exists(Save0() / "SaveData.txt"));
    // The desktop names the folder; it has no Android permission to grant.
    EXPECT_EQ(log.Count("Could not save game: Permission denied. The saves folder '" +
                        SaveLoadManager::Instance()->CoreSavePath().string() +
                        "' does not let the game write into it."),
              1);
    EXPECT_FALSE(log.Contains("Android denied access"));
    // The failed attempt must not be found as a quick save later, or the player could ask to load
    // it.
    EXPECT_FALSE(GameServices::HasQuickSave(PlayerEntity::Current()->Name()));
    auto* box = dynamic_cast<KorvanmereMessageBox*>(KorvanmereUI::Instance()->UserInterfaceManager().TopWindow());
    ASSERT_NE(box, nullptr) << "the box says the save failed";
}

// The fade is sampled at the moment OnLoad is raised, and the weather event is counted over the
// whole load.
TEST_F(SaveAndLoadWiringTest, ALoadFadesInOverOneSecondAsItEndsAndBringsTheWeatherBack)
{
    ASSERT_TRUE(Arrive());
    GameServices::QuickSave(false);
    RunUntilSaved();
    std::vector<WeatherType> weathers;
    const Connection onWeather = EnvironmentServices::OnLoad().Add([&](WeatherType w) { weathers.push_back(w); });
    bool fadingAtLoad = false;
    float fadeDuration = 0.0f;
    FadeBehaviour* fade = KorvanmereUI::Instance()->FadeBehaviour();
    ASSERT_NE(fade, nullptr);
    // Read inside the event because the fade lasts one second and a check some frames later could
    // find it over.
    const Connection onLoad = SaveLoadManager::OnLoad().Add([&](const SaveData_v1&) {
        fadingAtLoad = fade->FadeInProgress();
        fadeDuration = fade->FadeDuration();
    });

    GameServices::QuickLoad();
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_TRUE(fadingAtLoad) << "the fade in has begun when OnLoad is raised";
    EXPECT_FLOAT_EQ(fadeDuration, 1.0f);
    EXPECT_EQ(weathers.size(), 1u);
    // Three seconds of frames are well beyond the one-second fade, so it must have ended.
    Run(3.0f);
    EXPECT_FALSE(fade->FadeInProgress());
}

// Presses the bound key and counts the pictures that appear in a folder of the test's own.
TEST_F(SaveAndLoadWiringTest, ThePrintScreenKeyTakesAScreenshot)
{
    ASSERT_TRUE(Arrive());
    auto* printScreen = SceneObject::FindObjectOfType<PrintScreenManager>();
    ASSERT_NE(printScreen, nullptr);
    // A fresh folder, so the count at the end covers this key press alone.
    fixtures::TempDir shots{"km-shots"};
    printScreen->SetCoreScreenshotsPath(shots.Path());
    // The key is taken from the binding instead of being written here; 0 means that the action has
    // no key.
    const int32_t key = printScreen->PrintScreenBinding();
    ASSERT_NE(key, 0) << "the PrintScreen action has a key";

    Input::ReportKey(static_cast<KeyCode>(key), true);
    Engine::RunFrame(FrameTime);
    Input::ReportKey(static_cast<KeyCode>(key), false);
    Run(0.2f);

    int32_t pictures = 0;
    // The comparison adds 1 for a .jpg that is not empty and 0 for other entries, so an empty
    // picture file does not count.
    for (const auto& entry : fs::directory_iterator(shots.Path()))
        pictures += entry.path().extension() == ".jpg" && fs::file_size(entry.path()) > 0;
    EXPECT_EQ(pictures, 1);
}

// The save names four mods, one for each outcome: Alpha is installed in an older version, Beta in
// the same one, Gamma not at all, and Delta in a version that cannot be compared.
TEST_F(SaveAndLoadWiringTest, TheLoadPromptNamesEveryModThatDiffersFromTheSave)
{
    SaveData_v1 data;
    data.modInfoData = std::vector<ModInfo_v1>{
        {"a.kmod", "Alpha", "guid-a", "1.2", 0},
        {"b.kmod", "Beta", "guid-b", "1.0", 1},
        {"c.kmod", "Gamma", "guid-c", "2.0", 2},
        {"d.kmod", "Delta", "guid-d", "x", 3},
    };
    ASSERT_TRUE(Arrive());
    // A real quick save comes first so that the manager can find a folder by name. Its
    // SaveData.txt is then overwritten with the mod list under test.
    GameServices::QuickSave(false);
    RunUntilSaved();
    SaveLoadManager* manager = Manager();
    const std::string name = PlayerEntity::Current()->Name();
    // data is captured by reference, so calling this again writes its current state. The temporary
    // stream closes at the end of the statement, so the text is on disk before the manager reads
    // it.
    const auto write = [&] { std::ofstream(Save0() / "SaveData.txt", std::ios::binary) << SaveLoadManager::Serialize(data); };
    write();

    // Without the mod system's list of known mods nothing is asked.
    SaveServices::KnownMods = nullptr;
    EXPECT_FALSE(manager->SaveModConflictMessage(name, "QuickSave")) << "no mod manager: no rows";

    SaveServices::KnownMods = [] {
        return std::vector<ModInfo_v1>{
            {"a.kmod", "Alpha", "guid-a", "1.1", 0}, // older than the save's
            {"b.kmod", "Beta", "guid-b", "1.0", 1},  // the same
            {"d.kmod", "Delta", "guid-d", "y", 2},   // not comparable
        };
    };
    // The save's version comes first and the installed one second. Alpha gives "1.2" <= "1.1",
    // false, hence the older row; Beta gives true and no row; Delta gives nullopt, hence the
    // different row.
    SaveServices::IsVersionLowerOrEqual = [](const std::string& first,
                                             const std::string& second) -> std::optional<bool> {
        if (first == "x" || second == "y")
            return std::nullopt;
        return first <= second;
    };
    const std::optional<std::vector<std::string>> rows = manager->SaveModConflictMessage(name, "QuickSave");
    ASSERT_TRUE(rows);
    // Rows follow the save's order, and Beta is left out because it matches.
    EXPECT_EQ(*rows, (std::vector<std::string>{
                         "The currently used mods do not match the ones used by this save:",
                         "",
                         "- Alpha (v. 1.2)",
                         "Incoming version is older: 'Alpha (v. 1.1)'",
                         "",
                         "- Gamma (v. 2.0)",
                         "Mod is either not loaded or has been altered",
                         "",
                         "- Delta (v. x)",
                         "Incoming version is different: 'Delta (v. y)'",
                         "",
                         "Errors may occur during gameplay. Proceed?",
                         "",
                     }));

    // A newer installed version, or a save without mods, asks nothing.
    data.modInfoData = std::vector<ModInfo_v1>{{"a.kmod", "Alpha", "guid-a", "1.0", 0}};
    // Now "1.0" <= "1.1" holds for Alpha. Beta and Delta are installed but not named by the save,
    // and they add no rows either.
    write();
    EXPECT_FALSE(manager->SaveModConflictMessage(name, "QuickSave"));
    // A save without a mod list at all, as opposed to one whose mods match.
    data.modInfoData.reset();
    write();
    EXPECT_FALSE(manager->SaveModConflictMessage(name, "QuickSave"));
    EXPECT_FALSE(manager->SaveModConflictMessage(name, "No such save"));
    // The two functions set above are static, so they are dropped here for later tests.
    SaveServices::Reset();
}

} // namespace
} // namespace km
