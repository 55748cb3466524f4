/*
 * Covers two item tables: the 288 fixed-size records embedded in KORV.EXE, and the counted list in
 * MAGIC.DEF. Tests build a file with the fixture writers, put it in a temporary folder and open it
 * through the class under test. For the executable, the table is first taken at the configured
 * offset and otherwise searched for by its "Ruby" marker, but that search needs the file in
 * memory; a disk file must have its offset set before opening. Rewriting is judged by comparing
 * the file's bytes before and after. Failed opens of the executable report false with a message,
 * while a damaged MAGIC.DEF throws.
 */
#include "classic_data/tables/ItemsFile.h"
#include "classic_data/tables/MagicItemsFile.h"

#include "fixtures/BinaryWriter.h"
#include "fixtures/TempDir.h"
#include "fixtures/tables/ItemTableWriter.h"
#include "fixtures/tables/MagicDefWriter.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace km {
namespace {

using fixtures::EncodeExecutable;
using fixtures::MakeItem;
using fixtures::MakeItemTable;

// Binary mode prevents newline translation, and streambuf iterators do not skip whitespace, so the
// result is the exact bytes. A file that cannot be opened yields an empty vector.
std::vector<uint8_t> ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Also the base of the magic item tests, which need just the temporary folder.
class ItemsFileTest : public ::testing::Test
{
protected:
    std::string WriteExe(const std::vector<uint8_t>& bytes, const char* name = "KORV.EXE")
    {
        const auto path = dir / name;
        fixtures::WriteFile(path, bytes);
        return path.string();
    }

