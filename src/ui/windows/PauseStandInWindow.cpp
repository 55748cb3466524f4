/*
 * Builds a message box with two extra text buttons and routes their clicks to the save and load
 * window. Setup creates the buttons after the base box's own setup. Both clicks end in
 * OpenSaveWindow, which differs only by mode; the save path first asks whether saving is
 * prevented.
 */
#include "ui/windows/PauseStandInWindow.h"

#include "core/game/GameServices.h"
#include "text/TextManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/Panel.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIWindowFactory.h"

#include <any>

namespace km {

namespace {

std::string InternalText(const std::string& key)
{
    return TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false);
}

} // namespace

PauseStandInWindow::PauseStandInWindow(IUserInterfaceManager* manager, std::shared_ptr<IUserInterfaceWindow> previous)
    : KorvanmereMessageBox(manager, std::move(previous))
{
    // The world stays in sight behind the box.
    parentPanel->SetBackgroundColor(Color::clear());
}

void PauseStandInWindow::Setup()
{
    KorvanmereMessageBox::Setup();
    SetText(text);
    // Beneath the centred box, side by side.
    const Color fill(0.0f, 0.0f, 0.0f, 0.7f);
    // The two buttons sit evenly on the 320-unit width: 112 to 156 and 164 to 208, with 8 units
    // between them and 112 free on either side.
    saveButton = KorvanmereUI::AddTextButton(Rect(112.0f, 132.0f, 44.0f, 12.0f), InternalText("saveButton"),
                                             nativePanel.get());
    saveButton->SetBackgroundColor(fill);
    // The handler captures a bare `this`, so the button must not be clicked after the window is
    // gone.
    saveButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { SaveButton_OnMouseClick(); }).Release();
    loadButton = KorvanmereUI::AddTextButton(Rect(164.0f, 132.0f, 44.0f, 12.0f), InternalText("loadButton"),
                                             nativePanel.get());
    loadButton->SetBackgroundColor(fill);
    loadButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { LoadButton_OnMouseClick(); }).Release();
}

void PauseStandInWindow::SaveButton_OnMouseClick()
{
    // The hook is optional: when none is set, saving counts as allowed.
    if (GameServices::IsSavingPrevented && GameServices::IsSavingPrevented())
    {
        KorvanmereUI::MessageBox(InternalText("cannotSaveNow"));
        return;
    }
    OpenSaveWindow(SaveWindowMode::SaveGame);
}

void PauseStandInWindow::LoadButton_OnMouseClick() { OpenSaveWindow(SaveWindowMode::LoadGame); }

void PauseStandInWindow::OpenSaveWindow(SaveWindowMode mode)
{
    if (!uiManager)
        return;
    // shared_from_this needs the window to be owned by a shared_ptr already, or it throws. The
    // declared interface type matters too: std::any keeps the exact type, so passing a pointer to
    // the derived class would make a cast to the interface pointer fail.
    const std::shared_ptr<IUserInterfaceWindow> self = shared_from_this();
    // None (logged by the factory) while no save window is registered.
    std::shared_ptr<IUserInterfaceWindow> window = UIWindowFactory::GetInstanceWithArgs(
        UIWindowType::CoreSaveGame, {std::any(uiManager), std::any(mode), std::any(self), std::any(false)});
    if (window)
        uiManager->PushWindow(std::move(window));
}

} // namespace km
