/*
 * Loads the demo game scene and checks that the first-person weapon parts are present on the
 * player and reachable through the game manager and the service hooks. The second half drives real
 * input through engine frames: one key readies the weapon, then another key held during pointer
 * movement starts a strike. The steps build on each other, since the strike needs the weapon that
 * the earlier key press brought out.
 */
#include "GameSceneFixture.h"

#include "engine/input/Input.h"
#include "player/PlayerServices.h"
#include "player/weapons/CameraRecoiler.h"
#include "player/weapons/FPSSpellCasting.h"
#include "player/weapons/FPSWeapon.h"
#include "player/weapons/HeadBobber.h"
#include "player/weapons/WeaponManager.h"
#include "rules/formulas/CombatServices.h"
#include "ui/hud/HUDServices.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// The first-person weapons as the game wires them, on the demo data.
class WeaponsWiringTest : public fixtures::GameSceneFixture
{
};

TEST_F(WeaponsWiringTest, ThePlayerCarriesTheWeaponsAndTheirHooksAnswer)
{
    ASSERT_TRUE(Arrive());
    SceneObject* player = SceneObject::FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_NE(player->GetComponent<HeadBobber>(), nullptr);
    EXPECT_NE(player->GetComponent<CameraRecoiler>(), nullptr);
    WeaponManager* manager = GameManager::Instance()->WeaponManager();
    ASSERT_NE(manager, nullptr);
    FPSWeapon* weapon = GameManager::Instance()->RightHandWeapon();
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(manager->ScreenWeapon, weapon);
    EXPECT_NE(FPSSpellCasting::Current(), nullptr);
    // The hook itself is tested before it is called on the next line, so an unset hook ends the
    // test here instead of being invoked.
    ASSERT_TRUE(CombatServices::ScreenWeapon);
    EXPECT_EQ(CombatServices::ScreenWeapon(), weapon);
    ASSERT_TRUE(PlayerServices::IsBowReadied);
    EXPECT_FALSE(PlayerServices::IsBowReadied());
    // A new game starts sheathed; Z readies the bare hands from the demo file.
    EXPECT_TRUE(HUDServices::AreWeaponsSheathed());
    Input::ReportKey(KeyCode::Z, true);
    Engine::RunFrame(FrameTime);
    Input::ReportKey(KeyCode::Z, false);
    for (int i = 0; i < 3; ++i)
        Engine::RunFrame(FrameTime);
    EXPECT_FALSE(HUDServices::AreWeaponsSheathed());
    EXPECT_TRUE(weapon->ShowWeapon);
    EXPECT_EQ(weapon->WeaponType, WeaponTypes::Melee);
    ASSERT_NE(weapon->CurrentAtlas(), nullptr);
    // Exactly one build is expected after the four frames run so far, so an atlas rebuilt on each
    // frame would fail here.
    EXPECT_EQ(log.Count("built the atlas of WEAPON10.CIF"), 1);
    // The swing key with a flick of the pointer strikes.
    Input::ReportKey(KeyCode::Y, true);
    // The key stays down while each frame gets a fresh motion to the right. Stopping at the first
    // attacking frame lets the checks below see the strike before it can finish, and ten frames
    // bound the wait.
    for (int i = 0; i < 10 && !weapon->IsAttacking(); ++i)
    {
        Input::ReportMouseMotion({400.0f, 0.0f});
        Engine::RunFrame(FrameTime);
    }
    Input::ReportKey(KeyCode::Y, false);
    EXPECT_TRUE(weapon->IsAttacking());
    EXPECT_EQ(weapon->WeaponState(), WeaponStates::StrikeRight);
}

} // namespace
} // namespace km
