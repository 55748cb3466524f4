#include "../enemies/EnemyFixture.h"

#include "creatures/encounters/FoeSpawner.h"
#include "creatures/encounters/RandomEncounters.h"
#include "engine/Random.h"
#include "engine/render/Camera.h"
#include "fixtures/scene/StubEnemyTemplate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace km {
namespace {

// The enemies' headless game with the foe spawner registered, a camera of
// 60 degrees on the player (facing +z) and an enemy template of the test's
// own: a capsule, the root component and a stub sprite, then the enemy
// template's components.
class FoeSpawnerTest : public fixtures::EnemyFixture
{
protected:
    FoeSpawnerTest()
    {
        Random::InitState(107);
        KorvanmereCore* core = CreateRoot();
        core->Option_EnemyTemplate = SceneTemplates::Enemy;
        fixtures::RegisterStubEnemyTemplate();
        // Foes made outdoors hang under the streaming target.
        SceneObject::Create("StreamingTarget");
        SceneObject* eye = SceneObject::Create("Camera", &player->transform());
        eye->SetTag("MainCamera");
        eye->AddComponent<Camera>()->SetFieldOfView(60.0f);
        encounters = GameManager::OnEncounter().Add([this] { ++encounterEvents; });
    }

    static FoeSpawner* Spawn(MobileTypes type, int32_t count, float minDistance, float maxDistance,
                             bool lineOfSight = true)
    {
        SceneObject* object =
            SceneObjectHelper::CreateFoeSpawner(lineOfSight, type, count, minDistance, maxDistance, nullptr, false);
        return object ? object->GetComponent<FoeSpawner>() : nullptr;
    }

    static std::vector<SceneObject*> ActiveFoes()
    {
        std::vector<SceneObject*> foes;
        for (SceneObject* enemy : ActiveSceneObjectDatabase::GetActiveEnemyObjects(false))
            foes.push_back(enemy);
        return foes;
    }

    static int32_t SpawnersVisited()
    {
        int32_t count = 0;
        GameServices::VisitFoeSpawners(true, [&count](const FoeSpawnerView&) {
            ++count;
            return true;
        });
        return count;
    }

    // The yaw of a foe about the player, from the player's forward (+z), in degrees.
    float YawOf(const SceneObject& foe) const
    {
        const Vector3 to = foe.transform().position() - player->transform().position();
        return std::fabs(std::atan2(to.x, to.z)) * 180.0f / 3.14159265f;
    }

    SceneObject* Wall(float x, float z, float width, float depth)
    {
        return Floor(Vector3(x, 2.0f, z), Vector3(width, 4.0f, depth), "Wall");
    }

