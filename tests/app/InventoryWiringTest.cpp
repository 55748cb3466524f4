/*
 * Plays the inventory window through a running game scene, from the ways it is opened to what is
 * left in the world after it closes. A test starts the game, prepares items, a loot target or the
 * player's position, opens the window by message, key or activation, and lets frames pass before
 * it looks, because the UI does its work during frames. Clicks then move items between the
 * player's collection and the remote side, which may be a corpse, a pile, the wagon or the ground.
 * The loot target must be set before the window opens. One test instead checks that the pictures
 * and texts the window needs are in the game data.
 */
#include "GameSceneFixture.h"

#include "core/game/GameServices.h"
#include "engine/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "player/PlayerMouseLook.h"
#include "player/activation/PlayerActivate.h"
#include "player/weapons/WeaponServices.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/formulas/FormulaProvider.h"
#include "utility/KMCLayerMasks.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "player/InputManager.h"
#include "player/activation/ActivationServices.h"
#include "rules/items/ItemBuilder.h"
#include "rules/items/ItemEquipTable.h"
#include "rules/player/PlayerEntity.h"
#include "core/content/ITextProvider.h"
#include "core/content/KorvanmereCore.h"
#include "classic_data/images/TextureFile.h"
#include "scene/loot/KorvanmereLoot.h"
#include "scene/loot/KorvanmereLootDataTables.h"
#include "scene/readers/ImageReader.h"
#include "ui/root/KorvanmereUI.h"
#include "windows/character/inventory/KorvanmereInventoryWindow.h"
#include "windows/character/inventory/PaperDoll.h"
#include "windows/character/elements/ItemListScroller.h"
#include "player/transitions/PlayerEnterExit.h"
#include "player/weapons/WeaponManager.h"
#include "scene/doors/KorvanmereStaticDoors.h"
#include "scene/factory/SceneObjectHelper.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/PopupText.h"
#include "ui/elements/TextLabel.h"
#include "ui/elements/Button.h"
#include "ui/hud/KorvanmereHUD.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "text/TextManager.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/Task.h"
#include "quests/resources/Item.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// The inventory as the game wires it: the root's window of the inventory
// class, opened on a corpse through the activation's loot-target hook, its
// sword taken into the player's hand and its gold into the purse.
class InventoryWiringTest : public fixtures::GameSceneFixture
{
protected:
    // Posts the same message as the game and runs three frames so that the UI can act on it.
    // Nothing is checked here: a caller that depends on the window compares Top() itself.
    static void Open()
    {
        KorvanmereUI::PostMessage("kmuiOpenInventoryWindow");
        Frames(3);
    }
    // Pops whatever window is on top, not the inventory in particular. With a message box over the
    // inventory it closes the box and leaves the inventory open.
    static void Close()
    {
        KorvanmereUI::Current()->UserInterfaceManager().PopWindow();
        Frames(2);
    }
    // Every line the HUD's popup shows.
    static std::string PopupLines()
    {
        // With a HUD of another class or no popup the result is an empty string. A check that a
        // text is absent then passes on its own, while a check that it is present fails.
        auto* hud = dynamic_cast<KorvanmereHUD*>(KorvanmereUI::Current()->KorvanmereHUD());
        std::string lines;
        if (hud && hud->PopupText())
            for (const auto& row : hud->PopupText()->TextRows())
                lines += row->Text() + "\n";
        return lines;
    }
};

