#pragma once

#include "engine/scene/Component.h"

namespace km {

// Captures the pointer while the mouse look wants it (playing, looking
// around, no cursor mode) and releases it otherwise.
class PointerCaptureManager : public Component
{
protected:
    void LateUpdate() override;
    void OnDisable() override;
};

} // namespace km
