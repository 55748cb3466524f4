/*
 * Exercises the decoding of 89-byte SPELLS.STD records and the conversion of spells to and from
 * JSON. A record can be read from a byte span, from a positioned BinaryReader or, with its
 * neighbours, from a whole file; all three report failure through their return value and, in
 * several cases, a log entry. The fixture therefore captures the log next to the temporary folder.
 * Binary tests fix offsets, signedness and recovery after a bad record; JSON tests fix key order,
 * strict type checks and defaults for absent members.
 */
#include "classic_data/tables/KorvanmereSpellReader.h"

#include "classic_data/files/FileProxy.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "fixtures/tables/SpellsWriter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace km {
namespace {

using fixtures::EncodeSpellRecord;
using fixtures::EncodeSpellsFile;
using fixtures::MakeSpell;

class KorvanmereSpellReaderTest : public ::testing::Test
{
protected:
    // Uses one fixed name, so a second call in the same test replaces the earlier file.
    std::string WriteSpells(const std::vector<uint8_t>& bytes)
    {
        const auto path = dir / "SPELLS.STD";
        fixtures::WriteFile(path, bytes);
        return path.string();
    }

    // The provider is static and would outlive the test. gtest runs TearDown even after a failed
    // ASSERT, so the next test starts with no data folder.
    void TearDown() override { KorvanmereSpellReader::SetDataFolderProvider(nullptr); }

