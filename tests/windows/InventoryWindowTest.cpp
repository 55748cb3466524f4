/*
 * Drives the inventory window as a player would, through list clicks, keys, buttons and answers to
 * its popups, and checks what ends up in the item collections, the purse and the message boxes.
 * The fixture first writes the pictures and texts that the window loads, then builds the window
 * without showing it, so a test can set a loot target or a choose-one list before Open pushes it.
 * Many tests call the window's handlers directly, which leaves any popup on the stack until the
 * test pops it. Items added straight to a collection show up in an already open window after
 * Refresh.
 */
#include "CreationFixture.h"

#include "fixtures/LogCapture.h"
#include "fixtures/images/CifRciFileWriter.h"
#include "fixtures/images/TextureFileWriter.h"
#include "rules/RulesServices.h"
#include "windows/character/inventory/InventoryServices.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "rules/items/ItemBuilder.h"
#include "rules/items/ItemData_v1.h"
#include "rules/items/ItemEquipTable.h"
#include "rules/items/ItemHelper.h"
#include "rules/items/RulesItemServices.h"
#include "scene/GameRulesServices.h"
#include "scene/loot/KorvanmereLoot.h"
#include "engine/render/Texture2D.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/Button.h"
#include "ui/elements/TextLabel.h"
#include "ui/windows/KorvanmereInputMessageBox.h"
#include "windows/character/elements/ItemListScroller.h"
#include "windows/character/inventory/KorvanmereInventoryWindow.h"
#include "windows/character/inventory/PaperDoll.h"
#include "windows/character/inventory/PaperDollRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace km::fixtures {
namespace {

using Window = KorvanmereInventoryWindow;
using Modes = Window::ActionModes;
using Tabs = Window::TabPages;

// The inventory screen and its lit twin, the arrows and the information
// backing on the creation windows' UI root; every item pictured by record 0
// of TEXTURE.204. The window opens on the fixture's player.
class InventoryWindowTest : public CreationFixture
{
protected:
    // The shared renderer outlives a single test, so it is dropped here and again in the
    // destructor; otherwise a test could start with the previous one's doll.
    InventoryWindowTest()
    {
        PaperDoll::ResetSharedRenderer();
        WritePicture(Window::baseTextureName, 320, 200, 60);
        WritePicture(Window::goldTextureName, 320, 200, 140);
        WritePicture(Window::infoTextureName, 320, 200, 36);
        WritePicture(ItemListScroller::redArrowsTextureName, 9, 152, 90);
        WritePicture(ItemListScroller::greenArrowsTextureName, 9, 152, 91);
        TextureFileWriter archive;
        TextureRecordLayout record;
        record.width = 10;
        record.height = 8;
        // One frame of 10 x 8 pixels needs exactly 80 bytes, here all of one palette index.
        record.frames = {std::vector<uint8_t>(80, 40)};
        archive.records.push_back(record);
        fixtures::WriteFile(Classic() / "TEXTURE.204", archive.Build());
        TextRscWriter text;
        // Records 29 and 1068 are the ones EquipRefusal answers with; 1001, 1016 and 250 supply
        // the texts that the information box test looks for.
        text.TextRecord(29, "Broken.");
        text.TextRecord(1068, "Forbidden.");
        text.TextRecord(1001, "A blade.");
        text.TextRecord(1016, "It holds powers.");
        text.TextRecord(250, "A fine painting.");
        WriteText(text);
        // Loot containers hold the rules' own collections.
        GameRulesServices::ItemServicesSource = [] {
            return static_cast<IItemServices*>(&RulesItemServices::Instance());
        };
        window = std::make_shared<Window>(&ui->UserInterfaceManager());
    }
    // The service hooks are static and may hold lambdas that refer to a test's local variables, as
    // the potion hook does, so they must not survive the test.
    ~InventoryWindowTest() override
    {
        PaperDoll::ResetSharedRenderer();
        GameRulesServices::Reset();
        InventoryServices::Reset();
    }

    // Points both the player and the world picture at the single record the constructor wrote. An
    // item that keeps its own archive would have no picture file here and would be logged as an
    // error.
    static ItemPtr Pictured(ItemPtr item)
    {
        item->playerTextureArchive = item->worldTextureArchive = 204;
        item->playerTextureRecord = item->worldTextureRecord = 0;
        return item;
    }
    // Hands back the same pointer that the collection now holds, so a test can go on changing the
    // item or look it up by identity.
    ItemPtr Carry(ItemPtr item)
    {
        Pictured(item);
        player->Items().AddItem(item);
        return item;
    }
    void Open() { Push(window); }

    // Joins the labels with nothing between them, so a search for words that run across two labels
    // would fail.
    static std::string TextOf(const KorvanmereMessageBox& box)
    {
        std::string text;
        for (const auto& label : box.Label()->TextLabels())
            text += label->Text();
        return text;
    }

