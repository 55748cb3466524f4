/*
 * Hands the popup's vorai name to the text macros on each request.
 */
#include "windows/services/popups/WitchCovenMacroDataSource.h"

#include "windows/services/popups/KorvanmereQuestPopupWindow.h"

namespace km {

std::optional<std::string> WitchCovenMacroDataSource::Vorai() { return popup.VoraiName(); }

} // namespace km
