/*
 * Answers each text request from the window's state at that moment and keeps no copy, so the
 * answers follow the deal.
 */
#include "windows/character/trade/TradeMacroDataSource.h"

#include "rules/player/PlayerEntity.h"
#include "windows/character/trade/KorvanmereTradeWindow.h"
#include "windows/character/trade/TradeServices.h"

namespace km {

std::optional<std::string> TradeMacroDataSource::Amount()
{
    return std::to_string(window.GetTradePrice());
}

std::optional<std::string> TradeMacroDataSource::ShopName()
{
    return window.BuildingDiscoveryData().displayName;
}

std::optional<std::string> TradeMacroDataSource::GuildTitle()
{
    if (window.Guild())
        if (std::optional<std::string> title = TradeServices::TitleIn(window.Guild()))
            return title;
    const PlayerEntity* player = window.GetPlayerEntity();
    if (!player)
        return std::string();
    const std::string& name = player->Name();
    // "Mara Venn" gives "Mara"; without a space find returns npos and substr keeps the whole name.
    return name.substr(0, name.find(' '));
}

} // namespace km
