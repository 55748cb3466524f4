#include "windows/character/sheet/SheetRegistration.h"

#include "ui/root/UIWindowFactory.h"
#include "windows/character/sheet/KorvanmereCharacterSheetWindow.h"

namespace km {

void SheetRegistration::RegisterWithGame()
{
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::CharacterSheet,
        UIWindowFactory::ClassOf<KorvanmereCharacterSheetWindow>(
            "KorvanmereCharacterSheetWindow", UIWindowConstructor<IUserInterfaceManager*>{},
            UIWindowConstructor<IUserInterfaceManager*, std::shared_ptr<IUserInterfaceWindow>>{}));
}

} // namespace km