TEST_F(InventoryWiringTest, ACorpseIsLootedIntoTheHandAndThePurse)
{
    ASSERT_TRUE(StartGame(30));
    // Calling an empty std::function throws, so the hooks are checked before the test uses one.
    ASSERT_TRUE(ActivationServices::SetLootTarget);
    ASSERT_TRUE(ActivationServices::SetShopShelfStealing);
    ASSERT_TRUE(ActivationServices::AllowDungeonWagonAccess);
    const std::shared_ptr<KorvanmereInventoryWindow> inventory = KorvanmereInventoryWindow::FromRoot();
    ASSERT_NE(inventory, nullptr) << "the root's inventory is of the inventory class";
    PlayerEntity* player = PlayerEntity::Current();
    ASSERT_NE(player, nullptr);

    auto* corpse = SceneObject::Create("Corpse")->AddComponent<KorvanmereLoot>();
    corpse->ContainerType = KorvanmereLoot::LootContainerTypes::CorpseMarker;
    // A cast to a reference throws if the type is wrong, so it needs no null check, unlike the
    // pointer casts elsewhere.
    auto& corpseItems = dynamic_cast<ItemCollection&>(corpse->Items());
    const ItemPtr sword = ItemBuilder::CreateWeapon(Weapons::Longsword, WeaponMaterialTypes::Steel);
    corpseItems.AddItem(sword);
    corpseItems.AddItem(ItemBuilder::CreateGoldPieces(35));
    // The character may already own gold, so the purse is compared with this amount and not with a
    // fixed one.
    const int32_t goldBefore = player->GoldPieces();

    // The target is set before the message is posted, since the window takes its remote side from
    // it while opening.
    ActivationServices::SetLootTarget(*corpse);
    KorvanmereUI::PostMessage("kmuiOpenInventoryWindow");
    Frames(3);
    ASSERT_EQ(Top(), inventory.get());
    EXPECT_TRUE(inventory->IsSetup());
    EXPECT_EQ(inventory->RemoteTargetType(), KorvanmereInventoryWindow::RemoteTargetTypes::Loot);
    // Opened on loot, the window starts in Remove mode; opened without a target it starts in Equip
    // mode, as the next test shows.
    EXPECT_EQ(inventory->SelectedActionMode(), KorvanmereInventoryWindow::ActionModes::Remove);
    ASSERT_EQ(inventory->RemoteItemsFiltered().size(), 2u);
    EXPECT_NE(inventory->GetPaperDoll()->CharacterPanel()->BackgroundTexture(), nullptr);

    // The release of the key that opened the window does not close it.
    const auto key = static_cast<KeyCode>(InputManager::Instance()->GetBinding(InputManager::Actions::Inventory));
    ASSERT_NE(key, KeyCode::None);
    Input::ReportKey(key, false);
    Frames(2);
    EXPECT_EQ(Top(), inventory.get());

    // A click in Equip mode on the remote side does two things, both checked below: the sword
    // moves to the player's items and goes into the hand.
    inventory->RemoteItemListScroller_OnItemClick(sword, KorvanmereInventoryWindow::ActionModes::Equip);
    EXPECT_TRUE(sword->IsEquipped());
    EXPECT_TRUE(player->Items().Contains(sword.get()));
    // The sword has left the corpse, so the gold is the one item still listed and stands at index
    // 0.
    const ItemPtr gold = inventory->RemoteItemsFiltered().at(0);
    inventory->RemoteItemListScroller_OnItemClick(gold, KorvanmereInventoryWindow::ActionModes::Remove);
    EXPECT_EQ(player->GoldPieces(), goldBefore + 35);
    // Gold taken is added to the purse's number: 35 more pieces there, and no stack of gold among
    // the player's items.
    EXPECT_FALSE(player->Items().Contains(ItemGroups::Currency, KorvanmereInventoryWindow::goldPiecesTemplateIndex));
    EXPECT_EQ(corpse->Items().Count(), 0);

    // A press seen while open closes it; the corpse is no longer the target.
    Input::ReportKey(key, true);
    // Press and release are reported with a frame between them, so that the game sees both as
    // separate events.
    Frames(1);
    Input::ReportKey(key, false);
    Frames(2);
    EXPECT_NE(Top(), inventory.get());
    EXPECT_EQ(inventory->LootTarget(), nullptr);
}

