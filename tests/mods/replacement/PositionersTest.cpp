#include "engine/Engine.h"
#include "engine/physics/PhysicsTest.h"
#include "engine/render/MeshRenderer.h"
#include "fixtures/LogCapture.h"
#include "mods/replacement/FaceWall.h"
#include "mods/replacement/ObjectPositioner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace km {
namespace {

class PositionersTest : public PhysicsTest
{
protected:
    static SceneObject* Prop(const char* name)
    {
        SceneObject* prop = SceneObject::Create(name);
        prop->AddComponent<MeshRenderer>();
        return prop;
    }
    static void Frame() { Engine::RunFrames(1, 1.0f / 60.0f); }

    fixtures::LogCapture log;
};

TEST_F(PositionersTest, FaceWallTurnsToTheLeftWallBeforeTheOneBehind)
{
    AddBox("left wall", {-0.8f, 0, 0}, {0.2f, 3, 3});
    AddBox("back wall", {0, 0, -0.8f}, {3, 3, 0.2f});
    SceneObject* prop = Prop("Shelf");
    FaceWall::ReadTemplate(*prop, nlohmann::json::parse(R"({"MoveNearWall": false, "AlignToWall": false})"));
    Frame();
    EXPECT_NEAR(prop->transform().eulerAngles().y, 270.0f, 0.01f) << "turned -90 degrees";
    EXPECT_FALSE(prop->GetComponent<FaceWall>()->AllowFlatRotation());
}

TEST_F(PositionersTest, FaceWallWithoutWallsOrRendererStays)
{
    SceneObject* prop = Prop("Lone");
    FaceWall::ReadTemplate(*prop, nlohmann::json::object());
    SceneObject* bare = SceneObject::Create("Bare");
    FaceWall::ReadTemplate(*bare, nlohmann::json::object());
    Frame();
    EXPECT_EQ(prop->transform().rotation(), Quaternion::identity());
    EXPECT_EQ(prop->transform().position(), Vector3::zero());
    EXPECT_TRUE(log.Contains("FaceWall: MeshRenderer not found on Bare."));
}

TEST_F(PositionersTest, AnObjectPositionerMovesItsSideToTheSurface)
{
    AddBox("floor", {0, -0.6f, 0}, {4, 0.2f, 4});
    SceneObject* lamp = Prop("Lamp");
    lamp->transform().SetPosition({0, 0, 0});
    ObjectPositioner::ReadTemplate(*lamp, nlohmann::json::parse(R"({"Direction": "Down"})"));
    SceneObject* unset = Prop("Unset");
    ObjectPositioner::ReadTemplate(*unset, nlohmann::json::parse(R"({"Direction": "None"})"));
    Frame();
    EXPECT_NEAR(lamp->transform().position().y, -0.5f, 1e-4f) << "its (empty) bounds' centre on the floor's top";
    EXPECT_EQ(lamp->layer(), 0) << "its layer restored";
    EXPECT_TRUE(log.Contains("Direction is not set!"));
    EXPECT_EQ(unset->transform().position(), Vector3::zero());
    EXPECT_EQ(ObjectPositioner::GetDirection(ObjectPositioner::Direction::Left), Vector3::left());
}

} // namespace
} // namespace km
