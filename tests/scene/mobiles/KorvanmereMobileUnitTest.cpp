/*
 * Drives a KorvanmereMobileUnit through set-up, viewing angles, attacks and state changes, and
 * checks the parts that build on it: the seducer's transformation and the enemy component on the
 * root object. Time passes in two ways. Engine::RunFrame lets the scene update itself, including
 * the view of the camera, while StepAnimation advances the unit by one frame directly. Tests that
 * count frames depend on which of the two was used. MakeEnemy has to run first in tests that use
 * the unit member.
 */
#include "MobileFixture.h"

#include "utility/Dice100.h"
#include "utility/KMRandom.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/audio/AudioSource.h"
#include "fixtures/LogCapture.h"
#include "fixtures/scene/FakeGameServices.h"
#include "scene/GameRulesServices.h"
#include "scene/mobiles/KorvanmereEnemy.h"
#include "scene/mobiles/KorvanmereMobileUnit.h"
#include "scene/mobiles/MobileBillboardSupport.h"
#include "scene/mobiles/VoraiSeducerMobileBehaviour.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using fixtures::MonsterFixtures;

class KorvanmereMobileUnitTest : public fixtures::MobileFixture
{
protected:
    // Hangs a new sprite under root, the enemy's own object, and sets it up with Root(), the
    // content root; the two are different objects. Each call replaces the unit pointer but leaves
    // the earlier sprite in the scene, so a test that calls it repeatedly must destroy the old
    // one.
    KorvanmereMobileUnit* MakeEnemy(const MobileEnemy& enemy = MonsterFixtures::Monster())
    {
        SceneObject* sprite = SceneObject::Create("Sprite", &root->transform());
        unit = sprite->AddComponent<KorvanmereMobileUnit>();
        unit->SetEnemy(*Root(), enemy, MobileReactions::Hostile, 0);
        return unit;
    }

    // The quad's first UV lies right of its second when mirrored.
    bool Mirrored() const
    {
        const auto& uv = unit->GetComponent<MeshFilter>()->sharedMesh()->uv();
        return uv[0].x > uv[1].x;
    }

    // Steps the animation until the state is back at Idle, counting the
    // melee and arrow flags (cleared after each step, as combat does).
    std::pair<int32_t, int32_t> PlayUntilIdle()
    {
        int32_t blows = 0, arrows = 0;
        // The limit of 50 steps ends the loop if a state never returns to Idle, so the test fails
        // on its checks instead of hanging.
        for (int32_t i = 0; i < 50 && unit->EnemyState() != MobileStates::Idle; ++i)
        {
            unit->StepAnimation();
            blows += unit->DoMeleeDamage() ? 1 : 0;
            arrows += unit->ShootArrow() ? 1 : 0;
            // A flag left set would be counted again on each later step, turning one blow into
            // several.
            unit->SetDoMeleeDamage(false);
            unit->SetShootArrow(false);
        }
        return {blows, arrows};
    }

    KorvanmereMobileUnit* unit = nullptr;
};

TEST(MobileBillboardSupportTest, AnglesGiveViewDirectionsWithHalvesToTheEvenNeighbour)
{
    // Each view covers 45 degrees and the index runs against the angle, modulo 8: 45 gives 8 - 1 =
    // 7 and -45 gives 1. Halves go to the even step: 22.5 is 0.5 steps and becomes 0, while 67.5
    // (1.5) and 112.5 (2.5) both become 2, hence view 6.
    const std::pair<float, int32_t> cases[] = {{0.0f, 0},   {22.5f, 0}, {45.0f, 7},   {67.5f, 6},
                                               {-45.0f, 1}, {180.0f, 4}, {-180.0f, 4}, {112.5f, 6}};
    for (const auto& [angle, orientation] : cases)
        EXPECT_EQ(MobileBillboardSupport::OrientationOfAngle(angle), orientation) << angle;
}

