// Entering a dungeon by its entrance or at a marker, and leaving it again.
#include "player/transitions/PlayerEnterExit.h"

#include "core/content/IContentReader.h"
#include "core/content/KorvanmereCore.h"
#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "player/PlayerMouseLook.h"
#include "player/motor/MotorContext.h"
#include "player/transitions/FadeBehaviour.h"
#include "scene/QuestServices.h"
#include "scene/doors/KorvanmereStaticDoors.h"
#include "scene/dungeons/KorvanmereDungeon.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/towns/KorvanmereLocation.h"
#include "world/streaming/StreamingWorld.h"

#include <exception>

namespace km {

namespace {

// Measured in controller heights: with a height of 1.8 the player's centre goes 1.08 above the
// marker, and since half the body is 0.9, the feet start 0.18 clear of the floor.
constexpr float markerHeight = 0.6f;
constexpr float fadeInAfterEntry = 0.5f;

// Gives null without a main camera or a mouse look on it; callers then leave the view as it is.
PlayerMouseLook* MouseLook()
{
    SceneObject* camera = MotorContext::MainCameraObject();
    return camera ? camera->GetComponent<PlayerMouseLook>() : nullptr;
}

} // namespace

void PlayerEnterExit::ResetDungeonBlock()
{
    // The block tracking starts afresh: the first frame in a block reads it.
    playerDungeonBlockData = KMLocation::DungeonBlock{};
    // UpdateDungeonBlock reads block data when the index changes, and -1 stands for no block. Were
    // an old index of 3 kept, entering block 3 of another dungeon would look like no change, and
    // the previous dungeon's water and castle flag would stay in force.
    lastPlayerDungeonBlockIndex = -1;
    blockWaterLevel = noWaterLevel;
}

// Builds the dungeon under the Dungeon parent and returns null if that parent is missing, the
// object can't be created or the layout throws. Callers answer null with DestroyDungeon, so that
// method also runs when no dungeon was made, and a second time after the catch below.
KorvanmereDungeon* PlayerEnterExit::CreateDungeon(const KMLocation& location, bool importEnemies)
{
    SceneObject* parent = DungeonParent.Get();
    if (!parent)
    {
        Log::Error("PlayerEnterExit: the scene has no Dungeon parent; no dungeon can be entered.");
        return nullptr;
    }
    SceneObject* object = nullptr;
    KorvanmereDungeon* created =
        SceneObjectHelper::CreateKorvanmereDungeonSceneObject(location, &parent->transform(), object);
    if (!created)
        return nullptr;
    // Stored before the layout, since DestroyDungeon takes no argument and the catch below relies
    // on it to remove the half-built dungeon.
    dungeon = created;
    try
    {
        created->SetDungeon(location, importEnemies);
    }
    catch (const std::exception& error)
    {
        Log::Exception(error);
        DestroyDungeon();
        return nullptr;
    }
    return created;
}

// Enters by the start marker, without which the entry fails. The pre-transition event is raised
// before the dungeon is built, so listeners hear it for failed entries too, followed by the
// failure event.
bool PlayerEnterExit::TransitionDungeonInterior(Transform*, const StaticDoor& door, const KMLocation& location,
                                                bool doFade)
{
    if (!ReferenceComponents())
        return false;
    ResetDungeonBlock();

    KMLocation target = location;
    if (const KorvanmereLocation* overrideLocation = OverrideLocation.Get())
    {
        const KorvanmereLocation::LocationSummary summary = overrideLocation->Summary();
        // Looked up in a separate variable, so that a missing reader, an unknown name or an
        // unloaded record leaves the caller's location in use instead of a partly filled one.
        KMLocation named;
        if (IContentReader* reader = kmCore->ContentReader();
            reader && reader->GetLocation(summary.RegionName, summary.LocationName, named) && named.Loaded)
            target = named;
    }

    RaiseOnPreTransitionEvent(TransitionType::ToDungeonInterior, door);
    KorvanmereDungeon* created = CreateDungeon(target, true);
    SceneObject* start = created ? created->StartMarker() : nullptr;
    if (!start)
    {
        DestroyDungeon();
        RaiseOnFailedTransition(TransitionType::ToDungeonInterior);
        return false;
    }

    // Has to precede MovePlayerToMarker, which moves nobody while isPlayerInsideDungeon is false.
    EnableDungeonParent(true);
    MovePlayerToMarker(start);

    // Face the way out.
    const std::vector<StaticDoor> exits =
        KorvanmereStaticDoors::FindDoorsInCollections(created->StaticDoorCollections(), DoorTypes::DungeonExit);
    Vector3 exitPosition;
    int32_t exitIndex = -1;
    // Searched from the player's new position, so it must follow the move. The index is used after
    // a successful search, never as -1; with no exit door the view stays as it was.
    if (KorvanmereStaticDoors::FindClosestDoorToPlayer(transform().position(), exits, exitPosition, exitIndex))
        if (PlayerMouseLook* look = MouseLook())
            look->SetFacing(KorvanmereStaticDoors::GetDoorNormal(exits[static_cast<size_t>(exitIndex)]));

    SceneObjectHelper::AddQuestResourceObjects(SiteTypes::Dungeon, &created->transform(), 0, true, true, true);
    RaiseOnTransitionDungeonInteriorEvent(door, created);
    if (doFade)
        if (FadeBehaviour* screenFade = Fade())
            screenFade->FadeHUDFromBlack(fadeInAfterEntry);
    return true;
}

// Takes the location as given, with no override and no fade, and listeners get an empty door
// because the player came through none.
bool PlayerEnterExit::StartDungeonInterior(const KMLocation& location, bool preferEnterMarker, bool importEnemies)
{
    if (!ReferenceComponents())
        return false;
    RaiseOnPreTransitionEvent(TransitionType::ToDungeonInterior);
    KorvanmereDungeon* created = CreateDungeon(location, importEnemies);
    SceneObject* marker = nullptr;
    // An enter marker is used when it is preferred and present, else the start marker. The
    // fallback works one way: with preferEnterMarker false and no start marker the start fails,
    // even if the dungeon has an enter marker.
    if (created)
        marker = preferEnterMarker && created->EnterMarker() ? created->EnterMarker() : created->StartMarker();
    if (!marker)
    {
        KorvanmereCore::LogMessage(noDungeonMarkerMessage);
        DestroyDungeon();
        RaiseOnFailedTransition(TransitionType::ToDungeonInterior);
        return false;
    }

    EnableDungeonParent(true);
    // The caller's choice about enemies reaches both the layout and the quest resources, so the
    // two agree.
    SceneObjectHelper::AddQuestResourceObjects(SiteTypes::Dungeon, &created->transform(), 0, true, importEnemies,
                                               true);
    MovePlayerToMarker(marker);
    if (PlayerMouseLook* look = MouseLook())
        look->SetFacing(Vector3::forward());
    RaiseOnTransitionDungeonInteriorEvent(StaticDoor{}, created);
    return true;
}

void PlayerEnterExit::StandAtFloorPoint(const Vector3& point)
{
    // A marker lies on the floor: the player's centre there would leave half
    // the body in the floor, and the player would drop through it.
    transform().SetPosition(point + Vector3::up() * (ControllerHeight() * markerHeight));
    // Follows the move, as the player settles on the floor below the new position.
    SetStanding();
}

// The event is raised after a real move, not when the guard returns. StartDungeonInterior may pass
// an enter marker, so listeners can't take it to mean the start marker.
void PlayerEnterExit::MovePlayerToMarker(SceneObject* marker)
{
    if (!isPlayerInsideDungeon || !marker)
        return;
    StandAtFloorPoint(marker->transform().position());
    RaiseOnMovePlayerToDungeonStartEvent();
}

// The point is in the dungeon's own space and is turned into a world position here. Unlike
// MovePlayerToMarker this raises no event; false means nobody was moved.
bool PlayerEnterExit::MovePlayerToDungeonPoint(const Vector3& point)
{
    const KorvanmereDungeon* current = dungeon.Get();
    if (!isPlayerInsideDungeon || !current)
        return false;
    StandAtFloorPoint(current->transform().TransformPoint(point));
    return true;
}

// A dungeon without a start marker is handled by the null check in MovePlayerToMarker.
void PlayerEnterExit::MovePlayerToDungeonStart()
{
    if (KorvanmereDungeon* current = dungeon.Get())
        MovePlayerToMarker(current->StartMarker());
}

void PlayerEnterExit::TransitionDungeonExterior(bool doFade)
{
    if (!ReferenceComponents() || !dungeon || !isPlayerInsideDungeon)
        return;
    if (doFade)
        StartRoutine(FadedExit(&PlayerEnterExit::DungeonTransitionExteriorLogic));
    else
        DungeonTransitionExteriorLogic();
}

// The first event goes out while the player still counts as inside, the last one after the flags,
// the block tracking and the reposition request are done.
void PlayerEnterExit::DungeonTransitionExteriorLogic()
{
    RaiseOnPreTransitionEvent(TransitionType::ToDungeonExterior);
    EnableExteriorParent(true);
    isPlayerInside = false;
    isPlayerInsideDungeon = false;
    isPlayerInsideDungeonCastle = false;
    playerTeleportedIntoDungeon = false;
    ResetDungeonBlock();
    // No door is searched for, as on leaving a building: the world finds the entrance itself, so
    // the vector passed is zero.
    if (StreamingWorld* world = World())
        world->SetAutoReposition(RepositionMethods::DungeonEntrance, Vector3::zero());
    RaiseOnTransitionDungeonExteriorEvent();
}

void PlayerEnterExit::TransitionDungeonExteriorImmediate()
{
    if (!ReferenceComponents() || !dungeon || !isPlayerInsideDungeon)
        return;
    RaiseOnPreTransitionEvent(TransitionType::ToDungeonExterior);
}

} // namespace km
