/*
 * Fetches the vorai's name from the popup at each call and keeps no copy.
 */
#include "windows/services/popups/GuildServiceMacroDataSource.h"

#include "windows/services/popups/KorvanmereQuestPopupWindow.h"

namespace km {

std::optional<std::string> GuildServiceMacroDataSource::Vorai() { return popup.VoraiName(); }

} // namespace km
