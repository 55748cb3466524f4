#pragma once

#include "engine/render/GraphicsDevice.h"
#include "engine/render/TextureFormat.h"

#include <array>
#include <optional>
#include <unordered_map>
#include <variant>
#include <vector>

namespace km {

class Texture2D;

// The device without a GPU: resources stay on the CPU and every command of
// the frame is recorded, so that game logic can be tested headless. Clears,
// GUI rectangles, plain blits and copies are composited on the CPU (point
// sampled, 8 bits a channel), so that read-backs of the screen or of a
// render target show them; meshes are only recorded. A camera's clear
// covers its viewport only.
//
// Painting is lazy: clears, GUI quads and blits of 2D textures are kept per
// image and painted only when something reads the image (a read-back, a
// copy from it, a draw that samples it), so frames nobody looks at cost
// little. A clear of the whole image drops what was kept before it. The
// textures kept are marked (GpuResource::MarkReadLater), so their old
// pixels are painted before they change or go: what is read back is what
// eager painting would have shown.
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

    // Painting operations kept, over every image, waiting for a read.
    size_t pendingPaintCount() const;
    // Drops every operation still waiting, leaving the images as they were
    // last painted: for a recorder whose images nobody reads again.
    void DiscardPendingPaints();

    // An image keeps at most this many operations; one more paints them.
    static constexpr size_t maxPendingPaints = 4096;

private:
    struct CpuImage;

    // What a quad or a blit samples, as it was when the command came.
    struct Source
    {
        enum class Kind : uint8_t
        {
            White,       // no texture, or one without CPU pixels
            Texture,     // a readable 2D texture, read when painted
            Image,       // a render target's image (painted at once, never kept)
            Transparent, // a render target the device holds no image of
        };
        Kind kind = Kind::White;
        const Texture2D* texture = nullptr;
        const CpuImage* image = nullptr;
        int32_t width = 1;
        int32_t height = 1;
        TextureWrapMode wrapU = TextureWrapMode::Repeat;
        TextureWrapMode wrapV = TextureWrapMode::Repeat;
    };
    struct FillOp
    {
        int32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0; // rows from the bottom
        Color32 color;
    };
    struct QuadsOp
    {
        Source source;
        std::optional<Rect> scissor;
        bool alphaBlend = true;
        std::vector<GuiQuad> quads;
    };
    struct BlitOp
    {
        Source source;
    };
    using PaintOp = std::variant<FillOp, QuadsOp, BlitOp>;

    struct CpuImage
    {
        int32_t width = 0;
        int32_t height = 0;
        std::vector<Color32> pixels; // bottom row first
        std::vector<PaintOp> pending; // painted in order on the next read
    };

    void DoBeginFrame() override;
    void DoEndFrame() override { ++framesRendered_; }
    void DoUpload(const Texture&) override {}
    void DoUpload(const Mesh&, uint32_t) override {}
    void DoUploadRegions(const Texture2D&, std::span<const TextureRegion>) override {}
    bool DoCreateTarget(RenderTexture& target) override;
    void DoForget(uint64_t resourceId) override { images_.erase(resourceId); }
    void DoWillChange(uint64_t resourceId) override;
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
    // What sampling `texture` gives now; a render target's image is painted first.
    Source SourceOf(const Texture* texture);
    // Keeps an operation for the image's next read (or paints it at once
    // when it reads another image).
    void Keep(CpuImage& image, PaintOp op);
    // Paints the image's kept operations.
    void Paint(CpuImage& image);
    void PaintFill(CpuImage& image, const FillOp& fill);
    void PaintQuads(CpuImage& image, const QuadsOp& quads);
    void PaintBlit(CpuImage& image, const BlitOp& blit);
    // The texel a source shows at (u, v), wrapping.
    static Color32 Sample(const Source& source, float u, float v);
    // The tint table of the quad being painted: byte in, tinted byte out, per channel.
    const std::array<Color32, 256>& TintTable(const Color& tint);

    DeviceCaps caps_;
    std::vector<DeviceCommand> commands_;
    std::unordered_map<uint64_t, CpuImage> images_; // 0: the screen
    uint64_t target_ = 0;
    int32_t framesRendered_ = 0;
    std::array<Color32, 256> tintTable_{};
    Color tableTint_;
    bool tableMade_ = false;
};

} // namespace km
