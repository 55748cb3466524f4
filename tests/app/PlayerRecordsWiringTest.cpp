// What the HUD, the interface, the streaming world and the content root read
// of the game through their hooks, as the game registers them: the player's
// faction faces, quest flags, race heads and sunlight, a loot pile's size,
// the large HUD under the pointer, the world's part of the screen, the
// engine's unloading and the wall clock.
#include "TransitionsFixture.h"

#include "core/content/ContentServices.h"
#include "core/settings/SettingsManager.h"
#include "engine/input/Input.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/TemporaryTargets.h"
#include "player/PlayerMouseLook.h"
#include "player/activation/ActivationServices.h"
#include "player/motor/MotionServices.h"
#include "rules/items/ItemBuilder.h"
#include "rules/items/ItemEnums.h"
#include "rules/player/CharacterDocument.h"
#include "rules/player/PlayerEntity.h"
#include "scene/loot/ItemGroups.h"
#include "scene/loot/KorvanmereLoot.h"
#include "scene/retro/RetroViewServices.h"
#include "ui/hud/HUDLarge.h"
#include "ui/hud/HUDServices.h"
#include "ui/hud/KorvanmereHUD.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIServices.h"
#include "world/streaming/StreamingWorldServices.h"

#include <gtest/gtest.h>

#include <chrono>

