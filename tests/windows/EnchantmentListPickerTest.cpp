/*
 * Checks how the picker lays out its panels and how it treats enchantments forced by another one.
 * Adding an enchantment makes a panel and decides whether the scroll bar shows; the widths settle
 * in the updates that follow. A forced enchantment is tied to its power by the power's hash code,
 * which decides its colour, its share in the cost and how it can be removed.
 */
#include "CreationFixture.h"

#include "ui/elements/TextLabel.h"
#include "ui/elements/VerticalScrollBar.h"
#include "windows/character/elements/EnchantmentListPicker.h"

#include <gtest/gtest.h>

namespace km::fixtures {
namespace {

using Picker = EnchantmentListPicker;

// A picker of 80 x 60 units inside a screen-filling panel.
class EnchantmentListPickerTest : public CreationFixture
{
protected:
    EnchantmentListPickerTest()
    {
        picker = std::make_shared<Picker>();
        root->Components().Add(picker);
        picker->SetPosition(Vector2(10, 10));
        picker->SetSize(Vector2(80, 60));
    }

    // The key doubles as the display name. A parent of 0 makes an ordinary enchantment; any other
    // value is the hash code of the power that forces it.
    static EnchantmentSettings Power(const std::string& key, int32_t cost, std::string secondary = {},
                                     int32_t parent = 0)
    {
        EnchantmentSettings settings;
        settings.EffectKey = key;
        settings.PrimaryDisplayName = key;
        settings.SecondaryDisplayName = std::move(secondary);
        settings.EnchantCost = cost;
        settings.ParentEnchantment = parent;
        return settings;
    }
    void Fill(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            picker->AddEnchantment(Power("Power " + std::to_string(i), 10));
    }
    static float Width(const Picker::EnchantmentPanel& panel) { return panel.Size().x; }

    std::shared_ptr<Panel> root = std::make_shared<Panel>();
    std::shared_ptr<Picker> picker;
};

// Seven panels are the most shown without a bar. The bar takes 4 of the 80 units, so it stands at
// 76 and the panels shrink from 75 to 71.
TEST_F(EnchantmentListPickerTest, AnEighthPanelShowsTheBarAndNarrowsThePanels)
{
    Fill(7);
    EXPECT_FALSE(picker->Scroller().Enabled());
    EXPECT_EQ(Width(*picker->Panels()[0]), 75.0f);
    picker->AddEnchantment(Power("Power 7", 10));
    ASSERT_TRUE(picker->Scroller().Enabled());
    EXPECT_EQ(picker->Scroller().Position(), Vector2(76, 0));
    EXPECT_EQ(picker->Scroller().Size(), Vector2(4, 60));
    EXPECT_EQ(picker->Panels()[7]->RenderArea().width, 80.0f) << "taken before the bar showed";
    // The picker updates before its panels, and the new width is read after both; until then the
    // last panel has the area it was added with.
    picker->Update();
    for (const auto& panel : picker->Panels())
        panel->Update();
    EXPECT_EQ(Width(*picker->Panels()[0]), 71.0f);
    // Eight panels of 7 + 5: 96 units; the wheel steps 8, clamped to 36.
    EXPECT_EQ(picker->Scroller().TotalUnits(), 96);
    picker->MouseScrollDown();
    EXPECT_EQ(picker->Scroller().ScrollIndex(), 8);
    EXPECT_EQ(picker->Panels()[0]->Position(), Vector2(0, -6));
    for (int i = 0; i < 10; ++i)
        picker->MouseScrollDown();
    // The end is 96 units less the 60 shown, which is 36; eleven steps of 8 would have reached 88.
    EXPECT_EQ(picker->Scroller().ScrollIndex(), 36);

    // Clearing keeps the bar until the next add.
    picker->ClearEnchantments();
    EXPECT_EQ(picker->EnchantmentCount(), 0);
    EXPECT_TRUE(picker->Scroller().Enabled());
    picker->AddEnchantment(Power("Again", 1, "with a second line"));
    // The bar is judged again on adding, and a single panel fits without it.
    EXPECT_FALSE(picker->Scroller().Enabled());
    EXPECT_EQ(picker->Panels()[0]->Size().y, 12.0f);
    EXPECT_EQ(picker->Panels()[0]->SecondaryLabel().Text(), "  with a second line");
}

TEST_F(EnchantmentListPickerTest, ForcedEnchantmentsKeepTheirColourCostAndPlace)
{
    const EnchantmentSettings power = Power("Shield", 30);
    // The hash is taken from the same power that is added below, which is what links the two.
    const EnchantmentSettings side = Power("Drain", 10, {}, power.GetHashCode());
    picker->AddEnchantment(power);
    picker->AddEnchantment(side);
    picker->AddEnchantment(Power("Also forced", 5, {}, power.GetHashCode()));
    // False leaves the forced ones out and gives 30; true adds them, 30 + 10 + 5 = 45.
    EXPECT_EQ(picker->GetTotalEnchantmentCost(false), 30);
    EXPECT_EQ(picker->GetTotalEnchantmentCost(true), 45);
    EXPECT_TRUE(picker->ContainsEnchantment(side));
    EXPECT_TRUE(picker->ContainsEnchantmentKey("Drain"));
    EXPECT_FALSE(picker->ContainsEnchantmentKey("drain"));
    const Picker::EnchantmentPanel& forced = *picker->Panels()[1];
    EXPECT_EQ(forced.TextColor(), KorvanmereUI::KorvanmereForcedEnchantmentTextColor);
    EXPECT_EQ(forced.HighlightedTextColor(), KorvanmereUI::KorvanmereForcedEnchantmentTextColor);

    int32_t removed = 0;
    picker->OnRemoveItem.Add([&](Picker::EnchantmentPanel*) { ++removed; }).Release();
    // A click normally removes a panel's enchantment, but a forced one may go only along with its
    // power.
    picker->EnchantmentPanel_OnMouseClick(*picker->Panels()[1]);
    EXPECT_EQ(picker->EnchantmentCount(), 3) << "a forced one stays";
    // Takes out all that carry this parent hash, here two, and leaves the power itself, whose
    // parent is 0.
    picker->RemoveForcedEnchantments(power.GetHashCode());
    EXPECT_EQ(picker->GetEnchantments(), std::vector<EnchantmentSettings>{power});
    EXPECT_EQ(removed, 0) << "removing forced ones raises nothing";
}

} // namespace
} // namespace km::fixtures
