/*
 * Writes dungeon blocks to a temporary archive, reads them back through BlocksFile and checks the
 * decoded models, objects, links and lights. Damaged variants are made by patching bytes at known
 * offsets of a good record, and each must give an empty block and a fitting message. The last test
 * covers corrections that depend on a block's index in the archive, which is why the Read helper
 * can place a record at a chosen index. Fixture state is reused: each Read replaces the archive
 * that the previous one opened.
 */
#include "classic_data/blocks/BlocksFile.h"

#include "fixtures/BinaryWriter.h"
#include "fixtures/BsaWriter.h"
#include "fixtures/TempDir.h"
#include "fixtures/blocks/RdbWriter.h"

#include <gtest/gtest.h>

#include <cstring>

namespace km {
namespace {

using fixtures::RdbWriter;

// Overwrites four bytes in the machine's own byte order. The copy works at any alignment, but the
// offset is not checked, so offset + 4 must lie within the vector.
void PutI32(std::vector<uint8_t>& bytes, size_t offset, int32_t value)
{
    std::memcpy(bytes.data() + offset, &value, 4);
}

class RdbBlockTest : public ::testing::Test
{
protected:
    // Opens an archive whose record `index` is the given dungeon block; the
    // records before it are empty placeholders.
    KMBlock Read(const std::vector<uint8_t>& record, int32_t index = 0)
    {
        // The record keeps the same name wherever it is placed, so a result that differs between
        // two calls with equal bytes comes from the index alone.
        auto writer = fixtures::BsaWriter::Names();
        for (int32_t i = 0; i < index; ++i)
            writer.AddNamed("PAD" + std::to_string(i) + ".TXT", {});
        writer.AddNamed("N0000000.RDB", record);
        writer.SaveTo(dir / "BLOCKS.BSA");
        // An ASSERT macro needs a function returning void, so this helper can only note a failed
        // load and carry on to GetBlock.
        EXPECT_TRUE(file.Load((dir / "BLOCKS.BSA").string(), FileUsage::UseMemory, true));
        return file.GetBlock(index);
    }

