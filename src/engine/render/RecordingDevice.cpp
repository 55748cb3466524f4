/*
 * Turns clears, GUI quads, blits and copies into pixels of CPU images, held in one map by resource
 * id. Clears, GUI calls and blits build a paint operation, with SourceOf resolving what a quad or
 * blit samples, and pass it to Keep, which queues it on the current target's image. Paint later
 * runs that queue, with Sample supplying the texels. Copies and read-backs paint the images
 * involved first, then touch pixels directly. DoBeginFrame comes before a frame's commands, as it
 * resets the target and fits the screen image to its size.
 */
#include "engine/render/RecordingDevice.h"

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace km {

namespace {

float Wrap(float t, TextureWrapMode mode)
{
    switch (mode)
    {
    case TextureWrapMode::Clamp: return std::clamp(t, 0.0f, 1.0f);
    case TextureWrapMode::Mirror:
    {
        // Folds t into [0, 2), one run forward and one back, then reflects the second half. 1.25
        // gives 0.75; -0.25 becomes 1.75 and gives 0.25.
        const float period = t - 2.0f * std::floor(t * 0.5f);
        return period > 1.0f ? 2.0f - period : period;
    }
    default: return t - std::floor(t);
    }
}

template <typename Image>
Image Blank(int32_t width, int32_t height)
{
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Color32{});
    return image;
}

// Adding 127 before the division rounds to the nearest step: 200 over 100 at alpha 64 gives (12800
// + 19100 + 127) / 255 = 125. Alpha 255 returns the source and alpha 0 the destination, both
// exactly.
uint8_t Blend(uint8_t source, uint8_t destination, uint32_t alpha)
{
    return static_cast<uint8_t>((source * alpha + destination * (255 - alpha) + 127) / 255);
}

size_t IndexOf(int32_t x, int32_t y, int32_t width)
{
    return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
}

} // namespace

RecordingDevice::RecordingDevice()
{
    caps_.deviceName = "Recording device";
    SetCommandLog(&commands_);
}

size_t RecordingDevice::pendingPaintCount() const
{
    size_t count = 0;
    for (const auto& [id, image] : images_)
        count += image.pending.size();
    return count;
}

void RecordingDevice::DiscardPendingPaints()
{
    for (auto& [id, image] : images_)
        image.pending.clear();
}

void RecordingDevice::DoBeginFrame()
{
    commands_.clear();
    target_ = 0;
    Target(); // the screen, at the new size
}

bool RecordingDevice::DoCreateTarget(RenderTexture& target)
{
    images_[target.id()] = Blank<CpuImage>(target.width(), target.height());
    return true;
}

void RecordingDevice::DoSetTarget(RenderTexture* target) { target_ = target ? target->id() : 0; }

// References into images_ survive later insertions, as unordered_map does not move its elements,
// so callers may hold one while entries are added. Erasing the entry ends them.
RecordingDevice::CpuImage& RecordingDevice::Target() { return target_ == 0 ? ScreenImage() : images_[target_]; }

RecordingDevice::CpuImage& RecordingDevice::ScreenImage()
{
    CpuImage& image = images_[0];
    // A resize starts over with a blank image, dropping the old pixels and the operations clipped
    // to the old size.
    if (image.width != screenWidth() || image.height != screenHeight())
        image = Blank<CpuImage>(screenWidth(), screenHeight());
    return image;
}

// ------------------------------------------------------------------ kept operations

void RecordingDevice::Keep(CpuImage& image, PaintOp op)
{
    const auto readsImage = [](const Source& source) { return source.kind == Source::Kind::Image; };
    // covers marks an operation that overwrites each pixel without blending. On a 640 x 480 image
    // a fill of 0..640 by 0..480 covers, one of 0..320 does not. Quads don't count, since they may
    // blend or leave gaps.
    bool eager = false;
    bool covers = false;
    if (const auto* fill = std::get_if<FillOp>(&op))
        covers = fill->x0 == 0 && fill->y0 == 0 && fill->x1 == image.width && fill->y1 == image.height;
    else if (const auto* quads = std::get_if<QuadsOp>(&op))
        eager = readsImage(quads->source);
    else if (const auto* blit = std::get_if<BlitOp>(&op))
    {
        eager = readsImage(blit->source);
        covers = blit->source.image != &image;
    }
    // What a later operation paints over whole is never seen.
    if (covers)
        image.pending.clear();
    if (eager)
    {
        // Another image's pixels are read as they are now.
        Paint(image);
        // Source.image points into images_. Painting before the return keeps that pointer out of
        // the waiting list, where the image could be erased or repainted before the operation ran.
        image.pending.push_back(std::move(op));
        Paint(image);
        return;
    }
    // The marks are set before the move below, as quads and blit point into op.
    if (const auto* quads = std::get_if<QuadsOp>(&op); quads && quads->source.texture)
        quads->source.texture->MarkReadLater();
    if (const auto* blit = std::get_if<BlitOp>(&op); blit && blit->source.texture)
        blit->source.texture->MarkReadLater();
    image.pending.push_back(std::move(op));
    if (image.pending.size() >= maxPendingPaints)
        Paint(image);
}

