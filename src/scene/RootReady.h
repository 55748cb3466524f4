#pragma once

#include "core/content/KorvanmereCore.h"
#include "engine/scene/Handle.h"

namespace km {

// The readiness check of the scene components: finds the content root on
// first use and, when it is not ready, logs `notReadyMessage` through it.
inline bool RootReady(Handle<KorvanmereCore>& kmCore, const char* notReadyMessage)
{
    if (!kmCore)
        kmCore = KorvanmereCore::Instance();
    if (kmCore->IsReady())
        return true;
    KorvanmereCore::LogMessage(notReadyMessage);
    return false;
}

} // namespace km