    std::shared_ptr<Window> window;
};

// The cuirass is carried and equipped, and it must be missing from the weapons and armour tab,
// where it would otherwise stand beside the sword. Each tab is checked twice, in the filtered list
// and in what the scroller was given, because SelectTabPage has to update both.
TEST_F(InventoryWindowTest, TabsFilterTheCarriedItemsAndSkipWornOnes)
{
    const ItemPtr sword = Carry(Make(ItemGroups::Weapons, Weapons::Longsword));
    const ItemPtr worn = Carry(Make(ItemGroups::Armor, Armor::Cuirass));
    player->ItemEquipTable().EquipItem(worn, true, false);
    const ItemPtr book = Carry(Make(ItemGroups::MiscItems, Window::spellbookTemplateIndex));
    const ItemPtr herb = Carry(Make(ItemGroups::PlantIngredients1, PlantIngredients1::Twigs));
    const ItemPtr tunic = Carry(Make(ItemGroups::MensClothing, MensClothing::Short_tunic));
    Open();
    ASSERT_TRUE(window->IsSetup());

    const std::pair<Tabs, std::vector<ItemPtr>> cases[] = {
        {Tabs::WeaponsAndArmor, {sword}},
        {Tabs::MagicItems, {book}}, // the spellbook, though not enchanted
        {Tabs::ClothingAndMisc, {tunic}},
        {Tabs::Ingredients, {herb}},
    };
    for (const auto& [tab, expected] : cases)
    {
        window->SelectTabPage(tab);
        EXPECT_EQ(window->LocalItemsFiltered(), expected) << static_cast<int>(tab);
        EXPECT_EQ(window->LocalScroller()->Items(), expected);
    }
}

// Equip and Remove swap with each other, Select turns into Remove, and Info and Use stay as they
// are.
TEST_F(InventoryWindowTest, RightClicksUseTheSecondMode)
{
    Open();
    const std::pair<Modes, Modes> cases[] = {
        {Modes::Equip, Modes::Remove}, {Modes::Remove, Modes::Equip}, {Modes::Select, Modes::Remove},
        {Modes::Info, Modes::Info},    {Modes::Use, Modes::Use},
    };
    for (const auto& [mode, right] : cases)
    {
        window->SelectActionMode(mode);
        EXPECT_EQ(window->GetActionModeRightClick(), right) << static_cast<int>(mode);
    }
}

TEST_F(InventoryWindowTest, TheLightColourWinsOverTheSummonedColour)
{
    Open();
    const ItemPtr torch = Carry(Make(ItemGroups::UselessItems2, UselessItems2::Torch));
    // A time to disappear is what marks an item as summoned. The torch keeps it when it becomes
    // the light source, so the second check sees an item to which both colours apply. The ruby, to
    // which neither applies, gets a fully transparent colour.
    torch->timeForItemToDisappear = StartMinute + 60;
    EXPECT_EQ(window->ItemBackgroundColourHandler(torch), Window::summonedItemBackgroundColor);
    player->SetLightSource(torch);
    EXPECT_EQ(window->ItemBackgroundColourHandler(torch), Window::lightSourceBackgroundColor);
    EXPECT_EQ(window->ItemBackgroundColourHandler(Carry(Make(ItemGroups::Gems, Gems::Ruby))), Color(0, 0, 0, 0));
}

TEST_F(InventoryWindowTest, EquippingRefusesArrowsBrokenAndForbiddenItems)
{
    Open();
    const ItemPtr arrow = Carry(Make(ItemGroups::Weapons, Weapons::Arrow));
    window->EquipItem(arrow);
    EXPECT_FALSE(arrow->IsEquipped());
    EXPECT_EQ(Top(), window.get()) << "an arrow is never worn, without a word";

    const ItemPtr broken = Carry(Make(ItemGroups::Weapons, Weapons::Dagger));
    broken->currentCondition = 0;
    // EquipRefusal returns the number of the text record to show, or 0 when the item may be worn.
    // EquipItem then shows that text in a box, which is popped below so that it doesn't cover the
    // window for the later steps.
    EXPECT_EQ(window->EquipRefusal(*broken), 29);
    window->EquipItem(broken);
    EXPECT_FALSE(broken->IsEquipped());
    EXPECT_NE(TopBox(), nullptr);
    ui->UserInterfaceManager().PopWindow();

    KMCareer career = player->Career();
    // Just the kite shield is forbidden, so the buckler shows that the check goes by the kind of
    // shield and not by shields as a whole.
    career.ForbiddenShields = KMCareer::ShieldFlags::KiteShield;
    player->SetCareer(career);
    EXPECT_EQ(window->EquipRefusal(*Make(ItemGroups::Armor, Armor::Kite_Shield)), 1068);
    EXPECT_EQ(window->EquipRefusal(*Make(ItemGroups::Armor, Armor::Buckler)), 0);

    const ItemPtr dagger = Carry(Make(ItemGroups::Weapons, Weapons::Dagger));
    dagger->currentCondition = 100;
    // Goes through the list's click handler this time, to show that a left click in Equip mode
    // ends in the same equipping as a direct call.
    window->LocalItemListScroller_OnItemClick(dagger, Modes::Equip);
    EXPECT_TRUE(dagger->IsEquipped());
    const std::vector<ItemPtr> listed = window->LocalItemsFiltered();
    EXPECT_EQ(std::count(listed.begin(), listed.end(), dagger), 0) << "a worn item leaves the list";
    window->UnequipItem(dagger);
    EXPECT_FALSE(dagger->IsEquipped());
}

TEST_F(InventoryWindowTest, TakingFromTheGroundIsLimitedByWhatThePlayerCanCarry)
{
    Open();
    ItemCollection& ground = window->DroppedItems();
    const ItemPtr arrows = Pictured(Make(ItemGroups::Weapons, Weapons::Arrow));
    arrows->stackCount = 10;
    ground.AddItem(arrows);
    window->Refresh(false);

    // Room for 4 arrows: the split box offers 4; 5 is refused, 4 moves.
    const float arrowKg = arrows->EffectiveUnitWeightInKg();
    // Room for four and a half arrows: the spare half keeps the rounding of weights from turning
    // the expected 4 into 3 or 5.
    const float room = 4.0f * arrowKg + arrowKg / 2.0f;
    player->Items().AddItem(Pictured(ItemBuilder::CreateGoldPieces(1)));
    const int32_t capacity = player->MaxEncumbrance();
    const ItemPtr load = Carry(Make(ItemGroups::Gems, Gems::Ruby));
    // The carried weight already includes the ruby, so its present weight is added back. With a
    // capacity of 100, room of 2, and 3 carried of which the ruby is 1, it becomes 100 - 2 - 3 + 1
    // = 96; with the other 2 that makes 98 and leaves 2.
    load->weightInKg = static_cast<float>(capacity) - room - window->GetCarriedWeight() + load->weightInKg;
    ASSERT_EQ(window->CanCarryAmount(*arrows), 4);

    window->RemoteItemListScroller_OnItemClick(arrows, Modes::Remove);
    auto box = std::dynamic_pointer_cast<KorvanmereInputMessageBox>(ui->UserInterfaceManager().TopWindowPtr());
    ASSERT_NE(box, nullptr) << "the split box";
    EXPECT_EQ(box->TextBox().Text(), "4");
    // An answer above the limit moves nothing and leaves the split pending, so the next answer
    // still applies to the same stack.
    window->SplitStackPopup_OnGotUserInput("5");
    EXPECT_EQ(arrows->stackCount, 10);
    window->SplitStackPopup_OnGotUserInput("4");
    EXPECT_EQ(arrows->stackCount, 6);
    // A split leaves the original object on the ground with 6 and gives the player another one
    // with 4, so the taken stack is looked up by its kind and not through the arrows pointer.
    const ItemPtr taken = player->Items().GetItem(ItemGroups::Weapons, static_cast<int32_t>(Weapons::Arrow));
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->stackCount, 4);
}

