/*
 * Switches the camera's clear mode when the player passes between inside and outside. Start
 * settles the retro mode and the camera once; Update then compares the player's place with
 * lastInside_ and touches the camera only when they differ.
 */
#include "scene/retro/CameraClearManager.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "core/settings/SettingsManager.h"

namespace km {

void CameraClearManager::Start()
{
    retroModeEnabled_ = KorvanmereCore::Settings().RetroRenderingMode() > 0;
    if (!mainCamera && GameManager::HasInstance())
        mainCamera = GameManager::Instance()->MainCamera();
    if (retroModeEnabled_ && mainCamera)
        mainCamera->SetClearFlags(CameraClearFlags::Depth);
}

void CameraClearManager::Update()
{
    Camera* camera = mainCamera.Get();
    if (retroModeEnabled_ || !camera)
        return;
    const bool inside = GameServices::Place().inside;
    // lastInside_ begins false, so a start outdoors changes nothing until the player first goes
    // in.
    if (inside == lastInside_)
        return;
    lastInside_ = inside;
    if (inside)
    {
        camera->SetClearFlags(cameraClearInterior);
        camera->SetBackgroundColor(cameraClearColor);
    }
    else
        camera->SetClearFlags(cameraClearExterior);
}

} // namespace km
