/*
 * Checks how the flats of one block (trees, lamps, an animal, a person) become scene objects when
 * the block is laid out. The fixture's constructor builds the block, and all tests but the last
 * call Lay() to turn it into a fresh tree, whose "Flats" and "Lights" children they inspect. A
 * flat ends either as an item of a billboard batch or as a sprite of its own, depending on its
 * kind and on the root's options. Options, templates and hooks therefore have to be set before the
 * Lay() call that is meant to see them.
 */
#include "TownFixture.h"

#include "../VectorExpectations.h"
#include "SceneChild.h"

#include "engine/physics/colliders/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "scene/KorvanmereBillboard.h"
#include "scene/KorvanmereBillboardBatch.h"
#include "sound/KorvanmereAudioSource.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using fixtures::RmbWriter;
using BuildingTypes = KMLocation::BuildingTypes;

using fixtures::Child;

// A block with one tree in its scenery, a loose lamp, a loose horse and a
// loose townsperson, and a building with a lamp and a tree in front.
class RMBFlatsTest : public fixtures::TownFixture
{
protected:
    RMBFlatsTest()
    {
        // The single building becomes SubRecords[0], which has to exist before its exterior flats
        // are set further down.
        KMBlock::RmbBlockDesc block = Block("TVRNAA01.RMB", {BuildingRecord(House, 1024, 1024)},
                                            {Data(BuildingTypes::House1)});
        auto& scenery = block.FldHeader.GroundData.GroundScenery;
        scenery = Array2D<KMBlock::RmbGroundScenery>(16, 16);
        // A cell holds its record above the lowest two bits, counted from one: 2 << 2 is 8, 8 >> 2
        // is 2, and 2 - 1 gives record 1. Filling the grid with 255 first means that only the two
        // cells set below can matter.
        for (auto& cell : scenery.Data)
            cell.TileBitfield = 255; // nothing
        scenery(0, 15).TileBitfield = 2 << 2; // record 1
        scenery(5, 5).TileBitfield = 1 << 2;  // record 0: nothing either
        KMBlock::RmbBlockFlatObjectRecord person = RmbWriter::Flat(182, 0, 400, 0, -400);
        person.FactionID = 42;
        person.Flags = 3;
        // Loose flats measure z back from the block's far edge. The lamp at (1800, -1800) lands at
        // x = 1800 × 0.025 = 45 and z = (4096 - 1800) × 0.025 = 57.4.
        block.MiscFlatObjectRecords = {RmbWriter::Flat(210, 0, 1800, 0, -1800), RmbWriter::Flat(201, 1, 800, 0, -800),
                                       person};
        block.SubRecords[0].Exterior.BlockFlatObjectRecords = {RmbWriter::Flat(210, 0, 100, 0, -50),
                                                               RmbWriter::Flat(504, 1, 200, 0, -50),
                                                               RmbWriter::Flat(199, 10, 0, 0, 0)};
        blocks["TVRNAA01.RMB"] = block;
        Start();
        SceneTemplates::Register();
        SceneTemplates::AssignTo(*Root());
    }

    // Looks at direct children only; those without a KorvanmereBillboard component are passed
    // over.
    static std::vector<SceneObject*> Sprites(SceneObject& flats)
    {
        std::vector<SceneObject*> sprites;
        for (Transform* child : flats.transform().children())
            if (child->sceneObject().GetComponent<KorvanmereBillboard>())
                sprites.push_back(&child->sceneObject());
        return sprites;
    }

    // The 7 and 3 are the map id and location index that the NPC hook receives later, and false
    // leaves out the ground plane.
    SceneObject* Lay(KorvanmereBillboardBatch* nature = nullptr, KorvanmereBillboardBatch* lights = nullptr,
                     KorvanmereBillboardBatch* animals = nullptr)
    {
        return SceneObjectHelper::CreateRMBBlockSceneObject("TVRNAA01.RMB", 0, 0, 7, 3, false, {}, nature, lights,
                                                            animals);
    }
};

