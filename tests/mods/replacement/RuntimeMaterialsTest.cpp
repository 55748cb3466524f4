/*
 * Checks which texture archive RuntimeMaterials picks for a climate, season or dungeon table, and
 * how it fills a renderer's material slots. The archive choice is tested by direct calls to
 * ArchiveOf, the filling through ReadTemplate and ApplyMaterials on an object.
 */
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/LogCapture.h"
#include "mods/replacement/RuntimeMaterials.h"
#include "scene/ReaderFixture.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace km {
namespace {

class RuntimeMaterialsTest : public fixtures::ReaderFixture
{
protected:
    RuntimeMaterialsTest() { Root(); }

    fixtures::LogCapture log;
};

TEST_F(RuntimeMaterialsTest, TerrainArchivesTakeTheClimatesGroundAndItsWinterSet)
{
    // Without a game manager the climate is temperate with ground archive 302.
    const RuntimeMaterial ground{0, 302, 1, true};
    // A reference to the running world clock, so setting its month changes the season that
    // ArchiveOf sees.
    KorvanmereDateTime& now = KorvanmereCore::Instance()->WorldTime().Now();
    now.Month = 0; // winter
    ASSERT_EQ(now.SeasonValue(), KorvanmereDateTime::Seasons::Winter);
    EXPECT_EQ(RuntimeMaterials::ArchiveOf(ground, nullptr), 303);
    now.Month = 6;
    EXPECT_EQ(RuntimeMaterials::ArchiveOf(ground, nullptr), 302);
    EXPECT_EQ(RuntimeMaterials::ArchiveOf(RuntimeMaterial{0, 302, 1, false}, nullptr), 302) << "no climate asked";
    // With a table the archive is swapped for one of its entries: 119 becomes the first, 19.
    const DungeonTextureTables::TextureTable table = {19, 20, 22, 23, 24, 68};
    EXPECT_EQ(RuntimeMaterials::ArchiveOf(RuntimeMaterial{0, 119, 0, false}, &table), 19);
}

TEST_F(RuntimeMaterialsTest, ApplyingANewListFillsTheSlots)
{
    SceneObject* object = SceneObject::Create("Stall");
    MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
    RuntimeMaterials::ReadTemplate(*object, nlohmann::json::parse("{}"));
    RuntimeMaterials& runtime = *object->GetComponent<RuntimeMaterials>();
    EXPECT_THROW(runtime.ApplyMaterials(std::vector<RuntimeMaterial>{}), std::invalid_argument);

    // The first value is the slot. Slot 1 on a renderer without materials grows the list to two
    // and leaves slot 0 empty.
    runtime.ApplyMaterials(std::vector<RuntimeMaterial>{{1, 302, 0, false}});
    ASSERT_EQ(runtime.Materials.size(), 1u);
    EXPECT_TRUE(runtime.HasAppliedMaterials());
    ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
    EXPECT_FALSE(renderer->sharedMaterials()[0]);
    // Either outcome is accepted, as the texture may not be available. The message counts the
    // entry's place in the list, 0, not its slot.
    EXPECT_TRUE(log.Contains("Failed to find material for Stall (index 0).") || renderer->sharedMaterials()[1]);
}

TEST_F(RuntimeMaterialsTest, WithoutARendererItLogsAndChangesNothing)
{
    SceneObject* object = SceneObject::Create("Bare");
    RuntimeMaterials::ReadTemplate(*object, nlohmann::json::parse(R"({"Materials": [{"Archive": 302}]})"));
    object->GetComponent<RuntimeMaterials>()->ApplyMaterials();
    EXPECT_TRUE(log.Contains("Failed to find MeshRenderer on Bare."));
    // The flag tells that applying was attempted, not that it succeeded.
    EXPECT_TRUE(object->GetComponent<RuntimeMaterials>()->HasAppliedMaterials());
}

} // namespace
} // namespace km
