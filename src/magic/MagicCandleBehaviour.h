#pragma once

#include "engine/Connection.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace km {

class SceneObject;

// The floating candle of the light spell, on the object made from the
// "MagicCandle" template (a point light and a collider). At its start it
// adds its sprite, turns its collider off and sets its light's shadows by
// the spell-shadow setting; every frame it drifts to a new random point
// within 0.125 of its resting place, one move every eighth of a second. It
// removes itself when a game is loaded or a new game begins; the light
// effect removes it when the spell ends. Main thread only.
class MagicCandleBehaviour : public Component
{
public:
    static constexpr const char* templateName = "MagicCandle";
    static constexpr int32_t candleArchive = 210;
    static constexpr int32_t candleRecord = 3;
    static constexpr float moveSpeed = 8.0f;
    static constexpr float driftRadius = 0.125f;

    // The template's builder: the light, the collider and this component.
    static void BuildTemplate(SceneObject& root);

    // Leaves both events and removes the candle's object (when it is still there).
    void DestroyCandle();
    // One frame's drift (what Update runs).
    void Drift(float deltaTime);

    const Vector3& StartLocalPosition() const { return startLocalPosition; }

protected:
    void Start() override;
    void Update() override;

private:
    Vector3 startLocalPosition;
    Vector3 lastOffsetPosition;
    Vector3 nextOffsetPosition;
    float moveAmount = 0.0f;
    Connection startLoad;
    Connection newGame;
};

} // namespace km