TEST_F(KorvanmereMobileUnitTest, SetUpFromTheArchiveAndSeenFromEachSide)
{
    MakeEnemy();
    Engine::RunFrame(0.01f);
    EXPECT_TRUE(unit->IsSetup());
    EXPECT_EQ(unit->Summary().RecordFrames.size(), MonsterFixtures::ArchiveRecords().size());
    EXPECT_NEAR(unit->GetSize().x, 16 * 0.025f, 1e-6f);
    EXPECT_EQ(unit->LastOrientation(), 0);
    EXPECT_FALSE(unit->IsBackFacing());

    // Opposite sides share one record and differ in mirroring. The test compares the two sides
    // with each other, so it does not fix which of them is the mirrored one.
    PlaceCamera(Vector3(5.0f, 0.0f, 0.0f));
    Engine::RunFrame(0.01f);
    const int32_t rightRecord = unit->Summary().AnimStateRecord;
    const bool rightMirrored = Mirrored();
    PlaceCamera(Vector3(-5.0f, 0.0f, 0.0f));
    Engine::RunFrame(0.01f);
    EXPECT_EQ(unit->Summary().AnimStateRecord, rightRecord);
    EXPECT_NE(Mirrored(), rightMirrored);

    PlaceCamera(Vector3(0.0f, 0.0f, -5.0f));
    Engine::RunFrame(0.01f);
    EXPECT_EQ(unit->LastOrientation(), 4);
    EXPECT_TRUE(unit->IsBackFacing());
}

TEST_F(KorvanmereMobileUnitTest, WithoutACameraTheAnimationRunsSilently)
{
    // The camera goes before the unit exists, so no frame ever has a view to compute from. The
    // animation must still advance, and without logging errors.
    Object::DestroyImmediate(cameraObject);
    MakeEnemy();
    fixtures::LogCapture log;
    Engine::RunFrames(5, 0.1f);
    EXPECT_GT(unit->CurrentFrame(), 0);
    for (const auto& entry : log.Entries())
        EXPECT_NE(entry.type, LogType::Error) << entry.message;
}

TEST_F(KorvanmereMobileUnitTest, TheGiantScorpionIsMirroredTheOtherWay)
{
    MakeEnemy();
    PlaceCamera(Vector3(5.0f, 0.0f, 0.0f));
    Engine::RunFrame(0.01f);
    const bool plain = Mirrored();
    MobileEnemy scorpion = MonsterFixtures::Monster();
    scorpion.ID = 20;
    // Sets up the same unit again with the camera unmoved, so the ID is the one thing that can
    // change the mirroring.
    unit->SetEnemy(*Root(), scorpion, MobileReactions::Hostile, 0);
    Engine::RunFrame(0.01f);
    EXPECT_NE(Mirrored(), plain);
}

TEST_F(KorvanmereMobileUnitTest, TurningToAnEntryOfFewerFramesRescalesTheFrame)
{
    MakeEnemy();
    Engine::RunFrame(0.01f); // the routine's first step: frame 0 shown, now 1
    unit->StepAnimation();
    unit->StepAnimation();
    ASSERT_EQ(unit->CurrentFrame(), 3);
    PlaceCamera(Vector3(5.0f, 0.0f, 0.0f)); // record 1-3: 4 frames instead of 6
    Engine::RunFrame(0.01f);
    EXPECT_NE(unit->LastOrientation(), 0);
    // Frame 3 of 6 becomes 3 * 4 / 6 = 2. Frame 3 would also exist in the shorter entry, so a mere
    // range check would leave 3 here; 2 shows that the position was scaled.
    EXPECT_EQ(unit->CurrentFrame(), 2);
}

TEST_F(KorvanmereMobileUnitTest, ASlowedEnemyPlaysAtLeastFourFramesASecond)
{
    MakeEnemy();
    Engine::RunFrame(0.01f);
    // The base rate is 10. A divisor of 0 counts as 1, 2 gives 5, and 3 and 8 would give 3 and 1
    // but are held at 4.
    const std::pair<int32_t, int32_t> cases[] = {{0, 10}, {1, 10}, {2, 5}, {3, 4}, {8, 4}};
    for (const auto& [divisor, fps] : cases)
    {
        unit->SetFrameSpeedDivisor(divisor);
        EXPECT_EQ(unit->FrameSpeedDivisor(), std::max(divisor, 1));
        unit->StepAnimation();
        EXPECT_EQ(unit->CurrentFramesPerSecond(), fps) << divisor;
    }
}

