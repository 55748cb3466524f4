/*
 * Forwards update and draw to the root panel while the window is enabled, and handles focus and
 * closing. A close message at the head of the manager's queue leads to CloseWindow, which pops,
 * then notifies, then may ask for an asset unload. Messages and pops are skipped without a
 * manager, but CloseWindow still raises its event.
 */
#include "ui/windows/UserInterfaceWindow.h"

#include "core/content/KorvanmereCore.h"
#include "core/content/KorvanmereGC.h"
#include "core/settings/SettingsManager.h"
#include "ui/elements/Panel.h"
#include "ui/root/IUserInterfaceManager.h"
#include "ui/root/KorvanmereUI.h"

namespace km {

UserInterfaceWindow::UserInterfaceWindow() : UserInterfaceWindow(KorvanmereUI::UIManager()) {}

UserInterfaceWindow::UserInterfaceWindow(IUserInterfaceManager* manager)
    : parentPanel(std::make_shared<Panel>()), uiManager(manager)
{
}

UserInterfaceWindow::~UserInterfaceWindow() = default;

void UserInterfaceWindow::Update()
{
    if (enabled)
        parentPanel->Update();
}

void UserInterfaceWindow::Draw()
{
    if (enabled)
        parentPanel->Draw();
}

void UserInterfaceWindow::ProcessMessages()
{
    // Peeking first leaves a message meant for someone else in the queue.
    if (uiManager && uiManager->PeekMessage() == closeWindowMessage)
    {
        uiManager->GetMessage();
        CloseWindow();
    }
}

void UserInterfaceWindow::SetFocus(BaseScreenComponent* control)
{
    if (BaseScreenComponent* previous = focusControl.Get())
        previous->LostFocus();
    if (control)
        control->GotFocus();
    // Stored last, so during both callbacks FocusControl() still returns the old element. Null
    // just clears the focus.
    focusControl = control;
}

void UserInterfaceWindow::CloseWindow()
{
    // Takes off whichever window is on top, so this one must be the top window. OnClose handlers
    // run after the pop.
    if (uiManager)
        uiManager->PopWindow();
    RaiseOnCloseHandler();
    if (!KorvanmereCore::Settings().DisableGarbageCollectionDuringMenuing())
        KorvanmereGC::ThrottledUnloadUnusedAssets(false, true, 0.0f);
}

void UserInterfaceWindow::PopWindow()
{
    if (uiManager)
        uiManager->PopWindow();
}

void UserInterfaceWindow::RaiseOnCloseHandler()
{
    if (onClose.Count() > 0)
        onClose.Raise();
}

} // namespace km
