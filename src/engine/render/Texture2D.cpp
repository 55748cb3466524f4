/*
 * Holds a texture's pixels in main memory and passes them to the graphics device. Edits follow one
 * pattern: check, call WillChange while the old pixels are still there, write, then MarkChanged.
 * Stored pixels are quantised to the texture's format, so reading back gives what that format can
 * hold. A texture without CPU pixels refuses access to them and is filled through UploadRegions;
 * Reinitialize or a successful LoadImage makes it readable again.
 */
#include "engine/render/Texture2D.h"

#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/render/PixelFormat.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace km {

Texture2D::Texture2D(int32_t width, int32_t height) : Texture2D(width, height, TextureFormat::RGBA32, false) {}

Texture2D::Texture2D(int32_t width, int32_t height, std::vector<Color32> pixels) : Texture2D(width, height)
{
    // Going through SetPixels32 applies its count check, so a vector of the wrong length throws
    // from the constructor.
    SetPixels32(std::move(pixels));
}

// The base checks the size before pixels_ is allocated, so a negative side throws there and is not
// cast to a huge count.
Texture2D::Texture2D(int32_t width, int32_t height, TextureFormat format, bool mipChain, bool linear)
    : Texture(TextureDimension::Tex2D, width, height, 1, mipChain), format_(format), linear_(linear),
      pixels_(static_cast<size_t>(width) * static_cast<size_t>(height))
{
}

// Has to happen here and not in the base destructor, where pixels_ would already be gone.
Texture2D::~Texture2D() { WillChange(); }

Texture2D::Texture2D(const Texture2D&) = default;

Texture2D& Texture2D::operator=(const Texture2D&) = default;

std::shared_ptr<Texture2D> Texture2D::DeviceOnly(int32_t width, int32_t height, TextureFormat format,
                                                 bool mipChain)
{
    // Made as 1 x 1 and resized afterwards, because the constructor allocates every pixel: 8192 x
    // 8192 would take 256 MB for a moment.
    auto texture = std::make_shared<Texture2D>(1, 1, format, mipChain);
    texture->SetSize(width, height, 1, mipChain);
    texture->readable_ = false;
    texture->pixels_ = {};
    return texture;
}

void Texture2D::RequireReadable() const
{
    if (!readable_)
        throw std::logic_error("Texture '" + name() + "' is not readable: its pixels were released after upload");
}

Color32 Texture2D::GetPixel32(int32_t x, int32_t y) const
{
    RequireReadable();
    // Out of range coordinates move to the nearest edge: x = -1 reads column 0, x = width reads
    // the last one.
    x = std::clamp(x, 0, width() - 1);
    y = std::clamp(y, 0, height() - 1);
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width()) + static_cast<size_t>(x)];
}

void Texture2D::SetPixel(int32_t x, int32_t y, const Color32& color)
{
    RequireReadable();
    // Tested before WillChange, so a miss causes no upload.
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return;
    WillChange();
    Color32& pixel = pixels_[static_cast<size_t>(y) * static_cast<size_t>(width()) + static_cast<size_t>(x)];
    pixel = color;
    // Quantised in place as a span of one pixel, leaving its neighbours alone.
    PixelFormat::Quantize({&pixel, 1}, format_);
    MarkChanged();
}

const std::vector<Color32>& Texture2D::GetPixels32() const
{
    RequireReadable();
    return pixels_;
}

void Texture2D::SetPixels32(std::vector<Color32> pixels)
{
    RequireReadable();
    // pixels_ already has width x height entries, so its size is the count to match. A mismatch
    // throws before anything is changed.
    if (pixels.size() != pixels_.size())
        throw std::invalid_argument("Texture pixel count " + std::to_string(pixels.size()) + " does not match " +
                                    std::to_string(width()) + " x " + std::to_string(height()));
    WillChange();
    pixels_ = std::move(pixels);
    PixelFormat::Quantize(pixels_, format_);
    MarkChanged();
}

