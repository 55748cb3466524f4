// How the song manager reads the player's situation: place, weather, time
// of day, game day and arrest.
#include "world/music/SongManager.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameServices.h"
#include "world/environment/weather/PlayerWeather.h"
#include "world/music/MusicServices.h"
#include "world/streaming/PlayerGPS.h"
#include "time/WorldTime.h"

#include <algorithm>

namespace km {

namespace {

using Environment = SongManager::PlayerMusicEnvironment;
using LocationTypes = KMRegion::LocationTypes;
using BuildingTypes = KMLocation::BuildingTypes;

constexpr uint32_t minutesPerDay = 1440;

// The music of the open air at a location of a type.
Environment OutsideAt(LocationTypes type)
{
    // The grouping decides the playlist later: a poor home or a coven counts as a dungeon exterior
    // and so gets the night songs even by day.
    switch (type)
    {
    case LocationTypes::TownCity:
    case LocationTypes::TownHamlet:
    case LocationTypes::TownVillage:
    case LocationTypes::HomeFarms:
    case LocationTypes::ReligionTemple:
    case LocationTypes::Tavern:
    case LocationTypes::HomeWealthy:
        return Environment::City;
    case LocationTypes::DungeonLabyrinth:
    case LocationTypes::DungeonKeep:
    case LocationTypes::DungeonRuin:
    case LocationTypes::HomePoor:
    case LocationTypes::Coven:
        return Environment::DungeonExterior;
    case LocationTypes::Graveyard:
        return Environment::Graveyard;
    default:
        return Environment::Wilderness;
    }
}

// The music of a building; none where it stays as it was (a temple of a
// faction that is neither a temple nor a god).
std::optional<Environment> InsideBuilding(const MusicServices::Building& building)
{
    const auto type = static_cast<int32_t>(building.buildingType);
    // Must come before the switch, whose default answers Shop: types numbered above Palace would
    // otherwise sound like shops.
    if (building.buildingType == BuildingTypes::HouseForSale || building.buildingType == BuildingTypes::Town4 ||
        type > static_cast<int32_t>(BuildingTypes::Palace) || type < 0)
        return Environment::Interior;
    switch (building.buildingType)
    {
    case BuildingTypes::GuildHall:
        return building.factionId == SongManager::magesGuildFaction ? Environment::MagesGuild : Environment::Interior;
    case BuildingTypes::Temple:
    {
        // Tested before the temple lookup because 41 is in neither faction table; the lookup would
        // return -1 and leave the environment unchanged.
        if (building.factionId == SongManager::fightersGuildFaction)
            return Environment::FighterTrainers;
        const int32_t index = SongManager::GetTempleIndex(building.factionId);
        if (index < 0)
            return std::nullopt;
        // One alignment table serves both temples and gods because their ids stand in the same
        // order. Faction 22 is no temple but is god number 1, so it gives Bad, as temple 84 does.
        switch (SongManager::templeAlignments[static_cast<size_t>(index)])
        {
        case SongManager::SongManagerGodAlignement::Good:
            return Environment::TempleGood;
        case SongManager::SongManagerGodAlignement::Neutral:
            return Environment::TempleNeutral;
        case SongManager::SongManagerGodAlignement::Bad:
            return Environment::TempleBad;
        }
        return std::nullopt;
    }
    case BuildingTypes::Tavern:
        return Environment::Tavern;
    case BuildingTypes::Palace:
        return Environment::Palace;
    default:
        // Reached by the remaining types from 0 up to Palace.
        return Environment::Shop;
    }
}

} // namespace

int32_t SongManager::GetTempleIndex(uint32_t factionId)
{
    // The 8-bit ids are widened for the comparison and the faction is not cut down, so 338 does
    // not match 82 although their low bytes are equal.
    const auto find = [factionId](const std::array<uint8_t, 8>& ids) {
        const auto* found = std::find(ids.begin(), ids.end(), factionId);
        return found == ids.end() ? -1 : static_cast<int32_t>(found - ids.begin());
    };
    // Temples take precedence; the gods are searched only when no temple matches. Faction 106
    // gives 6 from the first table, and 33 gives 6 from the second.
    const int32_t temple = find(templeFactions);
    return temple >= 0 ? temple : find(godFactions);
}

// Runs before UpdateSong compares contexts. The place, weather and time readers leave their fields
// as they were when their source is missing, so the last known situation carries on.
void SongManager::PlayerMusicUpdateContext()
{
    UpdatePlayerMusicEnvironment();
    UpdatePlayerMusicWeather();
    UpdatePlayerMusicTime();
    UpdatePlayerMusicArrested();
}

void SongManager::UpdatePlayerMusicEnvironment()
{
    const PlayerGPS* gps = LocalPlayerGPS.Get();
    if (!gps || !kmCore)
        return;
    currentContext.locationIndex = gps->CurrentLocationIndex();

    const PlayerPlace place = GameServices::Place();
    // The dungeon test comes before the general inside test, and the castle flag counts only
    // within it.
    if (place.insideDungeon)
    {
        currentContext.environment = place.insideCastle ? Environment::Castle : Environment::DungeonInterior;
        return;
    }
    if (place.inside)
    {
        // An empty result keeps the previous environment, so entering such a temple goes on with
        // the music context from before.
        if (const std::optional<Environment> environment = InsideBuilding(MusicServices::CurrentBuilding()))
            currentContext.environment = *environment;
        return;
    }
    const LocationTypes type = gps->CurrentLocationType();
    // Rejects type values outside TownCity to Coven. Standing outside the location's rectangle
    // also gives the wilderness, even though locationIndex may still name the location.
    const bool knownType = static_cast<int32_t>(type) >= static_cast<int32_t>(LocationTypes::TownCity) &&
                           static_cast<int32_t>(type) <= static_cast<int32_t>(LocationTypes::Coven);
    currentContext.environment =
        gps->IsPlayerInLocationRect() && knownType ? OutsideAt(type) : Environment::Wilderness;
}

void SongManager::UpdatePlayerMusicWeather()
{
    const PlayerWeather* weather = playerWeather.Get();
    if (!weather)
        return;
    // Five kinds of music weather cover seven game types: fog counts as overcast and thunder as
    // rain. A value not listed keeps the previous weather.
    switch (weather->WeatherType)
    {
    case WeatherType::Sunny:
        currentContext.weather = PlayerMusicWeather::Sunny;
        break;
    case WeatherType::Cloudy:
        currentContext.weather = PlayerMusicWeather::Cloudy;
        break;
    case WeatherType::Overcast:
    case WeatherType::Fog:
        currentContext.weather = PlayerMusicWeather::Overcast;
        break;
    case WeatherType::Rain:
    case WeatherType::Thunder:
        currentContext.weather = PlayerMusicWeather::Rain;
        break;
    case WeatherType::Snow:
        currentContext.weather = PlayerMusicWeather::Snow;
        break;
    }
}

void SongManager::UpdatePlayerMusicTime()
{
    KorvanmereCore* core = kmCore.Get();
    if (!core)
        return;
    const KorvanmereDateTime& now = core->WorldTime().Now();
    // Whole division drops the time of day: 2910 minutes / 1440 gives day 2. When the number
    // changes, UpdateSong picks again even if the playlist stays the same.
    currentContext.gameDays = now.ToClassicKorvanmereTime() / minutesPerDay;
    currentContext.time = now.IsDay() ? PlayerMusicTime::Day : PlayerMusicTime::Night;
}

void SongManager::UpdatePlayerMusicArrested()
{
    // Written anew each time, so the court songs give way to the place's own list once the answer
    // turns false.
    currentContext.arrested = MusicServices::IsPlayerArrested();
}

} // namespace km
