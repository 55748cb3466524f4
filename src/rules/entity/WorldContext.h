#pragma once

// Entities share the player's world context (outdoors, a building, a
// dungeon): one enum for both.
#include "player/transitions/WorldContext.h"
