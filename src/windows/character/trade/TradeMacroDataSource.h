#pragma once

#include "text/macros/MacroDataSource.h"

namespace km {

class KorvanmereTradeWindow;

// The trade window's answers to the confirmation texts: the price, the
// shop's name and the guild's title for the player (the player's first
// name outside a guild).
class TradeMacroDataSource : public MacroDataSource
{
public:
    explicit TradeMacroDataSource(KorvanmereTradeWindow& window) : window(window) {}

    std::optional<std::string> Amount() override;
    std::optional<std::string> ShopName() override;
    std::optional<std::string> GuildTitle() override;

private:
    KorvanmereTradeWindow& window;
};

} // namespace km
