// The HUD texts of the UI root.
#include "ui/root/KorvanmereUI.h"

#include "ui/elements/PopupText.h"
#include "ui/hud/HUDLarge.h"
#include "ui/hud/KorvanmereHUD.h"

namespace km {

// With no current HUD the message is dropped silently; nothing is stored for a HUD that appears
// later.
void KorvanmereUI::AddHUDText(const std::string& message, float delay)
{
    if (km::KorvanmereHUD* window = km::KorvanmereHUD::Current())
        window->PopupText()->AddText(message, delay);
}

// Takes the same route as the string overload, but passes the tokens on unflattened.
void KorvanmereUI::AddHUDText(const std::vector<TextFile::Token>& tokens, float delay)
{
    if (km::KorvanmereHUD* window = km::KorvanmereHUD::Current())
        window->PopupText()->AddText(tokens, delay);
}

void KorvanmereUI::SetMidScreenText(const std::string& message, float delay)
{
    if (km::KorvanmereHUD* window = km::KorvanmereHUD::Current())
        window->SetMidScreenText(message, delay);
}

// Does nothing while no HUD exists, so callers need no check of their own.
void KorvanmereUI::RefreshLargeHUDHeadTexture()
{
    if (km::KorvanmereHUD* window = km::KorvanmereHUD::Current())
        window->LargeHUD()->Refresh();
}

} // namespace km
