/*
 * Runs the game's state machine: events from windows, game start, loading and death arrive at
 * handlers that all go through ChangeState. That method records the previous state, announces the
 * new one and then updates the in-progress flag. The flag gates the window handler, so windows
 * opened before a game has begun do not change the state.
 */
#include "core/game/StateManager.h"

#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "core/game/PlayerDeath.h"
#include "core/game/StartGameBehaviour.h"
#include "engine/scene/SceneManager.h"

namespace km {

namespace {

constexpr int32_t StartupSceneIndex = 0;

} // namespace

StateManager::StateManager(StateTypes startState)
{
    if (startState == StateTypes::None)
        startState = SceneManager::activeSceneIndex() == StartupSceneIndex ? StateTypes::Setup : StateTypes::Start;
    ChangeState(startState);

    onWindowChange = GameServices::OnWindowChange().Add([this] { UIManager_OnWindowChangeHandler(); });
    onStartMenu = StartGameBehaviour::OnStartMenu().Add([this](StartGameBehaviour*) {
        StartGameBehaviour_OnStartMenuHandler();
    });
    onStartGame = StartGameBehaviour::OnStartGame().Add([this](StartGameBehaviour*) {
        StartGameBehaviour_OnStartGameHandler();
    });
    onLoad = GameServices::OnLoad().Add([this] { SaveLoadManager_OnLoadHandler(); });
    onPlayerDeath = PlayerDeath::OnPlayerDeath().Add([this](PlayerDeath*) { PlayerDeath_OnPlayerDeathHandler(); });
}

// Asking for the current state returns false before lastState is touched and raises nothing. Only
// Game and Start move gameInProgress; UI, Death and None keep it, so a game with a window open
// still counts as in progress.
bool StateManager::ChangeState(StateTypes nextState)
{
    if (nextState == currentState)
        return false;
    lastState = currentState;
    currentState = nextState;
    OnStateChange().Raise(nextState);
    if (currentState == StateTypes::Game)
        gameInProgress = true;
    else if (currentState == StateTypes::Start)
        gameInProgress = false;
    return true;
}

void StateManager::StartGameBehaviour_OnStartMenuHandler() { ChangeState(StateTypes::Start); }

void StateManager::StartGameBehaviour_OnStartGameHandler()
{
    OnStartNewGame().Raise(*this);
    ChangeState(StateTypes::Game);
}

void StateManager::SaveLoadManager_OnLoadHandler()
{
    OnStartNewGame().Raise(*this);
    ChangeState(StateTypes::Game);
}

void StateManager::UIManager_OnWindowChangeHandler()
{
    if (!gameInProgress)
        return;
    // An unregistered counter reads as no windows. From Game, a first window gives UI with
    // lastState Game; a second changes nothing; closing both while unpaused returns to Game.
    const int32_t windows = GameServices::WindowCount ? GameServices::WindowCount() : 0;
    if (windows >= 1)
        ChangeState(StateTypes::UI);
    else if (GameManager::IsGamePaused())
        ChangeState(StateTypes::None);
    else
        ChangeState(lastState);
}

void StateManager::PlayerDeath_OnPlayerDeathHandler() { ChangeState(StateTypes::Death); }

Event<StateManager::StateTypes>& StateManager::OnStateChange()
{
    static Event<StateTypes> event;
    return event;
}

Event<StateManager&>& StateManager::OnStartNewGame()
{
    static Event<StateManager&> event;
    return event;
}

void StateManager::ResetStatics()
{
    OnStateChange().Clear();
    OnStartNewGame().Clear();
}

// The views point at string literals and stay valid for the whole run. A number cast from outside
// the enum gives "Unknown".
std::string_view StateManager::StateName(StateTypes state)
{
    switch (state)
    {
    case StateTypes::None: return "None";
    case StateTypes::Setup: return "Setup";
    case StateTypes::Start: return "Start";
    case StateTypes::Game: return "Game";
    case StateTypes::Death: return "Death";
    case StateTypes::UI: return "UI";
    case StateTypes::Paused: return "Paused";
    }
    return "Unknown";
}

} // namespace km
