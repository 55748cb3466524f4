/*
 * Connects the trade window to the game through one factory entry and two hooks. Each hook builds
 * a window through the factory, sets its properties and pushes it on the current interface's
 * manager. RegisterWithGame must run before either hook is used.
 */
#include "windows/character/trade/TradeRegistration.h"

#include "magic/MagicServices.h"
#include "player/activation/ActivationServices.h"
#include "scene/loot/KorvanmereLoot.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIWindowFactory.h"
#include "windows/character/trade/KorvanmereTradeWindow.h"

namespace km {

void TradeRegistration::RegisterWithGame()
{
    using Window = KorvanmereTradeWindow;
    UIWindowFactory::RegisterWindowClass(
        UIWindowType::Trade,
        UIWindowFactory::ClassOf<Window>(
            "KorvanmereTradeWindow",
            UIWindowConstructor<IUserInterfaceManager*, std::shared_ptr<IUserInterfaceWindow>, Window::WindowModes,
                                IGuild*>{}));
    ActivationServices::OpenTradeWindow = [](KorvanmereLoot& shelf) {
        KorvanmereUI* root = KorvanmereUI::Current();
        // The window needs a real ItemCollection; a shelf holding another kind gives null, and the
        // hook reports false.
        auto* goods = dynamic_cast<ItemCollection*>(&shelf.Items());
        if (!root || !goods)
            return false;
        IUserInterfaceManager* manager = &root->UserInterfaceManager();
        auto window = std::dynamic_pointer_cast<Window>(UIWindowFactory::GetInstanceWithArgs(
            UIWindowType::Trade, {manager, std::shared_ptr<IUserInterfaceWindow>(), Window::WindowModes::Buy,
                                  static_cast<IGuild*>(nullptr)}));
        // The cast also gives null when the factory returns a window of another class.
        if (!window)
            return false;
        // Set before the push, because OnPush copies this pointer to the remote side.
        window->SetMerchantItems(goods);
        manager->PushWindow(window);
        return true;
    };
    // The identify spell's window: no gold, its chance and cost per use.
    MagicServices::OpenIdentifySpellWindow = [](int32_t chance, int32_t cost) {
        KorvanmereUI* root = KorvanmereUI::Current();
        if (!root)
            return;
        IUserInterfaceManager* manager = &root->UserInterfaceManager();
        auto window = std::dynamic_pointer_cast<Window>(UIWindowFactory::GetInstanceWithArgs(
            UIWindowType::Trade, {manager, std::shared_ptr<IUserInterfaceWindow>(), Window::WindowModes::Identify,
                                  static_cast<IGuild*>(nullptr)}));
        if (!window)
            return;
        // Also set before the push: OnPush reads this flag to skip the building record and its
        // message.
        window->SetUsingIdentifySpell(true);
        window->SetIdentifySpellChance(chance);
        window->SetIdentifySpellCost(cost);
        manager->PushWindow(window);
    };
}

} // namespace km
