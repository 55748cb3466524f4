/*
 * Places rectangles in a square without overlap and builds texture atlases from the result. Pack
 * tries the sizes unscaled through TryPack, which wraps stb_rect_pack, and on failure searches for
 * one common scale that lets them fit together. PackTextures has Pack place its textures, then
 * writes them, resampled where they were scaled, into the atlas's CPU pixels or sends them to the
 * device as regions. It returns the places as fractions of the atlas size, in the order of the
 * textures.
 */
#include "engine/render/RectPacker.h"

#include "engine/Log.h"
#include "engine/render/Texture2D.h"

#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace km {

namespace {

// Scaled size of one side: at least 1 pixel.
int32_t Scaled(int32_t side, float scale)
{
    // Scale 0 turns each side into 1, which Pack uses as the smallest layout there is.
    return std::max(1, static_cast<int32_t>(std::floor(static_cast<float>(std::max(side, 1)) * scale)));
}

// Tries to place every size scaled by `scale`; fills `rects` on success.
// Each rectangle is padded on its right and top, and the target grows by the
// padding, so that neighbours are `padding` apart but the atlas edge is not.
bool TryPack(std::span<const RectPacker::Size> sizes, int32_t padding, int32_t maxSize, float scale,
             std::vector<PixelRect>& rects)
{
    // With maxSize 256 and padding 2, two sides of 127 take 129 each and fill the target of 258:
    // the second starts at 129, two pixels past the first, and ends at 256.
    const int32_t target = maxSize + padding;
    int64_t area = 0;
    std::vector<stbrp_rect> packed(sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i)
    {
        const int32_t w = Scaled(sizes[i].width, scale);
        const int32_t h = Scaled(sizes[i].height, scale);
        if (w > maxSize || h > maxSize)
            return false;
        packed[i].id = static_cast<int>(i);
        packed[i].w = w + padding;
        packed[i].h = h + padding;
        area += static_cast<int64_t>(packed[i].w) * packed[i].h;
    }
    // A cheap rejection before the packer runs; 64 bits keep the areas from overflowing.
    if (area > static_cast<int64_t>(target) * target)
        return false;

    // One node per pixel of width lets stb_rect_pack work without rounding widths up. The context
    // points into this vector, which must outlive the packing.
    std::vector<stbrp_node> nodes(static_cast<size_t>(target));
    stbrp_context context;
    stbrp_init_target(&context, target, target, nodes.data(), static_cast<int>(nodes.size()));
    if (!packed.empty() && stbrp_pack_rects(&context, packed.data(), static_cast<int>(packed.size())) != 1)
        return false;

    // Written after the last way to fail, so a failed attempt leaves the caller's rects as they
    // were. The id restores the input order whatever order the packer used.
    rects.assign(sizes.size(), PixelRect{});
    for (const stbrp_rect& r : packed)
        rects[static_cast<size_t>(r.id)] = PixelRect{r.x, r.y, r.w - padding, r.h - padding};
    return true;
}

// Bilinear sample of a readable texture at pixel-centre coordinates.
Color32 SampleBilinear(const std::vector<Color32>& pixels, int32_t width, int32_t height, float x, float y)
{
    // Clamping repeats the edge pixels, so sampling near a border reads nothing outside the
    // texture.
    const float fx = std::clamp(x, 0.0f, static_cast<float>(width - 1));
    const float fy = std::clamp(y, 0.0f, static_cast<float>(height - 1));
    const auto x0 = static_cast<int32_t>(fx);
    const auto y0 = static_cast<int32_t>(fy);
    const int32_t x1 = std::min(x0 + 1, width - 1);
    const int32_t y1 = std::min(y0 + 1, height - 1);
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    const auto at = [&](int32_t px, int32_t py) -> const Color32& {
        return pixels[static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)];
    };
    const auto mix = [&](uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
        const float top = static_cast<float>(a) + (static_cast<float>(b) - a) * tx;
        const float bottom = static_cast<float>(c) + (static_cast<float>(d) - c) * tx;
        return static_cast<uint8_t>(std::lround(top + (bottom - top) * ty));
    };
    const Color32 &p00 = at(x0, y0), &p10 = at(x1, y0), &p01 = at(x0, y1), &p11 = at(x1, y1);
    return Color32(mix(p00.r, p10.r, p01.r, p11.r), mix(p00.g, p10.g, p01.g, p11.g),
                   mix(p00.b, p10.b, p01.b, p11.b), mix(p00.a, p10.a, p01.a, p11.a));
}

// The texture drawn into a rect.width x rect.height block at `block`, rows
// `stride` pixels apart (resampled when the sizes differ).
void CopyInto(Color32* block, size_t stride, const Texture2D& texture, const PixelRect& rect)
{
    const std::vector<Color32>& source = texture.GetPixels32();
    const int32_t w = texture.width();
    const int32_t h = texture.height();
    const bool sameSize = rect.width == w && rect.height == h;
    const float sx = static_cast<float>(w) / static_cast<float>(rect.width);
    const float sy = static_cast<float>(h) / static_cast<float>(rect.height);
    for (int32_t y = 0; y < rect.height; ++y)
    {
        Color32* row = block + static_cast<size_t>(y) * stride;
        if (sameSize)
        {
            std::copy_n(source.data() + static_cast<size_t>(y) * static_cast<size_t>(w), w, row);
            continue;
        }
        // Maps pixel centre to pixel centre. Shrinking 4 rows to 2 gives sy = 2, so row 0 reads at
        // 0.5, halfway between source rows 0 and 1, and row 1 at 2.5.
        const float srcY = (static_cast<float>(y) + 0.5f) * sy - 0.5f;
        for (int32_t x = 0; x < rect.width; ++x)
            row[x] = SampleBilinear(source, w, h, (static_cast<float>(x) + 0.5f) * sx - 0.5f, srcY);
    }
}

} // namespace

