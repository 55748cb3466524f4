/*
 * Checks the volume texture that maps a colour to the nearest one of a palette. Create clamps the
 * shift, builds a FastColorPalette tree, fills the texels from it and uploads the result; the
 * tests look at these stages and compare texels with a plain scan. A texel index shifted left by
 * the shift is the colour component it stands for, so shift s gives 256 >> s texels a side.
 * Graphics and the worker count are global state, which the fixture restores after each test.
 */
#include "scene/retro/PalettizationLut.h"

#include "fixtures/LogCapture.h"
#include "engine/jobs/Jobs.h"
#include "engine/render/DeviceCommand.h"
#include "engine/render/Graphics.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/VolumeTexture.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <vector>

namespace km {
namespace {

using fixtures::LogCapture;

// The bytes widen to int before subtracting, so differences may be negative, and the largest sum
// is 3 * 255 * 255 = 195075. Alpha takes no part.
int32_t SquaredDistance(Color32 a, Color32 b)
{
    const int32_t dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

// The first retro palette colour of the smallest distance, by a plain scan.
Color32 LinearNearest(Color32 target)
{
    Color32 best{};
    // Starts above any possible distance, so the first colour is taken. The strict comparison then
    // keeps the earlier of two equally near colours.
    int32_t bestDistance = std::numeric_limits<int32_t>::max();
    for (const Color32& c : PalettizationLut::art_pal)
        if (SquaredDistance(c, target) < bestDistance)
        {
            bestDistance = SquaredDistance(c, target);
            best = c;
        }
    return best;
}

class PalettizationLutTest : public ::testing::Test
{
protected:
    void SetUp() override { Graphics::Reset(); }
    void TearDown() override
    {
        // One test sets 1 and then 8 workers; without this, later tests would run with its last
        // count.
        Jobs::SetWorkerCount(defaultWorkers_);
        Graphics::Reset();
    }

    int32_t defaultWorkers_ = Jobs::WorkerCount();
};

TEST_F(PalettizationLutTest, RetroPaletteHolds258OpaqueColours)
{
    const auto& pal = PalettizationLut::art_pal;
    EXPECT_EQ(pal.front(), (Color32{0xFF, 0xE5, 0x81, 255}));
    EXPECT_EQ(pal[31], (Color32{0xF4, 0xCA, 0xA7, 255}));
    EXPECT_EQ(pal[254], (Color32{0x00, 0x00, 0x00, 255}));
    EXPECT_EQ(pal.back(), (Color32{0x0C, 0x0C, 0x0C, 255}));
    for (const Color32& c : pal)
        EXPECT_EQ(c.a, 255);
}

TEST_F(PalettizationLutTest, Shift2TextureIs64CubedAndSnapsTexelsToTheNearestColour)
{
    LogCapture log;
    const auto lut = PalettizationLut::Create(2);
    ASSERT_NE(lut, nullptr);
    EXPECT_EQ(lut->size(), 64);
    EXPECT_EQ(lut->filterMode(), FilterMode::Point);
    EXPECT_EQ(lut->wrapMode(), TextureWrapMode::Clamp);

    // Red runs along x, green along y, blue along z.
    EXPECT_EQ(lut->GetPixel32(63, 0, 0), LinearNearest({252, 0, 0, 255}));
    EXPECT_EQ(lut->GetPixel32(0, 63, 0), LinearNearest({0, 252, 0, 255}));
    EXPECT_EQ(lut->GetPixel32(0, 0, 63), LinearNearest({0, 0, 252, 255}));
    EXPECT_EQ(lut->GetPixel32(10, 20, 30), LinearNearest({40, 80, 120, 255}));
    EXPECT_EQ(lut->GetPixel32(0, 0, 0), (Color32{0, 0, 0, 255}));

    // Built, filled and uploaded, each step timed in the log.
    ASSERT_EQ(log.Entries().size(), 3u);
    const char* steps[] = {"Time spent building palette = ", "Time spent filling LUT = ",
                           "Time spent transferring LUT = "};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(log.Entries()[i].type, LogType::Log);
        // rfind from position 0 can match only at the start, so this tests the prefix and leaves
        // the measured time free.
        EXPECT_EQ(log.Entries()[i].message.rfind(steps[i], 0), 0u) << log.Entries()[i].message;
        EXPECT_TRUE(log.Entries()[i].message.ends_with("ms")) << log.Entries()[i].message;
    }
    EXPECT_TRUE(Graphics::device().IsResident(*lut));
    const auto uploads = Graphics::recorder().CommandsOf<UploadCommand>();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].kind, UploadKind::VolumeTexture);
    EXPECT_EQ(uploads[0].bytes, 64 * 64 * 64 * 4);
}

