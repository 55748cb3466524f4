/*
 * Tints the screen red after damage: the health event or a direct call to Flash sets the alpha,
 * and OnDrawGui both lowers it and draws with it until it reaches zero.
 */
#include "ui/hud/ShowPlayerDamage.h"

#include "core/app/AScreen.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"
#include "player/motor/PlayerHealth.h"
#include "ui/root/KorvanmereUI.h"

namespace km {

void ShowPlayerDamage::Start()
{
    if (!damageTexture)
        damageTexture = KorvanmereUI::CreateSolidTexture(Color::red(), 1);
    if (PlayerHealth* health = GetComponent<PlayerHealth>())
        onHealthRemoved = health->OnHealthRemoved().Add([this](int32_t) { Flash(); });
}

void ShowPlayerDamage::Flash()
{
    alphaFadeValue = flashAlpha;
    fadingOut = true;
}

void ShowPlayerDamage::OnDrawGui()
{
    if (!fadingOut)
        return;
    // The alpha drops before drawing, so a frame of 0.1 s right after a flash draws at 0.4 - 0.07
    // = 0.33. This also runs without a texture, so the flash still ends.
    alphaFadeValue -= fadeSpeed * Time::deltaTime();
    if (alphaFadeValue <= 0.0f)
    {
        alphaFadeValue = 0.0f;
        fadingOut = false;
        return;
    }
    if (!damageTexture)
        return;
    const Rect screen(0.0f, 0.0f, static_cast<float>(AScreen::width()), static_cast<float>(AScreen::height()));
    KorvanmereUI::DrawTexture(screen, *damageTexture, ScaleMode::StretchToFill, true,
                              Color(1.0f, 0.0f, 0.0f, alphaFadeValue));
}

} // namespace km
