/*
 * Checks a table of byte corrections for a model archive, first by applying it to plain byte
 * buffers and then through the model reader. Apply writes the corrections that pass its checks and
 * returns how many it wrote. The reader is given its table before Load and uses it when the
 * archive is held in memory, so the last test compares memory and disk mode on one file.
 */
#include "classic_data/models/Arch3dFile.h"
#include "classic_data/models/Arch3dPatch.h"

#include "fixtures/BsaWriter.h"
#include "fixtures/TempDir.h"
#include "fixtures/models/Arch3dWriter.h"

#include <gtest/gtest.h>

namespace km {
namespace {

TEST(Arch3dPatch, BuiltInTableHoldsTheKnownRows)
{
    const Arch3dPatch::Table& table = Arch3dPatch::patch();
    ASSERT_GE(table.corrections.size(), 10u);
    EXPECT_EQ(table.corrections[0].offset, 14515830);
    EXPECT_EQ(table.corrections[0].data, (std::vector<uint8_t>{0x00, 0xFC}));
    EXPECT_EQ(table.corrections.back().offset, 13806055);
    EXPECT_EQ(table.minimumLength, 26110928);
    // A small archive is shorter than the layout the table belongs to:
    // nothing is written and nothing throws.
    std::vector<uint8_t> bytes(1000, 0x11);
    EXPECT_EQ(Arch3dPatch::Apply(table, bytes, 0, 1000), 0);
    EXPECT_EQ(bytes, std::vector<uint8_t>(1000, 0x11));
}

TEST(Arch3dPatch, AppliesOnlyCorrectionsThatFit)
{
    Arch3dPatch::Table table;
    table.corrections = {
        {10, {0xAA, 0xBB}, {}},           // unchecked: applied
        {20, {0xCC}, {0x11}},             // expected byte matches: applied
        {30, {0xDD}, {0x22}},             // expected byte differs: skipped
        {98, {0xEE, 0xEE, 0xEE}, {}},     // runs past the end: skipped
        {-1, {0xEE}, {}},                 // before the start: skipped
        {2, {0xEE}, {}},                  // inside the header area: skipped
    };
    std::vector<uint8_t> bytes(100, 0x11);
    // Offsets 10 and 20 make up the count of 2. The third argument, 4, is what rules out offset 2,
    // and the entry at 98 would need index 100 while the last one is 99.
    EXPECT_EQ(Arch3dPatch::Apply(table, bytes, 4, 100), 2);
    EXPECT_EQ(bytes[10], 0xAA);
    EXPECT_EQ(bytes[11], 0xBB);
    EXPECT_EQ(bytes[20], 0xCC);
    EXPECT_EQ(bytes[30], 0x11);
    // A correction that runs past the end is dropped whole: bytes 98 and 99 would have fitted, yet
    // 98 keeps its old value.
    EXPECT_EQ(bytes[98], 0x11);
    EXPECT_EQ(bytes[2], 0x11);

    // A set archiveLength must equal the real length. With 99 against 100 even the unchecked entry
    // at offset 10 is refused.
    table.archiveLength = 99;
    std::vector<uint8_t> other(100, 0x11);
    EXPECT_EQ(Arch3dPatch::Apply(table, other, 0, 100), 0);
}

TEST(Arch3dPatch, ModelReaderAppliesItsTableInMemoryModeOnly)
{
    fixtures::TempDir dir;
    auto model = fixtures::Arch3dWriter::Box(512, 512, 512, 1, 1);
    fixtures::BsaWriter writer = fixtures::BsaWriter::Numbers();
    writer.AddNumbered(7, fixtures::Arch3dWriter::Write(model));
    const std::vector<uint8_t> archive = writer.Build();
    const std::string path = (dir / "ARCH3D.BSA").string();
    writer.SaveTo(path);

    // Radius field of the model (record offset 4 + header offset 12).
    const int32_t radiusOffset = static_cast<int32_t>(writer.RecordOffset(0)) + 12;
    Arch3dPatch::Table table;
    table.archiveLength = static_cast<int64_t>(archive.size());
    // The expected bytes are copied from the archive just built, so the check passes. The new
    // bytes are the little-endian number 0x00000400, which is 1024.
    table.corrections = {{radiusOffset, {0x00, 0x04, 0x00, 0x00}, {archive.begin() + radiusOffset,
                                                                   archive.begin() + radiusOffset + 4}}};

    for (int pass = 0; pass < 2; ++pass)
    {
        Arch3dFile memory;
        memory.SetCorrections(table);
        ASSERT_TRUE(memory.Load(path, FileUsage::UseMemory, true));
        EXPECT_FLOAT_EQ(memory.GetMesh(0).Radius, 4.0f) << pass; // 1024 / 256
    }

    // Had the memory loads changed the file itself, this read would see the corrected bytes.
    Arch3dFile disk;
    disk.SetCorrections(table);
    ASSERT_TRUE(disk.Load(path, FileUsage::UseDisk, true));
    EXPECT_FLOAT_EQ(disk.GetMesh(0).Radius, model.Radius / 256.0f);

    Arch3dFile unpatched;
    unpatched.SetCorrections({});
    ASSERT_TRUE(unpatched.Load(path, FileUsage::UseMemory, true));
    EXPECT_FLOAT_EQ(unpatched.GetMesh(0).Radius, model.Radius / 256.0f);
}

} // namespace
} // namespace km
