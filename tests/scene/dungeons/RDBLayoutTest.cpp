/*
 * Builds single dungeon blocks from records written in memory and checks the scene tree that comes
 * out. A test fills the block map, calls Start and then Build, whose root sorts its objects under
 * named children such as Models, Action Models, Action Doors, Flats and Lights. Some tests call
 * AddAction or the lock conversion directly, to check one rule without a whole block. Random
 * enemies have their own fixture with a known encounter table, and the texture table tests at the
 * end need no scene at all.
 */
#include "DungeonFixture.h"

#include "../VectorExpectations.h"

#include "classic_data/blocks/BlocksFile.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/physics/colliders/MeshCollider.h"
#include "engine/render/Light.h"
#include "scene/actions/KorvanmereAction.h"
#include "scene/actions/KorvanmereActionCollision.h"
#include "scene/actions/KorvanmereActionDoor.h"
#include "scene/actions/KorvanmereActionDoorSpecial.h"
#include "scene/doors/KorvanmereStaticDoors.h"
#include "scene/dungeons/DungeonTextureTables.h"
#include "scene/dungeons/KorvanmereRDBBlock.h"
#include "scene/loot/KorvanmereLoot.h"
#include "scene/mobiles/MobileTypeName.h"
#include "scene/factory/KorvanmereMarker.h"
#include "scene/factory/KorvanmereMesh.h"
#include "scene/interiors/DungeonLightHandler.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using fixtures::LogCapture;
using fixtures::RdbWriter;
using Flags = KMBlock::RdbActionFlags;
using Axes = KMBlock::RdbActionAxes;
using Triggers = KMBlock::RdbTriggerFlags;

// Adds nothing to the shared fixture, so these tests run without the encounter tables that
// RandomEnemiesTest installs.
class RDBLayoutTest : public fixtures::DungeonFixture
{
};

TEST_F(RDBLayoutTest, PlainModelsMergeWhileExitDoorsTapestriesAndActionModelsStandAlone)
{
    // Floor and Wall are the two plain models that may be merged. The other three have to be found
    // under their own names, because each needs something of its own: a door, no collider, or an
    // action.
    blocks["N0000010.RDB"] = Block({RdbWriter::Model(0, 0, 0, Floor), RdbWriter::Model(256, 0, 0, Wall),
                                    RdbWriter::Model(512, 0, 64, Exit), RdbWriter::Model(100, 0, 100, Tapestry),
                                    Action(RdbWriter::Model(600, 0, 600, Lever), Flags::Rotation, Axes::PositiveX)});
    Start();
    // The same block is built with and without exit doors; the switch should affect the exit and
    // its door list and leave the rest alone.
    for (const bool allowExitDoors : {true, false})
    {
        SCOPED_TRACE(allowExitDoors);
        SceneObject* root = Build("N0000010.RDB", allowExitDoors);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->name(), "KorvanmereBlock [N0000010.RDB]");
        EXPECT_NE(root->GetComponent<KorvanmereRDBBlock>(), nullptr);
        SceneObject* models = Child(*root, "Models");
        ASSERT_NE(models, nullptr);
        EXPECT_NE(Child(*models, "CombinedModels"), nullptr);
        // The lookup gives null in the second pass, where that is the right answer, so it is
        // checked only inside the branches below.
        SceneObject* exit = Child(*models, SceneObjectHelper::GetGoModelName(RDBLayout::exitDoorModelID));
        SceneObject* tapestry = Child(*models, SceneObjectHelper::GetGoModelName(RDBLayout::minTapestryID));
        ASSERT_NE(tapestry, nullptr);
        // The tapestry stands without a mesh collider, and so does the exit when it is allowed.
        EXPECT_EQ(tapestry->GetComponent<MeshCollider>(), nullptr);
        const auto* doors = root->GetComponent<KorvanmereStaticDoors>();
        if (allowExitDoors)
        {
            ASSERT_NE(exit, nullptr);
            EXPECT_EQ(exit->GetComponent<MeshCollider>(), nullptr);
            ASSERT_NE(doors, nullptr);
            ASSERT_EQ(doors->Doors.size(), 1u);
            EXPECT_EQ(doors->Doors[0].doorType, DoorTypes::DungeonExit);
        }
        else
        {
            EXPECT_EQ(exit, nullptr);
            // With the exit left out there is no door component at all, not one with an empty
            // list.
            EXPECT_EQ(doors, nullptr);
        }
        SceneObject* lever = Child(*Child(*root, "Action Models"), SceneObjectHelper::GetGoModelName(LeverID));
        ASSERT_NE(lever, nullptr);
        EXPECT_NE(lever->GetComponent<KorvanmereAction>(), nullptr);
        // The lever was written at 600, and 600 × 0.025 gives 15.
        ExpectNear(lever->transform().position(), {15.0f, 0.0f, 15.0f});
        Object::Destroy(root);
    }
}