TEST_F(InventoryWiringTest, TheInventoryKeyOpensTheWindowOnTheClassicSavesAldric)
{
    // The start method is read when the game starts, so it has to be set before StartGame.
    CommandLine::Current().startMethod = "classic:0";
    ASSERT_TRUE(StartGame(3));
    // The game takes keys once the start's fade-in is over.
    for (int32_t i = 0; i < 600 && UIServices::IsFadeInProgress(); ++i)
        Frames(1);
    PlayerEntity* player = PlayerEntity::Current();
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->Name(), "Aldric Vane");
    const std::shared_ptr<KorvanmereInventoryWindow> inventory = KorvanmereInventoryWindow::FromRoot();
    ASSERT_NE(inventory, nullptr);
    const auto key = static_cast<KeyCode>(InputManager::Instance()->GetBinding(InputManager::Actions::Inventory));
    ASSERT_NE(key, KeyCode::None);

    // Pressed and released in the game: the window opens and stays open.
    Input::ReportKey(key, true);
    Frames(1);
    Input::ReportKey(key, false);
    Frames(3);
    ASSERT_EQ(Top(), inventory.get());
    EXPECT_EQ(inventory->GetPlayerEntity(), player);
    // The addresses are compared: the window works on the player's own collection, not on a copy
    // of it.
    EXPECT_EQ(inventory->LocalItems(), &player->Items());
    // With no loot target and no wagon at hand the remote side is the ground.
    EXPECT_EQ(inventory->RemoteTargetType(), KorvanmereInventoryWindow::RemoteTargetTypes::Dropped);
    EXPECT_EQ(inventory->SelectedActionMode(), KorvanmereInventoryWindow::ActionModes::Equip);
    EXPECT_NE(inventory->GetPaperDoll()->CharacterPanel()->BackgroundTexture(), nullptr);

    // The next press closes it.
    Input::ReportKey(key, true);
    Frames(1);
    Input::ReportKey(key, false);
    Frames(2);
    EXPECT_NE(Top(), inventory.get());
}

