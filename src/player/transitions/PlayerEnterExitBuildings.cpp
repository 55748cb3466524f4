// Entering a building through its street door and leaving it again.
#include "player/transitions/PlayerEnterExit.h"

#include "core/content/ContentServices.h"
#include "engine/Log.h"
#include "engine/routine/WaitForEndOfFrame.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "player/transitions/EnterExitServices.h"
#include "player/transitions/FadeBehaviour.h"
#include "scene/QuestServices.h"
#include "scene/actions/ActionServices.h"
#include "scene/doors/KorvanmereStaticDoors.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/interiors/KorvanmereInterior.h"
#include "scene/readers/ClimateSwaps.h"
#include "scene/towns/KorvanmereLocation.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorld.h"

#include <exception>

namespace km {

namespace {

// The height above an enter marker at which a player without an inner
// door to stand before comes in, in controller heights.
constexpr float enterMarkerHeight = 0.6f;
// How far before the inner door the player stands, beyond its radius.
constexpr float innerDoorGap = 0.4f;
constexpr float fadeInAfterEntry = 0.5f;

} // namespace

// Runs one way in for both a walk through a street door and a direct start. With a doorOwner its
// transform is stamped on the door; with null, as StartBuildingInterior passes, entryDoor must
// already carry its owner's position and rotation. Returns true once the player stands inside. A
// false from the component check leaves the street as it was, while later failures go through
// BuildingTransitionFailed, which puts the street back.
bool PlayerEnterExit::TransitionInterior(Transform* doorOwner, const StaticDoor& entryDoor, bool doFade, bool start)
{
    lastInteriorStartFlag = start;
    if (!ReferenceComponents())
        return false;

    // A copy, because the owner's position and rotation are written into it while the caller's
    // door stays unchanged.
    StaticDoor door = entryDoor;
    if (doorOwner)
    {
        door.ownerPosition = doorOwner->position();
        door.ownerRotation = doorOwner->rotation();
    }

    StreamingWorld* world = World();
    PlayerGPS* gps = GPS();
    // On a start no street is being left, so nothing is cached or taken out of the registry.
    // Otherwise Cache has to run before DeregisterAll, while the street's objects are still
    // registered and their states can be saved under the world's scene name.
    if (!start)
    {
        if (world)
            EnterExitServices::Cache(world->SceneName());
        EnterExitServices::DeregisterAll(true);
        if (world)
            world->ClearStatefulLooseObjects();
    }
    if (gps)
        EnterExitServices::SetLocationKey(gps->CurrentRegionIndex(), gps->CurrentLocationIndex());

    RaiseOnPreTransitionEvent(TransitionType::ToBuildingInterior, door);
    EnterExitServices::DropExpiredRentals();

    ClimateBases climate = ClimateBases::Temperate;
    if (KorvanmereLocation* location = OverrideLocation.Get())
        climate = location->Summary().Climate;
    else if (gps)
        climate = ClimateSwaps::FromAPIClimateBase(gps->ClimateSettings().ClimateType);

    const KMLocation location = gps ? gps->CurrentLocation() : KMLocation{};
    SceneObject* object = SceneObject::Create(KorvanmereInterior::GetSceneName(location, door));
    KorvanmereInterior* newInterior = object->AddComponent<KorvanmereInterior>();
    // Set before the layout runs, so a layout that fails leaves this pointing at a half-built
    // interior; BuildingTransitionFailed resets it for that reason.
    interior = newInterior;
    try
    {
        // A layout may throw for a building that can't be built. The player then gets a HUD line,
        // the log gets the exception, and the entry ends as a failed transition instead of leaving
        // the player between two scenes.
        newInterior->DoLayout(doorOwner, door, climate, buildingDiscoveryData);
    }
    catch (const std::exception& error)
    {
        ShowHUDText(ContentServices::LocalizedText("thisHouseHasNothingOfValue"), defaultHUDDelay);
        Log::Exception(error);
        return BuildingTransitionFailed(*object, start);
    }

    // Column 3 of the building matrix is its translation, added to the owner's position. The
    // interior is put in place before the searches below, as their results become the player's
    // world position.
    newInterior->transform().SetPosition(door.ownerPosition + Vector3(door.buildingMatrix.GetColumn(3)));
    newInterior->transform().SetRotation(SceneObjectHelper::QuaternionFromMatrix(door.buildingMatrix));

    // The player comes in before the inner door nearest the enter marker,
    // else above the marker.
    const Vector3 doorPosition = KorvanmereStaticDoors::GetDoorPosition(door);
    Vector3 marker;
    const bool hasMarker = newInterior->FindClosestEnterMarker(doorPosition, marker);
    // Without an enter marker the street door itself is the point from which the nearest inner
    // door is sought. With neither an inner door nor a marker there is no place to stand, and the
    // entry fails.
    const Vector3 reference = hasMarker ? marker : doorPosition;
    Vector3 spot;
    Vector3 innerDoor;
    Vector3 innerNormal;
    // The player is set off along the door's normal by the controller radius plus the gap: a
    // radius of 0.35 gives 0.75 from the door. With a marker alone, a controller 1.8 high comes in
    // 1.08 above it.
    if (newInterior->FindClosestInteriorDoor(reference, innerDoor, innerNormal))
        spot = innerDoor + innerNormal * (ControllerRadius() + innerDoorGap);
    else if (hasMarker)
        spot = marker + Vector3::up() * (ControllerHeight() * enterMarkerHeight);
    else
        return BuildingTransitionFailed(*object, start);

    // Collects the doors through which the player may come out again, for
    // BuildingTransitionExteriorLogic to search. Both failure returns lie above, so a failed entry
    // leaves the earlier list untouched.
    if (const KorvanmereStaticDoors* streetDoors = newInterior->ExteriorDoors(); streetDoors && doorOwner)
    {
        exteriorDoors.clear();
        for (StaticDoor street : streetDoors->Doors)
        {
            // The interior's exterior doors may include those of other buildings; a door with
            // another record index would let the player out at the wrong house.
            if (street.recordIndex != door.recordIndex)
                continue;
            street.ownerPosition = doorOwner->position();
            street.ownerRotation = doorOwner->rotation();
            exteriorDoors.push_back(street);
        }
    }

    if (SceneObject* parent = InteriorParent.Get())
        object->transform().SetParent(&parent->transform());

    // Copied into the player's own state, which BuildingTransitionExteriorLogic sets back to None
    // and 0 on the way out.
    const KMLocation::BuildingData building = newInterior->BuildingData();
    buildingType = building.BuildingType;
    factionID = building.FactionId;

    transform().SetPosition(spot);
    // The floor is found once the interior's colliders are in the world.
    EnableInteriorParent(true);
    SetStanding();

    SceneObjectHelper::AddQuestResourceObjects(SiteTypes::Building, &newInterior->transform(),
                                               newInterior->EntryDoor().buildingKey, true, true, true);
    // The object's name is the key under which BuildingTransitionExteriorLogic caches the interior
    // on leaving, so a later visit gets back the states of the last one. A start skips this, just
    // as it skipped caching the street.
    if (!start)
        EnterExitServices::Restore(object->name());
    // Raised after the player has been moved and the states restored, so listeners find the
    // finished interior.
    RaiseOnTransitionInteriorEvent(door, newInterior);
    if (doFade)
        if (FadeBehaviour* screenFade = Fade())
            screenFade->FadeHUDFromBlack(fadeInAfterEntry);
    return true;
}

// Undoes a failed entry and returns false, so TransitionInterior can return its result directly.
// The start flag must be the one the entry ran with: it tells whether the street was cached and
// deregistered and so needs putting back.
bool PlayerEnterExit::BuildingTransitionFailed(SceneObject& newInterior, bool start)
{
    Object::Destroy(&newInterior);
    // TransitionExterior tests this reference, so it must not go on naming the destroyed interior.
    interior.Reset();
    // The street stays: its objects go back into the registry and get the
    // states cached a moment ago, before anyone hears of the failure.
    if (!start)
    {
        if (SceneObject* street = ExteriorParent.Get())
            EnterExitServices::RegisterAll(*street);
        if (StreamingWorld* world = World())
            EnterExitServices::Restore(world->SceneName());
    }
    RaiseOnFailedTransition(TransitionType::ToBuildingInterior);
    return false;
}

bool PlayerEnterExit::StartBuildingInterior(const KMLocation&, const StaticDoor& exteriorDoor, bool start)
{
    lastInteriorStartFlag = start;
    if (PlayerGPS* gps = GPS())
        gps->DiscoverBuilding(exteriorDoor.buildingKey);
    // No owner is given and no fade is asked for. The building has been reported as discovered by
    // now, even if this entry fails.
    return TransitionInterior(nullptr, exteriorDoor, false, start);
}

// Does nothing unless the player is inside an interior. With a fade the move happens in a routine
// at the end of the frame, so the player still counts as inside when this returns.
void PlayerEnterExit::TransitionExterior(bool doFade)
{
    if (!ReferenceComponents() || !interior || !isPlayerInside)
        return;
    if (doFade)
        StartRoutine(FadedExit(&PlayerEnterExit::BuildingTransitionExteriorLogic));
    else
        BuildingTransitionExteriorLogic();
}

// Shared by the building and dungeon exits, which differ just in the member function handed in.
Routine PlayerEnterExit::FadedExit(void (PlayerEnterExit::*exitLogic)())
{
    if (FadeBehaviour* screenFade = Fade())
        screenFade->SmashHUDToBlack();
    // The black screen is drawn over the place being left before anything
    // moves.
    co_await WaitForEndOfFrame{};
    (this->*exitLogic)();
    FadeInAfterExit();
}

void PlayerEnterExit::FadeInAfterExit()
{
    FadeBehaviour* screenFade = Fade();
    if (!screenFade)
        return;
    const StreamingWorld* world = World();
    screenFade->FadeHUDFromBlack(world && world->IsInit() ? 0.7f : 1.5f);
}

void PlayerEnterExit::BuildingTransitionExteriorLogic()
{
    RaiseOnPreTransitionEvent(TransitionType::ToBuildingExterior);
    // Saved while the interior is still in place, before the exterior is switched on.
    if (KorvanmereInterior* current = interior.Get())
        EnterExitServices::Cache(current->sceneObject().name());

    StreamingWorld* world = World();
    StaticDoor closest;
    // The player's position inside picks the door: in a house with two street doors, the one
    // nearer to the player is the one used.
    const Vector3 doorPosition = KorvanmereStaticDoors::FindClosestDoor(transform().position(), exteriorDoors, closest);
    const Vector3 normal = KorvanmereStaticDoors::GetDoorNormal(closest);
    Vector3 outside = doorPosition + normal * (ControllerRadius() * 3.0f);

    // Comes before StandingPointBelow, which needs the street back in the world to find the ground
    // there.
    EnableExteriorParent(true);
    // The door's point is the middle of its quad, above the street: the
    // player comes out standing on what lies below it (within the door's
    // height), not dropped from there.
    if (const std::optional<Vector3> standing = StandingPointBelow(outside, closest.size.y))
        outside = *standing;
    // The player isn't moved here; the streaming world gets the point, three controller radii out
    // from the door, and does the placing.
    if (world)
        world->SetAutoReposition(RepositionMethods::Offset, outside);
    isPlayerInside = false;
    isPlayerInsideOpenShop = false;
    isPlayerInsideTavern = false;
    playerTeleportedIntoDungeon = false;
    buildingType = KMLocation::BuildingTypes::None;
    factionID = 0;
    // Counterpart of the Cache call made on entry, under the same scene name. It and the event
    // come after the flags are cleared, so listeners already see the player as outside.
    if (world)
        EnterExitServices::Restore(world->SceneName());
    RaiseOnTransitionExteriorEvent();
}

} // namespace km