TEST_F(RDBLayoutTest, ActionsTakeTheirMovementFromTheActionType)
{
    Start();
    // One row is an action type with its raw axis and model description, followed by what the
    // component should hold. A translation or rotation written as {} means none is expected.
    struct Case
    {
        Flags flag;
        int32_t rawAxis;
        const char* description;
        float magnitude, duration;
        Vector3 translation, rotation;
    };
    const float d = BlocksFile::RotationDivisor;
    // A translation of 100 units becomes 100 × 0.025 = 2.5. For PositiveX and NegativeZ the raw
    // axis is a distance instead of a direction: 5 × 8 = 40 units, so 1.0 in the scene. The trap
    // turns by 400 although 100 is passed in, the lid turns by 90 degrees, and the wheel makes a
    // full turn on top of its movement. CastSpell moves nothing but still gets its component.
    const Case cases[] = {
        {Flags::Translation, 2, "PLT", 100, 30, {-2.5f, 0, 0}, {}},   // PositiveX moves towards -x
        {Flags::Translation, 6, "PLT", 100, 30, {0, 0, -2.5f}, {}},   // PositiveZ towards -z
        {Flags::Translation, 3, "PLT", 100, 30, {0, -2.5f, 0}, {}},
        {Flags::PositiveX, 5, "PLT", 40, 50, {-1.0f, 0, 0}, {}},      // axis × 8, duration 50
        {Flags::NegativeZ, 5, "PLT", 40, 50, {0, 0, 1.0f}, {}},
        {Flags::Rotation, 4, "LEV", 100, 30, {}, {0, 100 / d, 0}},
        {Flags::Rotation, 13, "TRP", 400, 30, {}, {-400 / d, 0, 0}},   // the rotation trap
        {Flags::Rotation, 2, "LID", 100, 30, {}, {0, 0, -90}},
        {Flags::Translation, 2, "WHE", 100, 30, {-2.5f, 0, 0}, {0, -360, 0}},
        {Flags::CastSpell, 2, "PLT", 100, 30, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.description) + " " + std::to_string(static_cast<int32_t>(c.flag)));
        SceneObject* object = SceneObject::Create("action");
        // Each row passes the same duration of 30 and magnitude of 100, in that order, the reverse
        // of the order in Case. Where a row expects other numbers, such as 40 and 50, they come
        // from the action type.
        RDBLayout::AddAction(*object, c.description, 0, 30.0f, 100.0f, c.rawAxis, Triggers::None, c.flag, 7);
        const auto* action = object->GetComponent<KorvanmereAction>();
        ASSERT_NE(action, nullptr);
        EXPECT_FLOAT_EQ(action->Magnitude, c.magnitude);
        EXPECT_FLOAT_EQ(action->ActionDuration, c.duration);
        ExpectNear(action->ActionTranslation, c.translation);
        ExpectNear(action->ActionRotation, c.rotation);
        EXPECT_EQ(action->LoadID(), 7u);
        Object::Destroy(object);
    }
}

TEST_F(RDBLayoutTest, CollisionTriggersAndFlatActionsGetTheirComponents)
{
    Start();
    // The two collision kinds add a KorvanmereActionCollision; Direct and Door are set off by
    // other means and go without it.
    const std::pair<Triggers, bool> cases[] = {
        {Triggers::Collision01, true}, {Triggers::MultiTrigger, true}, {Triggers::Direct, false}, {Triggers::Door, false}};
    for (const auto& [trigger, collides] : cases)
    {
        SceneObject* object = SceneObject::Create("action");
        // The description FLT is what marks the action as belonging to a flat.
        RDBLayout::AddAction(*object, "FLT", 0, 0, 0, 0, trigger, Flags::Translation, 0);
        EXPECT_EQ(object->GetComponent<KorvanmereActionCollision>() != nullptr, collides);
        EXPECT_TRUE(object->GetComponent<KorvanmereAction>()->IsFlat());
        // The box is expected for all four triggers, even those without a collision component. It
        // has to be a trigger, so that it notices contact without blocking the way.
        ASSERT_NE(object->GetComponent<BoxCollider>(), nullptr);
        EXPECT_TRUE(object->GetComponent<BoxCollider>()->isTrigger());
        Object::Destroy(object);
    }
}

