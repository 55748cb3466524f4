/*
 * Keeps a secret guild's halls marked on the map and reveals places to its members. Join() and
 * RestoreGuildData() both subscribe to the location events, and each event runs
 * RevealGuildHallOnMap() again for the town then current. The start of a load or a new game drops
 * the subscriptions. Questions about the world go through the replaceable functions of World(),
 * while RevealLocation() stores its find in revealedDungeon, where the macro source reads it.
 */
#include "social/guilds/SecretGuild.h"

#include "core/game/GameManager.h"
#include "core/game/StartGameBehaviour.h"
#include "rules/player/PlayerEntity.h"
#include "save/SaveLoadManager.h"
#include "text/TextManager.h"
#include "world/buildings/BuildingDirectory.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorld.h"

namespace km {

namespace {

PlayerGPS* GPS()
{
    return GameManager::HasInstance() ? GameManager::Instance()->PlayerGPS() : nullptr;
}

// Each function looks the game objects up when called instead of keeping pointers, so a missing
// manager, town or directory gives an empty result or does nothing.
SecretGuild::Surroundings GameSurroundings()
{
    SecretGuild::Surroundings world;
    world.DiscoverRandomLocation = [] {
        PlayerGPS* gps = GPS();
        return gps ? gps->DiscoverRandomLocation() : KMLocation{};
    };
    world.BuildingsOfFaction = [](int32_t factionId) {
        StreamingWorld* streaming = GameManager::HasInstance() ? GameManager::Instance()->StreamingWorld() : nullptr;
        BuildingDirectory* directory = streaming ? streaming->GetCurrentBuildingDirectory() : nullptr;
        std::vector<int32_t> keys;
        if (directory)
            for (const BuildingSummary& building : directory->GetBuildingsOfFaction(factionId))
                keys.push_back(building.buildingKey);
        return keys;
    };
    world.DiscoverBuilding = [](int32_t buildingKey, const std::string& name) {
        if (PlayerGPS* gps = GPS())
            gps->DiscoverBuilding(buildingKey, name);
    };
    return world;
}

} // namespace

SecretGuild::Surroundings& SecretGuild::World()
{
    static Surroundings world = GameSurroundings();
    return world;
}

// Assigns into the same static object, so references already taken from World() stay valid and see
// the defaults again.
void SecretGuild::ResetWorld()
{
    World() = GameSurroundings();
}

// Without a text manager the stored name is returned untranslated.
std::optional<std::string> SecretGuild::SecretGuildMacroDataSource::Dungeon()
{
    const KMLocation& place = guild.RevealedDungeon();
    if (!TextManager::HasInstance())
        return place.Name;
    return TextManager::Instance()->GetLocalizedLocationName(place.MapTableData.MapId, place.Name);
}

int32_t SecretGuild::CalculateNewRank(PlayerEntity& player)
{
    return AllowGuildExpulsion(player, Guild::CalculateNewRank(player));
}

// Turns a negative rank into 0 and keeps the rest: -1 becomes 0, 3 stays 3. Derived guilds can
// override this step alone.
int32_t SecretGuild::AllowGuildExpulsion(PlayerEntity& /*player*/, int32_t newRank)
{
    return newRank < 0 ? 0 : newRank;
}

// The halls are marked at once as well, since the player may already be in town and no arrival
// event would follow.
void SecretGuild::Join()
{
    Guild::Join();
    RegisterEvents();
    RevealGuildHallOnMap();
}

void SecretGuild::RestoreGuildData(const GuildMembership_v1& data)
{
    Guild::RestoreGuildData(data);
    RegisterEvents();
}

bool SecretGuild::RevealLocation(const std::string& noteKey)
{
    // Overwrites the previous place even when nothing is found, so after a failure revealedDungeon
    // has an empty name.
    revealedDungeon = World().DiscoverRandomLocation ? World().DiscoverRandomLocation() : KMLocation{};
    if (revealedDungeon.Name.empty())
        return false;
    std::string note = TextManager::HasInstance()
                           ? TextManager::Instance()->GetLocalizedText(noteKey, TextCollections::Internal, false)
                           : noteKey;
    // Replaces the first "%map" only; the 4 is that marker's length.
    if (const size_t at = note.find("%map"); at != std::string::npos)
        note.replace(at, 4, revealedDungeon.Name);
    // Without a player the note is dropped, but the place is still discovered and the result is
    // still true.
    if (PlayerEntity* player = Player())
        player->Notebook().AddNote(note);
    return true;
}

void SecretGuild::RevealGuildHallOnMap()
{
    if (!World().BuildingsOfFaction || !World().DiscoverBuilding)
        return;
    const std::string name = GetGuildName();
    for (int32_t key : World().BuildingsOfFaction(GetFactionId()))
        World().DiscoverBuilding(key, name);
}

// Starts from a cleared state, so a repeated call leaves one connection per event. The handlers
// capture this; the connections are members and are destroyed with the guild.
void SecretGuild::RegisterEvents()
{
    UnregisterEvents();
    onEnterLocationRect.emplace(PlayerGPS::OnEnterLocationRect().Add([this](const KMLocation&) {
        RevealGuildHallOnMap();
    }));
    onLocationSceneObjects.emplace(StreamingWorld::OnAvailableLocationSceneObject().Add([this] {
        RevealGuildHallOnMap();
    }));
    onStartLoad.emplace(SaveLoadManager::OnStartLoad().Add([this](const SaveData_v1&) { UnregisterEvents(); }));
    onNewGame.emplace(StartGameBehaviour::OnNewGame().Add([this] { UnregisterEvents(); }));
    listening = true;
}

void SecretGuild::UnregisterEvents()
{
    onEnterLocationRect.reset();
    onLocationSceneObjects.reset();
    onStartLoad.reset();
    onNewGame.reset();
    listening = false;
}

} // namespace km
