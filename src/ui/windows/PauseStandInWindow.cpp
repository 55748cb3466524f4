#include "ui/windows/PauseStandInWindow.h"

#include "ui/elements/Panel.h"

namespace km {

PauseStandInWindow::PauseStandInWindow(IUserInterfaceManager* manager, std::shared_ptr<IUserInterfaceWindow> previous)
    : KorvanmereMessageBox(manager, std::move(previous))
{
    ClickAnywhereToClose = true;
    // The world stays in sight behind the box.
    parentPanel->SetBackgroundColor(Color::clear());
}

void PauseStandInWindow::Setup()
{
    KorvanmereMessageBox::Setup();
    SetText(text);
}

} // namespace km
