#pragma once

// The ship the player owns (None, Small, Large): the type the classic save
// reader already names, shared so that the import hands it over unchanged.
#include "classic_data/character/ShipType.h"
