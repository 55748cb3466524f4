/*
 * Connects the player's input and look with the rest of the game through static function objects.
 * RegisterWithGame fills hooks that other subsystems call, while the three hooks defined here
 * start empty and are filled from outside. The registered functions capture nothing and look up
 * the input manager or mouse look at each call, so they hold no pointer that could outlive its
 * object.
 */
#include "player/PlayerServices.h"

#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "player/InputManager.h"
#include "player/PlayerMouseLook.h"
#include "scene/actions/ActionServices.h"
#include "utility/HookLedger.h"
#include "world/streaming/StreamingWorldServices.h"

namespace km {

// The game manager's actions are the input manager's, by number.
#define KM_SAME_ACTION(name)                                                                                      \
    static_assert(static_cast<int32_t>(InputActions::name) == static_cast<int32_t>(InputManager::Actions::name))
// ActionComplete and ActionStarted below cast by number, so a renumbered action stops the build
// here instead of silently reading a different one. A new action in InputActions needs its own
// line.
KM_SAME_ACTION(Escape);
KM_SAME_ACTION(Rest);
KM_SAME_ACTION(Transport);
KM_SAME_ACTION(CastSpell);
KM_SAME_ACTION(UseMagicItem);
KM_SAME_ACTION(Status);
KM_SAME_ACTION(CharacterSheet);
KM_SAME_ACTION(Inventory);
KM_SAME_ACTION(LogBook);
KM_SAME_ACTION(NoteBook);
KM_SAME_ACTION(AutoMap);
KM_SAME_ACTION(TravelMap);
KM_SAME_ACTION(QuickSave);
KM_SAME_ACTION(QuickLoad);
#undef KM_SAME_ACTION

// Empty until registered. Calling an empty std::function throws, so callers test a hook before
// they call it.
std::function<void(int32_t, bool)> PlayerServices::OnKeyPress;
std::function<std::optional<float>()> PlayerServices::TimeClosedInputMessageBox;
std::function<bool()> PlayerServices::IsBowReadied;

void PlayerServices::RegisterWithGame()
{
    GameServices::SetInputPaused = [](bool paused) { InputManager::Instance()->SetIsPaused(paused); };
    GameServices::ActionComplete = [](InputActions action) {
        return InputManager::Instance()->ActionComplete(static_cast<InputManager::Actions>(action));
    };
    GameServices::ActionStarted = [](InputActions action) {
        return InputManager::Instance()->ActionStarted(static_cast<InputManager::Actions>(action));
    };
    GameManager::RegisterPropertyReader(GameManager::Property::PlayerMouseLook,
                                        [](GameManager& manager) { return manager.PlayerMouseLook(); });
    // Teleports and repositioning turn the player's view.
    StreamingWorldServices::SetPlayerFacing = [](float yaw, float pitch) {
        // Looked up at each call, since the mouse look can be absent; false tells the caller that
        // no view was turned.
        PlayerMouseLook* look = GameManager::Instance()->PlayerMouseLook();
        if (!look)
            return false;
        look->SetFacing(yaw, pitch);
        return true;
    };
    StreamingWorldServices::SetPlayerFacingDirection = [](const Vector3& direction) {
        PlayerMouseLook* look = GameManager::Instance()->PlayerMouseLook();
        if (!look)
            return false;
        look->SetFacing(direction);
        return true;
    };
    // Walk-on plates fire while the player walks.
    ActionServices::HasMoveAction = [] {
        const InputManager* input = InputManager::Instance();
        using Actions = InputManager::Actions;
        return input->HasAction(Actions::MoveForwards) || input->HasAction(Actions::MoveBackwards) ||
               input->HasAction(Actions::MoveLeft) || input->HasAction(Actions::MoveRight);
    };
}

// Empties only this struct's own hooks. What RegisterWithGame stored in the other services stays
// in place.
void PlayerServices::Reset()
{
    OnKeyPress = nullptr;
    TimeClosedInputMessageBox = nullptr;
    IsBowReadied = nullptr;
}

// The names are plain strings, so a hook added to the struct must be added here, and in Reset, by
// hand.
void PlayerServices::ListHooks(HookLedger& ledger)
{
    ledger.Add("OnKeyPress", OnKeyPress);
    ledger.Add("TimeClosedInputMessageBox", TimeClosedInputMessageBox);
    ledger.Add("IsBowReadied", IsBowReadied);
}

} // namespace km
