/*
 * Shows the crosshair picture in the middle of the screen, or moves it up into the area above a
 * docked large HUD. Update recomputes size and placement each frame, so changes of picture, scale
 * or settings take effect at the next one.
 */
#include "ui/hud/HUDCrosshair.h"

#include "core/app/AScreen.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/render/Texture2D.h"
#include "ui/hud/HUDLarge.h"
#include "ui/hud/HUDPlayer.h"
#include "ui/hud/KorvanmereHUD.h"
#include "ui/root/KorvanmereUI.h"

namespace km {

HUDCrosshair::HUDCrosshair()
{
    SetHorizontalAlignment(km::HorizontalAlignment::Center);
    SetVerticalAlignment(km::VerticalAlignment::Middle);
    CrosshairTexture = KorvanmereUI::GetTextureFromResources(defaultCrosshairFilename, crosshairSize);
}

HUDCrosshair::~HUDCrosshair() = default;

void HUDCrosshair::Update()
{
    // Without a picture the base update is skipped as well.
    if (!Enabled() || !CrosshairTexture)
        return;
    SetBackgroundTexture(CrosshairTexture);
    SetSize(crosshairSize * CrosshairScale);
    const SettingsManager& settings = KorvanmereCore::Settings();
    const KorvanmereHUD* hud = KorvanmereHUD::Current();
    if (hud && settings.LargeHUD() && settings.LargeHUDDocked())
    {
        SetVerticalAlignment(km::VerticalAlignment::None);
        const float height = static_cast<float>(AScreen::height());
        // A 1000-pixel screen, a 200-pixel bar and a 20-pixel picture give y = 390.
        SetPosition(Vector2(0.0f, (height - static_cast<float>(hud->LargeHUD()->ScreenHeight()) - crosshairSize.y) * 0.5f));
    }
    else
    {
        // Restores what the docked branch may have set to None in an earlier frame.
        SetVerticalAlignment(km::VerticalAlignment::Middle);
    }
    BaseScreenComponent::Update();
}

void HUDCrosshair::Draw()
{
    // Hidden while the cursor is active; Update still runs, so the placement is current when it
    // returns.
    if (HUDPlayer::CursorActive())
        return;
    BaseScreenComponent::Draw();
}

} // namespace km
