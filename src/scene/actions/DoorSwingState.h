#pragma once

#include "engine/math/Quaternion.h"
#include "scene/actions/ActionState.h"

#include <cstdint>

namespace km {

// What both kinds of action door keep of their swing: its state, the
// closed rotation it swings back to, and the save identifier.
class DoorSwingState
{
public:
    uint64_t LoadID() const { return loadID; }
    void SetLoadID(uint64_t id) { loadID = id; }
    bool IsOpen() const { return currentState == ActionState::End; }
    bool IsClosed() const { return currentState == ActionState::Start; }
    bool IsMoving() const { return currentState == ActionState::PlayingForward || currentState == ActionState::PlayingReverse; }
    const Quaternion& ClosedRotation() const { return startingRotation; }
    ActionState CurrentState() const { return currentState; }
    void SetCurrentState(ActionState state) { currentState = state; }

protected:
    ActionState currentState = ActionState::Start;
    uint64_t loadID = 0;
    Quaternion startingRotation;
};

} // namespace km
