/*
 * Checks SceneObjectHelper and the scene templates: the names given to objects, door records,
 * location lookup by text, model objects, template copies, animal sounds and the placing of
 * sprites. The first two suites call static helpers on values built in place and need no data. The
 * others run on TownFixture, whose Start() writes the models, blocks and world map to disk and
 * returns the content root that the helper then works with. Towns must be added before Start(),
 * while templates are registered after it, in each test that copies them.
 */
#include "TownFixture.h"

#include "../VectorExpectations.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/physics/colliders/CapsuleCollider.h"
#include "engine/physics/colliders/MeshCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "scene/KorvanmereLight.h"
#include "scene/factory/KorvanmereMesh.h"
#include "scene/factory/KorvanmereRMBBlock.h"
#include "sound/KorvanmereAudioSource.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using fixtures::LogCapture;

TEST(SceneObjectNamesTest, ModelAndSpriteNamesKeepTheirDigits)
{
    // The second id is the largest a uint32_t holds, so a name formed through a signed number
    // would show -1 instead.
    EXPECT_EQ(SceneObjectHelper::GetGoModelName(446), "KorvanmereMesh [ID=446]");
    EXPECT_EQ(SceneObjectHelper::GetGoModelName(4294967295u), "KorvanmereMesh [ID=4294967295]");
    // Texture archives are padded with zeros to three digits, so 7 becomes 007, while the four
    // digits of 1234 stay whole.
    EXPECT_EQ(SceneObjectHelper::GetGoFlatName(7, 3), "KorvanmereBillboard [TEXTURE.007, Index=3]");
    EXPECT_EQ(SceneObjectHelper::GetGoFlatName(1234, 0), "KorvanmereBillboard [TEXTURE.1234, Index=0]");
    EXPECT_EQ(SceneObjectHelper::GetLocationName("Korvanmere", "Harrowgate"),
              "KorvanmereLocation [Region=Korvanmere, Name=Harrowgate]");
    EXPECT_EQ(SceneObjectHelper::GetBlockName("TVRNAA01.RMB"), "KorvanmereBlock [TVRNAA01.RMB]");
}

TEST(SceneObjectDoorsTest, DoorRecordsTakeTheirSizeFromTheFirstAndThirdCorner)
{
    // A model without doors gives an empty list, not a record with default values.
    EXPECT_TRUE(SceneObjectHelper::GetStaticDoors(ModelData{}, 3, 4, Matrix4x4::identity()).empty());

    ModelData model;
    ModelDoor door;
    door.Index = 2;
    door.Type = DoorTypes::Building;
    door.Vert0 = {0.0f, 0.0f, 0.0f};
    // This corner lies far from the other two, so a size or centre that took it into account would
    // miss the expected values.
    door.Vert1 = {9.0f, 9.0f, 9.0f};
    door.Vert2 = {1.0f, 2.0f, 0.5f};
    door.Normal = {0.0f, 0.0f, -1.0f};
    model.Doors = {door};
    const Matrix4x4 placement = Matrix4x4::Translate({5.0f, 0.0f, 7.0f});
    const std::vector<StaticDoor> doors = SceneObjectHelper::GetStaticDoors(model, 3, 4, placement);
    ASSERT_EQ(doors.size(), 1u);
    // Width and height are the differences between Vert0 and Vert2, 1 and 2. The expected depth is
    // 1 although those corners lie only 0.5 apart in z.
    ExpectNear(doors[0].size, {1.0f, 2.0f, 1.0f});
    // The centre is halfway between the two corners, (0 + 1) / 2 = 0.5 in x, and does not include
    // the placement's shift of 5 and 7. It stays in the model's own space, and the placement
    // travels separately in buildingMatrix.
    ExpectNear(doors[0].centre, {0.5f, 1.0f, 0.25f});
    ExpectNear(doors[0].normal, {0.0f, 0.0f, -1.0f});
    EXPECT_EQ(doors[0].buildingMatrix, placement);
    EXPECT_EQ(doors[0].doorType, DoorTypes::Building);
    EXPECT_EQ(doors[0].blockIndex, 3);
    EXPECT_EQ(doors[0].recordIndex, 4);
    EXPECT_EQ(doors[0].doorIndex, 2);
    EXPECT_EQ(doors[0].buildingKey, 0);
    // An identity rotation would have w = 1, so 0 tells that no owner rotation has been filled in.
    EXPECT_EQ(doors[0].ownerRotation.w, 0.0f);
}

