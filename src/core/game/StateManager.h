#pragma once

#include "engine/Connection.h"
#include "engine/Event.h"

#include <cstdint>
#include <string_view>

namespace km {

// The game's coarse state: setting up, at the title menu, playing, dead or
// in a window. It follows the start of a game, the end of a load, the
// window manager and the player's death, and raises OnStateChange on every
// change. The game manager owns the one instance; the machine's handlers
// go with it.
class StateManager
{
public:
    enum class StateTypes : int32_t
    {
        None = 0,
        Setup = 1,
        Start = 2,
        Game = 3,
        Death = 4,
        UI = 5,
        Paused = 6, // no transition of this machine sets it
    };

    // None starts in Setup in the start-up scene and in Start elsewhere.
    // The first state is announced before any handler is subscribed.
    explicit StateManager(StateTypes startState);
    StateManager(const StateManager&) = delete;
    StateManager& operator=(const StateManager&) = delete;

    StateTypes CurrentState() const { return currentState; }
    StateTypes LastState() const { return lastState; }
    bool GameInProgress() const { return gameInProgress; }

    // True when the state changed. Subscribers of OnStateChange still see
    // the previous GameInProgress.
    bool ChangeState(StateTypes nextState);

    // Raised with the new state on every change.
    static Event<StateTypes>& OnStateChange();
    // Raised just before the machine enters Game after a new game or a load.
    static Event<StateManager&>& OnStartNewGame();
    // Forgets the handlers of the static events (used between tests).
    static void ResetStatics();

    static std::string_view StateName(StateTypes state);

    void StartGameBehaviour_OnStartMenuHandler();
    void StartGameBehaviour_OnStartGameHandler();
    void SaveLoadManager_OnLoadHandler();
    void UIManager_OnWindowChangeHandler();
    void PlayerDeath_OnPlayerDeathHandler();

private:
    StateTypes currentState = StateTypes::None;
    StateTypes lastState = StateTypes::None;
    bool gameInProgress = false;

    Connection onWindowChange;
    Connection onStartMenu;
    Connection onStartGame;
    Connection onLoad;
    Connection onPlayerDeath;
};

} // namespace km
