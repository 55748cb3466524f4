/*
 * Drives the weapon manager through whole frames of key and pointer input and checks what reaches
 * the on-screen weapon, the struck objects and the WeaponServices hooks. A typical test installs
 * its hooks, calls Reset on the manager, draws the weapon with Ready, then holds or releases the
 * swing key while stepping frames. Hooks such as HandItem stand for the player's equipment, and
 * others record sounds, texts, arrows or knockback in locals of the test. The last two manager
 * tests skip the input and call WeaponDamage directly.
 */
#include "WeaponsFixture.h"

#include "engine/physics/colliders/BoxCollider.h"
#include "player/StandInPlayerEntity.h"
#include "player/activation/ActivationServices.h"
#include "scene/actions/KorvanmereAction.h"
#include "scene/factory/SceneObjectHelper.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace km {
namespace {

// The weapon manager on a headless player with bare hands (a stand-in
// entity of Speed 50), driven by keys and pointer motion.
class WeaponManagerTest : public fixtures::WeaponsFixture
{
protected:
    void SetUp() override
    {
        // The entity is registered first because StartWeapons already runs a frame with the
        // manager in place.
        entity.Register();
        StartWeapons();
        WeaponServices::PlayUISound = [this](int32_t clip) { uiSounds.push_back(clip); };
        ActivationServices::SetMidScreenText = [this](const std::string& text, float) { midTexts.push_back(text); };
    }

    // Draws the weapon, given that the manager is sheathed, as it is after Reset. The press and
    // the release each get a frame of their own, so that the key is seen going down and coming up.
    void Ready()
    {
        Hold(KeyCode::Z);
        Frame();
        Release(KeyCode::Z);
        Frame();
    }

    // A box of static geometry (or an action object) straight ahead.
    SceneObject* Wall(float distance, const char* tag = SceneObjectHelper::TagStaticGeometry)
    {
        SceneObject* wall = SceneObject::Create("Wall");
        wall->SetTag(tag);
        // The box is 1 deep and placed by its centre, so the added 0.5 puts its near face at
        // exactly the given distance: for 1.5 the centre lies at 2.0 and the face at 1.5.
        wall->transform().SetPosition(Vector3(0.0f, 0.0f, distance + 0.5f));
        wall->AddComponent<BoxCollider>()->SetSize(Vector3(4.0f, 4.0f, 1.0f));
        return wall;
    }

    // Holds the swing key with the pointer moving 10 to the right each
    // frame; answers the frame (1-based) in which the swing started.
    int SwingRight(int maxFrames)
    {
        // The key is still down when this returns, whether or not a swing began, so the caller has
        // to release it.
        Hold(KeyCode::Y);
        for (int i = 1; i <= maxFrames; ++i)
        {
            Input::ReportMouseMotion({100.0f, 0.0f});
            Frame();
            if (weapon->IsAttacking())
                return i;
        }
        // No swing within maxFrames; real answers start at 1, so 0 cannot be mistaken for a frame.
        return 0;
    }