TEST_F(InventoryWindowTest, HoldingEitherControlKeyAsksHowManyStartingAtNone)
{
    Open();
    for (const KeyCode control : {KeyCode::LeftControl, KeyCode::RightControl})
    {
        SCOPED_TRACE(static_cast<int>(control));
        const ItemPtr arrows = Pictured(Make(ItemGroups::Weapons, Weapons::Arrow));
        arrows->stackCount = 10;
        window->DroppedItems().AddItem(arrows);
        window->Refresh(false);
        // The key state reaches the window with a frame, so the press needs a Frame before the
        // click, and the release needs one before the next pass or the last click would still
        // count as made with Control held.
        Input::ReportKey(control, true);
        Frame();
        window->RemoteItemListScroller_OnItemClick(arrows, Modes::Remove);
        Input::ReportKey(control, false);
        Frame();
        auto box = std::dynamic_pointer_cast<KorvanmereInputMessageBox>(ui->UserInterfaceManager().TopWindowPtr());
        ASSERT_NE(box, nullptr) << "the split box, though all ten fit";
        // With Control the box starts at 0, although all ten fit. Without it, the box that appears
        // for lack of room starts at the largest amount that fits.
        EXPECT_EQ(box->TextBox().Text(), "0");
        window->SplitStackPopup_OnGotUserInput("3");
        EXPECT_EQ(arrows->stackCount, 7);
        // The answer went straight to the handler, so the box is still open and has to be popped.
        // Taking the remaining 7 arrows off the ground lets the next pass start with its own stack
        // of 10.
        ui->UserInterfaceManager().PopWindow();
        window->DroppedItems().RemoveItem(arrows.get());
    }
    // Without Control the whole stack moves at once.
    const ItemPtr bolts = Pictured(Make(ItemGroups::Weapons, Weapons::Arrow));
    bolts->stackCount = 5;
    window->DroppedItems().AddItem(bolts);
    window->RemoteItemListScroller_OnItemClick(bolts, Modes::Remove);
    EXPECT_EQ(Top(), window.get());
    EXPECT_EQ(window->DroppedItems().Count(), 0);
}

