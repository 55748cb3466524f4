/*
 * Lays whole dungeons from blocks written in memory and checks what stands in the scene
 * afterwards. A test fills the fixture's block map, calls Start, describes a location with Dungeon
 * and passes it to Lay, which returns the component once the layout is done. From there the tests
 * look at overlapping doors, blocks that fail, the choice of texture table and the special names.
 * The texture setting and the world map hook are shared by the whole program, so the tests that
 * change them also put them back.
 */
#include "DungeonFixture.h"

#include "../VectorExpectations.h"

#include "classic_data/world/WorldMapServices.h"
#include "scene/actions/KorvanmereActionDoor.h"
#include "scene/doors/KorvanmereStaticDoors.h"
#include "scene/dungeons/KorvanmereRDBBlock.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using fixtures::LogCapture;
using fixtures::RdbWriter;

class KorvanmereDungeonTest : public fixtures::DungeonFixture
{
protected:
    // A dungeon location of the named blocks, the first one the way in, in
    // a row along x from cell firstX.
    static KMLocation Dungeon(const std::vector<std::string>& names, int32_t firstX = 0)
    {
        KMLocation location;
        location.Loaded = true;
        location.HasDungeon = true;
        location.Name = "Test Barrow";
        location.RegionName = "Korvanmere";
        location.MapTableData.MapId = 4242;
        for (size_t i = 0; i < names.size(); ++i)
        {
            KMLocation::DungeonBlock block;
            block.BlockName = names[i];
            // The cell is stored in a signed byte, so firstX plus the last index has to stay
            // within 127.
            block.X = static_cast<int8_t>(firstX + static_cast<int32_t>(i));
            block.IsStartingBlock = i == 0;
            location.Dungeon.Blocks.push_back(block);
        }
        return location;
    }

    // The object pointer only satisfies the helper's out-parameter; callers reach the object again
    // through dungeon->sceneObject() when they destroy it.
    KorvanmereDungeon* Lay(const KMLocation& location)
    {
        SceneObject* object = nullptr;
        KorvanmereDungeon* dungeon = SceneObjectHelper::CreateKorvanmereDungeonSceneObject(location, nullptr, object);
        dungeon->SetDungeon(location, false);
        return dungeon;
    }
};

TEST_F(KorvanmereDungeonTest, ActionDoorsOverlappingTheExitOrAKeptDoorAreRemoved)
{
    // The exit's door quad is centred 64 units up and 18 in front of the
    // model; door A stands there, B and C half a unit apart.
    blocks["N0000020.RDB"] = Block({RdbWriter::Model(0, 0, 0, Exit), RdbWriter::Model(0, -64, -18, Door),
                                    RdbWriter::Model(400, 0, 400, Door), RdbWriter::Model(420, 0, 400, Door)});
    Start();
    // The way in at the grid's origin and two cells along: the exit is
    // measured where its block stands.
    for (const int32_t cell : {0, 2})
    {
        SCOPED_TRACE(cell);
        // A fresh capture for each cell, so the message checked below has to come from this pass.
        LogCapture log;
        KorvanmereDungeon* dungeon = Lay(Dungeon({"N0000020.RDB"}, cell));
        std::vector<Vector3> kept;
        for (KorvanmereActionDoor* door : dungeon->sceneObject().AllInDescendants<KorvanmereActionDoor>(true))
            kept.push_back(door->transform().position());
        ASSERT_EQ(kept.size(), 1u);
        // Block units scale by 0.025 and a cell is 51.2 wide, so door B at 400 stands at 10.0 in
        // cell 0 and at 112.4 in cell 2. A gives way to the exit, and of the pair B and C the
        // first one laid stays.
        ExpectNear(kept[0], {cell * 51.2f + 10.0f, 0.0f, 10.0f});
        EXPECT_TRUE(log.Contains(">Disabled overlapping action door"));
        Object::Destroy(&dungeon->sceneObject());
    }
}

