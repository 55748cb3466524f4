/*
 * Builds a four-button popup for a shop keeper and routes each click to a trade window, a
 * conversation or a plain close. Setup creates the panel before the buttons, which are placed on
 * it. Each handler closes the popup before it opens what comes next.
 */
#include "windows/services/popups/KorvanmereMerchantRepairPopupWindow.h"

#include "social/talk/StaticNPC.h"
#include "social/talk/TalkManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/Panel.h"
#include "windows/character/trade/KorvanmereTradeWindow.h"
#include "windows/services/popups/ServicePopupSupport.h"

namespace km {

namespace {
using namespace ServicePopupSupport;
using B = KorvanmereShortcut::Buttons;
using Modes = KorvanmereTradeWindow::WindowModes;
} // namespace

KorvanmereMerchantRepairPopupWindow::KorvanmereMerchantRepairPopupWindow(IUserInterfaceManager* uiManager,
                                                                         StaticNPC* npc)
    : KorvanmerePopupWindow(uiManager), merchantNPC(npc)
{
    // Zero alpha on both colours leaves the view behind the popup visible and undimmed.
    ParentPanel()->SetBackgroundColor(Color(0, 0, 0, 0));
    SetScreenDimColor(Color(0, 0, 0, 0));
    SetAllowCancel(true);
}

void KorvanmereMerchantRepairPopupWindow::Setup()
{
    mainPanel = AddPopupPanel(*NativePanel(), 130, 51, baseTextureName);
    // The button gets the address of a member flag and a lambda holding this, so it must not be
    // used after the popup is gone. Rows start at 5, 14 and 23, each 7 high, leaving gaps of 2.
    repairButton = AddPopupButton(Rect(5, 5, 120, 7), *mainPanel, B::MerchantRepair, &isRepairWindowDeferred,
                                  [this] { RepairButton_OnMouseClick(); });
    talkButton = AddPopupButton(Rect(5, 14, 120, 7), *mainPanel, B::MerchantTalk, &isTalkWindowDeferred,
                                [this] { TalkButton_OnMouseClick(); });
    sellButton = AddPopupButton(Rect(5, 23, 120, 7), *mainPanel, B::MerchantSell, &isSellWindowDeferred,
                                [this] { SellButton_OnMouseClick(); });
    exitButton = AddPopupButton(Rect(44, 33, 43, 15), *mainPanel, B::MerchantExit, &isCloseWindowDeferred,
                                [this] { ExitButton_OnMouseClick(); });
}

void KorvanmereMerchantRepairPopupWindow::RepairButton_OnMouseClick()
{
    CloseWindow();
    // shared_from_this requires the popup to be owned by a shared_ptr already; a stack object
    // would fail here.
    PushTradeWindow(shared_from_this(), static_cast<int32_t>(Modes::Repair));
}

void KorvanmereMerchantRepairPopupWindow::TalkButton_OnMouseClick()
{
    CloseWindow();
    // Without an NPC or a talk manager the click just closes the popup.
    if (merchantNPC && TalkManager::HasInstance())
        TalkManager::Instance()->TalkToStaticNPC(*merchantNPC, true, false);
}

void KorvanmereMerchantRepairPopupWindow::SellButton_OnMouseClick()
{
    CloseWindow();
    PushTradeWindow(shared_from_this(), static_cast<int32_t>(Modes::Sell));
}

void KorvanmereMerchantRepairPopupWindow::ExitButton_OnMouseClick() { CloseWindow(); }

} // namespace km