TEST_F(InventoryWindowTest, GoldFromALootTargetBecomesMoneyAndDroppedGoldLeavesThePurse)
{
    auto* chest = SceneObject::Create("Chest")->AddComponent<KorvanmereLoot>();
    // The loot container hands out its items through an interface. The cast to a reference throws
    // if they are another type; it holds because the constructor made the rules' item services the
    // source of these collections.
    auto& items = dynamic_cast<ItemCollection&>(chest->Items());
    items.AddItem(ItemBuilder::CreateGoldPieces(40));
    player->SetGoldPieces(10);
    // The target is set before the window opens, and opening with one selects both the Loot list
    // and the Remove mode.
    window->SetLootTarget(chest);
    Open();
    EXPECT_EQ(window->RemoteTargetType(), Window::RemoteTargetTypes::Loot);
    EXPECT_EQ(window->SelectedActionMode(), Modes::Remove);
    window->RemoteItemListScroller_OnItemClick(window->RemoteItemsFiltered().at(0), Modes::Remove);
    EXPECT_EQ(player->GoldPieces(), 50);
    EXPECT_EQ(player->Items().Count(), 0) << "gold never shows as an item of the player's";

    // Bad answers do nothing; a good one drops that much into the chest.
    for (const char* bad : {"", "x", "0", "51", "-3"})
        window->DropGoldPopup_OnGotUserInput(bad);
    // None of the five answers is an amount between 1 and the 50 coins in the purse: two are no
    // numbers, 0 and -3 are too low, and 51 is one too many.
    EXPECT_EQ(player->GoldPieces(), 50);
    window->DropGoldPopup_OnGotUserInput("20");
    EXPECT_EQ(player->GoldPieces(), 30);
    ASSERT_EQ(items.Count(), 1);
    EXPECT_EQ(items.GetItemAt(0)->stackCount, 20);
}

TEST_F(InventoryWindowTest, HouseTheftCountsWhatIsLeftInTheBasket)
{
    auto* drawer = SceneObject::Create("Drawer")->AddComponent<KorvanmereLoot>();
    // This mark makes the window treat what is taken as theft and gather it in the basket. It has
    // to be set before the drawer becomes the loot target.
    drawer->houseOwned = true;
    auto& items = dynamic_cast<ItemCollection&>(drawer->Items());
    const ItemPtr ruby = Pictured(Make(ItemGroups::Gems, Gems::Ruby));
    const ItemPtr pearl = Pictured(Make(ItemGroups::Gems, Gems::Emerald));
    items.AddItem(ruby);
    items.AddItem(pearl);
    window->SetLootTarget(drawer);
    Open();
    window->RemoteItemListScroller_OnItemClick(ruby, Modes::Remove);
    window->RemoteItemListScroller_OnItemClick(pearl, Modes::Remove);
    // Clicking the player's own list in Remove mode sends the item back to the drawer and takes it
    // out of the basket, so one of the two thefts is left. The item named pearl is an emerald; it
    // needs to differ from the ruby so that the two can't be confused.
    window->LocalItemListScroller_OnItemClick(pearl, Modes::Remove);
    EXPECT_EQ(window->TheftBasket().Count(), 1);
    EXPECT_TRUE(player->Items().Contains(ruby.get()));
    EXPECT_TRUE(items.Contains(pearl.get()));
}

TEST_F(InventoryWindowTest, TheKeyThatOpenedTheWindowClosesItOnlyAfterAPressSeenWhileOpen)
{
    // Taken from the bindings instead of written out, so the test follows whatever key the fixture
    // has bound. Without a binding the loop would prove nothing, hence the assertion.
    const auto inventoryKey = static_cast<KeyCode>(input->GetBinding(InputManager::Actions::Inventory));
    ASSERT_NE(inventoryKey, KeyCode::None);
    // The Inventory key and the back control alike.
    for (const KeyCode key : {inventoryKey, KeyCode::Escape})
    {
        SCOPED_TRACE(static_cast<int>(key));
        // The second pass pushes the same window object again, so what it remembers of the first
        // pass's key press must not carry over, or the bare release would close it.
        Open();
        ASSERT_EQ(Top(), window.get());
        Input::ReportKey(key, false); // the opening key's release
        Frame();
        Frame();
        EXPECT_EQ(Top(), window.get());
        Press(key);
        Frame();
        EXPECT_NE(Top(), window.get());
    }
}

TEST_F(InventoryWindowTest, TheWagonNeedsACartAndSwapsTheRemoteList)
{
    Open();
    ClickNative(241.0f, 20.0f); // the wagon button
    ASSERT_NE(TopBox(), nullptr) << "no wagon";
    ui->UserInterfaceManager().PopWindow();
    // Coins weigh something too. With an empty purse and a weightless cart, the ruby's 20 kg is
    // the whole load and the label's text can be given exactly.
    player->SetGoldPieces(0);
    Carry(Make(ItemGroups::Transportation, Window::smallCartTemplateIndex))->weightInKg = 0.0f;
    Carry(Make(ItemGroups::Gems, Gems::Ruby))->weightInKg = 20.0f;
    const ItemPtr crate = Pictured(Make(ItemGroups::Gems, Gems::Emerald));
    crate->weightInKg = 12.5f;
    player->WagonItems().AddItem(crate);
    EXPECT_TRUE(window->OwnsWagon());
    // The items went straight into the collections, so the open window has to be told to bring its
    // lists and weight labels up to date.
    window->Refresh(false);
    const std::string carried = "20 / " + std::to_string(player->MaxEncumbrance());
    EXPECT_EQ(window->LocalTargetIconLabel()->Text(), carried);
    EXPECT_EQ(window->RemoteTargetIconLabel()->Text(), "") << "the ground shows no weight";
    window->ShowWagon(true);
    EXPECT_EQ(window->RemoteTargetType(), Window::RemoteTargetTypes::Wagon);
    // Compares addresses: the window works on the player's own wagon collection, not on a copy, so
    // whatever is moved there is at once the player's.
    EXPECT_EQ(window->RemoteItems(), &player->WagonItems());
    // The wagon's load is written with two decimals, while the player's own load above shows none.
    EXPECT_EQ(window->RemoteTargetIconLabel()->Text(), "12.50 / 750");
    EXPECT_EQ(window->LocalTargetIconLabel()->Text(), carried);
    window->ShowWagon(false);
    EXPECT_EQ(window->RemoteTargetType(), Window::RemoteTargetTypes::Dropped);
    EXPECT_EQ(window->RemoteItems(), &window->DroppedItems());
}

