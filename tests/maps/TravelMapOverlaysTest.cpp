/*
 * Tests the drawing and the coordinate arithmetic of the travel map, together with the rules for
 * the hour of arrival. The drawing tests paint into a 320 x 160 pixel buffer and then check single
 * pixels and the total number painted, so stray pixels are caught as well. The coordinate tests go
 * the other way, from a pointer position to a map pixel, with and without zoom. The arrival tests
 * apply a computed number of seconds to a clock and read the clock back.
 */
#include "maps/travel/KorvanmereTravelMapWindow.h"
#include "maps/travel/KorvanmereTravelPopUp.h"
#include "maps/travel/TravelMapOverlays.h"
#include "time/KorvanmereDateTime.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using O = TravelMapOverlays;
const Color32 red(255, 0, 0, 255);
const Color32 half(0, 0, 0, 128);
const Color32 none(0, 0, 0, 0);

// The buffer pixel at overlay column c, row r counted from the top.
Color32 At(const O::Buffer& buffer, int32_t c, int32_t r) { return buffer[static_cast<size_t>((159 - r) * 320 + c)]; }

// Scans the whole buffer, so an exact count also proves that nothing else was painted in that
// colour.
int32_t Count(const O::Buffer& buffer, const Color32& color)
{
    int32_t n = 0;
    for (const Color32& pixel : buffer)
        n += pixel == color ? 1 : 0;
    return n;
}

TEST(TravelMapOverlaysTest, DotsLandOnTheirPixelAtScaleOneAndFour)
{
    // Used for two draws in a row. The later count of 1 holds only because DrawDots starts from an
    // empty buffer and the first dot is gone.
    O::Buffer dots, outline;
    // Region 17's picture starts at map pixel (39, 106): the cairn (230, 160) is column 191, row 54.
    O::DrawDots(dots, &outline, half, {39, 106}, 1.0f, {{230, 160, red}, {20, 20, red}});
    EXPECT_EQ(At(dots, 191, 54), red);
    EXPECT_EQ(At(outline, 191, 54), half);
    // The location (20, 20) would be at column 20 - 39 = -19, outside the buffer, and must be
    // dropped without wrapping to another row.
    EXPECT_EQ(Count(dots, red), 1) << "a location outside the picture gets no dot";

    // Scale 4: the dot of (ox + c, oy + r) sits at column 4c and row 4r - 477; rows r < 120 fall outside.
    O::DrawDots(dots, nullptr, half, {80, 123}, 4.0f, {{80 + 10, 123 + 150, red}, {80 + 10, 123 + 100, red}});
    // Column 4 x 10 = 40 and row 4 x 150 - 477 = 123. The second location gives 4 x 100 - 477 =
    // -77 and is dropped. Passing a null outline draws the dots alone.
    EXPECT_EQ(At(dots, 40, 4 * 150 - 477), red);
    EXPECT_EQ(Count(dots, red), 1);
}

TEST(TravelMapOverlaysTest, TheCrosshairDrawsOnlyTheLinesInsideTheOverlay)
{
    O::Buffer flash;
    O::DrawCrosshair(flash, red, 230, 160, {39, 106}, 1.0f, false);
    // A full row and a full column share one pixel where they cross, hence the minus one: 479.
    EXPECT_EQ(Count(flash, red), 320 + 160 - 1);
    EXPECT_EQ(At(flash, 191, 0), red);
    EXPECT_EQ(At(flash, 0, 54), red);
    EXPECT_EQ(At(flash, 190, 53), none);

    // Beyond the picture's right edge: only the row is drawn.
    O::DrawCrosshair(flash, red, 39 + 400, 160, {39, 106}, 1.0f, false);
    // Column 439 - 39 = 400 lies beyond 319, so the vertical line is left out. The count of 320
    // also shows that the earlier crosshair was cleared.
    EXPECT_EQ(Count(flash, red), 320);
    // Region 19's row moves up by 477 after the scale of 4.
    O::DrawCrosshair(flash, red, 80 + 10, 123 + 150, {80, 123}, 4.0f, true);
    EXPECT_EQ(At(flash, 40, 0), red);
    EXPECT_EQ(At(flash, 0, 4 * 150 - 477), red);
}

