/*
 * Runs the started game through the fixture and checks it from the outside: what window is on top,
 * what the player owns and what the content readers return. The first two tests choose their start
 * method before StartGame, then act by calling hooks, handlers and events or by posting a message,
 * and run a few frames so the windows can react. The last one only reads pictures and texts.
 */
#include "GameSceneFixture.h"

#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "engine/CommandLine.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "player/InputManager.h"
#include "player/activation/ActivationServices.h"
#include "player/transitions/PlayerEnterExit.h"
#include "rules/items/ItemBuilder.h"
#include "rules/player/PlayerEntity.h"
#include "scene/loot/KorvanmereLoot.h"
#include "scene/readers/ImageReader.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIWindowFactory.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "windows/character/sheet/KorvanmereCharacterSheetWindow.h"
#include "windows/character/trade/KorvanmereTradeWindow.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// The shops and the character sheet as the game wires them, on the demo
// save's Aldric: an open shop's shelf opens the trade window through the
// activation's hook, a deal takes the gold and gives the item, and the
// character-sheet message shows the sheet.
class TradeWiringTest : public fixtures::GameSceneFixture
{
protected:
    // The command line object outlives the test, so the start method is cleared here. This also
    // happens when an ASSERT leaves the test body early, and the next test does not inherit
    // "classic:0".
    ~TradeWiringTest() override { CommandLine::Current().startMethod.clear(); }
};

TEST_F(TradeWiringTest, AShelfInAnOpenShopSellsItsGoodsForGold)
{
    CommandLine::Current().startMethod = "classic:0";
    ASSERT_TRUE(StartGame(5));
    ASSERT_TRUE(UIWindowFactory::IsRegistered(UIWindowType::Trade));
    // Tests that the hook is set before it is called below.
    ASSERT_TRUE(ActivationServices::OpenTradeWindow);
    PlayerEntity* player = PlayerEntity::Current();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Name(), "Aldric Vane");
    // Read before the deal, so that the gold left can be compared with exactly this sum less the
    // price.
    const int32_t gold = player->GetGoldAmount();

    // A hand-made building stands in for walking into a store; the window must hand back the same
    // name further down.
    DiscoveredBuilding store;
    store.buildingKey = 12;
    store.displayName = "Harrowgate General Store";
    store.quality = 10;
    store.buildingType = KMLocation::BuildingTypes::GeneralStore;
    GameManager::Instance()->PlayerEnterExit()->SetBuildingDiscoveryData(store);

    auto* shelf = SceneObject::Create("Shelf")->AddComponent<KorvanmereLoot>();
    shelf->ContainerType = KorvanmereLoot::LootContainerTypes::ShopShelves;
    // A reference, not a copy: the count at the end looks at the shelf's own contents. The cast
    // throws if the shelf holds another kind of collection.
    auto& goods = dynamic_cast<ItemCollection&>(shelf->Items());
    const ItemPtr dagger = ItemBuilder::CreateWeapon(Weapons::Dagger, WeaponMaterialTypes::Iron);
    goods.AddItem(dagger);

    ASSERT_TRUE(ActivationServices::OpenTradeWindow(*shelf));
    Frames(3);
    auto* window = dynamic_cast<KorvanmereTradeWindow*>(Top());
    ASSERT_NE(window, nullptr) << "the trade window is on top";
    ASSERT_TRUE(window->IsSetup());
    EXPECT_EQ(window->WindowMode(), KorvanmereTradeWindow::WindowModes::Buy);
    EXPECT_EQ(window->BuildingDiscoveryData().displayName, "Harrowgate General Store");
    // Compares item pointers, so the list must hold this very dagger and nothing else.
    ASSERT_EQ(window->RemoteItemsFiltered(), std::vector<ItemPtr>{dagger});

    window->RemoteItemListScroller_OnItemClick(dagger, KorvanmereInventoryWindow::ActionModes::Remove);
    const int32_t price = window->GetTradePrice();
    ASSERT_GT(price, 0);
    // Aldric must be able to pay, or the deal below could not be expected to go through.
    ASSERT_LE(price, gold);
    window->DoModeAction();
    // Held by shared pointer so that the box stays alive while its own click event runs, even if
    // the answer closes it.
    auto box = std::dynamic_pointer_cast<KorvanmereMessageBox>(Windows().TopWindowPtr());
    ASSERT_NE(box, nullptr) << "the offer";
    box->OnButtonClick().Raise(box.get(), MessageBoxButtons::Yes);
    Frames(1);
    EXPECT_EQ(Top(), window) << "the shop stays open after the deal";
    EXPECT_EQ(player->GetGoldAmount(), gold - price);
    EXPECT_TRUE(player->Items().Contains(dagger.get()));
    EXPECT_EQ(goods.Count(), 0);
}