void RecordingDevice::Paint(CpuImage& image)
{
    if (image.pending.empty())
        return;
    // Taken out first: painting may paint other images.
    std::vector<PaintOp> pending = std::move(image.pending);
    image.pending.clear();
    // Oldest first: a blended quad depends on what lies beneath it.
    for (const PaintOp& op : pending)
    {
        if (const auto* fill = std::get_if<FillOp>(&op))
            PaintFill(image, *fill);
        else if (const auto* quads = std::get_if<QuadsOp>(&op))
            PaintQuads(image, *quads);
        else
            PaintBlit(image, std::get<BlitOp>(op));
    }
}

// Has to run while the texture still holds its old pixels, since Sample fetches them at painting
// time. An image with even one matching operation is painted completely, because running that one
// alone would break the order.
void RecordingDevice::DoWillChange(uint64_t resourceId)
{
    const auto reads = [resourceId](const PaintOp& op) {
        const Source* source = nullptr;
        if (const auto* quads = std::get_if<QuadsOp>(&op))
            source = &quads->source;
        else if (const auto* blit = std::get_if<BlitOp>(&op))
            source = &blit->source;
        return source && source->texture && source->texture->id() == resourceId;
    };
    for (auto& [id, image] : images_)
        if (std::any_of(image.pending.begin(), image.pending.end(), reads))
            Paint(image);
}

// Size and wrap modes are copied here, so a wrap mode changed later does not alter a kept
// operation. A null texture, or one that is neither a render target nor a readable 2D texture,
// stays White, so the tint shows alone.
RecordingDevice::Source RecordingDevice::SourceOf(const Texture* texture)
{
    Source source;
    if (!texture)
        return source;
    source.width = texture->width();
    source.height = texture->height();
    source.wrapU = texture->wrapModeU();
    source.wrapV = texture->wrapModeV();
    if (texture->isRenderTarget())
    {
        auto it = images_.find(texture->id());
        if (it == images_.end() || it->second.pixels.empty())
        {
            source.kind = Source::Kind::Transparent;
            return source;
        }
        Paint(it->second);
        source.kind = Source::Kind::Image;
        source.image = &it->second;
        return source;
    }
    if (texture->dimension() == TextureDimension::Tex2D)
    {
        const auto* texture2d = static_cast<const Texture2D*>(texture);
        if (texture2d->isReadable())
        {
            source.kind = Source::Kind::Texture;
            source.texture = texture2d;
        }
    }
    return source;
}

Color32 RecordingDevice::Sample(const Source& source, float u, float v)
{
    if (source.kind == Source::Kind::White)
        return {255, 255, 255, 255};
    u = Wrap(u, source.wrapU);
    v = Wrap(v, source.wrapV);
    // Wrap can return exactly 1, from Clamp or by rounding in Repeat, and the clamp brings that
    // back to the last column. On a width of 4, u = 0.6 gives 2.4, texel 2, and u = 1 gives 4,
    // texel 3.
    const int32_t x = std::clamp(static_cast<int32_t>(u * static_cast<float>(source.width)), 0, source.width - 1);
    const int32_t y = std::clamp(static_cast<int32_t>(v * static_cast<float>(source.height)), 0, source.height - 1);
    switch (source.kind)
    {
    case Source::Kind::Texture: return source.texture->GetPixels32()[IndexOf(x, y, source.width)];
    case Source::Kind::Image:
    {
        const CpuImage& image = *source.image;
        return image.pixels[IndexOf(std::min(x, image.width - 1), std::min(y, image.height - 1), image.width)];
    }
    case Source::Kind::Transparent: return {0, 0, 0, 0};
    default: return {255, 255, 255, 255};
    }
}

// ------------------------------------------------------------------ painting

void RecordingDevice::PaintFill(CpuImage& image, const FillOp& fill)
{
    // Bounds are half-open and must already lie inside the image, as DoBeginCamera and DoClear
    // ensure. The colour replaces alpha too.
    for (int32_t y = fill.y0; y < fill.y1; ++y)
    {
        Color32* row = image.pixels.data() + IndexOf(0, y, image.width);
        std::fill(row + fill.x0, row + fill.x1, fill.color);
    }
}

