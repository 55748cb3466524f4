#pragma once

#include "engine/math/Color.h"
#include "engine/render/SceneLighting.h"
#include "engine/scene/Handle.h"

namespace km {

class PostProcessLayer;

// The scene fog as the weather and the player's place set it: the weather's
// outdoor fog, an opaque black fog indoors, and the outdoor fog colour kept
// while the player is inside so that leaving gives it back.
class WeatherFog
{
public:
    // A fog of the scene, copied whole.
    struct FogSettings
    {
        FogMode fogMode = FogMode::Linear;
        float density = 0.0f;       // for the exponential modes
        float startDistance = 0.0f; // scene units, for the linear mode
        float endDistance = 0.0f;
        bool excludeSkybox = false; // the post-processing fog spares the sky
    };

    // The last outdoor fog applied.
    FogSettings currentOutdoorFogSettings;
    // The scene fog colour to give back on leaving; at first the scene's
    // fog colour when this object is made.
    Color previousOutdoorFogColor;
    // The main camera's post-processing; may be absent.
    Handle<PostProcessLayer> postProcessLayer;

    WeatherFog();

    // Applies a fog: indoors with an opaque black colour, outdoors keeping
    // the colour and remembering the settings as the current outdoor fog.
    void SetFog(const FogSettings& settings, bool isInteriorOrDungeonFog);
    // Going inside, by a door or by a load that lands inside: keeps the
    // outdoor fog colour (unless indoor fog is already on, whose black is
    // no colour to give back), then applies the indoor fog.
    void EnterIndoors(const FogSettings& indoorFog);
    // Leaving for the exterior: the current outdoor fog with the kept colour.
    void ExitToExterior();

    // The scene fog has the indoor black colour: from an indoor fog until
    // the next exit (an outdoor fog applied meanwhile keeps the colour).
    bool IsIndoorFog() const { return indoorFog; }

private:
    bool indoorFog = false;
};

} // namespace km