// Gives these tests a suite name of their own over the town data. The fixture's constructor and
// destructor both reset the static state of the scene helpers, so no test sees the caches,
// services or templates of the one before.
class SceneFactoryTest : public fixtures::TownFixture
{
};

TEST_F(SceneFactoryTest, MultiNamesNeedExactlyRegionAndLocation)
{
    // The town has to be added before Start(), which writes the list of towns into MAPS.BSA; one
    // added later would not be found.
    AddTown("Harrowgate", 180, 150, 1, 1, {0}, {1});
    Start();
    KMLocation location;
    struct Case
    {
        std::string text;
        bool found;
        bool logged;
    };
    // Region 17 is the one under which Start() files the test's towns.
    const std::string region = MapsFile::RegionNames()[17];
    // One part or three parts break the Region/Location form and are logged, whereas a well-formed
    // text naming an unknown place fails without that message. The case that succeeds comes last
    // because the check after the loop reads the location it filled.
    for (const Case& c : {Case{"", false, false}, Case{"Harrowgate", false, true},
                          Case{region + "/Harrowgate/Gate", false, true}, Case{region + "/Nowhere", false, false},
                          Case{region + "/Harrowgate", true, false}})
    {
        SCOPED_TRACE(c.text);
        // A new capture for each case keeps a message logged by an earlier text from counting for
        // this one.
        LogCapture log;
        EXPECT_EQ(SceneObjectHelper::FindMultiNameLocation(c.text, location), c.found);
        EXPECT_EQ(location.Loaded, c.found);
        EXPECT_EQ(log.Contains("does not follow the structure RegionName/LocationName."), c.logged);
    }
    EXPECT_EQ(location.Name, "Harrowgate");
}

TEST_F(SceneFactoryTest, ModelObjectsShareTheModelsMeshAndCollider)
{
    Start();
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* first = SceneObjectHelper::CreateKorvanmereMeshSceneObject(House, &parent->transform(), true);
    SceneObject* second = SceneObjectHelper::CreateKorvanmereMeshSceneObject(House, nullptr, false);

    EXPECT_EQ(first->name(), "KorvanmereMesh [ID=1000]");
    EXPECT_EQ(first->transform().parent(), &parent->transform());
    EXPECT_TRUE(SceneObjectHelper::IsStaticGeometry(first));
    EXPECT_FALSE(SceneObjectHelper::IsStaticGeometry(second));
    EXPECT_FALSE(SceneObjectHelper::IsStaticGeometry(nullptr));
    const auto& mesh = first->GetComponent<MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    // Both objects must point to the very same mesh, not to equal copies, so a change made to it
    // through one object would show on the other.
    EXPECT_EQ(second->GetComponent<MeshFilter>()->sharedMesh(), mesh);
    // One sub-mesh per texture: the walls and the door.
    EXPECT_EQ(mesh->subMeshCount(), 2);
    EXPECT_EQ(first->GetComponent<MeshRenderer>()->sharedMaterials().size(), 2u);
    const KorvanmereMesh* korvanmereMesh = first->GetComponent<KorvanmereMesh>();
    // The keys follow the order of the sub-meshes: Building() starts with the box of walls and
    // appends the door face after it.
    EXPECT_EQ(korvanmereMesh->GetDefaultTextures(),
              (std::vector<int32_t>{MaterialReader::MakeTextureKey(Walls, 0, 0),
                                    MaterialReader::MakeTextureKey(Doors, 0, 0)}));
    const MeshCollider* collider = first->GetComponent<MeshCollider>();
    ASSERT_NE(collider, nullptr);
    ASSERT_NE(collider->sharedMesh(), nullptr);
    EXPECT_EQ(second->GetComponent<MeshCollider>()->sharedMesh(), collider->sharedMesh());
    // The box has six sides of two triangles each, 12 in all, and the door's four-cornered face
    // adds 2 more.
    EXPECT_EQ(collider->sharedMesh()->triangleCount(), 14);
}

