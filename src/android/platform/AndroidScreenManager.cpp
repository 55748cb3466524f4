/*
 * Sends size changes through one path: Apply calls SetResolution, which updates the settings and
 * the cameras and raises the event, and then notes the size AScreen reports. Start launches the
 * SetUp routine, which drives that path first. Update stays idle until SetUp sets isSetup, so the
 * two don't compete during the first frames.
 */
#include "android/platform/AndroidScreenManager.h"

#include "core/app/AScreen.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/routine/NextFrame.h"
#include "engine/scene/SceneObject.h"

namespace km {

namespace {

void SetOrientation(ScreenOrientation orientation, const char* name)
{
    Log::Message(std::string("AndroidScreenManager: Setting oritentation to ") + name);
    Platform::SetOrientation(orientation);
}

} // namespace

Event<Vector2Int>& AndroidScreenManager::ScreenResolutionChanged()
{
    // Built on the first call, so a subscriber gets a constructed event however early it asks. All
    // instances share it.
    static Event<Vector2Int> event;
    return event;
}

void AndroidScreenManager::ResetEvents() { ScreenResolutionChanged().Clear(); }

void AndroidScreenManager::SetResolution(int32_t x, int32_t y)
{
    Log::Message("AndroidScreenManager: Current screen updated to new resolution");
    SettingsManager::SetScreenResolution(x, y, KorvanmereCore::Settings().Fullscreen());
    for (Camera* camera : SceneObject::FindObjectsOfType<Camera>(true))
        camera->ResetAspect();
    // Raised last, so handlers find the settings and the cameras already updated. It carries the
    // requested size, which may differ from what AScreen reports.
    ScreenResolutionChanged().Raise(Vector2Int(x, y));
}

void AndroidScreenManager::SetOrientationToAny() { SetOrientation(ScreenOrientation::Any, "Any"); }
void AndroidScreenManager::SetOrientationToPortrait() { SetOrientation(ScreenOrientation::Portrait, "Portrait"); }
void AndroidScreenManager::SetOrientationToLandscape() { SetOrientation(ScreenOrientation::Landscape, "Landscape"); }

void AndroidScreenManager::Start() { StartRoutine(SetUp()); }

Routine AndroidScreenManager::SetUp()
{
    for (int32_t pass = 0; pass < SetupPasses; ++pass)
    {
        // Read again in each pass, so a setting changed during these frames is picked up by the
        // next one.
        const SettingsManager& settings = KorvanmereCore::Settings();
        Apply(settings.ResolutionWidth(), settings.ResolutionHeight());
        GameManager::UpdateScreenOrientation();
        co_await NextFrame();
    }
    isSetup = true;
}

void AndroidScreenManager::Update()
{
    if (!isSetup)
        return;
    if (Vector2Int(AScreen::width(), AScreen::height()) == lastResolution)
        return;
    Apply(AScreen::width(), AScreen::height());
    GameManager::UpdateScreenOrientation();
}

void AndroidScreenManager::Apply(int32_t x, int32_t y)
{
    SetResolution(x, y);
    // If 1000x2000 is requested and AScreen reports 1000x1996, 1000x1996 is kept. Keeping the
    // request would make the comparison in Update fail on each frame.
    lastResolution = Vector2Int(AScreen::width(), AScreen::height());
}

} // namespace km
