/*
 * Drives the movement effects through an EntityEffectManager and reads what they leave on the
 * entity's flags or on its motors. The flag tests move time on in two separate ways: Frame runs a
 * frame, in which a live effect sets its flag again, and DoMagicRound uses up duration and ends an
 * effect that has run out. The order matters: a flag is read after a Frame and before the round
 * that may end its effect.
 */
#include "WorldSpellsFixture.h"

#include "creatures/enemies/EnemyMotor.h"
#include "engine/physics/CharacterController.h"
#include "magic/effects/MovementEffects.h"
#include "player/motor/LevitateMotor.h"
#include "player/motor/PlayerMotor.h"
#include "rules/player/PlayerEntity.h"

#include <gtest/gtest.h>

namespace km {
namespace {

class MovementEffectsTest : public fixtures::WorldSpellsFixture
{
};

struct FlagCase
{
    const char* key;
    // A pointer to a const getter, called as (entity.*flag)(), so one loop can test effects that
    // answer through different methods.
    bool (KorvanmereEntity::*flag)() const;
    bool setAtCast; // slow fall sets its flag first in the frame after the cast
};

const FlagCase flagCases[] = {
    {Climbing::EffectKey, &KorvanmereEntity::IsEnhancedClimbing, true},
    {Jumping::EffectKey, &KorvanmereEntity::IsEnhancedJumping, true},
    {Slowfall::EffectKey, &KorvanmereEntity::IsSlowFalling, false},
    {WaterBreathing::EffectKey, &KorvanmereEntity::IsWaterBreathing, true},
    {WaterWalking::EffectKey, &KorvanmereEntity::IsWaterWalking, true},
};

TEST_F(MovementEffectsTest, AFlagHoldsOnlyWhileItsEffectRuns)
{
    for (const FlagCase& c : flagCases)
    {
        EntityEffectManager* target = MakeTarget();
        KorvanmereEntity& entity = *target->Entity();
        target->AssignBundle(SelfBundle(target, {Entry(c.key, 0, 3)}));
        EXPECT_EQ((entity.*c.flag)(), c.setAtCast) << c.key;
        int32_t frames = 0;
        // The bound of 10 ends the loop if an effect never runs out; the checks below then fail
        // instead of the test hanging.
        while (target->EffectCount() > 0 && frames < 10)
        {
            // The frame comes first because slow fall has no flag until one has run, and because
            // the round after it may remove the effect.
            Frame(target);
            EXPECT_TRUE((entity.*c.flag)()) << c.key << " frame " << frames;
            target->DoMagicRound();
            ++frames;
        }
        EXPECT_EQ(target->EffectCount(), 0) << c.key;
        EXPECT_EQ(frames, 3) << c.key << ": the cast's round and two more";
        EXPECT_FALSE((entity.*c.flag)()) << c.key << ": the last round ends it";
        Frame(target);
        EXPECT_FALSE((entity.*c.flag)()) << c.key;

        // A dead entity runs no constant effects: its own clearing leaves the flag off.
        EntityEffectManager* dead = MakeTarget();
        // Five rounds are asked for and DoMagicRound is not called, so the flag is off because of
        // the zero health and not because the effect ended.
        dead->AssignBundle(SelfBundle(dead, {Entry(c.key, 0, 5)}));
        dead->Entity()->SetHealth(0);
        Frame(dead);
        EXPECT_FALSE((dead->Entity()->*c.flag)()) << c.key;
    }
}

TEST_F(MovementEffectsTest, ASecondCastLengthensTheFirstAndTheFlagEndsWithBoth)
{
    EntityEffectManager* target = MakeTarget();
    target->AssignBundle(SelfBundle(target, {Entry(Jumping::EffectKey, 0, 3)}));
    Jumping* jumping = target->FindIncumbentEffect<Jumping>();
    ASSERT_NE(jumping, nullptr);
    // Read after the cast, which has already used one round: a duration of 3 leaves 2. The second
    // cast adds its full 4, which makes 6.
    const int32_t rounds = jumping->RoundsRemaining();
    target->AssignBundle(SelfBundle(target, {Entry(Jumping::EffectKey, 0, 4)}));
    EXPECT_EQ(target->FindIncumbentEffects<Jumping>().size(), 1u);
    EXPECT_EQ(jumping->RoundsRemaining(), rounds + 4);
    for (int32_t round = 0; round < rounds + 4; ++round)
    {
        Frame(target);
        EXPECT_TRUE(target->Entity()->IsEnhancedJumping()) << round;
        target->DoMagicRound();
    }
    // At 0 rounds remaining the effect still holds until one more round removes it, so 6 remaining
    // rounds take seven calls of DoMagicRound.
    Frame(target);
    EXPECT_TRUE(target->Entity()->IsEnhancedJumping()) << "its last round is still to come";
    target->DoMagicRound();
    Frame(target);
    EXPECT_FALSE(target->Entity()->IsEnhancedJumping());
    EXPECT_EQ(target->EffectCount(), 0);

    // A potion's jumping beside a spell's is a second incumbent.
    target->AssignBundle(SelfBundle(target, {Entry(Jumping::EffectKey, 0, 3)}));
    // Only the bundle type differs from the cast before it, and that alone keeps the two from
    // merging.
    target->AssignBundle(SelfBundle(target, {Entry(Jumping::EffectKey, 0, 3)}, BundleTypes::Potion));
    EXPECT_EQ(target->FindIncumbentEffects<Jumping>().size(), 2u);
}

TEST_F(MovementEffectsTest, TheSlowFallLineShowsOnceAndAgainAfterALoad)
{
    EntityEffectManager* player = MakePlayer();
    player->AssignBundle(SelfBundle(player, {Entry(Slowfall::EffectKey, 0, 10)}));
    EXPECT_EQ(Lines("slowFallActive"), 0) << "not before its first frame";
    for (int32_t i = 0; i < 3; ++i)
        Frame(player);
    EXPECT_EQ(Lines("slowFallActive"), 1);
    // The count of shown lines is a running total, so the line shown again after the load makes 2.
    SaveAndLoad(player);
    EXPECT_TRUE(player->Entity()->IsSlowFalling()) << "the resume sets the flag";
    Frame(player);
    EXPECT_EQ(Lines("slowFallActive"), 2);

    // An enemy's slow fall is never announced.
    EntityEffectManager* enemy = MakeTarget();
    enemy->AssignBundle(SelfBundle(enemy, {Entry(Slowfall::EffectKey, 0, 10)}));
    Frame(enemy);
    EXPECT_EQ(Lines("slowFallActive"), 2);
}

TEST_F(MovementEffectsTest, LevitationLiftsEnemiesAndThePlayerButNoTownsperson)
{
    struct Case
    {
        EntityTypes type;
        bool lifts;
    };
    for (const Case& c : {Case{EntityTypes::EnemyMonster, true}, Case{EntityTypes::EnemyClass, true},
                          Case{EntityTypes::CivilianNPC, false}})
    {
        EntityEffectManager* target = MakeTarget(c.type);
        // The townsperson gets a motor as well, so its staying down comes from the entity type and
        // not from a missing component.
        auto* motor = target->sceneObject().AddComponent<EnemyMotor>();
        target->AssignBundle(SelfBundle(target, {Entry(Levitate::EffectKey, 0, 2)}));
        EXPECT_EQ(motor->IsLevitating(), c.lifts) << static_cast<int>(c.type);
        while (target->EffectCount() > 0)
            target->DoMagicRound();
        EXPECT_FALSE(motor->IsLevitating()) << static_cast<int>(c.type);
    }

    // An entity without a motor is left alone.
    EntityEffectManager* bare = MakeTarget();
    bare->AssignBundle(SelfBundle(bare, {Entry(Levitate::EffectKey, 0, 2)}));
    EXPECT_EQ(bare->EffectCount(), 1);
}

TEST_F(MovementEffectsTest, ThePlayerLevitatesWhileItRunsAndGoesOnInNoClipMode)
{
    for (const bool noClip : {false, true})
    {
        EntityEffectManager* player = MakePlayer();
        SceneObject& object = player->sceneObject();
        object.AddComponent<CharacterController>();
        object.AddComponent<PlayerMotor>();
        auto* levitate = object.AddComponent<LevitateMotor>();
        dynamic_cast<PlayerEntity*>(player->Entity())->SetNoClipMode(noClip);
        player->AssignBundle(SelfBundle(player, {Entry(Levitate::EffectKey, 0, 2)}));
        EXPECT_TRUE(levitate->IsLevitating()) << noClip;
        Frame(player);
        EXPECT_TRUE(levitate->IsLevitating()) << noClip;
        while (player->EffectCount() > 0)
            player->DoMagicRound();
        // The end of the effect stops levitation only without no-clip mode, so the expected state
        // equals the mode itself.
        EXPECT_EQ(levitate->IsLevitating(), noClip);
        Object::DestroyImmediate(&object);
    }
}

} // namespace
} // namespace km