    int32_t encounterEvents = 0;
    Connection encounters;
};

TEST_F(FoeSpawnerTest, TwelveFoesBecomeEightPlacedOneAFrameOutOfViewFacingThePlayer)
{
    FoeSpawner* spawner = Spawn(MobileTypes::Rat, 12, 4.0f, 20.0f);
    ASSERT_NE(spawner, nullptr);
    SceneObject* spawnerObject = &spawner->sceneObject();
    Handle<SceneObject> alive(spawnerObject);
    EXPECT_EQ(SpawnersVisited(), 1);

    // One attempt a frame, each raising the encounter event; an attempt
    // fails where a placed foe already stands.
    int32_t frames = 0;
    while (ActiveFoes().size() < 8 && frames < 100)
    {
        const size_t before = ActiveFoes().size();
        Engine::RunFrame(Step);
        ++frames;
        ASSERT_TRUE(alive) << "frame " << frames;
        EXPECT_LE(ActiveFoes().size(), before + 1) << "frame " << frames;
        EXPECT_EQ(ActiveSceneObjectDatabase::GetActiveEnemyObjects(true).size(), 8u) << "frame " << frames;
    }
    ASSERT_EQ(ActiveFoes().size(), 8u);
    EXPECT_EQ(encounterEvents, frames);
    for (SceneObject* foe : ActiveFoes())
    {
        EXPECT_EQ(foe->name(), "KorvanmereEnemy [Rat]");
        const float distance = Flat(foe->transform().position(), player->transform().position());
        EXPECT_GE(distance, 4.0f - 1e-3f);
        EXPECT_LE(distance, 20.0f + 1e-3f);
        // Just past the camera's 60 degrees, to either side.
        EXPECT_GE(YawOf(*foe), 60.0f - 0.01f);
        EXPECT_LE(YawOf(*foe), 64.0f + 0.01f);
        // Upright, facing the player.
        Vector3 toPlayer = player->transform().position() - foe->transform().position();
        toPlayer.y = 0.0f;
        EXPECT_GT(Vector3::Dot(foe->transform().forward(), toPlayer.normalized()), 0.999f);
        EXPECT_NEAR(foe->transform().forward().y, 0.0f, 1e-4f);
    }

    // All placed: the next frame the spawner removes itself, raising nothing more.
    Engine::RunFrame(Step);
    Engine::RunFrame(Step);
    EXPECT_FALSE(alive);
    EXPECT_EQ(encounterEvents, frames);
    EXPECT_EQ(SpawnersVisited(), 0);
    EXPECT_TRUE(log.Contains("FoeSpawner: 8 x Rat to place 4 to 20 from the player, out of view"));
    EXPECT_TRUE(log.Contains("FoeSpawner: KorvanmereEnemy [Rat] placed "));
}

TEST_F(FoeSpawnerTest, AFlyerHoversAndAWalkerStandsOnTheGround)
{
    // The spot is 1.25 above the ground; a flyer goes 1.5 higher, a
    // walker's capsule stands on the ground (its centre 0.52 of its
    // height above it).
    const std::pair<MobileTypes, bool> cases[] = {{MobileTypes::GiantBat, true}, {MobileTypes::Rat, false}};
    for (const auto& [type, flies] : cases)
    {
        ASSERT_NE(Spawn(type, 1, 4.0f, 8.0f, false), nullptr);
        Engine::RunFrame(Step);
        const std::vector<SceneObject*> foes = ActiveFoes();
        ASSERT_EQ(foes.size(), 1u) << static_cast<int32_t>(type);
        ASSERT_EQ(Sprite(foes[0])->Enemy().Behaviour == MobileEnemy::MobileBehaviour::Flying, flies);
        const float height = flies ? 2.75f : foes[0]->GetComponent<CharacterController>()->height() * 0.52f;
        EXPECT_NEAR(foes[0]->transform().position().y, height, 1e-3f) << static_cast<int32_t>(type);
        Object::DestroyImmediate(foes[0]);
        Engine::RunFrame(Step);
    }
}

TEST_F(FoeSpawnerTest, FoesStandClearOfTheWallTheirRayMet)
{
    // A room of 16 x 16 about the player: every ray meets a wall 8 to 11.3 away.
    Wall(0.0f, 8.5f, 18.0f, 1.0f);
    Wall(0.0f, -8.5f, 18.0f, 1.0f);
    Wall(8.5f, 0.0f, 1.0f, 18.0f);
    Wall(-8.5f, 0.0f, 1.0f, 18.0f);
    ASSERT_NE(Spawn(MobileTypes::Rat, 8, 4.0f, 20.0f, false), nullptr);
    for (int32_t i = 0; i < 60 && ActiveFoes().size() < 8; ++i)
        Engine::RunFrame(Step);
    ASSERT_EQ(ActiveFoes().size(), 8u);
    for (SceneObject* foe : ActiveFoes())
    {
        const Vector3 at = foe->transform().position();
        EXPECT_GE(Flat(at, player->transform().position()), 4.0f - 1e-3f);
        // Never inside the walls' 0.65 of clearance (the walls' faces are at 8).
        EXPECT_LE(std::fabs(at.x), 8.0f - 0.65f);
        EXPECT_LE(std::fabs(at.z), 8.0f - 0.65f);
    }
}

TEST_F(FoeSpawnerTest, ACorridorTooNarrowKeepsTheSpawnerTrying)
{
    // Walls 1.5 away on every side: no ray gets past the minimum distance.
    Wall(0.0f, 2.0f, 6.0f, 1.0f);
    Wall(0.0f, -2.0f, 6.0f, 1.0f);
    Wall(2.0f, 0.0f, 1.0f, 6.0f);
    Wall(-2.0f, 0.0f, 1.0f, 6.0f);
    FoeSpawner* spawner = Spawn(MobileTypes::Rat, 2, 4.0f, 20.0f);
    ASSERT_NE(spawner, nullptr);
    Handle<SceneObject> alive(&spawner->sceneObject());
    for (int32_t i = 0; i < 30; ++i)
        Engine::RunFrame(Step);
    ASSERT_TRUE(alive);
    EXPECT_TRUE(spawner->SpawnInProgress());
    EXPECT_EQ(spawner->PendingFoesSpawned(), 0);
    EXPECT_TRUE(ActiveFoes().empty());
    EXPECT_EQ(ActiveSceneObjectDatabase::GetActiveEnemyObjects(true).size(), 2u);
    // One attempt, and one encounter event, every frame.
    EXPECT_EQ(encounterEvents, 30);
}

TEST_F(FoeSpawnerTest, NoFoesForNoneOrZeroAndANewTypeStartsOver)
{
    FoeSpawner* none = Spawn(MobileTypes::None, 3, 4.0f, 20.0f);
    FoeSpawner* zero = Spawn(MobileTypes::Rat, 0, 4.0f, 20.0f);
    ASSERT_NE(none, nullptr);
    ASSERT_NE(zero, nullptr);
    for (int32_t i = 0; i < 5; ++i)
        Engine::RunFrame(Step);
    EXPECT_TRUE(ActiveSceneObjectDatabase::GetActiveEnemyObjects(true).empty());
    EXPECT_FALSE(none->SpawnInProgress());
    EXPECT_FALSE(zero->SpawnInProgress());
    EXPECT_EQ(SpawnersVisited(), 2);
    EXPECT_EQ(encounterEvents, 0);

    // Walled in, the rats wait; turned to imps, the rats go and imps come.
    Wall(0.0f, 2.0f, 6.0f, 1.0f);
    Wall(0.0f, -2.0f, 6.0f, 1.0f);
    Wall(2.0f, 0.0f, 1.0f, 6.0f);
    Wall(-2.0f, 0.0f, 1.0f, 6.0f);
    FoeSpawner* spawner = Spawn(MobileTypes::Rat, 2, 4.0f, 20.0f);
    Handle<SceneObject> alive(&spawner->sceneObject());
    Engine::RunFrame(Step);
    ASSERT_TRUE(alive);
    const std::vector<SceneObject*> rats = spawner->PendingFoes();
    ASSERT_EQ(rats.size(), 2u);
    Handle<SceneObject> rat(rats[0]);
    spawner->FoeType = MobileTypes::Imp;
    Engine::RunFrame(Step);
    EXPECT_FALSE(rat);
    const std::vector<SceneObject*> imps = spawner->PendingFoes();
    ASSERT_EQ(imps.size(), 2u);
    EXPECT_EQ(imps[0]->name(), "KorvanmereEnemy [Imp]");
}

TEST_F(FoeSpawnerTest, AFactoryThatRefusesIsLoggedAndTheSpawnerGoes)
{
    Templates::Register(SceneTemplates::Enemy, [](SceneObject&) {});
    FoeSpawner* spawner = Spawn(MobileTypes::Rat, 3, 4.0f, 20.0f);
    ASSERT_NE(spawner, nullptr);
    Handle<SceneObject> alive(&spawner->sceneObject());
    Engine::RunFrame(Step);
    Engine::RunFrame(Step);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(log.Contains("FoeSpawner: could not make 3 x Rat: The enemy template must have a KorvanmereEnemy component."));
    EXPECT_EQ(encounterEvents, 0);
}

TEST_F(FoeSpawnerTest, APlayerWithoutItsEnterExitOrPositionTrackerMeetsNoEncounter)
{
    // The game manager and the tagged player stand, their components do not.
    for (bool underWater : {false, true})
    {
        EXPECT_FALSE(RandomEncounters::CurrentPlace()) << underWater;
        EXPECT_EQ(RandomEncounters::ChooseRandomEnemy(underWater), MobileTypes::None) << underWater;
    }
}

TEST_F(FoeSpawnerTest, TheGivenParentHoldsTheFoes)
{
    SceneObject* parent = SceneObject::Create("Location");
    SceneObject* object = SceneObjectHelper::CreateFoeSpawner(false, MobileTypes::Rat, 2, 4.0f, 8.0f,
                                                              &parent->transform(), false);
    Engine::RunFrame(Step);
    Engine::RunFrame(Step);
    ASSERT_EQ(ActiveFoes().size(), 2u);
    for (SceneObject* foe : ActiveFoes())
        EXPECT_EQ(foe->transform().parent(), &parent->transform());
    EXPECT_EQ(object->GetComponent<FoeSpawner>()->Parent(), &parent->transform());
}

} // namespace
} // namespace km