TEST_F(InventoryWiringTest, ASlainWarriorsCorpseInBlackfenBarrowGivesUpItsGoldAsMoney)
{
    StartInsideBlackfenBarrow();
    KorvanmereCore::Settings().SetEnhancedCombatAI(false);
    // The player's blows deal 20, the warrior's 3, and no foe is talked out of the fight.
    FormulaHelper::RegisterOverride(
        std::make_shared<const FormulaProvider>("Blows", 1), "CalculateAttackDamage",
        [](KorvanmereEntity& attacker, KorvanmereEntity&, bool, int32_t, KorvanmereCoreItem*) {
            return dynamic_cast<PlayerEntity*>(&attacker) ? 20 : 3;
        });
    // A pacified warrior would not strike, and the wait for the player's first wound below would
    // run out.
    FormulaHelper::RegisterOverride(std::make_shared<const FormulaProvider>("Stubborn", 1), "CalculateEnemyPacification",
                                    [](PlayerEntity&, KMCareer::Skills) { return false; });
    ASSERT_TRUE(StartGame(5));
    SceneObject* warrior = nullptr;
    // The loop doesn't stop at the first match, so with several such warriors the last one is
    // taken. Any of them will do.
    for (SceneObject* enemy : ActiveSceneObjectDatabase::GetActiveEnemyObjects(true))
        if (enemy->name().find("SkeletalWarrior") != std::string::npos)
            warrior = enemy;
    ASSERT_NE(warrior, nullptr);
    auto* foe = dynamic_cast<EnemyEntity*>(warrior->GetComponent<KorvanmereEntityBehaviour>()->Entity().get());
    ASSERT_NE(foe, nullptr);
    // The gold is added while the warrior lives, so that it has to pass from the foe's items to
    // the corpse by the game's own handling of a death.
    foe->Items().AddItem(ItemBuilder::CreateGoldPieces(40));
    // It comes within reach and strikes; then the player slays it.
    PlayerEntity* player = PlayerEntity::Current();
    ASSERT_NE(player, nullptr);
    const int32_t health = player->CurrentHealth();
    // Waits at most 1500 frames and stops at the first loss of health. The check after it tells a
    // blow that landed from a wait that ran out.
    for (int32_t i = 0; i < 25 * 60 && player->CurrentHealth() == health; ++i)
        Frames(1);
    ASSERT_LT(player->CurrentHealth(), health);

    // The strike is filled in by hand and sent through the weapon hook, so no swing has to be
    // aimed or timed.
    WeaponStrike strike;
    strike.hitObject = warrior;
    strike.impactPosition = warrior->transform().position();
    // The object goes inactive when the warrior dies. Ten blows of 20 allow for 200 points of
    // health; if that is not enough, the check after the loop fails.
    for (int32_t i = 0; i < 10 && warrior->activeSelf(); ++i)
    {
        ASSERT_TRUE(WeaponServices::WeaponDamage(strike));
        Frames(1);
    }
    ASSERT_FALSE(warrior->activeSelf());
    // The dead warrior's object is inactive but still has its components, and through them leads
    // to the corpse, which is an object of its own.
    SceneObject* corpseObject = warrior->GetComponent<KorvanmereEntityBehaviour>()->CorpseLootContainer();
    ASSERT_NE(corpseObject, nullptr);
    auto* corpse = corpseObject->GetComponent<KorvanmereLoot>();
    ASSERT_NE(corpse, nullptr);
    auto* corpseItems = dynamic_cast<ItemCollection*>(&corpse->Items());
    ASSERT_NE(corpseItems, nullptr);
    ASSERT_TRUE(corpseItems->Contains(ItemGroups::Currency, KorvanmereInventoryWindow::goldPiecesTemplateIndex));

    // The player steps up to the corpse (the blows may have knocked the warrior
    // back out of reach), looks at it and activates it: the inventory opens on it.
    PlayerActivate* activate = GameManager::Instance()->PlayerActivate();
    ASSERT_NE(activate, nullptr);
    ASSERT_TRUE(StepUpTo(*corpseObject, 1.5f));
    // The eye's position is read after the step, because moving the player moves the camera. The
    // facing is the unit vector from the eye to the corpse.
    const Vector3 eye = Camera::main()->transform().position();
    GameManager::Instance()->PlayerMouseLook()->SetFacing((corpseObject->transform().position() - eye).normalized());
    km::Ray ray;
    ASSERT_TRUE(activate->BuildRay(ray));
    // This repeats the activation's own query: its ray, its reach and a mask that leaves out the
    // player, whose body would otherwise be in the way. Triggers count as hits, so a corpse whose
    // collider is a trigger is found too.
    const std::optional<RaycastHit> hit =
        Physics::RayHit(ray.origin, ray.direction, PlayerActivate::RayDistance,
                        KMCLayerMasks::CorporealMaskWithPlayerExcluded(), Triggers::Hit);
    ASSERT_TRUE(hit.has_value());
    activate->ActivateHit(*hit);
    Frames(3);
    const std::shared_ptr<KorvanmereInventoryWindow> inventory = KorvanmereInventoryWindow::FromRoot();
    ASSERT_EQ(Top(), inventory.get());
    // The test never sets the target in this case, so finding the corpse here proves that the
    // activation did.
    ASSERT_EQ(inventory->LootTarget(), corpse);
    EXPECT_EQ(inventory->RemoteItems(), corpseItems);

    const int32_t goldBefore = player->GoldPieces();
    ItemPtr gold;
    // The gold is looked up by template, not by position, because the warrior's corpse may hold
    // other things as well.
    for (const ItemPtr& item : inventory->RemoteItemsFiltered())
        if (item->IsOfTemplate(ItemGroups::Currency, KorvanmereInventoryWindow::goldPiecesTemplateIndex))
            gold = item;
    ASSERT_NE(gold, nullptr) << "the gold shows on the corpse's side";
    // The amount is copied before the click, since taking the gold may change the stack. It is at
    // least the 40 added above, and more if the warrior carried gold of its own.
    const int32_t amount = gold->stackCount;
    EXPECT_GE(amount, 40);
    inventory->RemoteItemListScroller_OnItemClick(gold, KorvanmereInventoryWindow::ActionModes::Remove);
    // The whole stack must arrive as money: the purse grows by exactly the amount, and neither
    // side keeps a gold item.
    EXPECT_EQ(player->GoldPieces(), goldBefore + amount);
    EXPECT_FALSE(player->Items().Contains(ItemGroups::Currency, KorvanmereInventoryWindow::goldPiecesTemplateIndex));
    EXPECT_FALSE(corpseItems->Contains(ItemGroups::Currency, KorvanmereInventoryWindow::goldPiecesTemplateIndex));
}