TEST_F(InventoryWindowTest, AnItemWhosePictureIsMissingIsListedWithoutOne)
{
    // No coin pictures (TEXTURE.209) and no TEXTURE.205 for the worn helm.
    Carry(Make(ItemGroups::Transportation, Window::smallCartTemplateIndex));
    const ItemPtr gold = ItemBuilder::CreateGoldPieces(25);
    player->WagonItems().AddItem(gold);
    const ItemPtr helm = Carry(Make(ItemGroups::Armor, Armor::Helm));
    helm->playerTextureArchive = helm->worldTextureArchive = 205;
    player->ItemEquipTable().EquipItem(helm, true, false);
    // Starts listening before the window opens, because the helm's missing picture is already met
    // while the doll is drawn at opening. The coins' picture is not needed until the wagon's list
    // is shown.
    LogCapture log;
    EXPECT_NO_THROW(Open());
    EXPECT_NO_THROW(window->ShowWagon(true));
    ASSERT_EQ(window->RemoteScroller()->Items(), std::vector<ItemPtr>{gold}) << "still listed";
    // Just the icon is missing. The entry keeps its button and tooltip, so the player can still
    // take the item.
    EXPECT_EQ(window->RemoteScroller()->IconPanel(0)->BackgroundTexture(), nullptr);
    EXPECT_EQ(window->RemoteScroller()->ItemButton(0)->ToolTipText(), gold->LongName());
    EXPECT_TRUE(log.Contains(LogType::Error, "The picture of " + gold->LongName()));
    EXPECT_TRUE(log.Contains(LogType::Error, "The picture of " + helm->LongName()));
    EXPECT_TRUE(PaperDoll::SharedRenderer().ItemLayout().empty()) << "the doll draws no helm";
    EXPECT_TRUE(helm->IsEquipped());
}

TEST_F(InventoryWindowTest, TheDropPilePictureStepsThroughTheTable)
{
    Open();
    EXPECT_EQ(window->DropIconArchive(), 216);
    EXPECT_EQ(window->DropIconTexture(), -1);
    window->DropIconNext();
    EXPECT_EQ(window->DropIconTexture(), 0);
    window->DropIconPrevious();
    window->DropIconPrevious();
    // The number of records in the archive isn't fixed here, so the test asks only that stepping
    // back beyond the start lands somewhere above the first record.
    EXPECT_GT(window->DropIconTexture(), 0) << "wraps to the last";
    // Archive 216 is the last key of the table, so the next one is 204, the first; changing the
    // archive also puts the record back to 0.
    window->DropIconNextArchive();
    EXPECT_EQ(window->DropIconArchive(), 204) << "after the last key comes the first";
    EXPECT_EQ(window->DropIconTexture(), 0);
}

TEST_F(InventoryWindowTest, AQuestItemWhoseQuestIsGoneStaysWhereItIs)
{
    Open();
    ItemPtr letter = Pictured(Make(ItemGroups::UselessItems2, UselessItems2::Parchment));
    // The item is turned into a quest item by changing its saved form and loading it back. No
    // quest with the number 77 has been started, so a lookup of that quest fails.
    ItemData_v1 data = letter->GetSaveData();
    data.isQuestItem = true;
    data.questUID = 77;
    letter->FromItemData(data);
    ASSERT_TRUE(letter->IsQuestItem());
    player->Items().AddItem(letter);
    LogCapture log;
    window->SelectTabPage(Tabs::ClothingAndMisc);
    // Neither dropping nor using it raises anything; it stays with the player.
    EXPECT_NO_THROW(window->LocalItemListScroller_OnItemClick(letter, Modes::Remove));
    EXPECT_NO_THROW(window->LocalItemListScroller_OnItemClick(letter, Modes::Use));
    // When the quest can't be asked whether the item may be dropped, the item is kept: it neither
    // leaves the player nor appears on the ground, and the failed lookups show up as logged
    // errors.
    EXPECT_TRUE(player->Items().Contains(letter.get()));
    EXPECT_EQ(window->DroppedItems().Count(), 0);
    EXPECT_TRUE(log.Contains(LogType::Error, "KorvanmereCoreItem references a QuestUID that could not be found."));
    EXPECT_TRUE(log.Contains(LogType::Error, "KorvanmereCoreItem references a quest that could not be found."));
}

