/*
 * The empty body lets a subclass ignore contacts without overriding anything.
 */
#include "scene/actions/PlayerCollisionHandler.h"

namespace km {

void PlayerCollisionHandler::OnCharacterCollided(const ControllerColliderHit&, Transform&)
{
}

} // namespace km