RectPacker::Placement RectPacker::Pack(std::span<const Size> sizes, int32_t padding, int32_t maxSize)
{
    Placement placement;
    padding = std::max(padding, 0);
    if (maxSize < 1)
    {
        placement.fits = sizes.empty();
        placement.rects.assign(sizes.size(), PixelRect{});
        return placement;
    }
    if (TryPack(sizes, padding, maxSize, 1.0f, placement.rects))
        return placement;

    // The largest common scale that fits, by halving the interval: packing
    // is not strictly monotonic in the scale, so only scales that were seen
    // to fit are kept.
    float low = 0.0f;
    // high is a scale known to fail; low is one known to fit, once the attempt at 0 below
    // succeeds.
    float high = 1.0f;
    std::vector<PixelRect> best;
    bool found = TryPack(sizes, padding, maxSize, 0.0f, best);
    if (!found)
    {
        placement.fits = false;
        placement.rects.assign(sizes.size(), PixelRect{});
        return placement;
    }
    std::vector<PixelRect> attempt;
    // Twenty halvings leave an interval of about 0.000001, far below one pixel for a side of 4096.
    for (int32_t step = 0; step < 20; ++step)
    {
        const float middle = (low + high) * 0.5f;
        if (TryPack(sizes, padding, maxSize, middle, attempt))
        {
            low = middle;
            best.swap(attempt);
        }
        else
        {
            high = middle;
        }
    }
    placement.rects = std::move(best);
    placement.scale = low;
    return placement;
}

std::vector<Rect> RectPacker::PackTextures(Texture2D& atlas, std::span<const std::shared_ptr<Texture2D>> textures,
                                           int32_t padding, int32_t maxSize, bool makeNoLongerReadable)
{
    // The smallest of the three keeps the square inside an atlas that is not square: 1024 x 512
    // with maxSize 2048 packs into 512 x 512.
    const int32_t area = std::min({maxSize, atlas.width(), atlas.height()});
    // A null texture takes a 1 x 1 place so that indices in sizes, rects and textures agree.
    std::vector<Size> sizes;
    sizes.reserve(textures.size());
    for (const auto& texture : textures)
        sizes.push_back(texture ? Size{texture->width(), texture->height()} : Size{1, 1});
    const Placement placement = Pack(sizes, padding, area);
    if (!placement.fits)
        Log::Error("RectPacker: " + std::to_string(textures.size()) + " textures do not fit into an atlas of " +
                   std::to_string(area) + " x " + std::to_string(area) + " pixels.");

    // An atlas without CPU pixels gets the textures on the device only, as
    // regions over transparent black; one that keeps its pixels is drawn into.
    const bool onDevice = !atlas.isReadable();
    // Starts from the atlas's present pixels, so parts no texture covers keep them.
    std::vector<Color32> pixels = onDevice ? std::vector<Color32>() : atlas.GetPixels32();
    // Owns the resampled blocks until UploadRegions has run. Growing the outer vector moves the
    // inner ones without moving their pixels, so a view into one stays good.
    std::vector<std::vector<Color32>> resampled;
    std::vector<TextureRegion> regions;
    std::vector<Rect> rects;
    rects.reserve(textures.size());
    const auto atlasWidth = static_cast<float>(atlas.width());
    const auto atlasHeight = static_cast<float>(atlas.height());
    for (size_t i = 0; i < textures.size(); ++i)
    {
        const PixelRect& r = placement.rects[i];
        // Added before the checks below, so a skipped texture still has its entry. Fractions refer
        // to the full atlas, not to area: x = 128 of 512 is 0.25.
        rects.emplace_back(static_cast<float>(r.x) / atlasWidth, static_cast<float>(r.y) / atlasHeight,
                           static_cast<float>(r.width) / atlasWidth, static_cast<float>(r.height) / atlasHeight);
        const Texture2D* texture = textures[i].get();
        // Zero-sized places come from a failed Pack; the result then holds one empty rect per
        // texture.
        if (r.width == 0 || r.height == 0)
            continue;
        if (!texture || !texture->isReadable())
        {
            Log::Error("RectPacker: texture " + std::to_string(i) + (texture ? " '" + texture->name() + "'" : "") +
                       " has no readable pixels; its place in the atlas stays empty.");
            continue;
        }
        if (!onDevice)
        {
            CopyInto(pixels.data() + static_cast<size_t>(r.y) * static_cast<size_t>(atlas.width()) + r.x,
                     static_cast<size_t>(atlas.width()), *texture, r);
            continue;
        }
        if (r.width == texture->width() && r.height == texture->height())
        {
            regions.push_back({r, texture->GetPixels32()});
            continue;
        }
        resampled.emplace_back(static_cast<size_t>(r.width) * static_cast<size_t>(r.height));
        CopyInto(resampled.back().data(), static_cast<size_t>(r.width), *texture, r);
        regions.push_back({r, resampled.back()});
    }
    if (onDevice)
    {
        atlas.UploadRegions(regions);
        return rects;
    }
    atlas.SetPixels32(std::move(pixels));
    atlas.Upload(true, makeNoLongerReadable);
    return rects;
}

} // namespace km
