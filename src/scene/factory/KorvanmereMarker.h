#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>

namespace km {

// Marks a place by a 64-bit id; quest items are put where their marker stands.
class KorvanmereMarker : public Component
{
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<KorvanmereMarker>(*this); }

    uint64_t MarkerID = 0;
};

} // namespace km
