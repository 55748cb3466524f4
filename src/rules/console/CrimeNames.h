#pragma once

#include "rules/player/Crimes.h"

#include <cstdint>
#include <string>

namespace km {

// The crime's member name ("None", "Breaking_And_Entering" ...); the
// number for a value outside the list.
std::string CrimeName(Crimes crime);
// The text key of a legal reputation's standing word ("aCommonCitizen" for 0).
const char* LegalStandingKey(int32_t legalRep);

} // namespace km
