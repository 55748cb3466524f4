/*
 * Answers the faction, race and vampire clan queries of the quest world. The helpers in the
 * unnamed namespace look up the game manager, the player's position and the player's faction table
 * anew on each call, so nothing is cached between queries. A missing game or player is an error
 * for the region's faction, but gives a default or empty answer in the other queries.
 */
#include "quests/resources/GameQuestWorld.h"

#include "core/game/GameManager.h"
#include "magic/EntityEffectManager.h"
#include "magic/effects/VampirismEffect.h"
#include "rules/player/PlayerEntity.h"
#include "world/streaming/PlayerGPS.h"

#include <stdexcept>

namespace km {

namespace {

GameManager* Manager()
{
    // HasInstance is asked first, so that a run without a game yields nullptr here and Instance()
    // is not called.
    return GameManager::HasInstance() ? GameManager::Instance() : nullptr;
}

PlayerGPS& Gps()
{
    GameManager* manager = Manager();
    PlayerGPS* gps = manager ? manager->PlayerGPS() : nullptr;
    if (!gps)
        throw std::runtime_error("The player's position is not known");
    return *gps;
}

PersistentFactionData* PlayerFactions()
{
    PlayerEntity* player = PlayerEntity::Current();
    return player ? &player->FactionData() : nullptr;
}

} // namespace

int32_t GameQuestWorld::CurrentRegionFaction(RegionFactions kind)
{
    const PlayerGPS& gps = Gps();
    // There is no default case; a value outside the enumerators falls through to the 0 below.
    switch (kind)
    {
    case RegionFactions::People:
        return gps.GetPeopleOfCurrentRegion();
    case RegionFactions::Court:
        return gps.GetCourtOfCurrentRegion();
    case RegionFactions::Province:
        return gps.GetCurrentRegionFaction();
    case RegionFactions::VampireClan:
        return gps.GetCurrentRegionVampireClan();
    }
    return 0;
}

Races GameQuestWorld::CurrentRegionRace()
{
    // Goes through Manager() rather than Gps(), because Gps() would throw where this query must
    // still give a race.
    GameManager* manager = Manager();
    const PlayerGPS* gps = manager ? manager->PlayerGPS() : nullptr;
    return gps ? gps->GetRaceOfCurrentRegion() : Races::Zizaru;
}

bool GameQuestWorld::GetFactionData(int32_t factionId, FactionFile::FactionData& data)
{
    PersistentFactionData* factions = PlayerFactions();
    // Without a player the result is false and data is left as the caller passed it.
    return factions && factions->GetFactionData(factionId, data);
}

std::vector<FactionFile::FactionData> GameQuestWorld::FindFactions(int32_t type)
{
    PersistentFactionData* factions = PlayerFactions();
    return factions ? factions->FindFactions(type, -1, -1, -1) : std::vector<FactionFile::FactionData>{};
}

std::optional<int32_t> GameQuestWorld::PlayerVampireClan()
{
    EntityEffectManager* effects = EntityEffectManager::OfPlayer();
    // The cast also filters: a racial override of another kind gives nullptr, and so the same
    // empty answer as no override at all.
    auto* vampirism = effects ? dynamic_cast<VampirismEffect*>(effects->GetRacialOverrideEffect()) : nullptr;
    if (!vampirism)
        return std::nullopt;
    return static_cast<int32_t>(vampirism->VampireClan());
}

} // namespace km
