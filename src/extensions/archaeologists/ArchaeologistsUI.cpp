/*
 * Connects the extension's four interface hooks to the game's message boxes and HUD. The hooks are
 * empty until UseGameInterface runs, which is why callers test them first, and running it again
 * overwrites whatever was set.
 */
#include "extensions/archaeologists/ArchaeologistsUI.h"

#include "ui/root/IUserInterfaceManager.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/IUserInterfaceWindow.h"
#include "ui/windows/KorvanmereMessageBox.h"

namespace km {

void ArchaeologistsUI::UseGameInterface()
{
    ShowRows = [](const std::vector<std::string>& rows) { KorvanmereUI::MessageBox(rows); };
    ShowTextRecord = [](int32_t textId) { KorvanmereUI::MessageBox(textId); };
    HudText = [](const std::string& text) { KorvanmereUI::AddHUDText(text); };
    AskYesNo = [](IUserInterfaceWindow* previous, const std::vector<std::string>& rows, bool noDefault,
                  std::function<void()> onYes) {
        IUserInterfaceManager* manager = KorvanmereUI::UIManager();
        // Without a manager no question appears and onYes never runs, so the caller must not count
        // on an answer.
        if (!manager)
            return;
        // The service window stays on the stack beneath the box: a pointer
        // that does not own it is enough.
        std::shared_ptr<IUserInterfaceWindow> over(std::shared_ptr<void>(), previous);
        auto box = std::make_shared<KorvanmereMessageBox>(manager, over);
        box->SetText(rows);
        box->AddButton(MessageBoxButtons::Yes);
        box->AddButton(MessageBoxButtons::No, noDefault);
        box->OnButtonClick()
            .Add([onYes = std::move(onYes)](KorvanmereMessageBox* sender, MessageBoxButtons button) {
                // Closed before onYes runs, because the callback may open a box of its own, which
                // then lies over the service window and not over this question.
                sender->CloseWindow();
                if (button == MessageBoxButtons::Yes && onYes)
                    onYes();
            })
            .Release();
        box->Show();
    };
}

} // namespace km