TEST_F(InventoryWiringTest, TheDemoHoldsTheInventorysPicturesAndTexts)
{
    ASSERT_TRUE(StartGame(1));
    struct Picture
    {
        std::string name;
        int32_t width, height;
    };
    std::vector<Picture> pictures{{"INVE00I0.IMG", 320, 200}, {"INVE01I0.IMG", 320, 200},
                                  {"ITEM00I0.IMG", 320, 200}, {"INVE06I0.IMG", 9, 152},
                                  {"INVE07I0.IMG", 9, 152}};
    // Adds nine backgrounds, SCBG00I0.IMG to SCBG08I0.IMG, all of one size.
    for (int32_t n = 0; n <= 8; ++n)
        pictures.push_back({"SCBG0" + std::to_string(n) + "I0.IMG", 125, 198});
    for (const Picture& picture : pictures)
    {
        const ImageData image = ImageReader::GetImageData(picture.name, 0, 0, false, false);
        EXPECT_EQ(image.width, picture.width) << picture.name;
        EXPECT_EQ(image.height, picture.height) << picture.name;
    }
    // Every body lies inside the doll, which starts at (200, 8) on the
    // classic screen and is 110 x 184.
    for (int32_t sex = 0; sex < 2; ++sex)
        for (int32_t race = 0; race < 8; ++race)
            for (int32_t clothed = 0; clothed < 2; ++clothed)
            {
                // Builds 2 x 8 x 2 = 32 names. Sex 1, race 3, unclothed gives BODY13I0.IMG.
                const std::string name = "BODY" + std::to_string(sex) + std::to_string(race) + "I" +
                                         std::to_string(clothed) + ".IMG";
                const ImageData body = ImageReader::GetImageData(name, 0, 0, true, false);
                // An assertion, because the offsets of a picture that did not load would mean
                // nothing in the checks below.
                ASSERT_GT(body.width, 0) << name;
                // The offsets are positions on the classic screen, not inside the doll, so the
                // limits are 200 + 110 = 310 to the right and 8 + 184 = 192 at the bottom.
                EXPECT_GE(body.offset.X, 200) << name;
                EXPECT_GE(body.offset.Y, 8) << name;
                EXPECT_LE(body.offset.X + body.width, 310) << name;
                EXPECT_LE(body.offset.Y + body.height, 192) << name;
                EXPECT_GT(body.height, PaperDoll::waistHeight) << name << " is cut at the waist";
            }
    // Every picture a dropped pile may take.
    for (const auto& [archive, records] : KorvanmereLootDataTables::dropIconIdxs)
        for (const int32_t record : records)
            EXPECT_GT(ImageReader::GetImageData(TextureFile::IndexToFileName(archive), record, 0, true, false).width, 0)
                << archive << "-" << record;

    // The enchantment sparkle (5) and the shop shelf's glint (6) animate:
    // the window takes every frame of each record.
    for (const int32_t record : {5, 6})
    {
        // The last argument, which the calls above leave out, asks for all frames of the record. A
        // single frame would be a still picture, so more than one is required.
        const ImageData animation = ImageReader::GetImageData(KorvanmereInventoryWindow::coinsAnimTextureName,
                                                              record, 0, true, false, true);
        EXPECT_GT(animation.animatedTextures.size(), 1u) << "record " << record;
    }

    const std::shared_ptr<ITextProvider> provider = KorvanmereCore::Instance()->TextProvider();
    ASSERT_NE(provider, nullptr);
    // This shows that each text record can be found, not what it says.
    for (const int32_t id : {12, 25, 29, 499, 1016, 1068})
        EXPECT_TRUE(provider->GetRSCTokens(id).has_value()) << id;
}