TEST_F(KorvanmereMobileUnitTest, AnAttackLandsOneBlowOrArrowAtItsMarkerAndReturnsToIdle)
{
    MakeEnemy();
    Engine::RunFrame(0.01f);
    // The pairs that follow are blows and arrows: a melee attack must yield one blow and no arrow,
    // a ranged one the reverse.
    unit->ChangeEnemyState(MobileStates::PrimaryAttack);
    EXPECT_TRUE(unit->IsAttacking());
    EXPECT_EQ(PlayUntilIdle(), std::make_pair(1, 0));
    EXPECT_EQ(unit->EnemyState(), MobileStates::Idle);

    unit->ChangeEnemyState(MobileStates::RangedAttack1);
    EXPECT_EQ(PlayUntilIdle(), std::make_pair(0, 1));

    // A list that begins with the marker strikes at once, and only then.
    MobileEnemy quick = MonsterFixtures::Monster();
    // The -1 marks the strike and is no frame to show. Standing first, it raises the flag during
    // the state change itself, before any step, and frame 0 is shown straight away.
    quick.PrimaryAttackAnimFrames = {-1, 0, 1};
    unit->SetEnemy(*Root(), quick, MobileReactions::Hostile, 0);
    unit->ChangeEnemyState(MobileStates::PrimaryAttack);
    EXPECT_TRUE(unit->DoMeleeDamage());
    EXPECT_EQ(unit->CurrentFrame(), 0);
    // Cleared by hand, since PlayUntilIdle would otherwise count this blow and hide whether a
    // second one follows.
    unit->SetDoMeleeDamage(false);
    EXPECT_EQ(PlayUntilIdle(), std::make_pair(0, 0));
}

TEST_F(KorvanmereMobileUnitTest, AttackListsFollowTheChanceRolls)
{
    MobileEnemy enemy = MonsterFixtures::Monster();
    enemy.ChanceForAttack2 = 30;
    enemy.ChanceForAttack3 = 20;
    enemy.PrimaryAttackAnimFrames2 = {2};
    enemy.PrimaryAttackAnimFrames3 = {3};
    MakeEnemy(enemy);
    // Roll() draws 1 to 100: 30 takes list 2, 31 to 50 list 3, 51 the default.
    const std::pair<int32_t, std::vector<int32_t>> cases[] = {
        {29, {2}}, {30, {3}}, {49, {3}}, {50, enemy.PrimaryAttackAnimFrames}};
    for (const auto& [drawn, list] : cases)
    {
        // A copy, because before C++20 a lambda cannot capture a structured binding such as drawn.
        const int32_t value = drawn;
        Dice100::SetSource([value](int32_t, int32_t) { return value + 1; });
        // Leaves the attack of the previous case, so that each case enters it anew and draws its
        // list again.
        unit->ChangeEnemyState(MobileStates::Move);
        unit->ChangeEnemyState(MobileStates::PrimaryAttack);
        EXPECT_EQ(unit->Summary().StateAnimFrames, list) << drawn;
    }
    // The dice source is shared by the whole program, so the fixed roll would otherwise carry over
    // into later tests.
    Dice100::SetSource({});
}

TEST_F(KorvanmereMobileUnitTest, WithoutIdleFramesMoveAndIdleShareTheWalkCycle)
{
    for (const bool hasIdle : {false, true})
    {
        MobileEnemy enemy = MonsterFixtures::Monster();
        enemy.HasIdle = hasIdle;
        MakeEnemy(enemy);
        unit->StepAnimation();
        unit->StepAnimation();
        // No engine frame has run, so the two manual steps alone lead to frame 2. Changing to Idle
        // then keeps 2 if the walk cycle is shared and starts at 0 if there are idle frames.
        ASSERT_EQ(unit->CurrentFrame(), 2);
        unit->ChangeEnemyState(MobileStates::Idle);
        EXPECT_EQ(unit->CurrentFrame(), hasIdle ? 0 : 2) << hasIdle;
        Object::DestroyImmediate(&unit->sceneObject());
    }
}

