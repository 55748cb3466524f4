/*
 * Checks how typed save records parse their data bytes and how a character record becomes a
 * ClassicCharacterDocument. The usual path is a round trip: a fixture encoder turns a filled
 * struct into bytes, Make wraps them in a record read through a ByteCursor, and ParsedData is
 * compared with the struct. Character adds a career to that path, and ToCharacterDocument is then
 * called on its result. Records too short for their head go through a whole SaveTree instead,
 * because the outcome there is decided while the tree is read.
 */
#include "classic_data/files/ByteCursor.h"
#include "classic_data/files/FileErrors.h"
#include "classic_data/saves/ClassicSaveServices.h"
#include "classic_data/savetree/SaveTree.h"
#include "classic_data/savetree/records/CharacterRecord.h"
#include "classic_data/savetree/records/ContainerRecord.h"
#include "classic_data/savetree/records/DiseaseOrPoisonRecord.h"
#include "classic_data/savetree/records/GuildMembershipRecord.h"
#include "classic_data/savetree/records/ItemRecord.h"
#include "classic_data/savetree/records/SpellRecord.h"
#include "classic_data/savetree/records/TrappedSoulRecord.h"
#include "fixtures/saves/SaveTreeWriter.h"
#include "fixtures/tables/CareerWriter.h"
#include "fixtures/tables/SpellsWriter.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using fixtures::SaveTreeRecordLayout;
using fixtures::SaveTreeWriter;
using Stats = KMCareer::Stats;
using Skills = KMCareer::Skills;

// A typed record read from the bytes of one record of the given type.
template <typename Record>
Record Make(uint8_t type, const std::vector<uint8_t>& data, uint16_t sprite = 0)
{
    SaveTreeRecordLayout layout;
    layout.type = type;
    layout.id = 1;
    layout.spriteIndex = sprite;
    layout.data = data;
    const auto bytes = SaveTreeWriter::RecordBytes(layout);
    // The buffer is local and is gone when Make returns, so a record type tested here must copy
    // what it needs and keep no pointer into it. The stated length comes from the same layout as
    // the bytes, so the two agree.
    ByteCursor cursor(bytes.data(), bytes.size());
    return Record(cursor, SaveTreeWriter::RecordLength(layout));
}

// Goes through the encoder and the parser, so a test built on it sees a record as read from bytes
// and also fails when parsing is wrong. The encoder takes the career separately from the data,
// hence the second argument.
CharacterRecord Character(const CharacterRecordData& data, const std::string& career = "Spellsword")
{
    return Make<CharacterRecord>(3, fixtures::EncodeCharacterData(data, fixtures::MakeCareer(career)));
}

class SaveRecordsTest : public testing::Test
{
protected:
    // GoogleTest runs this after each test, a failed one included, so service state left by one
    // test does not reach the next.
    void TearDown() override { ClassicSaveServices::Reset(); }
};

TEST_F(SaveRecordsTest, ItemDataAreReadFieldByField)
{
    ItemRecordData item;
    item.name = "Dagger";
    item.group = 2;
    item.index = 3;
    // 70000 does not fit in 16 bits (it would come back as 4464), so a read that is too narrow
    // shows here. The plain numbers in the other fields differ from each other, so two swapped
    // fields cannot compare equal.
    item.value = 70000;
    item.unknown = 4;
    item.flags = static_cast<uint16_t>(ItemRecord::ItemFlags::Enchanted);
    item.currentCondition = 5;
    item.maxCondition = 6;
    item.unknown2 = 7;
    item.typeDependentData = 8;
    item.image1 = 9;
    item.image2 = 10;
    item.material = 11;
    item.color = 12;
    item.weight = 13;
    item.enchantmentPoints = 14;
    item.message = 15;
    item.variants = 16;
    item.drawOrderOrEffect = 17;
    for (auto& enchantment : item.magic)
        enchantment = {EnchantmentTypes::None, -1};
    // Two separate slots get real values, so the test also sees where in the array a pair lands.
    // The -7 must keep its sign.
    item.magic[0] = {EnchantmentTypes::CastWhenStrikes, 42};
    item.magic[9] = {EnchantmentTypes::SoulBound, -7};

    std::vector<uint8_t> data = fixtures::EncodeItemData(item);
    // "Dagger" fills bytes 0 to 5 and its zero is byte 6, so byte 7 is the first one the name must
    // ignore.
    data[7] = 'X'; // bytes after the name's zero are not part of it
    const ItemRecord record = Make<ItemRecord>(2, data);
    EXPECT_EQ(record.ParsedData(), item);

    // CopyTo must carry over both the parsed struct and the record root; either one alone would
    // leave a half-filled item.
    ItemRecord copy;
    record.CopyTo(copy);
    EXPECT_EQ(copy.ParsedData(), item);
    EXPECT_EQ(copy.RecordRoot(), record.RecordRoot());

    // Another type is not parsed by the item kind.
    EXPECT_EQ(Make<ItemRecord>(1, data).ParsedData(), ItemRecordData{});
}

