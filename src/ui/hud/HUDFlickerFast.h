#pragma once

#include "ui/hud/HUDFlickerBase.h"

namespace km {

// The red flash after a hit: from alpha 0 up to 0.4 and back at 7 a
// second, red 0.3984, ending after seven reversals.
class HUDFlickerFast : public HUDFlickerBase
{
public:
    void Init() override;
};

} // namespace km
