/*
 * Writes a small mod to disk, loads it through a mod manager and checks what the mod's asset
 * lookup builds from its JSON descriptions: materials, texture arrays and whole object templates.
 * Each test passes its files to Package and then asks GetAsset for a name without folder or
 * extension. A description that cannot be used gives an empty result and a line in the fixture's
 * log, so the failure checks look at both. The generated images have one flat colour and a small
 * size, so a single pixel or a width tells which texture was taken.
 */
#include "ModFixture.h"

#include "engine/physics/Physics.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/physics/colliders/CapsuleCollider.h"
#include "engine/physics/colliders/MeshCollider.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ShaderPropertyId.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureArray.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// The bytes come back in a std::string because the mod's file map holds strings. Building it from
// a range keeps the zero bytes of the PNG, where a C string would stop at the first one.
std::string Png(Color32 color, int32_t width = 2, int32_t height = 2)
{
    const std::vector<Color32> pixels(static_cast<size_t>(width * height), color);
    const std::vector<uint8_t> bytes = Image::EncodePng(width, height, pixels);
    return std::string(bytes.begin(), bytes.end());
}

const Color32 Red(255, 0, 0, 255);
const Color32 Green(0, 255, 0, 255);

class ModMaterialsAndMeshesTest : public fixtures::ModFixture
{
protected:
    // The files have to be on disk before MakeManager runs and GetMod looks the mod up. The title
    // "Fair" must be the same in the folder, the manifest and the lookup, and one of the expected
    // log lines also contains it.
    Mod& Package(const std::map<std::string, std::string>& files)
    {
        WriteMod("Fair", Manifest("Fair", "korvanmere.test-fair"), files);
        return *MakeManager().GetMod("Fair");
    }
};