TEST_F(RMBFlatsTest, ABlockWithoutBatchesMakesAndAppliesItsOwnThree)
{
    SceneObject* root = Lay();
    ASSERT_NE(root, nullptr);
    SceneObject* flats = Child(*root, "Flats");
    std::vector<KorvanmereBillboardBatch*> batches;
    for (Transform* child : flats->transform().children())
        if (auto* batch = child->sceneObject().GetComponent<KorvanmereBillboardBatch>())
            batches.push_back(batch);
    // The checks below index into this order: trees, lamps, animals. The assertion ends the test
    // on a wrong count, before batches[2] could read past the end.
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0]->name(), "KorvanmereBillboardBatch [504]");
    EXPECT_EQ(batches[1]->name(), "KorvanmereBillboardBatch [210]");
    EXPECT_EQ(batches[2]->name(), "KorvanmereBillboardBatch [201]");
    for (KorvanmereBillboardBatch* batch : batches)
        EXPECT_NE(batch->mesh(), nullptr) << batch->name() << " was not applied";
    // The tree of the scenery cell [0, 15] and the loose lamp are batched;
    // the animals batch gets nothing.
    const auto trees = batches[0]->Items();
    // One tree only: cell (5, 5) places nothing, and the tree in front of the building is a
    // sprite, not a batch item.
    ASSERT_EQ(trees.size(), 1u);
    EXPECT_EQ(trees[0].record, 1);
    // Rows run against z, so row 15 of 16 lies one cell, 256 × 0.025 = 6.4, from z = 0. The y is
    // that of the tree's foot.
    ExpectNear(trees[0].position, {0.0f, -0.05f, 6.4f});
    const auto lamps = batches[1]->Items();
    ASSERT_EQ(lamps.size(), 1u);
    ExpectNear(lamps[0].position, {45.0f, -0.15f, 57.4f});
    EXPECT_EQ(batches[2]->Count(), 0);
}

TEST_F(RMBFlatsTest, SuppliedBatchesAreFilledButLeftForTheCaller)
{
    SceneObject* town = SceneObject::Create("Town");
    KorvanmereBillboardBatch* nature = SceneObjectHelper::CreateBillboardBatchSceneObject(504, &town->transform());
    KorvanmereBillboardBatch* lights = SceneObjectHelper::CreateBillboardBatchSceneObject(210, &town->transform());
    KorvanmereBillboardBatch* animals = SceneObjectHelper::CreateBillboardBatchSceneObject(201, &town->transform());
    // One block's width, 4096 × 0.025. The origin is added to each item's position, so the tree at
    // x = 0 in its block is expected at x = 102.4.
    nature->BlockOrigin = {102.4f, 0.0f, 0.0f};
    SceneObject* root = Lay(nature, lights, animals);
    EXPECT_EQ(Child(*root, "Flats")->GetComponentInChildren<KorvanmereBillboardBatch>(), nullptr);
    for (KorvanmereBillboardBatch* batch : {nature, lights, animals})
        EXPECT_EQ(batch->mesh(), nullptr) << batch->name() << " was applied";
    ASSERT_EQ(nature->Count(), 1);
    ExpectNear(nature->Items()[0].position, {102.4f, -0.05f, 6.4f});
    EXPECT_EQ(lights->Count(), 1);
}

TEST_F(RMBFlatsTest, LampsBringTheirLightsAndLooseOnesNeedTheLightTemplates)
{
    SceneObject* root = Lay();
    SceneObject* lights = Child(*root, "Lights");
    // The loose lamp's light and the building's lamp's light, at the top of
    // a 32-unit lamp above its foot.
    ASSERT_EQ(lights->transform().childCount(), 2);
    // The loose lamp's light comes first, ahead of the building's. Its x and z are those of the
    // batched lamp, and its height is 32 × 0.025 = 0.8.
    const Transform* loose = lights->transform().children()[0];
    EXPECT_NE(loose->sceneObject().GetComponent<Light>(), nullptr);
    ExpectNear(loose->localPosition(), {45.0f, 32 * 0.025f, 57.4f});
    // The building's lamp is a sprite of its own, never batched.
    SceneObject* flats = Child(*root, "Flats");
    EXPECT_NE(Child(*flats, SceneObjectHelper::GetGoFlatName(210, 0)), nullptr);

    // A new tree is laid for each setting. With the option off, the loose lamp gives neither a
    // light nor a batch item, yet the [210] batch object is still made and stays empty.
    Root()->Option_ImportLightTemplates = false;
    SceneObject* without = Lay();
    EXPECT_EQ(Child(*without, "Lights")->transform().childCount(), 1); // the building's lamp still has its light
    const auto* lampBatch = Child(*Child(*without, "Flats"), "KorvanmereBillboardBatch [210]")
                                ->GetComponent<KorvanmereBillboardBatch>();
    EXPECT_EQ(const_cast<KorvanmereBillboardBatch*>(lampBatch)->Count(), 0);
    EXPECT_NE(Child(*Child(*without, "Flats"), SceneObjectHelper::GetGoFlatName(210, 0)), nullptr);

    // Without a registered light template no light is made, the flats stay.
    Root()->Option_ImportLightTemplates = true;
    Root()->Option_CityLightTemplate.clear();
    SceneObject* dark = Lay();
    EXPECT_EQ(Child(*dark, "Lights")->transform().childCount(), 0);
    EXPECT_NE(Child(*Child(*dark, "Flats"), SceneObjectHelper::GetGoFlatName(210, 0)), nullptr);
}

