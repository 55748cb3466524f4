/*
 * Answers text macros from the spell book window's current trade and building data, and from the
 * current player.
 */
#include "windows/services/spells/SpellbookMacroDataSource.h"

#include "rules/player/PlayerEntity.h"
#include "windows/services/spells/KorvanmereSpellBookWindow.h"

namespace km {

std::optional<std::string> SpellbookMacroDataSource::Amount() { return std::to_string(window.GetTradePrice()); }

std::optional<std::string> SpellbookMacroDataSource::ShopName() { return window.BuildingDiscoveryData().displayName; }

std::optional<std::string> SpellbookMacroDataSource::GuildTitle()
{
    const PlayerEntity* player = PlayerEntity::Current();
    if (!player)
        return std::string();
    const std::string& name = player->Name();
    // Without a space, find gives npos and substr returns the whole name; "Bren Tal" gives "Bren".
    return name.substr(0, name.find(' '));
}

} // namespace km
