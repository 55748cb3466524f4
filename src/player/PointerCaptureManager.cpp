#include "player/PointerCaptureManager.h"

#include "player/CapturedInput.h"
#include "player/PlayerMouseLook.h"

namespace km {

void PointerCaptureManager::LateUpdate()
{
    const PlayerMouseLook* look = PlayerMouseLook::Current();
    const bool wanted = look && look->WantsPointerCapture();
    if (wanted != CapturedInput::IsPointerCaptured())
        CapturedInput::SetPointerCaptured(wanted);
}

void PointerCaptureManager::OnDisable()
{
    if (CapturedInput::IsPointerCaptured())
        CapturedInput::SetPointerCaptured(false);
}

} // namespace km
