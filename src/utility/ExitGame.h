#pragma once

#include "engine/scene/Component.h"

namespace km {

// Quits the application in a frame in which Escape was pressed.
class ExitGame : public Component
{
protected:
    void Update() override;
};

} // namespace km