TEST_F(SceneFactoryTest, AnUnknownModelLeavesANamedObjectWithAnEmptyCollider)
{
    Start();
    LogCapture log;
    // The fixture has no model 4242. The object still gets its name and components, so code that
    // looks for them finds them, but they hold no mesh and no materials.
    SceneObject* object = SceneObjectHelper::CreateKorvanmereMeshSceneObject(4242, nullptr);
    EXPECT_EQ(object->name(), "KorvanmereMesh [ID=4242]");
    EXPECT_EQ(object->GetComponent<MeshFilter>()->sharedMesh(), nullptr);
    EXPECT_TRUE(object->GetComponent<MeshRenderer>()->sharedMaterials().empty());
    ASSERT_NE(object->GetComponent<MeshCollider>(), nullptr);
    EXPECT_EQ(object->GetComponent<MeshCollider>()->sharedMesh(), nullptr);
    EXPECT_TRUE(log.Contains("Unknown ModelID 4242."));

    // The option is read when an object is made. Switching it off leaves even a known model
    // without the component, which differs from the component without a mesh above.
    Root()->Option_AddMeshColliders = false;
    EXPECT_EQ(SceneObjectHelper::CreateKorvanmereMeshSceneObject(House, nullptr)->GetComponent<MeshCollider>(),
              nullptr);
}

TEST_F(SceneFactoryTest, ChangingTheModelKeepsTheTextureKeys)
{
    Start();
    SceneObject* gate = SceneObjectHelper::CreateKorvanmereMeshSceneObject(GateOpen, nullptr);
    KorvanmereMesh* mesh = gate->GetComponent<KorvanmereMesh>();
    // This is a copy, so it still holds the open gate's keys after the component has been changed.
    const std::vector<int32_t> keys = mesh->GetDefaultTextures();
    SceneObjectHelper::ChangeKorvanmereMeshSceneObject(*mesh, GateShut);
    EXPECT_EQ(gate->name(), "KorvanmereMesh [ID=447]");
    // The fixture builds the open gate with record 0 of its archive and the shut one with record
    // 1. Equal keys therefore prove that the change swaps the meshes but leaves the texture keys
    // of the first model.
    EXPECT_EQ(mesh->GetDefaultTextures(), keys);
    EXPECT_EQ(gate->GetComponent<MeshFilter>()->sharedMesh()->name(), "447");
    EXPECT_EQ(gate->GetComponent<MeshCollider>()->sharedMesh(),
              Root()->MeshReader().GetSharedCollisionMesh(GateShut));
}

TEST_F(SceneFactoryTest, TemplatesAreCopiedByNameOnly)
{
    Start();
    // The fixture's constructor calls Templates::Reset(), so a test that copies templates has to
    // register them itself.
    SceneTemplates::Register();
    SceneObject* parent = SceneObject::Create("Parent");
    parent->transform().SetPosition({10.0f, 0.0f, 0.0f});
    EXPECT_EQ(SceneObjectHelper::InstantiateTemplate("", "Lamp", nullptr, Vector3::zero()), nullptr);
    EXPECT_EQ(SceneObjectHelper::InstantiateTemplate("NoSuchTemplate", "Lamp", nullptr, Vector3::zero()), nullptr);
    SceneObject* lamp =
        SceneObjectHelper::InstantiateTemplate(SceneTemplates::CityLight, "Lamp", &parent->transform(), {1, 2, 3});
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->name(), "Lamp");
    EXPECT_EQ(lamp->transform().parent(), &parent->transform());
    // The position given is a world position. Had it been taken as local to the parent at x = 10,
    // the lamp would stand at x = 11.
    ExpectNear(lamp->transform().position(), {1.0f, 2.0f, 3.0f});
    EXPECT_EQ(SceneObjectHelper::InstantiateTemplate(SceneTemplates::CityLight, "", nullptr, Vector3::zero())->name(),
              SceneTemplates::CityLight);
}