TEST(TravelMapOverlaysTest, TheRegionFlashPaintsThePickersRowsTwelveTo171)
{
    // A picker byte holds 128 plus the region number. Column 5 belongs to region 17 over all 200
    // rows, and one pixel in column 6 belongs to region 18.
    std::vector<uint8_t> picker(320 * 200, 0);
    for (int32_t y = 0; y < 200; ++y)
        picker[static_cast<size_t>(y * 320 + 5)] = 128 + 17;
    picker[static_cast<size_t>(100 * 320 + 6)] = 128 + 18;
    O::Buffer flash;
    O::DrawRegionFlash(flash, red, picker, 320, 200, 17);
    EXPECT_EQ(Count(flash, red), 160) << "picker rows 12 to 171 only";
    EXPECT_EQ(At(flash, 5, 0), red);
    // Picker row 100 is overlay row 100 - 12 = 88. The pixel there belongs to the neighbouring
    // region and must stay clear.
    EXPECT_EQ(At(flash, 6, 88), none);
}

// The crop is half the picture each way, centred on the pointer, with y measured from the bottom.
// In these cases x is pointer x - 80 held to 0..160, and y is 132 - pointer y held to 0..80. For
// (250, 60) that is 170, cut to 160, and 72.
TEST(TravelMapOverlaysTest, TheZoomCropFollowsThePointerAndStaysInsideThePicture)
{
    struct Case
    {
        Vector2 pointer;
        Vector2 offset;
    };
    const Case cases[] = {
        {{160, 92}, {80, 40}}, {{0, 12}, {0, 80}}, {{319, 171}, {160, 0}}, {{100, 132}, {20, 0}}, {{250, 60}, {160, 72}},
    };
    for (const Case& c : cases)
    {
        const Vector2 got = O::ZoomOffset(c.pointer);
        EXPECT_EQ(got.x, c.offset.x) << c.pointer.x << "," << c.pointer.y;
        EXPECT_EQ(got.y, c.offset.y) << c.pointer.x << "," << c.pointer.y;
    }
}

TEST(TravelMapOverlaysTest, ThePointerNamesAMapPixel)
{
    // Not zoomed: the offset plus the pointer within the map area.
    Vector2 p = O::GetCoordinates({39, 106}, {191.5f, 54.9f}, false, {});
    // 39 + 191.5 = 230.5 and 106 + 54.9 = 160.9, so the fraction is dropped and not rounded.
    EXPECT_EQ(p.x, 230.0f);
    EXPECT_EQ(p.y, 160.0f);
    // Zoomed by 2 with the crop at (80, 40): half the pointer, y from the crop's bottom.
    p = O::GetCoordinates({39, 106}, {20.0f, 30.0f}, true, {80, 40});
    EXPECT_EQ(p.x, 39.0f + 80.0f + 10.0f);
    // The crop's offset counts from the bottom, so its top row is 80 - 40 = 40 rows down the
    // picture; half the pointer's 30 adds 15, giving 161.
    EXPECT_EQ(p.y, 106.0f + 80.0f + 15.0f - 40.0f);
    // Region 61 gathers toward (440, 340) by 4; region 19 shifts by (60, 212).
    EXPECT_EQ(O::PointerPixelOfRegion(61, 480, 300), KMPosition(450, 330));
    // Region 61 shrinks the distance from its centre: 440 + 40 / 4 = 450 and 340 - 40 / 4 = 330.
    // Region 19 is a plain shift, and region 17 returns the pointer unchanged.
    EXPECT_EQ(O::PointerPixelOfRegion(19, 30, 40), KMPosition(90, 252));
    EXPECT_EQ(O::PointerPixelOfRegion(17, 30, 40), KMPosition(30, 40));
}

