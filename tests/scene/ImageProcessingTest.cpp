/*
 * Pins down the pixel, palette and texture helpers of ImageProcessing with small images whose
 * results can be worked out by hand. Most tests are plain functions on colour arrays: Numbered()
 * gives each pixel its own red value, an operation moves or filters the pixels, and Reds() reduces
 * the result to a readable list. The palette tests follow index tables from dyes and metals into
 * bitmaps. Only the last test creates a texture, so only it uses a fixture that resets the engine
 * and the recording device to count uploads.
 */
#include "engine/Engine.h"
#include "engine/render/Graphics.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/Texture2D.h"
#include "scene/readers/ImageProcessing.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>

namespace km {
namespace {

using IP = ImageProcessing;
using Colors = IP::Colors;

constexpr Color32 clear{0, 0, 0, 0};
constexpr Color32 red{255, 0, 0, 255};
constexpr Color32 blue{0, 0, 255, 255};

// Pixels numbered 1, 2, 3... in red (opaque), so positions can be told apart.
Colors Numbered(int32_t count)
{
    // Values are stored in a byte, so they stay distinct for up to 256 pixels; the 256th becomes
    // 0.
    Colors colors(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        colors[i] = {static_cast<uint8_t>(i + 1), 0, 0, 255};
    return colors;
}

// The red channels, row by row.
std::vector<int> Reds(const Colors& colors)
{
    // Widened to int so the lists compare with integer literals and print as numbers on failure.
    std::vector<int> reds;
    for (const Color32& c : colors)
        reds.push_back(c.r);
    return reds;
}

TEST(ImageProcessingTest, Clamp)
{
    EXPECT_EQ(IP::Clamp(5, 0, 3), 3);
    EXPECT_EQ(IP::Clamp(-1, 0, 3), 0);
    EXPECT_EQ(IP::Clamp(2, 0, 3), 2);
}

TEST(ImageProcessingTest, ArraysOfAnotherSizeThanWidthTimesHeightAreRefused)
{
    // Five pixels cannot fill a 2 x 2 image, so each call has to throw before it touches the
    // array.
    Colors five(5);
    const KMSize size(2, 2);
    // InsertColors is given a destination of 5 x 1, which fits, so its source is what is refused.
    // CopyColors is the reverse: its source fits and its 2 x 2 target does not. In the last entry
    // -5 x -1 = 5 matches the array, so comparing the product alone would let it through.
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"RotateColors", [&] { IP::RotateColors(five, 2, 2); }},
        {"FlipHorizontallyColors", [&] { IP::FlipHorizontallyColors(five, 2, 2); }},
        {"FlipVerticallyColors", [&] { IP::FlipVerticallyColors(five, 2, 2); }},
        {"FlipColors", [&] { IP::FlipColors(five, 2, 2); }},
        {"DilateColors", [&] { IP::DilateColors(five, size); }},
        {"WrapBorder", [&] { IP::WrapBorder(five, size, 1, true, true); }},
        {"ClampBorder", [&] { IP::ClampBorder(five, size, 1, true, true, true, true, true, true); }},
        {"Sharpen", [&] { IP::Sharpen(five, 2, 2); }},
        {"GetBumpMap", [&] { IP::GetBumpMap(five, 2, 2); }},
        {"ConvertBumpToNormals", [&] { IP::ConvertBumpToNormals(five, 2, 2, 1.0f); }},
        {"MakeTexture2D", [&] { IP::MakeTexture2D(five, 2, 2, TextureFormat::RGBA32, false); }},
        {"InsertColors", [&] { IP::InsertColors(five, five, 0, 0, 2, 2, 5, 1); }},
        {"CopyColors", [&] { IP::CopyColors(five, five, {5, 1}, {2, 2}, {}, {}, {1, 1}); }},
        {"negative size", [&] { IP::FlipColors(five, -5, -1); }},
    };
    for (const auto& [name, call] : calls)
        EXPECT_THROW(call(), std::invalid_argument) << name;
}

TEST(ImageProcessingTest, InsertAndCopySkipPixelsOutsideEitherArray)
{
    // A 2 x 2 source into a 3 x 3 destination.
    const Colors src = Numbered(4);
    Colors dst(9, clear);
    // The offset is column 1, row 0, so source rows 1 2 and 3 4 land in columns 1 and 2 of the
    // first two rows.
    IP::InsertColors(src, dst, 1, 0, 2, 2, 3, 3);
    EXPECT_EQ(Reds(dst), (std::vector<int>{0, 1, 2, 0, 3, 4, 0, 0, 0}));

    dst.assign(9, clear);
    IP::InsertColors(src, dst, 2, 2, 2, 2, 3, 3); // only the source's first pixel lands
    EXPECT_EQ(Reds(dst), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 1}));
    dst.assign(9, clear);
    IP::InsertColors(src, dst, -1, -1, 2, 2, 3, 3); // only the last
    EXPECT_EQ(Reds(dst), (std::vector<int>{4, 0, 0, 0, 0, 0, 0, 0, 0}));

    // A 2 x 2 rectangle from (2, 1) of a 3 x 3 source, into (0, 1) of a 2 x 2 target.
    const Colors big = Numbered(9);
    Colors small(4, clear);
    // Source column 3 is outside, though its flat index 1 * 3 + 3 = 6 exists and holds 7. The 0 in
    // the last target pixel shows that columns are checked separately and do not run on into the
    // next row. Pixel 9 is dropped because its target row is 2.
    IP::CopyColors(big, small, {3, 3}, {2, 2}, {2, 1}, {0, 1}, {2, 2});
    EXPECT_EQ(Reds(small), (std::vector<int>{0, 0, 6, 0}));
    // Far outside: nothing happens.
    IP::CopyColors(big, small, {3, 3}, {2, 2}, {0, 0}, {50, -50}, {2, 2});
    EXPECT_EQ(Reds(small), (std::vector<int>{0, 0, 6, 0}));
}

