/*
 * Drives the trade window through buying, selling, stealing, identifying and repairing, calling
 * its click handlers directly and answering its message boxes by raising their button event. A
 * fixture supplies pictures, offer texts, a shelf and a player with known gold and skills, so that
 * prices can be stated as exact numbers. Goods move from the shelf or the player into the window,
 * and from there on to their new owner or back. Dice, formulas, services and the clock are shared
 * by the whole program, so each change to them has to be undone or made again for the next case. A
 * second fixture adds damaged items and the passing of time for the repair counter.
 */
#include "CreationFixture.h"

#include "fixtures/images/TextureFileWriter.h"
#include "windows/character/creation/CreationSupport.h"

#include <fmt/format.h>

#include "player/activation/ActivationServices.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/formulas/FormulaProvider.h"
#include "rules/items/ItemBuilder.h"
#include "rules/items/ItemEquipTable.h"
#include "rules/items/ItemRepairData_v1.h"
#include "rules/items/RulesItemServices.h"
#include "core/settings/SettingsManager.h"
#include "time/WorldTime.h"
#include "scene/GameRulesServices.h"
#include "scene/loot/KorvanmereLoot.h"
#include "engine/render/Texture2D.h"
#include "ui/elements/Button.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/UIWindowFactory.h"
#include "utility/Dice100.h"
#include "windows/character/elements/ItemListScroller.h"
#include "windows/character/inventory/PaperDoll.h"
#include "windows/character/trade/KorvanmereTradeWindow.h"
#include "windows/character/trade/TradeRegistration.h"
#include "windows/character/trade/TradeServices.h"

#include "social/guilds/FightersGuild.h"
#include "social/guilds/MagesGuild.h"

#include <gtest/gtest.h>

#include <tuple>

namespace km::fixtures {
namespace {

using Window = KorvanmereTradeWindow;
using Modes = Window::WindowModes;
using Actions = KorvanmereInventoryWindow::ActionModes;
using BuildingTypes = KMLocation::BuildingTypes;

// The inventory's pictures and the five trade button columns, the cost
// strip, and offers whose text names their record. The player trades at a
// general store of quality 10 with a purse of 1000 gold; every item is worth
// 50 (a cost of 100 at that quality) and pictured by TEXTURE.204.
class TradeWindowTest : public CreationFixture
{
protected:
    // All files must be written before a window opens. The paper doll's renderer is shared between
    // windows, so it is reset both here and in the destructor.
    TradeWindowTest()
    {
        PaperDoll::ResetSharedRenderer();
        WritePicture(KorvanmereInventoryWindow::baseTextureName, 320, 200, 60);
        WritePicture(KorvanmereInventoryWindow::goldTextureName, 320, 200, 140);
        WritePicture(KorvanmereInventoryWindow::infoTextureName, 320, 200, 36);
        WritePicture(ItemListScroller::redArrowsTextureName, 9, 152, 90);
        WritePicture(ItemListScroller::greenArrowsTextureName, 9, 152, 91);
        for (const char* name : {Window::buyButtonsTextureName, Window::sellButtonsTextureName,
                                 Window::repairButtonsTextureName, Window::identifyButtonsTextureName})
            WritePicture(name, 39, 190, 62);
        WritePicture(Window::sellButtonsGoldTextureName, 39, 190, 142);
        WritePicture(Window::costPanelTextureName, 111, 9, 34);
        TextureFileWriter archive;
        TextureRecordLayout record;
        record.width = 10;
        record.height = 8;
        // One frame of 10 by 8 pixels, which makes 80 bytes, all with the same colour index. It
        // becomes record 0, the one Goods() points at.
        record.frames = {std::vector<uint8_t>(80, 40)};
        archive.records.push_back(record);
        fixtures::WriteFile(Classic() / "TEXTURE.204", archive.Build());
        TextRscWriter text;
        // Each text carries its own id and the price, so a box reading "Offer 262 for 75" proves
        // both which record was picked and which amount was filled in.
        for (uint16_t id = 260; id <= 265; ++id)
            text.TextRecord(id, "Offer " + std::to_string(id) + " for %a");
        text.TextRecord(Window::NotEnoughGoldId, "Too poor.");
        WriteText(text);
        GameRulesServices::ItemServicesSource = [] {
            return static_cast<IItemServices*>(&RulesItemServices::Instance());
        };
        player->SetGoldPieces(1000);
        // Zero skill is the starting point for the prices: goods of cost 100 are then bought for
        // 75 and sold for 33.
        SetSkills(0);
    }
    ~TradeWindowTest() override
    {
        // A dice source may capture a test's local variables by reference, so it is dropped before
        // anything else can roll.
        Dice100::SetSource(nullptr);
        ActivationServices::Reset();
        UIWindowFactory::Reset();
        PaperDoll::ResetSharedRenderer();
        GameRulesServices::Reset();
    }

    // Prices depend on Mercantile and on Personality. Both get the same value, so that one number
    // describes a price case.
    void SetSkills(int16_t value)
    {
        player->Skills().SetPermanentSkillValue(KMCareer::Skills::Mercantile, value);
        player->Stats().SetPermanentStatValue(KMCareer::Stats::Personality, value);
    }

