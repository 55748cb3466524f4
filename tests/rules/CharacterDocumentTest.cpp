/*
 * Checks how a character from a classic save becomes the document that a new player is built from.
 * Classic encodes made-up character data into record bytes, reads them back through
 * CharacterRecord and converts the result, so the tests cover the record's layout as well as the
 * conversion. CharacterDocument then picks the race template and takes over the career and the
 * permanent values.
 */
#include "classic_data/files/ByteCursor.h"
#include "classic_data/savetree/records/CharacterRecord.h"
#include "fixtures/saves/SaveTreeWriter.h"
#include "fixtures/tables/CareerWriter.h"
#include "rules/RulesFixture.h"
#include "rules/player/CharacterDocument.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace km {
namespace {

using Skills = KMCareer::Skills;

class CharacterDocumentTest : public fixtures::RulesFixture
{
protected:
    // The race names in the templates come from this table, so it has to be in place before a
    // document is built.
    void SetUp() override { WriteEnglish({{"darkElf", "Dark Elf"}, {"vardan", "Vardan"}}); }

    static ClassicCharacterDocument Classic(uint8_t race, uint8_t race2 = 0)
    {
        CharacterRecordData data = fixtures::MakeCharacterData("Ilsa Marrow");
        data.race = race;
        data.race2 = race2;
        fixtures::SaveTreeRecordLayout layout;
        layout.type = static_cast<uint8_t>(RecordTypes::Character);
        layout.id = 1;
        layout.data = fixtures::EncodeCharacterData(data, fixtures::MakeCareer("Spellsword"));
        const auto bytes = fixtures::SaveTreeWriter::RecordBytes(layout);
        ByteCursor cursor(bytes.data(), bytes.size());
        return CharacterRecord(cursor, fixtures::SaveTreeWriter::RecordLength(layout))
            .ToCharacterDocument(LycanthropyTypes::None);
    }
};

TEST_F(CharacterDocumentTest, AClassicCharacterGetsItsRacesTemplateAndPermanentValues)
{
    // The record's race number is one lower than the template's ID here: 3 in the save becomes
    // template 4.
    const CharacterDocument document(Classic(3)); // a dark elf
    EXPECT_EQ(document.raceTemplate.ID, 4);
    EXPECT_EQ(document.raceTemplate.Name, "Dark Elf");
    EXPECT_EQ(document.raceTemplate.PaperDollBackground, "SCBG03I0.IMG");
    EXPECT_EQ(document.name, "Ilsa Marrow");
    EXPECT_EQ(document.career.Name, "Spellsword");
    EXPECT_EQ(document.workingStats.PermanentStrength(), 60);
    EXPECT_EQ(document.workingStats.PermanentLuck(), 67);
    // A save brings permanent values only, so the working attributes start without modifiers.
    EXPECT_EQ(document.workingStats.mods, (std::array<int32_t, 8>{}));
    EXPECT_EQ(document.workingSkills.GetPermanentSkillValue(Skills::Medical), 40);
    EXPECT_EQ(document.workingSkills.GetPermanentSkillValue(Skills::CriticalStrike), 74);
    EXPECT_EQ(document.maxHealth, 44);
    EXPECT_EQ(document.classicTransformedRace, Races::None);

    // A vampire's natural race is the one under the form.
    const CharacterDocument vampire(Classic(8, 2));
    // Race 8 is the vampire's form and only sets the transformed race; the template is chosen by
    // the second race, 2.
    EXPECT_EQ(vampire.raceTemplate.Name, "Vardan");
    EXPECT_EQ(vampire.classicTransformedRace, Races::Vampire);
}

TEST_F(CharacterDocumentTest, ARaceOutsideThePlayerRacesIsAClearError)
{
    EXPECT_THROW(CharacterDocument(Classic(40)), std::runtime_error);
    // The form itself is known here, so the error has to come from the race beneath it: both
    // numbers are checked.
    EXPECT_THROW(CharacterDocument(Classic(8, 12)), std::runtime_error);
}

} // namespace
} // namespace km