TEST_F(InventoryWindowTest, TheDollShowsTheRacesBackgroundAndTheArmourValues)
{
    // With this setting off, the doll takes the background from the race's template, which is the
    // name the test writes a picture for and expects back.
    KorvanmereCore::Settings().SetEnableGeographicBackgrounds(false);
    const std::string background = player->GetLiveRaceTemplate().PaperDollBackground;
    // The picture has to be larger than the part cut from it: 8 + 110 = 118 fits in 125 and 7 +
    // 184 = 191 fits in 198.
    WritePicture(background, 125, 198, 77);
    player->ArmorValues()[0] = 40;  // head: (100 - 40) / 5 = 12
    player->ArmorValues()[3] = 100; // chest: 0
    PaperDoll doll(true);
    doll.Refresh(player.get());
    EXPECT_EQ(doll.LastBackgroundName(), background);
    ASSERT_NE(doll.BackgroundPanel()->BackgroundTexture(), nullptr);
    EXPECT_EQ(doll.BackgroundPanel()->BackgroundTexture()->width(), 110) << "cut at (8, 7, 110, 184)";
    EXPECT_EQ(doll.ArmourLabel(0)->Text(), "12");
    EXPECT_EQ(doll.ArmourLabel(3)->Text(), "0");
    EXPECT_EQ(doll.ArmourLabel(0)->TextColor(), KorvanmereUI::KorvanmereDefaultTextColor);
    // The doll panel shows the shared renderer's own texture, so the renderer can't be reset while
    // a doll still depends on it being the current one.
    EXPECT_EQ(doll.CharacterPanel()->BackgroundTexture(), PaperDoll::SharedRenderer().PaperDollTexture());
}