TEST_F(KorvanmereMobileUnitTest, AStateTheMonsterLacksFallsBackToIdleAndFreezingHoldsTheState)
{
    MakeEnemy();
    fixtures::LogCapture log;
    unit->ChangeEnemyState(MobileStates::RangedAttack2);
    EXPECT_EQ(unit->EnemyState(), MobileStates::Idle);
    EXPECT_TRUE(log.Contains("Enemy does not have animation for RangedAttack2 state. Defaulting to Idle state."));
    EXPECT_TRUE(log.Contains("Enemy '7' (state=RangedAttack2)"));

    unit->SetFreezeAnims(true);
    // While frozen, the request for Move is dropped and the state stays as it was.
    unit->ChangeEnemyState(MobileStates::Move);
    EXPECT_EQ(unit->EnemyState(), MobileStates::Idle);
}

TEST_F(KorvanmereMobileUnitTest, AHumanOfNoGenderGetsOneOnFirstSetUpAndKeepsIt)
{
    // The drawn gender may select the female archive, which the base fixture does not write. With
    // both present the test does not depend on what the seed yields.
    WriteArchive(MonsterFixtures::femaleArchive, MonsterFixtures::ArchiveRecords());
    MobileEnemy human = MonsterFixtures::Monster();
    human.Affinity = 8;
    KMRandom::srand(3);
    MakeEnemy(human);
    const MobileEnemy::MobileGender gender = unit->Enemy().Gender;
    ASSERT_NE(gender, MobileEnemy::MobileGender::Unspecified);
    // Applying the enemy a second time must not draw again, or a person could change gender in the
    // middle of play.
    unit->ApplyEnemy(*Root());
    EXPECT_EQ(unit->Enemy().Gender, gender);
}

// Starts unhurt at 10 of 10 health and targeting the player, so by default just the passing of
// time can start the transformation. Health of 9 already counts as hurt.
class FakeCombatState : public IEnemyCombatState
{
public:
    bool targetsPlayer = true;
    int32_t health = 10;
    bool suppressInfighting = false;
    bool TargetIsPlayer() const override { return targetsPlayer; }
    int32_t CurrentHealth() const override { return health; }
    int32_t MaxHealth() const override { return 10; }
    void SetSuppressInfighting(bool value) override { suppressInfighting = value; }
};

class VoraiSeducerTest : public KorvanmereMobileUnitTest
{
protected:
    void MakeSeducer()
    {
        MobileEnemy seducer = MonsterFixtures::Monster();
        seducer.ID = 29;
        seducer.HasSeducerTransform1 = seducer.HasSeducerTransform2 = true;
        seducer.SeducerTransform1Frames = {0, 1, 2};
        seducer.SeducerTransform2Frames = {0, 1, 2};
        MakeEnemy(seducer);
        behaviour = unit->sceneObject().AddComponent<VoraiSeducerMobileBehaviour>();
        // Answers for root alone and not for the sprite that carries the behaviour, so the state
        // is found only if the behaviour asks about its parent object.
        MobileServices::CombatStateOf = [this](SceneObject& object) -> IEnemyCombatState* {
            return &object == root ? &state : nullptr;
        };
    }

    FakeCombatState state;
    VoraiSeducerMobileBehaviour* behaviour = nullptr;
};

TEST_F(VoraiSeducerTest, TransformsAfterEightSecondsTargetingThePlayerThenFlies)
{
    MakeSeducer();
    // 79 frames make 7.9 seconds, just short of eight. The 20 untargeted frames would pass the
    // limit if they counted; two more targeted ones bring the total to 8.1.
    Engine::RunFrames(79, 0.1f);
    EXPECT_FALSE(behaviour->TransformStarted());
    state.targetsPlayer = false;
    Engine::RunFrames(20, 0.1f); // untargeted time does not count
    EXPECT_FALSE(behaviour->TransformStarted());
    state.targetsPlayer = true;
    Engine::RunFrames(2, 0.1f);
    EXPECT_TRUE(behaviour->TransformStarted());
    EXPECT_TRUE(unit->OneShotPauseActionsWhilePlaying());

    // Two steps of three frames at 10 a second need about 0.6 seconds; 20 frames give 2, which
    // leaves room for the change between steps.
    Engine::RunFrames(20, 0.1f); // both steps of three frames at 10 fps
    EXPECT_TRUE(unit->SpecialTransformationCompleted());
    EXPECT_EQ(unit->Enemy().Behaviour, MobileEnemy::MobileBehaviour::Flying);
    // The value holds 400 above the low sixteen bits and 5 within them, 26214405 in all.
    EXPECT_EQ(unit->Enemy().CorpseTexture, 400 * 65536 + 5);
    EXPECT_EQ(unit->EnemyState(), MobileStates::Idle);
    // Infighting is checked one frame after completion, giving the behaviour an update in which to
    // see the finished state.
    Engine::RunFrame(0.1f);
    EXPECT_TRUE(state.suppressInfighting);
}