void Texture2D::LoadRawTextureData(std::span<const uint8_t> bytes)
{
    RequireReadable();
    // The size must fit exactly, with no row padding: 4 x 4 in RGBA32 is 64 bytes.
    const size_t expected = pixels_.size() * static_cast<size_t>(BytesPerPixel(format_));
    if (bytes.size() != expected)
        throw std::invalid_argument("Raw texture data of " + std::to_string(bytes.size()) + " bytes; " +
                                    std::to_string(width()) + " x " + std::to_string(height()) + " needs " +
                                    std::to_string(expected));
    // Decoded into a separate vector first, so an exception here leaves the texture as it was.
    std::vector<Color32> decoded = PixelFormat::Decode(bytes, format_);
    WillChange();
    pixels_ = std::move(decoded);
    MarkChanged();
}

std::vector<uint8_t> Texture2D::GetRawTextureData() const
{
    RequireReadable();
    return PixelFormat::Encode(pixels_, format_);
}

void Texture2D::Reinitialize(int32_t width, int32_t height, TextureFormat format, bool mipChain)
{
    // Comes before SetSize, so a device that still has to read the old pixels finds them with the
    // matching size and format.
    WillChange();
    SetSize(width, height, 1, mipChain);
    format_ = format;
    readable_ = true;
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Color32{});
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes, std::string* error)
{
    std::string reason;
    // Decoding goes to a separate image, so a failure returns before the texture is touched.
    std::optional<Image> image = Image::Decode(bytes, reason);
    if (!image)
    {
        if (error)
            *error = reason;
        return false;
    }
    Reinitialize(image->width, image->height, TextureFormat::RGBA32, mipmapCount() > 1);
    // Swaps the blank pixels for the decoded ones; RGBA32 holds a Color32 unchanged, so no
    // quantising is needed. SetSize has already marked the change.
    pixels_ = std::move(image->pixels);
    return true;
}

void Texture2D::UploadRegions(std::span<const TextureRegion> regions)
{
    if (readable_)
        throw std::logic_error("Texture '" + name() + "' keeps its pixels: upload them with Upload");
    std::vector<std::vector<Color32>> quantised;
    // A copy of the list, since the spans may be redirected below and the caller's regions are
    // const.
    std::vector<TextureRegion> uploaded(regions.begin(), regions.end());
    for (TextureRegion& region : uploaded)
    {
        const PixelRect& r = region.rect;
        // An exception for a bad region leaves before the texture is marked or uploaded, even if
        // earlier regions were fine. In a texture 64 wide, x = 60 with width 8 reaches 68 and is
        // refused.
        if (r.x < 0 || r.y < 0 || r.width < 0 || r.height < 0 || r.x + r.width > width() ||
            r.y + r.height > height() ||
            region.pixels.size() != static_cast<size_t>(r.width) * static_cast<size_t>(r.height))
            throw std::invalid_argument("A region of " + std::to_string(region.pixels.size()) + " pixels at (" +
                                        std::to_string(r.x) + ", " + std::to_string(r.y) + ") sized " +
                                        std::to_string(r.width) + " x " + std::to_string(r.height) +
                                        " does not fit texture '" + name() + "'");
        if (BytesPerPixel(format_) != 4)
        {
            quantised.emplace_back(region.pixels.begin(), region.pixels.end());
            PixelFormat::Quantize(quantised.back(), format_);
            // The span stays valid when quantised grows, because moving the inner vectors keeps
            // their buffers where they are. They must live until the upload below.
            region.pixels = quantised.back();
        }
    }
    updateMips_ = true;
    MarkChanged();
    Graphics::device().UploadTextureRegions(*this, uploaded);
}

void Texture2D::Upload(bool updateMips, bool makeNoLongerReadable)
{
    RequireReadable();
    updateMips_ = updateMips;
    MarkChanged();
    Graphics::device().UploadTexture(*this);
    // The choice holds for this one upload; later ones rebuild the mips again.
    updateMips_ = true;
    if (makeNoLongerReadable)
    {
        // Gives devices that still need the pixels a last chance to read them before they go.
        WillChange();
        readable_ = false;
        pixels_ = {};
    }
}

} // namespace km
