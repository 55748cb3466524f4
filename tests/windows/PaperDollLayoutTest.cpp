#include "rules/ItemsFixture.h"

#include "engine/render/Texture2D.h"
#include "ui/root/KorvanmereUI.h"
#include "windows/character/inventory/PaperDollLayout.h"

#include <gtest/gtest.h>

namespace km::fixtures {
namespace {

using namespace PaperDollLayout;

TEST(PaperDollLayoutTest, BackgroundFollowsSettingPlaceAndRegion)
{
    const std::string race = "SCBG01I0.IMG";
    struct Case
    {
        BackgroundPlace place;
        const char* expected;
    };
    const Case cases[] = {
        {{false, 0, 62, false, false, false}, "SCBG01I0.IMG"}, // setting off: the race's
        {{true, 0, 62, false, false, false}, "SCBG03I0.IMG"},  // region 0's digit
        {{true, 23, 62, false, false, false}, "SCBG06I0.IMG"},
        {{true, 61, 62, false, false, false}, "SCBG03I0.IMG"},
        {{true, 43, 62, false, true, false}, "SCBG07I0.IMG"}, // a dungeon wins over the digit 3
        {{true, 43, 62, true, true, true}, "SCBG04I0.IMG"},   // a town wins over everything
        {{true, 5, 62, false, false, true}, "SCBG08I0.IMG"},  // a graveyard
        {{true, -1, 62, true, false, false}, "SCBG01I0.IMG"}, // no region
        {{true, 40, 40, false, false, false}, "SCBG01I0.IMG"}, // beyond the map's regions
        {{true, 62, 70, false, false, false}, "SCBG01I0.IMG"}, // beyond the digits
    };
    for (const Case& c : cases)
        EXPECT_EQ(BackgroundName(c.place, race), c.expected) << c.place.regionIndex;
}

TEST(PaperDollLayoutTest, ArmourValuesAndColours)
{
    struct Case
    {
        int32_t armor, decreased, increased, shown;
        Color colour;
    };
    const Case cases[] = {
        {100, 0, 0, 0, KorvanmereUI::KorvanmereDefaultTextColor},
        {40, 0, 0, 12, KorvanmereUI::KorvanmereDefaultTextColor},
        {37, 0, 0, 12, KorvanmereUI::KorvanmereDefaultTextColor}, // 63 / 5 truncates
        {110, 0, 0, -2, KorvanmereUI::KorvanmereDefaultTextColor},
        {40, 3, 0, 15, KorvanmereUI::KorvanmereCoreStatIncreasedTextColor},
        {40, 0, 5, 7, KorvanmereUI::KorvanmereCoreStatDrainedTextColor},
        {40, 2, 2, 12, KorvanmereUI::KorvanmereDefaultTextColor},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ArmourValueShown(c.armor, c.decreased, c.increased), c.shown) << c.armor;
        EXPECT_EQ(ArmourValueColour(c.decreased, c.increased), c.colour) << c.decreased << " " << c.increased;
    }
}

TEST(PaperDollLayoutTest, ScreenRectanglesScaleIntoTheTarget)
{
    // The renderer's scale 8 target and a scale 1 one.
    EXPECT_EQ(TargetRect(Rect(210, 18, 30, 40), Vector2Int(880, 1472)), Rect(80, 80, 240, 320));
    EXPECT_EQ(TargetRect(Rect(210, 18, 30, 40), Vector2Int(110, 184)), Rect(10, 10, 30, 40));
    EXPECT_EQ(TargetRect(Rect(200, 8, 110, 184), Vector2Int(880, 1472)), Rect(0, 0, 880, 1472));
}

class PaperDollHitTest : public ItemsFixture
{
protected:
    // A texture 2 x 2 whose top row (drawn first, rows count from the
    // bottom) is opaque only on the left.
    static std::shared_ptr<Texture2D> HalfOpaqueTop()
    {
        const Color32 clear(0, 0, 0, 0), solid(255, 255, 255, 255);
        return std::make_shared<Texture2D>(2, 2, std::vector<Color32>{solid, solid, solid, clear});
    }
    static std::shared_ptr<Texture2D> Opaque()
    {
        const Color32 solid(255, 255, 255, 255);
        return std::make_shared<Texture2D>(2, 2, std::vector<Color32>(4, solid));
    }
    static ItemPtr In(EquipSlots slot)
    {
        ItemPtr item = Make(ItemGroups::Armor, Armor::Cuirass);
        item->SetEquipSlot(slot);
        return item;
    }
};

TEST_F(PaperDollHitTest, LaterOpaquePixelsWinAndTransparentOnesFallThrough)
{
    const Vector2Int size(110, 184);
    std::vector<ItemElement> layout = {
        {In(EquipSlots::ChestClothes), Rect(10, 10, 20, 20), Opaque()},
        {In(EquipSlots::ChestArmor), Rect(10, 10, 20, 20), HalfOpaqueTop()},
        {nullptr, Rect(0, 0, 110, 184), Opaque()}, // the body answers nothing
    };
    struct Case
    {
        float x, y;
        uint8_t slot;
    };
    const Case cases[] = {
        {12, 12, static_cast<uint8_t>(EquipSlots::ChestArmor)},   // top left: opaque on the later
        {25, 12, static_cast<uint8_t>(EquipSlots::ChestClothes)}, // top right: transparent on the later
        {25, 25, static_cast<uint8_t>(EquipSlots::ChestArmor)},
        {30, 12, noEquipIndex}, // the right edge is outside
        {5, 5, noEquipIndex},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetEquipIndex(layout, c.x, c.y, size), c.slot) << c.x << ", " << c.y;

    // At scale 8 the same doll point hits the same pixel.
    for (ItemElement& element : layout)
        element.rect = Rect(element.rect.x * 8, element.rect.y * 8, element.rect.width * 8, element.rect.height * 8);
    for (const Case& c : cases)
        EXPECT_EQ(GetEquipIndex(layout, c.x, c.y, Vector2Int(880, 1472)), c.slot) << c.x << ", " << c.y;
}

} // namespace
} // namespace km::fixtures
