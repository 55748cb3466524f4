// Crime and the city watch: the current crime, the legal reputation it
// costs and a sentence gives back, summoning the watch and its guards, the
// player's surrender and the crime guilds' invitations.
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "player/transitions/PlayerEnterExit.h"
#include "rules/RulesServices.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/player/PlayerEntity.h"
#include "scene/culling/CulledSceneObjectManager.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/interiors/KorvanmereInterior.h"
#include "utility/KMCLayerMasks.h"
#include "utility/KMRandom.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorld.h"

#include <fmt/format.h>

#include <exception>

namespace km {

namespace {

// Tracks what a crime costs the player and turns it into guards, a court case or a guild
// invitation. The recorded crime is shared state: it has to be set before the reputation loss or
// the court window is worked out from it, and the court window in turn saves the half loss that a
// served sentence later gives back. Guards come by three routes, through a building's door, out of
// the town crowd or from a foe spawner, depending on where the player is and whether they are
// wanted at once. Guild tallies build up until they set a letter time, which a later check turns
// into a quest.
constexpr float GuardSpawnRange = 77.5f;
// Measured between the player's forward direction and the direction to the person, so 0 is
// straight ahead and 180 straight behind.
constexpr float BehindPlayerAngle = 105.469f;
// Measured from the person's own forward direction, so a witness covers up to this angle to either
// side.
constexpr float WitnessViewAngle = 95.0f;
// The check is "greater than": with five counted a summons still goes ahead, with six it does not.
constexpr int32_t MaxActiveCityWatch = 5;
constexpr int32_t ThievesGuildTallyNeeded = 10;
constexpr int32_t SilentBrotherhoodTallyNeeded = 15;
// 72 hours of 60 minutes, or three days of game time.
constexpr uint32_t LetterDelayMinutes = 4320;
// A letter whose quest could not start where the player stood is tried again
// an hour later.
constexpr uint32_t LetterRetryMinutes = 60;
// The faction type of a region's people.
constexpr auto PeopleFactionType = static_cast<int32_t>(FactionFile::FactionTypes::People);

bool InsideBuildingOrDungeon()
{
    return GameServices::Place().inside;
}

// Whether a watchman placed at the position stays switched on: beyond the
// culling range the culling switches it off until the player comes near.
bool WithinWatchReach(const Vector3& position, const Vector3& playerPosition)
{
    return !KorvanmereCore::Settings().EnableObjectCulling() ||
           (position - playerPosition).sqrMagnitude() <= CulledSceneObjectManager::ScaledBlockRangeSquared;
}

} // namespace

int32_t PlayerEntity::CurrentRegionIndex() const
{
    // Without a game manager or a GPS the answer is -1, so callers must test the range before
    // using it as an index into regionData.
    if (!GameManager::HasInstance())
        return -1;
    const km::PlayerGPS* gps = GameManager::Instance()->PlayerGPS();
    return gps ? gps->CurrentRegionIndex() : -1;
}

// Stores the crime that LowerRepForCrime and CourtWindow read later. A racial form that suppresses
// crime turns it into None, and listeners are then told None as well.
void PlayerEntity::SetCrimeCommitted(Crimes crime)
{
    const std::optional<RulesServices::RacialOverride> form = RulesServices::RacialForm();
    if (form && form->suppressCrime)
        crime = Crimes::None;
    crimeCommitted = crime;
    // While a save is loading the field is set but the event is not raised. An unset
    // LoadInProgress hook counts as not loading.
    if (!(GameServices::LoadInProgress && GameServices::LoadInProgress()))
        onCrimeUpdate.Raise(crime);
}

// Works on the stored crime, so SetCrimeCommitted has to come first.
void PlayerEntity::LowerRepForCrime()
{
    LowerRepForCrime(CurrentRegionIndex(), crimeCommitted);
}

void PlayerEntity::LowerRepForCrime(int32_t regionIndex, Crimes crime)
{
    if (regionIndex < 0 || regionIndex >= RegionCount)
        return;
    // The mask keeps the index within 0 to 15; a crime value of 17 would read entry 1.
    const int16_t loss = reputationLossPerCrime[static_cast<size_t>(crime) & 15];
    RegionDataRecord& region = regionData[static_cast<size_t>(regionIndex)];
    region.LegalRep = static_cast<int16_t>(region.LegalRep - loss);
    FactionFile::FactionData people;
    // The people lose half the amount, rounded toward zero: a loss of 5 takes 5 from LegalRep and
    // 2 from them. If no such faction is found, only LegalRep changes.
    if (factionData.FindFactionByTypeAndRegion(PeopleFactionType, regionIndex, people))
        factionData.ChangeReputation(people.id, -(loss / 2), true);
}

void PlayerEntity::CourtWindow()
{
    arrested = true;
    // Saved for RaiseReputationForDoingSentence, from the crime as it stands now; a loss of 5 is
    // kept as 2.
    halfOfLegalRepPlayerLostFromCrime =
        static_cast<int16_t>(reputationLossPerCrime[static_cast<size_t>(crimeCommitted) & 15] / 2);
    if (GameServices::PostMessage)
        GameServices::PostMessage("kmuiOpenCourtWindow");
}

// Returns true when the surrender is accepted and the case has gone to CourtWindow. A voluntary
// surrender skips the reputation tests, but a player with health below 1 is refused either way.
bool PlayerEntity::SurrenderToCityGuards(bool voluntarySurrender)
{
    if (currentHealth < 1)
        return false;
    const int32_t region = CurrentRegionIndex();
    // Outside a valid region the reputation counts as 0, which leaves a forced surrender to the
    // coin toss below.
    const int16_t legalRep = region >= 0 && region < RegionCount ? regionData[static_cast<size_t>(region)].LegalRep : 0;
    // Comes before the outcome is decided, so a refused surrender has gone through it too.
    SetHealth(1, false);
    if (!voluntarySurrender)
    {
        // A forced surrender is refused at -21 or lower, goes by the lowest bit of a random number
        // from -20 to 0, and is accepted from 1 upward.
        if (legalRep <= -21)
            return false;
        if (legalRep <= 0 && (KMRandom::rand() & 1) != 0)
            return false;
    }
    CourtWindow();
    return true;
}

void PlayerEntity::RaiseReputationForDoingSentence()
{
    const int32_t regionIndex = CurrentRegionIndex();
    if (regionIndex < 0 || regionIndex >= RegionCount)
        return;
    // Uses the half loss saved by CourtWindow: a crime that cost 20 left 10 there, so LegalRep
    // regains 9 and the region's people 4.
    const int32_t gain = halfOfLegalRepPlayerLostFromCrime - 1;
    RegionDataRecord& region = regionData[static_cast<size_t>(regionIndex)];
    region.LegalRep = static_cast<int16_t>(region.LegalRep + gain);
    FactionFile::FactionData people;
    if (factionData.FindFactionByTypeAndRegion(PeopleFactionType, regionIndex, people))
        factionData.ChangeReputation(people.id, gain / 2, true);
}

// Null without a game manager, so callers test the result before using it.
SceneObject* PlayerEntity::PlayerObject() const
{
    return GameManager::HasInstance() ? GameManager::Instance()->PlayerObject() : nullptr;
}

// Tells SpawnCityGuards whether to use the door route. In other buildings it goes on to the town
// crowd.
bool PlayerEntity::GuardsComeInside()
{
    const PlayerEnterExit* enterExit = GameManager::HasInstance() ? GameManager::Instance()->PlayerEnterExit() : nullptr;
    return enterExit && (enterExit->IsPlayerInsideOpenShop() || enterExit->IsPlayerInsideTavern() ||
                         enterExit->IsPlayerInsideResidence());
}

void PlayerEntity::SpawnGuardsInBuilding()
{
    const KorvanmereInterior* interior = SceneObject::FindObjectOfType<KorvanmereInterior>();
    Vector3 position;
    Vector3 normal;
    // Guards enter by an outer door; without an interior or such a door none are placed.
    if (!interior || !interior->FindLowestOuterInteriorDoor(position, normal))
        return;
    SceneObject* player = PlayerObject();
    const CharacterController* controller = player ? player->GetComponent<CharacterController>() : nullptr;
    const float radius = controller ? controller->radius() : 0.0f;
    // Moves the point off the door along its normal by the player's radius plus a small gap: a
    // radius of 0.4 gives 0.5. Without a controller the gap alone remains.
    const Vector3 spawnPoint = position + normal * (radius + 0.1f);
    const int32_t count = Random::Range(2, 6);
    // The guards share one spawn point and face the same way.
    for (int32_t i = 0; i < count; ++i)
        SpawnCityGuard(spawnPoint, Vector3::forward());
}

// Picks the route by which the watch comes. Dungeons get none, and neither does a player who
// already has too many watchmen. With immediateSpawn guards are placed during this call or a foe
// spawner is set up; without it the crowd must first notice the player.
void PlayerEntity::SpawnCityGuards(bool immediateSpawn)
{
    const PlayerPlace place = GameServices::Place();
    if (place.insideDungeon)
        return;
    if (GameManager::HasInstance() &&
        GameManager::Instance()->HowManyEnemiesOfType(CityWatchId, false, true) > MaxActiveCityWatch)
        return;
    if (place.insideBuilding && GuardsComeInside())
    {
        SpawnGuardsInBuilding();
        return;
    }

    const std::optional<std::vector<RulesServices::Townsperson>> crowd =
        RulesServices::TownCrowd ? RulesServices::TownCrowd() : std::nullopt;
    // An unset hook and a missing crowd both end the call. An empty crowd does not, so an
    // immediate summons can still reach the foe spawner.
    if (!crowd)
        return;
    SceneObject* player = PlayerObject();
    if (!player)
        return;
    const Vector3 playerPosition = player->transform().position();
    const Vector3 playerForward = player->transform().forward();

    if (immediateSpawn)
    {
        // Watchmen placed beyond the culling range are switched off at once
        // and would never come: the foe spawner, which places its watchmen
        // within that range, comes too unless one was placed within it.
        bool placedWithinReach = false;
        const auto summonAt = [&](const RulesServices::Townsperson& person) {
            SpawnCityGuard(person.position, person.forward);
            placedWithinReach = placedWithinReach || WithinWatchReach(person.position, playerPosition);
        };
        for (const RulesServices::Townsperson& person : *crowd)
        {
            // Inactive townspeople are passed over, which also keeps those already replaced by a
            // watchman from being used again.
            if (!person.active || (person.position - playerPosition).magnitude() > GuardSpawnRange)
                continue;
            // A crowd guard within range is replaced on the spot whether or not the player can see
            // it. Other townspeople only lend their position, and only from behind the player and
            // on a random draw.
            if (person.isGuard)
            {
                summonAt(person);
                // Takes the crowd figure away, so that it does not stand in the same place as the
                // hostile guard.
                RulesServices::Deactivate(person);
            }
            else if (Vector3::Angle(playerForward, person.position - playerPosition) >= BehindPlayerAngle &&
                     Random::Range(0, 4) == 0)
            {
                summonAt(person);
            }
        }
        if (!placedWithinReach)
            SpawnFoeSpawner(Random::Range(2, 6));
        return;
    }

    bool seen = false;
    bool converting = false;
    const CharacterController* controller = player->GetComponent<CharacterController>();
    const float height = controller ? controller->height() : 0.0f;
    for (const RulesServices::Townsperson& person : *crowd)
    {
        if (!person.active)
            continue;
        const Vector3 toPlayer = playerPosition - person.position;
        if (toPlayer.magnitude() <= GuardSpawnRange && Vector3::Angle(person.forward, toPlayer) <= WitnessViewAngle)
        {
            const Vector3 eye = person.position + Vector3(0.0f, 0.7f, 0.0f);
            // Aims a third of the controller's height above the player's position: a height of 1.8
            // gives 0.6.
            const Vector3 target = playerPosition + Vector3(0.0f, height / 3.0f, 0.0f);
            Vector3 direction = target - eye;
            // Eye and target may nearly coincide; a vector that short has no usable direction, so
            // zero is passed instead.
            direction = direction.magnitude() < 1e-5f ? Vector3() : direction.normalized();
            if (const std::optional<RaycastHit> hit =
                    Physics::RayHit(eye, direction, GuardSpawnRange, KMCLayerMasks::CorporealMask()))
            {
                Transform* hitTransform = hit->transform();
                if (hitTransform && &hitTransform->sceneObject() == player)
                    seen = true;
                if (person.isGuard)
                    converting = true;
            }
        }
        if (converting)
        {
            SpawnCityGuard(person.position, person.forward);
            RulesServices::Deactivate(person);
        }
    }
    // Nobody was converted but someone saw the player, so the watch is put on a countdown instead
    // of being placed now.
    if (seen && !converting)
    {
        guardsArriveCountdown = static_cast<float>(Random::Range(5, 11));
        StreamingWorld* world = GameManager::HasInstance() ? GameManager::Instance()->StreamingWorld() : nullptr;
        // The player's location at the time of the sighting is kept with the countdown; it is null
        // without a streaming world.
        guardsArriveCountdownLocation = world ? world->CurrentPlayerLocationObject() : nullptr;
    }
}

// Places one hostile watchman and returns it, or null when none could be created. Standard
// exceptions end here as a warning, so a loop over several guards goes on after a failure.
SceneObject* PlayerEntity::SpawnCityGuard(const Vector3& position, const Vector3& direction)
{
    try
    {
        const std::vector<SceneObject*> guards = SceneObjectHelper::CreateFoeSceneObjects(
            position, MobileTypes::Knight_CityWatch, 1, MobileReactions::Hostile, nullptr, false);
        if (guards.empty() || !guards.front())
            return nullptr;
        SceneObject* guard = guards.front();
        // A zero vector gives no direction to look in, so the guard then keeps the rotation it was
        // created with.
        if (direction.sqrMagnitude() > 0.0f)
            guard->transform().SetRotation(Quaternion::LookRotation(direction));
        if (RulesServices::IEnemyMotor* motor = RulesServices::EnemyMotor(*guard))
        {
            motor->MakeEnemyHostileToAttacker(EntityBehaviour());
            // Multiplies whatever time the motor already has, so a guard keeps up the chase three
            // times as long as that setting.
            motor->SetGiveUpTimer(motor->GiveUpTimer() * 3.0f);
        }
        // Comes last, once the guard has been turned and its motor set.
        guard->SetActive(true);
        return guard;
    }
    catch (const std::exception& error)
    {
        Log::Warning(fmt::format("The city watch could not be placed: {0}", error.what()));
        return nullptr;
    }
}

// A failure is only logged, and the caller is not told of it.
void PlayerEntity::SpawnFoeSpawner(int32_t count)
{
    try
    {
        SceneObjectHelper::CreateFoeSpawner(true, MobileTypes::Knight_CityWatch, count, 12.8f, 51.2f);
    }
    catch (const std::exception& error)
    {
        Log::Warning(fmt::format("The city watch could not be summoned: {0}", error.what()));
    }
}

// Once at least one watchman is counted as an enemy, the crowd's active guards join in. There is
// no range test here, unlike in SpawnCityGuards.
void PlayerEntity::MakeNPCGuardsIntoEnemiesIfGuardsSpawned()
{
    if (!GameManager::HasInstance() || GameManager::Instance()->HowManyEnemiesOfType(CityWatchId, true, false) < 1)
        return;
    const std::optional<std::vector<RulesServices::Townsperson>> crowd =
        RulesServices::TownCrowd ? RulesServices::TownCrowd() : std::nullopt;
    if (!crowd)
        return;
    for (const RulesServices::Townsperson& person : *crowd)
        if (person.active && person.isGuard)
        {
            SpawnCityGuard(person.position, person.forward);
            RulesServices::Deactivate(person);
        }
}

void PlayerEntity::TallyCrimeGuildRequirements(bool thievingCrime, uint8_t amount)
{
    // Both names are references, so the code below writes straight to the fields of the chosen
    // guild.
    uint32_t& letterTime = thievingCrime ? timeForThievesGuildLetter : timeForSilentBrotherhoodLetter;
    int32_t& tally = thievingCrime ? thievesGuildRequirementTally : silentBrotherhoodRequirementTally;
    // Counting stops while a letter is pending and after the invitation has gone out; otherwise
    // further crimes would push the letter time back.
    if (letterTime != 0 || tally == InviteSent)
        return;
    tally += amount;
    // A thieving tally of 8 plus 3 gives 11, which passes the 10 needed and sets the letter for
    // three days from now.
    if (tally >= (thievingCrime ? ThievesGuildTallyNeeded : SilentBrotherhoodTallyNeeded))
        letterTime = GameMinutes() + LetterDelayMinutes;
}

// Meant to be called repeatedly: a letter that is not yet due, or falls due indoors, stays pending
// for a later call.
void PlayerEntity::HandleStartingCrimeGuildQuests()
{
    const uint32_t now = GameMinutes();
    const auto due = [&](uint32_t& letterTime, int32_t& tally, const char* quest, int32_t faction) {
        // The time must have passed, not just been reached: a letter set for minute 5000 can start
        // its quest from minute 5001.
        if (tally == InviteSent || letterTime == 0 || letterTime >= now || InsideBuildingOrDungeon())
            return;
        // A quest that cannot start where the player stands (its script
        // may need a town) waits an hour: the one invitation is not spent.
        if (!RulesServices::StartQuest || !RulesServices::StartQuest(quest, faction))
        {
            letterTime = now + LetterRetryMinutes;
            return;
        }
        tally = InviteSent;
        letterTime = 0;
    };
    // The two guilds are handled independently, so one call can start both quests.
    due(timeForThievesGuildLetter, thievesGuildRequirementTally, ThievesGuildQuest, ThievesGuildFactionId);
    due(timeForSilentBrotherhoodLetter, silentBrotherhoodRequirementTally, SilentBrotherhoodQuest,
        SilentBrotherhoodFactionId);
}

} // namespace km
