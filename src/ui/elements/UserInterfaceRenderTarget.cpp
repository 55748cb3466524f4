/*
 * Keeps an off-screen texture at the wanted size and paints a panel tree into it. Awake makes the
 * root panel, and Start and Update run CheckTargetTexture, which gives that panel its size and
 * scale and makes the texture again when it no longer fits. OnDrawGui then draws the panel with
 * the texture as the active render target. The texture is shared state, so the drawing helpers
 * test IsReady first and drop the call while it is not there.
 */
#include "ui/elements/UserInterfaceRenderTarget.h"

#include "core/app/AScreen.h"
#include "engine/Log.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiEvent.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "ui/elements/Panel.h"
#include "ui/root/KorvanmereUI.h"

#include <fmt/format.h>

namespace km {

void UserInterfaceRenderTarget::Awake()
{
    // Must exist before Start, since CheckTargetTexture uses the panel without a null test.
    parentPanel = std::make_shared<Panel>();
    if (const KorvanmereUI* root = KorvanmereUI::Current())
        filterMode = root->GlobalFilterMode();
}

void UserInterfaceRenderTarget::Start() { CheckTargetTexture(); }

void UserInterfaceRenderTarget::Update()
{
    // Before the panel's update, so the panel works with this frame's size and not the last one's.
    CheckTargetTexture();
    parentPanel->Update();
}

void UserInterfaceRenderTarget::OnDestroy()
{
    if (targetTexture)
        targetTexture->Release();
}

bool UserInterfaceRenderTarget::IsReady() const { return targetTexture && targetTexture->IsCreated(); }

void UserInterfaceRenderTarget::CheckTargetTexture()
{
    const int32_t screenWidth = AScreen::width();
    const int32_t screenHeight = AScreen::height();
    // Width and height fall back to the screen separately, so a custom width can go with the
    // screen's height.
    const int32_t width = customWidth != 0 ? customWidth : screenWidth;
    const int32_t height = customHeight != 0 ? customHeight : screenHeight;
    targetSize = Vector2(static_cast<float>(width), static_cast<float>(height));
    parentPanel->SetRootSize(targetSize);
    // A 960 x 540 target on a 1920 x 1080 screen gives a scale of (2, 2).
    parentPanel->SetScale(Vector2(static_cast<float>(screenWidth) / static_cast<float>(width),
                                  static_cast<float>(screenHeight) / static_cast<float>(height)));
    parentPanel->SetAutoSize(AutoSizeModes::None);

    // A texture of the right size that is no longer created on the device is made again too.
    if (targetTexture && targetTexture->IsCreated() && targetTexture->width() == width &&
        targetTexture->height() == height)
        return;
    // No texture can have a side below one pixel; an existing one is kept until the size is usable
    // again.
    if (width < 1 || height < 1)
        return;

    if (targetTexture)
        targetTexture->Release();
    targetTexture = std::make_shared<RenderTexture>(width, height, 0);
    // The filter mode is applied here, so a later SetFilterMode shows at the next texture made.
    targetTexture->SetFilterMode(filterMode);
    targetTexture->SetName(fmt::format("KorvanmereUI RenderTexture {0}", createCount++));
    targetTexture->Create();
    Log::Message(fmt::format("Created UI RenderTexture with dimensions {0}, {1}", width, height));
    // Raised last, so a listener finds the new texture already created.
    onCreateTargetTexture.Raise();
}

void UserInterfaceRenderTarget::Clear() { Clear(Color::clear()); }

void UserInterfaceRenderTarget::Clear(const Color& color) { Graphics::Clear(true, true, color); }

void UserInterfaceRenderTarget::DrawTexture(const Rect& rect, const Texture& texture)
{
    if (IsReady())
        KorvanmereUI::DrawTexture(rect, texture, ScaleMode::StretchToFill, true);
}

void UserInterfaceRenderTarget::DrawTexture(const Rect& rect, const Texture& texture, ScaleMode scaleMode,
                                            bool alphaBlend, float)
{
    if (IsReady())
        KorvanmereUI::DrawTexture(rect, texture, scaleMode, alphaBlend);
}

void UserInterfaceRenderTarget::DrawTextureWithTexCoords(const Rect& rect, const Texture& texture,
                                                         const Rect& texCoords, bool alphaBlend)
{
    if (IsReady())
        KorvanmereUI::DrawTextureWithTexCoords(rect, texture, texCoords, alphaBlend);
}

void UserInterfaceRenderTarget::OnDrawGui(const GuiEvent& event)
{
    Gui::SetDepth(0);
    if (event.type != GuiEventType::Repaint || !EnableCustomStack)
        return;
    // The active target is shared by everything that draws, so it is put back below whether or not
    // the panel was drawn.
    RenderTexture* previous = RenderTexture::active();
    RenderTexture::SetActive(targetTexture.get());
    if (IsReady())
    {
        // The texture keeps its last picture; without the clear, new frames would blend over old
        // ones.
        Clear(clearColor);
        parentPanel->Draw();
    }
    RenderTexture::SetActive(previous);
}

} // namespace km
