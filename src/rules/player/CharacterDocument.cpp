#include "rules/player/CharacterDocument.h"

#include <fmt/format.h>

#include <stdexcept>

namespace km {

CharacterDocument::CharacterDocument(const ClassicCharacterDocument& classic) : CharacterDocumentValues(classic)
{
    const auto races = RaceTemplate::GetRaceDictionary();
    const auto race = races.find(static_cast<int32_t>(classic.race));
    if (race == races.end())
        throw std::runtime_error(fmt::format("The classic character's race {0} is not one of the player races.",
                                             static_cast<int32_t>(classic.race)));
    raceTemplate = race->second;
    for (int32_t i = 0; i < KorvanmereStats::Count; ++i)
        workingStats.SetPermanentStatValue(i, classic.workingStats[static_cast<size_t>(i)]);
    for (int32_t i = 0; i < KorvanmereSkills::Count; ++i)
        workingSkills.SetPermanentSkillValue(i, classic.workingSkills[static_cast<size_t>(i)]);
}

} // namespace km
