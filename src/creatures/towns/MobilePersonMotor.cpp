/*
 * Walks a townsperson from cell to cell of the town's grid and makes it stand while the player is
 * near and peaceful. When nothing holds it up, Update settles idling first and then runs the
 * current state: SeekingTile chooses a neighbouring cell and reserves it through
 * SetTargetPosition, and MoveMobile walks there and returns to seeking. Walkers share the grid's
 * Occupied flag to keep apart. The reservation sits on targetNavPosition, which also becomes
 * currentNavPosition on arrival. InitMotor starts the cycle afresh, and disabling or destroying
 * the component gives the reservation up.
 */
#include "creatures/towns/MobilePersonMotor.h"

#include "core/game/GameManager.h"
#include "creatures/towns/CityNavigation.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/CapsuleCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "player/motor/PlayerMotor.h"
#include "rules/RulesServices.h"
#include "rules/entity/KorvanmereEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "scene/mobiles/MobilePersonAsset.h"
#include "scene/mobiles/MobileServices.h"
#include "scene/towns/KorvanmereLocation.h"
#include "ui/hud/HUDServices.h"
#include "utility/KMCLayerMasks.h"
#include "world/streaming/FloatingOrigin.h"
#include "world/streaming/StreamingWorld.h"

#include <algorithm>
#include <exception>

