#pragma once

#include "engine/scene/Component.h"

namespace km {

// Where the game hears from: put one on the main camera. The first active
// and enabled listener is used; without one the listener stays at the
// origin looking along +z.
class AudioListener final : public Component
{
public:
    AudioListener();
    ~AudioListener() override;
};

} // namespace km
