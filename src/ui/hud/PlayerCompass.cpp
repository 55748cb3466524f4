/*
 * Draws a compass by sliding a 64-texel window along a wide strip picture according to the
 * camera's yaw, then laying the box picture over it. Start picks the camera and scale, Update
 * waits for the core to be ready and loads both pictures once, and OnDrawGui draws nothing until
 * both exist.
 */
#include "ui/hud/PlayerCompass.h"

#include "core/app/AScreen.h"
#include "core/content/KorvanmereCore.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "scene/readers/MaterialReader.h"
#include "ui/hud/HUDCompass.h"
#include "ui/root/KorvanmereUI.h"

#include <cmath>

namespace km {

void PlayerCompass::Start()
{
    korvanmereCore = KorvanmereCore::Instance();
    mainCamera = Camera::main();
    const int32_t height = AScreen::height();
    if (height >= 1440)
        scale = 4;
    else if (height >= 1080)
        scale = 3;
}

void PlayerCompass::Update()
{
    if (assetsLoaded)
        return;
    KorvanmereCore* core = korvanmereCore.Get();
    if (!core || !core->IsReady())
        return;
    const FilterMode filter = core->MaterialReader().MainFilterMode;
    compassTexture = KorvanmereUI::GetTextureFromImg(HUDCompass::compassFilename, TextureFormat::ARGB32, true);
    compassBoxTexture = KorvanmereUI::GetTextureFromImg(HUDCompass::compassBoxFilename, TextureFormat::ARGB32, true);
    for (Texture2D* texture : {compassTexture.get(), compassBoxTexture.get()})
        if (texture)
            texture->SetFilterMode(filter);
    // Set even when a picture came back null, so loading is tried once and not repeated each
    // frame.
    assetsLoaded = true;
}

void PlayerCompass::OnDrawGui()
{
    if (!compassTexture || !compassBoxTexture)
        return;
    const float s = static_cast<float>(scale);
    const float boxWidth = static_cast<float>(compassBoxTexture->width()) * s;
    const float boxHeight = static_cast<float>(compassBoxTexture->height()) * s;
    const Rect box(static_cast<float>(AScreen::width()) - boxWidth, static_cast<float>(AScreen::height()) - boxHeight,
                   boxWidth, boxHeight);
    const float stripWidth = static_cast<float>(compassTexture->width());
    const Camera* camera = mainCamera.Get();
    const float yaw = camera ? camera->sceneObject().transform().eulerAngles().y : 0.0f;
    // Truncation keeps the window on whole texels: a yaw of 90 gives 64.5, cut to 64, and dividing
    // by the strip's width turns that into a texture coordinate. Just under 360 gives 257, so the
    // window reaches texel 321.
    const float u = std::trunc(yaw / 360.0f * 258.0f) / stripWidth;
    // The strip sits two box texels in from the left, right and top; at scale 3 a box 210 pixels
    // wide holds a strip of 198.
    const Rect strip(box.x + 2.0f * s, box.y + 2.0f * s, boxWidth - 4.0f * s,
                     static_cast<float>(compassTexture->height()) * s);
    KorvanmereUI::DrawTextureWithTexCoords(strip, *compassTexture, Rect(u, 0.0f, 64.0f / stripWidth, 1.0f), false);
    KorvanmereUI::DrawTexture(box, *compassBoxTexture, ScaleMode::StretchToFill, true);
}

} // namespace km