TEST_F(SaveRecordsTest, GuildDiseaseSpellSoulAndContainerData)
{
    // Types 10 and 29 share one guild layout, so the same bytes must give the same struct under
    // both numbers.
    GuildMembershipRecordData guild{3, 1, 2, 41, 123456, 9, 25, 0xBEEF};
    EXPECT_EQ(Make<GuildMembershipRecord>(10, fixtures::EncodeGuildMembershipData(guild)).ParsedData(), guild);
    EXPECT_EQ(Make<GuildMembershipRecord>(29, fixtures::EncodeGuildMembershipData(guild)).ParsedData(), guild);

    DiseaseOrPoisonRecordData disease;
    disease.ID = 130;
    disease.damagesSTR = 1;
    disease.damagesSPL = 11;
    disease.incubationOver = 15;
    disease.totaldamageLUC = 23;
    EXPECT_EQ(Make<DiseaseOrPoisonRecord>(11, fixtures::EncodeDiseaseOrPoisonData(disease)).ParsedData(), disease);

    const SpellRecordData spell = fixtures::MakeSpell(17, "Ember Bolt", 3, 1);
    // Copied by value, because the temporary record ends with this statement.
    const SpellRecordData read = Make<SpellRecord>(9, fixtures::EncodeSpellRecord(spell)).ParsedData();
    EXPECT_EQ(read.spellName, "Ember Bolt");
    EXPECT_EQ(read.index, 17);
    EXPECT_EQ(read.effects[0].type, 3);
    // 88 bytes or fewer keep the defaults.
    EXPECT_EQ(Make<SpellRecord>(9, std::vector<uint8_t>(88, 1)).ParsedData(), SpellRecordData{});

    EXPECT_EQ(Make<TrappedSoulRecord>(20, {1, 2, 3}).ParsedData().unknown, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(Make<ContainerRecord>(52, {4, 5}).ParsedData().unknown, (std::vector<uint8_t>{4, 5}));
    // The wagon test rests on the sprite index in the record root and not on the data, which is
    // empty here: 4 is a wagon, 5 is not.
    EXPECT_TRUE(Make<ContainerRecord>(52, {}, 4).IsWagon());
    EXPECT_FALSE(Make<ContainerRecord>(52, {}, 5).IsWagon());
}

TEST_F(SaveRecordsTest, AShortTrappedSoulStaysUnparsedOtherShortKindsFail)
{
    // Ten bytes: fewer than the 71-byte head.
    const auto shortTree = [](uint8_t type) {
        // Every byte holds the type number, so the first byte, where the type is read, is right
        // even though the rest of the head is absent.
        return SaveTreeWriter().RawLength(10).RawBytes(std::vector<uint8_t>(10, type)).Build();
    };
    SaveTree souls;
    ASSERT_NO_THROW(souls.Read(shortTree(20)));
    ASSERT_EQ(souls.RecordDictionary().Count(), 1u);
    // No id can be read from so short a record, so it is filed under id 0.
    EXPECT_TRUE(souls.RecordDictionary().Find(0)->IsFailedRecord());

    // For these types a short record is not kept as a failed one: the error leaves Read and the
    // whole load fails.
    for (uint8_t type : {2, 3, 9, 10, 11, 29, 52})
    {
        SCOPED_TRACE(static_cast<int>(type));
        SaveTree tree;
        EXPECT_THROW(tree.Read(shortTree(type)), std::runtime_error);
    }
}

TEST_F(SaveRecordsTest, CharacterDataAreReadAtTheirOffsets)
{
    const CharacterRecordData written = fixtures::MakeCharacterData();
    const auto bytes = fixtures::EncodeCharacterData(written, fixtures::MakeCareer("Spellsword", 9, 55));
    // The fixed offsets below, up to 548, and the cut at 600 rely on this 634-byte layout.
    ASSERT_EQ(bytes.size(), 634u);
    const CharacterRecord record = Make<CharacterRecord>(3, bytes);
    const CharacterRecordData& read = record.ParsedData();

    // Every field: the read data written again give the same bytes.
    EXPECT_EQ(fixtures::EncodeCharacterData(read, fixtures::MakeCareer("Spellsword", 9, 55)), bytes);
    EXPECT_EQ(read.career.Name, "Spellsword");
    EXPECT_EQ(read.career.HitPointsPerLevel, 9);
    EXPECT_EQ(read.career.Strength, 55);
    EXPECT_EQ(read.lastTimePlayerCastLycanthropy, 0u);

    // A few fields placed by hand, independently of the writer.
    std::vector<uint8_t> raw = bytes;
    raw[64] = 0xFE; // gender: bit 0 only
    raw[67] = 6;
    raw[131] = 4;
    raw[498] = 2;
    raw[504] = 9;
    raw[541] = 157;
    raw[548] = 0xF0;
    const CharacterRecord placedRecord = Make<CharacterRecord>(3, raw);
    const CharacterRecordData& placed = placedRecord.ParsedData();
    // 0xFE sets every bit except bit 0, so Male comes out only if the other seven bits are masked
    // off.
    EXPECT_EQ(placed.gender, Genders::Male);
    EXPECT_EQ(placed.race, 6);
    EXPECT_EQ(placed.reflexes, PlayerReflexes::VeryLow);
    EXPECT_EQ(placed.race2, 2);
    EXPECT_EQ(placed.hasStartedInitialVampireQuest, 9);
    EXPECT_EQ(placed.vampireClan, 157);
    // The byte is signed: 0xF0 is 240, and 240 - 256 = -16.
    EXPECT_EQ(placed.biographyReactionMod, -16);

    // Names: 32 non-zero bytes are a 32-character name; trailing zeros go.
    EXPECT_EQ(Character(fixtures::MakeCharacterData(std::string(32, 'N'))).ParsedData().characterName,
              std::string(32, 'N'));
    EXPECT_EQ(Character(fixtures::MakeCharacterData("Ilsa")).ParsedData().characterName, "Ilsa");

    // Data that end before the career: an end-of-data error.
    const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + 600);
    EXPECT_THROW(Make<CharacterRecord>(3, cut), EndOfStreamError);
}

