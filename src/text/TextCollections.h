#pragma once

#include <cstdint>

namespace km {

// The named string collections of the game's localized texts. Any other
// value is treated as Internal.
enum class TextCollections : int32_t
{
    Internal = 0,
    TextRSC = 1,
    TextFlats = 2,
    TextQuests = 3,
    TextLocations = 4,
    TextSettings = 5,
    TextSpells = 6,
    TextItems = 7,
    TextMagicItems = 8,
    Factions = 9,
};

// The member name ("Internal", "TextRSC" ...).
const char* TextCollectionName(TextCollections collection);

} // namespace km
