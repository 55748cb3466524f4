#pragma once

#include "engine/physics/RaycastHit.h"

namespace km {

// A component that takes the player's click itself: any component of a hit
// object that implements this gets the activation ray's hit, at any
// distance, after every built-in handler (mods use it).
class IPlayerActivable
{
public:
    virtual ~IPlayerActivable() = default;

    virtual void Activate(const RaycastHit& hit) = 0;
};

} // namespace km
