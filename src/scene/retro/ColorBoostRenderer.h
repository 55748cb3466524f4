#pragma once

#include "engine/render/PostProcessSettings.h"

namespace km {

struct PlayerPlace;

// The game's side of the colour boost. The engine's post-processing chain
// draws the effect (ColorBoost settings, one pass of
// "Korvanmere/PostProcess/ColorBoost" with _Radius, _Intensity and
// _DungeonFalloffIntensity); which of its scales applies depends on where
// the player is, and that the game tells it here.
class ColorBoostRenderer
{
public:
    // A dungeon, a building, or outdoors.
    static ColorBoost::Place PlaceOf(const PlayerPlace& place);
    // Makes the chain ask the player's place (GameServices::Place) each frame.
    static void Install();
};

} // namespace km
