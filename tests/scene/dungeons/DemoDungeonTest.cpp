/*
 * Lays out a whole dungeon from the demo data and checks the finished scene: blocks, markers,
 * water, doors, linked actions and collision. The tests prepare the root and the scene templates,
 * let SceneObjectHelper create the dungeon by name, and then walk the object tree that comes out.
 * Blocks appear as children in the order of the location's block list, which lets the checks pair
 * them by index. The last test covers the two ways of refusing a location: null from the helper
 * and an exception from the component.
 */
#include "../towns/DemoTown.h"

#include "../VectorExpectations.h"

#include "engine/physics/Physics.h"
#include "scene/actions/KorvanmereAction.h"
#include "scene/actions/KorvanmereActionDoor.h"
#include "scene/doors/KorvanmereStaticDoors.h"
#include "scene/dungeons/DungeonServices.h"
#include "scene/dungeons/KorvanmereDungeon.h"
#include "scene/dungeons/KorvanmereRDBBlock.h"
#include "utility/KMCLayerMasks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace km {
namespace {

class DemoDungeonTest : public fixtures::DemoTownFixture
{
protected:
    // The base fixture is already built at this point, and the destructor below runs before the
    // base is taken down. The static dungeon state is therefore cleared on both sides of a test.
    DemoDungeonTest()
    {
        DungeonServices::Reset();
        KorvanmereDungeon::ResetStatics();
    }
    ~DemoDungeonTest() override
    {
        DungeonServices::Reset();
        KorvanmereDungeon::ResetStatics();
    }

    // Looks at direct children only and returns the first match, or null. Destroyed objects are
    // skipped because they may still be in the list of children.
    SceneObject* Child(const SceneObject& parent, const std::string& name)
    {
        for (Transform* child : parent.transform().children())
            if (child->sceneObject().name() == name && !child->sceneObject().IsDestroyed())
                return &child->sceneObject();
        return nullptr;
    }
};

TEST_F(DemoDungeonTest, BlackfenBarrowStandsWithItsExitMarkersWaterAndMachinery)
{
    ASSERT_FALSE(DemoFolder().empty()) << "the demo tool failed";
    KorvanmereCore* core = Root();
    SceneTemplates::Register();
    SceneTemplates::AssignTo(*core);
    int32_t raised = 0;
    // Subscribed before the dungeon is created, since the event is raised while the helper is
    // still laying it out.
    const Connection connection = KorvanmereDungeon::OnSetDungeon().Add([&raised](KorvanmereDungeon*) { ++raised; });
    fixtures::LogCapture log;
    SceneObject* object =
        SceneObjectHelper::CreateKorvanmereDungeonSceneObject("Korvanmere/Blackfen Barrow", nullptr, true);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->name(), "KorvanmereDungeon [Region=Korvanmere, Name=Blackfen Barrow]");
    auto* dungeon = object->GetComponent<KorvanmereDungeon>();
    EXPECT_EQ(raised, 1);

