/*
 * Connects the Android classes to the game's hooks and scenes. RegisterWithGame stores callbacks
 * in GameServices and UIServices for other code to call later, while the two Build methods add
 * components to scene objects. Both of them go through AddScreenManager, and the mobile profile is
 * tested when a scene is built, not at registration. ResetStatics passes the clearing on to the
 * classes that hold the state.
 */
#include "android/AndroidRegistration.h"

#include "android/canvas/SpriteSheets.h"
#include "android/platform/AndroidScreenManager.h"
#include "android/setup/KorvanmereCoreSetupGameWizard.h"
#include "android/layouts/AndroidUpgradeManager.h"
#include "android/layouts/TouchscreenLayoutsManager.h"
#include "android/touch/TouchscreenButton.h"
#include "android/touch/TouchscreenInputManagerBehaviour.h"
#include "android/touch/VirtualJoystick.h"
#include "core/app/AndroidUtils.h"
#include "core/app/KorvanmereCoreApplication.h"
#include "core/content/RoutineManager.h"
#include "core/game/GameServices.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "player/PointerCaptureManager.h"
#include "player/PointerCaptureNativeInterface.h"
#include "ui/elements/TouchscreenKeyboardManager.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIServices.h"

namespace km {

namespace {

// Tests the profile itself, so both scene builders can call it unconditionally. It has no instance
// check: each call in the mobile profile creates another scene object.
void AddScreenManager()
{
    if (!KorvanmereCoreApplication::IsMobilePlatform())
        return;
    // Assigned for true and false alike, so an earlier setting does not linger.
    Input::SetMouseSendsTouches(KorvanmereCoreApplication::MouseStandsInForTouch());
    SceneObject::Create("AndroidScreenManager")->AddComponent<AndroidScreenManager>();
}

} // namespace

void AndroidRegistration::RegisterWithGame()
{
    // Captures nothing, so the stored callback depends on no object's lifetime. A value outside
    // the three cases changes nothing.
    GameServices::SetScreenOrientation = [](GameServices::Orientation orientation) {
        switch (orientation)
        {
        case GameServices::Orientation::Any: AndroidScreenManager::SetOrientationToAny(); break;
        case GameServices::Orientation::Portrait: AndroidScreenManager::SetOrientationToPortrait(); break;
        case GameServices::Orientation::Landscape: AndroidScreenManager::SetOrientationToLandscape(); break;
        }
    };
    PointerCaptureNativeInterface::Init();
    // Each call makes a new wizard for the manager it is given.
    UIServices::CreateSetupGameWizard = [](IUserInterfaceManager* manager) -> std::shared_ptr<IUserInterfaceWindow> {
        return std::make_shared<KorvanmereCoreSetupGameWizard>(manager);
    };
}

void AndroidRegistration::BuildStartupScene()
{
    // Building this scene again while an instance exists adds no second one.
    if (!RoutineManager::Instance())
        SceneObject::Create("RoutineManager")->AddComponent<RoutineManager>();
    AddScreenManager();
}

void AndroidRegistration::BuildGameScene(KorvanmereUI& ui)
{
    AddScreenManager();
    if (KorvanmereCoreApplication::IsMobilePlatform() && !TouchscreenKeyboardManager::Instance())
        ui.sceneObject().AddComponent<TouchscreenKeyboardManager>();
    // The on-screen touch controls.
    if (KorvanmereCoreApplication::IsMobilePlatform() && !TouchscreenInputManagerBehaviour::Instance())
        SceneObject::Create("TouchscreenInputManager")->AddComponent<TouchscreenInputManagerBehaviour>();
    // Older installs' state, brought up to date once the touch controls have loaded.
    if (KorvanmereCoreApplication::IsMobilePlatform())
        SceneObject::Create("AndroidUpgradeManager")->AddComponent<AndroidUpgradeManager>();
}

// Does not reassign the two hooks that RegisterWithGame fills.
void AndroidRegistration::ResetStatics()
{
    AndroidScreenManager::ResetEvents();
    AndroidUtils::Reset();
    PointerCaptureManager::ResetStatics();
    TouchscreenButton::ResetStatics();
    TouchscreenLayoutsManager::ResetStatics();
    VirtualJoystick::ResetStatics();
    SpriteSheets::Reset();
}

} // namespace km
