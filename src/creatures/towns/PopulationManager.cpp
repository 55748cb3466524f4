/*
 * Keeps a pool of townspeople for one town and decides when each is placed, shown and hidden. A
 * throttled tick checks whether the player is near the town, places at most one person on the
 * navigation grid, then goes over the whole pool. A placed person first holds its slot while still
 * switched off; it appears, and later leaves, only when the player is far enough away or facing
 * away. Hidden people stay in the pool and their slots are used again. The static events and the
 * generator hook are shared by all towns.
 */
#include "creatures/towns/PopulationManager.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "creatures/towns/CityNavigation.h"
#include "creatures/towns/MobilePersonMotor.h"
#include "creatures/towns/MobilePersonNPC.h"
#include "engine/Log.h"
#include "engine/math/Vector2.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "rules/RulesServices.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/mobiles/MobilePersonAsset.h"
#include "scene/towns/KorvanmereLocation.h"
#include "time/WorldTime.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorld.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace km {

namespace {

constexpr float TickSeconds = 1.0f / PopulationManager::ticksPerSecond;
constexpr int32_t BlocksPerPopulationStep = 16;
constexpr int32_t MaxPopulationSteps = 4;
constexpr float BehindPlayerAngle = 90.0f;
constexpr float GroundAlignDistance = 2.0f;

SceneObject* PlayerObject()
{
    return GameManager::HasInstance() ? GameManager::Instance()->PlayerObject() : nullptr;
}

// A non-null result also proves that the item's person and motor exist, which UpdatePool relies on
// before it uses them unchecked.
SceneObject* MotorObject(const PopulationManager::PoolItem& item)
{
    const MobilePersonNPC* npc = item.npc.Get();
    MobilePersonMotor* motor = npc ? npc->Motor() : nullptr;
    return motor ? &motor->sceneObject() : nullptr;
}

} // namespace

std::function<void(PopulationManager::PoolItem)> PopulationManager::MobileNPCGenerator;

// The event lives in a function-local static, so it is constructed on first use and can be
// subscribed to from other static initialisers.
Event<PopulationManager::PoolItem>& PopulationManager::OnMobileNPCCreate()
{
    static Event<PoolItem> event;
    return event;
}

Event<PopulationManager::PoolItem>& PopulationManager::OnMobileNPCEnable()
{
    static Event<PoolItem> event;
    return event;
}

Event<PopulationManager::PoolItem>& PopulationManager::OnMobileNPCDisable()
{
    static Event<PoolItem> event;
    return event;
}

// Drops the subscribers and the generator of every town at once, since none of them belongs to a
// single manager.
void PopulationManager::ResetStatics()
{
    OnMobileNPCCreate().Clear();
    OnMobileNPCEnable().Clear();
    OnMobileNPCDisable().Clear();
    MobileNPCGenerator = nullptr;
}

int32_t PopulationManager::PopulationLimit(int32_t blockWidth, int32_t blockHeight)
{
    // Integer division, then a clamp to 1 to 4 steps: 2 by 2 blocks give 4 / 16 = 0, raised to 1;
    // 5 by 5 give 25 / 16 = 1; 8 by 8 give 64 / 16 = 4, and larger towns gain nothing more.
    const int32_t steps = std::clamp(blockWidth * blockHeight / BlocksPerPopulationStep, 1, MaxPopulationSteps);
    return steps * populationIndexPer16Blocks;
}

Races PopulationManager::GetEntityRace() const
{
    switch (populationRace)
    {
    case FactionFile::FactionRaces::Vardan: return Races::Vardan;
    case FactionFile::FactionRaces::Qasirin: return Races::Qasirin;
    default: return Races::Zizaru;
    }
}

PopulationManager* PopulationManager::Current()
{
    // Inside one of the town's buildings the crowd is still the player's,
    // though the exterior (the streaming world with it) is switched off.
    const StreamingWorld* world = GameManager::GetSceneBehaviour<StreamingWorld>(false, true);
    const KorvanmereLocation* location = world ? world->CurrentPlayerLocationObject() : nullptr;
    return location ? location->GetComponent<PopulationManager>() : nullptr;
}

// The race of the crowd is read from the climate once here, so it stays the same for this manager
// afterwards. Without a location the population limit keeps its initial value.
void PopulationManager::Start()
{
    if (GameManager::HasInstance())
        playerGPS = GameManager::Instance()->PlayerGPS();
    kmLocation = GetComponent<KorvanmereLocation>();
    cityNavigation = GetComponent<CityNavigation>();
    if (const PlayerGPS* gps = playerGPS.Get())
        populationRace = gps->ClimateSettings().People;
    std::string town = sceneObject().name();
    if (const KorvanmereLocation* location = kmLocation.Get())
    {
        const KorvanmereLocation::LocationSummary summary = location->Summary();
        maxPopulation = PopulationLimit(summary.BlockWidth, summary.BlockHeight);
        town = summary.LocationName;
    }
    Log::Message(fmt::format("Population: {0}, limit {1}", town, maxPopulation));
}

