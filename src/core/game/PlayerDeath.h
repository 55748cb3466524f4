#pragma once

#include "engine/Event.h"
#include "engine/scene/Component.h"

namespace km {

// The component of the player object that plays the player's death. Here
// it tells whether a death is in progress and carries the death event on
// which the state machine enters Death.
class PlayerDeath : public Component
{
public:
    // Length of the HUD fade to black, seconds.
    float FadeDuration = 2.0f;
    // Time from the death to the request for the title menu, seconds.
    float TimeBeforeReset = 3.0f;

    bool DeathInProgress() const { return deathInProgress; }

    // Raised when the player has died.
    static Event<PlayerDeath*>& OnPlayerDeath();
    // Forgets the handlers (used between tests).
    static void ResetStatics();

protected:
    bool deathInProgress = false;
};

} // namespace km
