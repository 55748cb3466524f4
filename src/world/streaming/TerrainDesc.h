#pragma once

#include "engine/scene/Handle.h"

#include <cstdint>

namespace km {

class SceneObject;

// One slot of the streaming world's tile pool: the tile and nature-batch
// objects (made once, reused for any map pixel), the map pixel it shows
// and what is still to be built for it.
struct TerrainDesc
{
    bool active = false;         // in use and shown
    bool updateData = false;     // heights and ground tiles must be rebuilt
    bool updateNature = false;   // nature sprites must be laid out
    bool updateLocation = false; // the location must be built
    bool hasLocation = false;    // the map pixel holds a location
    Handle<SceneObject> terrainObject;
    Handle<SceneObject> billboardBatchObject;
    int32_t mapPixelX = 0;
    int32_t mapPixelY = 0;
};

} // namespace km
