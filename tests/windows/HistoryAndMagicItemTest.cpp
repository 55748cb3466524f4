/*
 * Covers the paging of the player's history and the list of magic items that can be used. The
 * history window reads the player's backstory on a push and keeps its start line between pushes
 * unless it was left by the exit button. The item window works from a list that must be filled by
 * UpdateUsableMagicItems before the push, and picking a row hands the item to replaceable service
 * functions, which the tests fill with counters.
 */
#include "CreationFixture.h"

#include "rules/RulesServices.h"
#include "rules/items/ItemBuilder.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/TextLabel.h"
#include "windows/character/inventory/InventoryServices.h"
#include "windows/character/sheet/KorvanmerePlayerHistoryWindow.h"
#include "windows/character/sheet/KorvanmereUseMagicItemWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace km::fixtures {
namespace {

using History = KorvanmerePlayerHistoryWindow;
using UseItem = KorvanmereUseMagicItemWindow;

// The logbook picture and the picker; the fixture's player carries what
// each test gives it.
class HistoryAndMagicItemTest : public CreationFixture
{
protected:
    HistoryAndMagicItemTest()
    {
        WritePicture(History::nativeImgName, 320, 200, 196);
        WritePicker();
    }
    // The tests put lambdas into these shared services that refer to their own local variables, so
    // they must be gone before another test runs.
    ~HistoryAndMagicItemTest() override
    {
        InventoryServices::Reset();
        RulesServices::Reset();
    }

