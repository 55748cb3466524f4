/*
 * Moves the player to a quest place over several updates. The first pass that finds everything
 * ready respawns the player; for a town that completes the action. For a dungeon it stores a
 * target point and sets resumePending, and a later update, once the respawn is over, moves the
 * player to that point and completes.
 */
#include "quests/actions/TeleportPc.h"

#include "classic_data/world/KMLocation.h"
#include "classic_data/world/MapsFile.h"
#include "core/content/IContentReader.h"
#include "core/content/KorvanmereCore.h"
#include "player/transitions/PlayerEnterExit.h"
#include "quests/Quest.h"
#include "quests/QuestMachine.h"
#include "quests/actions/ActionLine.h"
#include "quests/resources/Place.h"

#include <stdexcept>

namespace km {

bool TeleportPc::Configure(const std::string& source, const TextRegex& match)
{
    targetPlace = ActionLine::SymbolOf(match, source, "aPlace");
    const std::string marker = ActionLine::Group(match, source, "marker");
    // -1 stands for no marker given and makes ChooseMarker fall back to the first.
    targetMarker = marker.empty() ? -1 : ActionLine::IntOf(match, source, "marker");
    return true;
}

// With three markers, number 1 gives the second, while 3 and -1 give the first. The result refers
// into the caller's vector, which must outlive it.
const QuestMarker& TeleportPc::ChooseMarker(const std::vector<QuestMarker>& spawnMarkers, int32_t number)
{
    if (spawnMarkers.empty())
        throw std::out_of_range("TeleportPc: the place has no quest spawn markers");
    if (number >= 0 && number < static_cast<int32_t>(spawnMarkers.size()))
        return spawnMarkers[static_cast<size_t>(number)];
    return spawnMarkers.front();
}

// Shifts the marker from its block's own coordinates to the dungeon's. Block X 2 with a flat x of
// 10 gives 10 + 2 * 51.2 = 112.4; height is not shifted.
Vector3 TeleportPc::DungeonPosition(const QuestMarker& marker)
{
    return Vector3(marker.flatPosition.x + static_cast<float>(marker.dungeonX) * dungeonBlockSide,
                   marker.flatPosition.y,
                   marker.flatPosition.z + static_cast<float>(marker.dungeonZ) * dungeonBlockSide);
}

void TeleportPc::RearmAction()
{
    QuestAction::RearmAction();
    // Otherwise the rearmed action would skip the respawn and move the player to the old point.
    resumePending = false;
}

void TeleportPc::Update(Task& /*caller*/)
{
    PlayerEnterExit* enterExit = PlayerEnterExit::Current();
    // Also holds back the second phase until the respawn started by the first has finished.
    if (!enterExit || enterExit->IsRespawning())
        return;
    if (resumePending)
    {
        // The marker is a point of the dungeon's floor: the player stands
        // there, as at the dungeon's own markers.
        enterExit->MovePlayerToDungeonPoint(resumePosition);
        resumePending = false;
        SetComplete();
        return;
    }

    // Without its place the move waits; the site links ask for the place.
    auto* place = dynamic_cast<Place*>(parentQuest->GetResource(targetPlace));
    if (!place)
        return;
    if (!QuestMachine::HasSiteLink(*parentQuest, targetPlace))
        QuestMachine::CreateSiteLink(*parentQuest, targetPlace);
    const bool town = place->Site().siteType == SiteTypes::Town;
    // Chosen before the respawn, so a dungeon without markers throws while the player has not yet
    // moved. Towns need no marker and skip the check.
    const QuestMarker* marker = town ? nullptr : &ChooseMarker(place->QuestSpawnMarkers(), targetMarker);

    KorvanmereCore* core = KorvanmereCore::Instance();
    IContentReader* reader = core ? core->ContentReader() : nullptr;
    KMLocation location;
    if (!reader || !reader->GetLocation(place->Site().regionName, place->Site().locationName, location) ||
        !location.Loaded)
        return;
    const KMPosition pixel =
        MapsFile::LongitudeLatitudeToMapPixel(location.MapTableData.Longitude, location.MapTableData.Latitude);
    const KMPosition world = MapsFile::MapPixelToWorldCoord(pixel.X, pixel.Y);
    if (town)
    {
        // A town has no dungeon to carry the player into: the player arrives
        // outside, at the town's gate (its start marker on a side).
        enterExit->RespawnPlayer(world.X, world.Y, false, false, {}, true, false, true);
        SetComplete();
        return;
    }
    const Vector3 target = DungeonPosition(*marker);
    enterExit->RespawnPlayer(world.X, world.Y, true, true);
    resumePosition = target;
    // No SetComplete here: the action must be updated again to place the player at the target.
    resumePending = true;
}

} // namespace km