TEST_F(InventoryWiringTest, ANewWeaponInHandIsReadiedAfterTheWindowCloses)
{
    ASSERT_TRUE(StartGame(30));
    PlayerEntity* player = PlayerEntity::Current();
    WeaponManager* weapons = GameManager::Instance()->WeaponManager();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(weapons, nullptr);
    const std::shared_ptr<KorvanmereInventoryWindow> inventory = KorvanmereInventoryWindow::FromRoot();
    // Taken before anything is equipped, because the expected delay depends on the weapon that the
    // sword replaces. It is null if the right hand starts empty.
    const ItemPtr previous = player->ItemEquipTable().GetItem(EquipSlots::RightHand);

    // Armour changes no hand: no countdown, no message.
    const ItemPtr helm = ItemBuilder::CreateArmor(player->Gender(), player->Race(), Armor::Helm,
                                                  ArmorMaterialTypes::Iron, 0);
    player->Items().AddItem(helm);
    Open();
    ASSERT_EQ(Top(), inventory.get());
    // The helm goes through the same open, equip and close steps as the sword later, so the
    // difference in outcome comes from the kind of item alone.
    inventory->LocalItemListScroller_OnItemClick(helm, KorvanmereInventoryWindow::ActionModes::Equip);
    ASSERT_TRUE(helm->IsEquipped());
    Close();
    // An exact comparison with zero works here because a countdown that was never started has not
    // been counted down in fractions.
    EXPECT_EQ(weapons->EquipCountdownRightHand, 0.0f);
    EXPECT_EQ(PopupLines().find("Readying the"), std::string::npos) << PopupLines();

    const ItemPtr sword = ItemBuilder::CreateWeapon(Weapons::Longsword, WeaponMaterialTypes::Steel);
    player->Items().AddItem(sword);
    Open();
    inventory->LocalItemListScroller_OnItemClick(sword, KorvanmereInventoryWindow::ActionModes::Equip);
    ASSERT_EQ(player->ItemEquipTable().GetItem(EquipSlots::RightHand), sword);
    Close();
    ASSERT_NE(Top(), inventory.get());
    // The delays of the new and the replaced weapon add up; with an empty hand before, the sword's
    // delay stands alone.
    const float expected = WeaponManager::EquipDelay(sword->GroupIndex()) +
                           (previous ? WeaponManager::EquipDelay(previous->GroupIndex()) : 0.0f);
    EXPECT_GT(expected, 0.0f);
    // The countdown (in milliseconds) has run for the two frames since.
    EXPECT_LE(weapons->EquipCountdownRightHand, expected);
    // FrameTime is in seconds, so the two frames run by Close take 2000 * FrameTime milliseconds.
    // The bound allows three frames: at 0.02 s a frame, about 40 ms have run and anything under 60
    // ms passes.
    EXPECT_GT(weapons->EquipCountdownRightHand, expected - 3000.0f * FrameTime);
    // The message must carry the name from the sword's template, so a notice about another weapon
    // does not pass.
    EXPECT_NE(PopupLines().find("Readying the " + sword->ItemTemplate().name), std::string::npos) << PopupLines();
}