    StandInPlayerEntity entity;
    std::vector<int32_t> uiSounds;
    std::vector<std::string> midTexts;
};

TEST_F(WeaponManagerTest, ReadyShowsTheBareHandsOnTheBottomEdge)
{
    EXPECT_TRUE(manager->Sheathed == false || !weapon->ShowWeapon);
    manager->Reset();
    Frame();
    EXPECT_FALSE(weapon->ShowWeapon);
    Ready();
    EXPECT_FALSE(manager->Sheathed);
    EXPECT_TRUE(weapon->ShowWeapon);
    EXPECT_EQ(weapon->WeaponType, WeaponTypes::Melee);
    EXPECT_FLOAT_EQ(weapon->Reach, 2.25f);
    // 64 x 40 at 4 x 4, 15 % in from the right: x = 1280 x 0.85 - 256.
    const Rect& rect = weapon->WeaponPosition();
    EXPECT_FLOAT_EQ(rect.x, 832.0f);
    // The bottom edge: 800 less the height of 40 x 4 = 160 leaves 640.
    EXPECT_FLOAT_EQ(rect.y, 640.0f);
    EXPECT_FLOAT_EQ(rect.width, 256.0f);
    EXPECT_FLOAT_EQ(rect.height, 160.0f);
}

TEST_F(WeaponManagerTest, AGestureOfSeventyStrikesRightAtTheHitFrame)
{
    // The near face at 1.5 lies inside the bare hands' reach of 2.25.
    SceneObject* wall = Wall(1.5f);
    (void)wall;
    manager->Reset();
    Ready();
    // Travel 60 stays under 5 % of 1280 (64); the seventh frame's 70 strikes.
    EXPECT_EQ(SwingRight(10), 7);
    EXPECT_EQ(weapon->WeaponState(), WeaponStates::StrikeRight);
    EXPECT_EQ(weapon->CurrentRecord(), 4);
    EXPECT_NEAR(weapon->AnimTickTime(), 0.199f, 1e-3f);
    Release(KeyCode::Y);
    // Stops at the first sound, so the weapon is still on the frame that struck when its number is
    // checked below. Without a sound it gives up after 40 frames, 2 s.
    for (int i = 0; i < 40 && uiSounds.empty(); ++i)
        Frame(0.05f);
    // The wall answers bare hands with Hit2 at the hit frame, once.
    EXPECT_EQ(uiSounds, (std::vector<int32_t>{109}));
    EXPECT_EQ(weapon->GetCurrentFrame(), 2);
    // Striking a wall does not count as practice of the skill.
    EXPECT_EQ(entity.skillTallies[static_cast<size_t>(KMCareer::Skills::HandToHand)], 0);
}

TEST_F(WeaponManagerTest, AnActionObjectInReachReceivesAnAttack)
{
    // Any tag but the static geometry one will do here, so that the box is not taken for a plain
    // wall.
    SceneObject* lever = Wall(1.0f, "Untagged");
    auto* action = lever->AddComponent<KorvanmereAction>();
    action->TriggerFlag = KMBlock::RdbTriggerFlags::Attack;
    manager->Reset();
    Ready();
    ASSERT_GT(SwingRight(10), 0);
    Release(KeyCode::Y);
    // The swing is played to its end, so a second activation by a later frame of the same swing
    // would show in the count.
    for (int i = 0; i < 40 && weapon->IsAttacking(); ++i)
        Frame(0.05f);
    EXPECT_EQ(action->activationCount, 1);
}

TEST_F(WeaponManagerTest, ClickModesAttackOncePerPressOrRepeatWhileHeld)
{
    // Mode 1 gives one attack for a press however long it is held; mode 2 goes on attacking while
    // the key is down. Each is held for 200 frames of 0.05 s, 10 s in all.
    for (const int mode : {1, 2})
    {
        KorvanmereCore::Settings().SetWeaponSwingMode(mode);
        manager->Reset();
        Ready();
        int attacks = 0;
        std::vector<WeaponStates> states;
        Hold(KeyCode::Y);
        bool wasAttacking = false;
        for (int i = 0; i < 200; ++i)
        {
            Frame(0.05f);
            // Counts the change from not attacking to attacking, so an attack lasting many frames
            // counts once. Two attacks without an idle frame between them would count as one.
            if (weapon->IsAttacking() && !wasAttacking)
            {
                ++attacks;
                states.push_back(weapon->WeaponState());
            }
            wasAttacking = weapon->IsAttacking();
        }
        Release(KeyCode::Y);
        Frame();
        if (mode == 1)
            EXPECT_EQ(attacks, 1);
        else
            EXPECT_GT(attacks, 3);
        // Lets a swing still running from the held key finish before the next mode starts.
        for (int i = 0; i < 40 && weapon->IsAttacking(); ++i)
            Frame(0.05f);
    }
}

TEST(WeaponClickTest, ClicksNeverAttackUpLeftOrUp)
{
    // One counter for each direction value from 0 to 8. An even spread of 2000 draws over the six
    // values 3 to 8 gives about 333 each, so the limit of 200 leaves ample room for chance.
    std::array<int, 9> seen{};
    for (int i = 0; i < 2000; ++i)
        ++seen[static_cast<size_t>(WeaponManager::ClickAttackDirection())];
    EXPECT_EQ(seen[0] + seen[1] + seen[2], 0);
    for (size_t d = 3; d <= 8; ++d)
        EXPECT_GT(seen[d], 200) << d;
}

TEST_F(WeaponManagerTest, AnEquipDelayHidesTheWeaponUntilItRunsOut)
{
    manager->Reset();
    Ready();
    // A longsword's delay: 1700 units at 980 a second, 1.73 s.
    manager->EquipCountdownRightHand = WeaponManager::EquipDelay(7);
    float hidden = 0.0f;
    Frame(0.01f);
    // The frame before the loop is not counted, which the tolerance of 0.02 s, two steps, absorbs.
    // The 5 s cap keeps a weapon that stays hidden from hanging the test.
    while (!weapon->ShowWeapon && hidden < 5.0f)
    {
        Frame(0.01f);
        hidden += 0.01f;
    }
    EXPECT_NEAR(hidden, 1700.0f / 980.0f, 0.02f);
    // The countdown ends at exactly zero and is not left slightly negative by the last step.
    EXPECT_EQ(manager->EquipCountdownRightHand, 0.0f);
}

TEST_F(WeaponManagerTest, NoHandSwitchWithAShield)
{
    int calls = 0;
    WeaponServices::HandItem = [&calls](bool leftHand) -> std::optional<WeaponHandItem> {
        ++calls;
        if (!leftHand)
            return std::nullopt;
        WeaponHandItem shield;
        // The address of a local serves as the identity: it is not null and stays the same for
        // each query in this test.
        shield.identity = &calls;
        shield.isShield = true;
        return shield;
    };
    manager->Reset();
    Ready();
    EXPECT_TRUE(manager->HoldingShield());
    Hold(KeyCode::H);
    Frame();
    Release(KeyCode::H);
    Frame();
    // The press of H is ignored with a shield in the left hand, and no text tells the player so.
    EXPECT_TRUE(manager->UsingRightHand());
    EXPECT_TRUE(midTexts.empty());
}

TEST_F(WeaponManagerTest, ReachIsResetAfterAnyWeaponChange)
{
    // Static storage lets the lambda use it without a capture, and its address gives the item the
    // same identity on each query.
    static int blade = 0;
    WeaponServices::HandItem = [](bool leftHand) -> std::optional<WeaponHandItem> {
        if (leftHand)
            return std::nullopt;
        WeaponHandItem item;
        item.identity = &blade;
        item.isWeapon = true;
        item.weaponType = WeaponTypes::LongBlade;
        item.metalType = MetalTypes::Iron;
        item.groupIndex = 7;
        return item;
    };
    // A value no weapon here has, so the 2.25 checked below must have been set again by the change
    // to the blade.
    weapon->Reach = 9.0f;
    manager->Reset();
    Ready();
    EXPECT_EQ(weapon->WeaponType, WeaponTypes::LongBlade);
    EXPECT_FLOAT_EQ(weapon->Reach, 2.25f);
}

TEST_F(WeaponManagerTest, ABowWithoutArrowsSheathesWithAMessage)
{
    // This test installs no HasArrow hook, and the bow it hands out is put away again as soon as
    // it has been drawn.
    WeaponServices::HandItem = [](bool leftHand) -> std::optional<WeaponHandItem> {
        static int bow = 0;
        if (leftHand)
            return std::nullopt;
        WeaponHandItem item;
        item.identity = &bow;
        item.isWeapon = true;
        item.weaponType = WeaponTypes::Bow;
        item.hands = ItemHands::Both;
        item.groupIndex = 16;
        return item;
    };
    manager->Reset();
    Ready();
    Frame();
    EXPECT_TRUE(manager->Sheathed);
    ASSERT_FALSE(midTexts.empty());
}

TEST_F(WeaponManagerTest, ABowShotTakesItsArrowAndTheCooldownFollows)
{
    WeaponServices::HandItem = [](bool leftHand) -> std::optional<WeaponHandItem> {
        static int bow = 0;
        if (leftHand)
            return std::nullopt;
        WeaponHandItem item;
        item.identity = &bow;
        item.isWeapon = true;
        item.weaponType = WeaponTypes::Bow;
        item.groupIndex = 16;
        return item;
    };
    int arrows = 2, launched = 0;
    WeaponServices::HasArrow = [&arrows] { return arrows > 0; };
    // An empty answer means that no arrow was left to take; otherwise the count drops by one,
    // which the test reads afterwards.
    WeaponServices::TakeArrow = [&arrows]() -> std::optional<bool> {
        if (arrows == 0)
            return std::nullopt;
        --arrows;
        return false;
    };
    WeaponServices::LaunchArrow = [&launched](bool) { ++launched; };
    KorvanmereCore::Settings().SetBowDrawback(true);
    manager->Reset();
    Ready();
    Hold(KeyCode::Y);
    // 20 frames of 0.0625 s make 1.25 s, longer than the draw needs, so the bow is seen waiting at
    // frame 3 with the arrow not yet launched.
    for (int i = 0; i < 20; ++i)
        Frame(0.0625f);
    // Held drawn at frame 3.
    EXPECT_EQ(weapon->WeaponState(), WeaponStates::StrikeUp);
    EXPECT_EQ(weapon->GetCurrentFrame(), 3);
    EXPECT_EQ(launched, 0);
    // With drawback on, it is the release that lets the arrow go.
    Release(KeyCode::Y);
    for (int i = 0; i < 10 && launched == 0; ++i)
        Frame(0.0625f);
    EXPECT_EQ(launched, 1);
    EXPECT_EQ(arrows, 1);
    // The cooldown counts from the end of the shot, so the animation has to finish before the time
    // is compared.
    for (int i = 0; i < 10 && weapon->IsAttacking(); ++i)
        Frame(0.0625f);
    Frame();
    // (1800 - 10 x 50) / 980 s of cooldown from the end of the shot.
    EXPECT_NEAR(manager->CooldownTime() - Time::time(), 1300.0f / 980.0f, 0.1f);
}

TEST_F(WeaponManagerTest, ADrawnBowIsLoweredWithoutAShotByActivate)
{
    WeaponServices::HandItem = [](bool leftHand) -> std::optional<WeaponHandItem> {
        static int bow = 0;
        if (leftHand)
            return std::nullopt;
        WeaponHandItem item;
        item.identity = &bow;
        item.isWeapon = true;
        item.weaponType = WeaponTypes::Bow;
        return item;
    };
    int launched = 0;
    WeaponServices::HasArrow = [] { return true; };
    WeaponServices::TakeArrow = []() -> std::optional<bool> { return false; };
    WeaponServices::LaunchArrow = [&launched](bool) { ++launched; };
    KorvanmereCore::Settings().SetBowDrawback(true);
    manager->Reset();
    Ready();
    Hold(KeyCode::Y);
    for (int i = 0; i < 10; ++i)
        Frame(0.0625f);
    // The bow must be fully drawn here, or the lowering below would prove nothing.
    ASSERT_EQ(weapon->GetCurrentFrame(), 3);
    Hold(KeyCode::Mouse3);
    Frame();
    EXPECT_EQ(weapon->WeaponState(), WeaponStates::Idle);
    Release(KeyCode::Mouse3);
    // The swing key goes up only after the bow is lowered. The frames that follow show that this
    // release, unlike the one in the test above, launches nothing.
    Release(KeyCode::Y);
    for (int i = 0; i < 10; ++i)
        Frame(0.0625f);
    EXPECT_EQ(launched, 0);
}

TEST_F(WeaponManagerTest, KnockbackOnlyForAWeightedEnemy)
{
    SceneObject* enemy = Wall(1.0f, "Untagged");
    int32_t weight = 0;
    std::vector<float> speeds;
    // The weight is captured by reference, so the loop below changes what the hook answers for
    // each strike.
    WeaponServices::WeaponDamage = [&](const WeaponStrike&) -> std::optional<WeaponStrikeResult> {
        WeaponStrikeResult result;
        result.enemy = enemy;
        result.damage = 40;
        result.weight = weight;
        result.isClassEnemy = true;
        return result;
    };
    WeaponServices::EnemyKnockbackSpeed = [](SceneObject&) -> std::optional<float> { return 0.0f; };
    WeaponServices::SetEnemyKnockback = [&speeds](SceneObject&, float speed, const Vector3&) {
        speeds.push_back(speed);
    };
    for (const int32_t w : {0, 100})
    {
        weight = w;
        EXPECT_TRUE(manager->WeaponDamage(std::nullopt, false, false, enemy, Vector3(), Vector3(0, 0, 1)));
    }
    // Both strikes count as hits, but weight 0 sets no knockback, so one speed is recorded. It is
    // the one for damage 40 and weight 100.
    ASSERT_EQ(speeds.size(), 1u);
    EXPECT_NEAR(speeds[0], 32.41f, 1e-2f);
}

TEST_F(WeaponManagerTest, AKilledTownPersonIsAMissAndNothingStruckIsNoHit)
{
    SceneObject* person = Wall(1.0f, "Untagged");
    std::optional<WeaponStrikeResult> answer;
    // Returns a copy of the answer as it stands at the call. It starts empty, nothing struck; then
    // it reports a killed town person; last it names an enemy, and only that one is a hit.
    WeaponServices::WeaponDamage = [&](const WeaponStrike& strike) {
        EXPECT_EQ(strike.hitObject, person);
        return answer;
    };
    EXPECT_FALSE(manager->WeaponDamage(std::nullopt, false, false, person, Vector3(), Vector3(0, 0, 1)));
    answer = WeaponStrikeResult{};
    answer->townPersonKilled = true;
    EXPECT_FALSE(manager->WeaponDamage(std::nullopt, false, false, person, Vector3(), Vector3(0, 0, 1)));
    answer->townPersonKilled = false;
    answer->enemy = person;
    EXPECT_TRUE(manager->WeaponDamage(std::nullopt, false, false, person, Vector3(), Vector3(0, 0, 1)));
}

} // namespace
} // namespace km
