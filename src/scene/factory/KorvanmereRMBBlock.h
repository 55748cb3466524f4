#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace km {

// Marks the root object of a town block. Door searches find the block a
// door belongs to through it; the town block template carries one.
class KorvanmereRMBBlock : public Component
{
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<KorvanmereRMBBlock>(*this); }
};

} // namespace km