TEST(ImageProcessingTest, RotationsAndFlips)
{
    const Colors square = Numbered(9); // 3 x 3: rows 1 2 3 / 4 5 6 / 7 8 9
    // Column x, row y goes to column 2 - y, row x.
    EXPECT_EQ(Reds(IP::RotateColors(square, 3, 3)), (std::vector<int>{7, 4, 1, 8, 5, 2, 9, 6, 3}));
    // Unequal sides make a mix-up of width and height show in the flips. Flipping both ways
    // reverses the whole array.
    const Colors wide = Numbered(6); // 3 x 2: 1 2 3 / 4 5 6
    EXPECT_EQ(Reds(IP::FlipHorizontallyColors(wide, 3, 2)), (std::vector<int>{3, 2, 1, 6, 5, 4}));
    EXPECT_EQ(Reds(IP::FlipVerticallyColors(wide, 3, 2)), (std::vector<int>{4, 5, 6, 1, 2, 3}));
    EXPECT_EQ(Reds(IP::FlipColors(wide, 3, 2)), (std::vector<int>{6, 5, 4, 3, 2, 1}));
}

TEST(ImageProcessingTest, IntensityAndNegativeKeepAlpha)
{
    const Colors colors = {{10, 20, 32, 7}, {255, 255, 254, 0}};
    // The mean is rounded down: (10 + 20 + 32) / 3 = 20.67 gives 20. In the second pixel the sum
    // is 764, too large for a byte, and gives 254.
    EXPECT_EQ(IP::MakeAverageIntensity(colors), (Colors{{20, 20, 20, 7}, {254, 254, 254, 0}}));
    // Negative changes its argument in place, so it works on a copy. Each colour channel becomes
    // 255 minus itself, as in 255 - 10 = 245.
    Colors negative = colors;
    IP::Negative(negative);
    EXPECT_EQ(negative, (Colors{{245, 235, 223, 7}, {0, 0, 1, 0}}));
}