TEST_F(ModMaterialsAndMeshesTest, AMaterialTakesTheModsTexturesValuesAndItsFilesName)
{
    // An asset's name is its file name without the type suffix, so
    // "Materials/112_3-0.material.json" is asked for as "112_3-0". Lost and Bad each carry a
    // single fault, which ties each log line below to one cause.
    Mod& mod = Package({{"Textures/wall.png", Png(Red)},
                        {"Materials/112_3-0.material.json",
                         R"({"Textures": {"_MainTex": "wall", "_BumpMap": null},
                             "Colors": {"_Color": [0.5, 0.25, 1]}, "Floats": {"_Glossiness": 0.75},
                             "Keywords": ["_EMISSION"], "RenderQueue": 2450})"},
                        {"Materials/Lost.material.json", R"({"Textures": {"_MainTex": "nowhere"}})"},
                        {"Materials/Bad.material.json", R"({"Colors": {"_Color": [1]}})"}});
    const auto material = mod.GetAsset<Material>("112_3-0");
    ASSERT_TRUE(material);
    EXPECT_EQ(material->name(), "112_3-0") << "a classic texture's name: loose files may stand in";
    // The material stores its textures under the base type Texture, so the value has to be fetched
    // as that type and then cast down.
    const auto albedo = std::dynamic_pointer_cast<Texture2D>(material->Get<std::shared_ptr<Texture>>("_MainTex"));
    ASSERT_TRUE(albedo);
    EXPECT_EQ(albedo, mod.GetAsset<Texture2D>("wall")) << "the mod's own cached texture";
    EXPECT_EQ(albedo->GetPixel32(0, 0), Red);
    // A null texture leaves the property unset and the material still loads. That differs from an
    // unknown name such as "nowhere", which makes the whole material fail.
    EXPECT_EQ(material->Find(ShaderPropertyId::Of("_BumpMap")), nullptr);
    // The JSON gives three channels and the alpha becomes 1; a colour with one channel is refused
    // further down.
    EXPECT_EQ(material->Get<Color>("_Color"), Color(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_EQ(material->Get<float>("_Glossiness"), 0.75f);
    EXPECT_TRUE(material->HasKeyword("_EMISSION"));
    EXPECT_EQ(material->renderQueue(), 2450);

    EXPECT_FALSE(mod.GetAsset<Material>("Lost"));
    EXPECT_TRUE(log.Contains("Material Lost cannot be read: the mod has no texture \"nowhere\""));
    EXPECT_FALSE(mod.GetAsset<Material>("Bad"));
    EXPECT_TRUE(log.Contains("colour \"_Color\" needs three or four channels"));
}

TEST_F(ModMaterialsAndMeshesTest, ATextureArrayStacksEqualSlicesAndRefusesOthers)
{
    Mod& mod = Package({{"Textures/a.png", Png(Red)},
                        {"Textures/b.png", Png(Green)},
                        {"Textures/big.png", Png(Green, 4, 4)},
                        {"Arrays/302-TexArray.texarray.json", R"({"Slices": ["a", "b", "a"]})"},
                        {"Arrays/Mixed.texarray.json", R"({"Slices": ["a", "big"]})"},
                        {"Arrays/Empty.texarray.json", R"({"Slices": []})"}});
    const auto array = mod.GetAsset<TextureArray>("302-TexArray");
    ASSERT_TRUE(array);
    // A name used twice still gets a layer for each use: "a", "b", "a" makes three layers, with
    // green at index 1 and red again at index 2.
    EXPECT_EQ(array->layerCount(), 3);
    EXPECT_EQ(array->width(), 2);
    EXPECT_EQ(array->GetPixels32(1).front(), Green);
    EXPECT_EQ(array->GetPixels32(2).back(), Red);
    // The first slice sets the size. Here "a" is 2 x 2, so "big" at index 1 with 4 x 4 does not
    // fit and no array is made.
    EXPECT_FALSE(mod.GetAsset<TextureArray>("Mixed"));
    EXPECT_TRUE(log.Contains("slice 1 is 4 x 4, not 2 x 2"));
    // An empty list gives no array at all, not an array with zero layers.
    EXPECT_FALSE(mod.GetAsset<TextureArray>("Empty"));
}

TEST_F(ModMaterialsAndMeshesTest, ATemplateBringsItsMeshMaterialsAndColliders)
{
    // A one-metre square facing back (-z), seen from behind the origin.
    Mod& mod = Package({{"Textures/wall.png", Png(Red)},
                        {"Materials/Wood.material.json", R"({"Textures": {"_MainTex": "wall"}})"},
                        {"Models/Sign.template.json", R"({
                            "Name": "Sign",
                            "Components": [
                                {"$type": "MeshFilter",
                                 "Vertices": [[-0.5, 0, 0], [-0.5, 1, 0], [0.5, 1, 0], [0.5, 0, 0]],
                                 "UV": [[0, 0], [0, 1], [1, 1], [1, 0]],
                                 "Triangles": [[0, 1, 2, 0, 2, 3]]},
                                {"$type": "MeshRenderer", "Materials": ["Wood", null, "Missing"]},
                                {"$type": "MeshCollider"},
                                {"$type": "BoxCollider", "Center": [0, 0.5, 0], "Size": [1, 1, 0.1], "IsTrigger": true}
                            ],
                            "Children": [{"Name": "Post", "Position": [1, 0, 0], "Components": [
                                {"$type": "CapsuleCollider", "Radius": 0.1, "Height": 1.5, "Direction": 1}]}]
                        })"},
                        {"Models/Broken.template.json",
                         R"({"Components": [{"$type": "MeshFilter", "Vertices": [[0, 0, 0]], "Triangles": [[0, 0, 1]]}]})"},
                        {"Models/Orphan.template.json", R"({"Components": [{"$type": "MeshCollider"}]})"}});
    const auto sign = mod.GetAsset<SceneObject>("Sign");
    ASSERT_TRUE(sign);
    const Mesh& mesh = *sign->GetComponent<MeshFilter>()->sharedMesh();
    EXPECT_EQ(mesh.vertexCount(), 4);
    // The six indices make two triangles over four shared vertices, (0, 1, 2) and (0, 2, 3), and
    // are kept in file order.
    EXPECT_EQ(mesh.GetTriangles(0), (std::vector<int32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(mesh.uv().at(2), Vector2(1, 1));
    const auto& materials = sign->GetComponent<MeshRenderer>()->sharedMaterials();
    // The slots keep their positions, because a slot's index is what links it to a part of the
    // mesh. Dropping the null or the missing name would shift later materials to the wrong part.
    ASSERT_EQ(materials.size(), 3u);
    EXPECT_EQ(materials[0], mod.GetAsset<Material>("Wood"));
    EXPECT_FALSE(materials[1]);
    EXPECT_FALSE(materials[2]) << "a missing material leaves its slot empty";
    EXPECT_TRUE(log.Contains("Template Sign: mod Fair has no material \"Missing\""));
    EXPECT_TRUE(sign->GetComponent<BoxCollider>()->isTrigger());
    ASSERT_TRUE(sign->GetComponentInChildren<CapsuleCollider>(true));

    // A placed copy is solid where its mesh is.
    const auto placed = mod.GetAsset<SceneObject>("Sign", true);
    ASSERT_TRUE(placed);
    placed->transform().SetPosition(Vector3(0, 0, 2));
    // The copy stands at z = 2 and its square lies in its local plane z = 0, so a ray from the
    // origin at half height meets it after 2 units. The trigger box is 0.1 deep and begins at
    // 1.95, outside the tolerance, so a hit on the trigger would fail the distance check. The
    // post's capsule is a metre to the side, off the ray.
    const auto hit = Physics::RayHit(Vector3(0, 0.5f, 0), Vector3::forward(), 5.0f);
    ASSERT_TRUE(hit) << "the mesh collider of the copy";
    EXPECT_NEAR(hit->distance, 2.0f, 1e-4f);

    // The single vertex has index 0, so index 1 is the first one past the end.
    EXPECT_FALSE(mod.GetAsset<SceneObject>("Broken"));
    EXPECT_TRUE(log.Contains("vertex index 1 is out of range"));
    // Components are read in their listed order, and the mesh collider takes its mesh from a
    // filter already on the object. Sign therefore lists its MeshFilter first.
    EXPECT_FALSE(mod.GetAsset<SceneObject>("Orphan"));
    EXPECT_TRUE(log.Contains("a MeshCollider needs the object's MeshFilter before it"));
}

} // namespace
} // namespace km