TEST_F(RDBLayoutTest, StartingLocksComeFromTheLockNibble)
{
    // The lock is read from bits 4 to 7 and is doubled in the lower cases: 0x50 holds 5 and gives
    // 10. The top two nibbles have values of their own, 14 giving 128 and 15 giving 255. For 0x150
    // the bit above the byte is dropped, which leaves 5 and so 10 again.
    const std::pair<uint32_t, int32_t> cases[] = {{0x00, 0}, {0x10, 2}, {0x50, 10}, {0xE0, 128}, {0xFF, 255},
                                                  // Values past a byte keep only the nibble.
                                                  {0x150, 10}, {0xFFFFFFFF, 255}};
    for (const auto& [value, lock] : cases)
        EXPECT_EQ(RDBLayout::StartingLockValue(value), lock) << value;
}

TEST_F(RDBLayoutTest, ActionDoorsTakeTheirLockAndLinkedActionsPointBothWays)
{
    RdbWriter::Object door = RdbWriter::Model(256, 0, 256, Door);
    // The high nibble is 5, which the door should report as a lock of 10.
    door.TriggerFlag_StartingLock = 0x50;
    // The lever's pull passes to the platform (object 1); the door opens a
    // special door action; an object names a key that is not there.
    blocks["N0000011.RDB"] = Block({Action(RdbWriter::Model(0, 0, 0, Lever), Flags::Rotation, Axes::PositiveY, 256, 20, 1),
                                    Action(RdbWriter::Model(512, 0, 0, Platform), Flags::Translation, Axes::NegativeY),
                                    door,
                                    Action(RdbWriter::Model(700, 0, 0, Lever), Flags::OpenDoor, Axes::None)});
    // Object 3 is the second lever, as the door takes place 2 in the list. Its next key matches no
    // object in the block.
    blocks["N0000011.RDB"].Roots[0].Objects[3].Action.NextObjectOffset = 999999;
    Start();
    SceneObject* root = Build("N0000011.RDB");
    ASSERT_NE(root, nullptr);
    const std::vector<SceneObject*> doors = Children(Child(*root, "Action Doors"));
    ASSERT_EQ(doors.size(), 1u);
    const auto* actionDoor = doors[0]->GetComponent<KorvanmereActionDoor>();
    ASSERT_NE(actionDoor, nullptr);
    EXPECT_EQ(actionDoor->StartingLockValue(), 10);
    EXPECT_NE(actionDoor->LoadID(), 0u);

    // The children follow the order of the block with the door left out, so the second lever,
    // object 3 there, is actions[2] here.
    const std::vector<SceneObject*> actions = Children(Child(*root, "Action Models"));
    ASSERT_EQ(actions.size(), 3u);
    auto* lever = actions[0]->GetComponent<KorvanmereAction>();
    auto* platform = actions[1]->GetComponent<KorvanmereAction>();
    auto* opener = actions[2]->GetComponent<KorvanmereAction>();
    // The lever comes before its platform in the block, so its link points at an object that is
    // made after it. The platform in turn has to know the lever as its previous object.
    EXPECT_EQ(lever->NextObject.Get(), actions[1]);
    EXPECT_EQ(platform->PreviousObject.Get(), actions[0]);
    EXPECT_FALSE(lever->PreviousObject);
    // A key that leads nowhere leaves the link empty; the lever itself is still built.
    EXPECT_FALSE(opener->NextObject);
    // The extra component comes with the OpenDoor flag, so the first lever, which only rotates,
    // has none.
    EXPECT_NE(actions[2]->GetComponent<KorvanmereActionDoorSpecial>(), nullptr);
    EXPECT_EQ(actions[0]->GetComponent<KorvanmereActionDoorSpecial>(), nullptr);
}

