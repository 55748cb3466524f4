#pragma once

#include "engine/math/Vector3.h"
#include "player/transitions/WorldContext.h"

namespace km {

class SceneObject;

// Where saved things go back to in the streamed exterior, whose origin moves
// with the player. A record saved in the exterior (`savedExterior`) moves
// only up or down by the change of the world's vertical offset; any other
// record is placed at its position plus the whole current offset.
Vector3 ExteriorPosition(const Vector3& savedPosition, const Vector3& savedCompensation,
                         const Vector3& currentCompensation, bool savedExterior);

// The world context of an object from its parents: Nothing without a
// parent, Interior under a building interior, else Dungeon under a
// dungeon, else Exterior.
WorldContext ContextFromParents(const SceneObject& object);

// The streaming world's offset from the world origin (zero without one).
Vector3 CurrentWorldCompensation();

} // namespace km
