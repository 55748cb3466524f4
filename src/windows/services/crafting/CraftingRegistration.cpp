/*
 * Hands the window factory a way to build the two crafting windows, one entry per window type.
 */
#include "windows/services/crafting/CraftingRegistration.h"

#include "ui/root/UIWindowFactory.h"
#include "windows/services/crafting/KorvanmereItemMakerWindow.h"
#include "windows/services/crafting/KorvanmerePotionMakerWindow.h"

namespace km {

void CraftingRegistration::RegisterWithGame()
{
    using Manager = IUserInterfaceManager*;
    using Previous = std::shared_ptr<IUserInterfaceWindow>;
    // The constructor types listed here must match the window's own constructor, which takes the
    // UI manager and then the previous window. The text name is passed along with the class.
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::ItemMaker,
        UIWindowFactory::ClassOf<KorvanmereItemMakerWindow>("KorvanmereItemMakerWindow",
                                                            UIWindowConstructor<Manager, Previous>{}));
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::PotionMaker,
        UIWindowFactory::ClassOf<KorvanmerePotionMakerWindow>("KorvanmerePotionMakerWindow",
                                                              UIWindowConstructor<Manager, Previous>{}));
}

} // namespace km
