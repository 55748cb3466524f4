/*
 * Checks the spell book window in its shop mode: which spells are offered, at what price, and what
 * a purchase changes. SetUp puts the spell table on disk, has the broker rebuild from it and
 * registers the custom offer, all before Open creates the window that lists them. The trade price
 * comes from an override that calls the fixture's price function, so a test can swap that function
 * while the window is open. The tests then select a row, press the buy button and read the
 * resulting box.
 */
#include "SpellWindowsFixture.h"

#include "ui/elements/ListBox.h"
#include "ui/elements/TextLabel.h"
#include "windows/services/spells/KorvanmereSpellBookWindow.h"

#include <gtest/gtest.h>

namespace km::fixtures {
namespace {

using Window = KorvanmereSpellBookWindow;

// A guild's shop over the classic table of four spells (one hidden by its
// "!", one without an effect the game knows) and a custom offer that shares
// a standard spell's name; the trade price is a formula of the test's.
class SpellBookBuyModeTest : public SpellWindowsFixture
{
protected:
    void SetUp() override
    {
        // The table is not in name order, Ward Spell standing before Ember Dart, so the order test
        // cannot pass on an unsorted list.
        std::vector<SpellRecordData> spells{MakeSpell(0, "Ward Spell", 61, 0), MakeSpell(1, "Ember Dart", 60, 0),
                                            MakeSpell(2, "!Hidden", 60, 0), MakeSpell(3, "Broken", 70, 0)};
        fixtures::WriteFile(Classic() / "SPELLS.STD", EncodeSpellsFile(spells));
        broker->RebuildStandardSpells();
        EntityEffectBroker::CustomSpellBundleOffer offer;
        offer.Key = "Mod-Ember";
        offer.Usage = EntityEffectBroker::CustomSpellBundleOfferUsage::SpellsForSale;
        offer.BundleSetttings = Spell("Ember Dart", {Entry("Test-Bolt", 4)});
        broker->RegisterCustomSpellBundleOffer(offer);
        FormulaHelper::RegisterOverride(MakeMod("Prices", 1), "CalculateTradePrice",
                                        [this](int32_t cost, int32_t, bool) { return price(cost); });
    }
    void Open()
    {
        // The trailing true opens the window for buying; the spellbook tests pass false in the
        // same place.
        window = std::dynamic_pointer_cast<Window>(UIWindowFactory::GetInstanceWithArgs(
            UIWindowType::SpellBook, {static_cast<IUserInterfaceManager*>(&ui->UserInterfaceManager()),
                                      std::shared_ptr<IUserInterfaceWindow>(), true}));
        ASSERT_NE(window, nullptr);
        Push(window);
    }
    void Select(int32_t index) { window->SpellsListBox().SelectIndex(index); }
    // The offer text shown for the selected spell; the box is closed again.
    std::string Offer()
    {
        // The text is copied while the box is still up. Popping the box puts the window back on
        // top, so Offer can be called repeatedly in a loop.
        window->BuyButton_OnMouseClick();
        Frame();
        const std::string text = BoxText();
        if (TopBox())
        {
            ui->UserInterfaceManager().PopWindow();
            Frame();
        }
        return text;
    }
    // The first game minute of a day whose holiday (in region 0) is the given one.
    static uint32_t DayOfHoliday(int32_t holiday)
    {
        // Day 3 would give 3 * 1440 + 600 = 4920, ten hours into that day. A day that is found
        // yields at least 600, which leaves 0 free to mean that no day matched.
        for (uint32_t day = 0; day < 720; ++day)
            if (FormulaHelper::GetHolidayId(day * 1440u, 0) == holiday)
                return day * 1440u + 600u;
        return 0;
    }

