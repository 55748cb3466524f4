#pragma once

#include <functional>
#include <optional>
#include <string>

namespace km {

class HookLedger;
class IGuild;

// What the trade window asks of the guilds, which are not in the game yet.
// With nothing registered a guild has no faction (so no guild holiday
// applies) and no title for the player (the confirmation texts use the
// player's first name).
struct TradeServices
{
    // --- the guilds (social) ---
    // The faction id of the guild.
    static std::function<int32_t(IGuild& guild)> GuildFactionId;
    // The guild's title for the player; none when it has none.
    static std::function<std::optional<std::string>(IGuild& guild)> GuildTitle;

    // The registered answers, or the defaults above.
    static int32_t FactionOf(IGuild* guild);
    static std::optional<std::string> TitleIn(IGuild* guild);

    // Lists every hook with whether it is registered (the hook ledger).
    static void ListHooks(HookLedger& ledger);
    // Unregisters everything (used between tests).
    static void Reset();
};

} // namespace km
