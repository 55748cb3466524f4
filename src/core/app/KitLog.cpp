/*
 * Passes the message as a format argument, so braces inside it reach the engine log unchanged.
 */
#include "core/app/KitLog.h"

#include "core/app/VersionInfo.h"
#include "engine/Log.h"

#include <fmt/format.h>

namespace km {

void KitLog::LogMessage(std::string_view message, bool /*showInEditor*/)
{
    Log::Message(fmt::format("KMKIT {0}: {1}", VersionInfo::KorvanmereToolsForSceneVersion, message));
}

} // namespace km
