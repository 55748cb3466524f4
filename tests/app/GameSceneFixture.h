#pragma once

#include "app/Game.h"
#include "app/ServiceHooks.h"
#include "ClickOn.h"
#include "RunFramesUntil.h"
#include "core/app/AppPaths.h"
#include "core/app/KorvanmereCoreApplication.h"
#include "core/content/AudioMixer.h"
#include "core/content/KorvanmereCore.h"
#include "core/content/KorvanmereGC.h"
#include "core/game/GameManager.h"
#include "core/game/PlayerDeath.h"
#include "core/game/StartGameBehaviour.h"
#include "core/game/StartServices.h"
#include "core/game/StateManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/CommandLine.h"
#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "fixtures/GameStatics.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/SharedDemoData.h"
#include "fixtures/TempDir.h"
#include "extensions/ExtensionsRegistration.h"
#include "mods/ModsRegistration.h"
#include "quests/QuestMachine.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/items/LootTables.h"
#include "rules/player/PlayerEntity.h"
#include "save/SaveLoadManager.h"
#include "scene/ActiveSceneObjectDatabase.h"
#include "scene/StreamedWorld.h"
#include "scene/dungeons/KorvanmereDungeon.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/towns/RMBLayout.h"
#include "ui/elements/BaseScreenComponent.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIServices.h"
#include "ui/elements/Button.h"
#include "ui/elements/ListBox.h"
#include "windows/character/start/KorvanmereStartWindow.h"
#include "windows/save/KorvanmereCoreSaveGameWindow.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "MessageBoxText.h"
#include "utility/HookLedger.h"
#include "world/streaming/FloatingOrigin.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorld.h"
#include "world/streaming/StreamingWorldServices.h"
#include "world/tiles/KorvanmereTerrain.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace km::fixtures {

// The game as `make play` starts it, headless, on a freshly built demo data
// folder: its folders in a temporary folder, everything the program
// registers before its first frame, then the start-up scene, which goes on
// to the game scene once the content root has validated the folder. Every
// static the game touches is reset before and after.
class GameSceneFixture : public ::testing::Test
{
protected:
    static constexpr float FrameTime = 1.0f / 60.0f;
    // A fixed moment, as 100 ns ticks since year 1.
    static constexpr int64_t dungeonClockTicks = 638000000000000000LL;

    GameSceneFixture() { Prepare(); }

    // Everything the program registers before its first frame, over this
    // test's folders.
    void Prepare()
    {
        RegisterServiceHooks();
        ResetGame();
        if (const char* assets = std::getenv("KM_ASSETS_DIR"))
            Paths::SetAssetsPath(assets);
        // Dungeon blocks seed their random foes from the clock; a fixed
        // clock lays out the same foes in every run.
        KorvanmereDungeon::LocalTimeTicks = [] { return dungeonClockTicks; };
        // The quest machine reseeds the engine generator from a generator of
        // its own at each quest it reads, and every loot pile draws on a fresh
        // seed; fixed seeds make every run of a test draw the same numbers.
        QuestMachine::SeedSource = [] { return 20261230u; };
        LootTables::SeedSource = [pile = 0u]() mutable { return ++pile * 2654435761u; };
        KorvanmereCoreApplication::UsePersistentDataPath(temp_.Path() / "persistent");
        KorvanmereCore::Settings().SetMyKorvanmerePath(DemoFolder().string());
        // The new character starts in Harrowgate's map pixel.
        KorvanmereCore::Settings().SetStartCellX(180);
        KorvanmereCore::Settings().SetStartCellY(150);
        RegisterGame();
        // The game opens at its title; the tests' games start a new
        // character at once unless a test asks for another start.
        CommandLine::Current().startMethod = "new";
        // A new character stands at its map pixel's origin; the tests' games
        // begin where their walks start from, at a start marker of the town
        // (UseTheGamesPlacement puts the game's own back).
        gamesPlacement_ = StartServices::TeleportToMapPixel;
        StartServices::TeleportToMapPixel = [](int32_t x, int32_t y, bool suppressWorld) {
            StreamingWorld* world = SceneObject::FindObjectOfType<StreamingWorld>(true);
            world->TeleportToCoordinates(x, y, RepositionMethods::RandomStartMarker);
            world->SetSuppressWorld(suppressWorld);
        };
        // The first day's quest greets and asks in boxes that pause the
        // game; only the tests that look at it (StartTheTutorial) start it.
        const std::function<void(const std::string&)> startQuest = StartServices::StartQuest;
        StartServices::StartQuest = [this, startQuest](const std::string& name) {
            if (startQuest && (name != "_TUTOR__" || startTutorial_))
                startQuest(name);
        };
        // So does the quest lists' start-of-game quest, the Barrow Ward, in
        // every tavern; only the tests that ask for it (StartTheListsQuests) start it.
        const std::function<void()> initQuests = StartServices::InitAtGameStartQuests;
        StartServices::InitAtGameStartQuests = [this, initQuests] {
            if (initQuests && startListsQuests_)
                initQuests();
        };
    }

