/*
 * Moves a player through a small streamed world and checks that the scene is shifted back towards
 * the origin when the player crosses into another tile or falls too far. Each shift is announced
 * through OnPositionUpdate, and the fixture records the offsets so that tests can compare them
 * with the positions of terrain, player and world compensation. The later tests cover set-up
 * errors, objects and particles that follow a shift, and placing a transform on the ground.
 */
#include "StreamingTestWorld.h"

#include "engine/physics/colliders/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "world/streaming/PositionUpdate.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace km {
namespace {

using fixtures::LogCapture;

// The message of what adding the component threw or logged; empty when
// neither.
template <typename T>
std::string ErrorOfAdding(SceneObject& object)
{
    // Capturing starts before the component is added, since an exception that is logged instead of
    // thrown is found only through these entries.
    LogCapture log;
    try
    {
        object.AddComponent<T>();
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
    for (const auto& entry : log.Entries())
        if (entry.type == LogType::Exception)
            return entry.message;
    return {};
}

class FloatingOriginTest : public fixtures::StreamingTestWorld
{
protected:
    // A settled world on (100, 100) with the player in the middle of its
    // tile and a floating origin.
    void CreateShiftingWorld()
    {
        // The world comes first because it brings the player, and adding a FloatingOrigin without
        // one is an error.
        CreateWorld(100, 100, 1, true);
        origin = SceneObject::Create("FloatingOrigin")->AddComponent<FloatingOrigin>();
        FramesUntilSettled();
        // The listener is added once the world has settled, so offsets holds only the shifts a
        // test causes itself.
        shifts.push_back(FloatingOrigin::OnPositionUpdate().Add([this](const Vector3& offset) {
            offsets.push_back(offset);
        }));
    }

    FloatingOrigin* origin = nullptr;
    std::vector<Vector3> offsets;
    // Declared after offsets and so destroyed before it, as the listener writes to that vector.
    std::vector<Connection> shifts;
};

TEST_F(FloatingOriginTest, CrossingEastOrSouthShiftsTheSceneBackByATile)
{
    ASSERT_FALSE(DemoFolder().empty());
    CreateShiftingWorld();
    ASSERT_NEAR(player->transform().position().x, 409.6f, 1e-3f);
    const int32_t worldX = gps->WorldX;

    // One tile east takes the player from 409.6 to 1228.8, and the shift of -819.2 brings it back
    // to 409.6.
    Walk(Vector3(StreamingWorld::mapPixelSize, 0.0f, 0.0f));
    FramesUntilSettled();
    ASSERT_EQ(offsets.size(), 1u);
    EXPECT_FLOAT_EQ(offsets[0].x, -StreamingWorld::mapPixelSize);
    EXPECT_EQ(offsets[0].z, 0.0f);
    EXPECT_EQ(origin->CurrentMapPixel(), (KMPosition{101, 100}));
    EXPECT_EQ(origin->LastMapPixel(), (KMPosition{100, 100}));
    // The new pixel's tile lies at the origin, the player where it was in it.
    EXPECT_NEAR(world->GetTerrainTransform(101, 100)->position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(world->GetTerrainTransform(102, 100)->position().x, StreamingWorld::mapPixelSize, 1e-3f);
    EXPECT_NEAR(player->transform().position().x, 409.6f, 1e-3f);
    EXPECT_FLOAT_EQ(world->WorldCompensation().x, -StreamingWorld::mapPixelSize);
    // The shift is no movement in the world.
    EXPECT_NEAR(gps->WorldX, worldX + MapsFile::WorldMapTerrainDim, 1);

    // South is negative z but a higher pixel row, so the row goes from 100 to 101 and the scene
    // moves by a positive z. The tile just left then lies one tile size to the north.
    Walk(Vector3(0.0f, 0.0f, -StreamingWorld::mapPixelSize));
    FramesUntilSettled();
    ASSERT_EQ(offsets.size(), 2u);
    EXPECT_EQ(offsets[1].x, 0.0f);
    EXPECT_FLOAT_EQ(offsets[1].z, StreamingWorld::mapPixelSize);
    EXPECT_NEAR(world->GetTerrainTransform(101, 101)->position().z, 0.0f, 1e-3f);
    EXPECT_NEAR(world->GetTerrainTransform(101, 100)->position().z, StreamingWorld::mapPixelSize, 1e-3f);
}

TEST_F(FloatingOriginTest, AFallBelowMinus500LiftsTheSceneWithTheFallStartAndTheEnemies)
{
    ASSERT_FALSE(DemoFolder().empty());
    float fallStartShift = 0.0f;
    float enemyShift = 0.0f;
    // Both hooks add up what they are given, so a shift that was reported twice would show as 1200
    // instead of 600.
    StreamingWorldServices::AdjustFallStart = [&](float y) { fallStartShift += y; };
    StreamingWorldServices::AdjustEnemyLastGrounded = [&](SceneObject&, float y) { enemyShift += y; };
    CreateShiftingWorld();
    SceneObject* enemy = SceneObject::Create("Enemy");
    ActiveSceneObjectDatabase::RegisterEnemy(enemy);
    // Read before the fall, because the terrain has to rise by the same 600 as the player.
    const float tileY = world->GetPlayerTerrainTransform()->position().y;

    // The shift undoes the whole depth, not just the part beyond 500: from -600 the player ends at
    // exactly 0.
    player->transform().SetPosition(Vector3(409.6f, -600.0f, 409.6f));
    Frame();
    ASSERT_EQ(offsets.size(), 1u);
    EXPECT_FLOAT_EQ(offsets[0].y, 600.0f);
    EXPECT_FLOAT_EQ(player->transform().position().y, 0.0f);
    EXPECT_FLOAT_EQ(world->GetPlayerTerrainTransform()->position().y, tileY + 600.0f);
    EXPECT_FLOAT_EQ(world->WorldCompensation().y, 600.0f);
    // No fall is measured across the shift.
    EXPECT_FLOAT_EQ(fallStartShift, 600.0f);
    EXPECT_FLOAT_EQ(enemyShift, 600.0f);

    // Within 500 of the origin nothing moves.
    player->transform().SetPosition(Vector3(409.6f, 499.0f, 409.6f));
    // The offsets are not cleared, so a count that stays at 1 means this frame caused no shift.
    Frame();
    EXPECT_EQ(offsets.size(), 1u);
}

TEST_F(FloatingOriginTest, MissingPiecesAreErrors)
{
    ASSERT_FALSE(DemoFolder().empty());
    SceneObject* holder = SceneObject::Create("FloatingOrigin");
    // No world has been created yet, so there is no player to be found.
    EXPECT_EQ(ErrorOfAdding<FloatingOrigin>(*holder), FloatingOrigin::noPlayerMessage);

    CreateWorld(100, 100, 1, true);
    // Only the second of the three flags is false, which is the one behind the acrobat motor
    // message.
    StreamingWorldServices::FindPlayerMotors = [](SceneObject&) {
        return StreamingWorldServices::PlayerMotors{true, false, true};
    };
    EXPECT_EQ(ErrorOfAdding<FloatingOrigin>(*SceneObject::Create("FloatingOrigin")),
              FloatingOrigin::noAcrobatMotorMessage);

    StreamingWorldServices::FindPlayerMotors = nullptr;
    auto* floating = SceneObject::Create("FloatingOrigin")->AddComponent<FloatingOrigin>();
    // EXPECT_THROW checks just the type, so the inner handler compares the message first and then
    // throws the exception on.
    EXPECT_THROW(
        {
            try
            {
                floating->ChangeTargetPlayer(nullptr);
            }
            catch (const std::invalid_argument& e)
            {
                EXPECT_STREQ(e.what(), "newPlayer is invalid.");
                throw;
            }
        },
        std::invalid_argument);
}

TEST_F(FloatingOriginTest, PositionUpdatesMoveTheObjectAndItsWorldSpaceParticles)
{
    SceneObject* object = SceneObject::Create("Smoke");
    auto* follower = object->AddComponent<PositionUpdate>();
    follower->updateParticles = true;
    auto* worldSmoke = object->AddComponent<ParticleSystem>();
    worldSmoke->SetSimulationSpace(ParticleSimulationSpace::World);
    worldSmoke->particles().push_back(Particle{Vector3(1.0f, 2.0f, 3.0f), Vector3()});
    // This system is a child of the moved object and keeps its default simulation space. Its
    // particles are carried by the transform, so shifting their stored positions too would move
    // them twice.
    auto* localSmoke = SceneObject::Create("Local", &object->transform())->AddComponent<ParticleSystem>();
    localSmoke->particles().push_back(Particle{Vector3(1.0f, 2.0f, 3.0f), Vector3()});

    // The event is raised by hand, so neither a world nor a FloatingOrigin is needed. The
    // world-space particle goes from (1, 2, 3) to (-818.2, 12, 3).
    FloatingOrigin::OnPositionUpdate().Raise(Vector3(-819.2f, 10.0f, 0.0f));
    EXPECT_EQ(object->transform().position(), Vector3(-819.2f, 10.0f, 0.0f));
    EXPECT_EQ(worldSmoke->particles()[0].position, Vector3(1.0f - 819.2f, 12.0f, 3.0f));
    EXPECT_EQ(localSmoke->particles()[0].position, Vector3(1.0f, 2.0f, 3.0f));

    // Disabled, it no longer follows.
    follower->SetEnabled(false);
    FloatingOrigin::OnPositionUpdate().Raise(Vector3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(object->transform().position(), Vector3(-819.2f, 10.0f, 0.0f));
}

TEST_F(FloatingOriginTest, FixStandingPutsTheTransformOnTheGroundBelow)
{
    SceneObject* ground = SceneObject::Create("Ground");
    ground->AddComponent<BoxCollider>()->SetSize(Vector3(10.0f, 1.0f, 10.0f));
    ground->transform().SetPosition(Vector3(0.0f, -0.5f, 0.0f)); // top at y 0
    SceneObject* body = SceneObject::Create("Body");
    body->transform().SetPosition(Vector3(1.0f, 2.0f, 1.0f));
    EXPECT_TRUE(StreamingWorld::FixStanding(body->transform(), 1.8f));
    // The box top is at 0, so the body ends 1.08 above the ground, which is 0.6 of the height 1.8
    // passed in.
    EXPECT_NEAR(body->transform().position().y, 1.08f, 1e-4f);

    // Too far above for the ray: it stays.
    body->transform().SetPosition(Vector3(1.0f, 10.0f, 1.0f));
    EXPECT_FALSE(StreamingWorld::FixStanding(body->transform(), 1.8f));
    EXPECT_EQ(body->transform().position().y, 10.0f);
    // The same height of 10 works once the last argument is raised to 10, which lets the ray reach
    // the ground.
    EXPECT_TRUE(StreamingWorld::FixStanding(body->transform(), 1.8f, 0.0f, 10.0f));
}

} // namespace
} // namespace km
