/*
 * Builds small block archives in a temporary folder, loads them through BlocksFile and checks what
 * comes back. TownBlock describes a block with known raw values, a writer turns it into bytes, and
 * the tests compare the decoded fields with those values. Other tests cover lookup by name and
 * index, the automap, damaged records and replacement data supplied by hooks. The hooks are shared
 * static state, so the fixture resets them after each test. Archive order matters, because the
 * indices used in the tests follow from it.
 */
#include "classic_data/blocks/BlockReplacement.h"
#include "classic_data/blocks/BlocksFile.h"

#include "fixtures/BsaWriter.h"
#include "fixtures/TempDir.h"
#include "fixtures/blocks/RdbWriter.h"
#include "fixtures/blocks/RmbWriter.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace km {
namespace {

using fixtures::RmbWriter;

// A town block with two buildings, ground tiles and scenery, and misc records.
KMBlock::RmbBlockDesc TownBlock()
{
    KMBlock::RmbBlockDesc b;
    b.FldHeader.Name = "TOWNAA01.RMB";
    b.FldHeader.GroundData.Header = {1, 2, 3, 4, 5, 6, 7, 8};
    b.FldHeader.GroundData.GroundTiles = Array2D<KMBlock::RmbGroundTiles>(16, 16);
    b.FldHeader.GroundData.GroundScenery = Array2D<KMBlock::RmbGroundScenery>(16, 16);
    // 255 marks a cell without scenery. Filling the whole grid with it leaves just the two cells
    // set below with other values to decode.
    for (auto& s : b.FldHeader.GroundData.GroundScenery.Data)
        s.TileBitfield = 255;
    // 0xC5 is binary 11 000101: the low six bits give record 5, and the two top bits are the
    // rotated and flipped flags.
    b.FldHeader.GroundData.GroundTiles(3, 2).TileBitfield = 0xC5;
    b.FldHeader.GroundData.GroundScenery(0, 1).TileBitfield = 9;
    b.FldHeader.GroundData.GroundScenery(1, 1).TileBitfield = 2;
    b.FldHeader.AutoMapData.assign(4096, 251);
    b.FldHeader.AutoMapData[0] = 7;
    b.FldHeader.BuildingDataList.resize(2);
    b.FldHeader.BuildingDataList[1].BuildingType = KMLocation::BuildingTypes::Tavern;
    b.FldHeader.BuildingDataList[1].FactionId = 42;

    KMBlock::RmbSubRecord shop;
    shop.XPos = 100;
    shop.ZPos = 200;
    shop.YRotation = 512;
    auto model = RmbWriter::Model(0, 1, 2, 3);
    // The model id joins the two parts as first * 100 + second: 412 * 100 + 7 = 41207. The small
    // second part shows that its leading zero must survive in the text form "41207".
    model.ObjectId1 = 412;
    model.ObjectId2 = 7;
    shop.Exterior.Block3dObjectRecords = {model, RmbWriter::Model(5, 0, 0, 0)};
    KMBlock::RmbBlockFlatObjectRecord flat;
    // The archive sits above the low seven bits: 0x5A83 is 23171 = 181 * 128 + 3, so archive 181
    // and record 3.
    flat.TextureBitfield = 0x5A83;
    shop.Exterior.BlockFlatObjectRecords = {flat};
    shop.Interior.BlockDoorRecords = {RmbWriter::Door(10, 20, 30, -512, 3)};
    shop.Interior.BlockPeopleRecords = {RmbWriter::Flat(182, 1, 5, 6, 7)};
    shop.Interior.BlockSection3Records = {{1, 2, 3, 4, 5, -6}};
    b.SubRecords.push_back(shop);

    KMBlock::RmbSubRecord tavern;
    // A negative position and a negative door rotation above check that these fields are read as
    // signed numbers.
    tavern.XPos = -300;
    tavern.Exterior.Block3dObjectRecords = {RmbWriter::Model(1000, 0, 0, 0)};
    b.SubRecords.push_back(tavern);
    // The first building's data is followed by 40 bytes the sizes include.
    b.FldHeader.BlockDataSizes = {17 * 2 + 66 * 2 + 17 + 19 + 17 + 16 + 40};

    b.Misc3dObjectRecords = {RmbWriter::Model(2000, 4, 5, 6)};
    b.MiscFlatObjectRecords = {RmbWriter::Flat(210, 4, 0, 0, 0)};
    return b;
}

class BlocksFileTest : public ::testing::Test
{
protected:
    // A hook left set by one test would otherwise change the blocks that later tests read.
    void TearDown() override { BlockReplacement::Reset(); }

