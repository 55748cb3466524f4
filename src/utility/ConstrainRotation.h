#pragma once

#include "engine/scene/Component.h"

namespace km {

// Keeps its object upright: after each frame's updates its world rotation is
// the identity, whatever its parents do.
class ConstrainRotation : public Component
{
protected:
    void LateUpdate() override;
};

} // namespace km