    fixtures::TempDir dir;
    fixtures::LogCapture log;
};

TEST_F(KorvanmereSpellReaderTest, DecodesEveryFieldAtItsOffset)
{
    // Built byte by byte from the record layout, independent of the fixture writer.
    std::vector<uint8_t> record(89, 0);
    // Three pairs of type and subType, read as signed bytes: 0xFF is -1, an empty slot, 0x80 is
    // -128 and 0x7F is 127.
    const uint8_t types[6] = {0x05, 0x02, 0xFF, 0xFF, 0x80, 0x7F};
    std::copy(types, types + 6, record.begin());
    record[6] = 3;                     // element
    record[7] = 4;                     // rangeType
    record[8] = 0x34;                  // cost, little-endian
    record[9] = 0x12;
    record[10] = record[11] = record[12] = record[13] = 0xEE; // not read
    // Values are grouped by kind, not by effect: nine duration bytes from 14, nine chance bytes
    // from 23, fifteen magnitude bytes from 32. The magnitudes of effect 1, for example, start at
    // 32 + 5 = 37. The numbers do not repeat across the groups, and all are above 127, so a signed
    // read would come out negative.
    for (int e = 0; e < 3; ++e)
    {
        for (int i = 0; i < 3; ++i)
        {
            record[14 + 3 * e + i] = static_cast<uint8_t>(0x80 + 10 * e + i); // durations
            record[23 + 3 * e + i] = static_cast<uint8_t>(0xA0 + 10 * e + i); // chances
        }
        for (int i = 0; i < 5; ++i)
            record[32 + 5 * e + i] = static_cast<uint8_t>(0xC0 + 10 * e + i); // magnitudes
    }
    const char name[] = "Frostbite";
    std::copy(name, name + 9, record.begin() + 47);
    // The name starts at 47 and its nine letters end at 55, so the zero at 56 stops it before this
    // byte.
    record[60] = 'X'; // after the terminating zero: ignored
    record[72] = 41;  // icon
    record[73] = 17;  // index
    // The last 15 bytes, 74 to 88, are filler that must not influence the result.
    std::fill(record.begin() + 74, record.end(), 0xDD);

    SpellRecordData spell;
    ASSERT_TRUE(KorvanmereSpellReader::ReadSpellData(record, spell));
    EXPECT_EQ(spell.spellName, "Frostbite");
    EXPECT_EQ(spell.element, 3);
    EXPECT_EQ(spell.rangeType, 4);
    EXPECT_EQ(spell.cost, 0x1234);
    EXPECT_EQ(spell.icon, 41);
    EXPECT_EQ(spell.index, 17);

    EXPECT_EQ(spell.effects[0].type, 5);
    EXPECT_EQ(spell.effects[0].subType, 2);
    EXPECT_EQ(spell.effects[1].type, -1);
    EXPECT_EQ(spell.effects[1].subType, -1);
    EXPECT_EQ(spell.effects[2].type, -128);
    EXPECT_EQ(spell.effects[2].subType, 127);
    for (int e = 0; e < 3; ++e)
    {
        SCOPED_TRACE(e);
        const EffectRecordData& fx = spell.effects[e];
        EXPECT_EQ(fx.durationBase, 0x80 + 10 * e);
        EXPECT_EQ(fx.durationMod, 0x81 + 10 * e);
        EXPECT_EQ(fx.durationPerLevel, 0x82 + 10 * e);
        EXPECT_EQ(fx.chanceBase, 0xA0 + 10 * e);
        EXPECT_EQ(fx.chanceMod, 0xA1 + 10 * e);
        EXPECT_EQ(fx.chancePerLevel, 0xA2 + 10 * e);
        EXPECT_EQ(fx.magnitudeBaseLow, 0xC0 + 10 * e);
        EXPECT_EQ(fx.magnitudeBaseHigh, 0xC1 + 10 * e);
        EXPECT_EQ(fx.magnitudeLevelBase, 0xC2 + 10 * e);
        EXPECT_EQ(fx.magnitudeLevelHigh, 0xC3 + 10 * e);
        EXPECT_EQ(fx.magnitudePerLevel, 0xC4 + 10 * e);
        // The two text indexes have no place in the record and stay 0.
        EXPECT_EQ(fx.descriptionTextIndex, 0);
        EXPECT_EQ(fx.spellMakerTextIndex, 0);
    }
}

TEST_F(KorvanmereSpellReaderTest, WholeRecordsOnlyAndTheTrailingPieceIsIgnored)
{
    std::vector<uint8_t> bytes = EncodeSpellsFile({MakeSpell(1, "Spark", 2), MakeSpell(2, "Mend", 7)});
    ASSERT_EQ(bytes.size(), 178u);
    auto spells = KorvanmereSpellReader::ReadSpellsFile(WriteSpells(bytes));
    ASSERT_TRUE(spells);
    ASSERT_EQ(spells->size(), 2u);
    EXPECT_EQ((*spells)[0], MakeSpell(1, "Spark", 2));
    EXPECT_EQ((*spells)[1], MakeSpell(2, "Mend", 7));

    // One byte short of the second record: it is dropped without a word.
    bytes.pop_back();
    log.Clear();
    spells = KorvanmereSpellReader::ReadSpellsFile(WriteSpells(bytes));
    ASSERT_TRUE(spells);
    ASSERT_EQ(spells->size(), 1u);
    EXPECT_EQ((*spells)[0].spellName, "Spark");
    EXPECT_TRUE(log.Entries().empty());

    // An empty file is an empty list.
    spells = KorvanmereSpellReader::ReadSpellsFile(WriteSpells({}));
    ASSERT_TRUE(spells);
    EXPECT_TRUE(spells->empty());
}

TEST_F(KorvanmereSpellReaderTest, RecordWithoutAnyEffectIsSkippedAndReadingGoesOn)
{
    SpellRecordData empty = MakeSpell(3, "Nothing", -1);
    // With the type already -1, this turns the first six bytes into 0xFF, the pattern of a record
    // with no effect. The ASSERT below confirms it before the reader is tried.
    empty.effects[0].subType = -1;
    std::vector<uint8_t> bytes = EncodeSpellsFile({empty, MakeSpell(4, "Light", 9)});
    ASSERT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 6), std::vector<uint8_t>(6, 0xFF));

    auto spells = KorvanmereSpellReader::ReadSpellsFile(WriteSpells(bytes));
    ASSERT_TRUE(spells);
    ASSERT_EQ(spells->size(), 1u);
    EXPECT_EQ((*spells)[0].spellName, "Light");
    // The logged position is where reading stopped, after the six type bytes, not the start of the
    // record. "Light" is still read from offset 89, so the rest of the bad record is skipped.
    EXPECT_TRUE(log.Contains(LogType::Error, "Failed to read spell at: 6"));

    // Read alone, the out record keeps what was read before the check.
    SpellRecordData out;
    EXPECT_FALSE(KorvanmereSpellReader::ReadSpellData(EncodeSpellRecord(empty), out));
    EXPECT_EQ(out.effects[0].type, -1);
    // The check comes before the name and index are read, so these keep their defaults.
    EXPECT_EQ(out.spellName, "");
    EXPECT_EQ(out.index, -1);
}