void PopulationManager::Update()
{
    // Paused frames add no time to the timer.
    if (GameManager::IsGamePaused())
        return;
    updateTimer += Time::deltaTime();
    if (updateTimer < TickSeconds)
        return;
    // Time beyond the tick length is dropped, so a long frame leads to one tick and not to several
    // in a row.
    updateTimer = 0.0f;
    Tick();
}

// The order matters: SpawnOne needs the fresh range flag, and UpdatePool coming last can show a
// newly placed person in the same tick.
void PopulationManager::Tick()
{
    UpdateRange();
    SpawnOne();
    UpdatePool();
}

void PopulationManager::UpdateRange()
{
    const PlayerGPS* gps = playerGPS.Get();
    const KorvanmereLocation* location = kmLocation.Get();
    if (!gps || !location)
    {
        // Counting as out of range stops new placements only; UpdatePool still runs for the people
        // already there.
        playerInLocationRange = false;
        return;
    }
    // World coordinates are compared with the rectangle widened on each side, edges included. Top
    // is the smaller Z and bottom the larger.
    const KorvanmereLocation::WorldRect rect = location->LocationRect();
    playerInLocationRange = gps->WorldX >= rect.left - maxPlayerDistanceOutsideRect &&
                            gps->WorldX <= rect.right + maxPlayerDistanceOutsideRect &&
                            gps->WorldZ >= rect.top - maxPlayerDistanceOutsideRect &&
                            gps->WorldZ <= rect.bottom + maxPlayerDistanceOutsideRect;
}

// Returns a slot that is free to use, growing the pool by one person when all are taken and the
// limit allows it. The result is -1 when the pool is full or no usable person can be made.
int32_t PopulationManager::FreePoolIndex()
{
    for (size_t i = 0; i < populationPool.size(); ++i)
        if (!populationPool[i].active)
            return static_cast<int32_t>(i);
    if (static_cast<int32_t>(populationPool.size()) >= maxPopulation || !KorvanmereCore::HasInstance())
        return -1;

    const std::string& templateName = KorvanmereCore::Instance()->Option_MobileNPCTemplate;
    if (templateName.empty() || !Templates::Has(templateName))
        return -1;
    // The town's own transform becomes the parent; TakeOffTheStreet later finds the crowd through
    // that link.
    SceneObject* object =
        SceneObjectHelper::InstantiateTemplate(templateName, mobileNPCName, &transform(), transform().position());
    if (!object)
        return -1;
    // The new person stays switched off until ShowItem, so it does not walk about before it has a
    // place and a look.
    object->SetActive(false);
    MobilePersonMotor* motor = object->GetComponent<MobilePersonMotor>();
    MobilePersonNPC* npc = object->GetComponent<MobilePersonNPC>();
    if (!motor || !npc)
    {
        Log::Error(fmt::format("PopulationManager: the townsperson template '{0}' has no motor or person.",
                               templateName));
        Object::Destroy(object);
        return -1;
    }
    // The parts are wired by hand because a cloned person starts with empty motor and asset
    // handles.
    motor->SetNavigation(cityNavigation.Get());
    npc->SetMotor(motor);
    npc->SetAsset(motor->MobileAsset());
    PoolItem item;
    item.npc = npc;
    populationPool.push_back(item);
    OnMobileNPCCreate().Raise(item);
    return static_cast<int32_t>(populationPool.size()) - 1;
}

void PopulationManager::SpawnOne()
{
    CityNavigation* navigation = cityNavigation.Get();
    const PlayerGPS* gps = playerGPS.Get();
    if (!playerInLocationRange || !navigation || !gps || !navigation->Location())
        return;
    const int32_t index = FreePoolIndex();
    if (index < 0)
        return;

    const KMPosition playerCell = navigation->WorldToNavGridPosition(KMPosition(gps->WorldX, gps->WorldZ));
    KMPosition cell;
    // With no suitable cell found near the player, nothing is marked and the slot remains free for
    // the next tick.
    if (!navigation->GetRandomSpawnPosition(playerCell, cell, navGridSpawnRadius, spawnAttempts))
        return;

    PoolItem& item = populationPool[static_cast<size_t>(index)];
    SceneObject* object = MotorObject(item);
    if (!object)
        return;
    // The cell goes from grid to world to scene coordinates.
    object->transform().SetPosition(
        navigation->WorldToScenePosition(navigation->NavGridToWorldPosition(cell), true));
    SceneObjectHelper::AlignBillboardToGround(*object, Vector2(0.0f, standardVisualHeight), GroundAlignDistance);
    // Active reserves the slot although the object is still off; scheduleEnable leaves the showing
    // to UpdatePool, which waits for a moment when the change is allowed.
    item.active = true;
    item.scheduleEnable = true;
}

