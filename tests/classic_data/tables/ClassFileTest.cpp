/*
 * Checks how a 74-byte career record is decoded and how it is found, either as a CFG file or
 * inside a monster archive. Records come from the fixture writer, except where the offset test
 * lays bytes down by hand, so that a mistake shared by writer and reader cannot hide. Class tests
 * pass the bytes through a FileProxy reader or a file on disk; monster tests wrap records in an
 * archive and look them up by number. Two outcomes are kept apart: a wrong or absent name gives
 * false or an empty result, while a record that is too short throws EndOfStreamError.
 */
#include "classic_data/tables/ClassFile.h"
#include "classic_data/tables/MonsterFile.h"

#include "engine/Resources.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/BsaWriter.h"
#include "fixtures/TempDir.h"
#include "fixtures/tables/CareerWriter.h"
#include "fixtures/tables/MonsterBsaWriter.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using fixtures::EncodeCareerRecord;
using fixtures::MakeCareer;

// Two of these values matter beyond the round trip: 0x0C5A contains 0x0C00, which decodes to a
// spell point multiplier of 1.5, and 0x00018000 is 1.5 in 16.16 fixed point. Changing either
// breaks tests further down.
KMCareer::CFGData FullCareer()
{
    KMCareer::CFGData cfg = MakeCareer("Spellsword", 11, 40);
    cfg.ResistanceFlags = 0x11;
    cfg.ImmunityFlags = 0x22;
    cfg.LowToleranceFlags = 0x44;
    cfg.CriticalWeaknessFlags = 0x08;
    cfg.AbilityFlagsAndSpellPointsBitfield = 0x0C5A;
    cfg.RapidHealing = 2;
    cfg.Regeneration = 8;
    cfg.Unknown1 = 0x99;
    cfg.SpellAbsorptionFlags = 4;
    cfg.AttackModifierFlags = 0x81;
    cfg.ForbiddenMaterialsFlags = 0x0301;
    cfg.WeaponArmorShieldsBitfield = 0x2A1E7F;
    cfg.Unknown2 = {1, 2, 3, 4, 5, 6, 7, 8};
    cfg.AdvancementMultiplier = 0x00018000;
    cfg.Attributes = {41, 42, 43, 44, 45, 46, 47, 48};
    return cfg;
}

// The proxy belongs to the caller, so it outlives this call while the returned reader is in use.
std::unique_ptr<BinaryReader> ReaderOver(FileProxy& proxy, const std::vector<uint8_t>& bytes)
{
    proxy.Load(bytes, "record");
    return proxy.GetReader();
}

