/*
 * Holds the hooks through which core code reaches the subsystems above it without including their
 * headers. Each hook is a static std::function that starts empty and is filled by its subsystem; a
 * caller tests it before the call, as Place() does. Two events carry notice the other way, from
 * those subsystems to their listeners. The state is program-wide and has no lock here.
 */
#include "core/game/GameServices.h"

#include "utility/HookLedger.h"

namespace km {

// Calling an empty std::function throws std::bad_function_call, so a hook that may be unregistered
// needs an `if (hook)` guard.
std::function<void(bool)> GameServices::SetShowVersionText;
std::function<bool()> GameServices::HasHUD;
std::function<void(bool)> GameServices::SetHUDEnabled;
std::function<std::optional<TopWindowView>()> GameServices::TopWindow;
std::function<int32_t()> GameServices::WindowCount;
std::function<void(const std::string&)> GameServices::PostMessage;
std::function<void(const std::string&)> GameServices::MessageBox;
std::function<void(const std::string&)> GameServices::AddHUDText;
std::function<void(bool)> GameServices::SetInputPaused;
std::function<bool(InputActions)> GameServices::ActionComplete;
std::function<bool(InputActions)> GameServices::ActionStarted;
std::function<km::PlayerPlace()> GameServices::PlayerPlace;
std::function<std::string()> GameServices::PlayerName;
std::function<bool()> GameServices::HasSaveLoadManager;
std::function<bool()> GameServices::LoadInProgress;
std::function<bool()> GameServices::IsSavingPrevented;
std::function<void(bool)> GameServices::QuickSave;
std::function<bool(const std::string&)> GameServices::HasQuickSave;
std::function<void(const std::string&, std::function<void()>)> GameServices::PromptQuickLoadGame;
std::function<void()> GameServices::QuickLoad;
std::function<void(bool, const std::function<bool(const EnemyView&)>&)> GameServices::VisitEnemies;
std::function<void(bool, const std::function<bool(const FoeSpawnerView&)>&)> GameServices::VisitFoeSpawners;
std::function<void(SceneObject&)> GameServices::MakeEnemyHostile;
std::function<void(GameServices::Orientation)> GameServices::SetScreenOrientation;

// Inside the struct the bare name PlayerPlace finds the hook, which hides the type, so the
// fallback must spell out km::PlayerPlace. That value has every flag false and blockWaterLevel at
// 10000.
PlayerPlace GameServices::Place() { return PlayerPlace ? PlayerPlace() : km::PlayerPlace{}; }

Event<>& GameServices::OnWindowChange()
{
    // Built on the first call, so it can be used even from another file's static initialiser.
    static Event<> event;
    return event;
}

Event<>& GameServices::OnLoad()
{
    static Event<> event;
    return event;
}

void GameServices::Reset()
{
    SetShowVersionText = nullptr;
    HasHUD = nullptr;
    SetHUDEnabled = nullptr;
    TopWindow = nullptr;
    WindowCount = nullptr;
    PostMessage = nullptr;
    MessageBox = nullptr;
    AddHUDText = nullptr;
    SetInputPaused = nullptr;
    ActionComplete = nullptr;
    ActionStarted = nullptr;
    PlayerPlace = nullptr;
    PlayerName = nullptr;
    HasSaveLoadManager = nullptr;
    LoadInProgress = nullptr;
    IsSavingPrevented = nullptr;
    QuickSave = nullptr;
    HasQuickSave = nullptr;
    PromptQuickLoadGame = nullptr;
    QuickLoad = nullptr;
    VisitEnemies = nullptr;
    VisitFoeSpawners = nullptr;
    MakeEnemyHostile = nullptr;
    SetScreenOrientation = nullptr;
    // The event objects live on: a reference obtained earlier still names the same event.
    OnWindowChange().Clear();
    OnLoad().Clear();
}

// Nothing ties this list to the declarations at compile time: a new hook needs a line here, one in
// Reset() and a definition above. The two events are not listed.
void GameServices::ListHooks(HookLedger& ledger)
{
    ledger.Add("SetShowVersionText", SetShowVersionText);
    ledger.Add("HasHUD", HasHUD);
    ledger.Add("SetHUDEnabled", SetHUDEnabled);
    ledger.Add("TopWindow", TopWindow);
    ledger.Add("WindowCount", WindowCount);
    ledger.Add("PostMessage", PostMessage);
    ledger.Add("MessageBox", MessageBox);
    ledger.Add("AddHUDText", AddHUDText);
    ledger.Add("SetInputPaused", SetInputPaused);
    ledger.Add("ActionComplete", ActionComplete);
    ledger.Add("ActionStarted", ActionStarted);
    ledger.Add("PlayerPlace", PlayerPlace);
    ledger.Add("PlayerName", PlayerName);
    ledger.Add("HasSaveLoadManager", HasSaveLoadManager);
    ledger.Add("LoadInProgress", LoadInProgress);
    ledger.Add("IsSavingPrevented", IsSavingPrevented);
    ledger.Add("QuickSave", QuickSave);
    ledger.Add("HasQuickSave", HasQuickSave);
    ledger.Add("PromptQuickLoadGame", PromptQuickLoadGame);
    ledger.Add("QuickLoad", QuickLoad);
    ledger.Add("VisitEnemies", VisitEnemies);
    ledger.Add("VisitFoeSpawners", VisitFoeSpawners);
    ledger.Add("MakeEnemyHostile", MakeEnemyHostile);
    ledger.Add("SetScreenOrientation", SetScreenOrientation);
}

} // namespace km
