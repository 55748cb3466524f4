#pragma once

#include "engine/Event.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace km {

// The component of the game scene that turns a requested start method into
// a running game. Here it holds the request, the start options and the
// three events on which the state machine and the other subsystems act.
class StartGameBehaviour : public Component
{
public:
    enum class StartMethods : int32_t
    {
        DoNothing = 0,
        Void = 1,
        TitleMenu = 2,
        TitleMenuFromDeath = 3,
        NewCharacter = 4,
        LoadKorvanmereCoreSave = 5,
        LoadClassicSave = 6,
    };

    // The requested start; DoNothing when none is pending.
    StartMethods StartMethod = StartMethods::DoNothing;
    // Save key, or classic save index; -1 when none.
    int32_t SaveIndex = -1;
    // UI message posted when a start method has run; empty: the method's default.
    std::string PostStartMessage;
    // A quest started once after the next new character or load.
    std::string LaunchQuest;
    bool EnableVideos = true;
    // Sprites of the editor flat type stay visible.
    bool ShowEditorFlats = false;
    // Start without any world.
    bool NoWorld = false;
    bool GodMode = false;

    // A title menu was shown.
    static Event<StartGameBehaviour*>& OnStartMenu();
    // A new character or a classic save has started.
    static Event<StartGameBehaviour*>& OnStartGame();
    // Raised before any start that discards the current game.
    static Event<>& OnNewGame();
    // Forgets the handlers of the static events (used between tests).
    static void ResetStatics();

protected:
    virtual void RaiseOnNewGameEvent();
};

} // namespace km