TEST_F(InventoryWiringTest, TheWagonWaitsOnlyWithinFiveUnitsOfTheDungeonExit)
{
    StartInsideBlackfenBarrow();
    ASSERT_TRUE(StartGame(10));
    ASSERT_TRUE(GameManager::Instance()->PlayerEnterExit()->IsPlayerInsideDungeon());
    PlayerEntity* player = PlayerEntity::Current();
    ASSERT_NE(player, nullptr);
    // Without a cart among the player's items there is no wagon to show, whatever the distance.
    player->Items().AddItem(ItemBuilder::CreateItem(ItemGroups::Transportation,
                                                    KorvanmereInventoryWindow::smallCartTemplateIndex));
    SceneObject* playerObject = GameManager::Instance()->PlayerObject();
    Vector3 exit;
    bool found = false;
    // Any of the dungeon's blocks may hold the exit, so each block's doors are asked for their
    // closest exit door. The position comes back through exit, and the loop runs on, so the last
    // door found counts.
    for (KorvanmereStaticDoors* doors : ActiveSceneObjectDatabase::GetActiveRDBStaticDoors(false))
    {
        int32_t index = -1;
        if (doors && doors->FindClosestDoorToPlayer(playerObject->transform().position(), -1, exit, index,
                                                    DoorTypes::DungeonExit))
            found = true;
    }
    ASSERT_TRUE(found) << "the barrow has an exit";
    const std::shared_ptr<KorvanmereInventoryWindow> inventory = KorvanmereInventoryWindow::FromRoot();
    using Targets = KorvanmereInventoryWindow::RemoteTargetTypes;

    // Four units away: the wagon shows at once.
    playerObject->transform().SetPosition(exit + Vector3(4.0f, 0.0f, 0.0f));
    Open();
    ASSERT_EQ(Top(), inventory.get());
    EXPECT_EQ(inventory->RemoteTargetType(), Targets::Wagon);
    // The window has to be closed and opened again after the move, since the remote side is chosen
    // at opening.
    Close();

    // Six units away: the ground, and the wagon button says the wagon is at the exit.
    playerObject->transform().SetPosition(exit + Vector3(6.0f, 0.0f, 0.0f));
    Open();
    ASSERT_EQ(Top(), inventory.get());
    EXPECT_EQ(inventory->RemoteTargetType(), Targets::Dropped);
    // The player owns a cart but stands too far off, so the button brings up a message box on top
    // of the inventory and must not switch to the wagon.
    inventory->WagonButton()->TriggerMouseClick();
    auto* box = dynamic_cast<KorvanmereMessageBox*>(Top());
    ASSERT_NE(box, nullptr);
    std::string text;
    // The message may be spread over several labels, so their texts are joined before the
    // comparison.
    for (const auto& label : box->Label()->TextLabels())
        text += label->Text();
    EXPECT_EQ(text, TextManager::Instance()->GetLocalizedText("exitTooFar", TextCollections::Internal, false));
    // The box is the top window, so this closes the box. The inventory below it must still show
    // the ground.
    Close();
    EXPECT_EQ(inventory->RemoteTargetType(), Targets::Dropped);
}

TEST_F(InventoryWiringTest, ARepicturedPileIsMadeAgainWhereItLay)
{
    ASSERT_TRUE(StartGame(30));
    SceneObject* playerObject = GameManager::Instance()->PlayerObject();
    // The pile starts with picture record 0 of archive 204; the test expects record 1 of the same
    // archive at the end.
    KorvanmereLoot* pile = SceneObjectHelper::CreateDroppedLootContainer(*playerObject, KorvanmereCore::NextUID(), 204, 0);
    ASSERT_NE(pile, nullptr);
    // The pile is moved away from the player by different amounts in x and z, so that one remade
    // at the player's feet, or with the axes swapped, would be caught.
    const Vector3 where = playerObject->transform().position() + Vector3(2.5f, 0.0f, 1.5f);
    pile->sceneObject().transform().SetPosition(where);
    const ItemPtr ruby = ItemBuilder::CreateItem(ItemGroups::Gems, static_cast<int32_t>(Gems::Ruby));
    dynamic_cast<ItemCollection&>(pile->Items()).AddItem(ruby);

    ActivationServices::SetLootTarget(*pile);
    Open();
    const std::shared_ptr<KorvanmereInventoryWindow> inventory = KorvanmereInventoryWindow::FromRoot();
    ASSERT_EQ(Top(), inventory.get());
    // The window has to take over the pile's own picture, or the step to the next one would start
    // from the wrong record.
    EXPECT_EQ(inventory->DropIconArchive(), 204);
    EXPECT_EQ(inventory->DropIconTexture(), 0);
    inventory->DropIconNext();
    // The new picture takes effect when the window closes, so the scene is searched after this.
    Close();

    KorvanmereLoot* remade = nullptr;
    // The old pile may be gone by now, so its pointer is compared and never followed. The new pile
    // is known by the ruby itself, the same object and not another of its kind.
    for (KorvanmereLoot* loot : ActiveSceneObjectDatabase::GetActiveLoot(false))
        if (auto* items = loot && loot != pile ? dynamic_cast<ItemCollection*>(&loot->Items()) : nullptr;
            items && items->Contains(ruby.get()))
            remade = loot;
    ASSERT_NE(remade, nullptr) << "a new pile holds the ruby";
    EXPECT_EQ(remade->TextureArchive, 204);
    EXPECT_EQ(remade->TextureRecord, 1);
    const Vector3 at = remade->sceneObject().transform().position();
    // The place on the ground is checked by x and z; the height is left open.
    EXPECT_FLOAT_EQ(at.x, where.x);
    EXPECT_FLOAT_EQ(at.z, where.z);
}