    void BackStory(size_t lines)
    {
        player->BackStory.clear();
        for (size_t i = 0; i < lines; ++i)
            player->BackStory.push_back("Line " + std::to_string(i + 1));
    }
    static ItemPtr Potion(int32_t stack)
    {
        ItemPtr potion = Make(ItemGroups::UselessItems1, 83);
        potion->stackCount = stack;
        return potion;
    }
    static ItemPtr Enchanted(std::vector<KorvanmereEnchantment> enchantments, int32_t templateIndex)
    {
        ItemPtr ring = Make(ItemGroups::Jewellery, templateIndex);
        ring->SetLegacyEnchantments(std::move(enchantments));
        return ring;
    }
};

TEST_F(HistoryAndMagicItemTest, TheHistoryPagesBy21Lines)
{
    struct Case
    {
        size_t lines;
        int32_t firstPage;
        bool turns;
    };
    // Placed around the page size: exactly 21 lines fill one page and leave nothing to turn to,
    // and one line more makes a second page.
    const Case cases[] = {{0, 0, false}, {21, 21, false}, {22, 21, true}};
    for (const Case& c : cases)
    {
        BackStory(c.lines);
        auto window = std::make_shared<History>(&ui->UserInterfaceManager());
        Push(window);
        ASSERT_TRUE(window->IsSetup());
        EXPECT_EQ(window->PageLines(), c.firstPage) << c.lines;
        EXPECT_FALSE(window->MovePreviousPage());
        // Without a further page the button leaves the start line at 0.
        window->NextPageButton_OnClick();
        EXPECT_EQ(window->PageStartLine(), c.turns ? 21 : 0) << c.lines;
        if (c.turns)
        {
            ASSERT_EQ(window->PageLabels().size(), 1u);
            EXPECT_EQ(window->PageLabels()[0]->Text(), "Line 22");
            EXPECT_EQ(window->PageLabels()[0]->Position(), Vector2(History::lineX, History::firstLineY));
        }
        // Takes the window down, so the next case starts with a new one and its own backstory.
        ui->UserInterfaceManager().PopWindow();
    }
}

TEST_F(HistoryAndMagicItemTest, ExitReturnsToTheFirstPageAndBackKeepsThePage)
{
    BackStory(30);
    auto window = std::make_shared<History>(&ui->UserInterfaceManager());
    Push(window);
    window->NextPageButton_OnClick();
    window->CancelWindow(); // the back control
    Frame();
    EXPECT_NE(Top(), window.get());
    // The backstory grew meanwhile: the page reads it again.
    player->BackStory.push_back("Line 31");
    Push(window);
    EXPECT_EQ(window->PageStartLine(), 21);
    // The second page now holds 31 - 21 = 10 lines, one more than before the window was closed.
    EXPECT_EQ(window->PageLines(), 10);
    window->ExitButton_OnClick();
    EXPECT_NE(Top(), window.get());
    Push(window);
    EXPECT_EQ(window->PageStartLine(), 0);
    EXPECT_EQ(window->PageLines(), 21);
}

TEST_F(HistoryAndMagicItemTest, OnlyPotionsAndCastWhenUsedItemsAreListedInTheirOrder)
{
    const ItemPtr plain = Make(ItemGroups::Jewellery, 135);
    const ItemPtr held = Enchanted({{EnchantmentTypes::CastWhenHeld, 1}}, 135);
    const ItemPtr used = Enchanted({{EnchantmentTypes::CastWhenHeld, 1}, {EnchantmentTypes::CastWhenUsed, 2}}, 133);
    const ItemPtr potions = Potion(3);
    // The items go in as plain, used, held, potions. Two of them drop out, and the rest keep this
    // order, so row 0 is the ring and row 1 the potions.
    for (const ItemPtr& item : {plain, used, held, potions})
        player->Items().AddItem(item);
    auto window = std::make_shared<UseItem>(&ui->UserInterfaceManager());
    EXPECT_EQ(window->UpdateUsableMagicItems(), 2);
    EXPECT_EQ(window->MagicUseItems(), (std::vector<ItemPtr>{used, potions}));
    Push(window);
    ASSERT_TRUE(window->IsSetup());
    EXPECT_EQ(window->ListBox().Count(), 2);

    // A potion from the stack: one goes, the window closes.
    int32_t drunk = 0;
    // Counts the calls and reports success each time, since the count is above 0 after the
    // increment.
    InventoryServices::DrinkPotion = [&](PlayerEntity&, KorvanmereCoreItem&) { return ++drunk > 0; };
    window->ItemPicked(1);
    EXPECT_NE(Top(), window.get());
    EXPECT_EQ(drunk, 1);
    // Three potions less the one drunk.
    EXPECT_EQ(potions->stackCount, 2);
    EXPECT_TRUE(window->MagicUseItems().empty()) << "the pop empties the list";

    // The enchanted item runs its Used payloads.
    std::vector<EnchantmentPayloadFlags> payloads;
    RulesServices::DoItemEnchantmentPayloads = [&](KorvanmereEntity&, EnchantmentPayloadFlags flags,
                                                   KorvanmereCoreItem&, ItemCollection*, int32_t) {
        payloads.push_back(flags);
        return 0;
    };
    // The first pick emptied the list, so it has to be filled again before the window returns; the
    // ring is still row 0.
    window->UpdateUsableMagicItems();
    Push(window);
    window->ItemPicked(0);
    // The ring also has a cast-when-held enchantment, yet using it asks for the Used payload
    // alone, and once.
    EXPECT_EQ(payloads, std::vector<EnchantmentPayloadFlags>{EnchantmentPayloadFlags::Used});
}

// The key that opens this window also closes it, so the window must not react to the key until it
// sees a new press.
TEST_F(HistoryAndMagicItemTest, TheUseItemKeyClosesOnlyAfterAPressSeenWhileOpen)
{
    player->Items().AddItem(Potion(1));
    auto window = std::make_shared<UseItem>(&ui->UserInterfaceManager());
    window->UpdateUsableMagicItems();
    Push(window);
    const auto key = static_cast<KeyCode>(input->GetBinding(InputManager::Actions::UseMagicItem));
    ASSERT_NE(key, KeyCode::None);
    // Reports the key as up, then lets frames pass: neither the release nor the waiting may close
    // the window.
    Input::ReportKey(key, false);
    Frame();
    Frame();
    EXPECT_EQ(Top(), window.get());
    Press(key);
    Frame();
    EXPECT_NE(Top(), window.get());
    EXPECT_EQ(player->Items().GetItemAt(0)->stackCount, 1) << "nothing was used";
}

} // namespace
} // namespace km::fixtures
