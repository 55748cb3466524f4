#pragma once

#include "ui/windows/KorvanmerePopupWindow.h"

#include <memory>

namespace km {

class Button;
class Panel;
class StaticNPC;
class TextLabel;

// The popup of a shop keeper or a banker: talk, the one service (selling
// to the shop, the bank, or a mod's merchant service for the NPC's
// faction), exit. Window type MerchantServicePopup; a new popup for each
// visit. Main thread only.
class KorvanmereMerchantServicePopupWindow
    : public KorvanmerePopupWindow,
      public std::enable_shared_from_this<KorvanmereMerchantServicePopupWindow>
{
public:
    enum class Services : int32_t
    {
        Sell = 0,
        Banking = 1,
    };

    static constexpr const char* baseTextureName = "GNRC01I0.IMG";

    KorvanmereMerchantServicePopupWindow(IUserInterfaceManager* uiManager, StaticNPC* npc, Services service);

    virtual void TalkButton_OnMouseClick();
    virtual void ServiceButton_OnMouseClick();
    virtual void ExitButton_OnMouseClick();

    Services CurrentService() const { return currentService; }
    Button* TalkButton() const { return talkButton.get(); }
    Button* ServiceButton() const { return serviceButton.get(); }
    Button* ExitButton() const { return exitButton.get(); }
    TextLabel* ServiceLabel() const { return serviceLabel.get(); }
    Panel* MainPanel() const { return mainPanel.get(); }

protected:
    void Setup() override;

private:
    StaticNPC* merchantNPC = nullptr;
    Services currentService = Services::Sell;
    std::shared_ptr<Panel> mainPanel;
    std::shared_ptr<Button> talkButton, serviceButton, exitButton;
    std::shared_ptr<TextLabel> serviceLabel;
};

} // namespace km
