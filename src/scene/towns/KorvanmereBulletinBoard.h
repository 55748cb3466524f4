#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace km {

// Marks a town's bulletin board (model 41739): activating it shows the
// town's news and rumours.
class KorvanmereBulletinBoard : public Component
{
public:
    static constexpr uint32_t ModelID = 41739;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<KorvanmereBulletinBoard>(*this); }
};

} // namespace km