// Holds one table, so a run of equally tinted quads builds it once. Entry c carries byte c times
// each tint channel: with tint.r at 0.5, entry 200 has r of 100. A call with another tint
// overwrites what an earlier reference shows.
const std::array<Color32, 256>& RecordingDevice::TintTable(const Color& tint)
{
    // The same float product and rounding as tinting each texel, done once per byte value.
    if (!tableMade_ || std::memcmp(&tint, &tableTint_, sizeof(Color)) != 0)
    {
        for (int32_t c = 0; c < 256; ++c)
        {
            const auto byte = static_cast<uint8_t>(c);
            tintTable_[static_cast<size_t>(c)] = (Color(Color32{byte, byte, byte, byte}) * tint).ToColor32();
        }
        tableTint_ = tint;
        tableMade_ = true;
    }
    return tintTable_;
}

void RecordingDevice::PaintQuads(CpuImage& image, const QuadsOp& op)
{
    for (const GuiQuad& quad : op.quads)
    {
        const Rect& area = quad.rect;
        float x0 = area.xMin(), x1 = area.xMax(), y0 = area.yMin(), y1 = area.yMax();
        // The scissor narrows the pixels visited but not area, so the texture coordinates below
        // still refer to the whole rectangle and clipping doesn't squash the picture.
        if (op.scissor)
        {
            x0 = std::max(x0, op.scissor->xMin());
            x1 = std::min(x1, op.scissor->xMax());
            y0 = std::max(y0, op.scissor->yMin());
            y1 = std::min(y1, op.scissor->yMax());
        }
        // Pixel centres inside the rectangle are covered, as on the GPU.
        const int32_t px0 = std::max(0, static_cast<int32_t>(std::ceil(x0 - 0.5f)));
        // The end is exclusive and rounds like the start. A quad ending at 12.5 stops before pixel
        // 12 and a neighbour starting at 12.5 begins with it, so a shared edge is not blended
        // twice.
        const int32_t px1 = std::min(image.width, static_cast<int32_t>(std::ceil(x1 - 0.5f)));
        const int32_t py0 = std::max(0, static_cast<int32_t>(std::ceil(y0 - 0.5f)));
        const int32_t py1 = std::min(image.height, static_cast<int32_t>(std::ceil(y1 - 0.5f)));
        // This also skips rectangles without width or height, which keeps the divisions below from
        // dividing by zero.
        if (px0 >= px1 || py0 >= py1)
            continue;
        const std::array<Color32, 256>& tinted = TintTable(quad.tint);
        for (int32_t py = py0; py < py1; ++py)
        {
            // Down the rectangle from its top edge; the texture's v runs upwards.
            const float fy = (static_cast<float>(py) + 0.5f - area.y) / area.height;
            const float v = quad.uv.y + (1.0f - fy) * quad.uv.height;
            Color32* row = image.pixels.data() + IndexOf(0, image.height - 1 - py, image.width);
            for (int32_t px = px0; px < px1; ++px)
            {
                const float fx = (static_cast<float>(px) + 0.5f - area.x) / area.width;
                const Color32 t = Sample(op.source, quad.uv.x + fx * quad.uv.width, v);
                const Color32 s{tinted[t.r].r, tinted[t.g].g, tinted[t.b].b, tinted[t.a].a};
                Color32& d = row[px];
                // Alpha goes through the same blend as the colours: 128 over an empty pixel leaves
                // 64, over an opaque one 191.
                if (op.alphaBlend)
                    d = {Blend(s.r, d.r, s.a), Blend(s.g, d.g, s.a), Blend(s.b, d.b, s.a), Blend(s.a, d.a, s.a)};
                else
                    d = s;
            }
        }
    }
}

// Writes each pixel without blending, which is what lets Keep drop earlier operations. Sampling at
// pixel centres spreads a source 2 wide over 4 pixels as texels 0, 0, 1, 1.
void RecordingDevice::PaintBlit(CpuImage& image, const BlitOp& blit)
{
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x)
            image.pixels[IndexOf(x, y, image.width)] =
                Sample(blit.source, (static_cast<float>(x) + 0.5f) / static_cast<float>(image.width),
                       (static_cast<float>(y) + 0.5f) / static_cast<float>(image.height));
}

// ------------------------------------------------------------------ commands

void RecordingDevice::DoBeginCamera(const CameraSetup& camera, const PixelRect& viewport)
{
    if (camera.clear != ClearFlags::ColorAndDepth)
        return;
    CpuImage& image = Target();
    FillOp fill;
    fill.color = camera.clearColor.ToColor32();
    fill.x0 = std::clamp(viewport.x, 0, image.width);
    // The clamped start as lower bound makes a viewport outside the image an empty fill, not a
    // reversed one. On a width of 640, x = -10 and width 50 fill 0..40; x = 700 and width 100 give
    // 640..640.
    fill.x1 = std::clamp(viewport.x + viewport.width, fill.x0, image.width);
    fill.y0 = std::clamp(viewport.y, 0, image.height);
    fill.y1 = std::clamp(viewport.y + viewport.height, fill.y0, image.height);
    Keep(image, fill);
}

