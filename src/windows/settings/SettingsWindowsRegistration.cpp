/*
 * Connects the settings windows to the rest of the UI, which can then create them without knowing
 * their classes. RegisterWithGame fills two places: the window factory, by window type, and the
 * creation callbacks in UIServices. Nothing is constructed at that point; the callbacks build a
 * new window at each call.
 */
#include "windows/settings/SettingsWindowsRegistration.h"

#include "ui/root/UIServices.h"
#include "ui/root/UIWindowFactory.h"
#include "windows/settings/ColorPicker.h"
#include "windows/settings/ControlsConfigManager.h"
#include "windows/settings/GameEffectsConfigWindow.h"
#include "windows/settings/KorvanmereControlsWindow.h"
#include "windows/settings/KorvanmereCoreMouseControlsWindow.h"
#include "windows/settings/KorvanmereJoystickControlsWindow.h"
#include "windows/settings/KorvanmerePauseOptionsWindow.h"

#include <memory>

namespace km {

namespace {

using Previous = std::shared_ptr<IUserInterfaceWindow>;

// The window class must be constructible both from a manager with a previous window and from a
// manager alone. A default argument for the previous window, as in KorvanmerePauseOptionsWindow,
// meets both with one constructor.
template <typename Window>
void Register(UIWindowType type, const char* name)
{
    UIWindowFactory::RegisterWindowClass(
        type, UIWindowFactory::ClassOf<Window>(name, UIWindowConstructor<IUserInterfaceManager*, Previous>{},
                                               UIWindowConstructor<IUserInterfaceManager*>{}));
}

} // namespace

void SettingsWindowsRegistration::RegisterWithGame()
{
    Register<KorvanmerePauseOptionsWindow>(UIWindowType::PauseOptions, "KorvanmerePauseOptionsWindow");
    Register<KorvanmereControlsWindow>(UIWindowType::Controls, "KorvanmereControlsWindow");
    Register<KorvanmereJoystickControlsWindow>(UIWindowType::JoystickControls, "KorvanmereJoystickControlsWindow");
    Register<KorvanmereCoreMouseControlsWindow>(UIWindowType::CoreMouseControls,
                                                "KorvanmereCoreMouseControlsWindow");
    UIServices::CreateColorPicker = [](IUserInterfaceManager* manager, std::shared_ptr<IUserInterfaceWindow> previous,
                                       Button& button) -> std::shared_ptr<IUserInterfaceWindow> {
        // The picker gets the address of the caller's own button, not a copy.
        return std::make_shared<ColorPicker>(manager, std::move(previous), &button);
    };
    UIServices::CreateGameEffectsConfigWindow = [](IUserInterfaceManager* manager) -> std::shared_ptr<IUserInterfaceWindow> {
        return std::make_shared<GameEffectsConfigWindow>(manager, nullptr);
    };
}

// Clears static state in two classes; the registrations made above stay in place.
void SettingsWindowsRegistration::ResetStatics()
{
    KorvanmereJoystickControlsWindow::ResetStatics();
    ControlsConfigManager::ResetStatics();
}

} // namespace km