TEST_F(VoraiSeducerTest, AHurtSeducerTransformsAtOnceAndAnInterruptionStartsAgain)
{
    MakeSeducer();
    // Without the player as target the timer cannot run, so the lost health point is what starts
    // the change.
    state.targetsPlayer = false;
    state.health = 9;
    Engine::RunFrame(0.02f);
    EXPECT_EQ(unit->EnemyState(), MobileStates::SeducerTransform1);
    // Hurt cuts the transformation short; the next frame must begin it again from its first step.
    unit->ChangeEnemyState(MobileStates::Hurt);
    Engine::RunFrame(0.02f);
    EXPECT_EQ(unit->EnemyState(), MobileStates::SeducerTransform1);
}

TEST_F(KorvanmereMobileUnitTest, TheEnemyRootTakesItsSpriteAndRegisters)
{
    SceneObject* sprite = SceneObject::Create("Sprite", &root->transform());
    auto* own = sprite->AddComponent<KorvanmereMobileUnit>();
    auto* enemy = root->AddComponent<KorvanmereEnemy>();
    EXPECT_EQ(enemy->MobileUnit(), own);
    EXPECT_EQ(ActiveSceneObjectDatabase::GetActiveEnemyObjects(true).size(), 1u);

    // A mod's sprite object replaces the built-in one.
    SceneObject* modSprite = SceneObject::Create("Mod");
    auto* modUnit = modSprite->AddComponent<KorvanmereMobileUnit>();
    // Must be installed before the second enemy component is added, because the component already
    // has its unit when AddComponent returns.
    MobileServices::InstantiateModAsset = [modSprite](const std::string& name) {
        return name == "KorvanmereMobileUnit" ? modSprite : nullptr;
    };
    SceneObject* second = SceneObject::Create("Second");
    SceneObject::Create("Sprite", &second->transform())->AddComponent<KorvanmereMobileUnit>();
    auto* modded = second->AddComponent<KorvanmereEnemy>();
    EXPECT_EQ(modded->MobileUnit(), modUnit);
    EXPECT_EQ(modSprite->transform().parent(), &second->transform());
    // The built-in sprite is the first child, having been attached before the mod's. It is
    // switched off and not destroyed.
    EXPECT_FALSE(second->transform().children()[0]->sceneObject().activeSelf());
}

TEST_F(KorvanmereMobileUnitTest, AcuteHearingLetsEnemiesBeHeardFurther)
{
    struct Case
    {
        bool acute;
        bool improved;
        float range;
    };
    // The improved flag has no effect by itself. With acute hearing the distance of 10 grows by a
    // quarter to 12.5, and with both by a half to 15.
    const Case cases[] = {{false, true, 10.0f}, {true, false, 12.5f}, {true, true, 15.0f}};
    for (const Case& c : cases)
    {
        fixtures::FakePlayerEntity player;
        player.acuteHearing = c.acute;
        player.improvedAcuteHearing = c.improved;
        player.Register();
        SceneObject* enemy = SceneObject::Create("Enemy");
        // Set before the enemy component is added, so that the range is raised from 10 and not
        // from the audio source's default.
        enemy->AddComponent<AudioSource>()->SetMaxDistance(10.0f);
        enemy->AddComponent<KorvanmereEnemy>();
        Engine::RunFrame(0.01f);
        EXPECT_FLOAT_EQ(enemy->GetComponent<AudioSource>()->maxDistance(), c.range) << c.acute << c.improved;
        // The player lives for one pass of the loop, so the services are reset before it goes out
        // of scope.
        GameRulesServices::Reset();
    }
}

} // namespace
} // namespace km
