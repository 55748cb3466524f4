/*
 * Starts the game inside the barrow, finds the skeletal warrior among the live enemies and checks
 * it from two sides. One test compares its components, entity values and knockback with what the
 * service hooks report; the other runs frames and measures how it moves. Both call the fixture's
 * start helper before they search for the warrior, because the search reads the running scene.
 */
#include "GameSceneFixture.h"

#include "creatures/enemies/EnemyMotor.h"
#include "creatures/enemies/EnemySenses.h"
#include "creatures/enemies/SetupDemoEnemy.h"
#include "engine/physics/CharacterController.h"
#include "player/transitions/PlayerEnterExit.h"
#include "player/weapons/WeaponServices.h"
#include "rules/RulesServices.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/formulas/FormulaProvider.h"
#include "rules/player/PlayerEntity.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "scene/mobiles/ActorServices.h"
#include "scene/mobiles/KorvanmereEnemy.h"
#include "scene/mobiles/MobileServices.h"
#include "scene/mobiles/MobileUnit.h"
#include "sound/KorvanmereAudioSource.h"
#include "utility/LayerMask.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// The enemies as the game wires them: Blackfen Barrow's skeletal warrior,
// made from the enemy template, set up from the monster tables, comes for
// the player and holds at its reach.
class EnemiesWiringTest : public fixtures::GameSceneFixture
{
protected:
    // The setting and the override are in place before the first frame runs, so no early frame can
    // pacify a foe. The result is that of the game start, for the caller to assert on.
    bool StartInBlackfenBarrow(int32_t frames)
    {
        StartInsideBlackfenBarrow();
        KorvanmereCore::Settings().SetEnhancedCombatAI(false);
        // No foe is talked out of the fight: the walk does not hang on a roll.
        FormulaHelper::RegisterOverride(std::make_shared<const FormulaProvider>("Stubborn", 1), "CalculateEnemyPacification",
                                        [](PlayerEntity&, KMCareer::Skills) { return false; });
        return StartGame(frames);
    }

    // Takes the first enemy whose object name contains the text, or null when none does, so
    // callers assert before they dereference it.
    static SceneObject* Warrior()
    {
        for (SceneObject* enemy : ActiveSceneObjectDatabase::GetActiveEnemyObjects(true))
            if (enemy->name().find("SkeletalWarrior") != std::string::npos)
                return enemy;
        return nullptr;
    }

    // Height is dropped from both points, so steps and slopes count neither as speed nor as reach.
    static float HorizontalDistance(const Vector3& a, const Vector3& b)
    {
        return Vector3::Distance(Vector3(a.x, 0.0f, a.z), Vector3(b.x, 0.0f, b.z));
    }
};

