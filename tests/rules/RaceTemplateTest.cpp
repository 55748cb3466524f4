/*
 * Checks the race templates: their rows in the dictionary, their picture names, their copies and
 * the mapping to faction race numbers. The fixture writes the race names to the text table before
 * each test body, and the templates built in the bodies take their names from there.
 */
#include "rules/RulesFixture.h"
#include "rules/races/HighElf.h"
#include "rules/races/RaceTemplate.h"
#include "rules/races/Sauren.h"
#include "rules/races/Vardan.h"
#include "rules/races/Zizaru.h"

#include <gtest/gtest.h>

#include <vector>

namespace km {
namespace {

using Flags = KMCareer::EffectFlags;

class RaceTemplateTest : public fixtures::RulesFixture
{
protected:
    void SetUp() override
    {
        // The short names differ from their keys, so a test that finds "Zi" knows the name was
        // looked up and not the key passed through.
        WriteEnglish({{"zizaru", "Zi"},
                      {"qasirin", "Qa"},
                      {"vardan", "Va"},
                      {"darkElf", "DE"},
                      {"highElf", "HE"},
                      {"woodElf", "WE"},
                      {"felkar", "Fe"},
                      {"sauren", "Sa"}});
    }
};

TEST_F(RaceTemplateTest, TheDictionaryHoldsTheEightRacesWithTheirRows)
{
    struct Row
    {
        int32_t id;
        const char* name;
        int32_t description;
        int32_t clip;
        Flags resistance;
        Flags immunity;
    };
    // The clip is 208 plus the id, while the description numbers follow another order. Only Vardan
    // has a resistance and only the High Elf an immunity.
    const std::vector<Row> rows = {
        {1, "Zi", 2003, 209, Flags::None, Flags::None},  {2, "Qa", 2002, 210, Flags::None, Flags::None},
        {3, "Va", 2000, 211, Flags::Frost, Flags::None}, {4, "DE", 2007, 212, Flags::None, Flags::None},
        {5, "HE", 2006, 213, Flags::None, Flags::Paralysis}, {6, "WE", 2005, 214, Flags::None, Flags::None},
        {7, "Fe", 2001, 215, Flags::None, Flags::None},  {8, "Sa", 2004, 216, Flags::None, Flags::None},
    };
    const auto races = RaceTemplate::GetRaceDictionary();
    ASSERT_EQ(races.size(), 8u);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.id);
        // The dictionary is keyed by race id, and at() throws for a missing one. Together with the
        // size of 8 this proves that it holds exactly the ids 1 to 8.
        const RaceTemplate& race = races.at(row.id);
        EXPECT_EQ(race.ID, row.id);
        EXPECT_EQ(race.Name, row.name);
        EXPECT_EQ(race.DescriptionID, row.description);
        EXPECT_EQ(race.ClipID, row.clip);
        EXPECT_EQ(race.ResistanceFlags, row.resistance);
        EXPECT_EQ(race.ImmunityFlags, row.immunity);
        EXPECT_EQ(race.LowToleranceFlags, Flags::None);
        EXPECT_EQ(race.CriticalWeaknessFlags, Flags::None);
        EXPECT_EQ(race.SpecialAbilities, KMCareer::SpecialAbilityFlags::None);
    }
}

TEST_F(RaceTemplateTest, PaperDollPicturesCarryTheRacesDigit)
{
    // The digit before the "I" is the race id less one: Zizaru, id 1, has 0, Sauren, id 8, has 7,
    // and the High Elf, id 5, has 4. In the body and head names the digit before it is 0 for male
    // and 1 for female. In the body names "I0" is unclothed and "I1" clothed.
    const Zizaru zizaru;
    EXPECT_EQ(zizaru.PaperDollBackground, "SCBG00I0.IMG");
    EXPECT_EQ(zizaru.PaperDollBodyMaleUnclothed, "BODY00I0.IMG");
    EXPECT_EQ(zizaru.PaperDollHeadsFemale, "FACE10I0.CIF");
    const Sauren sauren;
    EXPECT_EQ(sauren.PaperDollBackground, "SCBG07I0.IMG");
    EXPECT_EQ(sauren.PaperDollBodyMaleUnclothed, "BODY07I0.IMG");
    EXPECT_EQ(sauren.PaperDollBodyMaleClothed, "BODY07I1.IMG");
    EXPECT_EQ(sauren.PaperDollBodyFemaleUnclothed, "BODY17I0.IMG");
    EXPECT_EQ(sauren.PaperDollBodyFemaleClothed, "BODY17I1.IMG");
    EXPECT_EQ(sauren.PaperDollHeadsMale, "FACE07I0.CIF");
    EXPECT_EQ(sauren.PaperDollHeadsFemale, "FACE17I0.CIF");
    EXPECT_EQ(HighElf().PaperDollBodyFemaleClothed, "BODY14I1.IMG");
}

TEST_F(RaceTemplateTest, ACloneIsAPlainIndependentCopy)
{
    const Vardan vardan;
    // Clone returns the base type by value, so the copy is no longer a Vardan object but still
    // compares equal to one. The changes below must not reach the original.
    RaceTemplate clone = vardan.Clone();
    EXPECT_EQ(clone, vardan);
    EXPECT_EQ(clone.ResistanceFlags, Flags::Frost);
    clone.ResistanceFlags = Flags::Fire;
    clone.Name = "Changed";
    EXPECT_EQ(vardan.ResistanceFlags, Flags::Frost);
    EXPECT_EQ(vardan.Name, "Va");
}

TEST_F(RaceTemplateTest, TheFactionRaceTablesAreInverseOfEachOther)
{
    // Faction race numbers start at 0 and follow their own order: Vardan is race id 3 but faction
    // race 0. A plain cast between the two would pick the wrong race.
    const std::vector<std::pair<int32_t, Races>> table = {
        {0, Races::Vardan},  {1, Races::Felkar},  {2, Races::Qasirin}, {3, Races::Zizaru},
        {4, Races::Sauren},  {5, Races::WoodElf}, {6, Races::HighElf}, {7, Races::DarkElf},
    };
    for (const auto& [factionRace, race] : table)
    {
        EXPECT_EQ(RaceTemplate::GetRaceFromFactionRace(factionRace), race) << factionRace;
        EXPECT_EQ(RaceTemplate::GetFactionRaceFromRace(race), factionRace) << factionRace;
    }
    // Walks the races by number, so a race absent from the table above would show up here as a
    // broken round trip.
    for (int32_t race = 1; race <= 8; ++race)
        EXPECT_EQ(RaceTemplate::GetRaceFromFactionRace(RaceTemplate::GetFactionRaceFromRace(static_cast<Races>(race))),
                  static_cast<Races>(race));
    // Numbers without a race give None, and races without a number give -1. As -1 itself maps to
    // None, a failed lookup can be fed back without turning into a race.
    for (int32_t outside : {-1, 8, 11, 17})
        EXPECT_EQ(RaceTemplate::GetRaceFromFactionRace(outside), Races::None) << outside;
    for (Races outside : {Races::None, Races::Vampire, Races::Werewolf, Races::Wereboar})
        EXPECT_EQ(RaceTemplate::GetFactionRaceFromRace(outside), -1);
}

} // namespace
} // namespace km
