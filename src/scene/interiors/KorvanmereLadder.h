#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace km {

// On the ladder model of an interior: activating it takes the player to the
// top of the ladder, or down to its foot.
class KorvanmereLadder : public Component
{
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<KorvanmereLadder>(*this); }

    // Nothing unless the player is inside a building. Below the top marker
    // the player goes up; above the bottom marker, down; then stands again.
    void ClimbLadder();
};

} // namespace km
