/*
 * Connects the three windows to the UI by registering a class description for each window type and
 * installing the hook that counts usable magic items.
 */
#include "windows/character/sheet/SheetRegistration.h"

#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIServices.h"
#include "ui/root/UIWindowFactory.h"
#include "windows/character/sheet/KorvanmereCharacterSheetWindow.h"
#include "windows/character/sheet/KorvanmerePlayerHistoryWindow.h"
#include "windows/character/sheet/KorvanmereUseMagicItemWindow.h"

namespace km {

namespace {

// Offers two ways to construct the window, from the manager alone or with a previous window, so a
// Window used here must accept both argument lists.
template <typename Window>
UIWindowClass ClassOf(const char* name)
{
    return UIWindowFactory::ClassOf<Window>(
        name, UIWindowConstructor<IUserInterfaceManager*>{},
        UIWindowConstructor<IUserInterfaceManager*, std::shared_ptr<IUserInterfaceWindow>>{});
}

} // namespace

void SheetRegistration::RegisterWithGame()
{
    UIWindowFactory::RegisterWindowClass(UIWindowType::CharacterSheet,
                                         ClassOf<KorvanmereCharacterSheetWindow>("KorvanmereCharacterSheetWindow"));
    UIWindowFactory::RegisterWindowClass(UIWindowType::PlayerHistory,
                                         ClassOf<KorvanmerePlayerHistoryWindow>("KorvanmerePlayerHistoryWindow"));
    UIWindowFactory::RegisterWindowClass(UIWindowType::UseMagicItem,
                                         ClassOf<KorvanmereUseMagicItemWindow>("KorvanmereUseMagicItemWindow"));
    // The root and window are looked up at each call, so registration needs neither to exist yet.
    // Counting also fills the persistent window that is shown afterwards; without a root or a
    // window of that type the count is 0.
    UIServices::UpdateUsableMagicItems = [] {
        KorvanmereUI* root = KorvanmereUI::Current();
        const auto window = root ? std::dynamic_pointer_cast<KorvanmereUseMagicItemWindow>(
                                       root->GetPersistentWindow(UIWindowType::UseMagicItem))
                                 : nullptr;
        return window ? window->UpdateUsableMagicItems() : 0;
    };
}

} // namespace km