TEST_F(SaveRecordsTest, DocumentTakesTheCharacterAsItWasBeforeItsTransformation)
{
    struct Case
    {
        const char* what;
        uint8_t race;
        uint8_t race2;
        uint8_t clan;
        // Passed to ToCharacterDocument: the lycanthropy whose bonuses must come off even when the
        // race field shows no beast form.
        LycanthropyTypes strip;
        Races natural;
        Races transformed;
        // How far each document stat must lie below the stored one.
        std::array<int32_t, 8> statDrop; // Strength .. Luck
        int32_t jumpingDrop;
        int32_t swimmingDrop;
    };
    // Races 8, 9 and 10 are transformed forms, and for them the natural race comes from race2;
    // otherwise it comes from race. A vampire loses 20 on each stat, but index 1 drops only for
    // clan 157. A beast form, or a strip argument, takes 40 off indexes 0, 3, 4 and 6. The two add
    // up: the last case loses 20 + 40 = 60 on Strength and 30 + 30 on Jumping.
    const std::vector<Case> cases = {
        {"natural", 2, 0, 0, LycanthropyTypes::None, Races::Vardan, Races::None, {}, 0, 0},
        {"vampire of clan 157", 8, 4, 157, LycanthropyTypes::None, Races::HighElf, Races::Vampire,
         {20, 20, 20, 20, 20, 20, 20, 20}, 30, 0},
        {"vampire of clan 150", 8, 0, 150, LycanthropyTypes::None, Races::Zizaru, Races::Vampire,
         {20, 0, 20, 20, 20, 20, 20, 20}, 30, 0},
        {"werewolf form", 9, 5, 0, LycanthropyTypes::None, Races::WoodElf, Races::Werewolf,
         {40, 0, 0, 40, 40, 0, 40, 0}, 30, 30},
        {"wereboar form", 10, 6, 0, LycanthropyTypes::None, Races::Felkar, Races::Wereboar,
         {40, 0, 0, 40, 40, 0, 40, 0}, 30, 30},
        {"carries lycanthropy", 1, 0, 0, LycanthropyTypes::Werewolf, Races::Qasirin, Races::None,
         {40, 0, 0, 40, 40, 0, 40, 0}, 30, 30},
        {"vampire carrying lycanthropy", 8, 7, 0, LycanthropyTypes::Wereboar, Races::Sauren, Races::Vampire,
         {60, 0, 20, 60, 60, 20, 60, 20}, 60, 30},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CharacterRecordData data = fixtures::MakeCharacterData();
        data.race = c.race;
        data.race2 = c.race2;
        data.vampireClan = c.clan;
        const CharacterRecord record = Character(data);
        const ClassicCharacterDocument document = record.ToCharacterDocument(c.strip);

        EXPECT_EQ(document.race, c.natural);
        EXPECT_EQ(document.classicTransformedRace, c.transformed);
        // The fixture stores 60 to 67 in index order. In the last case Strength gives 60 + 0 - 60
        // = 0.
        for (int32_t s = 0; s < 8; ++s)
            EXPECT_EQ(document.workingStats[static_cast<size_t>(s)], 60 + s - c.statDrop[static_cast<size_t>(s)])
                << "stat " << s;
        const auto skill = [&](Skills which) { return document.workingSkills[static_cast<size_t>(which)]; };
        // Skills start at 40 plus their index. In the last case Jumping gives 43 - 60 = -17, so
        // the result is not held at zero.
        EXPECT_EQ(skill(Skills::Jumping), 40 + 3 - c.jumpingDrop);
        EXPECT_EQ(skill(Skills::Swimming), 40 + 17 - c.swimmingDrop);
        // Medical has no drop in any case, which shows that the reduction stays with the affected
        // skills.
        EXPECT_EQ(skill(Skills::Medical), 40);

        // The parsed record is left as read, so a second conversion is the same.
        EXPECT_EQ(record.ParsedData().currentStats, data.currentStats);
        EXPECT_EQ(record.ToCharacterDocument(c.strip).workingStats, document.workingStats);
    }
}