    const auto& blocks = dungeon->Summary().LocationData.Dungeon.Blocks;
    ASSERT_EQ(blocks.size(), 10u);
    // Fatal on purpose, as the loop below uses the index of a block for the child as well.
    ASSERT_EQ(object->transform().childCount(), 10);
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        const KMLocation::DungeonBlock& block = blocks[i];
        SCOPED_TRACE(block.BlockName);
        SceneObject* root = &object->transform().GetChild(static_cast<int32_t>(i))->sceneObject();
        EXPECT_EQ(root->name(), "KorvanmereBlock [" + block.BlockName + "]");
        // Block coordinates count whole blocks of 51.2, so a block with X 1 stands at 51.2, and
        // all of them stand at height 0.
        ExpectNear(root->transform().position(), {block.X * 51.2f, 0.0f, block.Z * 51.2f});
        // Static doors come from exit doors, and only this block has one. That is also why the
        // dungeon has a single door collection further down.
        EXPECT_EQ(root->GetComponent<KorvanmereStaticDoors>() != nullptr, block.BlockName == "N0000001.RDB");
        const bool flooded = block.BlockName == "N0000002.RDB";
        EXPECT_EQ(Child(*root, "DungeonWater") != nullptr, flooded);
        // Blocks with names starting with B carry level 10000 and get no water child, while the
        // flooded block carries -32 and does.
        if (block.BlockName[0] == 'B')
        {
            EXPECT_EQ(block.WaterLevel, 10000);
        }
        if (flooded)
        {
            EXPECT_EQ(block.WaterLevel, -32);
        }
    }
    ASSERT_NE(dungeon->StartMarker(), nullptr);
    ASSERT_NE(dungeon->EnterMarker(), nullptr);
    SceneObject* first = &object->transform().GetChild(0)->sceneObject();
    // The marker lies two levels down, in a group under the first block.
    EXPECT_EQ(dungeon->StartMarker()->transform().parent()->parent(), &first->transform());
    ASSERT_EQ(dungeon->StaticDoorCollections().size(), 1u);

    // The lever pulls the platform, which knows its lever.
    SceneObject* actionModels = Child(*first, "Action Models");
    ASSERT_NE(actionModels, nullptr);
    ASSERT_EQ(actionModels->transform().childCount(), 2);
    SceneObject* lever = &actionModels->transform().GetChild(0)->sceneObject();
    SceneObject* platform = &actionModels->transform().GetChild(1)->sceneObject();
    // The link must be set in both directions: forward so that the lever can set off the platform,
    // and back so that the platform can find what precedes it.
    EXPECT_EQ(lever->GetComponent<KorvanmereAction>()->NextObject.Get(), platform);
    EXPECT_EQ(platform->GetComponent<KorvanmereAction>()->PreviousObject.Get(), lever);
    // The locked door.
    SceneObject* doors = Child(*first, "Action Doors");
    ASSERT_NE(doors, nullptr);
    ASSERT_EQ(doors->transform().childCount(), 1);
    EXPECT_EQ(doors->transform().GetChild(0)->sceneObject().GetComponent<KorvanmereActionDoor>()->StartingLockValue(),
              10);
    ASSERT_NE(Child(*first, "Fixed Enemies"), nullptr);
    // The skeletal warrior, the archer and the imp.
    EXPECT_EQ(Child(*first, "Fixed Enemies")->transform().childCount(), 3);

    // Block lookups.
    EXPECT_EQ(dungeon->GetPlayerBlockIndex({10.0f, 0.0f, 10.0f}), 0);
    EXPECT_EQ(dungeon->GetPlayerBlockIndex({51.2f, 0.0f, 10.0f}), 1); // the far edge is the next block's
    EXPECT_EQ(dungeon->GetPlayerBlockIndex({500.0f, 0.0f, 10.0f}), -1);
    const auto markers = dungeon->GetAllDebuggerMarkerPositions();
    ASSERT_TRUE(markers.has_value());
    // Start and enter, the quest marker, the quest item marker (at 15, 37.5
    // of the block, where a quest's item lies), N0000002's start and
    // N0000003's quest marker.
    ASSERT_EQ(markers->size(), 6u);
    // Found by name rather than by a fixed index, so the check doesn't depend on where the block
    // is in the list.
    const auto wayIn = std::find_if(blocks.begin(), blocks.end(),
                                    [](const KMLocation::DungeonBlock& block) { return block.BlockName == "N0000001.RDB"; });
    ASSERT_NE(wayIn, blocks.end());
    // A world position is the block's corner plus the offset within it. For a block at X 0 and Z 0
    // this would be (15, 0, 37.5).
    const Vector3 itemMarker(wayIn->X * 51.2f + 15.0f, 0.0f, wayIn->Z * 51.2f + 37.5f);
    EXPECT_TRUE(std::any_of(markers->begin(), markers->end(),
                            [&](const Vector3& marker) { return Vector3::Distance(marker, itemMarker) < 1e-3f; }));

    // The inner catch checks the message and throws again. Without the second throw, EXPECT_THROW
    // would see no exception and fail.
    EXPECT_THROW(
        {
            try
            {
                dungeon->SetDungeon(dungeon->Summary().LocationData, true);
            }
            catch (const std::runtime_error& e)
            {
                EXPECT_STREQ(e.what(), "This location has already been set.");
                throw;
            }
        },
        std::runtime_error);
    // The refusal must come before anything is built, so no blocks have been added.
    EXPECT_EQ(object->transform().childCount(), 10);
}

