#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace km {

// Marks a model of the automap's geometry copy of a dungeon block or an
// interior; the automap finds and draws the models through it.
class AutomapModel : public Component
{
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<AutomapModel>(*this); }
};

} // namespace km