namespace km {

namespace {

// The real directions are cast from 0 to 3 and index localWeights, so their enum values must stay
// in that range.
constexpr int32_t DirectionCount = 4;
// West takes no part in the search for a better cell.
constexpr int32_t UpgradeSearchDirections = 3;

// Turns a direction into a yaw angle. The default covers North, and also Random, which SetFacing
// resolves before it asks.
float FacingDegrees(MobilePersonMotor::MobileDirection direction)
{
    switch (direction)
    {
    case MobilePersonMotor::MobileDirection::South: return 180.0f;
    case MobilePersonMotor::MobileDirection::East: return 90.0f;
    case MobilePersonMotor::MobileDirection::West: return -90.0f;
    default: return 0.0f;
    }
}

} // namespace

MobilePersonMotor::~MobilePersonMotor() = default;

void MobilePersonMotor::SetMobileAsset(MobilePersonAsset* value) { mobileAsset = value; }

void MobilePersonMotor::SetNavigation(CityNavigation* value) { cityNavigation = value; }

void MobilePersonMotor::Awake()
{
    entityBehaviour = GetComponent<KorvanmereEntityBehaviour>();
    FindMobileAsset();
    // The handler captures this, so the connection is held in a member and replaced by an empty
    // one in OnDestroy.
    floatingOriginShift = FloatingOrigin::OnPositionUpdate().Add([this](Vector3) { OnFloatingOriginShift(); });
}

void MobilePersonMotor::Start() { SetFacing(currentDirection); }

// A person switched off in mid-walk would otherwise keep its target cell closed to the others.
void MobilePersonMotor::OnDisable() { ClearMotor(); }

void MobilePersonMotor::OnDestroy()
{
    ClearMotor();
    floatingOriginShift = Connection();
}

void MobilePersonMotor::FindMobileAsset()
{
    mobileAsset = GetComponentInChildren<MobilePersonAsset>(true);
    SceneObject* modObject = MobileServices::ModAsset(modAssetName);
    if (!modObject)
        return;
    MobilePersonAsset* modAsset = modObject->GetComponent<MobilePersonAsset>();
    // A mod object without the component is destroyed, and the built-in visual found above stays
    // in use.
    if (!modAsset)
    {
        Log::Error(modAssetError);
        Object::Destroy(modObject);
        return;
    }
    // The built-in visual is hidden only once the mod's has proved usable, so a bad mod object
    // does not leave the person without one.
    if (MobilePersonAsset* builtIn = mobileAsset.Get())
        builtIn->sceneObject().SetActive(false);
    modObject->transform().SetParent(&transform(), false);
    modAsset->SetTrigger(GetComponent<CapsuleCollider>());
    mobileAsset = modAsset;
}

void MobilePersonMotor::InitMotor()
{
    // The reservation goes before the cells are forgotten, or the cell
    // would stay closed to every other walker.
    ClearMotor();
    seekCount = 0;
    moveCount = 0;
    distanceToTarget = 0.0f;
    SetFacing(MobileDirection::Random);
    currentNavPosition = unset;
    targetNavPosition = unset;
    targetWorldPosition = unset;
    // With the target at the person's own place, a MoveMobile that runs before a cell is chosen
    // arrives at once and goes back to seeking.
    targetScenePosition = transform().position();
    ChangeState(MobileStates::SeekingTile);
}

void MobilePersonMotor::ClearMotor()
{
    // The target cell keeps the reservation after arrival as well, so this one cell is enough both
    // for a walking and for a seeking person.
    if (CityNavigation* navigation = cityNavigation.Get())
        navigation->ClearFlags(targetNavPosition, CityNavigation::TileFlags::Occupied);
}

void MobilePersonMotor::ChangeState(MobileStates newState)
{
    lastMobileState = currentMobileState;
    currentMobileState = newState;
}

// Derives the current cell from the person's scene position. The argument is only tested, not
// written: the result goes to currentNavPosition, and a position other than unset prevents the
// work unless forceRefresh is true.
void MobilePersonMotor::InitNavPosition(KMPosition navPosition, bool forceRefresh)
{
    CityNavigation* navigation = cityNavigation.Get();
    if (!navigation || (!forceRefresh && navPosition != unset))
        return;
    currentNavPosition =
        navigation->WorldToNavGridPosition(navigation->SceneToWorldPosition(transform().position()));
}

void MobilePersonMotor::SetFacing(MobileDirection facing)
{
    // Random is resolved before it is stored, because SeekingTile uses currentDirection as an
    // index.
    if (facing == MobileDirection::Random)
        facing = static_cast<MobileDirection>(Random::Range(0, DirectionCount));
    transform().SetRotation(Quaternion::Euler(0.0f, FacingDegrees(facing), 0.0f));
    currentDirection = facing;
}

// Grid y grows southwards, so from (10, 20) north is (10, 19) and east is (11, 20). Nothing is
// range-checked here; the grid itself answers 0 for cells outside it.
KMPosition MobilePersonMotor::GetNextTile(MobileDirection direction) const
{
    const KMPosition at = currentNavPosition;
    switch (direction)
    {
    case MobileDirection::North: return KMPosition(at.X, at.Y - 1);
    case MobileDirection::South: return KMPosition(at.X, at.Y + 1);
    case MobileDirection::East: return KMPosition(at.X + 1, at.Y);
    case MobileDirection::West: return KMPosition(at.X - 1, at.Y);
    default: return KMPosition(0, 0);
    }
}

// A reserved cell weighs 0 just like closed ground, which keeps a walker from choosing a cell that
// another is heading for or standing on.
int32_t MobilePersonMotor::GetNextTileWeight(MobileDirection direction) const
{
    const CityNavigation* navigation = cityNavigation.Get();
    if (!navigation || currentNavPosition == unset)
        return 0;
    const KMPosition next = GetNextTile(direction);
    if (navigation->HasFlags(next, CityNavigation::TileFlags::Occupied))
        return 0;
    return navigation->GetNavGridWeightLocal(next);
}

int32_t MobilePersonMotor::GetCurrentTileWeight() const
{
    const CityNavigation* navigation = cityNavigation.Get();
    if (!navigation || currentNavPosition == unset)
        return 0;
    return navigation->GetNavGridWeightLocal(currentNavPosition);
}

// The grid knows only ground and automap, so a ray towards the middle of the next cell, raised by
// rayRaise, looks for objects in the way.
bool MobilePersonMotor::IsDirectionClear(MobileDirection direction) const
{
    const CityNavigation* navigation = cityNavigation.Get();
    if (!navigation)
        return false;
    const Vector3 target =
        navigation->WorldToScenePosition(navigation->NavGridToWorldPosition(GetNextTile(direction)), true) +
        Vector3(0.0f, rayRaise, 0.0f);
    const Vector3 origin = transform().position();
    const Vector3 toTarget = target - origin;
    const float distance = toTarget.magnitude();
    // A zero length has no direction, and the division in the ray call would divide by it.
    if (distance <= 0.0f)
        return true;
    // The layers of the person's own visual are taken out, or the ray, which starts at the person,
    // could report the person itself.
    uint32_t mask = KMCLayerMasks::CorporealMask();
    if (const MobilePersonAsset* visual = mobileAsset.Get())
        mask &= ~visual->GetLayerMask();
    return !Physics::RayHit(origin, toTarget / distance, distance, mask).has_value();
}

void MobilePersonMotor::SetTargetPosition()
{
    CityNavigation* navigation = cityNavigation.Get();
    if (!navigation)
        return;
    targetNavPosition = GetNextTile(currentDirection);
    targetWorldPosition = navigation->NavGridToWorldPosition(targetNavPosition);
    // OnFloatingOriginShift repeats this sum. The two must agree, or a walker would change height
    // after a shift.
    targetScenePosition =
        navigation->WorldToScenePosition(targetWorldPosition, true) + Vector3(0.0f, halfMobileHeight, 0.0f);
    distanceToTarget = 0.0f;
    // Leaving and reserving happen together, so a walker moves its single reservation along.
    // currentNavPosition still names the cell being left and changes only when MoveMobile arrives.
    navigation->ClearFlags(currentNavPosition, CityNavigation::TileFlags::Occupied);
    navigation->SetFlags(targetNavPosition, CityNavigation::TileFlags::Occupied);
    seekCount = 0;
    ChangeState(MobileStates::MovingForward);
}

// All six conditions must hold. The distance test is strict, so the infinite distance that
// GatherIdleConditions starts from cannot pass it.
bool MobilePersonMotor::PlayerInvitesIdle(const IdleConditions& conditions)
{
    return conditions.distanceToPlayer < idleDistance && conditions.playerStandingStill &&
           conditions.weaponSheathed && !conditions.playerInvisible && !conditions.playerInBeastForm &&
           !conditions.enemiesNearby;
}

MobilePersonMotor::IdleConditions MobilePersonMotor::GatherIdleConditions(const Vector3& position)
{
    IdleConditions conditions;
    // Infinity stands for no player in reach; each early return below leaves it in place, and so
    // the person does not stand.
    conditions.distanceToPlayer = Mathf::Infinity;
    if (!GameManager::HasInstance())
        return conditions;
    GameManager* manager = GameManager::Instance();
    SceneObject* player = nullptr;
    try
    {
        player = manager->PlayerObject();
    }
    catch (const std::exception&)
    {
        return conditions; // no player: nobody to stand for
    }
    if (const PlayerMotor* motor = player->GetComponent<PlayerMotor>())
    {
        conditions.distanceToPlayer = motor->DistanceToPlayer(position);
        conditions.playerStandingStill = motor->IsStandingStill();
    }
    // Until the player's weapons come, the player's weapon is sheathed.
    conditions.weaponSheathed = HUDServices::WeaponsSheathed ? HUDServices::WeaponsSheathed() : true;
    if (const KorvanmereEntityBehaviour* behaviour = player->GetComponent<KorvanmereEntityBehaviour>())
        if (const std::shared_ptr<KorvanmereEntity>& entity = behaviour->Entity())
            conditions.playerInvisible = entity->IsInvisible();
    // A hook that is not set counts as not transformed.
    conditions.playerInBeastForm =
        RulesServices::IsPlayerTransformedLycanthrope && RulesServices::IsPlayerTransformedLycanthrope();
    // Only worth asking when the person would stand.
    if (PlayerInvitesIdle(conditions))
        conditions.enemiesNearby = manager->AreEnemiesNearby(false, false);
    return conditions;
}

void MobilePersonMotor::Update()
{
    if (GameManager::IsGamePaused())
        return;
    const KorvanmereEntityBehaviour* behaviour = entityBehaviour.Get();
    // Returning here holds the person in place, while its state and its reserved cell stay as they
    // were.
    if (behaviour && behaviour->Entity() && behaviour->Entity()->IsParalyzed())
    {
        if (MobilePersonAsset* visual = mobileAsset.Get())
            visual->SetIsIdle(false);
        return;
    }

    // This frame goes to the lookup alone; if it finds a grid, walking begins with the next
    // Update.
    if (!cityNavigation)
    {
        TryPlayerLocationNavigation();
        return;
    }
    if (!cityNavigation->Location())
        return;

    // Runs before the state switch, so a person who turns idle takes no further step in this
    // frame.
    UpdateIdle();
    switch (currentMobileState)
    {
    case MobileStates::MovingForward: MoveMobile(); break;
    case MobileStates::SeekingTile: SeekingTile(); break;
    case MobileStates::Idle: break;
    }
}

void MobilePersonMotor::UpdateIdle()
{
    const IdleConditions conditions = GatherIdleConditions(transform().position());
    distanceToPlayer = conditions.distanceToPlayer;
    MobilePersonAsset* visual = mobileAsset.Get();
    const bool visualIdle = visual && visual->IsIdle();
    if (PlayerInvitesIdle(conditions))
    {
        if (!visualIdle)
        {
            if (visual)
                visual->SetIsIdle(true);
            ChangeState(MobileStates::Idle);
        }
    }
    else if (visualIdle)
    {
        // The visual needs no null test, as visualIdle is true only when there is one. Walking
        // resumes towards the last target; a person stopped while seeking has already reached it,
        // so MoveMobile passes straight back to seeking.
        visual->SetIsIdle(false);
        ChangeState(MobileStates::MovingForward);
    }
}

void MobilePersonMotor::MoveMobile()
{
    // MoveTowards ends at the target instead of overshooting, so a long frame cannot carry the
    // person past its cell.
    const Vector3 position =
        Vector3::MoveTowards(transform().position(), targetScenePosition, movementSpeed * Time::deltaTime());
    transform().SetPosition(position);
    distanceToTarget = Vector3::Distance(position, targetScenePosition);
    if (distanceToTarget < arrivalDistance)
    {
        // The cell is copied from the target instead of being worked out from the position, which
        // may still be almost arrivalDistance away.
        currentNavPosition = targetNavPosition;
        ChangeState(MobileStates::SeekingTile);
        ++moveCount;
    }
}

void MobilePersonMotor::SeekingTile()
{
    // Counts the seeking frames since the last chosen cell; SetTargetPosition sets it back to 0.
    ++seekCount;
    if (currentNavPosition == unset)
        InitNavPosition(currentNavPosition, true);

    // The weights are read once for all four neighbours, while the ray test is left for directions
    // that are really considered.
    for (int32_t d = 0; d < DirectionCount; ++d)
        localWeights[static_cast<size_t>(d)] = GetNextTileWeight(static_cast<MobileDirection>(d));
    const int32_t currentWeight = GetCurrentTileWeight();
    const bool facingKnown = currentDirection != MobileDirection::Random;
    // An object in the way makes the cell ahead count as 0, the same as closed ground, and either
    // one forces the random turn below.
    const int32_t forwardWeight =
        facingKnown && IsDirectionClear(currentDirection) ? localWeights[static_cast<size_t>(currentDirection)] : 0;

    // The chance is drawn only when the way ahead is open, and lets a person turn off a good path
    // now and then.
    if (forwardWeight == 0 || Random::value() < randomChangeChance)
    {
        const auto direction = static_cast<MobileDirection>(Random::Range(0, DirectionCount));
        // A closed or blocked draw ends this frame's search with the state still SeekingTile, so
        // the next Update draws anew.
        if (localWeights[static_cast<size_t>(direction)] <= 0 || !IsDirectionClear(direction))
            return;
        SetFacing(direction);
    }
    else if (forwardWeight < currentWeight && Random::value() > tileDowngradeChance)
    {
        // North, South and East in a random order (ties in direction order).
        std::array<std::pair<int32_t, int32_t>, UpgradeSearchDirections> order{};
        for (int32_t d = 0; d < UpgradeSearchDirections; ++d)
            order[static_cast<size_t>(d)] = {Random::Range(0, UpgradeSearchDirections), d};
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // Starting from the way ahead means that a search without a better cell goes on forward.
        // On road (15) with grass (12) ahead, open road to the east turns the person east, while
        // dirt (6) there leaves it heading for the grass.
        MobileDirection best = currentDirection;
        int32_t bestWeight = forwardWeight;
        for (const auto& [key, d] : order)
        {
            // Only a strictly greater weight wins, so among equals the first in the shuffled order
            // is taken. A closed or reserved cell cannot win, as forwardWeight is above 0 in this
            // branch.
            const int32_t weight = localWeights[static_cast<size_t>(d)];
            if (weight > bestWeight && IsDirectionClear(static_cast<MobileDirection>(d)))
            {
                best = static_cast<MobileDirection>(d);
                bestWeight = weight;
            }
        }
        SetFacing(best);
    }
    // SetTargetPosition does not check the cell. The paths that lead here have made sure that the
    // faced one weighs more than 0 and that the ray to it is free.
    SetTargetPosition();
}

void MobilePersonMotor::TryPlayerLocationNavigation()
{
    if (triedPlayerLocation)
        return;
    // Set before the lookup, so a failed one is not repeated every frame. A grid can still come
    // later through SetNavigation.
    triedPlayerLocation = true;
    const StreamingWorld* world = GameManager::GetSceneBehaviour<StreamingWorld>(false);
    KorvanmereLocation* location = world ? world->CurrentPlayerLocationObject() : nullptr;
    CityNavigation* navigation = location ? location->GetComponent<CityNavigation>() : nullptr;
    if (!navigation)
        return;
    cityNavigation = navigation;
    // As a child of the town's object the person moves along with it.
    transform().SetParent(&location->transform());
    ChangeState(MobileStates::SeekingTile);
}

void MobilePersonMotor::OnFloatingOriginShift()
{
    // The target's scene position follows the shift; the target cell, the
    // reservation and the state stay as they are.
    CityNavigation* navigation = cityNavigation.Get();
    if (!navigation || !navigation->Location() || targetNavPosition == unset)
        return;
    // The target cell is the fixed point from which the scene position is derived again; otherwise
    // MoveMobile would steer to where the cell lay before the shift.
    targetWorldPosition = navigation->NavGridToWorldPosition(targetNavPosition);
    targetScenePosition =
        navigation->WorldToScenePosition(targetWorldPosition, true) + Vector3(0.0f, halfMobileHeight, 0.0f);
}

} // namespace km
