/*
 * Answers scene code's questions about the exterior world by calling whatever has been put into
 * four static callback slots, so this code needs no direct link to the streaming world. The
 * location and climate queries go through PositionTracker() and use a fixed answer when it yields
 * nullptr; the object functions test their own slot. Calling an empty std::function throws, so
 * every slot is tested before it is called.
 */
#include "scene/StreamedWorld.h"

#include "classic_data/world/MapsFile.h"
#include "scene/IPositionTracker.h"

namespace km {

std::function<IPositionTracker*()> StreamedWorld::GetPositionTracker;
std::function<void(SceneObject&, bool, int32_t, int32_t, bool)> StreamedWorld::LooseObjectTracker;
std::function<SceneObject*()> StreamedWorld::PlayerLocationObjectSource;
std::function<Transform*()> StreamedWorld::StreamingTargetSource;

// The result is nullptr both when the slot is empty and when a registered callback has no tracker
// to give, so one test by the caller covers both cases.
IPositionTracker* StreamedWorld::PositionTracker()
{
    return GetPositionTracker ? GetPositionTracker() : nullptr;
}

KMLocation::ClimateSettings StreamedWorld::CurrentClimateSettings()
{
    const IPositionTracker* tracker = PositionTracker();
    return tracker ? tracker->ClimateSettings() : MapsFile::DefaultClimateSettings();
}

KMLocation StreamedWorld::CurrentLocation()
{
    const IPositionTracker* tracker = PositionTracker();
    return tracker ? tracker->CurrentLocation() : KMLocation();
}

bool StreamedWorld::HasCurrentLocation()
{
    const IPositionTracker* tracker = PositionTracker();
    return tracker && tracker->HasCurrentLocation();
}

KMRegion::LocationTypes StreamedWorld::CurrentLocationType()
{
    const IPositionTracker* tracker = PositionTracker();
    return tracker ? tracker->CurrentLocationType() : KMRegion::LocationTypes::None;
}

int32_t StreamedWorld::CurrentMapID()
{
    const IPositionTracker* tracker = PositionTracker();
    return tracker ? tracker->CurrentMapID() : -1;
}

bool StreamedWorld::IsPlayerInLocationRect()
{
    const IPositionTracker* tracker = PositionTracker();
    return tracker && tracker->IsPlayerInLocationRect();
}

// Without a callback the request is dropped silently and the object stays untied.
void StreamedWorld::TrackLooseObject(SceneObject& object, bool statefulObj, int32_t mapPixelX,
                                         int32_t mapPixelY, bool setParent)
{
    if (LooseObjectTracker)
        LooseObjectTracker(object, statefulObj, mapPixelX, mapPixelY, setParent);
}

SceneObject* StreamedWorld::GetPlayerLocationObject()
{
    return PlayerLocationObjectSource ? PlayerLocationObjectSource() : nullptr;
}

Transform* StreamedWorld::StreamingTarget()
{
    return StreamingTargetSource ? StreamingTargetSource() : nullptr;
}

// Assigning nullptr empties a slot, which brings the fallback answers back. A slot added to the
// struct has to be cleared here as well.
void StreamedWorld::Reset()
{
    GetPositionTracker = nullptr;
    LooseObjectTracker = nullptr;
    PlayerLocationObjectSource = nullptr;
    StreamingTargetSource = nullptr;
}

} // namespace km
