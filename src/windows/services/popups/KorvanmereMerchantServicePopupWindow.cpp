/*
 * Shows a small popup whose middle button changes with the NPC: a handler registered for the NPC's
 * faction comes first, then banking or selling by the service given at construction. Setup picks
 * the label and ServiceButton_OnMouseClick picks the action, each with its own faction lookup, so
 * the two must follow the same precedence.
 */
#include "windows/services/popups/KorvanmereMerchantServicePopupWindow.h"

#include "social/guilds/Services.h"
#include "social/talk/StaticNPC.h"
#include "social/talk/TalkManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIWindowType.h"
#include "windows/character/trade/KorvanmereTradeWindow.h"
#include "windows/services/popups/ServicePopupSupport.h"

namespace km {

namespace {
using namespace ServicePopupSupport;
using B = KorvanmereShortcut::Buttons;
using Modes = KorvanmereTradeWindow::WindowModes;
} // namespace

KorvanmereMerchantServicePopupWindow::KorvanmereMerchantServicePopupWindow(IUserInterfaceManager* uiManager,
                                                                           StaticNPC* npc, Services service)
    : KorvanmerePopupWindow(uiManager), merchantNPC(npc), currentService(service)
{
    ParentPanel()->SetBackgroundColor(Color(0, 0, 0, 0));
    SetScreenDimColor(Color(0, 0, 0, 0));
    SetAllowCancel(true);
}

void KorvanmereMerchantServicePopupWindow::Setup()
{
    mainPanel = AddPopupPanel(*NativePanel(), 130, 42, baseTextureName);
    // None and nullptr mean that these buttons take no shortcut and no deferral flag, so they work
    // by click alone.
    talkButton = AddPopupButton(Rect(5, 5, 120, 7), *mainPanel, B::None, nullptr, [this] { TalkButton_OnMouseClick(); });
    serviceButton =
        AddPopupButton(Rect(5, 14, 120, 7), *mainPanel, B::None, nullptr, [this] { ServiceButton_OnMouseClick(); });
    exitButton = AddPopupButton(Rect(44, 24, 43, 15), *mainPanel, B::None, nullptr, [this] { ExitButton_OnMouseClick(); });

    // A missing NPC is looked up as faction 0.
    const int32_t faction = merchantNPC ? merchantNPC->Data().factionID : 0;
    // The km:: prefix is needed because the nested enum Services hides the outer name inside this
    // class.
    const std::string label =
        km::Services::HasCustomMerchantService(faction)
            ? km::Services::GetCustomMerchantServiceLabel(faction)
            : InternalText(currentService == Services::Banking ? "serviceBanking" : "serviceSell");
    // The label is a child of the service button, so that button has to exist by now.
    serviceLabel = KorvanmereUI::AddTextLabel(KorvanmereUI::DefaultFont(), Vector2(0, 1), label, serviceButton.get());
    serviceLabel->SetHorizontalAlignment(HorizontalAlignment::Center);
    serviceLabel->SetShadowPosition(Vector2(0, 0));
}

void KorvanmereMerchantServicePopupWindow::TalkButton_OnMouseClick()
{
    CloseWindow();
    if (merchantNPC && TalkManager::HasInstance())
        TalkManager::Instance()->TalkToStaticNPC(*merchantNPC, true, false);
}

void KorvanmereMerchantServicePopupWindow::ServiceButton_OnMouseClick()
{
    CloseWindow();
    const int32_t faction = merchantNPC ? merchantNPC->Data().factionID : 0;
    km::Services::CustomMerchantService handler;
    // Both tests must pass: a registered but empty handler falls through to the standard service
    // instead of being called.
    if (km::Services::GetCustomMerchantService(faction, handler) && handler)
    {
        // The handler receives a raw pointer to a popup already closed; returning afterwards keeps
        // the standard window from opening as well.
        handler(this);
        return;
    }
    // Anything but Banking ends up in the trade window's Sell mode, matching the label's fallback
    // in Setup.
    if (currentService == Services::Banking)
        PushWindowOfType(static_cast<int32_t>(UIWindowType::Banking), shared_from_this());
    else
        PushTradeWindow(shared_from_this(), static_cast<int32_t>(Modes::Sell));
}

void KorvanmereMerchantServicePopupWindow::ExitButton_OnMouseClick() { CloseWindow(); }

} // namespace km
