// The streaming world's teleports and the placing of the player once the
// tiles stand: at an offset in the tile, at a town's edge or start marker,
// or outside a dungeon's entrance; and the world compensation that the
// floating origin keeps.
#include "world/streaming/StreamingWorld.h"

#include "classic_data/world/MapsFile.h"
#include "utility/KMCLayerMasks.h"
#include "engine/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/terrain/Terrain.h"
#include "scene/doors/KorvanmereStaticDoors.h"
#include "scene/towns/KorvanmereLocation.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorldServices.h"
#include "terrain/TerrainHelper.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <stdexcept>

namespace km {

namespace {

// A block is sixteen ground tiles wide (16 * 6.4 = 102.4), so tile origins and block counts can be
// added in the same scene units.
constexpr float groundTileSide = 6.4f;
constexpr float blockSide = 102.4f;
// One step above the nearest float to 10.24: the player stands just
// outside the town's edge.
constexpr float edgeStep = 10.240001f;
// How far above the ground a placed player's capsule stands.
constexpr float groundClearance = 0.15f;

// Makes the hook optional for the teleport code, since calling it while empty would throw.
void ClearFallingDamage()
{
    if (StreamingWorldServices::ClearFallingDamage)
        StreamingWorldServices::ClearFallingDamage();
}

} // namespace

// The zero offset matters only for RepositionMethods::Offset; ApplyAutoReposition does not read
// the stored offset for the other methods.
void StreamingWorld::TeleportToCoordinates(int32_t mapPixelX, int32_t mapPixelY, RepositionMethods autoReposition)
{
    TeleportToMapPixel(mapPixelX, mapPixelY, Vector3::zero(), autoReposition);
}

void StreamingWorld::TeleportToCoordinates(int32_t mapPixelX, int32_t mapPixelY, const Vector3& repositionOffset)
{
    TeleportToMapPixel(mapPixelX, mapPixelY, repositionOffset, RepositionMethods::Offset);
}

// Converting to a map pixel and back drops the position inside the pixel, and the difference
// between the two is that lost part. It is subtracted as integers, before the conversion to float,
// so large coordinates lose no precision. The zero height lets RepositionPlayer lift the player to
// the ground.
void StreamingWorld::TeleportToWorldCoordinates(int32_t worldPosX, int32_t worldPosZ)
{
    const KMPosition pixel = MapsFile::WorldCoordToMapPixel(worldPosX, worldPosZ);
    const KMPosition pixelWorld = MapsFile::MapPixelToWorldCoord(pixel.X, pixel.Y);
    const Vector3 offset(static_cast<float>(worldPosX - pixelWorld.X) / SceneMapRatio, 0.0f,
                         static_cast<float>(worldPosZ - pixelWorld.Y) / SceneMapRatio);
    TeleportToMapPixel(pixel.X, pixel.Y, offset, RepositionMethods::Offset);
}

// The shared path of all teleports: move the GPS, store how the player is to be placed, then
// rebuild the world. Without a GPS it returns before changing anything, and no event is raised.
void StreamingWorld::TeleportToMapPixel(int32_t mapPixelX, int32_t mapPixelY, const Vector3& repositionOffset,
                                        RepositionMethods method)
{
    PlayerGPS* gps = LocalPlayerGPS.Get();
    if (!gps)
        return;
    // The departure point has to be saved before the GPS is overwritten below;
    // PositionPlayerToLocation later compares the two to choose the side of arrival.
    if (method == RepositionMethods::DirectionFromStartMarker)
    {
        travelStartX = gps->WorldX;
        travelStartZ = gps->WorldZ;
    }
    const KMPosition worldPos = MapsFile::MapPixelToWorldCoord(mapPixelX, mapPixelY);
    gps->WorldX = worldPos.X;
    gps->WorldZ = worldPos.Y;
    gps->UpdateWorldInfo();

    // The request is stored before InitWorld so that it is already in place whenever
    // ApplyAutoReposition runs.
    autoRepositionOffset = repositionOffset;
    autoRepositionMethod = method;
    suppressWorld = false;
    InitWorld();
    ClearFallingDamage();
    // Listeners receive the world position of the map pixel itself, without repositionOffset.
    RaiseOnTeleportToCoordinatesEvent(worldPos);
}

// Only records the request and moves nothing. A later call replaces an earlier one, and
// ApplyAutoReposition uses it up.
void StreamingWorld::SetAutoReposition(RepositionMethods method, const Vector3& offset)
{
    autoRepositionMethod = method;
    autoRepositionOffset = offset;
}

// Sets the height alone and, unlike OffsetWorldCompensation, raises no floating origin event.
void StreamingWorld::RestoreWorldCompensationHeight(float height) { worldCompensation.y = height; }

// Pass true when the player was shifted by the same offset, so that lastPlayerPos still matches
// the player's position. The event comes last, so listeners see both values updated.
void StreamingWorld::OffsetWorldCompensation(const Vector3& offset, bool offsetLastPlayerPos)
{
    worldCompensation += offset;
    if (offsetLastPlayerPos)
        lastPlayerPos += offset;
    RaiseOnFloatingOriginChangeEvent();
}

// Casts a ray down from extraHeight above the transform, so a floor it has sunk into slightly can
// still be found. With playerHeight 1.8, extraHeight 0.5 and extraDistance 0.2 the ray is 4.3 long
// and ends 3.8 below the transform. On a hit the transform is put 1.08 above the floor (1.8 *
// 0.6); on a miss it is left alone and the result is false.
bool StreamingWorld::FixStanding(Transform& transform, float playerHeight, float extraHeight, float extraDistance)
{
    const Vector3 origin = transform.position() + Vector3(0.0f, extraHeight, 0.0f);
    const float distance = playerHeight * 2.0f + extraHeight + extraDistance;
    const std::optional<RaycastHit> hit = Physics::RayHit(origin, Vector3::down(), distance, KMCLayerMasks::CorporealMask());
    if (!hit)
        return false;
    transform.SetPosition(hit->point + Vector3(0.0f, playerHeight * 0.6f, 0.0f));
    return true;
}

void StreamingWorld::ApplyAutoReposition()
{
    switch (autoRepositionMethod)
    {
    case RepositionMethods::None:
        break;
    case RepositionMethods::Origin:
        RepositionPlayer(MapPixelX, MapPixelY, Vector3::zero(), false);
        break;
    case RepositionMethods::Offset:
        RepositionPlayer(MapPixelX, MapPixelY, autoRepositionOffset, false);
        break;
    case RepositionMethods::DungeonEntrance:
        PositionPlayerToDungeonExit();
        break;
    case RepositionMethods::RandomStartMarker:
    case RepositionMethods::DirectionFromStartMarker:
        PositionPlayerToLocation();
        break;
    }
    // Each request is spent once; otherwise the next call would pull the player back to the same
    // place.
    autoRepositionMethod = RepositionMethods::None;
}

// Takes x and z as scene coordinates and y as a wish that the ground can override. A missing tile
// leaves the player where they are, while a missing player or controller throws.
void StreamingWorld::RepositionPlayer(int32_t mapPixelX, int32_t mapPixelY, const Vector3& position, bool grounded)
{
    SceneObject* tileObject = GetTerrainFromPixel(mapPixelX, mapPixelY);
    if (!tileObject)
        return;
    Terrain* terrain = tileObject->GetComponent<Terrain>();
    SceneObject* player = PlayerObject();
    CharacterController* controller = player ? player->GetComponent<CharacterController>() : nullptr;
    if (!controller)
        throw std::runtime_error(noControllerMessage);

    // Raised only after the exits above, so neither of them can leave the flag set.
    isRepositioningPlayer = true;
    const Vector3 samplePoint = tileObject->transform().position() + Vector3(position.x, 0.0f, position.z);
    // Half the controller's height is added because the transform marks the middle of the capsule.
    // With terrain at 12, no compensation and a height of 1.8, the result is 12 + 0.9 + 0.15 =
    // 13.05.
    const float ground = (terrain ? terrain->HeightAt(samplePoint) : 0.0f) + worldCompensation.y +
                         controller->height() * 0.5f + groundClearance;
    // With ground at 13.05, a wished height of 20 is kept when grounded is false, but 5 is raised
    // to 13.05. When grounded is true the result is 13.05 in both cases.
    const float y = position.y > ground && !grounded ? position.y : ground;
    player->transform().SetPosition(Vector3(position.x, y, position.z));

    // These follow the move: the change of height must not count as a fall, and the resync reads
    // the new transform.
    ClearFallingDamage();
    CollectLooseObjects(false);
    ResyncWorldCoordinates();
    isRepositioningPlayer = false;
}

// Reverses the scaling of TeleportToWorldCoordinates: the scene position times SceneMapRatio is
// added to the world position of the current map pixel. It also sets lastPlayerPos, so the jump is
// not left over as a difference from the old position.
void StreamingWorld::ResyncWorldCoordinates()
{
    SceneObject* player = PlayerObject();
    if (!player)
        return;
    // In double precision: float spacing far from the world's origin would
    // move the player's world coordinates by whole units.
    const KMPosition pixelWorld = MapsFile::MapPixelToWorldCoord(MapPixelX, MapPixelY);
    const Vector3 position = player->transform().position();
    worldX = pixelWorld.X + static_cast<double>(position.x) * SceneMapRatio;
    worldZ = pixelWorld.Y + static_cast<double>(position.z) * SceneMapRatio;
    lastPlayerPos = position;
}

// Picks one of four sides of the town, moves from the centre to just outside that edge, and for
// some location types then snaps to the nearest start marker. Without a location or GPS the player
// goes to the scene origin at ground height.
void StreamingWorld::PositionPlayerToLocation()
{
    KorvanmereLocation* location = GetPlayerLocationObject();
    PlayerGPS* gps = LocalPlayerGPS.Get();
    if (!location || !gps)
    {
        RepositionPlayer(MapPixelX, MapPixelY, Vector3::zero(), false);
        return;
    }

    const KorvanmereLocation::LocationSummary summary = location->Summary();
    const KMPosition tileOrigin = TerrainHelper::GetLocationTerrainTileOrigin(summary.LegacyLocation);
    Vector3 origin(static_cast<float>(tileOrigin.X) * groundTileSide, 0.05f,
                   static_cast<float>(tileOrigin.Y) * groundTileSide);
    const int32_t width = summary.BlockWidth;
    const int32_t height = summary.BlockHeight;
    const bool useNearestStartMarker = summary.LocationType == KMRegion::LocationTypes::TownCity ||
                                       summary.LocationType == KMRegion::LocationTypes::HomeYourShips;
    // For HomeYourShips a marker's height above the terrain is kept; elsewhere the player is
    // always put on the ground.
    const bool grounded = summary.LocationType != KMRegion::LocationTypes::HomeYourShips;

    // The side is drawn from the engine generator seeded with the clock; the
    // generator's sequence goes on afterwards as if untouched.
    const RandomState savedState = Random::State();
    Random::InitState(StreamingWorldServices::CurrentWallClockMilliseconds());
    int32_t side = 0;
    if (travelStartX && travelStartZ)
    {
        // Widened to 64 bits first, since the difference of two int32_t values can overflow.
        const int64_t dx = static_cast<int64_t>(gps->WorldX) - *travelStartX;
        const int64_t dz = static_cast<int64_t>(gps->WorldZ) - *travelStartZ;
        if (dx == 0 && dz == 0)
        {
            side = Random::Range(0, 4);
        }
        else
        {
            const int64_t adx = std::llabs(dx);
            const int64_t adz = std::llabs(dz);
            // Capped so that the cast to int32_t below can't overflow.
            const int64_t total = std::min<int64_t>(adx + adz, std::numeric_limits<int32_t>::max());
            const int64_t r = Random::Range(0, static_cast<int32_t>(total));
            // Weights the axis by distance travelled. With adx 300 and adz 100, r is drawn below
            // 400 and the x axis wins when r is under 300, about three times in four.
            const bool xAxis = adx > adz ? r < adx : !(r < adz);
            if (xAxis)
                side = dx > 0 ? 3 : 2;
            else
                side = dz > 0 ? 1 : 0;
        }
        // Cleared so that a later arrival does not reuse this journey's start.
        travelStartX.reset();
        travelStartZ.reset();
    }
    else
    {
        side = Random::Range(0, 4);
    }
    Random::SetState(savedState);

    const float halfW = static_cast<float>(width) * 0.5f * blockSide;
    const float halfH = static_cast<float>(height) * 0.5f * blockSide;
    origin.x += halfW;
    origin.z += halfH;

    // Indexed by side, and paired with the switch below so that the player looks into the town.
    // Travelling towards +x gives side 3: the player stands at the low-x edge with yaw 90.
    static constexpr float yaws[4] = {180.0f, 0.0f, 270.0f, 90.0f};
    // The move to the edge depends on the view having been turned. If the hook is absent or
    // returns false, origin stays at the town's centre.
    if (StreamingWorldServices::SetPlayerFacing && StreamingWorldServices::SetPlayerFacing(yaws[side], 0.0f))
    {
        switch (side)
        {
        case 0:
            origin.z += halfH + edgeStep;
            break;
        case 1:
            origin.z -= halfH + edgeStep;
            break;
        case 2:
            origin.x += halfW + edgeStep;
            break;
        default:
            // With a tile origin at x 307.2 and a width of two blocks, the centre is 409.6 and
            // this gives about 296.96, which is 10.24 outside the edge.
            origin.x -= halfW + edgeStep;
            break;
        }
    }

    // Distances are measured from the chosen edge, so the side still decides which marker wins.
    // The first of equally near markers is taken, and without markers the edge position stands.
    if (useNearestStartMarker)
    {
        SceneObject* nearest = nullptr;
        float nearestDistance = std::numeric_limits<float>::infinity();
        for (SceneObject* marker : location->StartMarkers())
        {
            const float distance = Vector3::Distance(marker->transform().position(), origin);
            if (distance < nearestDistance)
            {
                nearestDistance = distance;
                nearest = marker;
            }
        }
        if (nearest)
            origin = nearest->transform().position();
    }

    RepositionPlayer(MapPixelX, MapPixelY, origin, grounded);
}

// Places the player in front of the lowest dungeon entrance, falling back to the player's current
// location when none is passed. No location means no move; no door collections means the scene
// origin.
void StreamingWorld::PositionPlayerToDungeonExit(KorvanmereLocation* location)
{
    if (!location)
        location = GetPlayerLocationObject();
    if (!location)
        return;
    const std::vector<KorvanmereStaticDoors*> collections = location->StaticDoorCollections();
    if (collections.empty())
    {
        RepositionPlayer(MapPixelX, MapPixelY, Vector3::zero(), false);
        return;
    }

    const StaticDoor* entrance = nullptr;
    Vector3 doorPosition;
    Vector3 doorNormal;
    float lowest = std::numeric_limits<float>::infinity();
    // This vector must outlive entrance, which points at one of its elements.
    const std::vector<StaticDoor> entrances =
        KorvanmereStaticDoors::FindDoorsInCollections(collections, DoorTypes::DungeonEntrance);
    for (const StaticDoor& door : entrances)
    {
        const Vector3 position = KorvanmereStaticDoors::GetDoorPosition(door);
        // The strict comparison keeps the first door when several share the lowest height.
        if (position.y < lowest)
        {
            lowest = position.y;
            doorPosition = position;
            doorNormal = KorvanmereStaticDoors::GetDoorNormal(door);
            entrance = &door;
        }
    }

    Vector3 position = Vector3::zero();
    if (entrance)
    {
        SceneObject* player = PlayerObject();
        CharacterController* controller = player ? player->GetComponent<CharacterController>() : nullptr;
        const float radius = controller ? controller->radius() : 0.0f;
        // Steps out along the normal by more than the capsule's radius so that it does not overlap
        // the door: a radius of 0.35 puts its centre 0.45 away.
        position = doorPosition + doorNormal * (radius + 0.1f);
        // The door's point is the middle of its quad, above the ground: the
        // player comes out standing on what lies below it (within the door's
        // height), as on the terrain, not dropped from there.
        const std::optional<RaycastHit> below =
            Physics::RayHit(position, Vector3::down(), entrance->size.y, KMCLayerMasks::CorporealMask());
        // Uses the same standing height as RepositionPlayer, which then keeps it unless the
        // terrain is higher. A surface at 3 with a height of 1.8 gives 4.05.
        if (below && controller)
            position.y = below->point.y + controller->height() * 0.5f + groundClearance;
    }
    RepositionPlayer(MapPixelX, MapPixelY, position, false);
    if (StreamingWorldServices::SetPlayerFacingDirection)
        StreamingWorldServices::SetPlayerFacingDirection(Vector3(doorNormal.x, 0.0f, doorNormal.z));
}

} // namespace km
