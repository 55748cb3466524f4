#include "scene/retro/FastColorPalette.h"
#include "scene/retro/PalettizationLut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace km {
namespace {

using Palette = FastColorPalette;
using Component = FastColorPalette::Component;

int32_t ValueOf(Color32 c, Component axis)
{
    return axis == Component::Red ? c.r : axis == Component::Green ? c.g : c.b;
}

// The reference: squared distance to the nearest colour by a plain scan.
int32_t LinearNearestDistance(const std::vector<Color32>& colors, Color32 target)
{
    int32_t best = std::numeric_limits<int32_t>::max();
    for (const Color32& c : colors)
    {
        const int32_t dr = c.r - target.r, dg = c.g - target.g, db = c.b - target.b;
        best = std::min(best, dr * dr + dg * dg + db * db);
    }
    return best;
}

// Walks the tree: every leaf holds at most the cutoff (unless no axis could
// split it), every colour lies on its side of each split above it, and the
// leaves together hold exactly the colours given.
void CheckTree(const Palette::IPalette& node, std::vector<Color32>& leafColors,
               std::vector<std::function<bool(Color32)>>& sides)
{
    if (const auto* leaf = dynamic_cast<const Palette::LeafPalette*>(&node))
    {
        for (const Color32& c : leaf->colors)
        {
            for (const auto& side : sides)
                EXPECT_TRUE(side(c));
            leafColors.push_back(c);
        }
        EXPECT_LE(leaf->colors.size(), static_cast<size_t>(Palette::PaletteCutoff));
        return;
    }
    const auto& split = dynamic_cast<const Palette::SplitPalette&>(node);
    ASSERT_NE(split.belowPalette, nullptr);
    ASSERT_NE(split.abovePalette, nullptr);
    const auto axis = split.proj;
    const int32_t value = split.splitValue;
    sides.push_back([=](Color32 c) { return ValueOf(c, axis) < value; });
    CheckTree(*split.belowPalette, leafColors, sides);
    sides.back() = [=](Color32 c) { return ValueOf(c, axis) >= value; };
    CheckTree(*split.abovePalette, leafColors, sides);
    sides.pop_back();
}

bool Less(Color32 a, Color32 b)
{
    return std::tie(a.r, a.g, a.b, a.a) < std::tie(b.r, b.g, b.b, b.a);
}

TEST(FastColorPaletteTest, TreeOverTheRetroPaletteKeepsEveryColourOnItsSideOfEachSplit)
{
    std::vector<Color32> colors(PalettizationLut::art_pal.begin(), PalettizationLut::art_pal.end());
    const auto tree = Palette::BuildPalette(colors, 0);
    std::vector<Color32> leafColors;
    std::vector<std::function<bool(Color32)>> sides;
    CheckTree(*tree, leafColors, sides);

    std::vector<Color32> expected(PalettizationLut::art_pal.begin(), PalettizationLut::art_pal.end());
    std::sort(expected.begin(), expected.end(), Less);
    std::sort(leafColors.begin(), leafColors.end(), Less);
    EXPECT_EQ(leafColors, expected);
    // The root splits on red between the two middle reds.
    const auto& root = dynamic_cast<const Palette::SplitPalette&>(*tree);
    EXPECT_EQ(root.proj, Component::Red);
}

TEST(FastColorPaletteTest, SplitsAtTheTruncatedMeanOfTheMiddleTwoOrTriesTheNextAxis)
{
    struct Case
    {
        std::string name;
        std::vector<Color32> colors;
        bool split;                // else one leaf of all colours
        Component proj;            // when split
        int32_t splitValue;        // when split
        size_t below;              // colours below, when split
    };
    const auto along = [](int32_t count, auto color) {
        std::vector<Color32> colors;
        for (int32_t i = count - 1; i >= 0; --i) // reversed, so the build must sort
            colors.push_back(color(i));
        return colors;
    };
    const auto u8 = [](int32_t v) { return static_cast<uint8_t>(v); };
    std::vector<Color32> twoReds;
    for (int32_t i = 0; i < 11; ++i)
        twoReds.push_back({u8(i < 6 ? 5 : 6), 9, 9, 255});
    const Case cases[] = {
        {"ten colours stay a leaf", along(10, [&](int32_t i) { return Color32{u8(i * 20), 0, 0, 255}; }), false,
         Component::Red, 0, 0},
        {"reds 0..100 by 10 split at 55", along(11, [&](int32_t i) { return Color32{u8(i * 10), 0, 0, 255}; }), true,
         Component::Red, 55, 6},
        {"reds 0..10 split at 5.5 truncated", along(11, [&](int32_t i) { return Color32{u8(i), 0, 0, 255}; }), true,
         Component::Red, 5, 5},
        {"equal reds go on to green", along(12, [&](int32_t i) { return Color32{9, u8(i * 3), 0, 255}; }), true,
         Component::Green, 16, 6},
        {"equal reds and greens go on to blue", along(12, [&](int32_t i) { return Color32{9, 9, u8(i), 255}; }), true,
         Component::Blue, 5, 5},
        {"eleven identical colours", along(11, [&](int32_t) { return Color32{7, 7, 7, 255}; }), false, Component::Red,
         0, 0},
        // Six reds of 5 and five of 6 split at 5, leaving nothing below; the
        // other axes are flat, so no axis ever splits.
        {"distinct colours no axis can split", twoReds, false, Component::Red, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<Color32> colors = c.colors;
        const auto tree = Palette::BuildPalette(colors, 0);
        if (!c.split)
        {
            const auto* leaf = dynamic_cast<const Palette::LeafPalette*>(tree.get());
            ASSERT_NE(leaf, nullptr);
            EXPECT_EQ(leaf->colors.size(), c.colors.size());
            continue;
        }
        const auto* split = dynamic_cast<const Palette::SplitPalette*>(tree.get());
        ASSERT_NE(split, nullptr);
        EXPECT_EQ(split->proj, c.proj);
        EXPECT_EQ(split->splitValue, c.splitValue);
        const auto* below = dynamic_cast<const Palette::LeafPalette*>(split->belowPalette.get());
        const auto* above = dynamic_cast<const Palette::LeafPalette*>(split->abovePalette.get());
        ASSERT_NE(below, nullptr);
        ASSERT_NE(above, nullptr);
        EXPECT_EQ(below->colors.size(), c.below);
        EXPECT_EQ(above->colors.size(), c.colors.size() - c.below);
    }
}

TEST(FastColorPaletteTest, ChildrenOfAFailedAxisStartOnTheAxisAfterTheOneThatSplit)
{
    // Flat red, so green splits at depth 1; its children, at depth 2, split on blue.
    std::vector<Color32> colors;
    for (int32_t g = 0; g < 2; ++g)
        for (int32_t b = 0; b < 11; ++b)
            colors.push_back({9, static_cast<uint8_t>(g * 100), static_cast<uint8_t>(b * 10), 255});
    const auto tree = Palette::BuildPalette(colors, 0);
    const auto& root = dynamic_cast<const Palette::SplitPalette&>(*tree);
    EXPECT_EQ(root.proj, Component::Green);
    EXPECT_EQ(root.splitValue, 50);
    EXPECT_EQ(dynamic_cast<const Palette::SplitPalette&>(*root.belowPalette).proj, Component::Blue);
    EXPECT_EQ(dynamic_cast<const Palette::SplitPalette&>(*root.abovePalette).proj, Component::Blue);
}

TEST(FastColorPaletteTest, TiesGoToTheTargetsSideOfTheSplitThenToTheEarlierLeafColour)
{
    const auto red = [](int32_t r, int32_t g = 0) {
        return Color32{static_cast<uint8_t>(r), static_cast<uint8_t>(g), 0, 255};
    };
    // Split at 52: (52,0,0) is as far from 50 below as from 54 above, and on
    // the above side.
    std::vector<Color32> aboveSide = {red(0), red(10), red(20), red(30), red(40), red(50),
                                      red(54), red(60), red(70), red(80), red(90)};
    // Split at 51: (50,0,0) is as far from 48 below as from 52 above, and on
    // the below side; the above colours are listed first.
    std::vector<Color32> belowSide = {red(52), red(60), red(70), red(80), red(90), red(0),
                                      red(10), red(20), red(30), red(48), red(50, 3)};
    // A leaf: 10 and 20 are both 5 from 15; the first listed wins.
    std::vector<Color32> leaf = {red(20), red(10), red(90)};

    struct Case
    {
        const char* name;
        std::vector<Color32>* colors;
        Color32 target;
        Color32 expected;
        int32_t distance;
    };
    const Case cases[] = {
        {"tie across a split, target above", &aboveSide, red(52), red(54), 4},
        {"tie across a split, target below", &belowSide, red(50), red(48), 4},
        {"tie in a leaf", &leaf, red(15), red(20), 25},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto tree = Palette::BuildPalette(*c.colors, 0);
        Color32 found{};
        EXPECT_EQ(tree->GetNearestColor(c.target, found), c.distance);
        EXPECT_EQ(found, c.expected);
    }
}

TEST(FastColorPaletteTest, TreeFindsTheLinearScansDistanceOnClusteredPalettes)
{
    // Clustered colours (many duplicates and near ties) against every target
    // of a 5-bit grid, off by one from the grid too, so targets land exactly
    // on and beside split values.
    std::mt19937 random(1234);
    std::uniform_int_distribution<int32_t> cluster(0, 7);
    std::uniform_int_distribution<int32_t> jitter(0, 3);
    for (int32_t round = 0; round < 2; ++round)
    {
        std::vector<Color32> colors;
        for (int32_t i = 0; i < 200; ++i)
            colors.push_back({static_cast<uint8_t>(cluster(random) * 32 + jitter(random)),
                              static_cast<uint8_t>(cluster(random) * 32 + jitter(random)),
                              static_cast<uint8_t>(cluster(random) * 32 + jitter(random)), 255});
        const std::vector<Color32> reference = colors;
        const auto tree = Palette::BuildPalette(colors, 0);
        for (int32_t b = 0; b < 256; b += 11)
            for (int32_t g = 0; g < 256; g += 7)
                for (int32_t r = 0; r < 256; r += 5)
                {
                    const Color32 target{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                                         255};
                    Color32 found{};
                    const int32_t distance = tree->GetNearestColor(target, found);
                    ASSERT_EQ(distance, LinearNearestDistance(reference, target))
                        << "round " << round << " at " << r << "," << g << "," << b;
                    ASSERT_EQ(LinearNearestDistance({found}, target), distance);
                }
    }
}

TEST(FastColorPaletteTest, EmptyPaletteAnswersNoColour)
{
    std::vector<Color32> none;
    const auto tree = Palette::BuildPalette(none, 0);
    Color32 found{1, 2, 3, 4};
    EXPECT_EQ(tree->GetNearestColor({0, 0, 0, 255}, found), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(found, (Color32{1, 2, 3, 4}));
}

} // namespace
} // namespace km
