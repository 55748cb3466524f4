/*
 * Puts the null test for a missing guild in one place, so callers can pass their pointer
 * unchecked.
 */
#include "windows/character/trade/TradeServices.h"

#include "social/guilds/IGuild.h"

namespace km {

int32_t TradeServices::FactionOf(IGuild* guild)
{
    return guild ? guild->GetFactionId() : 0;
}

std::optional<std::string> TradeServices::TitleIn(IGuild* guild)
{
    return guild ? std::optional<std::string>(guild->GetTitle()) : std::nullopt;
}

} // namespace km