TEST_F(TradeWiringTest, TheCharacterSheetMessageShowsAldric)
{
    CommandLine::Current().startMethod = "classic:0";
    ASSERT_TRUE(StartGame(5));
    // Fetched before the message is posted, so the later comparison with the top window shows that
    // this same instance is opened, not a second one.
    const auto sheet = std::dynamic_pointer_cast<KorvanmereCharacterSheetWindow>(
        KorvanmereUI::Current()->GetPersistentWindow(UIWindowType::CharacterSheet));
    ASSERT_NE(sheet, nullptr) << "the root's sheet is of the sheet class";
    KorvanmereUI::PostMessage("kmuiOpenCharacterSheetWindow");
    Frames(3);
    ASSERT_EQ(Top(), sheet.get());
    ASSERT_TRUE(sheet->IsSetup());
    EXPECT_EQ(sheet->NameLabel()->Text(), "Aldric Vane");
    EXPECT_EQ(sheet->GoldLabel()->Text(), std::to_string(PlayerEntity::Current()->GetGoldAmount()));

    // The sheet key's own release does not close it; a new press does.
    const auto key = static_cast<KeyCode>(InputManager::Instance()->GetBinding(InputManager::Actions::CharacterSheet));
    // An unbound action would make the key reports below meaningless.
    ASSERT_NE(key, KeyCode::None);
    // The message opened the sheet, so this release has no press before it in the test.
    Input::ReportKey(key, false);
    Frames(2);
    EXPECT_EQ(Top(), sheet.get());
    // Press and release are reported in separate frames, so the game sees the key held for a frame
    // before it goes up.
    Input::ReportKey(key, true);
    Frames(1);
    Input::ReportKey(key, false);
    Frames(2);
    EXPECT_NE(Top(), sheet.get());
}

TEST_F(TradeWiringTest, TheDemoHoldsTheShopAndSheetPicturesAndTexts)
{
    // No start method is chosen, as nothing below depends on the character.
    ASSERT_TRUE(StartGame(1));
    struct Picture
    {
        const char* name;
        int32_t width, height;
    };
    // Name, width and height: SHOP00I0.IMG, for one, must decode to 111 by 9 pixels.
    const Picture pictures[] = {{"INVE08I0.IMG", 39, 190}, {"INVE10I0.IMG", 39, 190}, {"INVE11I0.IMG", 39, 190},
                                {"INVE12I0.IMG", 39, 190}, {"INVE14I0.IMG", 39, 190}, {"SHOP00I0.IMG", 111, 9},
                                {"INFO00I0.IMG", 320, 200}, {"LGBK00I0.IMG", 320, 200}};
    for (const Picture& picture : pictures)
    {
        const ImageData image = ImageReader::GetImageData(picture.name, 0, 0, false, false);
        EXPECT_EQ(image.width, picture.width) << picture.name;
        EXPECT_EQ(image.height, picture.height) << picture.name;
    }
    const std::shared_ptr<ITextProvider> provider = KorvanmereCore::Instance()->TextProvider();
    ASSERT_NE(provider, nullptr);
    // Only the presence of each text is checked, not its wording. EXPECT lets the loop go on, so
    // one run names every missing id.
    for (const int32_t id : {19, 24, 33, 260, 261, 262, 263, 264, 265, 454})
        EXPECT_TRUE(provider->GetRSCTokens(id).has_value()) << id;
}

} // namespace
} // namespace km
