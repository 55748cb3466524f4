#pragma once

#include <string>
#include <vector>

namespace km {

class KMCareer;
class RaceTemplate;

// The lines of a character's special advantages and disadvantages, from the
// career and the live race: tolerances, weapon proficiencies, attack
// modifiers, magery, forbidden equipment, spell points and absorption, the
// special abilities, regeneration, healing and damage sources, then the
// race's own effects and abilities that the career did not already state.
// Every word is a localized text of the Internal collection; a line of two
// words joins them with one space. A condition value that combines several
// conditions gives one line per condition, in flag order.
std::vector<std::string> ClassSpecials(const KMCareer& career, const RaceTemplate& race);

} // namespace km
