#include "GameSceneFixture.h"

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "player/InputManager.h"
#include "player/activation/ActivationServices.h"
#include "rules/items/ItemBuilder.h"
#include "rules/items/ItemEquipTable.h"
#include "rules/player/PlayerEntity.h"
#include "scene/loot/KorvanmereLoot.h"
#include "ui/root/KorvanmereUI.h"
#include "windows/character/inventory/KorvanmereInventoryWindow.h"
#include "windows/character/inventory/PaperDoll.h"

#include <gtest/gtest.h>

namespace km {
namespace {

constexpr float FrameTime = 1.0f / 60.0f;

// The inventory as the game wires it: the root's window of the inventory
// class, opened on a corpse through the activation's loot-target hook, its
// sword taken into the player's hand and its gold into the purse.
class InventoryWiringTest : public fixtures::GameSceneFixture
{
protected:
    static void Frames(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            Engine::RunFrame(FrameTime);
    }
    static IUserInterfaceWindow* Top() { return KorvanmereUI::Current()->UserInterfaceManager().TopWindow(); }
};

TEST_F(InventoryWiringTest, ACorpseIsLootedIntoTheHandAndThePurse)
{
    ASSERT_TRUE(StartGame(30));
    ASSERT_TRUE(ActivationServices::SetLootTarget);
    ASSERT_TRUE(ActivationServices::SetShopShelfStealing);
    ASSERT_TRUE(ActivationServices::AllowDungeonWagonAccess);
    const std::shared_ptr<KorvanmereInventoryWindow> inventory = KorvanmereInventoryWindow::FromRoot();
    ASSERT_NE(inventory, nullptr) << "the root's inventory is of the inventory class";
    PlayerEntity* player = PlayerEntity::Current();
    ASSERT_NE(player, nullptr);

    auto* corpse = SceneObject::Create("Corpse")->AddComponent<KorvanmereLoot>();
    corpse->ContainerType = KorvanmereLoot::LootContainerTypes::CorpseMarker;
    auto& corpseItems = dynamic_cast<ItemCollection&>(corpse->Items());
    const ItemPtr sword = ItemBuilder::CreateWeapon(Weapons::Longsword, WeaponMaterialTypes::Steel);
    corpseItems.AddItem(sword);
    corpseItems.AddItem(ItemBuilder::CreateGoldPieces(35));
    const int32_t goldBefore = player->GoldPieces();

    ActivationServices::SetLootTarget(*corpse);
    KorvanmereUI::PostMessage("kmuiOpenInventoryWindow");
    Frames(3);
    ASSERT_EQ(Top(), inventory.get());
    EXPECT_TRUE(inventory->IsSetup());
    EXPECT_EQ(inventory->RemoteTargetType(), KorvanmereInventoryWindow::RemoteTargetTypes::Loot);
    EXPECT_EQ(inventory->SelectedActionMode(), KorvanmereInventoryWindow::ActionModes::Remove);
    ASSERT_EQ(inventory->RemoteItemsFiltered().size(), 2u);
    EXPECT_NE(inventory->GetPaperDoll()->CharacterPanel()->BackgroundTexture(), nullptr);

    // The release of the key that opened the window does not close it.
    const auto key = static_cast<KeyCode>(InputManager::Instance()->GetBinding(InputManager::Actions::Inventory));
    ASSERT_NE(key, KeyCode::None);
    Input::ReportKey(key, false);
    Frames(2);
    EXPECT_EQ(Top(), inventory.get());

    inventory->RemoteItemListScroller_OnItemClick(sword, KorvanmereInventoryWindow::ActionModes::Equip);
    EXPECT_TRUE(sword->IsEquipped());
    EXPECT_TRUE(player->Items().Contains(sword.get()));
    const ItemPtr gold = inventory->RemoteItemsFiltered().at(0);
    inventory->RemoteItemListScroller_OnItemClick(gold, KorvanmereInventoryWindow::ActionModes::Remove);
    EXPECT_EQ(player->GoldPieces(), goldBefore + 35);
    EXPECT_FALSE(player->Items().Contains(ItemGroups::Currency, KorvanmereInventoryWindow::goldPiecesTemplateIndex));
    EXPECT_EQ(corpse->Items().Count(), 0);

    // A press seen while open closes it; the corpse is no longer the target.
    Input::ReportKey(key, true);
    Frames(1);
    Input::ReportKey(key, false);
    Frames(2);
    EXPECT_NE(Top(), inventory.get());
    EXPECT_EQ(inventory->LootTarget(), nullptr);
}

} // namespace
} // namespace km