void RecordingDevice::DoClear(bool color, bool, const Color& clearColor)
{
    if (!color)
        return;
    CpuImage& image = Target();
    Keep(image, FillOp{0, image.width, 0, image.height, clearColor.ToColor32()});
}

void RecordingDevice::DoGui(const GuiDraw& gui)
{
    QuadsOp op;
    op.source = SourceOf(gui.texture);
    op.scissor = gui.scissor;
    op.alphaBlend = true;
    op.quads.push_back({gui.rect, gui.uv, gui.tint});
    Keep(Target(), std::move(op));
}

void RecordingDevice::DoGuiBatch(const GuiQuadStyle& style, std::span<const GuiQuad> quads)
{
    // A material's shader is not run on the CPU: its _MainTex stands in, blended.
    const Texture* texture = style.texture;
    if (!texture && style.material)
        texture = style.material->Get<Texture*>("_MainTex");
    QuadsOp op;
    op.source = SourceOf(texture);
    op.scissor = style.scissor;
    op.alphaBlend = style.material || style.alphaBlend;
    // The quads are copied because the operation can outlive the caller's span.
    op.quads.assign(quads.begin(), quads.end());
    Keep(Target(), std::move(op));
}

void RecordingDevice::DoBlit(const Texture& source, const Material* material)
{
    if (material)
        return; // a shader's work is not reproduced on the CPU
    CpuImage& image = Target();
    Keep(image, BlitOp{SourceOf(&source)});
}

namespace {

// Writes the pixels `fetch(x, y)` gives for each pixel of a region into an
// image at (targetX, targetY), clipped to the image.
template <class Image, class Fetch>
void CopyRegion(Image& image, const PixelRect& region, int32_t targetX, int32_t targetY, Fetch fetch)
{
    // Clipping applies to the target side. With targetX = -2 and a region 5 wide, target columns 0
    // to 2 receive region columns 2 to 4.
    for (int32_t y = 0; y < region.height; ++y)
        for (int32_t x = 0; x < region.width; ++x)
        {
            const int32_t tx = targetX + x, ty = targetY + y;
            if (tx < 0 || ty < 0 || tx >= image.width || ty >= image.height)
                continue;
            image.pixels[IndexOf(tx, ty, image.width)] = fetch(region.x + x, region.y + y);
        }
}

} // namespace

void RecordingDevice::DoCopy(const Texture& source, const PixelRect& region, const Texture& target, int32_t targetX,
                             int32_t targetY)
{
    if (!images_.contains(target.id()))
        return; // only render targets have CPU images here; Graphics copies readable textures itself
    const Source from = SourceOf(&source);
    CpuImage& image = images_.at(target.id());
    // Waiting operations are older than this copy; left in the list, they would later paint over
    // the copied pixels.
    Paint(image);
    CopyRegion(image, region, targetX, targetY, [&](int32_t x, int32_t y) {
        return Sample(from, (static_cast<float>(x) + 0.5f) / static_cast<float>(source.width()),
                      (static_cast<float>(y) + 0.5f) / static_cast<float>(source.height()));
    });
}

void RecordingDevice::DoCopyFromScreen(const PixelRect& region, const Texture& target, int32_t targetX,
                                       int32_t targetY)
{
    CpuImage& screen = ScreenImage(); // first: it may add the screen's entry
    auto it = images_.find(target.id());
    if (it == images_.end())
        return; // only render targets have CPU images here
    // The screen is painted so that the copy sees the latest drawing, the target so that older
    // operations don't cover the result.
    Paint(screen);
    Paint(it->second);
    CopyRegion(it->second, region, targetX, targetY,
               [&](int32_t x, int32_t y) { return screen.pixels[IndexOf(x, y, screen.width)]; });
}

std::vector<Color32> RecordingDevice::DoReadBack(const PixelRect& rect)
{
    // Reads whichever target is current, bottom row first. The rectangle is not clipped here, so
    // it has to lie inside the image.
    CpuImage& image = Target();
    Paint(image);
    std::vector<Color32> pixels;
    pixels.reserve(static_cast<size_t>(rect.width) * static_cast<size_t>(rect.height));
    for (int32_t y = rect.y; y < rect.y + rect.height; ++y)
    {
        const Color32* row = image.pixels.data() + IndexOf(rect.x, y, image.width);
        pixels.insert(pixels.end(), row, row + rect.width);
    }
    return pixels;
}

} // namespace km
