#include "core/game/StartGameBehaviour.h"

namespace km {

Event<StartGameBehaviour*>& StartGameBehaviour::OnStartMenu()
{
    static Event<StartGameBehaviour*> event;
    return event;
}

Event<StartGameBehaviour*>& StartGameBehaviour::OnStartGame()
{
    static Event<StartGameBehaviour*> event;
    return event;
}

Event<>& StartGameBehaviour::OnNewGame()
{
    static Event<> event;
    return event;
}

void StartGameBehaviour::ResetStatics()
{
    OnStartMenu().Clear();
    OnStartGame().Clear();
    OnNewGame().Clear();
}

void StartGameBehaviour::RaiseOnNewGameEvent()
{
    if (OnNewGame().Count() > 0)
        OnNewGame().Raise();
}

} // namespace km
