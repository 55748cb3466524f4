#pragma once

#include <optional>
#include <string>

namespace km {

class IGuild;

// What the trade window asks of the guild of its building: with no guild
// there is no faction (so no guild holiday applies) and no title for the
// player (the confirmation texts use the player's first name).
struct TradeServices
{
    // The faction id of the guild; 0 without one.
    static int32_t FactionOf(IGuild* guild);
    // The guild's title for the player; none without a guild.
    static std::optional<std::string> TitleIn(IGuild* guild);
};

} // namespace km
