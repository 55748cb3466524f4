/*
 * Turns a collection value into its name by position: the table follows the enum's order, so a new
 * member needs its name at the matching index.
 */
#include "text/TextCollections.h"

#include <array>
#include <cstddef>

namespace km {

const char* TextCollectionName(TextCollections collection)
{
    static constexpr std::array<const char*, 10> names = {
        "Internal",  "TextRSC",    "TextFlats", "TextQuests",     "TextLocations",
        "TextSettings", "TextSpells", "TextItems", "TextMagicItems", "Factions",
    };
    const auto index = static_cast<int32_t>(collection);
    return index >= 0 && index < static_cast<int32_t>(names.size()) ? names[static_cast<size_t>(index)] : names[0];
}

} // namespace km
