#include "ui/root/UIServices.h"

namespace km {

std::function<bool()> UIServices::FadeInProgress;
std::function<void()> UIServices::ClearFade;
std::function<void(Panel*)> UIServices::SetFadeTarget;
std::function<void(float)> UIServices::SetClickDelay;

bool UIServices::IsFadeInProgress() { return FadeInProgress && FadeInProgress(); }

void UIServices::Reset()
{
    FadeInProgress = nullptr;
    ClearFade = nullptr;
    SetFadeTarget = nullptr;
    SetClickDelay = nullptr;
}

} // namespace km
