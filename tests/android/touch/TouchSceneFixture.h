#pragma once

#include "player/PlayerInputFixture.h"

#include "TouchFixtures.h"
#include "android/AndroidRegistration.h"
#include "android/touch/TouchscreenButton.h"
#include "android/touch/TouchscreenInputManagerBehaviour.h"
#include "core/app/KorvanmereCoreApplication.h"
#include "core/content/RoutineManager.h"
#include "engine/Paths.h"
#include "engine/render/Screen.h"

#include <string>

namespace km::fixtures {

// A phone of 1280 x 720 (one canvas unit a pixel) with the routine host, an
// input manager of default bindings and the touch manager with the built-in
// "default-layout" on our own small sheet. Fingers are reported through
// Input and frames run by hand.
class TouchSceneFixture : public PlayerInputFixture
{
protected:
    TouchSceneFixture()
    {
        AndroidRegistration::ResetStatics();
        // Imports and exports work in the cache: this test's own.
        Paths::SetCachePath(Paths::PersistentDataPath() / "cache");
        KorvanmereCoreApplication::SetMobileProfile(true);
        Screen::SetSize(1280, 720);
        RegisterTouchSheet();
        RegisterSourceResource("TouchscreenLayouts/default-layout.json", "TouchscreenLayouts/default-layout");
        RegisterSourceResource("TouchscreenLayouts/gamepad-layout.json", "TouchscreenLayouts/gamepad-layout");
        SceneObject::Create("RoutineManager")->AddComponent<RoutineManager>();
        input = StartInput();
        manager = SceneObject::Create("TouchscreenInputManager")->AddComponent<TouchscreenInputManagerBehaviour>();
        manager->drawControls = false;
        Frame();
    }
    ~TouchSceneFixture() override { AndroidRegistration::ResetStatics(); }

    TouchscreenButton& ButtonNamed(const std::string& name)
    {
        TouchscreenButton* button = manager->Layouts().Find(name);
        if (!button)
            throw std::runtime_error("no button " + name);
        return *button;
    }
    Vector2 CentreOf(const CanvasRect& rect)
    {
        const Rect r = manager->buttonsCanvas.ScreenRect(rect);
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    static void Finger(int32_t id, Vector2 at, bool down = true) { Input::ReportTouch(id, at, down); }
    static void Tap(int32_t id, Vector2 at)
    {
        Finger(id, at);
        Frame();
        Finger(id, at, false);
        Frame();
    }
    static bool Held(KeyCode key) { return TouchscreenInputManager::GetKey(static_cast<int32_t>(key)); }
    static float Axis(KeyBindings::AxisActions axis) { return TouchscreenInputManager::GetAxis(axis); }
    void ToggleEdit() { Tap(9, CentreOf(*ButtonNamed("toggle-edit").rect)); }
    // Taps the open question's yes or no button on the screen.
    void AnswerPopup(bool yes)
    {
        CanvasUIPopup& popup = manager->Layouts().Popup();
        const Rect r = popup.canvas.ScreenRect(yes ? popup.YesButton() : popup.NoButton());
        Tap(8, {r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    }

    InputManager* input = nullptr;
    TouchscreenInputManagerBehaviour* manager = nullptr;
};

} // namespace km::fixtures
