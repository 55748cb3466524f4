/*
 * Puts enemies around a player at the origin and checks what their senses report: presence, sight,
 * detection, the chosen target, the predicted position of a target and the single try at
 * pacification. Apart from the prediction test, which feeds the known positions in by hand and
 * runs no frame, the tests build enemies, let Run simulate some time and then read the senses
 * component. The motor matters too, since it holds the hostility that pacification takes away.
 */
#include "EnemyFixture.h"

#include "engine/math/Quaternion.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/formulas/FormulaProvider.h"

#include <cmath>
#include <limits>

namespace km {
namespace {

class EnemySensesTest : public fixtures::EnemyFixture
{
protected:
    // The rotation is set right after the enemy is made, before any frame runs, so the first
    // sensing already uses the direction given in look.
    SceneObject* Facing(MobileTypes type, const Vector3& position, const Vector3& look, float height = 2.0f,
                        MobileReactions reaction = MobileReactions::Hostile)
    {
        SceneObject* enemy = MakeEnemy(type, position, height, reaction);
        enemy->transform().SetRotation(Quaternion::LookRotation(look));
        return enemy;
    }
};

// The rat stands on the x axis with its back to the player at the origin, so neither sight nor
// hostility can account for the result. The distances 27 and 27.5 bracket the limit of 27.35.
TEST_F(EnemySensesTest, OutsideEveryEnemyCloserThan27Point35IsPresentInClassicTerms)
{
    struct Case
    {
        float distance;
        bool present;
    };
    for (const Case& c : {Case{5.0f, true}, Case{27.0f, true}, Case{27.5f, false}, Case{60.0f, false}})
    {
        SceneObject* enemy = Facing(MobileTypes::Rat, Vector3(c.distance, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), 1.0f,
                                    MobileReactions::Passive);
        Run(0.3f);
        EXPECT_EQ(Senses(enemy)->WouldBeSpawnedInClassic(), c.present) << c.distance;
        // Removed at once, so that the next distance is tested with no other enemy about.
        Object::DestroyImmediate(enemy);
    }
}

// The enemy stands 8 in front of the player on z, so looking along -z faces the player and +z
// turns its back. The wall is centred at height 1.5 and is 3 high, so it spans 0 to 3 and cuts the
// line half way, at z = 4.
TEST_F(EnemySensesTest, SightNeedsTheFieldOfViewAndAClearLine)
{
    struct Case
    {
        const char* what;
        Vector3 look;
        bool wall;
        bool seen;
    };
    const Case cases[] = {
        {"facing the player", Vector3(0.0f, 0.0f, -1.0f), false, true},
        {"back turned", Vector3(0.0f, 0.0f, 1.0f), false, false},
        {"behind a wall", Vector3(0.0f, 0.0f, -1.0f), true, false},
    };
    for (const Case& c : cases)
    {
        SceneObject* wall = c.wall ? Floor(Vector3(0.0f, 1.5f, 4.0f), Vector3(10.0f, 3.0f, 0.3f), "Wall") : nullptr;
        SceneObject* enemy = Facing(MobileTypes::SkeletalWarrior, Vector3(0.0f, 1.0f, 8.0f), c.look);
        // Held still, so that it does not turn to what it heard.
        Motor(enemy)->SetEnabled(false);
        Motor(enemy)->SetIsHostile(true);
        Run(FirstChoice);
        EXPECT_EQ(Senses(enemy)->TargetInSight(), c.seen) << c.what;
        Object::DestroyImmediate(enemy);
        if (wall)
            Object::DestroyImmediate(wall);
    }
}

TEST_F(EnemySensesTest, AnInvisiblePlayerIsOnlyDetectedOtherwise)
{
    playerBehaviour->Entity()->SetMagicalConcealmentFlags(MagicalConcealmentFlags::InvisibleNormal);
    // The rat does not see through invisibility; the warrior does.
    SceneObject* rat = Facing(MobileTypes::Rat, Vector3(3.0f, 0.0f, 3.0f), Vector3(-1.0f, 0.0f, -1.0f), 1.0f);
    // Both enemies face the player from the same distance, about 4.2, so the differing results
    // come from their types.
    SceneObject* warrior = Facing(MobileTypes::SkeletalWarrior, Vector3(-3.0f, 0.0f, 3.0f), Vector3(1.0f, 0.0f, -1.0f));
    Run(FirstChoice);
    EXPECT_FALSE(Senses(rat)->DetectedTarget());
    EXPECT_TRUE(Senses(warrior)->DetectedTarget());
    // The handler is set on the rat alone and accepts whatever target it is given. Nothing else
    // changes, so the detection that follows must come through it.
    Senses(rat)->CanDetectOtherwiseHandler = [](KorvanmereEntityBehaviour*) { return true; };
    Run(0.2f);
    EXPECT_TRUE(Senses(rat)->DetectedTarget());
}

TEST_F(EnemySensesTest, PredictionNeverGivesANonFinitePoint)
{
    SceneObject* enemy = Facing(MobileTypes::SkeletalWarrior, Vector3(0.0f, 0.0f, 8.0f), Vector3(0.0f, 0.0f, -1.0f));
    EnemySenses* senses = Senses(enemy);
    // Nothing known: the answer is the unset position itself.
    EXPECT_FALSE(EnemySenses::IsSet(senses->PredictNextTargetPos(5.0f)));

    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* what;
        Vector3 diff;
        float speed;
    };
    for (const Case& c : {Case{"still target", Vector3(), 5.0f}, Case{"walking target", Vector3(0.1f, 0.0f, 0.0f), 5.0f},
                          Case{"infinite motion", Vector3(inf, 0.0f, 0.0f), 5.0f},
                          Case{"NaN motion", Vector3(std::nanf(""), 0.0f, 0.0f), 5.0f},
                          Case{"too slow to meet", Vector3(2.0f, 0.0f, 0.0f), 0.0f}})
    {
        // Both known positions go back to the origin for each case, which leaves the last
        // difference and the speed as the only inputs that vary.
        senses->SetLastKnownTargetPos(Vector3(0.0f, 0.0f, 0.0f));
        senses->SetOldLastKnownTargetPos(Vector3(0.0f, 0.0f, 0.0f));
        senses->SetLastPositionDiff(c.diff);
        const Vector3 p = senses->PredictNextTargetPos(c.speed);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << c.what;
    }
    // A target walking across at 1.6 per second met at 5: ahead of it.
    senses->SetLastKnownTargetPos(Vector3());
    // The difference is the way covered between two sensings: 0.1 at 16 a second gives the 1.6. A
    // result above 0.1 lies further ahead than one more such step.
    senses->SetLastPositionDiff(Vector3(0.1f, 0.0f, 0.0f));
    EXPECT_GT(senses->PredictNextTargetPos(5.0f).x, 0.1f);
}

TEST_F(EnemySensesTest, ThePlayerScannedLastLosesTiesAndEnemiesOfOneTeamLeaveEachOtherAlone)
{
    // Two warriors of one team; the player 5 away from each.
    SceneObject* a = Facing(MobileTypes::SkeletalWarrior, Vector3(0.0f, 0.0f, 5.0f), Vector3(0.0f, 0.0f, -1.0f));
    SceneObject* b = Facing(MobileTypes::SkeletalWarrior, Vector3(0.0f, 0.0f, -5.0f), Vector3(0.0f, 0.0f, 1.0f));
    Run(FirstChoice);
    EXPECT_EQ(Senses(a)->Target(), playerBehaviour);
    EXPECT_EQ(Senses(b)->Target(), playerBehaviour);
    // An ally of the player among them is their target, not the player.
    SceneObject* ally = MakeEnemy(MobileTypes::Rat, Vector3(0.0f, 0.0f, 3.0f), 1.0f, MobileReactions::Passive, true);
    (void)ally;
    // Clearing the target makes the warrior choose afresh. The ally at z = 3 is only 2 away from
    // it and the player 5, yet the player is still expected, so nearness does not decide here.
    Senses(a)->SetTarget(nullptr);
    Run(FirstChoice);
    EXPECT_EQ(Senses(a)->Target(), playerBehaviour) << "without infighting only allies fight other enemies";
    EXPECT_NE(Senses(ally)->Target(), playerBehaviour);
}

TEST_F(EnemySensesTest, PacificationIsTriedOncePerEnemy)
{
    int32_t tries = 0;
    // The override holds a reference to the local counter, so it must be removed before the test
    // returns. The checks below are EXPECTs, which carry on after a failure, so the reset at the
    // end is still reached.
    FormulaHelper::RegisterOverride(std::make_shared<const FormulaProvider>("Calm", 1), "CalculateEnemyPacification",
                                    [&tries](PlayerEntity&, KMCareer::Skills) {
                                        ++tries;
                                        return true;
                                    });
    // An orc speaks a language; a skeleton does not.
    SceneObject* orc = Facing(MobileTypes::Orc, Vector3(0.0f, 0.0f, 6.0f), Vector3(0.0f, 0.0f, -1.0f));
    Run(2.0f);
    EXPECT_EQ(tries, 1);
    EXPECT_FALSE(Motor(orc)->IsHostile());
    EXPECT_TRUE(Senses(orc)->HasEncounteredPlayer());
    // Hostility is restored by hand, so that a second try would show in the count. It stays at 1
    // because the encounter has already been used up.
    Motor(orc)->SetIsHostile(true);
    Run(2.0f);
    EXPECT_EQ(tries, 1);
    FormulaHelper::Reset();
}

} // namespace
} // namespace km
