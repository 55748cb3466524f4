#pragma once

#include "classic_data/character/Races.h"
#include "classic_data/tables/KMCareer.h"

#include <cstdint>
#include <map>
#include <string>

namespace km {

// One of the eight player races as the rules read it: its number and
// localized name, the classic text record that describes it, the sound of
// its choice, the paper-doll pictures, and the racial resistances,
// immunities, low tolerances, critical weaknesses and special abilities.
// The eight subclasses (Zizaru ... Sauren) fill one race each; a template
// is a plain value, so a copy or a clone is independent of its source.
class RaceTemplate
{
public:
    // The race number (a Races value).
    int32_t ID = 0;
    // The localized race name, fetched when the template is made.
    std::string Name;
    int32_t DescriptionID = 0;
    int32_t ClipID = 0;
    std::string PaperDollBackground;
    std::string PaperDollBodyMaleUnclothed;
    std::string PaperDollBodyMaleClothed;
    std::string PaperDollBodyFemaleUnclothed;
    std::string PaperDollBodyFemaleClothed;
    std::string PaperDollHeadsMale;
    std::string PaperDollHeadsFemale;
    KMCareer::EffectFlags ResistanceFlags = KMCareer::EffectFlags::None;
    KMCareer::EffectFlags ImmunityFlags = KMCareer::EffectFlags::None;
    KMCareer::EffectFlags LowToleranceFlags = KMCareer::EffectFlags::None;
    KMCareer::EffectFlags CriticalWeaknessFlags = KMCareer::EffectFlags::None;
    KMCareer::SpecialAbilityFlags SpecialAbilities = KMCareer::SpecialAbilityFlags::None;

    RaceTemplate() = default;

    // A plain template with every field copied.
    RaceTemplate Clone() const { return *this; }

    // A new template of each of the eight races by race number, made in
    // the order Zizaru, Qasirin, Vardan, DarkElf, HighElf, WoodElf, Felkar,
    // Sauren.
    static std::map<int32_t, RaceTemplate> GetRaceDictionary();
    // The race of a faction race number (FactionFile::FactionRaces 0..7);
    // None outside 0..7.
    static Races GetRaceFromFactionRace(int32_t factionRace);
    // The faction race number of a player race (1..8); -1 for any other value.
    static int32_t GetFactionRaceFromRace(Races race);

    bool operator==(const RaceTemplate&) const = default;

protected:
    // Fills the row of a player race (1..8), its name from the localized
    // text of the race's key.
    explicit RaceTemplate(Races race);
};

} // namespace km