TEST(ImageProcessingTest, DilationSpreadsOpaqueColoursIntoTransparentNeighboursOnly)
{
    // The eight pixels around the centre, diagonals included, take its red but keep alpha 0.
    Colors one(9, clear);
    one[4] = red;
    IP::DilateColors(one, {3, 3});
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(one[i], (i == 4 ? red : Color32{255, 0, 0, 0})) << i;

    // Between red (visited first) and blue: the average.
    Colors between = {red, clear, blue};
    IP::DilateColors(between, {3, 1});
    // Each channel averages the two opaque neighbours: (255 + 0) / 2 = 127 for red, and the same
    // for blue.
    EXPECT_EQ(between[1], (Color32{127, 0, 127, 0}));
    EXPECT_EQ(between[0], red);
    EXPECT_EQ(between[2], blue);

    // Dilated pixels stay transparent and spread no further.
    Colors row = {red, clear, clear, clear};
    // Dilation writes into the array it reads. Pixel 1 turns red with alpha 0, so it does not
    // count as a source and pixel 2 stays clear; otherwise the colour would run along the whole
    // row.
    IP::DilateColors(row, {4, 1});
    EXPECT_EQ(row, (Colors{red, {255, 0, 0, 0}, clear, clear}));
}

TEST(ImageProcessingTest, WrapBorderTakesTheOppositeSideOfTheInnerImage)
{
    // 4 x 4 numbered 1-16 row by row: a 1-pixel border around the inner 6 7 / 10 11.
    Colors colors = Numbered(16);
    IP::WrapBorder(colors, {4, 4}, 1, true, false);
    // Rows 1 and 2: left takes column 2, right takes column 1.
    EXPECT_EQ(Reds(colors), (std::vector<int>{1, 2, 3, 4, 7, 6, 7, 6, 11, 10, 11, 10, 13, 14, 15, 16}));
    // This works on the result of the first call, so the copied rows already hold wrapped side
    // columns. That is how the corners get 11, 10, 7 and 6.
    IP::WrapBorder(colors, {4, 4}, 1, false, true);
    // Row 0 takes row 2, row 3 takes row 1 (whole rows, corners included).
    EXPECT_EQ(Reds(colors), (std::vector<int>{11, 10, 11, 10, 7, 6, 7, 6, 11, 10, 11, 10, 7, 6, 7, 6}));

    // Border 2 would leave no inner image, since 4 - 2 * 2 = 0. Such borders change nothing and do
    // not throw, unlike an array of the wrong size.
    for (const int32_t border : {0, 2, -1})
    {
        Colors unchanged = Numbered(16);
        IP::WrapBorder(unchanged, {4, 4}, border, true, true);
        EXPECT_EQ(unchanged, Numbered(16)) << border;
    }
}

TEST(ImageProcessingTest, ClampBorderRepeatsTheInnerEdgeAndCorners)
{
    Colors colors = Numbered(16);
    // The first two flags cover the sides and the top and bottom, the last four the corners. With
    // the corners off, 1, 4, 13 and 16 stay, while the edge pixels between them repeat the nearest
    // inner pixel.
    IP::ClampBorder(colors, {4, 4}, 1, true, true, false, false, false, false);
    EXPECT_EQ(Reds(colors), (std::vector<int>{1, 6, 7, 4, 6, 6, 7, 7, 10, 10, 11, 11, 13, 10, 11, 16}));
    colors = Numbered(16);
    // Corners only: each takes the inner pixel diagonal to it, 6, 7, 10 or 11, and the edges
    // between them stay.
    IP::ClampBorder(colors, {4, 4}, 1, false, false, true, true, true, true);
    EXPECT_EQ(Reds(colors), (std::vector<int>{6, 2, 3, 7, 5, 6, 7, 8, 9, 10, 11, 12, 10, 14, 15, 11}));

    for (const int32_t border : {0, 2})
    {
        Colors unchanged = Numbered(16);
        IP::ClampBorder(unchanged, {4, 4}, border, true, true, true, true, true, true);
        EXPECT_EQ(unchanged, Numbered(16)) << border;
    }
}

