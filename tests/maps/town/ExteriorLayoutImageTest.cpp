/*
 * Checks how a town's block bitmaps become a coloured layout image. ColorOfByte maps a building
 * byte to a colour, PaintBlock applies that to a 64 x 64 bitmap at a rectangle of a larger image,
 * and MakeLayout supplies those rectangles. Bitmap rows run from the top and image rows from the
 * bottom, so painting flips each block vertically.
 */
#include "maps/town/ExteriorLayoutImage.h"

#include <gtest/gtest.h>

#include <vector>

namespace km {
namespace {

using Image = ExteriorLayoutImage;

// Four different colours, so that a byte mapped to the wrong kind cannot pass by chance.
const Image::Colors colors{{1, 1, 1, 255}, {2, 2, 2, 255}, {3, 3, 3, 255}, {4, 4, 4, 255}};
constexpr Color32 clear{0, 0, 0, 0};

TEST(ExteriorLayoutImageTest, BytesTakeTheirKindsColourAndShipsAndSpecialsShowOnlyWithAll)
{
    struct Case
    {
        uint8_t value;
        Color32 original, withAll;
    };
    // The last row is a byte of no listed kind: it gets one fixed opaque colour, whichever view is
    // asked for.
    const Case cases[] = {
        {0, clear, clear},
        {1, colors.shop, colors.shop},             // alchemist
        {12, colors.temple, colors.temple},        // guild hall
        {16, colors.tavern, colors.tavern},
        {17, colors.house, colors.house},          // palace
        {25, clear, colors.house},                 // a ship
        {117, clear, colors.house},                // special 1
        {251, clear, colors.house},                // special 4, the ground flats
        {200, {255, 0, 200, 255}, {255, 0, 200, 255}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Image::ColorOfByte(c.value, false, colors), c.original) << int(c.value);
        EXPECT_EQ(Image::ColorOfByte(c.value, true, colors), c.withAll) << int(c.value);
    }
}

TEST(ExteriorLayoutImageTest, TheViewsDifferInShipsAndGroundFlatsAndTheBytesStay)
{
    // Extra and All show the ship; only All shows the ground flat.
    std::vector<uint8_t> bitmap(4096, 0);
    bitmap[0] = 25;
    bitmap[1] = 251;
    const std::vector<uint8_t> before = bitmap;
    const Image::BlockLayout entry{0, 0, {0, 0, 64, 64}, 0};
    struct View
    {
        const char* name;
        bool showAll, removeGroundFlats;
        Color32 ship, groundFlat;
    };
    // Original and All come round again after the other views, over the same bitmap, to show that
    // painting one view leaves nothing behind that alters the next.
    const View views[] = {{"Original", false, true, clear, clear},
                          {"Extra", true, true, colors.house, clear},
                          {"All", true, false, colors.house, colors.house},
                          {"Original", false, true, clear, clear},
                          {"All again", true, false, colors.house, colors.house}};
    for (const View& view : views)
    {
        // The filler is neither clear nor a building colour. Finding clear at image[0] afterwards
        // proves that empty bytes are written too, not skipped.
        std::vector<Color32> image(4096, Color32{9, 9, 9, 9});
        Image::PaintBlock(image, 64, entry, bitmap, view.showAll, view.removeGroundFlats, colors);
        // The bitmap's first row is the block's top row (image rows count from the bottom).
        EXPECT_EQ(image[63 * 64 + 0], view.ship) << view.name;
        EXPECT_EQ(image[63 * 64 + 1], view.groundFlat) << view.name;
        EXPECT_EQ(image[0], clear) << view.name;
    }
    EXPECT_EQ(bitmap, before);
}

TEST(ExteriorLayoutImageTest, EntriesRunRowByRowFromTheBottom)
{
    const std::vector<Image::BlockLayout> one = Image::MakeLayout(1, 1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], (Image::BlockLayout{0, 0, {0, 0, 64, 64}, 0}));

    const std::vector<Image::BlockLayout> city = Image::MakeLayout(8, 8);
    ASSERT_EQ(city.size(), 64u);
    // Entry 42 in a town 8 wide is 5 * 8 + 2, so column 2 and row 5, and its corner is at 2 * 64 =
    // 128 and 5 * 64 = 320 pixels.
    EXPECT_EQ(city[42], (Image::BlockLayout{2, 5, {128, 320, 64, 64}, 42}));

    // A block lands in its own square of a wider image.
    std::vector<uint8_t> bitmap(4096, 16);
    std::vector<Color32> image(128 * 64, clear);
    // The second argument is the width of the whole image, the step from one row to the next. The
    // block covers x 64 to 127, so pixel 63 stays clear, 64 is its first, and 63 * 128 + 127 is
    // its far corner.
    Image::PaintBlock(image, 128, Image::MakeLayout(2, 1)[1], bitmap, false, true, colors);
    EXPECT_EQ(image[63], clear);
    EXPECT_EQ(image[64], colors.tavern);
    EXPECT_EQ(image[63 * 128 + 127], colors.tavern);
}

} // namespace
} // namespace km
