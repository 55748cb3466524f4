#pragma once

#include <string_view>

namespace km {

// Log messages tagged with the tool-kit version ("KMKIT 1.9.2: ..."). The
// content root's LogMessage forwards here.
class KitLog
{
public:
    // Writes "KMKIT {version}: {message}" to the engine log as an ordinary
    // message. The flag only matters to editing tools; the game writes every call.
    static void LogMessage(std::string_view message, bool showInEditor = false);
};

} // namespace km
