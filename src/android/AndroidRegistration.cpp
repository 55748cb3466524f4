#include "android/AndroidRegistration.h"

#include "android/platform/AndroidScreenManager.h"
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

namespace km {

namespace {

void AddScreenManager()
{
    if (!KorvanmereCoreApplication::IsMobilePlatform())
        return;
    Input::SetMouseSendsTouches(KorvanmereCoreApplication::MouseStandsInForTouch());
    SceneObject::Create("AndroidScreenManager")->AddComponent<AndroidScreenManager>();
}

} // namespace

void AndroidRegistration::RegisterWithGame()
{
    GameServices::SetScreenOrientation = [](GameServices::Orientation orientation) {
        switch (orientation)
        {
        case GameServices::Orientation::Any: AndroidScreenManager::SetOrientationToAny(); break;
        case GameServices::Orientation::Portrait: AndroidScreenManager::SetOrientationToPortrait(); break;
        case GameServices::Orientation::Landscape: AndroidScreenManager::SetOrientationToLandscape(); break;
        }
    };
    PointerCaptureNativeInterface::Init();
}

void AndroidRegistration::BuildStartupScene()
{
    if (!RoutineManager::Instance())
        SceneObject::Create("RoutineManager")->AddComponent<RoutineManager>();
    AddScreenManager();
}

void AndroidRegistration::BuildGameScene(KorvanmereUI& ui)
{
    AddScreenManager();
    if (KorvanmereCoreApplication::IsMobilePlatform() && !TouchscreenKeyboardManager::Instance())
        ui.sceneObject().AddComponent<TouchscreenKeyboardManager>();
}

void AndroidRegistration::ResetStatics()
{
    AndroidScreenManager::ResetEvents();
    AndroidUtils::Reset();
    PointerCaptureManager::ResetStatics();
}

} // namespace km