// Tells whether a person may appear or vanish without the player seeing it: beyond the visible
// range always, nearer only from behind.
bool PopulationManager::IsPlayerChangeAllowed(const Vector3& playerPosition, const Vector3& playerForward,
                                              const Vector3& personPosition)
{
    const Vector3 toPerson = personPosition - playerPosition;
    if (toPerson.magnitude() > allowVisiblePopRange)
        return true;
    // An angle needs two directions, so a zero vector counts as being in view.
    if (playerForward.sqrMagnitude() == 0.0f || toPerson.sqrMagnitude() == 0.0f)
        return false;
    // Straight ahead is 0 degrees and directly to the side is 90; a person at 120 degrees may
    // change, one at exactly 90 may not.
    return Vector3::Angle(playerForward, toPerson) > BehindPlayerAngle;
}

void PopulationManager::UpdatePool()
{
    const SceneObject* player = PlayerObject();
    const Vector3 playerPosition = player ? player->transform().position() : Vector3();
    const Vector3 playerForward = player ? player->transform().forward() : Vector3();
    const bool isDay = KorvanmereCore::HasInstance() && KorvanmereCore::Instance()->WorldTime().Now().IsDay();
    bool suppressed = false;
    if (RulesServices::PlayerRacialOverride)
        if (const std::optional<RulesServices::RacialOverride> racial = RulesServices::PlayerRacialOverride())
            suppressed = racial->suppressPopulationSpawns;

    for (PoolItem& slot : populationPool)
    {
        PoolItem item = slot;
        SceneObject* object = MotorObject(item);
        if (!object)
            continue;
        const MobilePersonMotor* motor = item.npc->Motor();
        const Vector3 position = object->transform().position();
        item.distanceToPlayer = Vector3::Distance(playerPosition, position);
        const bool changeAllowed = player && IsPlayerChangeAllowed(playerPosition, playerForward, position);

        if (item.active && item.scheduleEnable && changeAllowed && isDay && !suppressed)
            ShowItem(item);
        // The mark stays set until HideItem clears it, so a stuck, distant or night-time person
        // who is in view remains until the player turns or moves away.
        if (motor->SeekCount() > maxSeekCount || item.distanceToPlayer > recycleDistance || !isDay)
            item.scheduleRecycle = true;
        if (item.active && item.scheduleRecycle && changeAllowed)
            HideItem(item);
        // The work is done on a copy, so the flags changed by ShowItem and HideItem reach the pool
        // only here.
        slot = item;

        if (item.active)
            if (MobilePersonAsset* visual = motor->MobileAsset())
                if (MeshRenderer* renderer = visual->GetComponent<MeshRenderer>())
                    renderer->SetEnabled(motor->MoveCount() > 0);
    }
}

void PopulationManager::ShowItem(PoolItem& item)
{
    MobilePersonNPC* npc = item.npc.Get();
    MobilePersonMotor* motor = npc->Motor();
    motor->sceneObject().SetActive(true);
    item.scheduleEnable = false;
    // A set generator replaces the random look entirely and must give the person its identity
    // itself.
    if (MobileNPCGenerator)
        MobileNPCGenerator(item);
    else
        npc->RandomiseNPC(GetEntityRace());
    motor->InitMotor();
    if (MobilePersonAsset* visual = motor->MobileAsset())
    {
        // The height is measured after the look is chosen. The lift is added to the current local
        // position, and HideItem sets that position back to zero, so lifts do not pile up when the
        // slot is used again.
        const float height = visual->GetSize().y;
        if (std::fabs(height - standardVisualHeight) > visualHeightTolerance)
            visual->transform().SetLocalPosition(visual->transform().localPosition() +
                                                 Vector3(0.0f, (height - standardVisualHeight) * visualHeightLift,
                                                         0.0f));
    }
    OnMobileNPCEnable().Raise(item);
}

void PopulationManager::HideItem(PoolItem& item)
{
    MobilePersonMotor* motor = item.npc->Motor();
    // Switching the walker off releases the cell it had reserved.
    motor->sceneObject().SetActive(false);
    // Clearing active is what hands the slot back to FreePoolIndex.
    item.active = false;
    item.scheduleEnable = false;
    item.scheduleRecycle = false;
    if (MobilePersonAsset* visual = motor->MobileAsset())
        visual->transform().SetLocalPosition(Vector3());
    OnMobileNPCDisable().Raise(item);
}

// Hides at once, without asking whether the player can see it. False means the object is not one
// of this crowd's people.
bool PopulationManager::HideTownsperson(SceneObject& person)
{
    for (PoolItem& item : populationPool)
        if (MotorObject(item) == &person)
        {
            HideItem(item);
            return true;
        }
    return false;
}

void PopulationManager::TakeOffTheStreet(SceneObject& person)
{
    Transform* town = person.transform().parent();
    PopulationManager* crowd = town ? town->sceneObject().GetComponent<PopulationManager>() : nullptr;
    // A person outside any crowd has no slot to release and is just switched off. For one in a
    // crowd, HideItem must do it, or the slot would stay taken.
    if (!crowd || !crowd->HideTownsperson(person))
        person.SetActive(false);
}

} // namespace km
