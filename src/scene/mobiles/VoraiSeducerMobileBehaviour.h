#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace km {

class IEnemyCombatState;
class MobileUnit;

// Beside the vorai seducer's sprite: starts its transformation once it has
// targeted the player for eight seconds in all, or at once when hurt, and
// starts it again when another state interrupted it.
class VoraiSeducerMobileBehaviour : public Component
{
public:
    static constexpr float secondsToTransform = 8.0f;

    float TransformCountdown() const { return transformCountdown; }
    bool TransformStarted() const { return transformStarted; }

protected:
    void Update() override;

private:
    void StartTransformation();

    Handle<MobileUnit> enemyMobile;
    IEnemyCombatState* enemyEntity = nullptr;
    float transformCountdown = secondsToTransform;
    bool transformStarted = false;
    bool searched = false;
};

} // namespace km
