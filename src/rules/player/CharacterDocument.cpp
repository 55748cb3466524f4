/*
 * Builds character documents in two ways, from a classic save's character or from a new
 * character's defaults. Both fill the working values first and then copy them to the starting
 * values, so the two sets are equal when a document is handed out.
 */
#include "rules/player/CharacterDocument.h"

#include "rules/entity/KorvanmereEntity.h"

#include <fmt/format.h>

#include <stdexcept>

namespace km {

CharacterDocument::CharacterDocument(const ClassicCharacterDocument& classic) : CharacterDocumentValues(classic)
{
    const auto races = RaceTemplate::GetRaceDictionary();
    const auto race = races.find(static_cast<int32_t>(classic.race));
    // An unknown race ends the conversion here, whereas GetRaceTemplate would fall back to Zizaru.
    if (race == races.end())
        throw std::runtime_error(fmt::format("The classic character's race {0} is not one of the player races.",
                                             static_cast<int32_t>(classic.race)));
    raceTemplate = race->second;
    for (int32_t i = 0; i < KorvanmereStats::Count; ++i)
        workingStats.SetPermanentStatValue(i, classic.workingStats[static_cast<size_t>(i)]);
    // Copied only after the loop, since an earlier copy would miss the imported values.
    startingStats.Copy(workingStats);
    for (int32_t i = 0; i < KorvanmereSkills::Count; ++i)
        workingSkills.SetPermanentSkillValue(i, classic.workingSkills[static_cast<size_t>(i)]);
    startingSkills.Copy(workingSkills);
}

CharacterDocument CharacterDocument::NewCharacter()
{
    CharacterDocument document;
    document.raceTemplate = GetRaceTemplate(Races::Zizaru);
    if (const std::optional<KMCareer> mage = KorvanmereEntity::GetClassCareerTemplate(ClassCareers::Mage))
    {
        document.career = *mage;
        document.classIndex = static_cast<int32_t>(ClassCareers::Mage);
    }
    // The career must be set before this, as the attributes are taken from it; without the Mage's
    // template it is the document's default career.
    document.workingStats.SetPermanentFromCareer(&document.career);
    document.workingSkills.SetDefaults();
    document.startingStats.Copy(document.workingStats);
    document.startingSkills.Copy(document.workingSkills);
    return document;
}

RaceTemplate CharacterDocument::GetRaceTemplate(Races race)
{
    const auto races = RaceTemplate::GetRaceDictionary();
    const auto found = races.find(static_cast<int32_t>(race));
    return found != races.end() ? found->second : races.at(static_cast<int32_t>(Races::Zizaru));
}

} // namespace km