TEST_F(EnemiesWiringTest, TheWarriorCarriesTheEnemyComponentsAndAnswersTheSeams)
{
    ASSERT_TRUE(StartInBlackfenBarrow(5));
    SceneObject* warrior = Warrior();
    ASSERT_NE(warrior, nullptr);
    for (bool present : {warrior->GetComponent<KorvanmereEntityBehaviour>() != nullptr,
                         warrior->GetComponent<SetupDemoEnemy>() != nullptr,
                         warrior->GetComponent<EnemySenses>() != nullptr,
                         warrior->GetComponent<EnemyMotor>() != nullptr,
                         warrior->GetComponent<KorvanmereAudioSource>() != nullptr})
        EXPECT_TRUE(present);
    // These compare pointers: each hook must hand back the very component that sits on the
    // warrior, not merely one of the same type.
    EXPECT_EQ(ActorServices::EnemySetup(*warrior), warrior->GetComponent<SetupDemoEnemy>());
    EXPECT_EQ(ActorServices::EnemyMotor(*warrior), warrior->GetComponent<EnemyMotor>());
    EXPECT_EQ(RulesServices::EnemyMotor(*warrior), warrior->GetComponent<EnemyMotor>());
    EXPECT_EQ(MobileServices::CombatState(*warrior), warrior->GetComponent<EnemySenses>());
    EXPECT_EQ(MobileServices::EnemyName(15), "Skeletal Warrior");

    const auto* entity =
        dynamic_cast<const EnemyEntity*>(warrior->GetComponent<KorvanmereEntityBehaviour>()->Entity().get());
    // The cast gives null for any other kind of entity, so this must hold before the values below
    // are read.
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->Level(), 9);
    EXPECT_GE(entity->MaxHealth(), 17);
    EXPECT_LE(entity->MaxHealth(), 66);
    for (int32_t armor : entity->ArmorValues())
        EXPECT_EQ(armor, 10);
    const auto* controller = warrior->GetComponent<CharacterController>();
    EXPECT_GE(controller->height(), 1.6f);
    EXPECT_EQ(warrior->layer(), LayerMask::NameToLayer("Enemies"));
    bool visited = false;
    // The expectations inside run only if the warrior is visited; the flag turns a warrior left
    // out of the visit into a failure instead of a silent pass.
    GameServices::VisitEnemies(true, [&](const EnemyView& view) {
        if (view.object == warrior)
        {
            visited = true;
            EXPECT_EQ(view.mobileId, 15);
            EXPECT_TRUE(view.isHostile);
        }
        return true;
    });
    EXPECT_TRUE(visited);

    // A weapon's blow knocks the warrior back through its motor.
    ASSERT_TRUE(WeaponServices::EnemyKnockbackSpeed && WeaponServices::SetEnemyKnockback);
    // Written through one hook, then read back through the other and from the motor itself. No
    // frame runs in between, so the motor has had no update in which to change the speed.
    WeaponServices::SetEnemyKnockback(*warrior, 12.0f, Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(WeaponServices::EnemyKnockbackSpeed(*warrior), std::optional<float>(12.0f));
    EXPECT_EQ(warrior->GetComponent<EnemyMotor>()->KnockbackDirection(), Vector3(0.0f, 0.0f, 1.0f));
}

TEST_F(EnemiesWiringTest, TheWarriorWalksToThePlayerAndHoldsAtItsReachUnlessTheAIIsOff)
{
    ASSERT_TRUE(StartInBlackfenBarrow(5));
    SceneObject* warrior = Warrior();
    ASSERT_NE(warrior, nullptr);
    // The barrow's archer stays out of it: its arrows would wear the player down.
    for (SceneObject* enemy : ActiveSceneObjectDatabase::GetActiveEnemyObjects(true))
        if (enemy->name().find("[Archer]") != std::string::npos)
            enemy->SetActive(false);
    SceneObject* player = GameManager::Instance()->PlayerObject();
    const auto* entity =
        dynamic_cast<const EnemyEntity*>(warrior->GetComponent<KorvanmereEntityBehaviour>()->Entity().get());
    // Expected pace in units per second: a live speed of 50 would give (50 + 150) * 0.025 = 5.
    const float walk = (static_cast<float>(entity->Stats().LiveSpeed()) + 150.0f) * 0.025f;

    // The AI off: it stands where it is.
    GameManager::Instance()->DisableAI = true;
    const Vector3 frozen = warrior->transform().position();
    for (int32_t i = 0; i < 60; ++i)
        Engine::RunFrame(FrameTime);
    EXPECT_LT(Vector3::Distance(warrior->transform().position(), frozen), 1e-3f);
    // The flag sits on the shared game manager; left on, it would keep the warrior standing
    // through the walk below.
    GameManager::Instance()->DisableAI = false;

    float fastest = 0.0f;
    Vector3 last = warrior->transform().position();
    for (int32_t i = 0; i < 15 * 60; ++i)
    {
        Engine::RunFrame(FrameTime);
        const Vector3 now = warrior->transform().position();
        // Keeps the highest speed of any single frame: 0.1 units covered in 0.02 seconds would
        // count as 5. One sudden jump is therefore enough to break the upper bound below.
        fastest = std::max(fastest, HorizontalDistance(now, last) / FrameTime);
        last = now;
    }
    EXPECT_TRUE(log.Contains("Skeletal Warrior detected the player at "));
    // With a pace of 5 the peak must lie above 2.5 and at most at 6, which shows that it really
    // walked and never leapt.
    EXPECT_LE(fastest, walk * 1.2f);
    EXPECT_GT(fastest, walk * 0.5f);
    // Measured after all the frames have run, so passing through this distance is not enough: the
    // warrior must end between 2.05 and 2.45 from the player.
    EXPECT_NEAR(HorizontalDistance(warrior->transform().position(), player->transform().position()), 2.25f, 0.2f);
}

} // namespace
} // namespace km
