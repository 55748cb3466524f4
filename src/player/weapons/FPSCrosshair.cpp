#include "player/weapons/FPSCrosshair.h"

#include "core/app/AScreen.h"
#include "engine/gui/Gui.h"
#include "engine/render/Texture2D.h"

namespace km {

void FPSCrosshair::OnDrawGui()
{
    if (!CrosshairTexture)
        return;
    const float width = static_cast<float>(CrosshairTexture->width());
    const float height = static_cast<float>(CrosshairTexture->height());
    position = Rect(static_cast<float>(AScreen::width()) / 2.0f - width / 2.0f,
                    static_cast<float>(AScreen::height()) / 2.0f - height / 2.0f, width, height);
    if (!Gui::repainting())
        return;
    Gui::SetDepth(drawDepth);
    Gui::DrawTexture(position, *CrosshairTexture, ScaleMode::StretchToFill, true, 0.0f, Color(1.0f, 1.0f, 1.0f, alpha));
}

} // namespace km