TEST_F(RMBFlatsTest, AnimalsAndPeopleAreSpritesOfTheirOwn)
{
    std::vector<int32_t> npcCalls;
    // Each call overwrites the list, so the comparison at the end sees the last call: faction 42
    // from the record, then the two numbers passed by Lay().
    SceneBuildingServices::SetupStaticNPC = [&npcCalls](SceneObject&, const KMBlock::RmbBlockFlatObjectRecord& flat,
                                                        int32_t mapId, int32_t locationIndex) {
        npcCalls = {flat.FactionID, mapId, locationIndex};
    };
    SceneObject* flats = Child(*Lay(), "Flats");
    // Animals stay out of the batches even with batching on. The sprite carries an audio source,
    // whose sound follows from the flat being record 1 of archive 201.
    SceneObject* horse = Child(*flats, SceneObjectHelper::GetGoFlatName(201, 1));
    ASSERT_NE(horse, nullptr);
    EXPECT_EQ(horse->GetComponent<KorvanmereAudioSource>()->SoundIndex, static_cast<int32_t>(SoundClips::AnimalHorse));
    SceneObject* person = Child(*flats, SceneObjectHelper::GetGoFlatName(182, 0));
    ASSERT_NE(person, nullptr);
    const BillboardSummary& summary = person->GetComponent<KorvanmereBillboard>()->Summary();
    EXPECT_EQ(summary.FactionOrMobileID, 42);
    EXPECT_EQ(summary.Flags, 3);
    EXPECT_EQ(summary.FlatType, FlatTypes::NPC);
    EXPECT_TRUE(person->activeSelf());
    EXPECT_EQ(npcCalls, (std::vector<int32_t>{42, 7, 3}));
    // The editor marker in front of the building is left out.
    EXPECT_EQ(Child(*flats, SceneObjectHelper::GetGoFlatName(199, 10)), nullptr);
}

TEST_F(RMBFlatsTest, WithoutBatchingEveryFlatStandsOnItsBase)
{
    Root()->Option_BatchBillboards = false;
    SceneObject* flats = Child(*Lay(), "Flats");
    SceneObject* tree = nullptr;
    int32_t trees = 0;
    // Both trees share one name, so their position tells them apart: only the scenery tree has a z
    // above zero.
    for (SceneObject* sprite : Sprites(*flats))
        if (sprite->name() == SceneObjectHelper::GetGoFlatName(504, 1))
        {
            ++trees;
            if (sprite->transform().localPosition().z > 0.0f)
                tree = sprite;
        }
    // The scenery tree and the tree in front of the building (at z −2).
    EXPECT_EQ(trees, 2);
    ASSERT_NE(tree, nullptr);
    // 48 units tall: its middle 0.6 above its foot at (0, −0.05, 6.4).
    ExpectNear(tree->transform().localPosition(), {0.0f, -0.05f + 0.6f, 6.4f});
    EXPECT_EQ(flats->GetComponentInChildren<KorvanmereBillboardBatch>(), nullptr);
}

TEST_F(RMBFlatsTest, AClickableSpriteGetsATriggerBox)
{
    const std::string name = SceneObjectHelper::GetGoFlatName(201, 1);
    // The name is captured by value, so the hook keeps its own copy. It matches record 1 only,
    // which is why record 0 gets no collider at all.
    SceneBuildingServices::HasCustomObjectActivation = [name](const std::string& object) { return object == name; };
    SceneObject* clickable = SceneObjectHelper::CreateKorvanmereBillboardSceneObject(201, 1, nullptr);
    ASSERT_NE(clickable->GetComponent<Collider>(), nullptr);
    EXPECT_TRUE(clickable->GetComponent<Collider>()->isTrigger());
    EXPECT_EQ(SceneObjectHelper::CreateKorvanmereBillboardSceneObject(201, 0, nullptr)->GetComponent<Collider>(),
              nullptr);
}

} // namespace
} // namespace km
