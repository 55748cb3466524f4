/*
 * Moves the player between the two ladder markers nearest to them, which come from the interior
 * found among this object's parents, and goes by height alone to choose the direction.
 */
#include "scene/interiors/KorvanmereLadder.h"

#include "core/game/GameManager.h"
#include "engine/scene/SceneObject.h"
#include "scene/dungeons/DungeonServices.h"
#include "scene/interiors/KorvanmereInterior.h"

namespace km {

void KorvanmereLadder::ClimbLadder()
{
    if (!DungeonServices::PlayerInsideBuilding())
        return;
    SceneObject* player = GameManager::Instance()->PlayerObject();
    const KorvanmereInterior* interior = sceneObject().GetComponentInParent<KorvanmereInterior>();
    if (!player || !interior)
        return;
    const Vector3 p = player->transform().position();
    using Types = KorvanmereInterior::InteriorMarkerTypes;
    Vector3 bottom, top;
    const bool hasBottom = interior->FindClosestMarker(bottom, Types::LadderBottom, p);
    const bool hasTop = interior->FindClosestMarker(top, Types::LadderTop, p);
    // The top is tested first, so a player standing between the two heights goes up. Only one at
    // or above the top, or with no top marker, is sent down.
    if (hasTop && p.y < top.y)
        player->transform().SetPosition(top);
    else if (hasBottom && p.y > bottom.y)
        player->transform().SetPosition(bottom);
    else
        return;
    if (DungeonServices::FixStanding)
        DungeonServices::FixStanding(0.0f, 0.0f);
}

} // namespace km