TEST_F(InventoryWindowTest, TheInformationBoxChainsTheRecipeAndThePowersAndShowsAPainting)
{
    RulesServices::GetPotionRecipe = [](int32_t) {
        RulesServices::PotionRecipe recipe;
        // Ingredients are template numbers, and here they borrow those of a cuirass and a dagger,
        // so the recipe's text can be recognised by the word Cuirass.
        recipe.IngredientTemplates = {static_cast<int32_t>(Armor::Cuirass), static_cast<int32_t>(Weapons::Dagger)};
        return std::optional(recipe);
    };
    const ItemPtr enchanted = Carry(Make(ItemGroups::Weapons, Weapons::Longsword));
    enchanted->SetLegacyEnchantments(std::vector<KorvanmereEnchantment>{{EnchantmentTypes::CastWhenUsed, 1}});
    const ItemPtr recipe = Carry(Make(ItemGroups::MiscItems, MiscItems::Potion_recipe));
    const ItemPtr painting = Carry(Make(ItemGroups::Paintings, Paintings::Painting));
    const ItemPtr plain = Carry(Make(ItemGroups::Weapons, Weapons::Dagger));
    // The painting's picture: the record its seed chose, 24 x 16.
    ASSERT_TRUE(painting->InitPaintingInfo(250).has_value());
    // The painting's index must lie inside the file, so the file gets index + 1 pictures: for
    // index 3 that is four. They all share one size, so the check below holds for whichever one is
    // chosen.
    std::vector<CifRciFileWriter::Image> pictures(painting->GetPaintingFileIdx() + 1);
    for (CifRciFileWriter::Image& picture : pictures)
    {
        picture.width = 24;
        picture.height = 16;
        picture.pixels.assign(24 * 16, 50);
    }
    fixtures::WriteFile(Classic() / painting->GetPaintingFilename(), CifRciFileWriter::BuildSequence(pictures));
    Open();

    struct Case
    {
        const char* what;
        ItemPtr item;
        std::string first;   // a piece of the first box's text
        std::string chained; // a piece of the chained box's text; empty: no chained box
        bool picture;
    };
    const Case cases[] = {
        {"classic powers", enchanted, "A blade.", "It holds powers.", false},
        {"recipe", recipe, "", "Cuirass", false},
        {"painting", painting, "A fine painting.", "", true},
        {"plain", plain, "A blade.", "", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        window->ShowInfoPopup(c.item);
        const std::shared_ptr<KorvanmereMessageBox> box = TopBox();
        ASSERT_NE(box, nullptr);
        // An empty search text is found at position 0, so the recipe's first box passes with any
        // text and only its chained box is really checked.
        EXPECT_NE(TextOf(*box).find(c.first), std::string::npos) << TextOf(*box);
        const std::shared_ptr<KorvanmereMessageBox>& next = box->NextMessageBox();
        ASSERT_EQ(next != nullptr, !c.chained.empty());
        // Only the last box of a chain closes on a click anywhere.
        EXPECT_EQ(box->ClickAnywhereToClose, next == nullptr);
        if (next)
        {
            EXPECT_TRUE(next->ClickAnywhereToClose);
            EXPECT_NE(TextOf(*next).find(c.chained), std::string::npos) << TextOf(*next);
        }
        const Texture* image = box->ImagePanel()->BackgroundTexture().get();
        ASSERT_EQ(image != nullptr, c.picture);
        if (image)
        {
            EXPECT_EQ(image->width(), 24);
            EXPECT_EQ(box->ImagePanel()->Size(), Vector2(24.0f, 16.0f));
        }

        // A click shows the chained box; the next click closes the chain.
        Frame(0.2f);
        ClickNative(5.0f, 5.0f);
        if (next)
        {
            EXPECT_EQ(TopBox(), next);
            ClickNative(5.0f, 5.0f);
        }
        // The last click takes down the whole chain at once, and the first box must not come back
        // to the top after the chained one.
        EXPECT_EQ(ui->UserInterfaceManager().TopWindow(), window.get());
    }

    // The small panel shows a painting's own words too.
    ASSERT_NE(window->ItemInfoPanelLabel(), nullptr);
    window->LocalItemListScroller_OnHover(painting);
    std::string panel;
    for (const auto& label : window->ItemInfoPanelLabel()->TextLabels())
        panel += label->Text();
    EXPECT_NE(panel.find("painting"), std::string::npos) << panel;
}

TEST_F(InventoryWindowTest, UsingEachKindOfItem)
{
    int32_t drunk = 0;
    // Counts its calls and reports success, upon which the window uses up one potion: the stack
    // goes from 2 to 1.
    InventoryServices::DrinkPotion = [&drunk](PlayerEntity&, KorvanmereCoreItem&) { return ++drunk > 0; };
    Open();
    ItemCollection& items = player->Items();
    const auto carried = [this](ItemGroups group, int32_t kind) { return Carry(Make(group, kind)); };

    struct Case
    {
        const char* what;
        ItemPtr item;
        // When false, UseItem gets a null collection, as the light sources do here; they are
        // switched on and off and not used up.
        bool fromCollection;
        bool box; // a message box answers
        // Runs after UseItem. The lambdas capture by reference, so they read the player, the items
        // and the drink counter as they stand then, not as they were when the table was built.
        std::function<bool()> done;
    };
    const ItemPtr book = carried(ItemGroups::Books, 277);
    const ItemPtr potion = carried(ItemGroups::UselessItems1, 83);
    potion->stackCount = 2;
    const ItemPtr recipe = carried(ItemGroups::MiscItems, 278);
    const ItemPtr map = carried(ItemGroups::Maps, Window::mapTemplateIndex);
    const ItemPtr spellbook = carried(ItemGroups::MiscItems, Window::spellbookTemplateIndex);
    const ItemPtr drug = carried(ItemGroups::Drugs, static_cast<int32_t>(Drugs::Sursum));
    const ItemPtr torch = carried(ItemGroups::UselessItems2, static_cast<int32_t>(UselessItems2::Torch));
    torch->currentCondition = 10;
    const ItemPtr spent = carried(ItemGroups::UselessItems2, static_cast<int32_t>(UselessItems2::Candle));
    spent->currentCondition = 0;
    const ItemPtr cloak = carried(ItemGroups::MensClothing, static_cast<int32_t>(MensClothing::Casual_cloak));
    // The last case expects the variant to go from 0 to 1, which needs at least two variants to
    // choose from.
    ASSERT_GT(cloak->TotalVariants(), 1);
    const Case cases[] = {
        {"a book without a reader", book, true, true, [&] { return items.Contains(book.get()); }},
        {"a potion is drunk", potion, true, false, [&] { return drunk == 1 && potion->stackCount == 1; }},
        {"a recipe cannot be used", recipe, true, true, [&] { return items.Contains(recipe.get()); }},
        {"a map is read and used up", map, true, true, [&] { return !items.Contains(map.get()); }},
        {"a spellbook without spells", spellbook, true, true, [&] { return items.Contains(spellbook.get()); }},
        {"a drug is taken", drug, true, false, [&] { return !items.Contains(drug.get()); }},
        {"a torch is lit", torch, false, true, [&] { return player->LightSource() == torch; }},
        {"and doused", torch, false, true, [&] { return player->LightSource() == nullptr; }},
        {"a spent candle", spent, false, true, [&] { return player->LightSource() == nullptr; }},
        {"clothing steps to its next variant", cloak, true, false, [&] { return cloak->CurrentVariant() == 1; }},
    };
    // The order matters: the torch is lit and then doused by two uses of the same item, and the
    // spent candle is tried after that, so that no light source is left from before.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        window->UseItem(c.item, c.fromCollection ? &items : nullptr);
        EXPECT_TRUE(c.done());
        EXPECT_EQ(TopBox() != nullptr, c.box);
        // Pops every box, not just one, so that a leftover can't make the next case look as if it
        // had answered with a box.
        while (TopBox())
            ui->UserInterfaceManager().PopWindow();
    }
}