    // The new character's start quests include the first day's.
    void StartTheTutorial() { startTutorial_ = true; }
    // A new game starts the quest lists' start-of-game quests.
    void StartTheListsQuests() { startListsQuests_ = true; }

    // Moves the player level with itself to stand at most `distance` from the
    // target, coming from where it stood; false without a player.
    static bool StepUpTo(const SceneObject& target, float distance)
    {
        SceneObject* player = GameManager::HasInstance() ? GameManager::Instance()->PlayerObject() : nullptr;
        if (!player)
            return false;
        Vector3 away = player->transform().position() - target.transform().position();
        away.y = 0.0f;
        if (away.magnitude() <= distance)
            return true;
        Vector3 stand = target.transform().position() + away.normalized() * distance;
        stand.y = player->transform().position().y;
        player->transform().SetPosition(stand);
        Physics::SyncTransforms();
        Frames(1);
        return true;
    }

    // New characters are placed as the game places them (at the map pixel's origin).
    void UseTheGamesPlacement() { StartServices::TeleportToMapPixel = gamesPlacement_; }

    // The next start puts the player inside Blackfen Barrow, the demo's dungeon,
    // as the game places a player there.
    void StartInsideBlackfenBarrow()
    {
        UseTheGamesPlacement();
        KorvanmereCore::Settings().SetStartCellX(210);
        KorvanmereCore::Settings().SetStartCellY(170);
        KorvanmereCore::Settings().SetStartInDungeon(true);
    }

    ~GameSceneFixture() override
    {
        CommandLine::Current().startMethod.clear();
        ResetGame();
    }

    // The start-up scene's mod manager searches `path` for mod packages
    // (the tests' built assets carry none).
    static void UseModFolder(const std::filesystem::path& path) { ModsRegistration::UseModFolder(path); }

    // A folder holding only the demo's built package, The Lantern Fair.
    std::filesystem::path LanternFairFolder() const
    {
        const std::filesystem::path folder = temp_.Path() / "mods";
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(KM_LANTERN_FAIR_PACKAGE, folder / "LanternFair.kmmod",
                                   std::filesystem::copy_options::overwrite_existing);
        return folder;
    }

    // Loads the start-up scene and runs frames until the game scene has run
    // `frames` of its own; false when the game scene never came.
    bool StartGame(int32_t frames = 10)
    {
        SceneManager::LoadScene(0);
        for (int32_t i = 0; i < 120 && SceneManager::activeSceneIndex() != 1; ++i)
            Engine::RunFrame(FrameTime);
        if (SceneManager::activeSceneIndex() != 1)
            return false;
        for (int32_t i = 0; i < frames; ++i)
            Engine::RunFrame(FrameTime);
        return true;
    }

    // Starts the game and runs frames until the player first stands (at
    // most ten seconds), on the side of Harrowgate the clock's millisecond 0
    // picks, and the start's fade-in is over; false when it never does.
    bool Arrive()
    {
        StreamingWorldServices::WallClockMilliseconds = [] { return 0; };
        if (!StartGame(1))
            return false;
        const auto arrived = [this] { return log.Contains("Player stands on ") && !UIServices::IsFadeInProgress(); };
        for (int32_t i = 0; i < 600 && !arrived(); ++i)
            Engine::RunFrame(FrameTime);
        return arrived();
    }

    // --- frames and windows ---
    static void Frames(int32_t count) { Engine::RunFrames(count, FrameTime); }
    // A left click of the mouse on the element (`x` native units from its
    // left edge, its middle when none), then the interface's click delay.
    static void ClickOn(BaseScreenComponent& element, float x = -1.0f) { fixtures::ClickOn(element, x); }

    // --- quick save and load ---
    // A quick save written whole (the end of the frame after the call); true
    // once the player's quick save is there.
    static bool QuickSaved()
    {
        SaveLoadManager::Instance()->QuickSave(false);
        RunFramesUntil([] { return !SaveLoadManager::Instance()->SaveInProgress(); });
        return SaveLoadManager::Instance()->HasQuickSave(PlayerEntity::Current()->Name());
    }
    // A quick load run to its end, then six frames for
    // the world to settle; true once it has ended.
    static bool QuickLoaded()
    {
        SaveLoadManager::Instance()->QuickLoad();
        RunFramesUntil([] { return !SaveLoadManager::Instance()->LoadInProgress(); });
        Frames(6);
        return !SaveLoadManager::Instance()->LoadInProgress();
    }
    // The title's Load of the quick save, as a player goes back to the title
    // and loads it: true once the load has run to its end.
    static bool LoadTheQuickSaveFromTheTitle()
    {
        GameManager::Instance()->StartGameBehaviour()->StartMethod = StartGameBehaviour::StartMethods::TitleMenu;
        const std::shared_ptr<KorvanmereStartWindow> title = WaitFor<KorvanmereStartWindow>();
        if (!title)
            return false;
        title->LoadGameButton()->TriggerMouseClick();
        Frames(3);
        const auto window = TopAs<KorvanmereCoreSaveGameWindow>();
        if (!window || window->SavesList()->SelectedItem() != "QuickSave")
            return false;
        int32_t loads = 0;
        const Connection onLoad = SaveLoadManager::OnLoad().Add([&loads](const SaveData_v1&) { ++loads; });
        window->GoButton()->TriggerMouseClick();
        RunFramesUntil([&loads] { return loads > 0 && !SaveLoadManager::Instance()->LoadInProgress(); });
        Frames(5);
        return loads == 1;
    }
    // Every line of a message box's text, each ended by a newline.
    static std::string BoxText(const KorvanmereMessageBox& box) { return fixtures::TextOf(box); }
    // The game's window stack.
    static UserInterfaceManager& Windows() { return KorvanmereUI::Instance()->UserInterfaceManager(); }
    static IUserInterfaceWindow* Top() { return Windows().TopWindow(); }
    // The top window as a `Window`, held as the UI root holds it while it
    // updates; nullptr when the top is another kind of window.
    template <typename Window>
    static std::shared_ptr<Window> TopAs()
    {
        return std::dynamic_pointer_cast<Window>(Windows().TopWindowPtr());
    }