TEST_F(KorvanmereSpellReaderTest, OneEffectWithTwoEmptySlots)
{
    SpellRecordData spell;
    // Two empty slots are normal; rejection needs 0xFF in all six bytes.
    const std::vector<uint8_t> types = {0x05, 0x00, 0xFF, 0xFF, 0xFF, 0xFF};
    std::vector<uint8_t> record = EncodeSpellRecord(MakeSpell(5, "Five", 5));
    std::copy(types.begin(), types.end(), record.begin());
    ASSERT_TRUE(KorvanmereSpellReader::ReadSpellData(record, spell));
    EXPECT_EQ(spell.effects[0].type, 5);
    EXPECT_EQ(spell.effects[1].type, -1);
    EXPECT_EQ(spell.effects[2].type, -1);
}

TEST_F(KorvanmereSpellReaderTest, ChunkSizes)
{
    SpellRecordData spell;
    std::vector<uint8_t> record = EncodeSpellRecord(MakeSpell(0, "Zero", 0));
    EXPECT_TRUE(KorvanmereSpellReader::ReadSpellData(record, spell));
    EXPECT_EQ(spell.spellName, "Zero");

    record.pop_back();
    EXPECT_FALSE(KorvanmereSpellReader::ReadSpellData(record, spell));
    // A chunk of the wrong size resets the output, so "Zero" from the previous read is gone.
    EXPECT_EQ(spell, SpellRecordData{});
    EXPECT_FALSE(KorvanmereSpellReader::ReadSpellData(std::span<const uint8_t>{}, spell));
}

TEST_F(KorvanmereSpellReaderTest, ReaderForm)
{
    SpellRecordData spell;
    // The cast picks the reader overload, as a bare nullptr would not say which form is meant.
    EXPECT_FALSE(KorvanmereSpellReader::ReadSpellData(static_cast<BinaryReader*>(nullptr), spell));
    EXPECT_TRUE(log.Contains(LogType::Log, "Spell Chunk Array was null"));

    std::vector<uint8_t> bytes = EncodeSpellsFile({MakeSpell(1, "A", 1), MakeSpell(2, "B", 2)});
    FileProxy proxy(bytes, "SPELLS.STD");
    auto reader = proxy.GetReader();
    ASSERT_TRUE(KorvanmereSpellReader::ReadSpellData(reader.get(), spell));
    // Each successful read leaves the reader at the next record: 89, then 178.
    EXPECT_EQ(reader->Position(), 89);
    ASSERT_TRUE(KorvanmereSpellReader::ReadSpellData(reader.get(), spell));
    EXPECT_EQ(spell.spellName, "B");
    EXPECT_EQ(reader->Position(), 178);
    // Nothing left: false without reading.
    EXPECT_FALSE(KorvanmereSpellReader::ReadSpellData(reader.get(), spell));
    EXPECT_EQ(reader->Position(), 178);
}

