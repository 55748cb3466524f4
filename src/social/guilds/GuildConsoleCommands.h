#pragma once

#include <string>
#include <vector>

namespace km {

class GuildManager;

// The developer commands "guildjoin" and "guildrank" over a guild manager.
struct GuildConsoleCommands
{
    // Both commands ask the game's manager of the moment they run.
    static void RegisterCommands();

    static std::string GuildJoin(GuildManager& manager, const std::vector<std::string>& args);
    static std::string GuildRank(GuildManager& manager, const std::vector<std::string>& args);
};

} // namespace km
