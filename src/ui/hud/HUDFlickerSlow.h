#pragma once

#include "ui/hud/HUDFlickerBase.h"

namespace km {

// The slow dark pulse of a badly wounded player: alpha between 0.1 and 0.4
// at 0.2 a second, black, for as long as it is not timed out.
class HUDFlickerSlow : public HUDFlickerBase
{
public:
    void Init() override;
};

} // namespace km
