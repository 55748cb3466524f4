/*
 * Shifts an object, and on request its world-space particles, by the offset of a floating origin
 * event. OnEnable registers UpdatePosition and OnDisable gives the connection up, so shifts during
 * a disabled spell are not made up for.
 */
#include "world/streaming/PositionUpdate.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "world/streaming/FloatingOrigin.h"

namespace km {

void PositionUpdate::OnEnable()
{
    subscription = FloatingOrigin::OnPositionUpdate().Add([this](const Vector3& offset) { UpdatePosition(offset); });
}

void PositionUpdate::OnDisable() { subscription = Connection(); }

void PositionUpdate::UpdatePosition(const Vector3& offset)
{
    if (updateTransform)
        transform().SetPosition(transform().position() + offset);
    // An inactive object has its transform moved above all the same; just its particles are left
    // alone.
    if (!updateParticles || !sceneObject().activeInHierarchy())
        return;
    // Particles simulated in local space move with their system already.
    for (ParticleSystem* system : sceneObject().AllInDescendants<ParticleSystem>(true))
    {
        if (system->simulationSpace() != ParticleSimulationSpace::World)
            continue;
        for (Particle& particle : system->particles())
            particle.position += offset;
    }
}

} // namespace km
