/*
 * Tests which sub-map arrows a region offers and how clicks move between its pictures. A probe
 * derived from the window selects a region directly, then the test clicks the two arrows in turn
 * and records the picture index after each click.
 */
#include "maps/travel/KorvanmereTravelMapWindow.h"
#include "ui/elements/Button.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// The map's sub-map arrows on a region of one, two or four pictures, without
// the classic pictures (the buttons alone).
class ArrowProbe : public KorvanmereTravelMapWindow
{
public:
    ArrowProbe() : KorvanmereTravelMapWindow(nullptr) { SetupButtons(); }
    void Show(int32_t region)
    {
        // The picture names and the index are set before the arrows, whose state depends on the
        // number of pictures in the selected region.
        selectedRegion = region;
        selectedRegionMapNames = GetRegionMapNames(region);
        mapIndex = 0;
        SetupArrowButtons();
    }
};

TEST(TravelMapArrowsTest, ArrowsShowByPictureCountAndCycleTheSubMaps)
{
    struct Case
    {
        int32_t region;
        bool horizontal, vertical;
        // With four pictures the horizontal arrow moves the index by 1 and the vertical one by 2,
        // each back and forth: 0, 1, 3, 2, 0. With two pictures only the horizontal clicks count,
        // giving 1, 1, 0, 0.
        std::vector<int32_t> horizontalThenVertical; // indices after: right, down, left, up
    };
    const Case cases[] = {
        {17, false, false, {0, 0, 0, 0}},
        {0, true, false, {1, 1, 0, 0}},
        {1, true, true, {1, 3, 2, 0}},
        {16, true, true, {1, 3, 2, 0}},
    };
    for (const Case& c : cases)
    {
        ArrowProbe map;
        map.Show(c.region);
        EXPECT_EQ(map.HorizontalArrowButton()->Enabled(), c.horizontal) << c.region;
        EXPECT_EQ(map.VerticalArrowButton()->Enabled(), c.vertical) << c.region;
        std::vector<int32_t> indices;
        for (Button* arrow : {map.HorizontalArrowButton(), map.VerticalArrowButton(), map.HorizontalArrowButton(),
                              map.VerticalArrowButton()})
        {
            // The handler is called directly, so disabled arrows are exercised too and must leave
            // the index alone.
            map.ArrowButtonClickHandler(arrow, Vector2());
            indices.push_back(map.MapIndex());
        }
        EXPECT_EQ(indices, c.horizontalThenVertical) << c.region;
    }
}

} // namespace
} // namespace km
