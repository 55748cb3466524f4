#pragma once

#include "classic_data/world/KMLocation.h"
#include "classic_data/world/KMRegion.h"

#include <cstdint>
#include <functional>

namespace km {

class IPositionTracker;
class SceneObject;
class Transform;

// What scene code asks of the streamed exterior world above it: the
// position tracker's place of the player and the streaming world's objects.
// The tracker registers itself when it is made; the streaming world
// registers its part. With nothing registered: the default climate, no
// location (type None, map id -1, outside any rectangle), no loose-object
// tracking, no location object and no streaming target.
struct StreamedWorld
{
    // --- the position tracker ---
    // The live tracker; nullptr while there is none.
    static std::function<IPositionTracker*()> GetPositionTracker;
    static IPositionTracker* PositionTracker();

    static KMLocation::ClimateSettings CurrentClimateSettings();
    static KMLocation CurrentLocation();
    static bool HasCurrentLocation();
    static KMRegion::LocationTypes CurrentLocationType();
    static int32_t CurrentMapID();
    static bool IsPlayerInLocationRect();

    // --- the streaming world ---
    // Ties an object to a map pixel (-1, -1: the current one), so that it is
    // destroyed when the pixel leaves the streamed square; with setParent
    // the object moves under the streaming target. Stateful objects go when
    // the player enters an interior.
    static std::function<void(SceneObject& object, bool statefulObj, int32_t mapPixelX, int32_t mapPixelY,
                              bool setParent)>
        LooseObjectTracker;
    // The location object of the player's map pixel.
    static std::function<SceneObject*()> PlayerLocationObjectSource;
    // The parent of every streamed object.
    static std::function<Transform*()> StreamingTargetSource;

    // Nothing without a streaming world.
    static void TrackLooseObject(SceneObject& object, bool statefulObj, int32_t mapPixelX, int32_t mapPixelY,
                                 bool setParent);
    // nullptr without a streaming world or location object.
    static SceneObject* GetPlayerLocationObject();
    // nullptr without a streaming world.
    static Transform* StreamingTarget();

    // Unregisters everything (used between tests).
    static void Reset();
};

} // namespace km