// A quest's lantern lying in a corpse: the player's click on it in the
// pack's list of the corpse is the click the quest's task waits for.
TEST_F(InventoryWiringTest, AQuestItemClickedInACorpsesListSetsTheQuestsClickedItemTask)
{
    ASSERT_TRUE(StartGame(30));
    QuestMachine& machine = *QuestMachine::Instance();
    // A minimal quest given line by line: one message, one item and one task whose condition is a
    // click on that item. The tab sets the condition under its task.
    std::unique_ptr<Quest> parsed =
        machine.ParseQuest("KMCLICK",
                           {"Quest: KMCLICK", "QRC:", "Message: 1011", "A lantern.", "QBN:", "Item _lamp_ lantern", "",
                            "_clicked_ task:", "\tclicked item _lamp_"},
                           0, false);
    ASSERT_TRUE(parsed);
    // Ownership passes to the machine here and parsed is empty afterwards, so the rest of the test
    // uses the returned reference.
    Quest& quest = machine.StartQuest(std::move(parsed));
    auto* lamp = dynamic_cast<Item*>(quest.GetResource(Symbol("_lamp_")));
    ASSERT_NE(lamp, nullptr);
    auto* corpse = SceneObject::Create("Corpse")->AddComponent<KorvanmereLoot>();
    corpse->ContainerType = KorvanmereLoot::LootContainerTypes::CorpseMarker;
    // The corpse gets the item that belongs to the quest resource, not a new lantern, because the
    // quest link it carries is what the check by quest UID and symbol relies on.
    dynamic_cast<ItemCollection&>(corpse->Items()).AddItem(lamp->KorvanmereCoreItem());

    ActivationServices::SetLootTarget(*corpse);
    Open();
    const std::shared_ptr<KorvanmereInventoryWindow> inventory = KorvanmereInventoryWindow::FromRoot();
    ASSERT_EQ(Top(), inventory.get());
    ASSERT_EQ(inventory->RemoteItemsFiltered().size(), 1u);
    // Clicks the list's real button instead of calling the window's handler as the tests above do,
    // so the scroller's part in passing on the click is covered too.
    ClickOn(*inventory->RemoteScroller()->ItemButton(0));
    // A window opened on loot is in Remove mode, so the same click that the quest waits for also
    // moves the lantern to the player.
    EXPECT_TRUE(PlayerEntity::Current()->Items().Contains(quest.UID(), Symbol("_lamp_"))) << "taken in Remove mode";
    Close();
    Task* clicked = quest.GetTask(Symbol("_clicked_"));
    ASSERT_NE(clicked, nullptr);
    // The task is not expected to trigger at once: the quest gets up to 300 frames after the
    // window closes, and the wait ends as soon as it does.
    for (int32_t i = 0; i < 300 && !clicked->IsTriggered(); ++i)
        Frames(1);
    EXPECT_TRUE(clicked->IsTriggered());
}

} // namespace
} // namespace km
