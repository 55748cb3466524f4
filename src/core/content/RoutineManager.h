#pragma once

#include "engine/scene/Component.h"

namespace km {

// The shared host on which code without a scene object of its own starts
// routines that resume on later frames. The first one created stays for the
// whole run; later ones destroy themselves. There is none until one is made.
class RoutineManager : public Component
{
public:
    // The host, or nullptr while none exists.
    static RoutineManager* Instance();

protected:
    void Awake() override;
};

} // namespace km
