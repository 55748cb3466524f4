#include "engine/render/RecordingDevice.h"

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace km {

namespace {

float Wrap(float t, TextureWrapMode mode)
{
    switch (mode)
    {
    case TextureWrapMode::Clamp: return std::clamp(t, 0.0f, 1.0f);
    case TextureWrapMode::Mirror:
    {
        const float period = t - 2.0f * std::floor(t * 0.5f);
        return period > 1.0f ? 2.0f - period : period;
    }
    default: return t - std::floor(t);
    }
}

template <typename Image>
Image Blank(int32_t width, int32_t height)
{
    return {width, height, std::vector<Color32>(static_cast<size_t>(width) * static_cast<size_t>(height))};
}

uint8_t Blend(uint8_t source, uint8_t destination, uint32_t alpha)
{
    return static_cast<uint8_t>((source * alpha + destination * (255 - alpha) + 127) / 255);
}

} // namespace

RecordingDevice::RecordingDevice()
{
    caps_.deviceName = "Recording device";
    SetCommandLog(&commands_);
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

RecordingDevice::CpuImage& RecordingDevice::Target() { return target_ == 0 ? ScreenImage() : images_[target_]; }

RecordingDevice::CpuImage& RecordingDevice::ScreenImage()
{
    CpuImage& image = images_[0];
    if (image.width != screenWidth() || image.height != screenHeight())
        image = Blank<CpuImage>(screenWidth(), screenHeight());
    return image;
}

void RecordingDevice::DoBeginCamera(const CameraSetup& camera, const PixelRect& viewport)
{
    if (camera.clear != ClearFlags::ColorAndDepth)
        return;
    CpuImage& image = Target();
    const Color32 color = camera.clearColor.ToColor32();
    const int32_t x0 = std::clamp(viewport.x, 0, image.width);
    const int32_t x1 = std::clamp(viewport.x + viewport.width, x0, image.width);
    const int32_t y0 = std::clamp(viewport.y, 0, image.height);
    const int32_t y1 = std::clamp(viewport.y + viewport.height, y0, image.height);
    for (int32_t y = y0; y < y1; ++y)
    {
        Color32* row = image.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(image.width);
        std::fill(row + x0, row + x1, color);
    }
}

void RecordingDevice::DoClear(bool color, bool, const Color& clearColor)
{
    if (color)
    {
        CpuImage& image = Target();
        std::fill(image.pixels.begin(), image.pixels.end(), clearColor.ToColor32());
    }
}

Color32 RecordingDevice::Sample(const Texture* texture, float u, float v) const
{
    if (!texture)
        return {255, 255, 255, 255};
    u = Wrap(u, texture->wrapModeU());
    v = Wrap(v, texture->wrapModeV());
    const int32_t x = std::clamp(static_cast<int32_t>(u * static_cast<float>(texture->width())), 0, texture->width() - 1);
    const int32_t y = std::clamp(static_cast<int32_t>(v * static_cast<float>(texture->height())), 0, texture->height() - 1);
    if (texture->isRenderTarget())
    {
        auto it = images_.find(texture->id());
        if (it == images_.end() || it->second.pixels.empty())
            return {0, 0, 0, 0};
        return it->second.pixels[static_cast<size_t>(y) * static_cast<size_t>(it->second.width) + static_cast<size_t>(x)];
    }
    if (texture->dimension() == TextureDimension::Tex2D)
    {
        const auto* texture2d = static_cast<const Texture2D*>(texture);
        if (texture2d->isReadable())
            return texture2d->GetPixel32(x, y);
    }
    return {255, 255, 255, 255};
}

void RecordingDevice::Composite(const GuiQuad& quad, const Texture* texture, const std::optional<Rect>& scissor,
                                bool alphaBlend)
{
    CpuImage& image = Target();
    const Rect& area = quad.rect;
    float x0 = area.xMin(), x1 = area.xMax(), y0 = area.yMin(), y1 = area.yMax();
    if (scissor)
    {
        x0 = std::max(x0, scissor->xMin());
        x1 = std::min(x1, scissor->xMax());
        y0 = std::max(y0, scissor->yMin());
        y1 = std::min(y1, scissor->yMax());
    }
    // Pixel centres inside the rectangle are covered, as on the GPU.
    const int32_t px0 = std::max(0, static_cast<int32_t>(std::ceil(x0 - 0.5f)));
    const int32_t px1 = std::min(image.width, static_cast<int32_t>(std::ceil(x1 - 0.5f)));
    const int32_t py0 = std::max(0, static_cast<int32_t>(std::ceil(y0 - 0.5f)));
    const int32_t py1 = std::min(image.height, static_cast<int32_t>(std::ceil(y1 - 0.5f)));
    for (int32_t py = py0; py < py1; ++py)
    {
        // Down the rectangle from its top edge; the texture's v runs upwards.
        const float fy = (static_cast<float>(py) + 0.5f - area.y) / area.height;
        const float v = quad.uv.y + (1.0f - fy) * quad.uv.height;
        Color32* row = image.pixels.data() + static_cast<size_t>(image.height - 1 - py) * static_cast<size_t>(image.width);
        for (int32_t px = px0; px < px1; ++px)
        {
            const float fx = (static_cast<float>(px) + 0.5f - area.x) / area.width;
            const Color c = Color(Sample(texture, quad.uv.x + fx * quad.uv.width, v)) * quad.tint;
            const Color32 s = c.ToColor32();
            Color32& d = row[px];
            if (alphaBlend)
                d = {Blend(s.r, d.r, s.a), Blend(s.g, d.g, s.a), Blend(s.b, d.b, s.a), Blend(s.a, d.a, s.a)};
            else
                d = s;
        }
    }
}

void RecordingDevice::DoGui(const GuiDraw& gui)
{
    Composite({gui.rect, gui.uv, gui.tint}, gui.texture, gui.scissor, true);
}

void RecordingDevice::DoGuiBatch(const GuiQuadStyle& style, std::span<const GuiQuad> quads)
{
    // A material's shader is not run on the CPU: its _MainTex stands in, blended.
    const Texture* texture = style.texture;
    if (!texture && style.material)
        texture = style.material->Get<Texture*>("_MainTex");
    const bool blend = style.material || style.alphaBlend;
    for (const GuiQuad& quad : quads)
        Composite(quad, texture, style.scissor, blend);
}

void RecordingDevice::DoBlit(const Texture& source, const Material* material)
{
    if (material)
        return; // a shader's work is not reproduced on the CPU
    CpuImage& image = Target();
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x)
            image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)] =
                Sample(&source, (static_cast<float>(x) + 0.5f) / static_cast<float>(image.width),
                       (static_cast<float>(y) + 0.5f) / static_cast<float>(image.height));
}

