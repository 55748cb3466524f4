#include "utility/ConstrainRotation.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"

namespace km {

// LateUpdate runs after every Update of the frame, so a parent turned in
// its Update is already where it ends the frame.
void ConstrainRotation::LateUpdate()
{
    transform().SetRotation(Quaternion::identity());
}

} // namespace km
