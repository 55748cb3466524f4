/*
 * Picks one of the header's two version constants at run time, by asking for the platform.
 */
#include "core/app/VersionInfo.h"

#include "core/app/KorvanmereCoreApplication.h"

namespace km {

std::string_view VersionInfo::KorvanmereCoreVersionPlatformIndependent()
{
    return KorvanmereCoreApplication::IsMobilePlatform() ? KorvanmereCoreForAndroidVersion : KorvanmereCoreVersion;
}

} // namespace km
