/*
 * Lets tests drive the game manager without the real windows, input, saves or enemies. Plain
 * fields hold the state, and Register binds the static GameServices hooks to them, so a call from
 * the game code reads or changes the very fields a test sets and checks. The fixture clears the
 * statics of the game code first and binds the hooks second, then clears them again when a test
 * ends. Helpers make tagged objects and a manager that is already past its opening pause.
 */
#pragma once

#include "core/content/ContentRootFixture.h"
#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "core/game/PlayerDeath.h"
#include "core/game/StartGameBehaviour.h"
#include "core/game/StateManager.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace km::fixtures {

// The subsystems above the core as plain state: a window stack, the input
// actions of this frame, the player's place, a save/load manager and a
// registry of enemies and foe spawners. Tests change the state and read
// what the game manager asked for.
struct FakeGame
{
    bool versionTextShown = true;
    // Counts calls, not changes, so a repeated hide of a text that is already hidden still shows
    // up in a test.
    int32_t versionTextCalls = 0;
    bool hasHUD = true;
    bool hudEnabled = true;
    std::vector<TopWindowView> windows; // back is on top
    std::vector<std::string> posted;
    std::vector<std::string> messageBoxes;

    bool inputPaused = false;
    // Nothing empties these two sets between frames: an action left in them is reported again on
    // the next frame until the test changes the set.
    std::set<InputActions> completed;
    std::set<InputActions> started;

    PlayerPlace place;
    std::string playerName = "Aldric";

    bool hasSaveLoad = true;
    bool loading = false;
    bool savingPrevented = false;
    bool hasQuickSave = false;
    int32_t quickSaves = 0;
    int32_t quickLoads = 0;
    std::vector<std::string> prompts;
    // The load callback of the latest prompt, kept but not run. A test calls it to play the part
    // of a player who accepts.
    std::function<void()> pendingLoad;

    std::vector<EnemyView> enemies;
    std::vector<FoeSpawnerView> spawners;
    std::vector<SceneObject*> madeHostile;
    // Stays empty until the orientation hook is called, so a test can tell no call from a call
    // with some value.
    std::optional<GameServices::Orientation> orientation;

    // The hooks capture this object by pointer, so it must not move or die while they are bound.
    void Register()
    {
        GameServices::SetShowVersionText = [this](bool shown) {
            versionTextShown = shown;
            ++versionTextCalls;
        };
        GameServices::HasHUD = [this] { return hasHUD; };
        GameServices::SetHUDEnabled = [this](bool enabled) { hudEnabled = enabled; };
        GameServices::TopWindow = [this]() -> std::optional<TopWindowView> {
            // Calling back() on an empty vector is undefined, so an empty stack is answered before
            // it.
            if (windows.empty())
                return std::nullopt;
            return windows.back();
        };
        // The bottom window is the HUD, as in the window manager.
        GameServices::WindowCount = [this] { return std::max<int32_t>(0, static_cast<int32_t>(windows.size()) - 1); };
        GameServices::PostMessage = [this](const std::string& message) { posted.push_back(message); };
        GameServices::MessageBox = [this](const std::string& text) { messageBoxes.push_back(text); };
        GameServices::SetInputPaused = [this](bool paused) { inputPaused = paused; };
        GameServices::ActionComplete = [this](InputActions action) { return completed.contains(action); };
        GameServices::ActionStarted = [this](InputActions action) { return started.contains(action); };
        GameServices::PlayerPlace = [this] { return place; };
        GameServices::PlayerName = [this] { return playerName; };
        GameServices::HasSaveLoadManager = [this] { return hasSaveLoad; };
        GameServices::LoadInProgress = [this] { return loading; };
        GameServices::IsSavingPrevented = [this] { return savingPrevented; };
        GameServices::QuickSave = [this](bool) { ++quickSaves; };
        // Answers for the fake player's name alone, so a caller that asks with another name is
        // told there is no quick save.
        GameServices::HasQuickSave = [this](const std::string& name) { return hasQuickSave && name == playerName; };
        GameServices::PromptQuickLoadGame = [this](const std::string& name, std::function<void()> load) {
            prompts.push_back(name);
            pendingLoad = std::move(load);
        };
        GameServices::QuickLoad = [this] { ++quickLoads; };
        // Entries stay in the list after their object is destroyed, so these are skipped here.
        // Inactive objects are passed on only when asked for, and a visitor that returns false
        // ends the walk.
        GameServices::VisitEnemies = [this](bool includeInactive, const std::function<bool(const EnemyView&)>& visit) {
            for (const EnemyView& enemy : enemies)
                if (!enemy.object->IsDestroyed() && (includeInactive || enemy.object->activeInHierarchy()))
                    if (!visit(enemy))
                        return;
        };
        GameServices::VisitFoeSpawners = [this](bool includeInactive,
                                                const std::function<bool(const FoeSpawnerView&)>& visit) {
            for (const FoeSpawnerView& spawner : spawners)
                if (!spawner.object->IsDestroyed() && (includeInactive || spawner.object->activeInHierarchy()))
                    if (!visit(spawner))
                        return;
        };
        GameServices::MakeEnemyHostile = [this](SceneObject& enemy) { madeHostile.push_back(&enemy); };
        GameServices::SetScreenOrientation = [this](GameServices::Orientation o) { orientation = o; };
    }
};

// Settings and folders of the content root, every static of the game code
// reset before and after, and the fake subsystems registered.
class GameFixture : public ContentRootFixture
{
protected:
    GameFixture()
    {
        // Must come before Register, as the reset also drops the GameServices hooks.
        ResetGame();
        game.Register();
    }
    // The body runs before the member `game` is destroyed, so the hooks are gone before the state
    // they point to.
    ~GameFixture() override { ResetGame(); }

    static void ResetGame()
    {
        GameServices::Reset();
        GameManager::ResetStatics();
        StateManager::ResetStatics();
        StartGameBehaviour::ResetStatics();
        PlayerDeath::ResetStatics();
    }

    // A manager after its first frame (so paused), then resumed.
    GameManager* PlayingManager()
    {
        GameManager* manager = SceneObject::Create(GameManager::objectName)->AddComponent<GameManager>();
        Engine::RunFrame(0.02f);
        // The resume has to follow the frame: the pause is set during the manager's first frame
        // and would otherwise come after it.
        manager->PauseGame(false);
        return manager;
    }

    static SceneObject* Tagged(const std::string& name, const std::string& tag)
    {
        SceneObject* object = SceneObject::Create(name);
        object->SetTag(tag);
        return object;
    }

    FakeGame game;
};

} // namespace km::fixtures