TEST(ClassFileTest, ReadsEachFieldAtItsOffset)
{
    // Built byte by byte from the record layout, independent of the fixture writer.
    std::vector<uint8_t> bytes(74, 0);
    // Byte i holds i + 1, so an expected value gives away its offset: RapidHealing == 7 means it
    // came from offset 6.
    for (int i = 0; i < 74; ++i)
        bytes[i] = static_cast<uint8_t>(i + 1);
    const char name[] = "Nightblade";
    // The name field is the 16 bytes at 28 to 43. It is zeroed first because only the ten letters
    // are copied, without a terminator.
    std::fill(bytes.begin() + 28, bytes.begin() + 44, 0);
    std::copy(name, name + 10, bytes.begin() + 28);

    FileProxy proxy;
    auto reader = ReaderOver(proxy, bytes);
    const KMCareer::CFGData cfg = ClassFile::ReadCFGData(*reader);
    EXPECT_EQ(reader->Position(), 74);
    EXPECT_EQ(cfg.ResistanceFlags, 1);
    EXPECT_EQ(cfg.ImmunityFlags, 2);
    EXPECT_EQ(cfg.LowToleranceFlags, 3);
    EXPECT_EQ(cfg.CriticalWeaknessFlags, 4);
    // Offsets 4 and 5 hold 5 and 6; low byte first makes 0x0605.
    EXPECT_EQ(cfg.AbilityFlagsAndSpellPointsBitfield, 0x0605);
    EXPECT_EQ(cfg.RapidHealing, 7);
    EXPECT_EQ(cfg.Regeneration, 8);
    EXPECT_EQ(cfg.Unknown1, 9);
    EXPECT_EQ(cfg.SpellAbsorptionFlags, 10);
    EXPECT_EQ(cfg.AttackModifierFlags, 11);
    EXPECT_EQ(cfg.ForbiddenMaterialsFlags, 0x0D0C);
    // Bytes 14, 15, 16 at offsets 13, 14, 15: high byte first, then low, then middle.
    EXPECT_EQ(cfg.WeaponArmorShieldsBitfield, 0x0E100Fu);
    EXPECT_EQ(cfg.PrimarySkill1, 17);
    EXPECT_EQ(cfg.PrimarySkill3, 19);
    EXPECT_EQ(cfg.MajorSkill1, 20);
    EXPECT_EQ(cfg.MajorSkill3, 22);
    EXPECT_EQ(cfg.MinorSkill1, 23);
    EXPECT_EQ(cfg.MinorSkill6, 28);
    EXPECT_EQ(cfg.Name, "Nightblade");
    EXPECT_EQ(cfg.Unknown2, (std::array<uint8_t, 8>{45, 46, 47, 48, 49, 50, 51, 52}));
    // Offsets 52 and 53 hold 0x35 and 0x36, directly after the eight bytes of Unknown2 at 44 to
    // 51.
    EXPECT_EQ(cfg.HitPointsPerLevel, 0x3635);
    EXPECT_EQ(cfg.AdvancementMultiplier, 0x3A393837u);
    EXPECT_EQ(cfg.Attributes[0], 0x3C3B);
    // Attributes are two bytes wide from offset 58, so the last starts at 58 + 2 * 7 = 72 and ends
    // the record at 74.
    EXPECT_EQ(cfg.Attributes[7], 0x4A49);
}

TEST(ClassFileTest, OutOfOrderBitfieldBytes)
{
    std::vector<uint8_t> bytes = EncodeCareerRecord(KMCareer::CFGData{});
    // High, low, middle: the three bytes combine to 0x010302. Bit 1 forbids long blades, bits 8
    // and 9 give plate and buckler, and bit 16 makes short blades expert. Plain little-endian
    // order would give 0x030201 and other flags.
    bytes[13] = 0x01;
    bytes[14] = 0x02;
    bytes[15] = 0x03;
    FileProxy proxy;
    auto reader = ReaderOver(proxy, bytes);
    ClassFile file;
    ASSERT_TRUE(file.Load(*reader));
    const KMCareer& career = file.Career();
    EXPECT_EQ(career.ForbiddenProficiencies, KMCareer::ProficiencyFlags::LongBlades);
    EXPECT_EQ(career.ForbiddenArmors, KMCareer::ArmorFlags::Plate);
    EXPECT_EQ(career.ForbiddenShields, KMCareer::ShieldFlags::Buckler);
    EXPECT_EQ(career.ExpertProficiencies, KMCareer::ProficiencyFlags::ShortBlades);
}

TEST(ClassFileTest, WriterAndReaderAgree)
{
    const KMCareer::CFGData cfg = FullCareer();
    FileProxy proxy;
    auto reader = ReaderOver(proxy, EncodeCareerRecord(cfg));
    EXPECT_EQ(ClassFile::ReadCFGData(*reader), cfg);
}

