/*
 * Looks a skill up by its exact name in a table whose positions are the enumeration's values.
 */
#include "quests/actions/SkillNames.h"

#include <array>

namespace km {

namespace {

// In value order, from Medical (0) to CriticalStrike (34).
constexpr std::array<std::string_view, 35> names = {
    "Medical",     "Etiquette",   "Streetwise",  "Jumping",     "Orcish",       "Harpy",      "Giantish",
    "Dragonish",   "Nymph",       "Voraic",      "Spriggan",    "Centaurian",   "Impish",     "Lockpicking",
    "Mercantile",  "Pickpocket",  "Stealth",     "Swimming",    "Climbing",     "Backstabbing", "Dodging",
    "Running",     "Destruction", "Restoration", "Illusion",    "Alteration",   "Thaumaturgy", "Mysticism",
    "ShortBlade",  "LongBlade",   "HandToHand",  "Axe",         "BluntWeapon",  "Archery",    "CriticalStrike"};

// A skill added to the enumeration without a name here stops the build. Only the count is
// compared, so the order must be kept by hand.
static_assert(names.size() == static_cast<size_t>(KMCareer::Skills::Count));

} // namespace

// Scans the table and casts the matching index: "Jumping" is at index 3 and gives the skill of
// value 3.
std::optional<KMCareer::Skills> SkillNames::Parse(std::string_view name)
{
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<KMCareer::Skills>(i);
    return std::nullopt;
}

} // namespace km