TEST_F(SceneFactoryTest, EachTemplateBuildsItsParts)
{
    Start();
    SceneTemplates::Register();
    SceneTemplates::AssignTo(*Root());
    EXPECT_EQ(Root()->Option_CityLightTemplate, SceneTemplates::CityLight);
    EXPECT_EQ(Root()->Option_DungeonWaterTemplate, SceneTemplates::DungeonWater);
    const auto make = [](const char* name) {
        SceneObject* copy = SceneObjectHelper::InstantiateTemplate(name, "", nullptr, Vector3::zero());
        // An ASSERT macro returns without a value and so cannot be used in a lambda that returns a
        // pointer; EXPECT_NE records the template's name and lets the lambda go on.
        EXPECT_NE(copy, nullptr) << name;
        return copy;
    };
    EXPECT_NE(make(SceneTemplates::CityBlock)->GetComponent<KorvanmereRMBBlock>(), nullptr);
    for (const char* name : {SceneTemplates::CityLight, SceneTemplates::DungeonLight, SceneTemplates::InteriorLight})
    {
        SceneObject* light = make(name);
        ASSERT_NE(light->GetComponent<Light>(), nullptr) << name;
        EXPECT_EQ(light->GetComponent<Light>()->type(), LightType::Point);
        ASSERT_NE(light->GetComponent<KorvanmereLight>(), nullptr) << name;
        // The string_view makes this a comparison of characters, not of pointers. The flag is
        // expected to be false for the city light and true for the other two.
        EXPECT_EQ(light->GetComponent<KorvanmereLight>()->InteriorLight, std::string_view(name) != SceneTemplates::CityLight);
    }
    for (const char* name : {SceneTemplates::DungeonDoor, SceneTemplates::InteriorDoor})
    {
        SceneObject* door = make(name);
        EXPECT_NE(door->GetComponent<MeshRenderer>(), nullptr) << name;
        EXPECT_NE(door->GetComponent<BoxCollider>(), nullptr) << name;
        EXPECT_NE(door->GetComponent<AudioSource>(), nullptr) << name;
        EXPECT_NE(door->GetComponent<KorvanmereAudioSource>(), nullptr) << name;
    }
    for (const char* name : {SceneTemplates::Enemy, SceneTemplates::MobileNPC})
    {
        SceneObject* being = make(name);
        ASSERT_NE(being->GetComponent<CapsuleCollider>(), nullptr) << name;
        EXPECT_TRUE(being->GetComponent<CapsuleCollider>()->isTrigger());
        // The sprite's renderer and sound sit on a child object, and this check has to stop the
        // test before children()[0] is read from an empty list.
        ASSERT_EQ(being->transform().childCount(), 1) << name;
        const SceneObject& sprite = being->transform().children()[0]->sceneObject();
        EXPECT_NE(sprite.GetComponent<MeshRenderer>(), nullptr) << name;
        EXPECT_NE(sprite.GetComponent<AudioSource>(), nullptr) << name;
    }
    EXPECT_NE(make(SceneTemplates::LootContainer)->GetComponent<MeshRenderer>(), nullptr);
    SceneObject* water = make(SceneTemplates::DungeonWater);
    ASSERT_EQ(water->transform().childCount(), 1);
    EXPECT_NE(water->transform().children()[0]->sceneObject().GetComponent<MeshFilter>()->sharedMesh(), nullptr);
}

TEST_F(SceneFactoryTest, OnlyHorsesOfTheAnimalsMakeASound)
{
    Start();
    for (const auto& [record, sound] : std::vector<std::pair<int32_t, int32_t>>{
             {0, 99}, {1, 99}, {2, -1}, {3, -1}, {6, -1}, {10, -1}, {11, -1}})
    {
        SCOPED_TRACE(record);
        SceneObject* animal = SceneObject::Create("Animal");
        // The audio components are added for each record in the table, with the same preset and
        // range. Only the sound index differs: 99 for records 0 and 1, and -1 for the rest.
        SceneObjectHelper::AddAnimalAudioSource(*animal, record);
        const auto* sounds = animal->GetComponent<KorvanmereAudioSource>();
        ASSERT_NE(sounds, nullptr);
        EXPECT_EQ(sounds->SoundIndex, sound);
        EXPECT_EQ(sounds->Preset, AudioPresets::PlayRandomlyIfPlayerNear);
        EXPECT_FLOAT_EQ(animal->GetComponent<AudioSource>()->maxDistance(), 19.2f);
    }
}

TEST_F(SceneFactoryTest, SpritesStandOnTheGroundBelowThem)
{
    Start();
    SceneObject* ground = SceneObject::Create("Ground");
    // The box is one unit high and centred on its object, so its top lies at y = 0.
    ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<BoxCollider>()->SetSize({10.0f, 1.0f, 10.0f});
    SceneObject* sprite = SceneObject::Create("Sprite");
    sprite->transform().SetPosition({1.0f, 1.5f, 1.0f});
    // The last argument limits how far down the ground is looked for: from y = 1.5 the top at 0 is
    // within 2 units, from y = 5 it is not.
    SceneObjectHelper::AlignBillboardToGround(*sprite, {1.0f, 2.0f}, 2.0f);
    // Half the sprite's height of 2 puts its centre at 1, and a further 0.04 lifts it just clear
    // of the ground. Only y changes.
    ExpectNear(sprite->transform().position(), {1.0f, 1.04f, 1.0f});
    // Too far above the ground for the ray: it stays.
    sprite->transform().SetPosition({1.0f, 5.0f, 1.0f});
    SceneObjectHelper::AlignBillboardToGround(*sprite, {1.0f, 2.0f}, 2.0f);
    ExpectNear(sprite->transform().position(), {1.0f, 5.0f, 1.0f});
}

} // namespace
} // namespace km