TEST_F(SaveRecordsTest, DocumentCopiesTheImportedFields)
{
    // The literals below are the values MakeCharacterData fills in, so a change to that fixture
    // must be repeated here. The career name is the exception: it comes from the argument to
    // Character.
    const CharacterRecordData data = fixtures::MakeCharacterData("Aldric Vane");
    const ClassicCharacterDocument d = Character(data, "Nightblade").ToCharacterDocument(LycanthropyTypes::None);
    EXPECT_EQ(d.name, "Aldric Vane");
    EXPECT_EQ(d.gender, Genders::Female);
    EXPECT_EQ(d.career.Name, "Nightblade");
    EXPECT_EQ(d.faceIndex, 7);
    EXPECT_EQ(d.reflexes, PlayerReflexes::Low);
    EXPECT_EQ(d.currentHealth, 40);
    EXPECT_EQ(d.maxHealth, 44); // the base health, not the stored maximum
    EXPECT_EQ(d.currentSpellPoints, 70);
    EXPECT_EQ(d.reputationCommoners, 1);
    EXPECT_EQ(d.reputationMerchants, -2);
    EXPECT_EQ(d.reputationScholars, 3);
    EXPECT_EQ(d.reputationNobility, -4);
    EXPECT_EQ(d.reputationUnderworld, 5);
    EXPECT_EQ(d.currentFatigue, 4000);
    EXPECT_EQ(d.skillUses, data.skillUses);
    EXPECT_EQ(d.skillsRaisedThisLevel1, 0x01020304u);
    EXPECT_EQ(d.skillsRaisedThisLevel2, 0x05060708u);
    EXPECT_EQ(d.startingLevelUpSkillSum, 321);
    EXPECT_EQ(d.minMetalToHit, 2);
    EXPECT_EQ(d.armorValues, data.armorValues);
    EXPECT_EQ(d.timeToBecomeVampireOrWerebeast, 2001u);
    EXPECT_EQ(d.hasStartedInitialVampireQuest, 1);
    EXPECT_EQ(d.lastTimeVampireNeedToKillSatiated, 2002u);
    EXPECT_EQ(d.lastTimePlayerAteOrDrankAtTavern, 2003u);
    EXPECT_EQ(d.lastTimePlayerBoughtTraining, 2004u);
    EXPECT_EQ(d.timeForThievesGuildLetter, 2005u);
    EXPECT_EQ(d.timeForSilentBrotherhoodLetter, 2006u);
    EXPECT_EQ(d.silentBrotherhoodRequirementTally, 21);
    EXPECT_EQ(d.thievesGuildRequirementTally, 22);
    EXPECT_EQ(d.biographyReactionMod, -3);
}

} // namespace
} // namespace km
