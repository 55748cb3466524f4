#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <memory>

namespace km {

class Light;
class SceneObject;

// On the dungeon light template: switches the light off while the player is
// more than about one block away (horizontally), checked every 0.4 s.
class DungeonLightHandler : public Component
{
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<DungeonLightHandler>(*this); }

    // Classic units.
    float UnscaledBlockRange = 2060.0f;
    float UpdateInSeconds = 0.4f;

    void CheckLight();

protected:
    void Start() override;
    void Update() override;

private:
    Handle<SceneObject> player;
    Handle<Light> light;
    float timer = 0.0f;
};

} // namespace km