TEST_F(KorvanmereDungeonTest, ABlockThatCannotStandIsSkippedAndTheRestStands)
{
    blocks["N0000021.RDB"] = Block({RdbWriter::Model(0, 0, 0, Floor), RdbWriter::Flat(199, 10, 0, 0, 0)});
    KorvanmereCore* core = Start();
    LogCapture log;
    KorvanmereDungeon* dungeon = Lay(Dungeon({"N0000021.RDB", "N0000099.RDB", "N0000021.RDB"}));
    // Three names were asked for and the middle one has no block, so two children remain.
    EXPECT_EQ(dungeon->transform().childCount(), 2);
    EXPECT_TRUE(log.Contains("N0000099.RDB could not be laid out"));
    ASSERT_NE(dungeon->StartMarker(), nullptr);

    // A block template without the block component: the blocks stand
    // without markers.
    Templates::Register("BareBlock", [](SceneObject&) {});
    core->Option_DungeonBlockTemplate = "BareBlock";
    // Without clearing, messages from the first dungeon would still be in the capture when the
    // bare one is checked.
    log.Clear();
    KorvanmereDungeon* bare = Lay(Dungeon({"N0000021.RDB"}));
    EXPECT_EQ(bare->transform().childCount(), 1);
    EXPECT_EQ(bare->StartMarker(), nullptr);
    EXPECT_TRUE(log.Contains("kmBlock cannot be null"));
}

TEST_F(KorvanmereDungeonTest, TheTextureTableFollowsTheSettingAndTheMainStory)
{
    blocks["N0000022.RDB"] = Block({RdbWriter::Model(0, 0, 0, Floor)});
    Start();
    KMLocation location = Dungeon({"N0000022.RDB"});
    // The location id seeds the classic tables expected below, while the alternate table is seeded
    // by the map id.
    location.Dungeon.RecordElement.Header.LocationId = 1704;
    for (const int32_t setting : {0, 1, 2, 3, 4})
    {
        SCOPED_TRACE(setting);
        KorvanmereCore::Settings().SetRandomDungeonTextures(setting);
        for (const int32_t mapId : {4242, 1291010263})
        {
            location.MapTableData.MapId = mapId;
            KorvanmereDungeon* dungeon = Lay(location);
            // A main story dungeon keeps the classic table of setting 0 unless the setting is 2 or
            // 4. With setting 3, map 4242 gets the alternate table but the story map gets classic
            // 0; with setting 4 both get the alternate one.
            const bool mainStory = mapId == 1291010263;
            DungeonTextureTables::TextureTable expected;
            if (mainStory && setting != 2 && setting != 4)
                expected = DungeonTextureTables::RandomTextureTableClassic(1704, 0);
            else if (setting <= 2)
                expected = DungeonTextureTables::RandomTextureTableClassic(1704, setting);
            else
                expected = DungeonTextureTables::RandomTextureTableAlternate(mapId);
            EXPECT_EQ(dungeon->DungeonTextureTable, expected);
            Object::Destroy(&dungeon->sceneObject());
        }
    }
    // The loop ends with setting 4, which would otherwise stay in force.
    KorvanmereCore::Settings().SetRandomDungeonTextures(0);
    // The alternate draw leaves the engine generator as it found it.
    Random::InitState(5);
    const RandomState before = Random::State();
    DungeonTextureTables::RandomTextureTableAlternate(99);
    EXPECT_EQ(Random::State(), before);
}

TEST_F(KorvanmereDungeonTest, SpecialNamesAndTheMainStoryList)
{
    EXPECT_TRUE(KorvanmereDungeon::IsMainStoryDungeon(1291010263));
    EXPECT_TRUE(KorvanmereDungeon::IsMainStoryDungeon(1001));
    EXPECT_FALSE(KorvanmereDungeon::IsMainStoryDungeon(1002));
    // The world map reader asks the same list.
    KorvanmereDungeon::Register();
    ASSERT_TRUE(WorldMapServices::IsMainStoryDungeon);
    EXPECT_TRUE(WorldMapServices::IsMainStoryDungeon(6634853));
    WorldMapServices::Reset();
    Start();
    KMLocation location = Dungeon({});
    location.Name = "Old Mill.";
    SceneObject* object = SceneObject::Create("d");
    auto* dungeon = object->AddComponent<KorvanmereDungeon>();
    dungeon->SetDungeon(location, false);
    // The full stop at the end of the location's name is dropped.
    EXPECT_EQ(dungeon->GetSpecialDungeonName(), "Old Mill");
    // With no blocks laid the answer is an empty optional, not an empty list.
    EXPECT_FALSE(dungeon->GetAllDebuggerMarkerPositions().has_value());
}

} // namespace
} // namespace km