TEST_F(InventoryWindowTest, OilRefuelsTheLanternOnlyWhenItFits)
{
    Open();
    ItemCollection& items = player->Items();
    const ItemPtr lantern = Carry(Make(ItemGroups::UselessItems2, UselessItems2::Lantern));
    // The lantern has room for 10 more. A flask of 20 would make 70 of 60 and is refused whole,
    // not poured in part; a flask of 10 fills it to exactly 60.
    lantern->maxCondition = 60;
    lantern->currentCondition = 50;
    const ItemPtr oil = Carry(Make(ItemGroups::UselessItems2, UselessItems2::Oil));
    oil->currentCondition = 20;
    oil->stackCount = 3;
    const int32_t entries = items.Count();

    window->UseItem(oil, &items);
    EXPECT_EQ(lantern->currentCondition, 50) << "too full for 20";
    EXPECT_EQ(oil->stackCount, 3);
    ASSERT_NE(TopBox(), nullptr);
    ui->UserInterfaceManager().PopWindow();

    // One flask of a stack of three leaves the player's items.
    oil->currentCondition = 10;
    window->UseItem(oil, &items);
    EXPECT_EQ(lantern->currentCondition, 60);
    EXPECT_EQ(oil->stackCount, 2);
    EXPECT_EQ(items.Count(), entries);
    // Adds up the flasks over all entries, which would reveal a flask that was split from the
    // stack and left behind among the player's items.
    int32_t flasks = 0;
    for (int32_t i = 0; i < items.Count(); ++i)
        if (items.GetItemAt(i)->IsOfTemplate(ItemGroups::UselessItems2, static_cast<int32_t>(UselessItems2::Oil)))
            flasks += items.GetItemAt(i)->stackCount;
    EXPECT_EQ(flasks, 2);
}

TEST_F(InventoryWindowTest, ChooseOneHandsTheTakenItemBackAndClosesTheWindow)
{
    ItemCollection offered;
    const ItemPtr helm = Pictured(Make(ItemGroups::Armor, Armor::Helm));
    offered.AddItem(helm);
    offered.AddItem(Pictured(Make(ItemGroups::Armor, Armor::Boots)));
    ItemPtr chosen;
    // The window works on this very collection and calls back with the item taken. Both have to be
    // set before Open, as the remote list is chosen at opening.
    window->SetChooseOne(&offered, [&chosen](const ItemPtr& item) { chosen = item; });
    const ItemPtr sword = Carry(Make(ItemGroups::Weapons, Weapons::Longsword));
    Open();
    EXPECT_EQ(window->RemoteTargetType(), Window::RemoteTargetTypes::Merchant);
    EXPECT_EQ(window->RemoteItems(), &offered);

    window->LocalItemListScroller_OnItemClick(sword, Modes::Remove);
    EXPECT_TRUE(player->Items().Contains(sword.get())) << "nothing is given back in choose-one mode";
    window->RemoteItemListScroller_OnItemClick(helm, Modes::Remove);
    EXPECT_EQ(chosen, helm);
    EXPECT_TRUE(player->Items().Contains(helm.get()));
    // The close shows only after the window has had a frame, so the stack is checked after one and
    // not straight after the click.
    Frame();
    EXPECT_NE(Top(), window.get());
}

TEST_F(InventoryWindowTest, GoldDroppedOntoTheWagonIsLimitedByWhatItCanHold)
{
    Carry(Make(ItemGroups::Transportation, Window::smallCartTemplateIndex));
    // The wagon has room for 0.1 kg: 40 coins.
    const ItemPtr load = Pictured(Make(ItemGroups::Gems, Gems::Ruby));
    // A coin weighs 0.0025 kg, one weight unit, so 0.1 kg of room divided by 0.0025 gives 40
    // coins.
    load->weightInKg = static_cast<float>(ItemHelper::WagonKgLimit) - 0.1f;
    player->WagonItems().AddItem(load);
    player->SetGoldPieces(100);
    // The coins' own pictures, for the wagon's list.
    TextureFileWriter coins;
    // All sixteen records hold the same picture, so it makes no difference which of them is shown
    // for a given number of coins.
    for (int32_t r = 0; r < 16; ++r)
    {
        TextureRecordLayout record;
        record.width = 10;
        record.height = 8;
        record.frames = {std::vector<uint8_t>(80, 41)};
        coins.records.push_back(record);
    }
    fixtures::WriteFile(Classic() / "TEXTURE.209", coins.Build());
    Open();
    window->ShowWagon(true);
    ASSERT_TRUE(window->UsingWagon());

    // Asking for more than fits is not refused outright: 40 of the 100 coins go into the wagon, 60
    // stay in the purse, and the message names the 40.
    window->DropGoldPopup_OnGotUserInput("100");
    ASSERT_NE(TopBox(), nullptr) << "the wagon is full";
    EXPECT_NE(TextOf(*TopBox()).find("40"), std::string::npos) << TextOf(*TopBox());
    ui->UserInterfaceManager().PopWindow();
    EXPECT_EQ(player->GoldPieces(), 60);
    // In the wagon, coins are kept as an ordinary item, unlike coins the player picks up, which
    // are added to the purse.
    EXPECT_TRUE(player->WagonItems().Contains(ItemGroups::Currency, Window::goldPiecesTemplateIndex));

    // Full: only the message.
    window->DropGoldPopup_OnGotUserInput("10");
    EXPECT_NE(TopBox(), nullptr);
    EXPECT_EQ(player->GoldPieces(), 60);
}

} // namespace
} // namespace km::fixtures
