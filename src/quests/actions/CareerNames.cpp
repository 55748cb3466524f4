/*
 * Converts attribute and skill names to their enum values by position: the index of a name in its
 * array is the value of the enum member, so the order of the names must follow the enum.
 */
#include "quests/actions/CareerNames.h"

namespace km {

const std::array<std::string_view, 8>& CareerNames::StatNames()
{
    static constexpr std::array<std::string_view, 8> names = {"Strength",  "Intelligence", "Willpower", "Agility",
                                                              "Endurance", "Personality",  "Speed",     "Luck"};
    // Checks the length only (Luck is 7, so 8 names); two swapped names would still compile.
    static_assert(names.size() == static_cast<size_t>(KMCareer::Stats::Luck) + 1);
    return names;
}

const std::array<std::string_view, 35>& CareerNames::SkillNames()
{
    static constexpr std::array<std::string_view, 35> names = {
        "Medical",     "Etiquette",   "Streetwise",  "Jumping",      "Orcish",    "Harpy",       "Giantish",
        "Dragonish",   "Nymph",       "Voraic",      "Spriggan",     "Centaurian", "Impish",     "Lockpicking",
        "Mercantile",  "Pickpocket",  "Stealth",     "Swimming",     "Climbing",  "Backstabbing", "Dodging",
        "Running",     "Destruction", "Restoration", "Illusion",     "Alteration", "Thaumaturgy", "Mysticism",
        "ShortBlade",  "LongBlade",   "HandToHand",  "Axe",          "BluntWeapon", "Archery",   "CriticalStrike"};
    static_assert(names.size() == static_cast<size_t>(KMCareer::Skills::Count));
    return names;
}

namespace {

// Returns the index of the first exact match, cast to E. "Willpower" is at index 2 of the
// attributes and "Lockpicking" at index 13 of the skills; "lockpicking" matches nothing and gives
// nullopt.
template <typename E, size_t N>
std::optional<E> IndexOf(const std::array<std::string_view, N>& names, std::string_view name)
{
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name)
            return static_cast<E>(i);
    return std::nullopt;
}

} // namespace

std::optional<KMCareer::Stats> CareerNames::StatOf(std::string_view name)
{
    return IndexOf<KMCareer::Stats>(StatNames(), name);
}

std::optional<KMCareer::Skills> CareerNames::SkillOf(std::string_view name)
{
    return IndexOf<KMCareer::Skills>(SkillNames(), name);
}

} // namespace km