TEST(ClassFileTest, LoadsOnlyClassFileNames)
{
    fixtures::TempDir dir;
    const std::vector<uint8_t> record = EncodeCareerRecord(FullCareer());
    struct Case
    {
        const char* name;
        bool loads;
    };
    // The same valid record is written under each name, so only the name decides. Letter case is
    // ignored and the number may be absent, but the name must start with CLASS and end in .CFG.
    const Case cases[] = {
        {"CLASS00.CFG", true}, {"class07.cfg", true}, {"Class12.Cfg", true}, {"CLASS.CFG", true},
        {"XCLASS00.CFG", false}, {"CLASS00.CFX", false}, {"ENEMY000.CFG", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fixtures::WriteFile(dir / c.name, record);
        ClassFile file;
        EXPECT_EQ(file.Load((dir / c.name).string(), FileUsage::UseMemory, true), c.loads);
        // Each case uses a fresh object, so a refused name must leave the career empty.
        EXPECT_EQ(file.Career().Name, c.loads ? "Spellsword" : "");
    }
    // The folder part does not count.
    fixtures::WriteFile(dir / "CLASS01.CFG" / "OTHER.CFG", record);
    ClassFile file;
    EXPECT_FALSE(file.Load((dir / "CLASS01.CFG" / "OTHER.CFG").string(), FileUsage::UseMemory, true));
    // Missing file.
    EXPECT_FALSE(file.Load((dir / "CLASS99.CFG").string(), FileUsage::UseMemory, true));
    // Disk mode reads from the start as well.
    ClassFile disk((dir / "CLASS00.CFG").string(), FileUsage::UseDisk, true);
    EXPECT_EQ(disk.Career().Name, "Spellsword");
    EXPECT_EQ(disk.Career().AdvancementMultiplier, 1.5f);
}

TEST(ClassFileTest, BuiltInResourceStandsInForAMissingFile)
{
    // Registered under the bare file name, yet found for a path with a folder, so the folder plays
    // no part in the lookup.
    Resources::Register("CLASS04.CFG", EncodeCareerRecord(MakeCareer("Built-in")));
    ClassFile file;
    EXPECT_TRUE(file.Load("no-such-folder/CLASS04.CFG", FileUsage::UseMemory, true));
    EXPECT_EQ(file.Career().Name, "Built-in");
    // The registry is shared state; an entry left behind could satisfy another test's load. The
    // checks above are EXPECT, not ASSERT, so this line runs even when they fail.
    Resources::Reset();
}

TEST(ClassFileTest, ShortRecordThrowsAndKeepsTheCareer)
{
    fixtures::TempDir dir;
    fixtures::WriteFile(dir / "CLASS01.CFG", EncodeCareerRecord(MakeCareer("Good")));
    std::vector<uint8_t> shortRecord = EncodeCareerRecord(MakeCareer("Short"));
    // 73 bytes: the last attribute, at offset 72, loses its second byte.
    shortRecord.pop_back();
    fixtures::WriteFile(dir / "CLASS02.CFG", shortRecord);

    ClassFile file;
    ASSERT_TRUE(file.Load((dir / "CLASS01.CFG").string(), FileUsage::UseMemory, true));
    EXPECT_THROW(file.Load((dir / "CLASS02.CFG").string(), FileUsage::UseMemory, true), EndOfStreamError);
    // The name lies well before the missing byte, so a load that filled the career while reading
    // would show "Short" here.
    EXPECT_EQ(file.Career().Name, "Good");
}

TEST(ClassFileTest, CareerBlockInsideAnotherRecord)
{
    fixtures::BinaryWriter w;
    w.Fill(0xAB, 10).Bytes(EncodeCareerRecord(MakeCareer("Inner", 21))).Fill(0xCD, 5);
    FileProxy proxy;
    auto reader = ReaderOver(proxy, w.Data());
    // The career block is read from the reader's current position, not from 0: it starts at 10 and
    // ends at 10 + 74 = 84, leaving the five filler bytes unread.
    reader->SetPosition(10);
    ClassFile file;
    ASSERT_TRUE(file.Load(*reader));
    EXPECT_EQ(reader->Position(), 84);
    EXPECT_EQ(file.Career().Name, "Inner");
    EXPECT_EQ(file.Career().HitPointsPerLevel, 21);
}

// gtest builds a new fixture object for each test, so archives written by one test are not in
// another's folder.
class MonsterFileTest : public ::testing::Test
{
protected:
    std::string WriteArchive(const std::vector<uint8_t>& bytes, const char* name = "MONSTER.BSA")
    {
        const auto path = dir / name;
        fixtures::WriteFile(path, bytes);
        return path.string();
    }

    fixtures::TempDir dir;
};

TEST_F(MonsterFileTest, FindsMonstersByNumber)
{
    const std::string path = WriteArchive(fixtures::EncodeMonsterArchive({
        {0, MakeCareer("Rat", 3, 20), 0},
        {5, FullCareer(), 120},
        {42, MakeCareer("Dragon", 30, 90), 16},
    }));
    MonsterFile monsters(path, FileUsage::UseMemory, true);
    EXPECT_EQ(monsters.Count(), 3);
    EXPECT_EQ(monsters.GetRecordName(1), "ENEMY005.CFG");
    // The argument 1 is a position in the archive, not a monster number; it selects monster 5. The
    // 120 bytes after the career block belong to the record but do not disturb decoding.
    EXPECT_EQ(monsters.GetRecordBytes(1)->size(), 74u + 120u);

    KMCareer career;
    ASSERT_TRUE(monsters.LoadMonster(5, career));
    EXPECT_EQ(career.Name, "Spellsword");
    EXPECT_EQ(career.SpellPointMultiplierValue, 1.5f);

    auto dragon = monsters.GetMonsterClass(42);
    ASSERT_TRUE(dragon);
    EXPECT_EQ(dragon->Name, "Dragon");
    EXPECT_EQ(dragon->Luck, 90);
    EXPECT_EQ(monsters.GetMonsterClass(0)->Name, "Rat");

    // A failed lookup must reset the caller's career, or data from an earlier monster would pass
    // for this one.
    career.Name = "stale";
    EXPECT_FALSE(monsters.LoadMonster(7, career));
    EXPECT_EQ(career.Name, "");
    EXPECT_FALSE(monsters.GetMonsterClass(7));
    EXPECT_FALSE(monsters.GetMonsterClass(-5));
}

TEST_F(MonsterFileTest, RecordNames)
{
    EXPECT_EQ(MonsterFile::RecordNameOf(5), "ENEMY005.CFG");
    EXPECT_EQ(MonsterFile::RecordNameOf(42), "ENEMY042.CFG");
    EXPECT_EQ(MonsterFile::RecordNameOf(1234), "ENEMY1234.CFG");
    // Numbers are padded to three digits, with the sign not counted as a digit; longer numbers are
    // not cut.
    EXPECT_EQ(MonsterFile::RecordNameOf(-5), "ENEMY-005.CFG");
    EXPECT_STREQ(MonsterFile::Filename(), "MONSTER.BSA");
}

TEST_F(MonsterFileTest, LoadFailures)
{
    const std::vector<uint8_t> archive = fixtures::EncodeMonsterArchive({{1, MakeCareer("Imp"), 0}});
    MonsterFile monsters;
    // The content is valid; the extra S in the name is the reason for refusal.
    EXPECT_FALSE(monsters.Load(WriteArchive(archive, "MONSTERS.BSA"), FileUsage::UseMemory, true));
    EXPECT_FALSE(monsters.Load((dir / "MONSTER.BSA").string(), FileUsage::UseMemory, true)); // missing
    EXPECT_TRUE(monsters.Load(WriteArchive(archive, "monster.bsa"), FileUsage::UseMemory, true));
    EXPECT_EQ(monsters.GetMonsterClass(1)->Name, "Imp");

    // An archive of number records has no monster names.
    fixtures::BsaWriter numbers = fixtures::BsaWriter::Numbers();
    numbers.AddNumbered(1, EncodeCareerRecord(MakeCareer("Imp")));
    MonsterFile numbered(WriteArchive(numbers.Build()), FileUsage::UseMemory, true);
    EXPECT_EQ(numbered.Count(), 1);
    // The archive opens and counts its record, but monsters are looked up by names such as
    // ENEMY001.CFG, which number records lack.
    EXPECT_FALSE(numbered.GetMonsterClass(1));
}

TEST_F(MonsterFileTest, ShortMonsterRecordThrows)
{
    fixtures::BsaWriter archive = fixtures::BsaWriter::Names();
    // One byte short of a career, then an empty record. Both exist by name, so they throw instead
    // of reporting "not found".
    archive.AddNamed("ENEMY003.CFG", fixtures::BsaWriter::Pattern(73));
    archive.AddNamed("ENEMY004.CFG", {});
    MonsterFile monsters(WriteArchive(archive.Build()), FileUsage::UseMemory, true);
    KMCareer career;
    EXPECT_THROW(monsters.LoadMonster(3, career), EndOfStreamError);
    EXPECT_THROW(monsters.GetMonsterClass(4), EndOfStreamError);
}

} // namespace
} // namespace km
