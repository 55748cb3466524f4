/*
 * Converts blocks and building replacements to JSON text and back, and checks both the text and
 * the restored values. The sample town block feeds most of the town tests, while the dungeon test
 * builds its own block. Several rules make the text differ from the structure in memory: some
 * default values are left out, enums are written by name, and an object carries only the resource
 * that its type calls for. The round trips therefore compare chosen fields, not whole blocks.
 */
#include "classic_data/blocks/KMBlockJson.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace km {
namespace {

using nlohmann::json;

// Holds decoded values as a reader would leave them, raw bitfield beside derived fields, so that
// no archive is needed. One scale is set and another left at 0 to show the difference in the text.
KMBlock SampleTownBlock()
{
    KMBlock block;
    block.Name = "TOWNAA01.RMB";
    block.Type = KMBlock::BlockTypes::Rmb;
    auto& fld = block.RmbBlock.FldHeader;
    fld.GroundData.Header = {1, 2, 3, 4, 5, 6, 7, 8};
    fld.GroundData.GroundTiles = Array2D<KMBlock::RmbGroundTiles>(16, 16);
    fld.GroundData.GroundScenery = Array2D<KMBlock::RmbGroundScenery>(16, 16);
    // The four values agree with each other: 0xC5 carries record 5 in its low six bits and both
    // flags in the top two.
    fld.GroundData.GroundTiles(3, 2) = {0xC5, 5, true, true};
    fld.GroundData.GroundScenery(1, 0) = {9, 1, 1};
    fld.AutoMapData.assign(4096, 0);
    fld.AutoMapData[5] = 251;
    fld.BuildingDataList.resize(1);
    fld.BuildingDataList[0].BuildingType = KMLocation::BuildingTypes::Tavern;
    KMBlock::RmbSubRecord sub;
    KMBlock::RmbBlock3dObjectRecord model;
    model.ModelId = "41207";
    model.ModelIdNum = 41207;
    model.YScale = 2;
    sub.Exterior.Block3dObjectRecords = {model};
    block.RmbBlock.SubRecords = {sub};
    return block;
}

TEST(KMBlockJson, TownBlockRoundTrips)
{
    const std::string text = KMBlockJson::Serialize(SampleTownBlock());
    // Kept as a const value because the references below point into it. On a const json,
    // operator[] may only be given keys that exist, so the left-out XScale is asked about with
    // contains.
    const json j = json::parse(text);
    EXPECT_EQ(j["Type"], "Rmb");
    EXPECT_EQ(j["RmbBlock"]["FldHeader"]["BuildingDataList"][0]["BuildingType"], "Tavern");
    const json& ground = j["RmbBlock"]["FldHeader"]["GroundData"];
    ASSERT_EQ(ground["GroundTiles"].size(), 256u);
    // The grid is flattened row by row, with x running fastest: cell (3, 2) of a grid 16 wide
    // lands at 2 * 16 + 3 = 35. Scenery cell (1, 0) is at index 1 for the same reason.
    EXPECT_EQ(ground["GroundTiles"][2 * 16 + 3]["TextureRecord"], 5);
    EXPECT_EQ(ground["GroundScenery"][1]["TileBitfield"], 9);
    const json& object = j["RmbBlock"]["SubRecords"][0]["Exterior"]["Block3dObjectRecords"][0];
    EXPECT_FALSE(object.contains("XScale"));
    EXPECT_EQ(object["YScale"], 2.0);

    const KMBlock back = KMBlockJson::DeserializeBlock(text);
    EXPECT_EQ(back.Name, "TOWNAA01.RMB");
    EXPECT_EQ(back.Type, KMBlock::BlockTypes::Rmb);
    const auto& fld = back.RmbBlock.FldHeader;
    EXPECT_EQ(fld.AutoMapData.size(), 4096u);
    EXPECT_EQ(fld.AutoMapData[5], 251);
    EXPECT_EQ(fld.GroundData.Header, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(fld.GroundData.GroundTiles(3, 2).TextureRecord, 5);
    EXPECT_TRUE(fld.GroundData.GroundTiles(3, 2).IsFlipped);
    // Scenery comes back with its texture record only.
    EXPECT_EQ(fld.GroundData.GroundScenery(1, 0).TextureRecord, 1);
    EXPECT_EQ(fld.GroundData.GroundScenery(1, 0).TileBitfield, 0);
    EXPECT_EQ(fld.BuildingDataList[0].BuildingType, KMLocation::BuildingTypes::Tavern);
    EXPECT_EQ(back.RmbBlock.SubRecords[0].Exterior.Block3dObjectRecords[0].ModelIdNum, 41207u);
    // The left-out scale comes back as 0, so omitting it loses nothing.
    EXPECT_EQ(back.RmbBlock.SubRecords[0].Exterior.Block3dObjectRecords[0].XScale, 0);
    EXPECT_EQ(back.RmbBlock.SubRecords[0].Exterior.Block3dObjectRecords[0].YScale, 2);
}

TEST(KMBlockJson, GroundDataConverterRules)
{
    KMBlock::RmbFldGroundData none;
    json out;
    // The return value says whether there is anything to write. Ground data without a header
    // counts as nothing.
    EXPECT_FALSE(KMBlockJson::RmbGroundDataConverterWrite(none, out));
    // No header: the member is left out of the FLD header entirely.
    KMBlock block = SampleTownBlock();
    block.RmbBlock.FldHeader.GroundData = {};
    EXPECT_FALSE(json(block)["RmbBlock"]["FldHeader"].contains("GroundData"));

    // Taken as a copy because the json it comes from is a temporary that ends with this statement;
    // a reference would dangle.
    json ground = json(SampleTownBlock())["RmbBlock"]["FldHeader"]["GroundData"];
    // An additional member makes the reader skip the object quietly, leaving the target empty,
    // instead of reading the members it knows.
    ground["Extra"] = 1;
    KMBlock::RmbFldGroundData read;
    EXPECT_NO_THROW(KMBlockJson::RmbGroundDataConverterRead(ground, read));
    EXPECT_TRUE(read.GroundTiles.Empty());
    EXPECT_TRUE(read.Header.empty());

    // Here the member count is the usual three, but GroundScenery is replaced by an unrelated
    // name. That is an error, unlike the additional member above.
    json missing = {{"Header", "AQIDBAUGBwg="}, {"GroundTiles", json::array()}, {"Other", 1}};
    EXPECT_THROW(KMBlockJson::RmbGroundDataConverterRead(missing, read), std::exception);

    // A byte array written as numbers is read too.
    json numbers = json(SampleTownBlock())["RmbBlock"]["FldHeader"]["GroundData"];
    numbers["Header"] = {8, 7, 6, 5, 4, 3, 2, 1};
    KMBlockJson::RmbGroundDataConverterRead(numbers, read);
    EXPECT_EQ(read.Header[0], 8);
}

TEST(KMBlockJson, DungeonProcessors)
{
    KMBlock block;
    block.Type = KMBlock::BlockTypes::Rdb;
    auto& rdb = block.RdbBlock;
    // Three entries go in and one is written, so the entry without an id is not simply filtered
    // out: one of the entries that do have an id goes as well.
    rdb.ModelReferenceList = {{"00512", 512, "DOR"}, {"", 0, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, {"00001", 1, "ABC"}};
    KMBlock::RdbObject light;
    light.Type = KMBlock::RdbResourceTypes::Light;
    light.Resources.LightResource.Radius = 300;
    KMBlock::RdbObject model;
    model.Type = KMBlock::RdbResourceTypes::Model;
    model.Resources.ModelResource.ModelIndex = 4;
    rdb.ObjectRootList = {{0, {light, model}}};

    const json j = json(block);
    EXPECT_EQ(j["RdbBlock"]["ModelReferenceList"].size(), 1u);
    const json& objects = j["RdbBlock"]["ObjectRootList"][0]["RdbObjects"];
    EXPECT_EQ(objects[0]["Type"], "Light");
    // Type decides which resource is written. Each object holds all of them in memory, but only
    // the matching one reaches the text.
    EXPECT_EQ(objects[0]["Resources"].size(), 1u);
    EXPECT_EQ(objects[0]["Resources"]["LightResource"]["Radius"], 300);
    EXPECT_TRUE(objects[1]["Resources"].contains("ModelResource"));
    EXPECT_FALSE(objects[1]["Resources"].contains("FlatResource"));

    // The shortened reference list is what comes back; the dropped entries are not filled in again
    // on reading.
    const KMBlock back = KMBlockJson::DeserializeBlock(j.dump());
    EXPECT_EQ(back.RdbBlock.ModelReferenceList.size(), 1u);
    EXPECT_EQ(back.RdbBlock.ObjectRootList[0].RdbObjects[1].Resources.ModelResource.ModelIndex, 4);
    EXPECT_EQ(back.RdbBlock.ObjectRootList[0].RdbObjects[0].Type, KMBlock::RdbResourceTypes::Light);
}

TEST(KMBlockJson, BuildingReplacementRoundTripsAndBadTextThrows)
{
    BuildingReplacementData building;
    // Here the building type is a plain integer, unlike the enum in a block's building list, which
    // is written by name.
    building.BuildingType = 15;
    building.Quality = 7;
    building.RmbSubRecord.XPos = 55;
    building.AutoMapData.assign(4096, 2);
    const BuildingReplacementData back = KMBlockJson::DeserializeBuilding(KMBlockJson::Serialize(building));
    EXPECT_EQ(back.BuildingType, 15);
    EXPECT_EQ(back.Quality, 7);
    EXPECT_EQ(back.RmbSubRecord.XPos, 55);
    EXPECT_EQ(back.AutoMapData.size(), 4096u);

    // Three kinds of bad input must all throw: text that is not JSON, valid JSON with an unknown
    // enum name, and a byte array whose text cannot be decoded.
    EXPECT_THROW(KMBlockJson::DeserializeBlock("{ not json"), std::exception);
    EXPECT_THROW(KMBlockJson::DeserializeBlock(R"({"Type": "Castle"})"), std::exception);
    EXPECT_THROW(KMBlockJson::DeserializeBuilding(R"({"AutoMapData": "@@@@"})"), std::exception);
}

} // namespace
} // namespace km