    // The item belongs to nobody yet: the caller puts it on the shelf or passes it to Carry(). A
    // stack holds that many units, with the value of 50 meant for one unit.
    static ItemPtr Goods(ItemGroups group, int32_t templateIndex, int32_t stack = 1)
    {
        ItemPtr item = Make(group, templateIndex);
        item->playerTextureArchive = item->worldTextureArchive = 204;
        item->playerTextureRecord = item->worldTextureRecord = 0;
        item->value = 50;
        item->stackCount = stack;
        return item;
    }
    // Returns the same item that was added, so that a test can create and carry it in one
    // expression and still track it later.
    ItemPtr Carry(ItemPtr item)
    {
        player->Items().AddItem(item);
        return item;
    }

    // Returns a window that is on top, has its shop record and shows no box. The goods a test
    // wants listed may be put on the shelf before or after, but after needs a Refresh.
    std::shared_ptr<Window> Open(Modes mode, BuildingTypes type = BuildingTypes::GeneralStore, IGuild* guild = nullptr)
    {
        auto window = std::make_shared<Window>(&ui->UserInterfaceManager(), nullptr, mode, guild);
        // The window works on the fixture's shelf itself and not on a copy, so it must be set
        // before the push builds the lists.
        window->SetMerchantItems(&shelf);
        // No enter/exit component here: the push finds no shop and says
        // so; the shop's record comes in by hand.
        Push(window);
        // The complaint about the missing shop is checked and then closed, or later calls to
        // BoxText() and Answer() would meet this box instead of the one under test.
        EXPECT_EQ(BoxText(), CreationSupport::InternalText("oldSaveNoTrade"));
        if (TopBox())
            ui->UserInterfaceManager().PopWindow();
        Frame();
        DiscoveredBuilding shop;
        shop.buildingKey = 7;
        // Quality enters the cost: at 10, an item of value 50 costs 100.
        shop.quality = 10;
        shop.displayName = "The Copper Kettle";
        shop.buildingType = type;
        SetShop(*window, shop);
        return window;
    }
    // The shop's record as the push copies it from the enter/exit component.
    static void SetShop(Window& window, const DiscoveredBuilding& shop)
    {
        window.SetBuildingDiscoveryData(shop);
        // The filter by building type applies to ordinary selling alone. The other modes keep
        // whatever groups the window chose.
        if (window.WindowMode() == Modes::Sell)
            window.SetItemTypesAccepted(Window::StoreBuysItemType(shop.buildingType));
        // The lists were built during the push, when the shop was unknown, and have to be filtered
        // again with the record in place.
        window.Refresh(false);
    }

    // Joins the labels without a separator and gives an empty string when no box is on top, so
    // comparing it with a text also checks that a box is there.
    std::string BoxText() const
    {
        std::string text;
        if (const auto box = TopBox())
            for (const auto& label : box->Label()->TextLabels())
                text += label->Text();
        return text;
    }
    // Raises the box's button event without a mouse click. The fatal assertion leaves only this
    // helper, and the calling test goes on.
    void Answer(MessageBoxButtons button)
    {
        const auto box = TopBox();
        ASSERT_NE(box, nullptr);
        box->OnButtonClick().Raise(box.get(), button);
    }

