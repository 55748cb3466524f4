/*
 * Checks how replacement objects from mods are named, found and placed: models, flats, the picture
 * of a loot pile and terrain trees. The fixture tests call Fair first, which packs small JSON
 * templates into one mod and loads it, and then inspect the scene objects or tree instances that
 * MeshReplacement produces. Flats and trees vary in yaw, size or colour, yet the shared random
 * generator must be in the same state after an import as before it. The AssetInjection setting
 * switches model imports and the clearing of trees off.
 */
#include "../core/ModFixture.h"
#include "core/settings/SettingsManager.h"
#include "engine/Random.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/terrain/Terrain.h"
#include "mods/replacement/MeshReplacement.h"

#include <gtest/gtest.h>

namespace km {
namespace {

class MeshReplacementTest : public fixtures::ModFixture
{
protected:
    // The file names are the lookup keys: 5000 is a model id, 210_3 is texture archive 210 with
    // index 3. MakeManager comes last because the mod must be on disk when it loads.
    void Fair()
    {
        WriteMod("Fair", Manifest("Fair"),
                 {{"Models/5000.template.json", R"({"Scale": [2, 1, 1], "Children": [{"Name": "Post"}]})"},
                  {"Models/210_3.template.json", R"({"Name": "lamp"})"},
                  {"Models/182_1.template.json", R"({"Name": "person"})"},
                  {"Models/210_4.template.json", R"({"Name": "other lamp"})"},
                  {"Models/504_2.template.json", R"({"Name": "oak"})"}});
        MakeManager();
    }
};

TEST(MeshReplacementNamesTest, ModelNamesFollowClimateAndSeason)
{
    using Key = MeshReplacement::ModelKey;
    // A key holds model id, climate and season, with -1 for none. The names run from the most
    // specific to the bare id, so a model without a variant can still be found. Climate 0 is the
    // desert, which has no seasons: season 2 leaves no trace in its name.
    const std::vector<std::pair<Key, std::vector<std::string>>> cases = {
        {{41000, -1, -1}, {"41000"}},
        {{41000, 1, 3}, {"41000_MountainWinter", "41000"}},
        {{41000, 0, 2}, {"41000_Desert", "41000"}},
        {{41000, 2, 2}, {"41000_TemperateSummer", "41000"}},
        {{41000, 2, 0}, {"41000_TemperateFall", "41000"}},
    };
    for (const auto& [key, names] : cases)
        EXPECT_EQ(MeshReplacement::GetNames(key), names) << std::get<1>(key) << "/" << std::get<2>(key);
    EXPECT_EQ(MeshReplacement::GetName(210, 3), "210_3");
    // The archive is padded to three digits, 21 becoming 021, while the index is written as it is.
    EXPECT_EQ(MeshReplacement::GetFlatReplacementName(21, 3), "KorvanmereBillboard [TEXTURE.021, Index=3] [Replacement]");
}

TEST_F(MeshReplacementTest, AModelReplacementIsNamedAndPlacedByTheMatrix)
{
    Fair();
    EXPECT_EQ(MeshReplacement::MakeModelKey(5000), MeshReplacement::ModelKey(5000, -1, -1)) << "no game manager";
    SceneObject* parent = SceneObject::Create("Block");
    const Matrix4x4 matrix =
        Matrix4x4::TRS(Vector3(10.0f, 0.0f, 5.0f), Quaternion::Euler(0.0f, 90.0f, 0.0f), Vector3(1.0f, 3.0f, 1.0f));
    SceneObject* well = MeshReplacement::ImportCustomSceneObject(5000, &parent->transform(), matrix);
    ASSERT_TRUE(well);
    EXPECT_EQ(well->name(), "KorvanmereMesh [ID=5000] [Replacement]");
    EXPECT_EQ(well->transform().parent(), &parent->transform());
    EXPECT_EQ(well->transform().position(), Vector3(10.0f, 0.0f, 5.0f));
    EXPECT_NEAR(well->transform().eulerAngles().y, 90.0f, 0.01f);
    // The matrix scale multiplies the template's own scale: (1, 3, 1) times (2, 1, 1) gives (2, 3,
    // 1).
    EXPECT_EQ(well->transform().localScale(), Vector3(2.0f, 3.0f, 1.0f));

    EXPECT_FALSE(MeshReplacement::ImportCustomSceneObject(5001, &parent->transform(), matrix));
    KorvanmereCore::Settings().SetAssetInjection(false);
    EXPECT_FALSE(MeshReplacement::ImportCustomSceneObject(5000, &parent->transform(), matrix));
}

TEST_F(MeshReplacementTest, AFlatsYawDependsOnItsPositionAndLeavesTheSharedGeneratorAlone)
{
    Fair();
    SceneObject* parent = SceneObject::Create("Block");
    Random::InitState(7);
    // Taken after seeding and compared after the three imports, so a single draw from the shared
    // generator would show.
    const RandomState before = Random::State();
    // The first two flats differ in z, 3 against 9, but their x values both truncate to 12, so
    // they must get the same yaw. The third keeps z at 3 and moves x to -40.5, which must change
    // it.
    SceneObject* first = MeshReplacement::ImportCustomFlatSceneObject(210, 3, Vector3(12.7f, 0, 3), &parent->transform(), false);
    SceneObject* second = MeshReplacement::ImportCustomFlatSceneObject(210, 3, Vector3(12.2f, 0, 9), &parent->transform(), false);
    SceneObject* elsewhere = MeshReplacement::ImportCustomFlatSceneObject(210, 3, Vector3(-40.5f, 0, 3), &parent->transform(), false);
    ASSERT_TRUE(first && second && elsewhere);
    EXPECT_EQ(Random::State(), before);
    EXPECT_EQ(first->name(), "KorvanmereBillboard [TEXTURE.210, Index=3] [Replacement]");
    EXPECT_EQ(first->transform().localPosition(), Vector3(12.7f, 0, 3));
    EXPECT_FLOAT_EQ(first->transform().eulerAngles().y, second->transform().eulerAngles().y) << "trunc(12.7) = trunc(12.2)";
    EXPECT_NE(first->transform().eulerAngles().y, elsewhere->transform().eulerAngles().y);
    EXPECT_FALSE(first->GetComponent<BoxCollider>());

    SceneObject* person = MeshReplacement::ImportCustomFlatSceneObject(182, 1, Vector3(), &parent->transform(), false);
    ASSERT_TRUE(person);
    ASSERT_TRUE(person->GetComponent<BoxCollider>()) << "people are triggers";
    EXPECT_TRUE(person->GetComponent<BoxCollider>()->isTrigger());
}

TEST_F(MeshReplacementTest, RestoringALootPileSwapsAnotherPicturesReplacement)
{
    Fair();
    SceneObject* pile = SceneObject::Create("Loot");
    SceneObject* old = MeshReplacement::ImportCustomFlatSceneObject(210, 4, Vector3(), &pile->transform(), false);
    // A child that is no replacement. It has to survive the swap, which may remove only objects
    // the importer made.
    SceneObject* classic = SceneObject::Create("Sprite");
    classic->transform().SetParent(&pile->transform(), false);
    ASSERT_TRUE(old);

    // The children go from old and Sprite to Sprite and the new flat, so the count stays 2. The
    // old flat has to leave the parent within this call, because the count is read straight after
    // it.
    SceneObject* swapped = MeshReplacement::SwapCustomFlatSceneObject(210, 3, &pile->transform(), Vector3(1, 2, 3), false);
    ASSERT_TRUE(swapped);
    EXPECT_EQ(swapped->name(), MeshReplacement::GetFlatReplacementName(210, 3));
    ASSERT_EQ(pile->transform().childCount(), 2) << "the other picture's replacement goes";
    EXPECT_EQ(pile->transform().GetChild(0)->sceneObject().name(), "Sprite");
    // The requested picture is already there, so the same object comes back at the new position
    // and no second one is created.
    EXPECT_EQ(MeshReplacement::SwapCustomFlatSceneObject(210, 3, &pile->transform(), Vector3(4, 5, 6), false), swapped)
        << "kept and placed again";
    EXPECT_EQ(swapped->transform().localPosition(), Vector3(4, 5, 6));
}

TEST_F(MeshReplacementTest, NatureFlatsBecomeTreesOfOnePrototypePerTemplate)
{
    Fair();
    Terrain& terrain = *SceneObject::Create("Tile")->AddComponent<Terrain>();
    Random::InitState(3);
    const RandomState before = Random::State();
    ASSERT_TRUE(MeshReplacement::ImportNatureSceneObject(504, 2, terrain, 64, 127));
    ASSERT_TRUE(MeshReplacement::ImportNatureSceneObject(504, 2, terrain, 0, 0));
    // No template is named 504_9, so the call fails and adds nothing; the instance count below
    // stays at 2.
    EXPECT_FALSE(MeshReplacement::ImportNatureSceneObject(504, 9, terrain, 1, 1));
    EXPECT_EQ(Random::State(), before) << "the layout's own sequence is untouched";

    ASSERT_EQ(terrain.treePrototypes().size(), 1u) << "two trees of one template share it";
    EXPECT_EQ(terrain.treePrototypes()[0].prefab->name(), "504_2");
    ASSERT_EQ(terrain.treeInstanceCount(), 2);
    const TreeInstance& tree = terrain.treeInstances()[0];
    // Both coordinates are divided by 127, so 127 lands exactly on the far edge at 1.0 and 64 at
    // about 0.504.
    EXPECT_EQ(tree.position, Vector3(64.0f / 127.0f, 0.0f, 1.0f));
    // The scale varies from tree to tree, so only its range can be checked. Height must equal
    // width, or the tree would be distorted.
    EXPECT_GE(tree.widthScale, 0.6f);
    EXPECT_LE(tree.widthScale, 1.4f);
    EXPECT_EQ(tree.heightScale, tree.widthScale);
    EXPECT_GE(tree.color.r, 127);
    EXPECT_TRUE(tree.color.r == tree.color.g && tree.color.g == tree.color.b && tree.color.a == 255) << "a grey";
    EXPECT_EQ(tree.lightmapColor, Color32(255, 255, 255, 255));
    EXPECT_EQ(tree.prototypeIndex, 0);

    // The callback takes the place of the varying scale, so the next tree is exactly 2.0 wide,
    // outside the usual range. A null callback throws and leaves the stored one in force.
    MeshReplacement::SetTreeScaleCallback([] { return 2.0f; });
    EXPECT_THROW(MeshReplacement::SetTreeScaleCallback(nullptr), std::invalid_argument);
    ASSERT_TRUE(MeshReplacement::ImportNatureSceneObject(504, 2, terrain, 5, 5));
    EXPECT_EQ(terrain.treeInstances().back().widthScale, 2.0f) << "the refused callback left the mod's one";

    KorvanmereCore::Settings().SetAssetInjection(false);
    // Moves the distance away from the value expected after a clear, so that the 5000 below can
    // only come from the clear that really ran.
    terrain.SetTreeDistance(7.0f);
    MeshReplacement::ClearNatureSceneObjects(terrain);
    EXPECT_EQ(terrain.treeInstanceCount(), 3) << "AssetInjection off";
    KorvanmereCore::Settings().SetAssetInjection(true);
    // With the setting on, clearing drops the prototypes along with the instances and also resets
    // the terrain's tree display settings.
    MeshReplacement::ClearNatureSceneObjects(terrain);
    EXPECT_EQ(terrain.treeInstanceCount(), 0);
    EXPECT_TRUE(terrain.treePrototypes().empty());
    EXPECT_EQ(terrain.treeDistance(), 5000.0f);
    EXPECT_EQ(terrain.treeBillboardDistance(), 100.0f);
    EXPECT_EQ(terrain.treeMaximumFullLODCount(), 50);
    EXPECT_EQ(terrain.treeCrossFadeLength(), 20.0f);
}

} // namespace
} // namespace km