    fixtures::TempDir dir;
};

TEST_F(ItemsFileTest, TableAtTheUsualOffsetIsTakenWithoutSearching)
{
    std::vector<uint8_t> bytes = EncodeExecutable(MakeItemTable(), ItemsFile::defaultItemsOffset);
    // An earlier "Ruby" would be found first by a search.
    const char decoy[] = "Ruby";
    // Copies the four letters without a terminator. If the search ran before the configured offset
    // was tried, ItemsOffset would come back as 100.
    std::copy(decoy, decoy + 4, bytes.begin() + 100);
    ItemsFile items(WriteExe(bytes));
    ASSERT_TRUE(items.IsOpen());
    EXPECT_EQ(items.ItemsOffset(), ItemsFile::defaultItemsOffset);
    EXPECT_EQ(items.ItemsCount(), 288);
    EXPECT_EQ(items.GetItemDescription(0).name, "Ruby");
    // Records are 48 bytes apart, and position is the record's offset in the file.
    EXPECT_EQ(items.GetItem(1).position, ItemsFile::defaultItemsOffset + 48);
    EXPECT_TRUE(items.LastException().empty());
    EXPECT_STREQ(ItemsFile::Filename(), "KORV.EXE");
}

TEST_F(ItemsFileTest, TableElsewhereIsFoundByItsMarker)
{
    const std::vector<KMItem> table = MakeItemTable();
    ItemsFile items;
    // 5003 is odd, so the marker has to be found without any alignment. The table then runs to
    // 5003 + 48 * 288 = 18827.
    ASSERT_TRUE(items.OpenKorvExeFile(WriteExe(EncodeExecutable(table, 5003, 30000))));
    EXPECT_EQ(items.ItemsOffset(), 5003);
    ASSERT_EQ(items.ItemsCount(), 288);
    // Steps of 41 visit eight records and end exactly on the last one, since 41 * 7 = 287.
    for (int i = 0; i < 288; i += 41)
    {
        KMItem expected = table[i];
        // The reader fills in the file offset, so the expected item needs it too: item 41 lies at
        // 5003 + 1968 = 6971.
        expected.position = 5003 + 48 * i;
        EXPECT_EQ(items.GetItem(i), expected) << i;
    }
    EXPECT_EQ(items.ItemsArray().size(), 288u);
    EXPECT_EQ(items.GetItemDescription(287).name, "Item 287");

    // The search works on a file held in memory only.
    ItemsFile disk;
    EXPECT_FALSE(disk.OpenKorvExeFile(WriteExe(EncodeExecutable(table, 5003, 30000)), FileUsage::UseDisk, true));
    EXPECT_FALSE(disk.IsOpen());
}

TEST_F(ItemsFileTest, OpenFailures)
{
    ItemsFile items;
    // Wrong file name: nothing is read.
    EXPECT_FALSE(items.OpenKorvExeFile(WriteExe(EncodeExecutable(MakeItemTable(), 64), "GAME.EXE")));
    EXPECT_FALSE(items.OpenKorvExeFile((dir / "missing" / "KORV.EXE").string()));

    // No marker anywhere.
    std::vector<KMItem> unnamed = MakeItemTable({MakeItem("Emerald", 0)});
    EXPECT_FALSE(items.OpenKorvExeFile(WriteExe(EncodeExecutable(unnamed, 64))));
    EXPECT_FALSE(items.IsOpen());
    EXPECT_EQ(items.ItemsCount(), 0);
    // The message must name the marker that was looked for.
    EXPECT_NE(items.LastException().find("Ruby"), std::string::npos);

    // The file ends inside the 288 records.
    std::vector<uint8_t> truncated = EncodeExecutable(MakeItemTable(), 64);
    // The marker is still found, but the last record lacks a byte. The whole open fails with a
    // count of 0; the 287 complete records are not kept.
    truncated.resize(truncated.size() - 1);
    EXPECT_FALSE(items.OpenKorvExeFile(WriteExe(truncated)));
    EXPECT_FALSE(items.IsOpen());
    EXPECT_EQ(items.ItemsCount(), 0);
    EXPECT_FALSE(items.LastException().empty());

    // A good file after a bad one opens, any case of name.
    EXPECT_TRUE(items.OpenKorvExeFile(WriteExe(EncodeExecutable(MakeItemTable(), 64), "korv.exe")));
    // The same object held an error from the failed open, so success has to clear it.
    EXPECT_TRUE(items.LastException().empty());
}

TEST_F(ItemsFileTest, ItemTemplates)
{
    KMItem ruby = MakeItem("Ruby", 0);
    ruby.baseWeightUnits = 10;
    // 0x1D sets bits 0, 2, 3 and 4, which switch on the four flags tested below. Item 1 has only
    // bit 5 (0x20), which must switch on none of them.
    ruby.propertiesBitfield = 0x1D;
    // A texture value packs the archive above a 7-bit record: 0x2A85 is 10885 = 85 * 128 + 5.
    ruby.worldTextureBitfield = 0x2A85;
    // Division by 128 would truncate to -1; the shift rounds down to -2, and -2 * 128 + 127 is
    // -129 again.
    ruby.playerTextureBitfield = -129; // arithmetic shift: archive -2, record 127
    ruby.enchantmentPoints = -7;
    // Too large for a signed 16-bit value, which would turn it into -536.
    ruby.hitPoints = 65000;
    ruby.capacityOrTarget = -1;
    ruby.basePrice = 123456;
    ruby.rarity = 13;
    ruby.variants = 6;
    ruby.drawOrderOrEffect = 200;
    KMItem plain = MakeItem("Plain", 1);
    plain.propertiesBitfield = 0x20;
    ItemsFile items;
    // The table starts at the first byte, so a marker hit at offset 0 must count as found.
    ASSERT_TRUE(items.OpenKorvExeFile(WriteExe(EncodeExecutable(MakeItemTable({ruby, plain}), 0))));

    const ItemTemplate t = items.GetItemDescription(0);
    EXPECT_EQ(t.index, 0);
    EXPECT_EQ(t.name, "Ruby");
    // Weight is stored in quarter units: 10 * 0.25 = 2.5.
    EXPECT_EQ(t.baseWeight, 2.5f);
    EXPECT_EQ(t.hitPoints, 65000);
    EXPECT_EQ(t.capacityOrTarget, -1);
    EXPECT_EQ(t.basePrice, 123456);
    EXPECT_EQ(t.enchantmentPoints, -7);
    EXPECT_EQ(t.rarity, 13);
    EXPECT_EQ(t.variants, 6);
    EXPECT_EQ(t.drawOrderOrEffect, 200);
    EXPECT_TRUE(t.isIngredient && t.isOneHanded && t.isLiquid && t.isBluntWeapon);
    EXPECT_EQ(t.worldTextureArchive, 85);
    EXPECT_EQ(t.worldTextureRecord, 5);
    EXPECT_EQ(t.playerTextureArchive, -2);
    EXPECT_EQ(t.playerTextureRecord, 127);
    EXPECT_FALSE(t.isNotRepairable);
    EXPECT_FALSE(t.hasNoEncumbrance);

    const ItemTemplate p = items.GetItemDescription(1);
    EXPECT_EQ(p.index, 1);
    EXPECT_FALSE(p.isIngredient || p.isOneHanded || p.isLiquid || p.isBluntWeapon);

    // The nearest indexes outside 0 to 287. Both getters answer with a default object instead of
    // failing.
    for (int index : {-1, 288})
    {
        EXPECT_EQ(items.GetItemDescription(index), ItemTemplate{});
        EXPECT_EQ(items.GetItem(index), KMItem{});
    }
}

TEST_F(ItemsFileTest, RewriteItemOnlyOnAWritableDiskFile)
{
    // 16 bytes before the table and 8 after it, 13848 in total, so stray writes on either side
    // would show.
    const std::string path = WriteExe(EncodeExecutable(MakeItemTable(), 16, 16 + 48 * 288 + 8));
    const std::vector<uint8_t> original = ReadAll(path);

    ItemsFile memory(path);
    // Taken from an opened file because RewriteItem writes at the item's position, here 16 + 3 *
    // 48 = 160.
    KMItem changed = memory.GetItem(3);
    changed.basePrice = 999;
    memory.RewriteItem(changed);
    // On disk there is no search: the table is looked for at the offset given.
    ItemsFile readOnly;
    // Fails because the table is not at the default offset. The same object opens once the offset
    // is set.
    EXPECT_FALSE(readOnly.OpenKorvExeFile(path, FileUsage::UseDisk, true));
    readOnly.SetItemsOffset(16);
    ASSERT_TRUE(readOnly.OpenKorvExeFile(path, FileUsage::UseDisk, true));
    readOnly.RewriteItem(changed);
    EXPECT_EQ(ReadAll(path), original);

    {
        ItemsFile writable;
        writable.SetItemsOffset(16);
        ASSERT_TRUE(writable.OpenKorvExeFile(path, FileUsage::UseDisk, false));
        writable.RewriteItem(changed);
        // A record outside the file is not written (it would land at offset 0).
        KMItem outside = changed;
        // Leaves 47 bytes for a 48-byte record, the smallest overrun.
        outside.position = static_cast<int64_t>(original.size()) - 47;
        writable.RewriteItem(outside);
    }
    std::vector<uint8_t> expected = original;
    const std::vector<uint8_t> record = fixtures::EncodeItemRecord(changed);
    // Just these 48 bytes may differ; a full comparison catches changes anywhere else.
    std::copy(record.begin(), record.end(), expected.begin() + changed.position);
    EXPECT_EQ(ReadAll(path), expected);

    ItemsFile reread(path);
    EXPECT_EQ(reread.GetItem(3).basePrice, 999);
}

class MagicItemsFileTest : public ItemsFileTest
{
};

TEST_F(MagicItemsFileTest, ReadsEveryRecord)
{
    MagicItemTemplate ring = fixtures::MakeMagicItem("Ring of the Tide", MagicItemTypes::ArtifactClass1,
                                                     EnchantmentTypes::CastWhenHeld, 12);
    ring.group = 4;
    ring.groupIndex = 9;
    ring.enchantments[1] = {EnchantmentTypes::SpecialArtifactEffect, 127};
    // With 127 in the slot before, this covers both ends of the signed byte range for param.
    ring.enchantments[2] = {EnchantmentTypes::PotentVs, -128};
    ring.uses = -3;
    ring.value = 250000;
    ring.material = 7;
    // 32 letters fill the name field with no room for a terminator.
    const MagicItemTemplate staff = fixtures::MakeMagicItem(std::string(32, 'S'), MagicItemTypes::RegularMagicItem,
                                                            EnchantmentTypes::CastWhenUsed, 3);
    const auto path = dir / "MAGIC.DEF";
    fixtures::WriteFile(path, fixtures::EncodeMagicDef({ring, staff}));

    MagicItemsFile file(path.string(), FileUsage::UseMemory, true);
    ASSERT_EQ(file.MagicItemsList().size(), 2u);
    MagicItemTemplate expected = ring;
    // index is the record's offset in the file. The first record follows a 4-byte count, and each
    // takes 62 bytes, so the second has 66.
    expected.index = 4;
    EXPECT_EQ(file.MagicItemsList()[0], expected);
    EXPECT_EQ(file.MagicItemsList()[1].index, 4 + 62);
    EXPECT_EQ(file.MagicItemsList()[1].name, std::string(32, 'S'));
    // Empty slots: the pair 0xFF 0xFF is None with param -1.
    EXPECT_EQ(file.MagicItemsList()[1].enchantments[9].type, EnchantmentTypes::None);
    EXPECT_EQ(file.MagicItemsList()[1].enchantments[9].param, -1);
}

TEST_F(MagicItemsFileTest, LoadFailures)
{
    const std::vector<uint8_t> one = fixtures::EncodeMagicDef(
        {fixtures::MakeMagicItem("Amulet", MagicItemTypes::ArtifactClass2, EnchantmentTypes::GoodRepWith, 1)});
    fixtures::WriteFile(dir / "MAGIC.DEX", one);
    fixtures::WriteFile(dir / "magic.def", one);
    MagicItemsFile file;
    EXPECT_FALSE(file.Load((dir / "MAGIC.DEX").string(), FileUsage::UseMemory, true));
    EXPECT_FALSE(file.Load((dir / "none" / "MAGIC.DEF").string(), FileUsage::UseMemory, true));
    EXPECT_TRUE(file.Load((dir / "magic.def").string(), FileUsage::UseDisk, true));
    ASSERT_EQ(file.MagicItemsList().size(), 1u);
    EXPECT_EQ(file.MagicItemsList()[0].type, MagicItemTypes::ArtifactClass2);

    // A count that runs past the end of the file.
    std::vector<uint8_t> shortFile = one;
    shortFile.pop_back();
    fixtures::WriteFile(dir / "MAGIC.DEF", shortFile);
    EXPECT_THROW(file.Load((dir / "MAGIC.DEF").string(), FileUsage::UseMemory, true), EndOfStreamError);
    // Unlike a class file, which keeps its old career, a failed load here also drops the Amulet
    // read before.
    EXPECT_TRUE(file.MagicItemsList().empty());
    fixtures::BinaryWriter huge;
    // A huge count with no records behind it must end as a stream error, not as an attempt to
    // allocate that many entries.
    huge.I32(0x7FFFFFFF);
    fixtures::WriteFile(dir / "MAGIC.DEF", huge.Data());
    EXPECT_THROW(file.Load((dir / "MAGIC.DEF").string(), FileUsage::UseMemory, true), EndOfStreamError);
    // Two bytes, too few even for the count.
    fixtures::WriteFile(dir / "MAGIC.DEF", {1, 0});
    EXPECT_THROW(file.Load((dir / "MAGIC.DEF").string(), FileUsage::UseMemory, true), EndOfStreamError);

    // No records at all.
    fixtures::WriteFile(dir / "MAGIC.DEF", fixtures::EncodeMagicDef({}));
    // A count of zero is a valid file, so the load succeeds with an empty list.
    EXPECT_TRUE(file.Load((dir / "MAGIC.DEF").string(), FileUsage::UseMemory, true));
    EXPECT_TRUE(file.MagicItemsList().empty());
}

} // namespace
} // namespace km
