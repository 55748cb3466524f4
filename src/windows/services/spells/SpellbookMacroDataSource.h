#pragma once

#include "text/macros/MacroDataSource.h"

namespace km {

class KorvanmereSpellBookWindow;

// The spell shop's answers to its offer texts: the trade price ("%a"), the
// shop's name ("%cpn") and the player's first name ("%lev", "%pct").
class SpellbookMacroDataSource : public MacroDataSource
{
public:
    explicit SpellbookMacroDataSource(KorvanmereSpellBookWindow& window) : window(window) {}

    std::optional<std::string> Amount() override;
    std::optional<std::string> ShopName() override;
    std::optional<std::string> GuildTitle() override;

private:
    KorvanmereSpellBookWindow& window;
};

} // namespace km
