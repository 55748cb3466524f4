/*
 * Turns a released back control into a cancel during the update, and paints the window beneath
 * before the popup during the draw. Cancelling pops nothing itself: it posts a message that the
 * base window's ProcessMessages later answers. The window beneath is held weakly, so each draw
 * locks it anew.
 */
#include "ui/windows/KorvanmerePopupWindow.h"

#include "player/InputManager.h"
#include "ui/elements/Panel.h"
#include "ui/root/IUserInterfaceManager.h"
#include "ui/root/KorvanmereUI.h"

namespace km {

KorvanmerePopupWindow::KorvanmerePopupWindow(IUserInterfaceManager* manager,
                                             std::shared_ptr<IUserInterfaceWindow> previous, int32_t screenWidth,
                                             int32_t screenHeight)
    : KorvanmereBaseWindow(manager, screenWidth, screenHeight), previousWindow(std::move(previous))
{
}

KorvanmerePopupWindow::~KorvanmerePopupWindow() = default;

void KorvanmerePopupWindow::CancelWindow()
{
    // Set before the event is raised, so OnCancel handlers already see Cancelled() as true.
    cancelled = true;
    RaiseOnCancelEvent(this);
    if (uiManager)
        uiManager->PostMessage(closeWindowMessage);
}

void KorvanmerePopupWindow::Update()
{
    KorvanmereBaseWindow::Update();
    // Cleared before the back control is read; after the check below it would wipe out a fresh
    // cancel at once.
    cancelled = false;

    // The back key that a hotkey took in the last drawing pass cancels nothing.
    const KorvanmereUI* root = KorvanmereUI::Current();
    const bool hotkeyTaken =
        root && root->HotkeySequenceProcessed() != HotkeySequence::HotkeySequenceProcessStatus::NotFound;
    if (!hotkeyTaken && allowCancel && InputManager::Instance()->GetBackButtonUp())
        CancelWindow();
}

void KorvanmerePopupWindow::Draw()
{
    if (const std::shared_ptr<IUserInterfaceWindow> previous = previousWindow.lock())
    {
        previous->Draw();
        // The dim colour goes on the popup's own root panel, replacing any background set there
        // earlier, and is painted by the base draw below.
        parentPanel->SetBackgroundColor(screenDimColor);
    }
    KorvanmereBaseWindow::Draw();
}

} // namespace km