TEST(ImageProcessingTest, FiltersWeighTheirSamplesWithWrappedEdges)
{
    // A uniform image stays uniform under sharpening (weights sum to 8).
    const Colors grey(12, Color32{100, 50, 25, 200});
    EXPECT_EQ(IP::Sharpen(grey, 4, 3), grey);

    // One row 10 20 30: a kernel that takes the right neighbour; past the
    // right edge the sample is column 0.
    const Colors row = {{10, 0, 0, 1}, {20, 0, 0, 2}, {30, 0, 0, 3}};
    IP::Filter right(3, 1);
    // Weights are indexed by column, then row. In a 3 x 1 kernel column 1 is the pixel itself and
    // column 2 its right neighbour.
    right.MyFilter()[2][0] = 1;
    const Colors shifted = right.ApplyFilter(row, 3, 1);
    EXPECT_EQ(Reds(shifted), (std::vector<int>{20, 30, 10}));
    // The alpha of the last sample (the right neighbour).
    EXPECT_EQ(shifted[0].a, 2);
    EXPECT_EQ(shifted[2].a, 1);

    // Left minus right with an offset, with and without absolute values;
    // past the left edge the sample is the last column.
    IP::Filter difference(3, 1);
    difference.MyFilter()[0][0] = 1;
    difference.MyFilter()[2][0] = -1;
    difference.SetOffset(5);
    // Column 0 gives 30 - 20 + 5 = 15 and column 2 gives 20 - 10 + 5 = 15. Column 1 gives 10 - 30
    // + 5 = -15, which is clamped to 0. The weights sum to 0, and the filter still applies.
    EXPECT_EQ(Reds(difference.ApplyFilter(row, 3, 1)), (std::vector<int>{15, 0, 15}));
    difference.SetAbsolute(true);
    // The absolute value is taken before the offset is added: column 1 is |10 - 30| + 5 = 25,
    // where the other order would give 15.
    EXPECT_EQ(Reds(difference.ApplyFilter(row, 3, 1)), (std::vector<int>{15, 25, 15}));

    // A negative weight sum leaves the pixels as they are.
    IP::Filter negative(1, 1);
    negative.MyFilter()[0][0] = -2;
    EXPECT_EQ(negative.ApplyFilter(row, 3, 1), row);

    // Weights that do not cover the filter's size are refused.
    IP::Filter uncovered(2, 2);
    // Changing the width leaves the 2 x 2 weights as they were. The mismatch is reported by
    // ApplyFilter, not by the setter.
    uncovered.SetFilterWidth(3);
    EXPECT_THROW(uncovered.ApplyFilter(row, 3, 1), std::invalid_argument);
}

TEST(ImageProcessingTest, BumpMapsShowEdgesAndNormalMapsOfFlatImagesAreFlat)
{
    const Colors flat(16, Color32{90, 90, 90, 10});
    // The bump map sets alpha to 255 rather than keeping the source's 10. In a normal map, 127 is
    // a component of 0, from 0.5 * 255 = 127.5 rounded down.
    EXPECT_EQ(IP::GetBumpMap(flat, 4, 4), Colors(16, Color32{0, 0, 0, 255}));
    EXPECT_EQ(IP::ConvertBumpToNormals(flat, 4, 4, 1.0f), Colors(16, Color32{127, 127, 127, 127}));

    // Intensity rising to the right (columns 0, 85, 170, 255 in every row).
    Colors ramp(16);
    for (int i = 0; i < 16; ++i)
    {
        const auto v = static_cast<uint8_t>((i % 4) * 85);
        ramp[i] = {v, v, v, 255};
    }
    // Strength 0 flattens the slopes, so even a ramp gives the flat normal.
    EXPECT_EQ(IP::ConvertBumpToNormals(ramp, 4, 4, 0.0f), Colors(16, Color32{127, 127, 127, 127}));
    const Colors normals = IP::ConvertBumpToNormals(ramp, 4, 4, 1.0f);
    // Inner pixel: dx = 170 / 255, dy = 0: the normal leans to -x (alpha below 127), y stays 0.
    EXPECT_EQ(normals[5], (Color32{127, 127, 127, 56}));
    // The horizontal kernel weighs left minus right, with the edges wrapped:
    // only the two edge columns, where the wrapped neighbour is brighter, respond.
    const Colors bump = IP::GetBumpMap(ramp, 4, 4);
    // Left minus right is 255 - 85 = 170 in column 0 and 170 - 0 = 170 in column 3, but 0 - 170 in
    // column 1, which is clamped to 0. Rows are identical, so there is no vertical difference to
    // add.
    const std::vector<int> edgeRow = {255, 0, 0, 255};
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(Reds(Colors(bump.begin() + 4 * y, bump.begin() + 4 * y + 4)), edgeRow) << y;
    EXPECT_EQ(bump[5].a, 255);
}

