#pragma once

#include "classic_data/tables/MobileTypes.h"

#include <string>

namespace km {

// The member name of an enemy type ("Rat", "Knight_CityWatch" ...), or its
// number as text for a value outside the enumeration.
std::string MobileTypeName(MobileTypes type);

} // namespace km
