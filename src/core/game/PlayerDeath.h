#pragma once

#include "classic_data/character/Genders.h"
#include "classic_data/character/Races.h"
#include "engine/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>

namespace km {

class Transform;

// The component of the player object that plays the player's death: input
// paused (the game goes on), the camera sinking towards the floor, the HUD
// fading to black, a death cry; after TimeBeforeReset the start of a game is
// asked for the title menu after death. The rules tell it of the player
// entity's death (EntityDied). Main thread only.
class PlayerDeath : public Component
{
public:
    // Camera drop speed, units per second.
    static constexpr float fallSpeed = 2.5f;
    // The death sound without combat voices (WoodElfMalePain1).
    static constexpr int32_t classicPlayerDeathSound = 405;

    // Length of the HUD fade to black, seconds.
    float FadeDuration = 2.0f;
    // Time from the death to the request for the title menu, seconds.
    float TimeBeforeReset = 3.0f;

    bool DeathInProgress() const { return deathInProgress; }

    // The player entity died (a second death while dying is ignored).
    void EntityDied(Races race, Genders gender);
    // The camera back at the height it had before the death.
    void ResetCamera();
    // Ends a running death at once (a load): fade cleared, input resumed, camera back.
    void ClearDeathAnimation();

    // The death cry of a race and gender; -1 for a race outside the table.
    static int32_t GetRaceGenderPain3Sound(Races race, Genders gender);

    // Raised when the player has died.
    static Event<PlayerDeath*>& OnPlayerDeath();
    // Forgets the handlers (used between tests).
    static void ResetStatics();

protected:
    void Awake() override;
    void Update() override;

    bool deathInProgress = false;

private:
    Transform* CameraTransform() const;
    void SetCameraHeight(float height);

    Handle<SceneObject> mainCamera;
    float startCameraHeight = 0.0f;
    float targetCameraHeight = 0.0f;
    float currentCameraHeight = 0.0f;
    float timeOfDeath = 0.0f;
};

} // namespace km