    fixtures::TempDir dir;
    BlocksFile file;
};

TEST_F(RdbBlockTest, ModelReferencesObjectsAndResources)
{
    RdbWriter::Block b;
    b.Width = 2;
    b.Height = 1;
    b.UnknownObjectCount = 3;
    // The second id is not a number. It must read as 0 without making the block fail.
    b.Models = {{"00512", "DOR"}, {"ABCDE", "XYZ"}};
    RdbWriter::Object flat = RdbWriter::Flat(199, 5, 1, 2, 3);
    // The two bytes are joined into one 16-bit id, with the sound index on top: 0x12 and 0x34 give
    // 0x1234.
    flat.Magnitude = 0x34;
    flat.FlatSoundIndex = 0x12;
    RdbWriter::Object mover = RdbWriter::Model(10, 20, 30, 1, -512);
    mover.HasAction = true;
    mover.Action.NextObject = 2;
    mover.Action.Flags = 8;
    RdbWriter::Object lost = RdbWriter::Model(0, 0, 0, 0);
    lost.HasAction = true;
    // This offset belongs to no object in the block, so the link must resolve to -1 instead of
    // failing the read.
    lost.Action.NextObjectOffset = 12345;
    // There is one root for each grid cell, 2 * 1 here. The second is marked as absent, which is
    // stored as a negative offset and read as an empty object list.
    b.Roots = {{false, {mover, flat, RdbWriter::Light(4, 5, 6, 300), lost}}, {true, {}}};
    RdbWriter::Layout layout;
    const KMBlock block = Read(RdbWriter::Write(b, &layout));

    ASSERT_EQ(block.Type, KMBlock::BlockTypes::Rdb);
    const auto& rdb = block.RdbBlock;
    // The list has a fixed length of 750 however many models are in use, so the two real entries
    // are followed by unused ones.
    EXPECT_EQ(rdb.ModelReferenceList.size(), 750u);
    EXPECT_EQ(rdb.ModelReferenceList[0].ModelIdNum, 512u);
    EXPECT_EQ(rdb.ModelReferenceList[0].Description, "DOR");
    EXPECT_EQ(rdb.ModelReferenceList[1].ModelIdNum, 0u);
    EXPECT_EQ(rdb.ObjectHeader.Kovr, "KOVR");
    EXPECT_EQ(rdb.UnknownObjectList.size(), 3u);
    ASSERT_EQ(rdb.ObjectRootList.size(), 2u);
    EXPECT_LT(rdb.ObjectRootList[1].RootOffset, 0);
    EXPECT_TRUE(rdb.ObjectRootList[1].RdbObjects.empty());

    const auto& objects = rdb.ObjectRootList[0].RdbObjects;
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects[0].Position, layout.ObjectOffsets[0][0]);
    EXPECT_EQ(objects[3].Index, 3);
    EXPECT_EQ(objects[0].Resources.ModelResource.YRotation, -512);
    // The action points at the third object.
    EXPECT_EQ(objects[0].Resources.ModelResource.ActionResource.NextObjectIndex, 2);
    EXPECT_EQ(objects[0].Resources.ModelResource.ActionResource.Flags, 8);
    // The link is also filled in backwards: the target learns the offset of the object that leads
    // to it. It is a light, yet the link is kept in its model resource.
    EXPECT_EQ(objects[2].Resources.ModelResource.ActionResource.PreviousObjectOffset, objects[0].Position);
    EXPECT_EQ(objects[3].Resources.ModelResource.ActionResource.NextObjectIndex, -1);
    EXPECT_EQ(objects[1].Resources.FlatResource.FactionOrMobileId, 0x1234);
    EXPECT_EQ(objects[1].Resources.FlatResource.TextureArchive, 199);
    EXPECT_EQ(objects[1].Resources.FlatResource.TextureRecord, 5);
    EXPECT_EQ(objects[2].Resources.LightResource.Radius, 300);
}

TEST_F(RdbBlockTest, SingleObjectChain)
{
    RdbWriter::Block b;
    b.Roots = {{false, {RdbWriter::Model(1, 2, 3, 0)}}};
    const KMBlock block = Read(RdbWriter::Write(b));
    ASSERT_EQ(block.RdbBlock.ObjectRootList[0].RdbObjects.size(), 1u);
    EXPECT_EQ(block.RdbBlock.ObjectRootList[0].RdbObjects[0].Index, 0);
    // The chain ends with a Next of -1, so the only object in a list has it at once.
    EXPECT_EQ(block.RdbBlock.ObjectRootList[0].RdbObjects[0].Next, -1);
}

TEST_F(RdbBlockTest, DamagedBlocksGiveTheEmptyBlock)
{
    RdbWriter::Block b;
    b.Roots = {{false, {RdbWriter::Model(1, 2, 3, 0), RdbWriter::Model(4, 5, 6, 0)}}};
    RdbWriter::Layout layout;
    const std::vector<uint8_t> good = RdbWriter::Write(b, &layout);

    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    std::vector<Case> cases;
    {
        auto bytes = good; // the second object's Next points back at the first
        // Next is the first field of an object, so patching at the object's own offset redirects
        // its link. Without a check, following the chain would never end.
        PutI32(bytes, static_cast<size_t>(layout.ObjectOffsets[0][1]), layout.ObjectOffsets[0][0]);
        cases.push_back({"cycle", bytes, "loops"});
    }
    {
        auto bytes = good;
        // Byte 20 of an object is its resource type, and 7 is not one that the reader knows.
        bytes[static_cast<size_t>(layout.ObjectOffsets[0][0]) + 20] = 7;
        cases.push_back({"type", bytes, "Unknown RDB resource type encountered."});
    }
    {
        auto bytes = good;
        PutI32(bytes, 12, 9999);
        cases.push_back({"root offset", bytes, "Start of ObjectRoot section does not match header offset."});
    }
    {
        auto bytes = good;
        // Offsets 4 and 8 are width and height. Their product, 10,000,000,000, does not fit in 32
        // bits, so the reader has to reject the grid before trusting a root count made from it.
        PutI32(bytes, 4, 100000);
        PutI32(bytes, 8, 100000);
        cases.push_back({"huge grid", bytes, "Failed to read block"});
    }
    {
        // The unknown-object list has more entries than its first one says.
        RdbWriter::Block listed = b;
        listed.UnknownObjectCount = 2;
        auto bytes = RdbWriter::Write(listed);
        const size_t first = 9532 + 4;
        // The list was written with two entries, and its first one now claims a length of 1.
        bytes[first + 4] = 1;
        cases.push_back({"unknown list", bytes, "longer than its first entry"});
        // The case above holds its own copy of the bytes, so the same vector can be patched
        // further. 0xFFFF read as a signed 16-bit number is -1.
        bytes[first + 4] = 0xFF;
        bytes[first + 5] = 0xFF;
        cases.push_back({"negative unknown list", bytes, "negative length"});
    }
    {
        auto bytes = good;
        bytes.resize(9000);
        cases.push_back({"truncated", bytes, "Failed to read block"});
    }
    for (const Case& c : cases)
    {
        // Only one capture can be active at a time, so each must be collected before the next
        // round starts. Read has no early exit that could skip this.
        testing::internal::CaptureStdout();
        const KMBlock block = Read(c.bytes);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(block.Name, "") << c.what;
        EXPECT_NE(out.find(c.message), std::string::npos) << c.what << ": " << out;
    }
}

TEST_F(RdbBlockTest, CorrectionIsAppliedOncePerRead)
{
    RdbWriter::Block b;
    b.Width = 3;
    b.Height = 3;
    // The corrections address objects by root and position. Root 4 gets 16 objects and root 5 gets
    // 35, just enough for the last ones, 15 and 34, to exist.
    b.Roots.resize(9);
    for (int i = 0; i < 16; ++i)
        b.Roots[4].Objects.push_back(RdbWriter::Model(i, 0, 0, 1));
    for (int i = 0; i < 35; ++i)
        b.Roots[5].Objects.push_back(RdbWriter::Model(i, 0, 0, 1));
    const std::vector<uint8_t> bytes = RdbWriter::Write(b);

    KMBlock block = Read(bytes, 1036);
    ASSERT_EQ(block.Name, "N0000000.RDB");
    const auto& root4 = block.RdbBlock.ObjectRootList[4].RdbObjects;
    const auto& root5 = block.RdbBlock.ObjectRootList[5].RdbObjects;
    // All objects were written with model index 1, so 5 here and 7 below can only come from the
    // correction.
    EXPECT_EQ(root4[15].Resources.ModelResource.ModelIndex, 5);
    EXPECT_EQ(root5[34].Resources.ModelResource.ModelIndex, 7);
    EXPECT_EQ(root5[34].Resources.ModelResource.YRotation, -512);
    // The correction also appends one object: 35 were written, and the new one takes index 35.
    ASSERT_EQ(root5.size(), 36u);
    EXPECT_EQ(root5[35].XPos, 1152);
    EXPECT_EQ(root5[35].Index, 35);
    EXPECT_EQ(root5[35].Type, KMBlock::RdbResourceTypes::Model);
    EXPECT_EQ(root5[35].Resources.ModelResource.ModelIndex, 4);

    // Read again after a discard: still exactly one added object.
    file.DiscardBlock(1036);
    // Assigning to block replaces the lists that root4 and root5 refer to, so they must not be
    // used after this line. A second application of the correction would give 37 objects.
    block = file.GetBlock(1036);
    EXPECT_EQ(block.RdbBlock.ObjectRootList[5].RdbObjects.size(), 36u);
    // Copies of the cached block never grow it either.
    EXPECT_EQ(file.GetBlock(1036).RdbBlock.ObjectRootList[5].RdbObjects.size(), 36u);

    // Blocks 945 and 946 lose the object list of root 2.
    EXPECT_TRUE(Read(bytes, 945).RdbBlock.ObjectRootList[2].RdbObjects.empty());
    b.Roots[2].Objects = {RdbWriter::Model(0, 0, 0, 0)};
    // Index 3 serves as the control: the object put in root 2 is still there, so its absence at
    // 946 is due to the correction.
    EXPECT_EQ(Read(RdbWriter::Write(b), 3).RdbBlock.ObjectRootList[2].RdbObjects.size(), 1u);
    EXPECT_TRUE(Read(RdbWriter::Write(b), 946).RdbBlock.ObjectRootList[2].RdbObjects.empty());

    // The same block at an index with no correction reads unchanged, and one
    // whose correction names a missing object fails.
    EXPECT_EQ(Read(bytes, 3).RdbBlock.ObjectRootList[5].RdbObjects.size(), 35u);
    testing::internal::CaptureStdout();
    // A correction that cannot be applied in full fails the block, so the caller gets an empty one
    // instead of a partly corrected one.
    EXPECT_EQ(Read(bytes, 958).Name, "");
    EXPECT_NE(testing::internal::GetCapturedStdout().find("correction"), std::string::npos);
}

} // namespace
} // namespace km