namespace km {
namespace {

using PlayerRecordsWiringTest = fixtures::TransitionsFixture;

TEST_F(PlayerRecordsWiringTest, TheHUDAndTheInterfaceReadThePlayersRecords)
{
    ASSERT_TRUE(Arrive());
    PlayerEntity* entity = PlayerEntity::Current();
    ASSERT_NE(entity, nullptr);

    // A faction's face is the player's record of it; an unknown faction has none.
    ASSERT_TRUE(HUDServices::FactionFace);
    ASSERT_FALSE(entity->FactionData().FactionDict().empty());
    auto& [factionId, record] = *entity->FactionData().FactionDict().begin();
    record.face = 17;
    EXPECT_EQ(HUDServices::FactionFace(factionId), 17);
    EXPECT_EQ(HUDServices::FactionFace(-12345), std::nullopt);

    // The quest debugger's flags are the player's global variables.
    ASSERT_TRUE(HUDServices::GlobalVar);
    entity->GlobalVars().SetGlobalVar(7, true);
    EXPECT_TRUE(HUDServices::GlobalVar(7));
    EXPECT_FALSE(HUDServices::GlobalVar(8));

    // The heads are the race's, by gender.
    ASSERT_TRUE(HUDServices::PaperDollHeads);
    const RaceTemplate race = CharacterDocument::GetRaceTemplate(entity->Race());
    EXPECT_EQ(HUDServices::PaperDollHeads(entity->Race(), Genders::Female), race.PaperDollHeadsFemale);
    EXPECT_EQ(HUDServices::PaperDollHeads(entity->Race(), Genders::Male), race.PaperDollHeadsMale);
    EXPECT_NE(race.PaperDollHeadsFemale, race.PaperDollHeadsMale);

    // Sunlight hurts a career that says so.
    ASSERT_TRUE(UIServices::PlayerTakesSunlightDamage);
    entity->Career().DamageFromSunlight = false;
    EXPECT_FALSE(UIServices::PlayerTakesSunlightDamage());
    entity->Career().DamageFromSunlight = true;
    EXPECT_TRUE(UIServices::PlayerTakesSunlightDamage());
    entity->Career().DamageFromSunlight = false;
}

TEST_F(PlayerRecordsWiringTest, ALootPileIsCountedAndTakenWhole)
{
    ASSERT_TRUE(Arrive());
    SceneObject* pile = SceneObject::Create("Pile");
    KorvanmereLoot* loot = pile->AddComponent<KorvanmereLoot>();
    SceneObject* rock = SceneObject::Create("Rock");
    loot->Items().AddItem(ItemBuilder::CreateItem(ItemGroups::Weapons, static_cast<int32_t>(Weapons::Arrow)));
    loot->Items().AddItem(ItemBuilder::CreateItem(ItemGroups::UselessItems2, static_cast<int32_t>(UselessItems2::Torch)));
    ASSERT_TRUE(StreamingWorldServices::LootItemCount);
    EXPECT_EQ(StreamingWorldServices::LootItemCount(*pile), 2);
    EXPECT_EQ(StreamingWorldServices::LootItemCount(*rock), std::nullopt) << "no loot on it";

    // Taking all moves every item into the player's own.
    PlayerEntity* entity = PlayerEntity::Current();
    const int32_t carried = entity->Items().Count();
    ASSERT_TRUE(ActivationServices::GiveAll(loot->Items()));
    EXPECT_EQ(loot->Items().Count(), 0);
    EXPECT_EQ(entity->Items().Count(), carried + 2);
    Object::DestroyImmediate(pile);
    Object::DestroyImmediate(rock);
}

TEST_F(PlayerRecordsWiringTest, ThePointerOverTheLargeHUDAndTheWorldsPartOfTheScreen)
{
    ASSERT_TRUE(Arrive());
    Screen::SetSize(640, 400);
    KorvanmereCore::Settings().SetLargeHUD(true);
    GameManager::Instance()->PlayerMouseLook()->cursorActive = true;
    Run(0.2f);
    auto* hud = dynamic_cast<KorvanmereHUD*>(KorvanmereUI::Instance()->KorvanmereHUD());
    ASSERT_NE(hud, nullptr);
    HUDLarge* large = hud->LargeHUD();
    ASSERT_NE(large, nullptr);
    ASSERT_TRUE(large->Enabled());
    const Rect rect = large->Rectangle();
    ASSERT_GT(rect.height, 0.0f);

    // The mouse reports from the bottom-left; the HUD's rectangle is top-left.
    const auto pointAt = [](float x, float yFromTop) {
        Input::ReportMousePosition(Vector2(x, static_cast<float>(Screen::height()) - yFromTop));
        Run(0.1f);
    };
    pointAt(rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f);
    EXPECT_TRUE(ActivationServices::PointerOverLargeHUD());
    pointAt(rect.x + rect.width / 2.0f, rect.y / 4.0f);
    EXPECT_FALSE(ActivationServices::PointerOverLargeHUD());
    KorvanmereCore::Settings().SetLargeHUD(false);
    Run(0.1f);
    EXPECT_FALSE(ActivationServices::PointerOverLargeHUD());

    // The world's view rectangle from the bottom-left reaches the player's
    // look as top-left GUI pixels; none is the whole screen.
    ASSERT_TRUE(MotionServices::CustomScreenRect);
    RetroViewServices::CustomScreenRect(Rect(0.0f, 80.0f, 640.0f, 320.0f));
    const std::optional<Rect> view = MotionServices::CustomScreenRect();
    ASSERT_TRUE(view.has_value());
    EXPECT_FLOAT_EQ(view->y, 0.0f);
    EXPECT_FLOAT_EQ(view->height, 320.0f);
    RetroViewServices::CustomScreenRect(std::nullopt);
    EXPECT_EQ(MotionServices::CustomScreenRect(), std::nullopt);
}

TEST_F(PlayerRecordsWiringTest, TheEnginesUnloadingFreesIdleTargetsAndTheWallClockIsTheSystems)
{
    ASSERT_TRUE(StartGame(1));
    ASSERT_TRUE(ContentServices::UnloadUnusedAssets);
    const std::shared_ptr<RenderTexture> idle = TemporaryTargets::Get(64, 32, 0);
    const std::shared_ptr<RenderTexture> borrowed = TemporaryTargets::Get(64, 32, 0);
    TemporaryTargets::Release(idle);
    const std::function<bool()> done = ContentServices::UnloadUnusedAssets();
    ASSERT_TRUE(done);
    EXPECT_TRUE(done());
    EXPECT_NE(TemporaryTargets::Get(64, 32, 0), idle) << "the idle target is gone, a new one is made";
    EXPECT_NE(TemporaryTargets::Get(64, 32, 0), borrowed) << "the borrowed one is kept for its borrower";

    ASSERT_TRUE(StreamingWorldServices::WallClockMilliseconds);
    const auto system = [] {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000);
    };
    const int32_t before = system();
    const int32_t clock = StreamingWorldServices::WallClockMilliseconds();
    const int32_t after = system();
    EXPECT_GE(clock, 0);
    EXPECT_LT(clock, 1000);
    EXPECT_TRUE(before <= after ? (clock >= before && clock <= after) : (clock >= before || clock <= after));
}

} // namespace
} // namespace km
