#pragma once

#include "core/game/InputActions.h"
#include "engine/Event.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace km {

class HookLedger;

class SceneObject;

// The window on top of the window manager's stack, as the game manager sees it.
struct TopWindowView
{
    bool isHUD = false;          // the HUD window (or a window derived from it)
    bool pauseWhileOpen = false; // the window pauses the game while it is on the stack
};

// Where the player is, from the player's enter/exit component (the player's
// world context). With nothing registered the player is outdoors and dry.
struct PlayerPlace
{
    // Water level of a dungeon block without water.
    static constexpr int16_t noWaterLevel = 10000;

    bool inside = false;         // in a building or a dungeon
    bool insideDungeon = false;
    bool insideBuilding = false; // inside, but not in a dungeon
    bool insideCastle = false;   // in a dungeon castle
    bool insideSpecialArea = false; // in a dungeon's special area
    bool submerged = false;      // the player's head is under water
    // Water height of the dungeon block the player is in, in classic units
    // (scene height = -level x 0.025); noWaterLevel when it has none.
    int16_t blockWaterLevel = noWaterLevel;
};

// One registered live enemy, as its entity behaviour, senses and motor tell it.
struct EnemyView
{
    SceneObject* object = nullptr;
    int32_t entityType = 0;           // the behaviour's EntityTypes value
    bool hasSenses = false;
    bool targetIsPlayer = false;      // the senses target the player's entity behaviour
    bool targetInSight = false;
    bool wouldBeSpawnedInClassic = false;
    bool isHostile = false;           // its EnemyMotor's IsHostile; false without a motor
    int32_t mobileId = -1;            // the mobile-enemy record's ID (the mobile type)
    int32_t mobileTeam = 0;           // the mobile-enemy record's Team
    int32_t entityTeam = 0;           // the entity's own current Team
};

// One registered foe spawner.
struct FoeSpawnerView
{
    SceneObject* object = nullptr;
    int32_t foeType = -1; // the mobile type it spawns
};

// What the game manager, the state machine and the start of a game ask of
// the subsystems above the core. Each subsystem registers its part at
// start-up; with nothing registered the core runs without it: no UI (no
// windows, nothing posted or shown), no input actions, no save/load manager
// (so the game is never being played), no enemies, and the player outdoors.
struct GameServices
{
    enum class Orientation
    {
        Portrait,
        Landscape,
        Any,
    };

    // --- the UI root and its window manager ---
    static std::function<void(bool shown)> SetShowVersionText;
    static std::function<bool()> HasHUD;
    static std::function<void(bool enabled)> SetHUDEnabled;
    // The top window; none when the stack is empty.
    static std::function<std::optional<TopWindowView>()> TopWindow;
    // Windows above the bottom one.
    static std::function<int32_t()> WindowCount;
    static std::function<void(const std::string& message)> PostMessage;
    static std::function<void(const std::string& text)> MessageBox;
    // Adds a line to the HUD's popup text.
    static std::function<void(const std::string& text)> AddHUDText;
    // Raised by the window manager after a window was pushed, popped or
    // changed (on a pop, after the game has resumed when only the HUD remains).
    static Event<>& OnWindowChange();

    // --- the input manager ---
    static std::function<void(bool paused)> SetInputPaused;
    // Released this frame: in the previous frame's action list, not in this one's.
    static std::function<bool(InputActions action)> ActionComplete;
    // Pressed this frame: in this frame's list, not in the previous one's.
    static std::function<bool(InputActions action)> ActionStarted;

    // --- the player ---
    static std::function<km::PlayerPlace()> PlayerPlace;
    // The registered place, or outdoors when nothing is registered.
    static km::PlayerPlace Place();
    // The player entity's name.
    static std::function<std::string()> PlayerName;

    // --- the save/load manager ---
    static std::function<bool()> HasSaveLoadManager;
    static std::function<bool()> LoadInProgress;
    static std::function<bool()> IsSavingPrevented;
    static std::function<void(bool instantReload)> QuickSave;
    static std::function<bool(const std::string& characterName)> HasQuickSave;
    // Asks yes or no and runs `load` on yes.
    static std::function<void(const std::string& characterName, std::function<void()> load)> PromptQuickLoadGame;
    static std::function<void()> QuickLoad;
    // Raised by the save/load manager when a load has finished.
    static Event<>& OnLoad();

    // --- the registry of live scene objects ---
    // Calls `visit` for each registered enemy (inactive ones only when asked)
    // until it returns false.
    static std::function<void(bool includeInactive, const std::function<bool(const EnemyView&)>& visit)> VisitEnemies;
    static std::function<void(bool includeInactive, const std::function<bool(const FoeSpawnerView&)>& visit)>
        VisitFoeSpawners;
    // Sets IsHostile on the enemy's motor.
    static std::function<void(SceneObject& enemy)> MakeEnemyHostile;

    // --- the platform's screen manager ---
    static std::function<void(Orientation orientation)> SetScreenOrientation;

    // Lists every hook with whether it is registered (the hook ledger).
    static void ListHooks(HookLedger& ledger);

    // Unregisters everything and clears the events (used between tests).
    static void Reset();
};

} // namespace km
