#pragma once

#include "engine/render/GraphicsDevice.h"

#include <unordered_map>
#include <vector>

namespace km {

// The device without a GPU: resources stay on the CPU and every command of
// the frame is recorded, so that game logic can be tested headless. Clears,
// GUI rectangles, plain blits and copies are composited on the CPU (point
// sampled), so that read-backs of the screen or of a render target show them;
// meshes are only recorded. A camera's clear covers its viewport only.
class RecordingDevice final : public GraphicsDevice
{
public:
    RecordingDevice();

    const DeviceCaps& caps() const override { return caps_; }
    // Tests pretend other hardware through this.
    void SetCaps(const DeviceCaps& caps) { caps_ = caps; }

    // The commands since the frame began (or, between frames, of the last frame).
    const std::vector<DeviceCommand>& commands() const { return commands_; }
    // Commands of one kind, in order.
    template <typename T>
    std::vector<T> CommandsOf() const
    {
        std::vector<T> found;
        for (const DeviceCommand& command : commands_)
            if (auto* c = std::get_if<T>(&command))
                found.push_back(*c);
        return found;
    }
    int32_t framesRendered() const { return framesRendered_; }

private:
    struct CpuImage
    {
        int32_t width = 0;
        int32_t height = 0;
        std::vector<Color32> pixels; // bottom row first
    };

    void DoBeginFrame() override;
    void DoEndFrame() override { ++framesRendered_; }
    void DoUpload(const Texture&) override {}
    void DoUpload(const Mesh&, uint32_t) override {}
    bool DoCreateTarget(RenderTexture& target) override;
    void DoForget(uint64_t resourceId) override { images_.erase(resourceId); }
    void DoSetTarget(RenderTexture* target) override;
    void DoBeginCamera(const CameraSetup& camera, const PixelRect& viewport) override;
    void DoClear(bool color, bool depth, const Color& clearColor) override;
    void DoDraw(const DrawCall&) override {}
    void DoBlit(const Texture& source, const Material* material) override;
    void DoCopy(const Texture& source, const PixelRect& region, const Texture& target, int32_t targetX,
                int32_t targetY) override;
    void DoCopyFromScreen(const PixelRect& region, const Texture& target, int32_t targetX, int32_t targetY) override;
    void DoGui(const GuiDraw& gui) override;
    void DoGuiBatch(const GuiQuadStyle& style, std::span<const GuiQuad> quads) override;
    std::vector<Color32> DoReadBack(const PixelRect& rect) override;

    CpuImage& Target();
    // The screen's image, at the frame's screen size.
    CpuImage& ScreenImage();
    // One GUI quad into the active target, point sampled.
    void Composite(const GuiQuad& quad, const Texture* texture, const std::optional<Rect>& scissor, bool alphaBlend);
    // The texel a texture shows at (u, v), wrapping; white when it has no pixels here.
    Color32 Sample(const Texture* texture, float u, float v) const;

    DeviceCaps caps_;
    std::vector<DeviceCommand> commands_;
    std::unordered_map<uint64_t, CpuImage> images_; // 0: the screen
    uint64_t target_ = 0;
    int32_t framesRendered_ = 0;
};

} // namespace km
