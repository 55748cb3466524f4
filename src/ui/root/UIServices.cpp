#include "ui/root/UIServices.h"

#include "utility/HookLedger.h"

namespace km {

std::function<bool()> UIServices::FadeInProgress;
std::function<void()> UIServices::ClearFade;
std::function<void(Panel*)> UIServices::SetFadeTarget;
std::function<void(float)> UIServices::SetClickDelay;
std::function<void(const std::string&)> UIServices::AddNotebookMessage;

bool UIServices::IsFadeInProgress() { return FadeInProgress && FadeInProgress(); }

void UIServices::Reset()
{
    FadeInProgress = nullptr;
    ClearFade = nullptr;
    SetFadeTarget = nullptr;
    SetClickDelay = nullptr;
    AddNotebookMessage = nullptr;
}

void UIServices::ListHooks(HookLedger& ledger)
{
    ledger.Add("FadeInProgress", FadeInProgress);
    ledger.Add("ClearFade", ClearFade);
    ledger.Add("SetFadeTarget", SetFadeTarget);
    ledger.Add("SetClickDelay", SetClickDelay);
    ledger.Add("AddNotebookMessage", AddNotebookMessage);
}

} // namespace km
