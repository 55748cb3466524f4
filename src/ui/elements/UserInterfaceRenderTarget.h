#pragma once

#include "engine/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/gui/ScaleMode.h"
#include "engine/render/TextureFormat.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>

namespace km {

class Panel;
class RenderTexture;
class Texture;

// Draws a tree of interface elements of its own into an off-screen texture
// instead of onto the screen. Its root panel is updated every frame and,
// while EnableCustomStack is on, drawn into the target texture in every
// repaint. The texture has the custom size, or the screen's size where a
// custom size is 0, and is made again (with a new numbered name, the old one
// released) whenever that size changes; the panel lays out in the target's
// pixels, scaled by screen size / target size. The UI root may hold one
// (KorvanmereUI::CustomRenderTarget) and then draws its windows into it.
class UserInterfaceRenderTarget : public Component
{
public:
    // Drawing into the texture happens only while this is on.
    bool EnableCustomStack = false;

    const std::shared_ptr<RenderTexture>& TargetTexture() const { return targetTexture; }
    // The target's size in pixels.
    Vector2 TargetSize() const { return targetSize; }
    // The root of the custom stack.
    const std::shared_ptr<Panel>& ParentPanel() const { return parentPanel; }
    // 0: the screen's width (height).
    int32_t CustomWidth() const { return customWidth; }
    void SetCustomWidth(int32_t value) { customWidth = value; }
    int32_t CustomHeight() const { return customHeight; }
    void SetCustomHeight(int32_t value) { customHeight = value; }
    const Color& ClearColor() const { return clearColor; }
    void SetClearColor(const Color& value) { clearColor = value; }
    km::FilterMode FilterMode() const { return filterMode; }
    void SetFilterMode(km::FilterMode value) { filterMode = value; }
    // Textures made so far.
    int32_t CreateCount() const { return createCount; }
    // A target texture exists and was created on the device.
    bool IsReady() const;

    // Clears the active target's colour and depth (to transparent black).
    void Clear();
    void Clear(const Color& color);
    // While the target is ready: a texture through the UI root's drawing,
    // stretched and blended, with a scale mode, or a part of it.
    void DrawTexture(const Rect& rect, const Texture& texture);
    void DrawTexture(const Rect& rect, const Texture& texture, ScaleMode scaleMode, bool alphaBlend,
                     float imageAspect);
    void DrawTextureWithTexCoords(const Rect& rect, const Texture& texture, const Rect& texCoords, bool alphaBlend);

    // Raised after each new target texture.
    Event<>& OnCreateTargetTexture() { return onCreateTargetTexture; }

    // Makes the texture again when its size changed (run at start and at
    // the start of every update).
    void CheckTargetTexture();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDrawGui(const GuiEvent& event) override;
    void OnDestroy() override;

private:
    int32_t customWidth = 0;
    int32_t customHeight = 0;
    std::shared_ptr<Panel> parentPanel;
    int32_t createCount = 0;
    std::shared_ptr<RenderTexture> targetTexture;
    Vector2 targetSize;
    Color clearColor = Color::clear();
    km::FilterMode filterMode = km::FilterMode::Point;
    Event<> onCreateTargetTexture;
};

} // namespace km
