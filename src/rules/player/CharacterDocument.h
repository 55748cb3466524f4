#pragma once

#include "classic_data/character/CharacterDocumentValues.h"
#include "classic_data/character/ClassicCharacterDocument.h"
#include "rules/entity/KorvanmereSkills.h"
#include "rules/entity/KorvanmereStats.h"
#include "rules/races/RaceTemplate.h"

#include <string>
#include <vector>

namespace km {

// A character before it becomes the player: what character creation fills
// in, or what a classic save's character converts into. Its plain values
// (gender, career, name, vitals, reputations, tallies and times) are those
// of CharacterDocumentValues.
struct CharacterDocument : CharacterDocumentValues
{
    RaceTemplate raceTemplate;
    // The rolled values before any bonus point (what creation's bonus
    // windows take back to), and the values with the bonus points.
    KorvanmereStats startingStats;
    KorvanmereStats workingStats;
    KorvanmereSkills startingSkills;
    KorvanmereSkills workingSkills;
    // The biography text shown to the player.
    std::vector<std::string> backStory;

    CharacterDocument() = default;
    // A new character's document: a Zizaru man called "Nameless" of the
    // Mage's career (when its class file loads), average reflexes, the
    // career's attributes and skills of 3 to 6.
    static CharacterDocument NewCharacter();
    // A new template of the race; Zizaru for any other value.
    static RaceTemplate GetRaceTemplate(Races race);
    // The document of an imported classic character: its race's template
    // from the race table, its attributes and skills as permanent values.
    // Throws std::runtime_error when the race is not one of the eight
    // player races.
    explicit CharacterDocument(const ClassicCharacterDocument& classic);
};

} // namespace km
