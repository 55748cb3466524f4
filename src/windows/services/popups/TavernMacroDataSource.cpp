/*
 * Answers the tavern texts from the window's current state, giving price and hours as decimal
 * digits.
 */
#include "windows/services/popups/TavernMacroDataSource.h"

#include "rules/player/PlayerEntity.h"
#include "windows/services/popups/KorvanmereTavernWindow.h"

namespace km {

std::optional<std::string> TavernMacroDataSource::Amount() { return std::to_string(window.TradePrice()); }

std::optional<std::string> TavernMacroDataSource::RoomHoursLeft()
{
    // Without a rented room a null pointer is passed on.
    const std::optional<RoomRental_v1>& room = window.RentedRoom();
    return std::to_string(PlayerEntity::GetRemainingHours(room ? &*room : nullptr));
}

} // namespace km