namespace {

// Writes the pixels `fetch(x, y)` gives for each pixel of a region into an
// image at (targetX, targetY), clipped to the image.
template <class Image, class Fetch>
void CopyRegion(Image& image, const PixelRect& region, int32_t targetX, int32_t targetY, Fetch fetch)
{
    for (int32_t y = 0; y < region.height; ++y)
        for (int32_t x = 0; x < region.width; ++x)
        {
            const int32_t tx = targetX + x, ty = targetY + y;
            if (tx < 0 || ty < 0 || tx >= image.width || ty >= image.height)
                continue;
            image.pixels[static_cast<size_t>(ty) * static_cast<size_t>(image.width) + static_cast<size_t>(tx)] =
                fetch(region.x + x, region.y + y);
        }
}

} // namespace

void RecordingDevice::DoCopy(const Texture& source, const PixelRect& region, const Texture& target, int32_t targetX,
                             int32_t targetY)
{
    auto it = images_.find(target.id());
    if (it == images_.end())
        return; // only render targets have CPU images here; Graphics copies readable textures itself
    CopyRegion(it->second, region, targetX, targetY, [&](int32_t x, int32_t y) {
        return Sample(&source, (static_cast<float>(x) + 0.5f) / static_cast<float>(source.width()),
                      (static_cast<float>(y) + 0.5f) / static_cast<float>(source.height()));
    });
}

void RecordingDevice::DoCopyFromScreen(const PixelRect& region, const Texture& target, int32_t targetX,
                                       int32_t targetY)
{
    const CpuImage& screen = ScreenImage(); // first: it may add the screen's entry
    auto it = images_.find(target.id());
    if (it == images_.end())
        return; // only render targets have CPU images here
    CopyRegion(it->second, region, targetX, targetY, [&](int32_t x, int32_t y) {
        return screen.pixels[static_cast<size_t>(y) * static_cast<size_t>(screen.width) + static_cast<size_t>(x)];
    });
}

std::vector<Color32> RecordingDevice::DoReadBack(const PixelRect& rect)
{
    CpuImage& image = Target();
    std::vector<Color32> pixels;
    pixels.reserve(static_cast<size_t>(rect.width) * static_cast<size_t>(rect.height));
    for (int32_t y = rect.y; y < rect.y + rect.height; ++y)
        for (int32_t x = rect.x; x < rect.x + rect.width; ++x)
            pixels.push_back(image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)]);
    return pixels;
}

} // namespace km