TEST_F(RDBLayoutTest, BadModelIndicesAndAMissingDoorTemplateSkipOnlyTheirObject)
{
    RdbWriter::Object stray = RdbWriter::Model(0, 0, 0, 800); // past the 750 references
    // The wall stands last on purpose: it reaches the merged mesh only if neither the bad index
    // nor the door without a template ends the walk through the objects.
    blocks["N0000012.RDB"] = Block({stray, RdbWriter::Model(256, 0, 256, Door), RdbWriter::Model(0, 0, 0, Wall)});
    KorvanmereCore* core = Start();
    // The template is cleared after Start, which hands out the core, and before Build, which reads
    // the option.
    core->Option_DungeonDoorTemplate.clear();
    LogCapture log;
    SceneObject* root = Build("N0000012.RDB");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log.Contains("model index 800"));
    EXPECT_TRUE(log.Contains("no dungeon door template"));
    EXPECT_TRUE(Children(Child(*root, "Action Doors")).empty());
    // The wall got through, so each failure cost only its own object.
    EXPECT_NE(Child(*Child(*root, "Models"), "CombinedModels"), nullptr);
}

TEST_F(RDBLayoutTest, ABlockNameMustBeAnRdbThatExists)
{
    Start();
    LogCapture log;
    // Among these are a name with the wrong extension and an .RDB name that the block map doesn't
    // hold. Each gives null instead of an exception or a half-built root.
    for (const char* name : {"", "N0000001.RMB", "N0000099.RDB"})
        EXPECT_EQ(Build(name), nullptr) << name;
}

TEST_F(RDBLayoutTest, FlatsGiveMarkersTreasureAndEnemies)
{
    // The flats keep the order in which they are listed in the block, and the checks below pick
    // them out by index: 0 is this start marker, 3 to 5 are the monster markers, 6 is the random
    // treasure and 7 the fixed treasure.
    RdbWriter::Object start = RdbWriter::Flat(199, 10, 100, -32, 100);
    RdbWriter::Object fixed = RdbWriter::Flat(199, 16, 300, 0, 300);
    // On a 199/16 marker the magnitude names the enemy type.
    fixed.Magnitude = static_cast<uint8_t>(MobileTypes::SkeletalWarrior);
    RdbWriter::Object ignored = RdbWriter::Flat(199, 16, 320, 0, 300);
    ignored.Magnitude = 99; // no enemy unless custom data
    RdbWriter::Object fish = RdbWriter::Flat(199, 16, 340, 0, 300);
    fish.Magnitude = static_cast<uint8_t>(MobileTypes::Razorfin); // no water here
    RdbWriter::Object lamp = RdbWriter::Flat(210, 0, 400, -100, 400);
    blocks["N0000013.RDB"] = Block({start, RdbWriter::Flat(199, 8, 120, -32, 100), RdbWriter::Flat(199, 11, 500, 0, 0),
                                    fixed, ignored, fish, RdbWriter::Flat(199, 19, 600, 0, 600),
                                    RdbWriter::Flat(216, 3, 700, 0, 700), lamp, RdbWriter::Light(0, -200, 0, 100)});
    KorvanmereCore* core = Start();
    LogCapture log;
    SceneObject* root = Build("N0000013.RDB");
    ASSERT_NE(root, nullptr);
    const auto* kmBlock = root->GetComponent<KorvanmereRDBBlock>();
    ASSERT_EQ(kmBlock->StartMarkers().size(), 1u);
    ASSERT_EQ(kmBlock->EnterMarkers().size(), 1u);
    EXPECT_EQ(kmBlock->StartMarkers()[0]->name(), SceneObjectHelper::GetGoFlatName(199, 10));

    const std::vector<SceneObject*> flats = Children(Child(*root, "Flats"));
    // Ten objects went in, but the last is a light record, which is not a flat.
    ASSERT_EQ(flats.size(), 9u);
    EXPECT_NE(flats[2]->GetComponent<KorvanmereMarker>(), nullptr);
    EXPECT_FALSE(flats[3]->activeSelf());                     // monster markers hide
    EXPECT_TRUE(flats[0]->activeSelf());
    EXPECT_EQ(Children(flats[6]).size(), 1u);                 // random treasure under its marker
    // Flat 216/3 is treasure drawn in the block itself, so its container has to keep that archive
    // and record and look the same as the flat.
    const std::vector<SceneObject*> fixedTreasure = Children(flats[7]);
    ASSERT_EQ(fixedTreasure.size(), 1u);
    const auto* loot = fixedTreasure[0]->GetComponent<KorvanmereLoot>();
    ASSERT_NE(loot, nullptr);
    EXPECT_EQ(loot->TextureArchive, 216);
    EXPECT_EQ(loot->TextureRecord, 3);
    EXPECT_TRUE(log.Contains("treasure container stays empty"));

    // Three monster markers stand in the block, but type 99 is unknown and the Razorfin has no
    // water, so only the warrior is placed.
    const std::vector<SceneObject*> enemies = Children(Child(*root, "Fixed Enemies"));
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(enemies[0]->name(), "KorvanmereEnemy [SkeletalWarrior]");
    // No encounter tables: no random enemies.
    EXPECT_TRUE(Children(Child(*root, "Random Enemies")).empty());
    const std::vector<SceneObject*> lights = Children(Child(*root, "Lights"));
    ASSERT_EQ(lights.size(), 1u);
    // A radius of 100 gives 100 × 0.025 × 3 = 7.5. The range matches the light record, so the lamp
    // flat 210/0 added no light of its own here.
    EXPECT_FLOAT_EQ(lights[0]->GetComponent<Light>()->range(), 100 * 0.025f * 3.0f);
    EXPECT_NE(lights[0]->GetComponent<DungeonLightHandler>(), nullptr);

    // Random treasure off: the marker is only a marker.
    core->Option_ImportRandomTreasure = false;
    // The option is read anew by each build, so the change shows without another Start. Flat 6 is
    // still there, now without a child.
    SceneObject* again = Build("N0000013.RDB");
    EXPECT_TRUE(Children(Children(Child(*again, "Flats"))[6]).empty());
}

