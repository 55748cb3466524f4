/*
 * Converts guild groups to their names and back by searching one table, so both directions agree
 * on the spelling.
 */
#include "social/guilds/GuildGroupNames.h"

#include <array>
#include <utility>

namespace km {

namespace {

using G = FactionFile::GuildGroups;

// The size must match the number of entries: a larger one would leave pairs with a null name,
// which Parse would then compare against a string.
constexpr std::array<std::pair<G, const char*>, 26> Names{{
    {G::None, "None"},           {G::GGroup0, "GGroup0"},
    {G::GGroup1, "GGroup1"},     {G::Nethervale, "Nethervale"},
    {G::SilentBrotherHood, "SilentBrotherHood"}, {G::GeneralPopulace, "GeneralPopulace"},
    {G::Bards, "Bards"},         {G::TheFey, "TheFey"},
    {G::Prostitutes, "Prostitutes"}, {G::GGroup8, "GGroup8"},
    {G::KnightlyOrder, "KnightlyOrder"}, {G::MagesGuild, "MagesGuild"},
    {G::FightersGuild, "FightersGuild"}, {G::GGroup12, "GGroup12"},
    {G::GGroup13, "GGroup13"},   {G::Necromancers, "Necromancers"},
    {G::Region, "Region"},       {G::GGroup16, "GGroup16"},
    {G::HolyOrder, "HolyOrder"}, {G::GGroup18, "GGroup18"},
    {G::GGroup19, "GGroup19"},   {G::GGroup20, "GGroup20"},
    {G::GGroup21, "GGroup21"},   {G::Witches, "Witches"},
    {G::Vampires, "Vampires"},   {G::Rezirezi, "Rezirezi"},
}};

} // namespace

std::string GuildGroupNames::Name(FactionFile::GuildGroups group)
{
    for (const auto& [value, name] : Names)
        if (value == group)
            return name;
    // A value outside the table becomes its number as text, which Parse does not turn back into a
    // group.
    return std::to_string(static_cast<int32_t>(group));
}

// The match is exact, including case: "MagesGuild" is found, "magesguild" gives nullopt.
std::optional<FactionFile::GuildGroups> GuildGroupNames::Parse(const std::string& name)
{
    for (const auto& [value, text] : Names)
        if (name == text)
            return value;
    return std::nullopt;
}

} // namespace km
