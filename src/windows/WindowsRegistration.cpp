/*
 * Connects the window classes to the code below them, which reaches them only through function
 * hooks and the window factory. RegisterWithGame sets two hooks, adds the console command set,
 * registers the core save window itself and hands the remaining groups to their own registration
 * functions. The hook bodies run later, when the game calls them, not during registration.
 */
#include "windows/WindowsRegistration.h"

#include "core/console/DefaultCommands.h"
#include "windows/console/WindowsConsoleCommands.h"
#include "core/game/StartServices.h"
#include "engine/Log.h"
#include "rules/player/PlayerEntity.h"
#include "ui/root/UIServices.h"
#include "ui/root/UIWindowFactory.h"
#include "windows/character/creation/BiogFile.h"
#include "windows/StartWindowsRegistration.h"
#include "windows/character/creation/DemoClassQuestionsWindow.h"
#include "windows/character/inventory/InventoryRegistration.h"
#include "windows/character/sheet/SheetRegistration.h"
#include "windows/character/trade/TradeRegistration.h"
#include "windows/save/KorvanmereCoreSaveGameWindow.h"
#include "windows/services/reading/ReadingRegistration.h"
#include "windows/services/rest/RestRegistration.h"
#include "windows/services/crafting/CraftingRegistration.h"
#include "windows/services/popups/PopupsRegistration.h"
#include "windows/services/spells/SpellsRegistration.h"
#include "windows/settings/SettingsWindowsRegistration.h"

namespace km {

void WindowsRegistration::RegisterWithGame()
{
    DefaultCommands::AddCommandSet(&WindowsConsoleCommands::Register);
    // The player is looked up when the hook runs, because a pointer taken during registration
    // could refer to no player or an earlier one.
    StartServices::ApplyBiographyEffects = [](const CharacterDocumentValues& document) {
        PlayerEntity* player = PlayerEntity::Current();
        // Without a player there is nothing to apply the lines to, so the hook logs the error and
        // returns without throwing.
        if (!player)
        {
            Log::Error("ApplyBiographyEffects: the player object carries no player entity.");
            return;
        }
        BiogFile::ApplyEffects(document.biographyEffects, *player);
    };
    // Each call builds a new window, owned by the shared pointer it returns.
    UIServices::CreateDemoClassQuestions = [](IUserInterfaceManager* manager) {
        return std::make_shared<DemoClassQuestionsWindow>(manager);
    };
    InventoryRegistration::RegisterWithGame();
    TradeRegistration::RegisterWithGame();
    SheetRegistration::RegisterWithGame();
    // This window takes four constructor arguments, so its signature is spelled out here, unlike
    // the start windows that take the manager alone.
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::CoreSaveGame,
        UIWindowFactory::ClassOf<KorvanmereCoreSaveGameWindow>(
            "KorvanmereCoreSaveGameWindow",
            UIWindowConstructor<IUserInterfaceManager*, KorvanmereCoreSaveGameWindow::Modes,
                                std::shared_ptr<IUserInterfaceWindow>, bool>{}));
    RegisterStartWindows();
    SettingsWindowsRegistration::RegisterWithGame();
    SpellsRegistration::RegisterWithGame();
    RestRegistration::RegisterWithGame();
    ReadingRegistration::RegisterWithGame();
    PopupsRegistration::RegisterWithGame();
    CraftingRegistration::RegisterWithGame();
}

} // namespace km
