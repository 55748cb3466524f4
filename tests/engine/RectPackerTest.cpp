/*
 * Checks how rectangles are placed in a square atlas and how textures are copied into it. Pack
 * works on sizes alone and returns one rectangle for each input plus the scale it had to apply;
 * PackTextures uses the placement to fill an atlas and returns texture coordinates as fractions of
 * its size. The atlas may keep its pixels, release them after the upload, or never have any, and
 * the placement must not depend on which.
 */
#include "engine/Engine.h"
#include "engine/render/DeviceCommand.h"
#include "engine/render/Graphics.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/RectPacker.h"
#include "engine/render/Texture2D.h"
#include "fixtures/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace km {
namespace {

using Size = RectPacker::Size;

// True when the two rectangles are at least `gap` pixels apart on some axis.
bool Apart(const PixelRect& a, const PixelRect& b, int32_t gap)
{
    // One axis with enough space is sufficient. With a gap of 2, a rectangle at x = 0 of width 8
    // and another at x = 10 are apart, since 8 + 2 <= 10; at x = 9 they would need to be apart in
    // y. With a gap of 0, touching edges count as apart.
    return a.x + a.width + gap <= b.x || b.x + b.width + gap <= a.x || a.y + a.height + gap <= b.y ||
           b.y + b.height + gap <= a.y;
}

// Padding is required only between rectangles; they may touch the edges of the atlas. Starting j
// at i + 1 checks each pair once, which is enough because Apart gives the same answer with its
// arguments swapped.
void ExpectPlacedApart(const std::vector<PixelRect>& rects, int32_t padding, int32_t maxSize)
{
    for (size_t i = 0; i < rects.size(); ++i)
    {
        EXPECT_GE(rects[i].x, 0);
        EXPECT_GE(rects[i].y, 0);
        EXPECT_LE(rects[i].x + rects[i].width, maxSize);
        EXPECT_LE(rects[i].y + rects[i].height, maxSize);
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_TRUE(Apart(rects[i], rects[j], padding)) << i << " and " << j;
    }
}

TEST(RectPackerTest, PlacesSizesApartInInputOrder)
{
    const std::vector<Size> sizes = {{30, 10}, {8, 40}, {16, 16}, {1, 1}, {50, 5}};
    const RectPacker::Placement placement = RectPacker::Pack(sizes, 3, 64);
    ASSERT_TRUE(placement.fits);
    EXPECT_FLOAT_EQ(placement.scale, 1.0f);
    // Results are matched to inputs by index, so a packer that sorts internally has to restore the
    // input order.
    ASSERT_EQ(placement.rects.size(), sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i)
    {
        EXPECT_EQ(placement.rects[i].width, sizes[i].width) << i;
        EXPECT_EQ(placement.rects[i].height, sizes[i].height) << i;
    }
    ExpectPlacedApart(placement.rects, 3, 64);

    // Padding is only between neighbours: four 32 x 32 fill 64 x 64 without it
    // and need 66 x 66 with it.
    const std::vector<Size> quarters(4, Size{32, 32});
    EXPECT_FLOAT_EQ(RectPacker::Pack(quarters, 0, 64).scale, 1.0f);
    EXPECT_LT(RectPacker::Pack(quarters, 2, 64).scale, 1.0f);
}

TEST(RectPackerTest, ScalesEverySizeAlikeWhenTheyDoNotFit)
{
    // The areas add up to 3 * 4096 + 2 * 2048 = 16384, exactly 128 * 128. That leaves no room for
    // the padding, so the sizes have to shrink, though not as far as half.
    const std::vector<Size> sizes = {{64, 64}, {64, 32}, {32, 64}, {64, 64}, {64, 64}};
    const RectPacker::Placement placement = RectPacker::Pack(sizes, 2, 128);
    ASSERT_TRUE(placement.fits);
    EXPECT_LT(placement.scale, 1.0f);
    EXPECT_GT(placement.scale, 0.5f);
    for (size_t i = 0; i < sizes.size(); ++i)
    {
        // Scaled sizes are cut down to whole pixels, not rounded, and one scale serves both axes
        // and all inputs.
        EXPECT_EQ(placement.rects[i].width, static_cast<int32_t>(sizes[i].width * placement.scale)) << i;
        EXPECT_EQ(placement.rects[i].height, static_cast<int32_t>(sizes[i].height * placement.scale)) << i;
    }
    ExpectPlacedApart(placement.rects, 2, 128);

    // A size larger than the atlas is scaled too.
    const RectPacker::Placement large = RectPacker::Pack(std::vector<Size>{{300, 100}}, 0, 100);
    // The scale is about 1/3, which makes the height about 33.3, so 34 is the upper limit.
    EXPECT_EQ(large.rects[0].width, 100);
    EXPECT_LE(large.rects[0].height, 34);

    // More rectangles than 1 x 1 places: nothing fits.
    const RectPacker::Placement none = RectPacker::Pack(std::vector<Size>(17, Size{1, 1}), 0, 4);
    // A 4 x 4 atlas has 16 places for 17 rectangles, and a rectangle of one pixel can't shrink
    // further. The result still has an entry for each input, so callers must check fits before
    // they use the rectangles.
    EXPECT_FALSE(none.fits);
    EXPECT_EQ(none.rects.size(), 17u);
}

TEST(RectPackerTest, PackTexturesCopiesPixelsAndGivesTextureCoordinates)
{
    Engine::Reset();
    auto red = std::make_shared<Texture2D>(8, 4, std::vector<Color32>(32, Color32(255, 0, 0, 255)));
    auto blue = std::make_shared<Texture2D>(4, 8, std::vector<Color32>(32, Color32(0, 0, 255, 255)));
    // Row 0 is the bottom, so row 7 is the top of this texture. A copy that flipped the rows would
    // put the marker in the wrong corner and fail the last check on the atlas.
    blue->SetPixel(0, 7, Color32(0, 255, 0, 255)); // top-left marker
    Texture2D atlas(32, 32, TextureFormat::ARGB32, true);
    const std::vector<std::shared_ptr<Texture2D>> textures = {red, blue};
    const std::vector<Rect> rects = RectPacker::PackTextures(atlas, textures, 2, 32, false);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_FLOAT_EQ(rects[0].width, 8 / 32.0f);
    EXPECT_FLOAT_EQ(rects[1].height, 8 / 32.0f);
    // Turns a texture coordinate back into an atlas pixel. The atlas is 32 wide, so whole pixels
    // divided by 32 are exact floats and the cast loses nothing.
    const auto at = [&](const Rect& r, int32_t dx, int32_t dy) {
        return atlas.GetPixel32(static_cast<int32_t>(r.x * 32) + dx, static_cast<int32_t>(r.y * 32) + dy);
    };
    EXPECT_EQ(at(rects[0], 7, 3), Color32(255, 0, 0, 255));
    EXPECT_EQ(at(rects[1], 3, 0), Color32(0, 0, 255, 255));
    EXPECT_EQ(at(rects[1], 0, 7), Color32(0, 255, 0, 255));

    // Released after upload when asked; an unreadable texture leaves a gap.
    Texture2D released(32, 32);
    auto gone = std::make_shared<Texture2D>(4, 4);
    // Drops the CPU pixels, so packing has nothing to copy from this texture. It logs an error and
    // goes on with the others.
    gone->Upload(true, true);
    fixtures::LogCapture log;
    const std::vector<std::shared_ptr<Texture2D>> withGone = {red, gone};
    RectPacker::PackTextures(released, withGone, 0, 32, true);
    EXPECT_FALSE(released.isReadable());
    EXPECT_TRUE(log.Contains(LogType::Error, "has no readable pixels"));
}

TEST(RectPackerTest, ADeviceOnlyAtlasIsPlacedAlikeAndUploadedOnceWithoutPixels)
{
    Engine::Reset();
    const std::vector<std::shared_ptr<Texture2D>> textures = {
        std::make_shared<Texture2D>(8, 4, std::vector<Color32>(32, Color32(255, 0, 0, 255))),
        std::make_shared<Texture2D>(4, 8, std::vector<Color32>(32, Color32(0, 0, 255, 255)))};
    // A readable atlas of the same size and format, whose placement is the reference for the one
    // without pixels.
    Texture2D kept(32, 32, TextureFormat::ARGB32, true);
    const std::shared_ptr<Texture2D> atlas = Texture2D::DeviceOnly(32, 32, TextureFormat::ARGB32, true);
    atlas->SetName("atlas");
    EXPECT_FALSE(atlas->isReadable());
    EXPECT_EQ(atlas->mipmapCount(), kept.mipmapCount());
    // Empties the command list, so the uploads counted below are those made from here on.
    Graphics::recorder().BeginFrame(4, 4);
    EXPECT_EQ(RectPacker::PackTextures(*atlas, textures, 2, 32, true), RectPacker::PackTextures(kept, textures, 2, 32, false));
    const auto uploads = Graphics::recorder().CommandsOf<UploadCommand>();
    EXPECT_EQ(std::count_if(uploads.begin(), uploads.end(), [](const UploadCommand& u) { return u.name == "atlas"; }), 1);
    EXPECT_TRUE(Graphics::device().IsResident(*atlas));

    // Regions go only to textures without pixels, and only inside them.
    const std::vector<Color32> four(4);
    // Reaches exactly to the corner, 30 + 2 = 32, so the exception below comes from the readable
    // texture and not from the region.
    const TextureRegion inside{PixelRect{30, 30, 2, 2}, four};
    EXPECT_THROW(kept.UploadRegions({&inside, 1}), std::logic_error);
    // The first region ends at 31 + 2 = 33, past the edge. The second covers 1 x 2 = 2 pixels but
    // comes with four.
    for (const TextureRegion& bad : {TextureRegion{PixelRect{31, 30, 2, 2}, four},
                                     TextureRegion{PixelRect{0, 0, 1, 2}, four}})
        EXPECT_THROW(atlas->UploadRegions({&bad, 1}), std::invalid_argument);
}

TEST(RectPackerTest, PackTexturesResamplesWhenScaledDown)
{
    Engine::Reset();
    std::vector<std::shared_ptr<Texture2D>> textures;
    for (int i = 0; i < 4; ++i)
        textures.push_back(std::make_shared<Texture2D>(32, 32, std::vector<Color32>(1024, Color32(10, 20, 30, 255))));
    Texture2D atlas(32, 32);
    const std::vector<Rect> rects = RectPacker::PackTextures(atlas, textures, 0, 32, false);
    for (const Rect& r : rects)
    {
        // Four 32 x 32 textures share a 32 x 32 atlas, so each is halved to 16 x 16. Offset 8 is
        // the middle of a tile, and as the source is one flat colour, resampling must not change
        // it.
        EXPECT_EQ(r.width, 16 / 32.0f);
        EXPECT_EQ(atlas.GetPixel32(static_cast<int32_t>(r.x * 32) + 8, static_cast<int32_t>(r.y * 32) + 8),
                  Color32(10, 20, 30, 255));
    }
}

} // namespace
} // namespace km
