/*
 * Turns the player's place into a colour boost place and hands that mapping to the engine as its
 * provider.
 */
#include "scene/retro/ColorBoostRenderer.h"

#include "core/game/GameServices.h"

namespace km {

ColorBoost::Place ColorBoostRenderer::PlaceOf(const PlayerPlace& place)
{
    // Tested first, so a dungeon wins if both flags are set.
    if (place.insideDungeon)
        return ColorBoost::Place::Dungeon;
    if (place.insideBuilding)
        return ColorBoost::Place::Interior;
    return ColorBoost::Place::Exterior;
}

void ColorBoostRenderer::Install()
{
    ColorBoost::PlaceProvider() = [] { return PlaceOf(GameServices::Place()); };
}

} // namespace km
