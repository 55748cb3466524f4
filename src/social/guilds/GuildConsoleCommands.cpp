/*
 * Lets a developer join a guild or set a rank from the console. Both commands turn their text
 * arguments into a group and a number, check membership, then act on the manager they are given.
 * Each outcome, including bad input, comes back as a line of text for the console. Joining makes
 * no call to the eligibility test, and setting a rank moves the reputation along with it.
 */
#include "social/guilds/GuildConsoleCommands.h"

#include "core/console/ConsoleCommandsDatabase.h"
#include "engine/Log.h"
#include "rules/player/PlayerEntity.h"
#include "social/guilds/Guild.h"
#include "social/guilds/GuildGroupNames.h"
#include "social/guilds/GuildManager.h"

#include <charconv>
#include <fmt/format.h>
#include <optional>

namespace km {

namespace {

using G = FactionFile::GuildGroups;

constexpr const char* JoinDescription = "Join a guild";
constexpr const char* JoinUsage = "guildjoin guildGroupName [factionId]";
constexpr const char* RankDescription = "Set rank in a guild that you are a member of";
constexpr const char* RankUsage = "guildrank guildGroupName rank";
constexpr const char* NotAGroup = "Not a recognised guild group, see FactionFile.GuildGroups enum.";

std::string Help(const char* description, const char* usage)
{
    return fmt::format("{0}\nUsage: {1}", description, usage);
}

// A whole number and nothing else.
std::optional<int32_t> WholeNumber(const std::string& text)
{
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    // Parsing stops at the first character that is not part of the number, so "12x" ends before
    // the end of the text and is refused. A value too large for 32 bits sets the error instead.
    if (error != std::errc{} || at != end || text.empty())
        return std::nullopt;
    return value;
}

} // namespace

std::string GuildConsoleCommands::GuildJoin(GuildManager& manager, const std::vector<std::string>& args)
{
    if (args.empty())
        return Help(JoinDescription, JoinUsage);
    std::optional<G> group = GuildGroupNames::Parse(args[0]);
    if (!group)
        return NotAGroup;
    // Membership is tested by group, before any faction id is read, so a second order of a group
    // already joined is refused.
    if (manager.HasJoined(*group))
        return "Already a member.";
    // These two groups need a faction id to say which order is meant; other groups pass 0.
    if (*group == G::HolyOrder || *group == G::KnightlyOrder)
    {
        if (args.size() < 2)
            return "Need a faction id for temples & knightly orders.";
        std::optional<int32_t> factionId = WholeNumber(args[1]);
        if (!factionId)
            return "Faction id must be a whole number.";
        GuildManager::GuildPtr guild;
        try
        {
            guild = manager.JoinGuild(*group, *factionId);
        }
        catch (const std::out_of_range& error)
        {
            // An out_of_range thrown for the id becomes the reply, so a mistyped number does not
            // escape the command.
            return error.what();
        }
        if (!guild)
            return "No guild of that group can be joined.";
        // JoinGuild only hands over the guild here; the membership is entered by this separate
        // call, after the null check.
        manager.AddMembership(*group, guild);
        return "Guild joined.";
    }
    GuildManager::GuildPtr guild = manager.JoinGuild(*group, 0);
    if (!guild)
        return "No guild of that group can be joined.";
    manager.AddMembership(*group, guild);
    return "Guild " + args[0] + " joined.";
}

std::string GuildConsoleCommands::GuildRank(GuildManager& manager, const std::vector<std::string>& args)
{
    if (args.size() != 2)
        return Help(RankDescription, RankUsage);
    std::optional<G> group = GuildGroupNames::Parse(args[0]);
    if (!group)
        return NotAGroup;
    if (!manager.HasJoined(*group))
        return "Not a member of that guild.";
    std::optional<int32_t> rank = WholeNumber(args[1]);
    // The range also keeps the index into rankReqReputation valid. Rank 0 is left out; it is what
    // Guild::Join gives.
    if (!rank || *rank < 1 || *rank > 9)
        return "Rank must be between 1 and 9.";
    GuildManager::GuildPtr guild = manager.GetGuild(*group, 0);
    PlayerEntity* player = PlayerEntity::Current();
    if (player)
    {
        // Moves reputation to exactly what the rank requires, up or down: for rank 4, which needs
        // 40, a reputation of 15 changes by 25 and one of 55 by -15. Without this the next
        // UpdateRank could undo the rank on reputation alone. Skills are not touched, so they can
        // still lower it.
        const int32_t change = Guild::rankReqReputation[static_cast<size_t>(*rank)] - guild->GetReputation(*player);
        player->FactionData().ChangeReputation(guild->GetFactionId(), change, true);
    }
    // SetRank leaves the day of the last change as it was, so the 28 day wait is not restarted.
    guild->SetRank(*rank);
    return "Rank & reputation updated.";
}

void GuildConsoleCommands::RegisterCommands()
{
    try
    {
        ConsoleCommandsDatabase::RegisterCommand("guildjoin", JoinDescription, JoinUsage,
                                                 [](const std::vector<std::string>& args) {
                                                     return GuildJoin(GuildManager::Instance(), args);
                                                 });
        ConsoleCommandsDatabase::RegisterCommand("guildrank", RankDescription, RankUsage,
                                                 [](const std::vector<std::string>& args) {
                                                     return GuildRank(GuildManager::Instance(), args);
                                                 });
    }
    catch (const std::exception& error)
    {
        // A failure is logged and goes no further. If the first registration throws, the second
        // command is not registered either.
        Log::Error(fmt::format("Error registering GuildManager console commands: {0}", error.what()));
    }
}

} // namespace km
