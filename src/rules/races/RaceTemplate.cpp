/*
 * Builds the value records of the eight player races from one constant table and converts between
 * race numbers and faction race numbers. Each subclass passes its race to the protected
 * constructor, which picks the table row, looks up the name and derives the picture file names.
 * The dictionary gathers one such record per race, while the two conversions share a second table
 * and need no record.
 */
#include "rules/races/RaceTemplate.h"

#include "rules/RulesText.h"
#include "rules/races/DarkElf.h"
#include "rules/races/Felkar.h"
#include "rules/races/HighElf.h"
#include "rules/races/Qasirin.h"
#include "rules/races/Sauren.h"
#include "rules/races/Vardan.h"
#include "rules/races/WoodElf.h"
#include "rules/races/Zizaru.h"

#include <fmt/format.h>

#include <array>

namespace km {

namespace {

// Row position is part of the data: it selects the race and also becomes the digit in its picture
// names, so reordering rows changes both.
struct RaceRow
{
    const char* nameKey;
    int32_t descriptionId;
    int32_t clipId;
};

// By race number 1..8.
constexpr std::array<RaceRow, 8> raceRows{{
    {"zizaru", 2003, 209},
    {"qasirin", 2002, 210},
    {"vardan", 2000, 211},
    {"darkElf", 2007, 212},
    {"highElf", 2006, 213},
    {"woodElf", 2005, 214},
    {"felkar", 2001, 215},
    {"sauren", 2004, 216},
}};

// The race of each faction race 0..7.
constexpr std::array<Races, 8> raceOfFactionRace{Races::Vardan, Races::Felkar,  Races::Qasirin, Races::Zizaru,
                                                 Races::Sauren, Races::WoodElf, Races::HighElf, Races::DarkElf};

} // namespace

RaceTemplate::RaceTemplate(Races race) : ID(static_cast<int32_t>(race))
{
    const int32_t row = ID - 1;
    // A race without a row keeps its ID, with the other fields left at their defaults.
    if (row < 0 || row >= static_cast<int32_t>(raceRows.size()))
        return;
    const RaceRow& r = raceRows[static_cast<size_t>(row)];
    Name = RulesText::Text(r.nameKey);
    DescriptionID = r.descriptionId;
    ClipID = r.clipId;
    // The race's digit tells its pictures apart.
    PaperDollBackground = fmt::format("SCBG0{0}I0.IMG", row);
    PaperDollBodyMaleUnclothed = fmt::format("BODY0{0}I0.IMG", row);
    PaperDollBodyMaleClothed = fmt::format("BODY0{0}I1.IMG", row);
    PaperDollBodyFemaleUnclothed = fmt::format("BODY1{0}I0.IMG", row);
    PaperDollBodyFemaleClothed = fmt::format("BODY1{0}I1.IMG", row);
    PaperDollHeadsMale = fmt::format("FACE0{0}I0.CIF", row);
    PaperDollHeadsFemale = fmt::format("FACE1{0}I0.CIF", row);
    if (race == Races::Vardan)
        ResistanceFlags = KMCareer::EffectFlags::Frost;
    if (race == Races::HighElf)
        ImmunityFlags = KMCareer::EffectFlags::Paralysis;
}

std::map<int32_t, RaceTemplate> RaceTemplate::GetRaceDictionary()
{
    std::map<int32_t, RaceTemplate> races;
    // Converting each subclass object to the base loses nothing, since the subclasses add no
    // fields. The loop variable is a copy because initializer list elements are const and could
    // not be moved from.
    for (RaceTemplate race : {RaceTemplate(Zizaru()), RaceTemplate(Qasirin()), RaceTemplate(Vardan()),
                              RaceTemplate(DarkElf()), RaceTemplate(HighElf()), RaceTemplate(WoodElf()),
                              RaceTemplate(Felkar()), RaceTemplate(Sauren())})
        races.emplace(race.ID, std::move(race));
    return races;
}

Races RaceTemplate::GetRaceFromFactionRace(int32_t factionRace)
{
    if (factionRace < 0 || factionRace >= static_cast<int32_t>(raceOfFactionRace.size()))
        return Races::None;
    return raceOfFactionRace[static_cast<size_t>(factionRace)];
}

int32_t RaceTemplate::GetFactionRaceFromRace(Races race)
{
    // Searches the forward table backwards, so both directions stay in step: Sauren is found at 4.
    for (size_t factionRace = 0; factionRace < raceOfFactionRace.size(); ++factionRace)
        if (raceOfFactionRace[factionRace] == race)
            return static_cast<int32_t>(factionRace);
    return -1;
}

} // namespace km