    // Runs frames (at most 300) until a `Window` is on top, then two more;
    // nullptr when none comes.
    template <typename Window>
    static std::shared_ptr<Window> WaitFor()
    {
        for (int32_t i = 0; i < 300 && !TopAs<Window>(); ++i)
            Frames(1);
        Frames(2);
        return TopAs<Window>();
    }

    // The formula overrides a test registers go with it too.
    static void ResetGame()
    {
        fixtures::ResetGameStatics();
        ModsRegistration::ResetStatics();
        ExtensionsRegistration::ResetStatics();
        FormulaHelper::Reset();
    }

    // The folder holding the demo's VESSA2, built once per build of the demo
    // tool and shared by every test program (the game only reads it).
    static std::filesystem::path DemoFolder()
    {
        static const std::filesystem::path folder = SharedDemoData(KM_MAKE_DEMO_DATA);
        return folder;
    }

    // The demo folder again in the test's temporary folder, its files linked,
    // without VESSA2's `missing` file (for a game over a damaged data folder).
    std::filesystem::path DemoFolderWithout(const std::string& missing) const
    {
        return MirrorDemoFolder({}, std::filesystem::path("VESSA2") / missing);
    }

    // The same with the demo's files at the paths given ("VESSA2/MAPS.BSA",
    // "SAVE0/SAVETREE.DAT": one folder deep) replaced by the bytes given
    // (damaged copies).
    using ReplacedFiles = std::map<std::filesystem::path, std::vector<uint8_t>>;
    std::filesystem::path DemoFolderWith(const ReplacedFiles& replaced) const { return MirrorDemoFolder(replaced, {}); }
    std::filesystem::path DemoFolderWith(const std::filesystem::path& relative, const std::vector<uint8_t>& bytes) const
    {
        return MirrorDemoFolder({{relative, bytes}}, {});
    }

    // The bytes of the demo's file at `relative`.
    static std::vector<uint8_t> DemoFile(const std::filesystem::path& relative)
    {
        std::ifstream in(DemoFolder() / relative, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The object of the game scene with this name; nullptr without one.
    static SceneObject* Find(const std::string& name) { return SceneObject::Find(name); }

    LogCapture log;

private:
    // Links every entry of the demo folder into a fresh mirror; the folders
    // that hold a replaced or removed file are mirrored one level deeper,
    // the replaced files written with their bytes, the removed one left out.
    std::filesystem::path MirrorDemoFolder(const ReplacedFiles& replaced, const std::filesystem::path& removed) const
    {
        namespace fs = std::filesystem;
        const fs::path mirror = temp_.Path() / "mirror";
        fs::remove_all(mirror);
        fs::create_directories(mirror);
        std::set<fs::path> deeper;
        for (const auto& [relative, bytes] : replaced)
            deeper.insert(*relative.begin());
        if (!removed.empty())
            deeper.insert(*removed.begin());
        for (const auto& entry : fs::directory_iterator(DemoFolder()))
        {
            const fs::path name = entry.path().filename();
            if (!deeper.contains(name))
            {
                fs::create_symlink(entry.path(), mirror / name);
                continue;
            }
            fs::create_directories(mirror / name);
            for (const auto& inner : fs::directory_iterator(entry.path()))
            {
                const fs::path relative = name / inner.path().filename();
                if (relative != removed && !replaced.contains(relative))
                    fs::create_symlink(inner.path(), mirror / relative);
            }
        }
        for (const auto& [relative, bytes] : replaced)
            WriteFile(mirror / relative, bytes);
        return mirror;
    }

    TempDir temp_{"km-game"};
    std::function<void(int32_t, int32_t, bool)> gamesPlacement_;
    bool startTutorial_ = false;
    bool startListsQuests_ = false;
};

} // namespace km::fixtures
