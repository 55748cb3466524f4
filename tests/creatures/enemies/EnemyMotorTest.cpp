#include "EnemyFixture.h"

#include "engine/math/Quaternion.h"
#include "scene/actions/KorvanmereActionDoor.h"
#include "utility/Dice100.h"

#include <cmath>

namespace km {
namespace {

// The motor in Bullet scenes made in code: a floor at y 0, the player at
// the origin, enemies placed by the tests.
class EnemyMotorTest : public fixtures::EnemyFixture
{
protected:
    // A warrior that has just seen the player: its senses run a step so the
    // target is chosen, then the test drives it.
    SceneObject* Hunter(const Vector3& position, MobileTypes type = MobileTypes::SkeletalWarrior)
    {
        SceneObject* enemy = MakeEnemy(type, position);
        // Face the player.
        enemy->transform().SetRotation(Quaternion::LookRotation(Vector3(-position.x, 0.0f, -position.z)));
        return enemy;
    }

    static EnemyAttack* Attack(SceneObject* enemy) { return enemy->GetComponent<EnemyAttack>(); }

    static float Walk(SceneObject* enemy)
    {
        return (static_cast<float>(Entity(enemy)->Stats().LiveSpeed()) + 150.0f) * 0.025f;
    }
};

TEST_F(EnemyMotorTest, AWarriorWalksAtItsSpeedAndStopsAtTheMeleeDistance)
{
    SceneObject* warrior = Hunter(Vector3(0.0f, 1.0f, 16.0f));
    Run(FirstChoice);
    ASSERT_EQ(Senses(warrior)->Target(), playerBehaviour);
    EXPECT_TRUE(Senses(warrior)->DetectedTarget());
    EXPECT_TRUE(log.Contains("detected the player at "));
    const Vector3 before = warrior->transform().position();
    Run(1.0f);
    const float walked = Flat(warrior->transform().position(), before);
    EXPECT_NEAR(walked, Walk(warrior), 0.15f * Walk(warrior));
    Run(8.0f);
    EXPECT_NEAR(Flat(warrior->transform().position(), Vector3()), 2.25f, 0.2f);
    EXPECT_FLOAT_EQ(Motor(warrior)->stopDistance, 2.25f);
}

TEST_F(EnemyMotorTest, WithTheAIOffNothingMoves)
{
    SceneObject* warrior = Hunter(Vector3(0.0f, 1.0f, 10.0f));
    Run(FirstChoice);
    GameManager::Instance()->DisableAI = true;
    const Vector3 at = warrior->transform().position();
    Run(2.0f);
    EXPECT_LT(Vector3::Distance(warrior->transform().position(), at), 1e-4f);
}

TEST_F(EnemyMotorTest, TurnsAtMost20DegreesPerClassicTick)
{
    // The player straight behind: the warrior turns about.
    SceneObject* warrior = MakeEnemy(MobileTypes::SkeletalWarrior, Vector3(0.0f, 1.0f, 6.0f));
    Motor(warrior)->MakeEnemyHostileToAttacker(playerBehaviour);
    float last = 0.0f;
    float largest = 0.0f;
    for (int32_t i = 0; i < 40; ++i)
    {
        Run(Step);
        const float yaw = warrior->transform().eulerAngles().y;
        float change = std::fabs(yaw - last);
        change = std::min(change, 360.0f - change);
        largest = std::max(largest, change);
        last = yaw;
    }
    EXPECT_LE(largest, 20.0f + 1e-3f);
    EXPECT_GT(largest, 19.0f);
}

TEST_F(EnemyMotorTest, GivesUp200ClassicTicksAfterLosingItsTarget)
{
    SceneObject* warrior = Hunter(Vector3(0.0f, 1.0f, 10.0f));
    Run(FirstChoice);
    ASSERT_EQ(Motor(warrior)->GiveUpTicks(), 200);
    // The player far beyond sight and hearing: no more detection.
    player->transform().SetPosition(Vector3(0.0f, 0.0f, -150.0f));
    Run(0.5f);
    const int32_t early = Motor(warrior)->GiveUpTicks();
    EXPECT_LT(early, 200);
    // 200 ticks; at fixed steps of 0.02 s a tick comes every fourth step.
    Run(16.5f);
    EXPECT_EQ(Motor(warrior)->GiveUpTicks(), 0);
}

TEST_F(EnemyMotorTest, KnockbackIsCappedAndDecaysPerClassicTick)
{
    SceneObject* warrior = MakeEnemy(MobileTypes::SkeletalWarrior, Vector3(10.0f, 1.0f, 10.0f));
    Run(0.2f);
    EnemyMotor* motor = Motor(warrior);
    motor->ApplyKnockback(Vector3(1.0f, 0.0f, 0.0f), 12.0f);
    Run(Step);
    EXPECT_LE(motor->KnockbackSpeed(), EnemyMotor::knockbackCap);
    EXPECT_EQ(Sprite(warrior)->EnemyState(), MobileStates::Hurt);
    Vector3 last = warrior->transform().position();
    float fastest = 0.0f;
    for (int32_t i = 0; i < 60 && motor->KnockbackSpeed() > 0.0f; ++i)
    {
        Run(Step);
        fastest = std::max(fastest, Flat(warrior->transform().position(), last) / Step);
        last = warrior->transform().position();
    }
    EXPECT_LE(fastest, EnemyMotor::knockbackTopSpeed + 0.05f);
    EXPECT_GT(fastest, 5.0f);
    EXPECT_LE(motor->KnockbackSpeed(), 0.0f);
    EXPECT_NE(Sprite(warrior)->EnemyState(), MobileStates::Hurt);
}

TEST_F(EnemyMotorTest, AFallOfMoreThanFiveUnitsCostsFiveHealthAUnit)
{
    // Where an enemy's root rests on the floor.
    SceneObject* standing = MakeEnemy(MobileTypes::SkeletalWarrior, Vector3(40.0f, 1.0f, 40.0f));
    Run(0.2f);
    const float rest = standing->transform().position().y;
    Object::DestroyImmediate(standing);
    struct Case
    {
        float drop;
        int32_t loss;
    };
    // (The capsule lands within its skin of the floor: 7.05 is a fall of 7.)
    for (const Case& c : {Case{7.05f, 10}, Case{5.0f, 0}})
    {
        // Made in the air, far from the player: it falls the drop.
        SceneObject* enemy = MakeEnemy(MobileTypes::SkeletalWarrior, Vector3(40.0f, rest + c.drop, 40.0f));
        const int32_t health = Entity(enemy)->CurrentHealth();
        Run(3.0f);
        EXPECT_NEAR(enemy->transform().position().y, rest, 0.05f) << c.drop;
        EXPECT_EQ(health - Entity(enemy)->CurrentHealth(), c.loss) << c.drop;
        Object::DestroyImmediate(enemy);
    }
}

TEST_F(EnemyMotorTest, AClearShotLeavesTheOwnColliderAsItWas)
{
    SceneObject* warrior = Hunter(Vector3(0.0f, 1.0f, 10.0f));
    Run(FirstChoice);
    auto* controller = warrior->GetComponent<CharacterController>();
    for (bool enabled : {true, false})
    {
        controller->SetEnabled(enabled);
        EXPECT_TRUE(Motor(warrior)->HasClearPathToShootProjectile(35.0f, 0.0f, 0.15f)) << enabled;
        EXPECT_EQ(controller->enabled(), enabled);
    }
    controller->SetEnabled(true);
    // Blocked by a wall: false, and the collider is back.
    Floor(Vector3(0.0f, 1.0f, 5.0f), Vector3(20.0f, 4.0f, 0.5f), "Wall");
    EXPECT_FALSE(Motor(warrior)->HasClearPathToShootProjectile(35.0f, 0.0f, 0.15f));
    EXPECT_TRUE(controller->enabled());
}

TEST_F(EnemyMotorTest, TheDoorBashingRollTakesTheRemainderAndNeverDividesByZero)
{
    struct Case
    {
        uint32_t r;
        int32_t speed;
        bool blow;
    };
    // Speed 40: r mod 40 against 11; speed 0: r itself against 6.
    for (const Case& c : {Case{50, 40, false}, Case{51, 40, true}, Case{5, 0, false}, Case{6, 0, true},
                          Case{1000, 8, false}})
        EXPECT_EQ(EnemyMotor::BashRollStartsBlow(c.r, c.speed), c.blow) << c.r << " " << c.speed;
}

TEST_F(EnemyMotorTest, AnAllyAttackedByThePlayerTurnsHostileAndGoesBackToItsTeam)
{
    SceneObject* ally = MakeEnemy(MobileTypes::Rat, Vector3(0.0f, 1.0f, 5.0f), 1.0f, MobileReactions::Passive, true);
    Run(0.1f);
    ASSERT_EQ(Entity(ally)->Team(), MobileTeams::PlayerAlly);
    EXPECT_FALSE(Motor(ally)->IsHostile());
    Motor(ally)->MakeEnemyHostileToAttacker(playerBehaviour);
    EXPECT_TRUE(Motor(ally)->IsHostile());
    EXPECT_EQ(Entity(ally)->Team(), MobileTeams::Vermin);
    EXPECT_EQ(Senses(ally)->Target(), playerBehaviour);
    EXPECT_EQ(Motor(ally)->GiveUpTicks(), 200);
}

TEST_F(EnemyMotorTest, APassiveEnemyNeverTargetsThePlayer)
{
    SceneObject* rat = MakeEnemy(MobileTypes::Rat, Vector3(0.0f, 1.0f, 5.0f), 1.0f, MobileReactions::Passive);
    Run(2.0f);
    EXPECT_EQ(Senses(rat)->Target(), nullptr);
    const Vector3 at = rat->transform().position();
    Run(1.0f);
    EXPECT_LT(Flat(rat->transform().position(), at), 1e-3f);
}

TEST_F(EnemyMotorTest, AWallInTheWayIsWalkedAround)
{
    // A wall between the warrior and the player, open at both ends.
    Floor(Vector3(0.0f, 1.0f, 6.0f), Vector3(2.0f, 2.0f, 0.4f), "Wall");
    SceneObject* warrior = MakeEnemy(MobileTypes::SkeletalWarrior, Vector3(0.0f, 1.0f, 9.0f));
    warrior->transform().SetRotation(Quaternion::LookRotation(Vector3(0.0f, 0.0f, -1.0f)));
    Motor(warrior)->MakeEnemyHostileToAttacker(playerBehaviour);
    Run(12.0f);
    EXPECT_LT(Flat(warrior->transform().position(), Vector3()), 3.0f);
}

TEST_F(EnemyMotorTest, ATouchSpellWaitsForTheMeleeTimerAndStartsItsPause)
{
    SceneObject* caster = Hunter(Vector3(0.0f, 1.0f, 1.5f));
    Run(FirstChoice);
    ASSERT_TRUE(Senses(caster)->TargetInSight());
    int32_t casts = 0;
    CreatureServices::ReadySpell = [&casts](KorvanmereEntityBehaviour&, const EffectBundleSettings&) {
        ++casts;
        return true;
    };
    EnemyMotor* motor = Motor(caster);
    motor->CanCastTouchSpellHandler = [] { return true; };
    motor->SetSelectedSpell(EffectBundleSettings{});

    // While the pause of the last blow lasts, no touch spell.
    Attack(caster)->MeleeTimer = 10.0f;
    Run(1.0f);
    EXPECT_EQ(casts, 0);

    // Once it has run out the spell is cast, and a new pause starts.
    Attack(caster)->MeleeTimer = 0.0f;
    motor->Step();
    EXPECT_EQ(casts, 1);
    EXPECT_EQ(Sprite(caster)->EnemyState(), MobileStates::Spell);
    EXPECT_GT(Attack(caster)->MeleeTimer, 0.0f);
    motor->Step();
    EXPECT_EQ(casts, 1);
}

TEST_F(EnemyMotorTest, WithTheEnhancedAIALockedDoorInReachIsBashedWhenTheTargetIsOutOfSight)
{
    struct Case
    {
        const char* what;
        bool enhancedAI;
        int32_t lock;
        float distance;
        bool bashing;
    };
    const Case cases[] = {
        {"a locked door in reach", true, 5, 2.2f, true},
        {"the classic AI", false, 5, 2.2f, false},
        {"beyond the attack's reach", true, 5, 2.3f, false},
        {"an unlocked door", true, 0, 2.2f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        KorvanmereCore::Settings().SetEnhancedCombatAI(c.enhancedAI);
        // Orcs open doors.
        SceneObject* orc = Hunter(Vector3(0.0f, 1.0f, 8.0f), MobileTypes::Orc);
        Run(FirstChoice);
        ASSERT_EQ(Senses(orc)->Target(), playerBehaviour);
        SceneObject* doorObject = SceneObject::Create("Door");
        doorObject->transform().SetPosition(Vector3(30.0f, 1.0f, 30.0f));
        doorObject->AddComponent<BoxCollider>();
        auto* door = doorObject->AddComponent<KorvanmereActionDoor>();
        door->SetStartingLockValue(c.lock);
        Run(Step);
        // The player goes out of sight behind the door the senses know.
        Senses(orc)->CanSeeTargetHandler = [](KorvanmereEntityBehaviour*) { return false; };
        Senses(orc)->SetLastKnownDoor(door);
        Senses(orc)->SetDistanceToDoor(c.distance);
        Attack(orc)->MeleeTimer = 10.0f;
        Run(0.5f);
        EXPECT_EQ(Motor(orc)->Bashing(), c.bashing);
        EXPECT_NE(Sprite(orc)->EnemyState(), MobileStates::PrimaryAttack) << "the blow waits for the melee timer";
        if (!c.bashing)
        {
            Object::DestroyImmediate(orc);
            Object::DestroyImmediate(doorObject);
            continue;
        }

        // The timer run out, the bash roll starts a blow and a new pause.
        Attack(orc)->MeleeTimer = 0.0f;
        for (int32_t i = 0; i < 200 && Sprite(orc)->EnemyState() != MobileStates::PrimaryAttack; ++i)
            Run(Step);
        ASSERT_EQ(Sprite(orc)->EnemyState(), MobileStates::PrimaryAttack);
        EXPECT_GT(Attack(orc)->MeleeTimer, 0.0f);
        // Its blow lands on the door, which gives way.
        Dice100::SetSource([](int32_t minInclusive, int32_t) { return minInclusive; });
        Sprite(orc)->SetDoMeleeDamage(true);
        Engine::RunFrame(0.0f);
        Dice100::SetSource({});
        EXPECT_FALSE(door->IsLocked());
        Object::DestroyImmediate(orc);
        Object::DestroyImmediate(doorObject);
    }
}

} // namespace
} // namespace km