TEST_F(PalettizationLutTest, EveryShift3TexelHasTheDistanceOfALinearScan)
{
    const auto lut = PalettizationLut::Create(3);
    ASSERT_EQ(lut->size(), 32);
    for (int32_t z = 0; z < 32; ++z)
        for (int32_t y = 0; y < 32; ++y)
            for (int32_t x = 0; x < 32; ++x)
            {
                const Color32 target{static_cast<uint8_t>(x << 3), static_cast<uint8_t>(y << 3),
                                     static_cast<uint8_t>(z << 3), 255};
                const Color32 texel = lut->GetPixel32(x, y, z);
                // Distances are compared, not colours: where two palette colours are equally near,
                // the tree may choose another one than the scan, and both are right.
                ASSERT_EQ(SquaredDistance(texel, target), SquaredDistance(LinearNearest(target), target))
                    << x << "," << y << "," << z;
                ASSERT_EQ(texel.a, 255);
            }
}

TEST_F(PalettizationLutTest, FillIsTheSameOnOneWorkerAsOnMany)
{
    std::vector<Color32> colors(PalettizationLut::art_pal.begin(), PalettizationLut::art_pal.end());
    const auto palette = FastColorPalette::BuildPalette(colors, 0);
    Jobs::SetWorkerCount(1);
    const std::vector<Color32> one = PalettizationLut::Fill(*palette, 3);
    Jobs::SetWorkerCount(8);
    const std::vector<Color32> many = PalettizationLut::Fill(*palette, 3);
    EXPECT_EQ(one, many);
}

TEST_F(PalettizationLutTest, ShiftsOutside0To7AreClampedWithAWarning)
{
    struct Case
    {
        int32_t shift;
        int32_t expected;
        bool warns;
    };
    const Case cases[] = {{0, 0, false}, {3, 3, false}, {7, 7, false}, {-1, 0, true},
                          {-100, 0, true}, {8, 7, true}, {31, 7, true}};
    for (const Case& c : cases)
    {
        // A new capture for each case, so a warning from one shift cannot count for the next.
        LogCapture log;
        EXPECT_EQ(PalettizationLut::ClampShift(c.shift), c.expected) << c.shift;
        EXPECT_EQ(log.Contains(LogType::Warning, "PalettizationLUTShift"), c.warns) << c.shift;
    }

    // A shift of 9 would leave no texel: it builds the 2³ texture of shift 7.
    LogCapture log;
    // 256 >> 9 is 0, while 256 >> 7 is 2. Texel 1 then stands for 1 << 7 = 128.
    const auto lut = PalettizationLut::Create(9);
    EXPECT_EQ(lut->size(), 2);
    EXPECT_TRUE(log.Contains(LogType::Warning, "PalettizationLUTShift 9"));
    EXPECT_EQ(lut->GetPixel32(1, 1, 1), LinearNearest({128, 128, 128, 255}));
}

TEST_F(PalettizationLutTest, BadArgumentsAreRefused)
{
    std::vector<Color32> colors = {{1, 2, 3, 255}};
    const auto palette = FastColorPalette::BuildPalette(colors, 0);
    // Fill throws for a shift that Create would clamp, so direct callers must keep to 0 to 7
    // themselves.
    EXPECT_THROW(PalettizationLut::Fill(*palette, -1), std::invalid_argument);
    EXPECT_THROW(PalettizationLut::Fill(*palette, 8), std::invalid_argument);
    EXPECT_THROW(PalettizationLut::Create(3, {}), std::invalid_argument);
}

TEST_F(PalettizationLutTest, TakesAnyPalette)
{
    const std::vector<Color32> colors = {{0, 0, 0, 255}, {255, 255, 255, 128}};
    const auto lut = PalettizationLut::Create(7, colors);
    EXPECT_EQ(lut->GetPixel32(0, 0, 0), colors[0]);
    EXPECT_EQ(lut->GetPixel32(1, 1, 1), colors[1]); // 128 is nearer 255 than 0
    // This texel stands for (128, 0, 0): 16384 from black but 146179 from white, so one bright
    // component is not enough.
    EXPECT_EQ(lut->GetPixel32(1, 0, 0), colors[0]);
}

} // namespace
} // namespace km
