/*
 * Ties three window types to the classes that implement them by handing the window factory a class
 * name and constructor signature for each. WindowsRegistration::RegisterWithGame calls it along
 * with the other registrations. The three classes share one constructor signature, a lone user
 * interface manager pointer.
 */
#include "windows/StartWindowsRegistration.h"

#include "ui/root/UIWindowFactory.h"
#include "windows/character/start/KorvanmereLoadClassicGameWindow.h"
#include "windows/character/start/KorvanmereStartWindow.h"
#include "windows/character/start/StartNewGameWizard.h"

namespace km {

void RegisterStartWindows()
{
    using Manager = UIWindowConstructor<IUserInterfaceManager*>;
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::Start, UIWindowFactory::ClassOf<KorvanmereStartWindow>("KorvanmereStartWindow", Manager{}));
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::StartNewGameWizard,
        UIWindowFactory::ClassOf<StartNewGameWizard>("StartNewGameWizard", Manager{}));
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::LoadClassicGame,
        UIWindowFactory::ClassOf<KorvanmereLoadClassicGameWindow>("KorvanmereLoadClassicGameWindow", Manager{}));
}

} // namespace km
