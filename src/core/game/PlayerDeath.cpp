/*
 * Runs the player's death as a small state machine around deathInProgress. EntityDied starts it,
 * Update sinks the camera and, once the time is up, hands over to StartGameBehaviour, while
 * ClearDeathAnimation breaks it off early. Both ends put the camera back at startCameraHeight.
 */
#include "core/game/PlayerDeath.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "core/game/StartGameBehaviour.h"
#include "core/game/StartServices.h"
#include "core/settings/SettingsManager.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <stdexcept>

namespace km {

Event<PlayerDeath*>& PlayerDeath::OnPlayerDeath()
{
    static Event<PlayerDeath*> event;
    return event;
}

void PlayerDeath::ResetStatics() { OnPlayerDeath().Clear(); }

// Race values count from 1, so race 1 reads row 0: 392 for a male, 45 for a female. Race 8 reads
// row 7, and 0 or 9 gives -1.
int32_t PlayerDeath::GetRaceGenderPain3Sound(Races race, Genders gender)
{
    // Male and female cry of each of the eight races.
    static constexpr int32_t cries[8][2] = {{392, 45},  {395, 48},  {398, 51},  {401, 54},
                                            {404, 57},  {407, 60},  {410, 424}, {42, 427}};
    const auto index = static_cast<int32_t>(race) - 1;
    if (index < 0 || index >= 8)
        return -1;
    return cries[index][gender == Genders::Male ? 0 : 1];
}

void PlayerDeath::Awake()
{
    // Without a camera the handle stays empty, and EntityDied searches again.
    if (SceneObject* camera = SceneObject::FindWithTag("MainCamera"))
    {
        mainCamera = camera;
        startCameraHeight = camera->transform().localPosition().y;
    }
}

Transform* PlayerDeath::CameraTransform() const
{
    SceneObject* camera = mainCamera.Get();
    return camera ? &camera->transform() : nullptr;
}

void PlayerDeath::SetCameraHeight(float height)
{
    if (Transform* camera = CameraTransform())
    {
        Vector3 position = camera->localPosition();
        position.y = height;
        camera->SetLocalPosition(position);
    }
}

void PlayerDeath::ResetCamera() { SetCameraHeight(startCameraHeight); }

void PlayerDeath::ClearDeathAnimation()
{
    // Without this test, a call outside a death would clear a fade and resume input that something
    // else had set.
    if (!deathInProgress)
        return;
    StartServices::Call("ClearFade", StartServices::ClearFade);
    deathInProgress = false;
    if (GameServices::SetInputPaused)
        GameServices::SetInputPaused(false);
    ResetCamera();
}

void PlayerDeath::EntityDied(Races race, Genders gender)
{
    if (!mainCamera)
        if (SceneObject* camera = SceneObject::FindWithTag("MainCamera"))
        {
            mainCamera = camera;
            startCameraHeight = camera->transform().localPosition().y;
        }
    Transform* camera = CameraTransform();
    // Checked before any state changes, so a second death cannot restart the timer or take the
    // sunken camera as the start height.
    if (deathInProgress || !camera)
        return;
    deathInProgress = true;
    timeOfDeath = Time::fixedTime();
    if (GameServices::SetInputPaused)
        GameServices::SetInputPaused(true);

    // Read afresh because the camera may have moved since Awake; ResetCamera returns to this
    // value.
    startCameraHeight = camera->localPosition().y;
    const CharacterController* controller = GetComponent<CharacterController>();
    const float height = controller ? controller->height() : 0.0f;
    // Equals -0.25 x height, below the parent's origin: a height of 1.8 gives -0.45. Without a
    // controller the target is 0.
    targetCameraHeight = height - height * 1.25f;
    currentCameraHeight = startCameraHeight;

    StartServices::Call("FadeHUDToBlack", StartServices::FadeHUDToBlack, FadeDuration);
    const int32_t sound = KorvanmereCore::Settings().CombatVoices() ? GetRaceGenderPain3Sound(race, gender)
                                                                    : classicPlayerDeathSound;
    StartServices::Call("PlayUISound", StartServices::PlayUISound, sound);
    // Raised last, so handlers already see DeathInProgress() as true.
    OnPlayerDeath().Raise(this);
}

void PlayerDeath::Update()
{
    if (!deathInProgress || !CameraTransform())
        return;
    StartServices::Call("CancelPlayerMovement", StartServices::CancelPlayerMovement);
    if (targetCameraHeight < currentCameraHeight)
    {
        // The last step may pass the target by less than one frame's drop, 0.05 units at 0.02 s.
        currentCameraHeight -= fallSpeed * Time::deltaTime();
        SetCameraHeight(currentCameraHeight);
    }
    // With the default times this comes about one second after the fade's two seconds are over.
    if (Time::fixedTime() - timeOfDeath > TimeBeforeReset)
    {
        StartGameBehaviour* start = SceneObject::FindObjectOfType<StartGameBehaviour>();
        if (!start)
            throw std::runtime_error("Could not find StartGameBehaviour in scene.");
        start->StartMethod = StartGameBehaviour::StartMethods::TitleMenuFromDeath;
        // Dropping the flag makes the request once per death. Unlike ClearDeathAnimation, this
        // path leaves the fade and the input pause as they are.
        deathInProgress = false;
        ResetCamera();
    }
}

} // namespace km