// Checks that the floors can be hit from above, which needs colliders in the right place with
// their faces turned upwards.
TEST_F(DemoDungeonTest, ARayFromAboveFindsTheFloorAtTheMarkersAndThePlatform)
{
    ASSERT_FALSE(DemoFolder().empty()) << "the demo tool failed";
    KorvanmereCore* core = Root();
    SceneTemplates::Register();
    SceneTemplates::AssignTo(*core);
    fixtures::LogCapture quiet;
    SceneObject* object =
        SceneObjectHelper::CreateKorvanmereDungeonSceneObject("Korvanmere/Blackfen Barrow", nullptr, true);
    ASSERT_NE(object, nullptr);
    auto* dungeon = object->GetComponent<KorvanmereDungeon>();
    ASSERT_NE(dungeon->StartMarker(), nullptr);
    ASSERT_NE(dungeon->EnterMarker(), nullptr);
    // The platform's position is given within the first block and converted to world space, so it
    // holds wherever that block stands.
    const Transform& first = object->transform().GetChild(0)->sceneObject().transform();
    struct Case
    {
        const char* name;
        Vector3 at;
        float floor; // the height the ray stops at
    };
    // The marker cases expect the floor at 0. The platform's 8 units come to 0.2 in the scene, at
    // 0.025 each.
    const Case cases[] = {
        {"start marker", dungeon->StartMarker()->transform().position(), 0.0f},
        {"enter marker", dungeon->EnterMarker()->transform().position(), 0.0f},
        // The lever's platform, 8 units above the floor.
        {"platform", first.TransformPoint({43.2f, 0.5f, 43.2f}), 0.2f},
    };
    // Each ray starts 1 above the point and is 5 long, so it reaches 4 below. For the platform it
    // goes from 1.5 down to -3.5 and must stop at 0.2, not at the floor beneath.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // As a player is stood on the floor: down from a little above the point.
        const std::optional<RaycastHit> hit =
            Physics::RayHit(c.at + Vector3(0.0f, 1.0f, 0.0f), Vector3::down(), 5.0f, KMCLayerMasks::CorporealMask());
        ASSERT_TRUE(hit.has_value()) << "no floor under the " << c.name;
        EXPECT_NEAR(hit->point.y, c.floor, 1e-3f);
        // A level floor has a normal with y 1; 0.99 allows a tilt of about 8 degrees. A face
        // turned the wrong way would give a negative value.
        EXPECT_GT(hit->normal.y, 0.99f) << "the floor faces down";
    }
}

TEST_F(DemoDungeonTest, ALocationWithoutADungeonIsRefused)
{
    ASSERT_FALSE(DemoFolder().empty()) << "the demo tool failed";
    Root();
    fixtures::LogCapture log;
    // Harrowgate exists but has no dungeon, so the helper logs the reason and returns null instead
    // of throwing.
    EXPECT_EQ(SceneObjectHelper::CreateKorvanmereDungeonSceneObject(HarrowgateName, nullptr, true), nullptr);
    EXPECT_TRUE(log.Contains("Location 'Korvanmere/Harrowgate' does not contain a dungeon map"));
    KMLocation notLoaded;
    SceneObject* object = SceneObject::Create("dungeon");
    auto* dungeon = object->AddComponent<KorvanmereDungeon>();
    // Called directly on the component, a location that can't be used ends in an exception.
    EXPECT_THROW(dungeon->SetDungeon(notLoaded, false), std::runtime_error);
    // Being loaded isn't enough: the location still has no dungeon data to lay out and is refused
    // again.
    notLoaded.Loaded = true;
    EXPECT_THROW(dungeon->SetDungeon(notLoaded, false), std::runtime_error);
}

} // namespace
} // namespace km