TEST_F(KorvanmereSpellReaderTest, NameWithoutTerminatorRunsOnButFieldsKeepTheirOffsets)
{
    // The name field is 25 bytes, 47 to 71, so these letters fill it completely. Reading continues
    // into the icon byte at 72, which adds a Z, and stops at the zero index at 73.
    SpellRecordData first = MakeSpell(1, "ABCDEFGHIJKLMNOPQRSTUVWXY", 1); // 25 letters: no zero in the field
    first.icon = 'Z';
    first.index = 0; // the zero that ends the name
    std::vector<uint8_t> bytes = EncodeSpellsFile({first, MakeSpell(2, "Next", 2)});
    auto spells = KorvanmereSpellReader::ReadSpellsFile(WriteSpells(bytes));
    ASSERT_TRUE(spells);
    ASSERT_EQ(spells->size(), 2u);
    EXPECT_EQ((*spells)[0].spellName, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // Icon and index are read from their own offsets even though the name ran over them, so the
    // second record is not shifted either.
    EXPECT_EQ((*spells)[0].icon, 'Z');
    EXPECT_EQ((*spells)[0].index, 0);
    EXPECT_EQ((*spells)[1].spellName, "Next");

    // A name with no zero up to the end of the data is a read error.
    std::vector<uint8_t> record = EncodeSpellRecord(first);
    // No zero from 47 to the end of the record. The reader form of the error is turned into false,
    // not passed on as an exception.
    std::fill(record.begin() + 47, record.end(), 'Q');
    SpellRecordData spell;
    EXPECT_FALSE(KorvanmereSpellReader::ReadSpellData(record, spell));
}

TEST_F(KorvanmereSpellReaderTest, MissingFileAndDefaultFolder)
{
    EXPECT_FALSE(KorvanmereSpellReader::ReadSpellsFile((dir / "nowhere" / "SPELLS.STD").string()));
    EXPECT_TRUE(log.Contains(LogType::Error, "SPELLS.STD file not found"));

    // With no data folder known, an empty path finds nothing: the working
    // folder is not the data folder.
    log.Clear();
    // Depends on no provider being set, which TearDown ensures between tests.
    EXPECT_FALSE(KorvanmereSpellReader::ReadSpellsFile());
    EXPECT_TRUE(log.Contains(LogType::Error, "SPELLS.STD file not found"));

    // The file may be named in any letter case.
    WriteSpells(EncodeSpellsFile({MakeSpell(8, "Lower", 3)}));
    // On a case-sensitive file system the requested name no longer exists, so the match has to
    // ignore case.
    std::filesystem::rename(dir / "SPELLS.STD", dir / "spells.std");
    auto spells = KorvanmereSpellReader::ReadSpellsFile((dir / "SPELLS.STD").string());
    ASSERT_TRUE(spells);
    ASSERT_EQ(spells->size(), 1u);
    EXPECT_EQ((*spells)[0].spellName, "Lower");
}

// Holds values that are easy to lose in JSON: quotes that need escaping, a two-byte UTF-8 letter,
// a negative text index and 255. The text indexes are nonzero because JSON carries them, unlike
// the binary record.
SpellRecordData FullSpell()
{
    SpellRecordData spell = MakeSpell(12, "Wall of \"Fire\" \xC3\xA9", 3, 1);
    spell.effects[1].type = 7;
    spell.effects[1].descriptionTextIndex = 1500;
    spell.effects[2].spellMakerTextIndex = -3;
    spell.effects[2].magnitudePerLevel = 255;
    return spell;
}

TEST_F(KorvanmereSpellReaderTest, JsonRoundTrips)
{
    const SpellRecordData spell = FullSpell();
    const std::string text = KorvanmereSpellReader::SerializeSpell(spell);
    auto back = KorvanmereSpellReader::DeserializeSpell(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, spell);

    // The default-constructed spell checks that a record without a name or effects survives as
    // well.
    const std::vector<SpellRecordData> list = {spell, MakeSpell(1, "Other", 2), SpellRecordData{}};
    auto listBack = KorvanmereSpellReader::DeserializeSpells(KorvanmereSpellReader::SerializeSpells(list));
    ASSERT_TRUE(listBack);
    EXPECT_EQ(*listBack, list);
    // Success must be silent, since the failure tests treat a log entry as the sign of an error.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(KorvanmereSpellReaderTest, JsonUsesTheFieldNamesInOrder)
{
    const std::string text = KorvanmereSpellReader::SerializeSpell(FullSpell());
    EXPECT_NE(text.find('\n'), std::string::npos); // pretty-printed
    // ordered_json keeps the keys in text order; the plain json type would sort them and hide a
    // wrong order.
    const auto json = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"spellName", "element", "rangeType", "cost", "index", "icon", "effects"}));
    ASSERT_EQ(json["effects"].size(), 3u);
    std::vector<std::string> effectKeys;
    for (const auto& [key, value] : json["effects"][0].items())
    {
        effectKeys.push_back(key);
        // Guards against numbers written as floats or strings, which the reader refuses.
        EXPECT_TRUE(value.is_number_integer()) << key;
    }
    EXPECT_EQ(effectKeys,
              (std::vector<std::string>{"type", "subType", "descriptionTextIndex", "spellMakerTextIndex", "durationBase",
                                        "durationMod", "durationPerLevel", "chanceBase", "chanceMod", "chancePerLevel",
                                        "magnitudeBaseLow", "magnitudeBaseHigh", "magnitudeLevelBase",
                                        "magnitudeLevelHigh", "magnitudePerLevel"}));
    EXPECT_EQ(json["effects"][1]["descriptionTextIndex"], 1500);
}