TEST(TravelMapOverlaysTest, RegionsPicturesAndScales)
{
    // Regions with several pictures letter them from A, while a region with one picture has a 0 in
    // that place.
    EXPECT_EQ(KorvanmereTravelMapWindow::GetRegionMapNames(0), (std::vector<std::string>{"FMAPAI00.IMG", "FMAPBI00.IMG"}));
    EXPECT_EQ(KorvanmereTravelMapWindow::GetRegionMapNames(16).size(), 4u);
    EXPECT_EQ(KorvanmereTravelMapWindow::GetRegionMapNames(16)[3], "FMAPDI16.IMG");
    EXPECT_EQ(KorvanmereTravelMapWindow::GetRegionMapNames(17), (std::vector<std::string>{"FMAP0I17.IMG"}));
    EXPECT_EQ(KorvanmereTravelMapWindow::OffsetLookup().size(), 51u);
    EXPECT_EQ(KorvanmereTravelMapWindow::OffsetLookup().at("FMAP0I17.IMG"), KMPosition(39, 106));
    EXPECT_FALSE(KorvanmereTravelMapWindow::OffsetLookup().contains("FMAP0I02.IMG"));
    EXPECT_EQ(KorvanmereTravelMapWindow::MatchesCutOff(1.0f).threshold, 1.0f);
    // The cut-off follows the best match. A perfect best gives a threshold of 1, and a best of 0.8
    // still admits 0.4 but not 0.39.
    EXPECT_TRUE(KorvanmereTravelMapWindow::MatchesCutOff(0.8f).Keep(0.4f));
    EXPECT_FALSE(KorvanmereTravelMapWindow::MatchesCutOff(0.8f).Keep(0.39f));
}

TEST(TravelPopUpTest, ArrivalHourRules)
{
    struct Case
    {
        const char* name;
        int32_t hour, minute;
        float second;
        bool cautious, sunlight;
        int32_t arriveHour, arriveMinute, arriveSecond, dayLater;
    };
    // A cautious traveller who would arrive too early or too late waits for 07:10: 40 minutes from
    // 06:30, but 12 hours 5 minutes from 19:05, into the next day. The sunlight rule moves only
    // the hour, to 18, and keeps minutes and seconds.
    const Case cases[] = {
        {"cautious at 06:30", 6, 30, 0, true, false, 7, 10, 0, 0},
        {"cautious at 19:05", 19, 5, 0, true, false, 7, 10, 0, 1},
        {"cautious at noon", 12, 0, 0, true, false, 12, 0, 0, 0},
        {"cautious at 07:09:30", 7, 9, 30, true, false, 7, 10, 0, 0},
        {"reckless at 06:30", 6, 30, 0, false, false, 6, 30, 0, 0},
        {"a vampire at 09:42:10", 9, 42, 10, true, true, 18, 42, 10, 0},
        {"a vampire at 20:00", 20, 0, 0, false, true, 20, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        KorvanmereDateTime now(405, 3, 10, c.hour, c.minute, c.second);
        KorvanmereTravelPopUp::RaiseClockExactly(
            now, KorvanmereTravelPopUp::ArrivalAdjustmentSeconds(c.hour, c.minute, c.second, c.cautious, c.sunlight));
        EXPECT_EQ(now.Hour, c.arriveHour) << c.name;
        EXPECT_EQ(now.Minute, c.arriveMinute) << c.name;
        EXPECT_EQ(static_cast<int32_t>(now.Second), c.arriveSecond) << c.name;
        EXPECT_EQ(now.Day, 10 + c.dayLater) << c.name;
    }
}

TEST(TravelPopUpTest, TheLongestSeaJourneyMovesTheClockByItsExactSeconds)
{
    // 1000 ocean pixels by land, camping: (255 x 300) >> 8 = 298 minutes each.
    const int64_t seconds = 1000LL * 298 * 60;
    KorvanmereDateTime now(405, 0, 0, 0, 0, 0.0f);
    const uint64_t before = now.ToSeconds();
    KorvanmereTravelPopUp::RaiseClockExactly(now, seconds);
    EXPECT_EQ(now.ToSeconds() - before, static_cast<uint64_t>(seconds));
}

} // namespace
} // namespace km
