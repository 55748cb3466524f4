#pragma once

#include "engine/Connection.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace km {

// Moves its object (and, on request, the live particles of its particle
// systems that simulate in world space) along with every shift of the
// floating origin, for objects that are not under the streaming target.
class PositionUpdate : public Component
{
public:
    bool updateTransform = true;
    bool updateParticles = false;

    void UpdatePosition(const Vector3& offset);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Connection subscription;
};

} // namespace km
