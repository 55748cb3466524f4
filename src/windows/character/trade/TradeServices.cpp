#include "windows/character/trade/TradeServices.h"

#include "utility/HookLedger.h"

namespace km {

std::function<int32_t(IGuild&)> TradeServices::GuildFactionId;
std::function<std::optional<std::string>(IGuild&)> TradeServices::GuildTitle;

int32_t TradeServices::FactionOf(IGuild* guild)
{
    return guild && GuildFactionId ? GuildFactionId(*guild) : 0;
}

std::optional<std::string> TradeServices::TitleIn(IGuild* guild)
{
    return guild && GuildTitle ? GuildTitle(*guild) : std::nullopt;
}

void TradeServices::ListHooks(HookLedger& ledger)
{
    ledger.Add("GuildFactionId", GuildFactionId);
    ledger.Add("GuildTitle", GuildTitle);
}

void TradeServices::Reset()
{
    GuildFactionId = nullptr;
    GuildTitle = nullptr;
}

} // namespace km