TEST(ImageProcessingTest, MaskAndDyeChangesOfPaletteBitmaps)
{
    KMBitmap bitmap(4, 1);
    // One index from each case: 96 starts the clothing range, 112 the weapon and armour range, 128
    // lies outside both and 255 is the index ChangeMask replaces.
    bitmap.Data = {96, 112, 128, 255};

    const KMBitmap masked = IP::ChangeMask(bitmap, 7);
    EXPECT_EQ(masked.Data, (std::vector<uint8_t>{96, 112, 128, 7}));
    EXPECT_EQ(masked.Palette, bitmap.Palette);
    EXPECT_TRUE(IP::ChangeMask(KMBitmap(), 7).IsEmpty());

    // Blue clothing starts at 96, the range being replaced, so nothing changes. Red starts at 239
    // and sends 96 there, leaving 112 alone because it belongs to the other target.
    EXPECT_EQ(IP::ChangeDye(bitmap, DyeColors::Blue, DyeTargets::Clothing).Data, bitmap.Data);
    EXPECT_EQ(IP::ChangeDye(bitmap, DyeColors::Red, DyeTargets::Clothing).Data,
              (std::vector<uint8_t>{239, 112, 128, 255}));
    EXPECT_EQ(IP::ChangeDye(bitmap, DyeColors::Voraic, DyeTargets::WeaponsAndArmor).Data,
              (std::vector<uint8_t>{96, 239, 128, 255}));
    // The replacement is the table entry at the index's offset in its range: 112 is offset 0, and
    // Iron's entry there is 119.
    EXPECT_EQ(IP::ChangeDye(bitmap, DyeColors::Iron, DyeTargets::WeaponsAndArmor).Data,
              (std::vector<uint8_t>{96, 119, 128, 255}));
    // An unknown target leaves the data as it was. GetDyeColorTable has no table for such a target
    // either.
    EXPECT_EQ(IP::ChangeDye(bitmap, DyeColors::Iron, static_cast<DyeTargets>(5)).Data, bitmap.Data);
}

