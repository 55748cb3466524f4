/*
 * Holds the game's place callback and works out the colour boost's shader values for a place.
 */
#include "engine/render/PostProcessSettings.h"

namespace km {

std::function<ColorBoost::Place()>& ColorBoost::PlaceProvider()
{
    static std::function<Place()> provider;
    return provider;
}

// With the defaults, an interior gives intensity 0.5 x 1 = 0.5 and falloff 0.
ColorBoost::Values ColorBoost::For(Place place) const
{
    const float scale = place == Place::Dungeon    ? dungeonScale.value
                        : place == Place::Interior ? interiorScale.value
                                                   : exteriorScale.value;
    return {radius.value, scale * globalIntensity.value, place == Place::Dungeon ? dungeonFalloff.value : 0.0f};
}

} // namespace km