// Installs encounter tables whose contents are known, so that an enemy's name tells which table
// entry was drawn. Place turns a list of markers into the names of the enemies that were put
// there.
class RandomEnemiesTest : public fixtures::DungeonFixture
{
protected:
    RandomEnemiesTest()
    {
        // Every table holds the types 0 to 19 in order.
        DungeonServices::GetEncounterTable = [](int32_t index) -> std::optional<DungeonServices::EncounterTable> {
            // Indices 0 to 44 have a table; others give an empty optional.
            if (index < 0 || index > 44)
                return std::nullopt;
            DungeonServices::EncounterTable table{};
            // Entry i holds type i, so drawing entry 19 gives an enemy of type 19.
            for (int32_t i = 0; i < 20; ++i)
                table[static_cast<size_t>(i)] = static_cast<MobileTypes>(i);
            return table;
        };
    }

    // The enemy types placed at the random markers of a fresh block.
    std::vector<std::string> Place(float power, int32_t variance, std::vector<RdbWriter::Object> markers)
    {
        // The block is overwritten under the same name, which lets one test call Place several
        // times with other markers.
        blocks["N0000014.RDB"] = Block(std::move(markers));
        Start();
        SceneObject* root = Build("N0000014.RDB", true, true, KMRegion::DungeonTypes::Crypt, power, variance);
        std::vector<std::string> names;
        // Names are copied as strings because the enemies go with the root when it is destroyed
        // below.
        for (SceneObject* enemy : Children(Child(*root, "Random Enemies")))
            names.push_back(enemy->name());
        Object::Destroy(root);
        return names;
    }
};

TEST_F(RandomEnemiesTest, AlternateSelectionStaysInsideTheTable)
{
    KorvanmereCore::Settings().SetAlternateRandomEnemySelection(true);
    // Twelve markers give twelve draws per call, so an index outside the range has several chances
    // to show.
    std::vector<RdbWriter::Object> markers(12, RdbWriter::Flat(199, 15, 0, 0, 0));
    // Full power without variance: the last entry, never an empty range.
    for (const std::string& name : Place(1.0f, 0, markers))
        EXPECT_EQ(name, "KorvanmereEnemy [" + MobileTypeName(static_cast<MobileTypes>(19)) + "]");
    // No power, variance 4: entries 0 to 4.
    for (const std::string& name : Place(0.0f, 4, markers))
    {
        // Only the name is at hand, so it is compared with the names of the five permitted types.
        bool inRange = false;
        for (int32_t i = 0; i <= 4; ++i)
            inRange |= name == "KorvanmereEnemy [" + MobileTypeName(static_cast<MobileTypes>(i)) + "]";
        EXPECT_TRUE(inRange) << name;
    }
    // Turned off again because the setting outlives this test.
    KorvanmereCore::Settings().SetAlternateRandomEnemySelection(false);
}

