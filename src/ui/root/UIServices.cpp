#include "ui/root/UIServices.h"

#include "utility/HookLedger.h"

namespace km {

std::function<bool()> UIServices::FadeInProgress;
std::function<void()> UIServices::ClearFade;
std::function<void(Panel*)> UIServices::SetFadeTarget;
std::function<void(float)> UIServices::SetClickDelay;
std::function<void(const std::string&)> UIServices::AddNotebookMessage;
std::function<std::shared_ptr<IUserInterfaceWindow>(IUserInterfaceManager*, std::shared_ptr<IUserInterfaceWindow>,
                                                    Button&)>
    UIServices::CreateColorPicker;

bool UIServices::IsFadeInProgress() { return FadeInProgress && FadeInProgress(); }

void UIServices::Reset()
{
    FadeInProgress = nullptr;
    ClearFade = nullptr;
    SetFadeTarget = nullptr;
    SetClickDelay = nullptr;
    AddNotebookMessage = nullptr;
    CreateColorPicker = nullptr;
}

void UIServices::ListHooks(HookLedger& ledger)
{
    ledger.Add("FadeInProgress", FadeInProgress);
    ledger.Add("ClearFade", ClearFade);
    ledger.Add("SetFadeTarget", SetFadeTarget);
    ledger.Add("SetClickDelay", SetClickDelay);
    ledger.Add("AddNotebookMessage", AddNotebookMessage);
    ledger.Add("CreateColorPicker", CreateColorPicker);
}

} // namespace km