TEST_F(KorvanmereSpellReaderTest, JsonReadingFailures)
{
    EXPECT_FALSE(KorvanmereSpellReader::DeserializeSpell(""));
    EXPECT_TRUE(log.Contains(LogType::Error, "nothing to deserialize"));
    EXPECT_FALSE(KorvanmereSpellReader::DeserializeSpells(""));

    // Each text breaks a different rule, and each must return nothing and leave a log entry.
    // 4294967296 is 2^32, one past the largest 32-bit value, and has to be refused instead of
    // wrapping to 0.
    const char* bad[] = {
        "{ \"spellName\": ",                       // not JSON
        "[1, 2]",                                  // not an object
        "{\"cost\": \"ten\"}",                     // wrong kind
        "{\"cost\": 4294967296}",                  // out of range
        "{\"cost\": 1.5}",                         // not an integer
        "{\"spellName\": 5}",                      // name not text
        "{\"effects\": [{}, {}, {}, {}]}",         // four slots
        "{\"effects\": [{\"type\": 1e300}]}",      // huge number in an effect
    };
    for (const char* text : bad)
    {
        SCOPED_TRACE(text);
        // Without clearing, an entry from the previous text would satisfy the check below.
        log.Clear();
        EXPECT_FALSE(KorvanmereSpellReader::DeserializeSpell(text));
        EXPECT_FALSE(log.Entries().empty());
    }
    // A list must be a JSON array; an object is refused even when it is empty.
    EXPECT_FALSE(KorvanmereSpellReader::DeserializeSpells("{}"));
}

TEST_F(KorvanmereSpellReaderTest, JsonMissingMembersKeepDefaults)
{
    // Fewer than three effects are accepted, and slots not mentioned keep their defaults; a fourth
    // is an error, as shown above.
    auto spell = KorvanmereSpellReader::DeserializeSpell("{\"spellName\": \"Bare\", \"effects\": [{\"type\": 4}]}");
    ASSERT_TRUE(spell);
    EXPECT_EQ(spell->spellName, "Bare");
    // Absent index and cost stay at -1, so a missing member can be told from a stored 0.
    EXPECT_EQ(spell->index, -1);
    EXPECT_EQ(spell->cost, -1);
    EXPECT_EQ(spell->effects[0].type, 4);
    EXPECT_EQ(spell->effects[1], EffectRecordData{});
}

} // namespace
} // namespace km