TEST_F(RandomEnemiesTest, SeededDrawsLeaveTheEngineGeneratorAsTheyFoundIt)
{
    std::vector<RdbWriter::Object> markers(4, RdbWriter::Flat(199, 15, 0, 0, 0));
    Random::InitState(77);
    const RandomState before = Random::State();
    // Draws the number that should come next, then rewinds the generator so that the build starts
    // from the same state.
    const int32_t expected = Random::Range(0, 1000000);
    Random::SetState(before);
    const std::vector<std::string> placed = Place(0.5f, 4, markers);
    // Four enemies show that the draws really took place; without them an unchanged generator
    // would prove nothing.
    EXPECT_EQ(placed.size(), 4u);
    EXPECT_EQ(Random::Range(0, 1000000), expected);
}

TEST_F(RandomEnemiesTest, MarkerFlagsPastTheListsWrapAndAreLogged)
{
    RdbWriter::Object marker = RdbWriter::Flat(199, 15, 0, 0, 0);
    // 259 is past the last list, 255, and wraps to 259 - 256 = 3, so an enemy is still placed.
    marker.FlatFlags = 256 + 3;
    LogCapture log;
    EXPECT_EQ(Place(0.5f, 4, {marker}).size(), 1u);
    EXPECT_TRUE(log.Contains("past the 256 enemy types"));
}

TEST(DungeonTextureTablesTest, ArchivesMapThroughTheTable)
{
    // The six entries stand for archives 119, 120, 122, 123, 124 and 168, in that order. 121 is
    // not among them and passes through unchanged, as does 300.
    const DungeonTextureTables::TextureTable table = {19, 20, 22, 23, 24, 68};
    const std::pair<int32_t, int32_t> cases[] = {{119, 19}, {120, 20}, {122, 22}, {123, 23}, {124, 24},
                                                 {168, 68}, {121, 121}, {300, 300}};
    for (const auto& [archive, mapped] : cases)
        EXPECT_EQ(DungeonTextureTables::ApplyTextureTable(archive, table, KMLocation::ClimateBaseType::Swamp), mapped);
    // Archive 74 doesn't go through the table but shifts with the climate: by 400 in a swamp, not
    // at all in a desert.
    EXPECT_EQ(DungeonTextureTables::ApplyTextureTable(74, table, KMLocation::ClimateBaseType::Swamp), 474);
    EXPECT_EQ(DungeonTextureTables::ApplyTextureTable(74, table, KMLocation::ClimateBaseType::Desert), 74);
}

TEST(DungeonTextureTablesTest, ClassicAndAlternateDrawsRepeatForTheirSeed)
{
    for (const int32_t setting : {0, 1})
    {
        // Climates 223 and 228 lead to the same archive base, so with the same seed the whole
        // table must match, not just its range.
        const auto a = DungeonTextureTables::RandomTextureTableClassic(1704, setting, 223);
        EXPECT_EQ(a, DungeonTextureTables::RandomTextureTableClassic(1704, setting, 228));
        // An entry is a base ending in 19 plus an offset from 0 to 4. 421, for example, would be
        // offset 2, which must not occur.
        for (size_t i = 0; i < 5; ++i)
            EXPECT_NE(a[i] % 100 - 19, 2) << "2 is replaced by 4";
        EXPECT_EQ(a[5] % 100, 68);
    }
    // The first five entries come from one archive base: with the setting
    // 0 the climate group is read at the climate's travel-time slot, with
    // any other setting at the climate itself.
    const struct
    {
        // The base is the lowest archive of the climate's group. Climate 231 starts at 19 with
        // setting 0 but at 319 with setting 1, where its first five entries lie between 319 and
        // 323.
        int32_t climate, setting, base;
    } bases[] = {{231, 0, 19},  {228, 0, 119}, {229, 0, 119}, {226, 0, 19},  {227, 0, 119},
                 {231, 1, 319}, {228, 1, 419}, {226, 1, 119}, {227, 1, 419}, {225, 1, 19}};
    for (const auto& [climate, setting, base] : bases)
    {
        const auto table = DungeonTextureTables::RandomTextureTableClassic(1704, setting, climate);
        for (size_t i = 0; i < 5; ++i)
            EXPECT_TRUE(table[i] - base >= 0 && table[i] - base <= 4)
                << "climate " << climate << " setting " << setting << ": " << table[i];
    }
    // The alternate draw takes only a seed, so two calls with the same one must agree; its last
    // entry also ends in 68.
    const auto alternate = DungeonTextureTables::RandomTextureTableAlternate(150210);
    EXPECT_EQ(alternate, DungeonTextureTables::RandomTextureTableAlternate(150210));
    EXPECT_EQ(alternate[5] % 100, 68);
}

} // namespace
} // namespace km