    void Open(fixtures::BsaWriter writer)
    {
        // The archive must be on disk before Load, which reads it back by path.
        writer.SaveTo(dir / "BLOCKS.BSA");
        ASSERT_TRUE(file.Load((dir / "BLOCKS.BSA").string(), FileUsage::UseMemory, true));
    }

    // The order of the calls fixes the indices that the tests use: the town block is 0, the two
    // blocks without buildings are 1 and 2, the RDI record is 3 and the text file is 4.
    void OpenDefault()
    {
        auto writer = fixtures::BsaWriter::Names();
        writer.AddNamed("TOWNAA01.RMB", RmbWriter::Write(TownBlock()));
        writer.AddNamed("TOWNAA02.RMB", RmbWriter::Write(KMBlock::RmbBlockDesc{}));
        writer.AddNamed("TOWNXX02.RMB", RmbWriter::Write(KMBlock::RmbBlockDesc{}));
        writer.AddNamed("N0000001.RDI", fixtures::RdbWriter::WriteRdi({9, 8, 7}));
        writer.AddNamed("README.TXT", {1, 2, 3});
        Open(std::move(writer));
    }

    fixtures::TempDir dir;
    BlocksFile file;
};

TEST_F(BlocksFileTest, TownBlockFieldsDecode)
{
    OpenDefault();
    const KMBlock block = file.GetBlock("TOWNAA01.RMB");
    ASSERT_EQ(block.Type, KMBlock::BlockTypes::Rmb);
    EXPECT_EQ(block.Name, "TOWNAA01.RMB");
    EXPECT_EQ(block.Index, 0);
    EXPECT_EQ(block.Position, 4);
    const auto& fld = block.RmbBlock.FldHeader;
    EXPECT_EQ(fld.Name, "TOWNAA01.RMB");
    EXPECT_EQ(fld.NumBlockDataRecords, 2);

    const auto& tile = fld.GroundData.GroundTiles(3, 2);
    EXPECT_EQ(tile.TextureRecord, 5);
    EXPECT_TRUE(tile.IsRotated);
    EXPECT_TRUE(tile.IsFlipped);
    const auto& scenery = fld.GroundData.GroundScenery;
    // 255 is a special case. Split like other values it would give 3 in the low two bits, but it
    // reads as no record and 0.
    EXPECT_EQ(scenery(5, 5).TextureRecord, -1);
    EXPECT_EQ(scenery(5, 5).Unknown1, 0);
    // The low two bits go to Unknown1 and the rest, less one, is the record: 9 gives 9 & 3 = 1 and
    // (9 >> 2) - 1 = 1. For the value 2 the same sum gives 2 and -1, which is again no record.
    EXPECT_EQ(scenery(0, 1).TextureRecord, 1);
    EXPECT_EQ(scenery(0, 1).Unknown1, 1);
    EXPECT_EQ(scenery(1, 1).TextureRecord, -1);
    EXPECT_EQ(scenery(1, 1).Unknown1, 2);

    ASSERT_EQ(block.RmbBlock.SubRecords.size(), 2u);
    const auto& shop = block.RmbBlock.SubRecords[0];
    EXPECT_EQ(shop.XPos, 100);
    EXPECT_EQ(shop.YRotation, 512);
    EXPECT_EQ(shop.Exterior.Block3dObjectRecords[0].ModelId, "41207");
    EXPECT_EQ(shop.Exterior.Block3dObjectRecords[0].ModelIdNum, 41207u);
    EXPECT_EQ(shop.Exterior.Block3dObjectRecords[1].ModelId, "5");
    // The model was written with no scale, and the reader leaves it at 0 instead of turning it
    // into 1.
    EXPECT_EQ(shop.Exterior.Block3dObjectRecords[0].XScale, 0);
    const auto& flat = shop.Exterior.BlockFlatObjectRecords[0];
    EXPECT_EQ(flat.TextureArchive, 181);
    EXPECT_EQ(flat.TextureRecord, 3);
    EXPECT_EQ(shop.Interior.BlockDoorRecords[0].YRotation, -512);
    EXPECT_EQ(shop.Interior.BlockDoorRecords[0].DoorModelIndex, 3);
    EXPECT_EQ(shop.Interior.BlockSection3Records[0].Unknown3, -6);
    // The interior header follows the exterior's own 17-byte header, its two 66-byte models and
    // its one 17-byte flat, so it lies 166 bytes after the exterior header.
    EXPECT_EQ(shop.Interior.Header.Position, shop.Exterior.Header.Position + 17 + 2 * 66 + 17);
    EXPECT_EQ(shop.Exterior.Header.Position, 6776);
    // The tavern starts where the sizes say, past the shop's padding.
    const auto& tavern = block.RmbBlock.SubRecords[1];
    // The shop's size adds up to 275 bytes, 40 of them padding, which puts the tavern at 6776 +
    // 275 = 7051. A reader that went on from the end of the shop's records, at 7011, would take
    // padding for the tavern.
    EXPECT_EQ(tavern.XPos, -300);
    EXPECT_EQ(tavern.Exterior.Block3dObjectRecords[0].ModelId, "1000");
    EXPECT_EQ(block.RmbBlock.Misc3dObjectRecords[0].ModelIdNum, 2000u);
    EXPECT_EQ(block.RmbBlock.MiscFlatObjectRecords[0].TextureArchive, 210);
    EXPECT_EQ(fld.BuildingDataList[1].BuildingType, KMLocation::BuildingTypes::Tavern);

    // A block with no buildings reads its misc records right after the header.
    const KMBlock empty = file.GetBlock(1);
    EXPECT_TRUE(empty.RmbBlock.SubRecords.empty());
    EXPECT_EQ(empty.Type, KMBlock::BlockTypes::Rmb);
}

TEST_F(BlocksFileTest, IndicesNamesAndTypes)
{
    OpenDefault();
    EXPECT_EQ(file.Count(), 5);
    // An index just outside either end gives an empty block, recognised by its empty name, and
    // does not throw.
    EXPECT_EQ(file.GetBlock(-1).Name, "");
    EXPECT_EQ(file.GetBlock(5).Name, "");
    EXPECT_FALSE(file.LoadBlock(-1));
    // There is no result to check here; the call passes by returning normally.
    file.DiscardBlock(-1);
    EXPECT_EQ(file.GetBlockName(-1), "");
    EXPECT_EQ(file.GetBlockIndex("TOWNXX02.RMB"), 2);
    // Block names are matched with regard to case, and so is the leading letter that GetRdbType
    // looks at below.
    EXPECT_EQ(file.GetBlockIndex("townxx02.rmb"), -1);
    EXPECT_EQ(file.GetBlockType(3), KMBlock::BlockTypes::Rdi);
    EXPECT_EQ(file.GetBlockType(4), KMBlock::BlockTypes::Unknown);
    EXPECT_EQ(BlocksFile::GetRdbType("W0000001.RDB"), KMBlock::RdbTypes::Wet);
    EXPECT_EQ(BlocksFile::GetRdbType("S0000001.RDB"), KMBlock::RdbTypes::Quest);
    EXPECT_EQ(BlocksFile::GetRdbType("n0000001.RDB"), KMBlock::RdbTypes::Unknown);

    // An unknown name matching first four and last six characters: the
    // highest such index.
    EXPECT_EQ(file.SearchAlternateRMBName("TOWNQQ02.RMB"), "TOWNXX02.RMB");
    // GetBlock falls back on the alternate name by itself. TOWNAA02.RMB at index 1 fits the
    // pattern too, but index 2 wins.
    EXPECT_EQ(file.GetBlock("TOWNQQ02.RMB").Index, 2);
    EXPECT_EQ(file.CheckName("TOWNAA01.RMB"), "TOWNAA01.RMB");
    // This name is shorter than the pieces being compared, so the search has to answer with an
    // empty name instead of cutting past its end.
    EXPECT_EQ(file.SearchAlternateRMBName(".RMB"), "");
    EXPECT_EQ(file.GetBlock("NOPE0000.RDB").Name, "");

    const KMBlock rdi = file.GetBlock(3);
    // Only the first bytes were given to the writer, yet the record reads back at its full 512
    // bytes.
    ASSERT_EQ(rdi.RdiBlock.Data.size(), 512u);
    EXPECT_EQ(rdi.RdiBlock.Data[2], 7);
    EXPECT_EQ(file.GetBlock(4).Type, KMBlock::BlockTypes::Unknown);

    BlocksFile wrong;
    // No file of this name was written. The failed load leaves an object that can still be queried
    // and acts like an empty archive.
    EXPECT_FALSE(wrong.Load((dir / "BLOCKS.BSX").string(), FileUsage::UseMemory, true));
    EXPECT_EQ(wrong.Count(), 0);
    EXPECT_EQ(wrong.GetBlock(0).Name, "");
}

TEST_F(BlocksFileTest, AutoDiscardKeepsOneBlockAndAutoMapLosesGroundFlats)
{
    OpenDefault();
    ASSERT_TRUE(file.LoadBlock(0));
    ASSERT_TRUE(file.LoadBlock(1));
    // Block 0 is asked for again after block 1 was loaded, so it has to come back complete either
    // way. The copy is not const because GetBlockAutoMap changes it.
    KMBlock block = file.GetBlock(0);
    const KMBitmap map = BlocksFile::GetBlockAutoMap(block, true);
    EXPECT_EQ(map.Width, 64);
    EXPECT_EQ(map.Height, 64);
    // The removal of 251 is made in the block's own map data as well as in the returned bitmap,
    // where such a pixel becomes 0 and the 7 stays.
    EXPECT_EQ(std::count(block.RmbBlock.FldHeader.AutoMapData.begin(), block.RmbBlock.FldHeader.AutoMapData.end(), 251),
              0);
    EXPECT_EQ(map.Data[0], 7);
    EXPECT_EQ(map.Data[1], 0);
}

TEST_F(BlocksFileTest, ReadErrorsGiveTheEmptyBlockWithAMessage)
{
    KMBlock::RmbBlockDesc negative = TownBlock();
    // The model id is built from this part, and a negative one must fail the whole block.
    negative.SubRecords[0].Exterior.Block3dObjectRecords[0].ObjectId1 = -3;
    std::vector<uint8_t> truncated = RmbWriter::Write(TownBlock());
    // The shop's records alone run to 7011, so a record cut at 7000 bytes ends in the middle of
    // them.
    truncated.resize(7000);
    std::vector<uint8_t> tooMany = RmbWriter::Write(KMBlock::RmbBlockDesc{});
    // The first byte of a block written without buildings becomes 40, and nothing in the record
    // backs that up.
    tooMany[0] = 40;
    auto writer = fixtures::BsaWriter::Names();
    writer.AddNamed("NEGATIVE.RMB", RmbWriter::Write(negative));
    writer.AddNamed("SHORT.RMB", truncated);
    writer.AddNamed("MANY.RMB", tooMany);
    writer.AddNamed("SHORT.RDI", {1, 2, 3});
    Open(std::move(writer));
    for (int32_t i = 0; i < 4; ++i)
    {
        // Output is captured for one block at a time, so each message is matched with the record
        // that caused it.
        testing::internal::CaptureStdout();
        const KMBlock block = file.GetBlock(i);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(block.Name, "") << i;
        EXPECT_NE(out.find("Failed to read block"), std::string::npos) << i;
    }
}

TEST_F(BlocksFileTest, ModsReplaceBuildingsAndBlocks)
{
    OpenDefault();
    BlockReplacement::GetBuildingReplacementData = [](const std::string& name, int32_t index, int32_t record,
                                                      BuildingReplacementData& data) {
        // Returning false leaves a building as the archive has it. Only the tavern, record 1 of
        // block 0, is replaced.
        if (name != "TOWNAA01.RMB" || index != 0 || record != 1)
            return false;
        data.BuildingType = static_cast<int32_t>(KMLocation::BuildingTypes::Alchemist);
        data.Quality = 9;
        data.RmbSubRecord.XPos = 777;
        data.AutoMapData.assign(4096, 3);
        return true;
    };
    const KMBlock block = file.GetBlock(0);
    ASSERT_EQ(block.RmbBlock.SubRecords.size(), 2u);
    EXPECT_EQ(block.RmbBlock.SubRecords[0].XPos, 100);
    EXPECT_EQ(block.RmbBlock.SubRecords[1].XPos, 777);
    const auto& building = block.RmbBlock.FldHeader.BuildingDataList[1];
    EXPECT_EQ(building.BuildingType, KMLocation::BuildingTypes::Alchemist);
    EXPECT_EQ(building.Quality, 9);
    // The hook never sets a faction, and the value from the archive is kept beside the replaced
    // type and quality.
    EXPECT_EQ(building.FactionId, 42);
    EXPECT_EQ(block.RmbBlock.FldHeader.AutoMapData[0], 3);
    EXPECT_EQ(block.RmbBlock.Misc3dObjectRecords[0].ModelIdNum, 2000u);

    BlockReplacement::GetNewKMBlockName = [](int32_t index) -> std::optional<std::string> {
        if (index == 9)
            return std::string("MODBLOCK.RMB");
        return std::nullopt;
    };
    // Index 9 lies beyond the archive's own 0 to 4, so the new block does not take the place of an
    // archived one. Name and index hooks must agree, since a block can be looked up either way.
    BlockReplacement::GetNewKMBlockIndex = [](const std::string& name) { return name == "MODBLOCK.RMB" ? 9 : -1; };
    BlockReplacement::GetKMBlockReplacementData = [](int32_t index, const std::string& name, KMBlock& out) {
        if (name != "MODBLOCK.RMB")
            return false;
        out.Name = name;
        out.Index = index;
        out.Type = KMBlock::BlockTypes::Rmb;
        return true;
    };
    EXPECT_EQ(file.GetBlockIndex("MODBLOCK.RMB"), 9);
    EXPECT_EQ(file.GetBlock("MODBLOCK.RMB").Index, 9);
    // With the hooks still set, a block they decline is read from the archive.
    EXPECT_EQ(file.GetBlock(1).Name, "TOWNAA02.RMB");
}

} // namespace
} // namespace km