    // Turns the cost given to the override into the trade price; unless a test replaces it, the
    // two are equal.
    std::function<int32_t(int32_t)> price = [](int32_t cost) { return cost; };
    std::shared_ptr<Window> window;
};

TEST_F(SpellBookBuyModeTest, OffersTheConvertibleSpellsInAStableNameOrder)
{
    Open();
    const std::vector<EffectBundleSettings>& offered = window->OfferedSpells();
    // Four table spells less the hidden and the broken one, plus the custom offer, make three
    // rows.
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered[0].Name, "Ember Dart");
    EXPECT_EQ(offered[0].StandardSpellIndex, std::optional<int32_t>(1)) << "the table's comes before the offer";
    EXPECT_EQ(offered[1].Name, "Ember Dart");
    EXPECT_FALSE(offered[1].StandardSpellIndex.has_value());
    EXPECT_EQ(offered[2].Name, "Ward Spell");
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(window->SpellsListBox().GetItem(i).textLabel->Text(),
                  std::to_string(Points(offered[static_cast<size_t>(i)])) + " - " + offered[static_cast<size_t>(i)].Name);
    EXPECT_EQ(window->MagickaLabel(), nullptr);
    EXPECT_EQ(window->GoldLabel()->Text(), std::to_string(player->GetGoldAmount()));
}

TEST_F(SpellBookBuyModeTest, ThePriceIsFourTimesThePointsAndHalvedOnTheHoliday)
{
    Open();
    const auto points = [&](int32_t index) {
        const EffectBundleSettings& spell = window->OfferedSpells()[static_cast<size_t>(index)];
        return FormulaHelper::CalculateTotalEffectCosts(spell.Effects, spell.TargetType, nullptr, false)
            .spellPointCost;
    };
    Select(1);
    EXPECT_EQ(window->PresentedCost(), 4 * points(1));
    EXPECT_EQ(window->PriceLabel()->Text(), std::to_string(4 * points(1)));
    const uint32_t holiday = DayOfHoliday(Window::holidayHalfPrice);
    ASSERT_NE(holiday, 0u);
    // The clock is moved before row 2 is selected, so its cost is worked out on the holiday.
    SetMinute(holiday);
    Select(2);
    // With 5 points the cost is 20, halved to 10; with 0 points the lower bound keeps it at 1.
    EXPECT_EQ(window->PresentedCost(), std::max((4 * points(2)) >> 1, 1));
}

TEST_F(SpellBookBuyModeTest, TheOfferTextFollowsThePriceAgainstThePresentedCost)
{
    // Without a spellbook and enough gold the button would bring up a refusal in place of the
    // offer.
    GiveSpellbookItem();
    player->SetGoldPieces(100000);
    Open();
    Select(0);
    const int32_t presented = window->PresentedCost();
    // From 8 upwards the four prices below are distinct: 8 gives a half of 4 and three quarters of
    // 6, hence the prices 3, 4, 5 and 6.
    ASSERT_GE(presented, 8);
    struct Case
    {
        int32_t price;
        const char* text;
    };
    // The quarter is rounded down before it is subtracted, so 10 gives 10 - 2 = 8 as the upper
    // limit and 5 as the lower.
    const int32_t half = presented >> 1, threeQuarters = presented - (presented >> 2);
    for (const Case c : {Case{half - 1, "A bargain at "}, Case{half, "Yours for "},
                         Case{threeQuarters - 1, "Yours for "}, Case{threeQuarters, "That will be "}})
    {
        // The price is captured by value because the function stays in the fixture after this
        // iteration's case is gone.
        price = [p = c.price](int32_t) { return p; };
        EXPECT_EQ(Offer(), c.text + std::to_string(c.price) + ".") << c.price;
    }
}

TEST_F(SpellBookBuyModeTest, ABuyerNeedsASpellbookAndTheGoldWithLettersOfCreditFirst)
{
    Open();
    Select(2);
    price = [](int32_t) { return 300; };
    player->SetGoldPieces(1000);
    // 1000 gold would cover the price of 300, so this refusal shows that the spellbook is checked
    // before the gold.
    EXPECT_EQ(Offer(), "You have no spellbook.");
    GiveSpellbookItem();
    player->SetGoldPieces(299);
    EXPECT_EQ(Offer(), "You cannot afford it.");

    // 100 loose gold and a letter of 250: the letter pays first.
    player->SetGoldPieces(100);
    ItemPtr letter = ItemBuilder::CreateItem(ItemGroups::MiscItems, 275);
    ASSERT_NE(letter, nullptr);
    letter->value = 250;
    player->Items().AddItem(letter);
    ASSERT_EQ(player->GetGoldAmount(), 350);
    // Offer would close the box, but ConfirmTrade_OnButtonClick has to be given it while it is
    // open.
    window->BuyButton_OnMouseClick();
    Frame();
    window->ConfirmTrade_OnButtonClick(TopBox().get(), MessageBoxButtons::Yes);
    Frame();
    // The letter covers 250 of the 300 and coins the other 50, leaving 50 loose. Had the coins
    // gone first, the total would also be 50 but no loose gold would remain, so both figures are
    // checked.
    EXPECT_EQ(player->GoldPieces(), 50);
    EXPECT_EQ(player->GetGoldAmount(), 50);
    ASSERT_EQ(player->SpellbookCount(), 1);
    EXPECT_EQ(player->GetSpells()[0], window->OfferedSpells()[2]);
    EXPECT_EQ(window->GoldLabel()->Text(), "50");
    EXPECT_EQ(Top(), window.get()) << "the shop stays open";
}

} // namespace
} // namespace km::fixtures