    // The window takes goods from here into its basket and puts them back when it closes unpaid,
    // so the shelf must outlive the windows opened on it.
    ItemCollection shelf;
};

TEST_F(TradeWindowTest, BuyingTakesTheGoldAndGivesTheItem)
{
    const ItemPtr sword = Goods(ItemGroups::Weapons, static_cast<int32_t>(Weapons::Longsword));
    shelf.AddItem(sword);
    const auto window = Open(Modes::Buy);
    ASSERT_TRUE(window->IsSetup());
    EXPECT_EQ(window->SelectedActionMode(), Actions::Select);
    EXPECT_EQ(window->RemoteItemsFiltered(), std::vector<ItemPtr>{sword});
    EXPECT_FALSE(window->ModeActionButton()->Enabled()) << "nothing picked";
    std::vector<std::tuple<Modes, int32_t, int32_t>> trades;
    // Records each completed trade as mode, units and value. A list, unlike a single variable,
    // also shows that the refused offer raised nothing.
    window->OnTrade().Add([&](Modes mode, int32_t units, int32_t value) { trades.emplace_back(mode, units, value); })
        .Release();

    // A pick goes into the basket and shows on the player's side first,
    // worn at once; the strip shows the cost and the purse.
    window->RemoteItemListScroller_OnItemClick(sword, Actions::Select);
    // Picking moves the sword instead of copying it: the shelf is empty while the basket holds it,
    // and no gold has changed hands.
    EXPECT_TRUE(window->BasketItems().Contains(sword.get()));
    EXPECT_EQ(shelf.Count(), 0);
    EXPECT_TRUE(sword->IsEquipped());
    EXPECT_EQ(window->CostLabel()->Text(), "100");
    EXPECT_EQ(window->GoldLabel()->Text(), "1000");
    EXPECT_TRUE(window->ModeActionButton()->Enabled());

    // No changes nothing and keeps the window.
    window->DoModeAction();
    // The box names the price and not the cost: 75 for goods of cost 100 at zero skill.
    EXPECT_EQ(BoxText(), "Offer 262 for 75");
    Answer(MessageBoxButtons::No);
    EXPECT_EQ(Top(), window.get());
    EXPECT_EQ(player->GoldPieces(), 1000);

    window->DoModeAction();
    Answer(MessageBoxButtons::Yes);
    EXPECT_EQ(Top(), window.get()) << "the box closed, the shop stays";
    // 1000 minus the price of 75. The label's cost of 100 is not what is paid.
    EXPECT_EQ(player->GoldPieces(), 925);
    EXPECT_TRUE(player->Items().Contains(sword.get()));
    EXPECT_EQ(window->BasketItems().Count(), 0);
    EXPECT_EQ(trades, (std::vector<std::tuple<Modes, int32_t, int32_t>>{{Modes::Buy, 1, 75}}));

    // Leaving keeps what was paid for.
    ui->UserInterfaceManager().PopWindow();
    EXPECT_TRUE(player->Items().Contains(sword.get()));
    EXPECT_EQ(shelf.Count(), 0);
}

TEST_F(TradeWindowTest, PricesFollowMercantileAndPersonalityAndPickTheOffer)
{
    // The offer text depends on where the price lies against the cost. For a cost of 100, buying
    // at 37 is below half and gives 260, 56 is below three quarters and gives 261, and 75 sits
    // right on three quarters and gives 262. When selling, 33 is below half and gives 263, while
    // 50 and 67 both give 264.
    struct Case
    {
        Modes mode;
        int16_t skill;
        int32_t price;
        int32_t record;
    };
    // Goods of cost 100 at quality 10: the price against halves and quarters.
    const Case cases[] = {
        {Modes::Buy, 0, 75, 262},   {Modes::Buy, 50, 56, 261},  {Modes::Buy, 100, 37, 260},
        {Modes::Sell, 0, 33, 263},  {Modes::Sell, 50, 50, 264}, {Modes::Sell, 100, 67, 264},
    };
    for (const Case& c : cases)
    {
        SetSkills(c.skill);
        const ItemPtr sword = Goods(ItemGroups::Weapons, static_cast<int32_t>(Weapons::Longsword));
        // Opened before the goods exist, hence the refresh in both branches after they are added.
        const auto window = Open(c.mode);
        if (c.mode == Modes::Buy)
        {
            shelf.AddItem(sword);
            window->Refresh(false);
            window->RemoteItemListScroller_OnItemClick(sword, Actions::Remove);
        }
        else
        {
            Carry(sword);
            window->Refresh(false);
            window->LocalItemListScroller_OnItemClick(sword, Actions::Select);
        }
        // The cost must be the same 100 in every case, so that only the skill can explain a
        // different price.
        ASSERT_EQ(window->Cost(), 100) << c.skill;
        EXPECT_EQ(window->GetTradePrice(), c.price) << static_cast<int>(c.mode) << " " << c.skill;
        window->DoModeAction();
        EXPECT_EQ(BoxText(), fmt::format("Offer {0} for {1}", c.record, c.price));
        Answer(MessageBoxButtons::No);
        // The offer was refused, so closing hands the sword back to its owner. Both collections
        // are therefore emptied after the pop, not before it.
        ui->UserInterfaceManager().PopWindow();
        player->Items().Clear();
        shelf.Clear();
    }
}

TEST_F(TradeWindowTest, AModsPriceFormulaReachesTheShop)
{
    // The override is found by the formula's name and must have its exact signature of three
    // integers. It answers 9 where the normal formula would give 100.
    FormulaHelper::RegisterOverride(std::make_shared<const FormulaProvider>("Prices", 1), "CalculateCost",
                                    [](int32_t, int32_t, int32_t) -> int32_t { return 9; });
    const ItemPtr sword = Goods(ItemGroups::Weapons, static_cast<int32_t>(Weapons::Longsword), 1);
    shelf.AddItem(sword);
    const auto window = Open(Modes::Buy);
    window->RemoteItemListScroller_OnItemClick(sword, Actions::Remove);
    EXPECT_EQ(window->Cost(), 9);
    // Overrides are global, so the normal formula is put back for the tests that follow.
    FormulaHelper::Reset();
}

TEST_F(TradeWindowTest, NotEnoughGoldShowsTheRecordAndChangesNothing)
{
    // The price would be 75, well above a purse of 10.
    player->SetGoldPieces(10);
    const ItemPtr sword = Goods(ItemGroups::Weapons, static_cast<int32_t>(Weapons::Longsword));
    shelf.AddItem(sword);
    const auto window = Open(Modes::Buy);
    window->RemoteItemListScroller_OnItemClick(sword, Actions::Remove);
    window->DoModeAction();
    EXPECT_EQ(BoxText(), "Too poor.");
    ui->UserInterfaceManager().PopWindow();
    EXPECT_EQ(player->GoldPieces(), 10);
    // The refusal does not empty the basket. The player may take something out or come back with
    // more gold.
    EXPECT_TRUE(window->BasketItems().Contains(sword.get()));
}

TEST_F(TradeWindowTest, HolidaysHalveBasketLines)
{
    // Merchants' festival (29) on day 190, the mages' tales (38) on day
    // 243, the warriors' festival (49) on day 320, everywhere.
    MagesGuild mages;
    FightersGuild fighters;
    IGuild* magesGuild = &mages;
    IGuild* fightersGuild = &fighters;
    struct Case
    {
        int32_t day;
        // Null stands for an ordinary shop. A guild changes which holiday counts, as the table
        // below shows.
        IGuild* guild;
        ItemGroups group;
        int32_t templateIndex;
        int32_t cost;
    };
    const int32_t sword = static_cast<int32_t>(Weapons::Longsword);
    const int32_t ruby = static_cast<int32_t>(Gems::Ruby);
    // Each holiday appears with a case that just misses it. Day 190 halves gems in a shop but not
    // at the fighters' guild, day 243 halves them at the mages' guild alone, and day 320 halves
    // weapons but not gems, and only outside the guild. Day 191 is an ordinary day.
    const Case cases[] = {
        {190, nullptr, ItemGroups::Gems, ruby, 50},       {190, fightersGuild, ItemGroups::Gems, ruby, 100},
        {243, magesGuild, ItemGroups::Gems, ruby, 50},    {243, fightersGuild, ItemGroups::Gems, ruby, 100},
        {243, nullptr, ItemGroups::Gems, ruby, 100},      {320, nullptr, ItemGroups::Weapons, sword, 50},
        {320, nullptr, ItemGroups::Gems, ruby, 100},      {320, fightersGuild, ItemGroups::Weapons, sword, 100},
        {191, nullptr, ItemGroups::Weapons, sword, 100},
    };
    for (const Case& c : cases)
    {
        // A year has 360 days of 1440 minutes, which is 518400. Days count from 1, so day 190 adds
        // 189 whole days after two full years, and 600 minutes make it ten in the morning.
        SetMinute(2u * 518400u + static_cast<uint32_t>(c.day - 1) * 1440u + 600u);
        const ItemPtr item = Goods(c.group, c.templateIndex);
        shelf.AddItem(item);
        const auto window = Open(Modes::Buy, BuildingTypes::GeneralStore, c.guild);
        window->RemoteItemListScroller_OnItemClick(item, Actions::Remove);
        EXPECT_EQ(window->Cost(), c.cost) << "day " << c.day;
        ui->UserInterfaceManager().PopWindow();
        shelf.Clear();
    }
    // An odd line halves down.
    SetMinute(2u * 518400u + 189u * 1440u + 600u);
    // Half of 25 is 12.5. The expected 12 shows that the half is cut off and not rounded up.
    const ItemPtr cheap = Goods(ItemGroups::Gems, ruby);
    FormulaHelper::RegisterOverride(std::make_shared<const FormulaProvider>("Prices", 1), "CalculateCost", [](int32_t, int32_t, int32_t) -> int32_t { return 25; });
    shelf.AddItem(cheap);
    const auto window = Open(Modes::Buy);
    window->RemoteItemListScroller_OnItemClick(cheap, Actions::Remove);
    EXPECT_EQ(window->Cost(), 12);
    FormulaHelper::Reset();
}

TEST_F(TradeWindowTest, SellingCountsStacksAndTheShopBuysOnlyItsGroups)
{
    const ItemPtr arrows = Carry(Goods(ItemGroups::Weapons, static_cast<int32_t>(Weapons::Arrow), 3));
    const ItemPtr ruby = Carry(Goods(ItemGroups::Gems, static_cast<int32_t>(Gems::Ruby)));
    {
        const auto window = Open(Modes::Sell);
        EXPECT_EQ(window->LocalItemsFiltered(), std::vector<ItemPtr>{arrows}) << "a general store takes no gems";
        window->LocalItemListScroller_OnItemClick(arrows, Actions::Select);
        // Three arrows at 100 each, because selling multiplies by the stack.
        EXPECT_EQ(window->Cost(), 300);
        ui->UserInterfaceManager().PopWindow();
        EXPECT_TRUE(player->Items().Contains(arrows.get())) << "leaving returns what was put up";
    }
    {
        const auto window = Open(Modes::Sell, BuildingTypes::Tavern);
        // Both tabs are tried, so that an empty list cannot come from looking at the wrong page.
        window->SelectTabPage(KorvanmereInventoryWindow::TabPages::ClothingAndMisc);
        EXPECT_TRUE(window->LocalItemsFiltered().empty());
        window->SelectTabPage(KorvanmereInventoryWindow::TabPages::WeaponsAndArmor);
        EXPECT_TRUE(window->LocalItemsFiltered().empty()) << "a building without a row buys nothing";
        ui->UserInterfaceManager().PopWindow();
    }
    {
        // Same arrows, another mode: the cost is now 100 for the whole stack, not 300. The handler
        // is called directly, so the stack can be put up although the list does not offer it.
        const auto window = Open(Modes::SellMagic);
        EXPECT_TRUE(window->LocalItemsFiltered().empty()) << "nothing enchanted";
        // The remote side counts a stack once.
        window->LocalItemListScroller_OnItemClick(arrows, Actions::Select);
        EXPECT_EQ(window->Cost(), 100);
        ui->UserInterfaceManager().PopWindow();
    }
    (void)ruby;
}

TEST_F(TradeWindowTest, SoldGoldThatWouldNotFitBecomesALetterOfCredit)
{
    const ItemPtr arrows = Carry(Goods(ItemGroups::Weapons, static_cast<int32_t>(Weapons::Arrow), 3));
    // At a skill of 50 the shop pays half of the cost, here 150 of 300.
    SetSkills(50);
    const auto window = Open(Modes::Sell);
    window->LocalItemListScroller_OnItemClick(arrows, Actions::Select);
    ASSERT_EQ(window->GetTradePrice(), 150);
    // 150 gold weigh 0.375 kg: leave 0.3 kg of room.
    const ItemPtr load = Carry(Goods(ItemGroups::Gems, static_cast<int32_t>(Gems::Ruby)));
    // Solves for the weight that leaves 0.3 kg free. The carried weight already includes the
    // ruby's old weight, so that is added back. With a limit of 100, 10 carried and a ruby of 1,
    // the ruby becomes 90.7 and the total 9 + 90.7 = 99.7.
    load->weightInKg = static_cast<float>(player->MaxEncumbrance()) - 0.3f - window->GetCarriedWeight() +
                       load->weightInKg;
    std::vector<int32_t> values;
    window->OnTrade().Add([&](Modes, int32_t units, int32_t value) { values = {units, value}; }).Release();
    window->DoModeAction();
    Answer(MessageBoxButtons::Yes);
    // None of the 150 is paid in coins. The whole sum goes into the letter, not just the part that
    // was too heavy.
    EXPECT_EQ(player->GoldPieces(), 1000);
    // The letter comes first in the player's items, ahead of the ruby that was there before.
    const ItemPtr letter = player->Items().GetItemAt(0);
    ASSERT_NE(letter, nullptr);
    EXPECT_TRUE(letter->IsOfTemplate(ItemGroups::MiscItems, Window::letterOfCreditTemplateIndex));
    EXPECT_EQ(letter->value, 150);
    // Units count the arrows in the stack, so one line of goods reports 3.
    EXPECT_EQ(values, (std::vector<int32_t>{3, 150}));
    EXPECT_EQ(window->RemoteItems()->Count(), 0) << "the goods are gone";
    EXPECT_EQ(BoxText(), CreationSupport::InternalText("letterOfCredit"));
}

TEST_F(TradeWindowTest, AThiefIsCaughtOrGetsTheGoodsForNothing)
{
    // Both outcomes use the same basket, and only the roll differs.
    for (const bool caught : {true, false})
    {
        const ItemPtr sword = Goods(ItemGroups::Weapons, static_cast<int32_t>(Weapons::Longsword));
        shelf.AddItem(sword);
        const auto window = Open(Modes::Buy);
        window->RemoteItemListScroller_OnItemClick(sword, Actions::Remove);
        // Stays empty if no trade is reported. Both branches expect two numbers, so a failed theft
        // must raise the event too, with zeros.
        std::vector<int32_t> values;
        window->OnTrade().Add([&](Modes, int32_t units, int32_t value) { values = {units, value}; }).Release();
        // Chance of being caught: 100 + 10 + (1 entry + 3 kg) - 0 skill, clamped to 95.
        Dice100::SetSource([caught](int32_t, int32_t) { return caught ? 94 : 95; });
        // Clears the crime left by the first pass. Otherwise the successful theft would still show
        // it.
        player->SetCrimeCommittedQuietly(Crimes::None);
        // The sum for the chance is 114, which the clamp lowers to 95. A roll of 94 is below that
        // and means caught, while 95 is not and the thief gets away.
        window->DoSteal();
        EXPECT_NE(Top(), window.get()) << "the window closes either way";
        if (caught)
        {
            EXPECT_EQ(values, (std::vector<int32_t>{0, 0}));
            EXPECT_EQ(player->CrimeCommitted(), Crimes::Theft);
            EXPECT_TRUE(shelf.Contains(sword.get())) << "the basket goes back to the shelf";
            EXPECT_FALSE(player->Items().Contains(sword.get()));
        }
        else
        {
            // One unit for a value of 0 tells a successful theft apart from a failed one, which
            // reports no units.
            EXPECT_EQ(values, (std::vector<int32_t>{1, 0}));
            EXPECT_EQ(player->CrimeCommitted(), Crimes::None);
            EXPECT_TRUE(player->Items().Contains(sword.get()));
            EXPECT_FALSE(shelf.Contains(sword.get()));
        }
        EXPECT_EQ(player->GoldPieces(), 1000);
        player->Items().Clear();
        shelf.Clear();
    }
}

TEST_F(TradeWindowTest, TheIdentifySpellRollsForEachUnknownItemAndCostsOnce)
{
    std::vector<ItemPtr> rings;
    for (int i = 0; i < 4; ++i)
    {
        ItemPtr ring = Carry(Goods(ItemGroups::Jewellery, static_cast<int32_t>(Jewellery::Ring)));
        // The enchantment is what leaves a ring unidentified. A plain ring would have nothing to
        // reveal.
        ring->SetLegacyEnchantments(std::vector<KorvanmereEnchantment>{{EnchantmentTypes::CastWhenUsed, 1}});
        rings.push_back(ring);
    }
    rings[3]->IdentifyItem();
    player->SetMagicka(50, false);
    ASSERT_EQ(player->CurrentMagicka(), 50);
    // Built by hand because Open() expects the complaint about a missing shop. The spell's
    // settings must be in place before the push.
    auto window = std::make_shared<Window>(&ui->UserInterfaceManager(), nullptr, Modes::Identify, nullptr);
    window->SetUsingIdentifySpell(true);
    window->SetIdentifySpellChance(60);
    window->SetIdentifySpellCost(20);
    Push(window);
    for (const ItemPtr& ring : rings)
        window->LocalItemListScroller_OnItemClick(ring, Actions::Select);
    ASSERT_EQ(window->RemoteItems()->Count(), 4) << "the spell takes known items too";
    EXPECT_EQ(window->Cost(), 0);
    // One draw for each of the three unknown rings. Against a chance of 60, the 10 and the 30
    // succeed and the 80 fails. The fourth ring is known and must not roll, as the queue would
    // then be empty.
    std::deque<int32_t> draws{10, 80, 30};
    Dice100::SetSource([&](int32_t, int32_t) {
        const int32_t draw = draws.front();
        draws.pop_front();
        return draw;
    });
    window->DoModeAction();
    // Three of four: the two successes and the ring that was known from the start.
    EXPECT_EQ(BoxText(), fmt::format(fmt::runtime(CreationSupport::InternalText("totalIdentified")), 3, 4));
    // 50 minus one cost of 20. Paying for each ring would not have been possible with this much.
    EXPECT_EQ(player->CurrentMagicka(), 30);
    EXPECT_TRUE(rings[0]->IsIdentified());
    EXPECT_FALSE(rings[1]->IsIdentified());
    EXPECT_TRUE(rings[2]->IsIdentified());
    EXPECT_EQ(window->RemoteItems()->Count(), 0) << "the items go back to the player";
}

TEST_F(TradeWindowTest, TheStripAndTheLitSelectButtonSitInTheirPlaces)
{
    const auto window = Open(Modes::Buy);
    EXPECT_EQ(window->CostPanel()->Position(), Vector2(49, 13));
    EXPECT_EQ(window->CostPanel()->Size(), Vector2(111, 9));
    EXPECT_EQ(window->CostLabel()->Position(), Vector2(28, 2));
    EXPECT_EQ(window->GoldLabel()->Position(), Vector2(68, 2));
    EXPECT_EQ(window->ActionButtonsPanel()->Position(), Vector2(222, 10));
    EXPECT_EQ(window->ActionButtonsPanel()->Size(), Vector2(39, 190));
    EXPECT_EQ(window->SelectButton()->Position(), Vector2(4, 48));
    // Fatal, because the next line reads the texture.
    ASSERT_NE(window->SelectButton()->BackgroundTexture(), nullptr);
    // Narrower than the 39 pixels of the column picture: the button shows its own cut of it and
    // not the whole column.
    EXPECT_EQ(window->SelectButton()->BackgroundTexture()->width(), 31);
    EXPECT_NE(window->StealButton(), nullptr);
    window->SelectActionMode(Actions::Info);
    EXPECT_EQ(window->SelectedActionMode(), Actions::Info);
    EXPECT_EQ(window->GetActionModeRightClick(), Actions::Info);
    ui->UserInterfaceManager().PopWindow();
    EXPECT_EQ(Open(Modes::Sell)->StealButton(), nullptr) << "only shops that sell can be robbed";
}

TEST_F(TradeWindowTest, AnOpenShopsShelfOpensTheTradeWindowThroughTheFactory)
{
    // Sets the hook that activation calls and registers the window with the factory. No window is
    // created by hand in this test.
    TradeRegistration::RegisterWithGame();
    auto* loot = SceneObject::Create("Shelf")->AddComponent<KorvanmereLoot>();
    // The reference form of the cast throws if the shelf holds another kind of collection, which
    // ends the test at once.
    auto& goods = dynamic_cast<ItemCollection&>(loot->Items());
    const ItemPtr sword = Goods(ItemGroups::Weapons, static_cast<int32_t>(Weapons::Longsword));
    goods.AddItem(sword);
    // The hook is a function object that may be empty, and calling an empty one would throw.
    ASSERT_TRUE(ActivationServices::OpenTradeWindow);
    ASSERT_TRUE(ActivationServices::OpenTradeWindow(*loot));
    // Outside a building the shop's record is missing, and the box says so.
    ASSERT_NE(TopBox(), nullptr);
    ui->UserInterfaceManager().PopWindow();
    Frame();
    // The factory made this window, so the test has to find it at the top of the stack once the
    // box is gone.
    auto* window = dynamic_cast<Window*>(Top());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->WindowMode(), Modes::Buy);
    EXPECT_EQ(window->Guild(), nullptr);
    EXPECT_EQ(window->RemoteItemsFiltered(), std::vector<ItemPtr>{sword});
}


// Items of 5000 condition points at the repair counter; 1000 missing points
// take a day.
class RepairCounterTest : public TradeWindowTest
{
protected:
    // The argument is what is missing, not what is left: Damaged(2000) has 3000 of its 5000
    // points. The item is carried at once, so it can be clicked on the player's side.
    ItemPtr Damaged(int32_t missing)
    {
        ItemPtr item = Carry(Goods(ItemGroups::Weapons, static_cast<int32_t>(Weapons::Longsword)));
        item->maxCondition = 5000;
        item->currentCondition = 5000 - missing;
        return item;
    }
    // The tab is chosen explicitly, since the player's list shows one page of items and the
    // damaged ones are weapons.
    std::shared_ptr<Window> OpenCounter()
    {
        const auto window = Open(Modes::Repair);
        window->SelectTabPage(KorvanmereInventoryWindow::TabPages::WeaponsAndArmor);
        return window;
    }
    static uint64_t Now() { return KorvanmereCore::Instance()->WorldTime().Now().ToSeconds(); }
    // Accepts the offer like Answer() with Yes, but finds the box through the current UI root, as
    // a static function has no fixture to ask.
    static void Pay(Window& window)
    {
        window.DoModeAction();
        const auto box = std::dynamic_pointer_cast<KorvanmereMessageBox>(
            KorvanmereUI::Current()->UserInterfaceManager().TopWindowPtr());
        ASSERT_NE(box, nullptr);
        box->OnButtonClick().Raise(box.get(), MessageBoxButtons::Yes);
    }
};

TEST_F(RepairCounterTest, PaidRepairsShareTheShopsTimeAndNeverGetShorter)
{
    // Repair times are kept in seconds.
    constexpr int32_t day = 86400;
    const ItemPtr two = Damaged(2000);
    const ItemPtr four = Damaged(4000);
    const auto window = OpenCounter();
    for (const ItemPtr& item : {two, four})
        window->LocalItemListScroller_OnItemClick(item, Actions::Select);
    ASSERT_EQ(window->RemoteItemsFiltered().size(), 2u);
    EXPECT_GT(window->Cost(), 0);
    EXPECT_EQ(window->RemoteScroller()->LabelTextHandler()(four), "5 days") << "the estimate";
    // Fully transparent: an item laid on the counter is not marked until its repair has been paid.
    EXPECT_EQ(window->RemoteScroller()->BackgroundColourHandler()(four), Color(0, 0, 0, 0));
    // Read before paying, because afterwards the paid items no longer count towards the next
    // price.
    const int32_t price = window->GetTradePrice();
    Pay(*window);
    EXPECT_EQ(player->GoldPieces(), 1000 - price);
    // Alone the jobs would take 2 and 4 days, 6 together. The longer one gets half of the other's
    // 2 days on top and ends at 5, while the shorter keeps its 2.
    EXPECT_EQ(four->RepairData().RepairTime(), 5 * day) << "4 + (6 - 4) / 2";
    EXPECT_EQ(two->RepairData().RepairTime(), 2 * day);
    EXPECT_TRUE(four->RepairData().IsBeingRepaired());
    EXPECT_EQ(window->RemoteScroller()->BackgroundColourHandler()(four), Window::repairItemBackgroundColor);
    EXPECT_EQ(player->Notebook().GetNotes().size(), 2u);
    EXPECT_FALSE(window->ModeActionButton()->Enabled()) << "nothing new to pay for";
    ui->UserInterfaceManager().PopWindow();
    // Kept in a collection of their own, apart from what the player carries, so the next visit can
    // list them again.
    EXPECT_TRUE(player->OtherItems().Contains(four.get())) << "unfinished repairs stay at the shop";

    // Ten missing points need a day at least; the older jobs never get shorter.
    const ItemPtr scratch = Damaged(10);
    const auto again = OpenCounter();
    again->LocalItemListScroller_OnItemClick(scratch, Actions::Select);
    again->UpdateRepairTimes(true);
    EXPECT_EQ(scratch->RepairData().RepairTime(), day);
    // The new job may lengthen this one, so only a lower bound is checked.
    EXPECT_GE(four->RepairData().RepairTime(), 5 * day);
    EXPECT_EQ(two->RepairData().RepairTime(), 2 * day);
}

TEST_F(RepairCounterTest, TheCounterRefusesWhatNeedsNoRepairAndHidesOtherShopsWork)
{
    TextRscWriter text;
    text.TextRecord(Window::magicItemsCannotBeRepairedTextId, "No magic.");
    text.TextRecord(Window::doesNotNeedToBeRepairedTextId, "Nothing to mend.");
    WriteText(text);
    const ItemPtr whole = Damaged(0);
    const ItemPtr charmed = Damaged(500);
    charmed->SetLegacyEnchantments(std::vector<KorvanmereEnchantment>{{EnchantmentTypes::CastWhenHeld, 1}});
    const ItemPtr elsewhere = Goods(ItemGroups::Weapons, static_cast<int32_t>(Weapons::Dagger));
    elsewhere->maxCondition = 100;
    // A job restored as if left today at another place for one day. The place name differs from
    // this shop's, and that alone must keep it off the list.
    elsewhere->RepairData().RestoreRepairData(ItemRepairData_v1{"Interior 99", Now(), 86400});
    player->OtherItems().AddItem(elsewhere);
    const auto window = OpenCounter();
    EXPECT_TRUE(window->RemoteItemsFiltered().empty()) << "left at another shop";
    for (const auto& [item, message] : {std::pair{whole, "Nothing to mend."}, std::pair{charmed, "No magic."}})
    {
        // An enchanted sword is listed on the magic page, not among the weapons, so the tab
        // follows the item.
        window->SelectTabPage(item->IsEnchanted() ? KorvanmereInventoryWindow::TabPages::MagicItems
                                                  : KorvanmereInventoryWindow::TabPages::WeaponsAndArmor);
        window->LocalItemListScroller_OnItemClick(item, Actions::Select);
        EXPECT_EQ(BoxText(), message);
        ui->UserInterfaceManager().PopWindow();
        // A refused item never leaves the player.
        EXPECT_TRUE(player->Items().Contains(item.get()));
    }
    EXPECT_FALSE(window->ModeActionButton()->Enabled());
}

TEST_F(RepairCounterTest, TakingBackAnUnfinishedRepairAsksAndYesReturnsItUnrepaired)
{
    const ItemPtr sword = Damaged(3000);
    const auto window = OpenCounter();
    window->LocalItemListScroller_OnItemClick(sword, Actions::Select);
    Pay(*window);
    ASSERT_TRUE(sword->RepairData().IsBeingRepaired());
    // No comes first, because it leaves the repair running for the second question. After Yes
    // there would be nothing left to ask about.
    for (const bool yes : {false, true})
    {
        window->RemoteItemListScroller_OnItemClick(sword, Actions::Select);
        EXPECT_EQ(BoxText(), CreationSupport::InternalText("interruptRepair"));
        Answer(yes ? MessageBoxButtons::Yes : MessageBoxButtons::No);
        EXPECT_EQ(Top(), window.get());
        EXPECT_EQ(player->Items().Contains(sword.get()), yes);
        EXPECT_EQ(sword->RepairData().IsBeingRepaired(), !yes);
    }
    // 5000 minus the 3000 missing. Nothing is credited for a job that was interrupted.
    EXPECT_EQ(sword->currentCondition, 2000) << "the repair was abandoned";
}

TEST_F(RepairCounterTest, FinishedAndInstantRepairsRestoreTheCondition)
{
    const ItemPtr sword = Damaged(1500);
    {
        const auto window = OpenCounter();
        window->LocalItemListScroller_OnItemClick(sword, Actions::Select);
        Pay(*window);
        ui->UserInterfaceManager().PopWindow();
    }
    // The job needs a day and a half, and two days pass while no window is open.
    KorvanmereCore::Instance()->WorldTime().Now().RaiseTime(2.0f * 86400.0f);
    {
        const auto window = OpenCounter();
        // Opening the counter brings the finished job up to date. The sword still lies with the
        // shop, marked as done, until the window closes.
        EXPECT_EQ(sword->currentCondition, 5000) << "done while away";
        EXPECT_EQ(window->RemoteScroller()->LabelTextHandler()(sword), CreationSupport::InternalText("repairDone"));
        ui->UserInterfaceManager().PopWindow();
        EXPECT_TRUE(player->Items().Contains(sword.get())) << "leaving collects it";
        EXPECT_FALSE(sword->RepairData().IsBeingRepaired());
    }
    // With this setting, paying restores the condition at once and no repair time is started.
    KorvanmereCore::Settings().SetInstantRepairs(true);
    const ItemPtr axe = Damaged(800);
    const auto window = OpenCounter();
    window->LocalItemListScroller_OnItemClick(axe, Actions::Select);
    Pay(*window);
    EXPECT_EQ(axe->currentCondition, 5000);
    EXPECT_FALSE(axe->RepairData().IsBeingRepaired());
    // The colour marks a paid repair, even one that is already complete.
    EXPECT_EQ(window->RemoteScroller()->BackgroundColourHandler()(axe), Window::repairItemBackgroundColor);
    ui->UserInterfaceManager().PopWindow();
    EXPECT_TRUE(player->Items().Contains(axe.get()));
    // The settings are shared by all tests, so the switch is turned off again.
    KorvanmereCore::Settings().SetInstantRepairs(false);
}

} // namespace
} // namespace km::fixtures