TEST(ImageProcessingTest, DyeAndMetalTables)
{
    using Table = IP::ColorTable;
    // Clothing dyes: sixteen indices from a base.
    const std::pair<DyeColors, int> clothing[] = {
        {DyeColors::Grey, 80},        {DyeColors::Red, 239},      {DyeColors::DarkBrown, 32},
        {DyeColors::Purple, 48},      {DyeColors::LightBrown, 64}, {DyeColors::White, 112},
        {DyeColors::Aquamarine, 128}, {DyeColors::Yellow, 144},   {DyeColors::Green, 160},
        {DyeColors::Blue, 96},        {DyeColors::Ebony, 96},
    };
    for (const auto& [dye, base] : clothing)
    {
        const std::optional<Table> table = IP::GetDyeColorTable(dye, DyeTargets::Clothing);
        ASSERT_TRUE(table);
        EXPECT_EQ((*table)[0], base) << static_cast<int>(dye);
        EXPECT_EQ((*table)[15], base + 15) << static_cast<int>(dye);
    }
    EXPECT_FALSE(IP::GetDyeColorTable(DyeColors::Red, static_cast<DyeTargets>(2)));

    // The weapon range mapped to itself. It is the answer for steel, for no metal and for a dye
    // such as Red that is not a metal.
    const Table unchanged = {112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127};
    EXPECT_EQ(IP::GetMetalColorTable(MetalTypes::Steel), unchanged);
    EXPECT_EQ(IP::GetMetalColorTable(MetalTypes::None), unchanged);
    // Compared in full because the run is broken: it jumps from 207 to 216, which a check of the
    // two ends would not explain.
    EXPECT_EQ(IP::GetMetalColorTable(MetalTypes::Orcish),
              (Table{198, 199, 200, 201, 202, 203, 204, 205, 206, 207, 216, 217, 218, 219, 220, 221}));
    EXPECT_EQ(IP::GetMetalColorTable(MetalTypes::Dwarven)[15], 159);
    EXPECT_EQ(*IP::GetDyeColorTable(DyeColors::Silver, DyeTargets::WeaponsAndArmor),
              IP::GetMetalColorTable(MetalTypes::Silver));
    EXPECT_EQ(*IP::GetDyeColorTable(DyeColors::Red, DyeTargets::WeaponsAndArmor), unchanged);

    // Metal to dye and back through the weapon table.
    const MetalTypes metals[] = {MetalTypes::Iron,    MetalTypes::Steel,      MetalTypes::Silver, MetalTypes::Elven,
                                 MetalTypes::Dwarven, MetalTypes::Mithril,    MetalTypes::Adamantium,
                                 MetalTypes::Ebony,   MetalTypes::Orcish,     MetalTypes::Voraic};
    for (const MetalTypes metal : metals)
        EXPECT_EQ(*IP::GetDyeColorTable(IP::GetMetalDyeColor(metal), DyeTargets::WeaponsAndArmor),
                  IP::GetMetalColorTable(metal))
            << static_cast<int>(metal);
    // No metal and an unknown metal share one fallback value, compared as a number.
    EXPECT_EQ(static_cast<int>(IP::GetMetalDyeColor(MetalTypes::None)), 18);
    EXPECT_EQ(static_cast<int>(IP::GetMetalDyeColor(static_cast<MetalTypes>(40))), 18);
}

class ImageTextureTest : public ::testing::Test
{
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

TEST_F(ImageTextureTest, MakeTexture2DUploadsTheColoursAndKeepsThemReadable)
{
    RecordingDevice& recorder = Graphics::recorder();
    // The frame is opened before the texture is made, so that its upload is among the commands
    // counted below.
    recorder.BeginFrame(4, 4);
    const Colors colors = {red, blue, clear, {1, 2, 3, 4}};
    const auto texture = IP::MakeTexture2D(colors, 2, 2, TextureFormat::ARGB32, true);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->format(), TextureFormat::ARGB32);
    // A 2 x 2 image has a second level of 1 x 1. Even with both levels there is one upload,
    // counted before the second texture is made.
    EXPECT_EQ(texture->mipmapCount(), 2);
    EXPECT_TRUE(texture->isReadable());
    // The last pixel, with alpha 4, must come back exactly: its colour is not scaled by alpha, and
    // the ARGB32 format does not change the channel order seen here.
    EXPECT_EQ(texture->GetPixels32(), colors);
    EXPECT_EQ(recorder.CommandsOf<UploadCommand>().size(), 1u);

    const auto plain = IP::MakeTexture2D(colors, 4, 1, TextureFormat::RGBA32, false);
    EXPECT_EQ(plain->mipmapCount(), 1);
    EXPECT_EQ(plain->width(), 4);
}

} // namespace
} // namespace km
