#pragma once

#include "ui/windows/KorvanmerePopupWindow.h"

#include <memory>

namespace km {

class Button;
class Panel;
class StaticNPC;

// A repair shop keeper's popup: repair (the trade window in Repair mode),
// talk, sell (Sell mode), exit; each button has its dialog shortcut and
// acts on the key's release. Window type MerchantRepairPopup; a new popup
// for each visit. Main thread only.
class KorvanmereMerchantRepairPopupWindow : public KorvanmerePopupWindow,
                                            public std::enable_shared_from_this<KorvanmereMerchantRepairPopupWindow>
{
public:
    static constexpr const char* baseTextureName = "REPR01I0.IMG";

    KorvanmereMerchantRepairPopupWindow(IUserInterfaceManager* uiManager, StaticNPC* npc);

    virtual void RepairButton_OnMouseClick();
    virtual void TalkButton_OnMouseClick();
    virtual void SellButton_OnMouseClick();
    virtual void ExitButton_OnMouseClick();

    Button* RepairButton() const { return repairButton.get(); }
    Button* TalkButton() const { return talkButton.get(); }
    Button* SellButton() const { return sellButton.get(); }
    Button* ExitButton() const { return exitButton.get(); }
    Panel* MainPanel() const { return mainPanel.get(); }

protected:
    void Setup() override;

private:
    StaticNPC* merchantNPC = nullptr;
    bool isCloseWindowDeferred = false;
    bool isRepairWindowDeferred = false;
    bool isTalkWindowDeferred = false;
    bool isSellWindowDeferred = false;
    std::shared_ptr<Panel> mainPanel;
    std::shared_ptr<Button> repairButton, talkButton, sellButton, exitButton;
};

} // namespace km
