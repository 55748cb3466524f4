/*
 * Reads the price and the building's name from the cure window at each call, so the price must be
 * set before its text expands.
 */
#include "windows/services/popups/GuildServiceCureMacroDataSource.h"

#include "windows/services/popups/KorvanmereGuildServiceCureDisease.h"

namespace km {

std::optional<std::string> GuildServiceCureMacroDataSource::Amount() { return std::to_string(window.CuringCost()); }

std::optional<std::string> GuildServiceCureMacroDataSource::ShopName()
{
    return window.BuildingDiscoveryData().displayName;
}

} // namespace km
