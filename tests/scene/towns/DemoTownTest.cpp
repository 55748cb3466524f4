#include "DemoTown.h"

#include "../VectorExpectations.h"
#include "SceneChild.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "scene/KorvanmereBillboardBatch.h"
#include "scene/doors/KorvanmereStaticBuildings.h"
#include "scene/doors/KorvanmereStaticDoors.h"
#include "scene/factory/KorvanmereGroundPlane.h"
#include "scene/factory/KorvanmereMesh.h"
#include "scene/factory/KorvanmereRMBBlock.h"
#include "time/BuildingKey.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using BuildingTypes = KMLocation::BuildingTypes;

using fixtures::Child;

class DemoTownTest : public fixtures::DemoTownFixture
{
};

TEST_F(DemoTownTest, HarrowgateStandsWithItsFourBlocksDoorsBuildingsAndDirectory)
{
    ASSERT_FALSE(DemoFolder().empty()) << "the demo tool failed";
    SceneObject* town = LayOutHarrowgate();
    ASSERT_NE(town, nullptr);
    EXPECT_EQ(town->name(), "KorvanmereLocation [Region=Korvanmere, Name=Harrowgate]");
    const KorvanmereLocation* location = town->GetComponent<KorvanmereLocation>();
    const KorvanmereLocation::LocationSummary summary = location->Summary();
    EXPECT_EQ(summary.MapPixelX, 180);
    EXPECT_EQ(summary.MapPixelY, 150);
    EXPECT_EQ(summary.BlockWidth, 2);
    EXPECT_EQ(summary.BlockHeight, 2);
    EXPECT_EQ(summary.LegacyLocation.RegionIndex, 17);

    const char* names[] = {"TVRNAA01.RMB", "GENRAA02.RMB", "RESIAA03.RMB", "BANKAA04.RMB"};
    for (int32_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(names[i]);
        SceneObject* block = Child(*town, SceneObjectHelper::GetBlockName(names[i]));
        ASSERT_NE(block, nullptr);
        const int32_t x = i % 2, y = i / 2;
        ExpectNear(block->transform().localPosition(), {x * 102.4f, 0.0f, y * 102.4f});
        EXPECT_NE(block->GetComponent<KorvanmereRMBBlock>(), nullptr);
        SceneObject* models = Child(*block, "Models");
        ASSERT_NE(models, nullptr);
        SceneObject* combined = Child(*models, "CombinedModels");
        ASSERT_NE(combined, nullptr);
        // Three buildings and the well, in three wall textures and the doors.
        EXPECT_EQ(models->transform().childCount(), 1);
        EXPECT_GE(combined->GetComponent<MeshFilter>()->sharedMesh()->subMeshCount(), 2);
        EXPECT_TRUE(SceneObjectHelper::IsStaticGeometry(combined));
        ASSERT_NE(Child(*block, "Flats"), nullptr);
        // The town's batches serve the block's sprites: the block owns none.
        EXPECT_EQ(Child(*block, "Flats")->GetComponentInChildren<KorvanmereBillboardBatch>(), nullptr);
        // The street lamp's light.
        SceneObject* lights = Child(*block, "Lights");
        ASSERT_NE(lights, nullptr);
        EXPECT_EQ(lights->transform().childCount(), 1);
        SceneObject* ground = Child(*block, "Ground");
        ASSERT_NE(ground, nullptr);
        EXPECT_NE(ground->GetComponent<MeshRenderer>()->sharedMaterial(), nullptr);

        const auto* doors = block->GetComponent<KorvanmereStaticDoors>();
        ASSERT_NE(doors, nullptr);
        ASSERT_EQ(doors->Doors.size(), 3u);
        for (int32_t r = 0; r < 3; ++r)
        {
            EXPECT_EQ(doors->Doors[static_cast<size_t>(r)].buildingKey,
                      BuildingKey::MakeBuildingKey(static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                                                   static_cast<uint8_t>(r)));
            EXPECT_EQ(doors->Doors[static_cast<size_t>(r)].doorType, DoorTypes::Building);
        }
        const auto* buildings = block->GetComponent<KorvanmereStaticBuildings>();
        ASSERT_NE(buildings, nullptr);
        EXPECT_EQ(buildings->Buildings.size(), 3u);
    }
    EXPECT_EQ(location->StaticDoorCollections().size(), 4u);

    // One nature batch with the eight trees of each block, one lights batch
    // with each block's street lamp, one animals batch left empty; all built.
    const char* batchNames[] = {"KorvanmereBillboardBatch [504]", "KorvanmereBillboardBatch [210]",
                                "KorvanmereBillboardBatch [201]"};
    const int32_t batchCounts[] = {32, 4, 0};
    for (int32_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(batchNames[i]);
        SceneObject* object = Child(*town, batchNames[i]);
        ASSERT_NE(object, nullptr);
        auto* batch = object->GetComponent<KorvanmereBillboardBatch>();
        EXPECT_EQ(batch->Count(), batchCounts[i]);
        EXPECT_NE(batch->mesh(), nullptr);
    }
    EXPECT_EQ(summary.NatureBillboardBatch.Get(),
              Child(*town, batchNames[0])->GetComponent<KorvanmereBillboardBatch>());

    // The directory: the town's list names the first tavern and store and
    // the bank; the blocks' other named buildings find the list used up.
    const BuildingDirectory* directory = town->GetComponent<BuildingDirectory>();
    ASSERT_NE(directory, nullptr);
    EXPECT_EQ(directory->BuildingCount(), 12);
    BuildingSummary tavern;
    ASSERT_TRUE(directory->GetBuildingSummary(BuildingKey::MakeBuildingKey(0, 0, 0), tavern));
    EXPECT_EQ(tavern.BuildingType, BuildingTypes::Tavern);
    EXPECT_EQ(tavern.NameSeed, 101);
    EXPECT_EQ(tavern.Quality, 12);
    BuildingSummary bank;
    ASSERT_TRUE(directory->GetBuildingSummary(BuildingKey::MakeBuildingKey(1, 1, 0), bank));
    EXPECT_EQ(bank.BuildingType, BuildingTypes::Bank);
    EXPECT_EQ(bank.NameSeed, 104);
    EXPECT_EQ(directory->GetBuildingsOfType(BuildingTypes::Tavern).size(), 4u);
    // The tavern's door is the first door of its block.
    const auto* firstDoors = Child(*town, "KorvanmereBlock [TVRNAA01.RMB]")->GetComponent<KorvanmereStaticDoors>();
    StaticDoor door;
    ASSERT_TRUE(firstDoors->HasHit(firstDoors->GetDoorPosition(0), door));
    EXPECT_EQ(door.buildingKey, tavern.buildingKey);
}

} // namespace
} // namespace km
