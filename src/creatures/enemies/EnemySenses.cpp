/*
 * Decides whom an enemy fights and what it knows about that opponent. A fixed step first does the
 * presence and target bookkeeping, on classic ticks only, and then senses the player and the
 * current target by sight, hearing and stealth. From time to time a scored search replaces the
 * target, and a lead calculation turns its known positions into a predicted one. directionToTarget
 * and distanceToTarget are shared working values: the sight and hearing tests read them, so they
 * must describe the candidate before a test is called.
 */
#include "creatures/enemies/EnemySenses.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/settings/SettingsManager.h"
#include "creatures/CreatureServices.h"
#include "creatures/enemies/EnemyMotor.h"
#include "engine/Log.h"
#include "engine/time/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "player/motor/PlayerMotor.h"
#include "player/transitions/PlayerEnterExit.h"
#include "rules/entity/EnemyEntity.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "rules/entity/MobileTeams.h"
#include "rules/formulas/FormulaHelper.h"
#include "rules/player/PlayerEntity.h"
#include "scene/ActiveSceneObjectDatabase.h"
#include "scene/actions/KorvanmereActionDoor.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/mobiles/KorvanmereEnemy.h"
#include "scene/mobiles/MobileServices.h"
#include "scene/mobiles/MobileUnit.h"
#include "text/TextCollections.h"
#include "text/TextManager.h"
#include "ui/root/KorvanmereUI.h"
#include "text/TextProvider.h"
#include "time/WorldTime.h"
#include "utility/Dice100.h"
#include "utility/KMCLayerMasks.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace km {

namespace {

constexpr float largest = std::numeric_limits<float>::max();
constexpr float classicToWorld = 0.025f;
constexpr float pacifiedMessageSeconds = 5.0f;

// Distances in classic units; times 0.025, 1024 becomes 25.6. A lower height of 0 makes the upper
// one apply both ways. Otherwise the two bound the enemy's height relative to the player: -128 and
// 768 mean from 3.2 below to 19.2 above.
struct SpawnDistances
{
    float spawnXZ, spawnYUpper, spawnYLower, despawnXZ, despawnY;
};

constexpr SpawnDistances spawnDistanceTable[] = {
    {1024, 128, 0, 1024, 384},   {384, 128, 0, 1024, 384}, {640, 128, 0, 1024, 384},  {768, 384, 0, 1024, 384},
    {768, 768, -128, 768, 768}, {768, 128, -768, 768, 768}, {768, 256, 0, 768, 768},
};

bool EnhancedCombatAI() { return KorvanmereCore::Settings().EnhancedCombatAI(); }

float HealthOf(const KorvanmereEntityBehaviour* behaviour)
{
    const auto& entity = behaviour ? behaviour->Entity() : nullptr;
    return entity ? static_cast<float>(entity->CurrentHealth()) : 0.0f;
}

// The angle in degrees, 0 when either vector is (nearly) zero.
float AngleBetween(const Vector3& a, const Vector3& b)
{
    // An angle of 0 passes the callers' "less than" tests, so a target at the very same spot
    // counts as straight ahead.
    if (a.magnitude() * b.magnitude() < 1e-15f)
        return 0.0f;
    return Vector3::Angle(a, b);
}

Vector3 Flat(Vector3 v)
{
    v.y = 0.0f;
    return v;
}

// The point a third of the way up the body's capsule above its centre.
Vector3 EyePoint(const Component& body)
{
    Vector3 point = body.transform().position();
    if (const CharacterController* controller = body.GetComponent<CharacterController>())
        point += controller->center() + Vector3(0.0f, controller->height() / 3.0f, 0.0f);
    return point;
}

bool IsEnemyType(EntityTypes type) { return type == EntityTypes::EnemyMonster || type == EntityTypes::EnemyClass; }

// The class of the attached entity decides; the behaviour's own EntityType field is used only when
// the entity is neither an enemy nor the player.
EntityTypes TypeOf(const KorvanmereEntityBehaviour& behaviour)
{
    if (const EnemyEntity* enemy = dynamic_cast<const EnemyEntity*>(behaviour.Entity().get()))
        return enemy->EntityType();
    if (dynamic_cast<const PlayerEntity*>(behaviour.Entity().get()))
        return EntityTypes::Player;
    return behaviour.EntityType;
}

int32_t TeamOf(const KorvanmereEntityBehaviour& behaviour)
{
    return behaviour.Entity() ? static_cast<int32_t>(behaviour.Entity()->Team()) : 0;
}

bool Concealed(const KorvanmereEntityBehaviour* behaviour, bool (KorvanmereEntity::*test)() const)
{
    return behaviour && behaviour->Entity() && (behaviour->Entity().get()->*test)();
}

} // namespace

// Marks a position as unknown. Test with IsSet before calculating with it, because squaring
// components this large overflows to infinity.
const Vector3 EnemySenses::ResetPlayerPos(largest, largest, largest);

// Copies only the three tuning values. The handlers capture the object they were made in, so a
// copy has to get its own from Start, and its target and timers begin afresh.
EnemySenses::EnemySenses(const EnemySenses& other)
    : Component(), SightRadius(other.SightRadius), HearingRadius(other.HearingRadius), FieldOfView(other.FieldOfView)
{
}

// Compares squared lengths, so points count as the same when they are less than 0.00001 units
// apart.
bool EnemySenses::SamePosition(const Vector3& a, const Vector3& b)
{
    const Vector3 d = a - b;
    const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
    return squared < 1e-10f;
}

int32_t EnemySenses::CurrentHealth() const
{
    const auto& entity = entityBehaviour ? entityBehaviour->Entity() : nullptr;
    return entity ? entity->CurrentHealth() : 0;
}

int32_t EnemySenses::MaxHealth() const
{
    const auto& entity = entityBehaviour ? entityBehaviour->Entity() : nullptr;
    return entity ? entity->MaxHealth() : 0;
}

void EnemySenses::SetSuppressInfighting(bool value)
{
    if (const auto entity = enemyEntity.lock())
        entity->SetSuppressInfighting(value);
    else if (entityBehaviour)
        if (auto* enemy = dynamic_cast<EnemyEntity*>(entityBehaviour->Entity().get()))
            enemy->SetSuppressInfighting(value);
}

// Installs the default sensing handlers, which the update calls instead of the methods so that
// each can be replaced. They must be set before the first Step, since calling an empty
// std::function throws.
void EnemySenses::Start()
{
    BlockedByIllusionEffectHandler = [this]() { return BlockedByIllusionEffect(); };
    CanSeeTargetHandler = [this](KorvanmereEntityBehaviour* candidate) { return CanSeeTarget(candidate); };
    CanHearTargetHandler = [this]() { return CanHearTarget(); };
    CanDetectOtherwiseHandler = [](KorvanmereEntityBehaviour*) { return false; };
    FindComponents();

    const uint8_t type = mobile ? mobile->ClassicSpawnDistanceType() : 0;
    // A type beyond the table falls back to the last row instead of reading past the end.
    const SpawnDistances& row = spawnDistanceTable[std::min<size_t>(type, std::size(spawnDistanceTable) - 1)];
    classicSpawnXZDist = row.spawnXZ * classicToWorld;
    classicSpawnYDistUpper = row.spawnYUpper * classicToWorld;
    classicSpawnYDistLower = row.spawnYLower * classicToWorld;
    classicDespawnXZDist = row.despawnXZ * classicToWorld;
    classicDespawnYDist = row.despawnY * classicToWorld;
    // Sight compares against half of this, so the enemy sees 95 degrees to either side, slightly
    // behind its shoulders.
    if (EnhancedCombatAI())
        FieldOfView = 190.0f;
}

void EnemySenses::FindComponents()
{
    if (KorvanmereEnemy* enemy = GetComponent<KorvanmereEnemy>())
        mobile = enemy->MobileUnit();
    entityBehaviour = GetComponent<KorvanmereEntityBehaviour>();
    if (entityBehaviour)
        enemyEntity = std::dynamic_pointer_cast<EnemyEntity>(entityBehaviour->Entity());
    motor = GetComponent<EnemyMotor>();
    if (!player && GameManager::HasInstance())
    {
        try
        {
            player = GameManager::Instance()->PlayerEntityBehaviour();
        }
        catch (const std::exception&)
        {
            // No player in this scene: the enemy senses only other enemies.
        }
    }
    // Set even when some component was not found, so the search is not repeated in each step. Step
    // retries only the entity, which may be attached later.
    componentsFound = true;
}

void EnemySenses::FixedUpdate()
{
    if (GameManager::HasInstance() && GameManager::Instance()->DisableAI)
        return;
    Step();
}

// The order matters: presence is settled before targets are updated, and both before sensing,
// which reads them to decide whether to search for a new target.
void EnemySenses::Step()
{
    if (!componentsFound)
        FindComponents();
    if (!enemyEntity.lock() && entityBehaviour)
        enemyEntity = std::dynamic_pointer_cast<EnemyEntity>(entityBehaviour->Entity());
    const bool classicTick = GameManager::ClassicUpdate();

    targetPosPredictTimer += Time::deltaTime();
    // When the interval is complete the timer goes back to zero, and PredictNextTargetPos takes
    // that zero as the sign that a whole interval has passed.
    targetPosPredict = targetPosPredictTimer >= predictionInterval;
    if (targetPosPredict)
        targetPosPredictTimer = 0.0f;

    if (classicTick)
    {
        UpdateClassicPresence();
        UpdateTargets();
    }
    SensePlayerAndTarget(classicTick);

    if (target && target == player && targetInSight)
        if (PlayerEntity* playerEntity = dynamic_cast<PlayerEntity*>(player->Entity().get()))
            playerEntity->SetEnemyAlert(true);
}

bool EnemySenses::PlayerInside() const
{
    if (!player)
        return false;
    const PlayerEnterExit* enterExit = player->GetComponent<PlayerEnterExit>();
    return enterExit && enterExit->IsPlayerInside();
}

bool EnemySenses::InsideDungeonCastle() const
{
    if (!player)
        return false;
    const PlayerEnterExit* enterExit = player->GetComponent<PlayerEnterExit>();
    return enterExit && enterExit->IsPlayerInsideDungeonCastle();
}

bool EnemySenses::PlayerNoTargetMode() const
{
    const PlayerEntity* entity = player ? dynamic_cast<const PlayerEntity*>(player->Entity().get()) : nullptr;
    return entity && entity->NoTargetMode();
}

// Without a motor the enemy counts as not hostile, and UpdateTargets and GetTargets then keep the
// player from being its target.
bool EnemySenses::IsHostile() const { return motor && motor->IsHostile(); }

int32_t EnemySenses::RecordTeam() const { return mobile ? mobile->Enemy().Team : 0; }

int32_t EnemySenses::EntityTeam() const { return entityBehaviour ? TeamOf(*entityBehaviour) : 0; }

float EnemySenses::LiveSpeed() const
{
    const auto entity = enemyEntity.lock();
    return entity ? static_cast<float>(entity->Stats().LiveSpeed()) : 0.0f;
}

// Works out whether the enemy counts as present near the player. Outdoors one horizontal distance
// decides; indoors the limits depend on whether it was present before.
void EnemySenses::UpdateClassicPresence()
{
    if (distanceToPlayer >= classicPresenceLimit || !player)
    {
        wouldBeSpawnedInClassic = false;
        return;
    }
    const float dy = transform().position().y - player->transform().position().y;
    const float squaredDistance = distanceToPlayer * distanceToPlayer;
    // distanceToPlayer was measured in an earlier step while dy is current, so dy can be the
    // larger: with 5 and 6 the root would be of 25 - 36. The horizontal distance is then taken as
    // 0.
    const bool playerMoved = dy * dy > squaredDistance;
    const float horizontal = playerMoved ? 0.0f : std::sqrt(squaredDistance - dy * dy);
    if (!PlayerInside())
    {
        wouldBeSpawnedInClassic = horizontal <= classicSpawnDespawnExterior;
        return;
    }
    float xz = classicSpawnXZDist, upper = classicSpawnYDistUpper, lower = classicSpawnYDistLower;
    // An enemy already present is held to the wider despawn limits, so it does not flicker at the
    // edge. With the second table row it appears within 9.6 units but stays until 25.6.
    if (wouldBeSpawnedInClassic)
    {
        xz = classicDespawnXZDist;
        upper = classicDespawnYDist;
        lower = 0.0f;
    }
    const bool vertical = lower == 0.0f ? std::fabs(dy) <= upper : (dy >= lower && dy <= upper);
    wouldBeSpawnedInClassic = (playerMoved || horizontal <= xz) && vertical;
}

void EnemySenses::UpdateTargets()
{
    // Advances on classic ticks only. SensePlayerAndTarget looks for new targets once the sum
    // passes 5, then resets it.
    classicTargetUpdateTimer += Time::deltaTime() / systemTimerUpdatesDivisor;
    if (target && HealthOf(target.Get()) <= 0.0f)
        target.Reset();
    if (PlayerNoTargetMode() || !IsHostile())
    {
        if (target && target == player)
            target.Reset();
        if (secondaryTarget && secondaryTarget == player)
            secondaryTarget.Reset();
    }
    // Without a target the remembered positions are wiped, and then a living secondary target
    // moves up. Its position is taken over only if it was seen; otherwise the enemy has to find it
    // again.
    if (!target)
    {
        lastKnownTargetPos = ResetPlayerPos;
        predictedTargetPos = ResetPlayerPos;
        targetSenses.Reset();
        distanceToTarget = lastDistanceToTarget = targetRateOfApproach = 0.0f;
        if (secondaryTarget && HealthOf(secondaryTarget.Get()) > 0.0f)
        {
            target = secondaryTarget;
            if (sawSecondaryTarget)
                lastKnownTargetPos = secondaryTargetPos;
            // Stops the next prediction from taking the gap between the old and the new target as
            // movement.
            awareOfTargetForLastPrediction = false;
        }
    }
    // Positive while the target comes closer: from 10 to 9.2 gives 0.8. It needs the same target
    // in two successive updates, since distances to different targets say nothing about approach.
    if (target && target == targetOnLastUpdate && EnhancedCombatAI())
        targetRateOfApproach = lastDistanceToTarget - distanceToTarget;
    else
        targetRateOfApproach = lastDistanceToTarget = 0.0f;
    if (target)
    {
        targetOnLastUpdate = target;
        lastDistanceToTarget = distanceToTarget;
    }
}

// Senses the player first, then re-picks the target if that is due, and last works out sight,
// hearing, detection and the known and predicted positions of the target.
void EnemySenses::SensePlayerAndTarget(bool classicTick)
{
    if (!player)
        return;
    const Vector3 position = transform().position();
    const Vector3 toPlayer = player->transform().position() - position;
    distanceToPlayer = toPlayer.magnitude();
    const Vector3 directionToPlayer = distanceToPlayer > 1e-5f ? toPlayer / distanceToPlayer : Vector3::zero();
    // CanSeeTarget reads the distance and direction members, so they are pointed at the player
    // before the handler is called.
    if (!wouldBeSpawnedInClassic)
    {
        distanceToTarget = distanceToPlayer;
        directionToTarget = directionToPlayer;
        playerInSight = CanSeeTargetHandler(player.Get());
    }

    if (classicTargetUpdateTimer > 5.0f)
    {
        classicTargetUpdateTimer = 0.0f;
        if (wouldBeSpawnedInClassic || playerInSight)
        {
            GetTargets();
            targetSenses = target && target != player ? target->GetComponent<EnemySenses>() : nullptr;
        }
        // A chosen enemy that has no target of its own is set on this one, so that it fights back.
        if (targetSenses && !targetSenses->Target())
            targetSenses->SetTarget(entityBehaviour.Get());
    }

    if (!target)
    {
        targetInSight = detectedTarget = false;
        return;
    }

    if (wouldBeSpawnedInClassic || target != player)
    {
        const Vector3 toTarget = target->transform().position() - position;
        distanceToTarget = toTarget.magnitude();
        directionToTarget = toTarget;
    }
    else
    {
        distanceToTarget = distanceToPlayer;
        directionToTarget = toPlayer;
    }
    directionToTarget = directionToTarget.magnitude() <= 1e-5f ? Vector3::zero() : directionToTarget.normalized();

    // Hearing only keeps up a detection from the previous step. An unseen target is not noticed by
    // sound first, so the old value must be read before detectedTarget is rewritten below.
    const bool detectedBefore = detectedTarget;
    targetInSight = CanSeeTargetHandler(target.Get());
    targetInEarshot = detectedBefore && !targetInSight ? CanHearTargetHandler() : false;

    if (classicTick)
    {
        // The concealment roll is made once per classic tick and held in between. Rolling in each
        // step would give the enemy many more chances to see through it.
        blockedByIllusionEffect = BlockedByIllusionEffectHandler();
        if (lastHadLOSTimer > 0.0f)
            lastHadLOSTimer -= 1.0f;
    }

    const Vector3 targetPosition = target->transform().position();
    // Concealment comes first and overrides even a clear line of sight; only the extra detection
    // handler can then find the target, and by default it finds nothing.
    if (blockedByIllusionEffect)
        detectedTarget = CanDetectOtherwiseHandler(target.Get());
    else if (targetInSight || targetInEarshot)
    {
        detectedTarget = true;
        lastKnownTargetPos = targetPosition;
        lastHadLOSTimer = losTimerStart;
    }
    else if (StealthCheck())
    {
        detectedTarget = true;
        // After losing sight the enemy keeps the place where it last perceived the target. Only
        // when the timer has run out does a failed stealth roll give away the current position.
        if (lastHadLOSTimer <= 0.0f)
            lastKnownTargetPos = targetPosition;
    }
    else
        detectedTarget = CanDetectOtherwiseHandler(target.Get());

    if (!IsSet(oldLastKnownTargetPos))
        oldLastKnownTargetPos = lastKnownTargetPos;
    if (!IsSet(predictedTargetPos) || !EnhancedCombatAI())
        predictedTargetPos = lastKnownTargetPos;

    if (targetPosPredict && IsSet(lastKnownTargetPos))
    {
        // Movement is measured between two successive intervals with the target in sight. The
        // first sighting only stores a position, since a difference to an older one would span an
        // unknown time.
        if (!blockedByIllusionEffect && targetInSight)
        {
            if (awareOfTargetForLastPrediction)
                lastPositionDiff = lastKnownTargetPos - oldLastKnownTargetPos;
            awareOfTargetForLastPrediction = true;
            oldLastKnownTargetPos = lastKnownTargetPos;
        }
        else
            awareOfTargetForLastPrediction = false;
        // The lead assumes a speed taken from the enemy's own: a live speed of 50 gives (50 + 150)
        // * 0.025 = 5 units per second.
        if (EnhancedCombatAI())
            predictedTargetPos = PredictNextTargetPos((LiveSpeed() + 150.0f) * classicToWorld);
    }

    if (detectedTarget && target == player)
    {
        if (!loggedDetection)
        {
            loggedDetection = true;
            const std::string name = mobile ? MobileServices::EnemyName(mobile->Enemy().ID) : sceneObject().name();
            Log::Message(fmt::format("{0} detected the player at {1:.2f}", name, distanceToTarget));
        }
        if (!hasEncounteredPlayer)
        {
            hasEncounteredPlayer = true;
            FirstEncounter();
        }
    }
}

// Runs once, when the player is first detected, and lets a language skill calm the enemy. Success
// clears the hostility, and UpdateTargets then drops the player on a later classic tick. Quest
// foes and enemies without a language skill are left out.
void EnemySenses::FirstEncounter()
{
    if (CreatureServices::IsQuestFoe(sceneObject()) || !entityBehaviour || !motor)
        return;
    const auto entity = enemyEntity.lock();
    PlayerEntity* playerEntity = player ? dynamic_cast<PlayerEntity*>(player->Entity().get()) : nullptr;
    if (!entity || !playerEntity)
        return;
    const KMCareer::Skills skill = entity->GetLanguageSkill();
    if (skill == KMCareer::Skills::None)
        return;
    if (FormulaHelper::CalculateEnemyPacification(*playerEntity, skill))
    {
        motor->SetIsHostile(false);
        std::string text = "languagePacified";
        if (TextManager::HasInstance())
            if (std::string localized =
                    TextManager::Instance()->GetLocalizedText("languagePacified", TextCollections::Internal, false);
                !localized.empty())
                text = std::move(localized);
        const std::string name = mobile ? MobileServices::EnemyName(mobile->Enemy().ID) : sceneObject().name();
        std::string skillName = std::to_string(static_cast<int32_t>(skill));
        if (KorvanmereCore::HasInstance() && KorvanmereCore::Instance()->TextProvider())
            skillName = KorvanmereCore::Instance()->TextProvider()->GetSkillName(skill);
        // The search goes on behind the inserted value, so a value that contains the code itself
        // does not cause an endless loop.
        auto replace = [&text](const std::string& code, const std::string& value) {
            for (size_t at = text.find(code); at != std::string::npos; at = text.find(code, at + value.size()))
                text.replace(at, code.size(), value);
        };
        replace("%e", name);
        replace("%s", skillName);
        if (KorvanmereUI::HasInstance())
            KorvanmereUI::Instance()->SetMidScreenText(text, pacifiedMessageSeconds);
        Log::Message(text);
        playerEntity->TallySkill(skill, 3);
    }
    else if (skill != KMCareer::Skills::Etiquette && skill != KMCareer::Skills::Streetwise)
        playerEntity->TallySkill(skill, 1);
}

// Scores the candidates that pass the filters and makes the best one the target, or clears the
// target if there is none. The runner-up is kept as a secondary target under the enhanced combat
// AI.
void EnemySenses::GetTargets()
{
    KorvanmereEntityBehaviour* best = nullptr;
    KorvanmereEntityBehaviour* second = nullptr;
    float bestScore = 0.0f, secondScore = 0.0f;
    Vector3 bestDirection, bestSecondDirection;
    float bestDistance = 0.0f;
    bool bestSeen = false;
    bool haveBest = false, haveSecond = false;
    const Vector3 position = transform().position();
    const bool hostile = IsHostile();
    const bool recordAlly = RecordTeam() == static_cast<int32_t>(MobileTeams::PlayerAlly);
    const bool entityAlly = EntityTeam() == static_cast<int32_t>(MobileTeams::PlayerAlly);
    const auto self = enemyEntity.lock();
    const bool infighting = KorvanmereCore::Settings().EnemyInfighting();
    const std::optional<CreatureServices::QuestFoe> ownQuest = CreatureServices::QuestFoeOfObject(sceneObject());
    // The loop overwrites both members for each candidate it tests, so the old values are saved
    // for the case that nobody is chosen.
    const Vector3 savedDirection = directionToTarget;
    const float savedDistance = distanceToTarget;

    std::vector<KorvanmereEntityBehaviour*> candidates;
    for (KorvanmereEntityBehaviour* behaviour : ActiveSceneObjectDatabase::GetActiveEnemyBehaviours(false))
        candidates.push_back(behaviour);
    if (player)
        candidates.push_back(player.Get());

    for (KorvanmereEntityBehaviour* candidate : candidates)
    {
        if (!candidate || candidate == entityBehaviour.Get())
            continue;
        const EntityTypes type = TypeOf(*candidate);
        const bool isPlayer = candidate == player.Get();
        if (type != EntityTypes::Player && !IsEnemyType(type))
            continue;
        if (isPlayer && (PlayerNoTargetMode() || !hostile || recordAlly))
            continue;
        const int32_t candidateTeam = TeamOf(*candidate);
        if (!isPlayer && !hostile && candidateTeam == static_cast<int32_t>(MobileTeams::PlayerAlly))
            continue;
        const EnemyMotor* candidateMotor = isPlayer ? nullptr : candidate->GetComponent<EnemyMotor>();
        if (entityAlly && !isPlayer && candidateMotor && !candidateMotor->IsHostile())
            continue;
        if (isPlayer && entityAlly)
            continue;
        const auto* candidateEnemy = dynamic_cast<const EnemyEntity*>(candidate->Entity().get());
        // Suppression on either side is enough. When it applies, or infighting is off, only an
        // enemy recorded as the player's ally may choose another enemy; otherwise the two must be
        // of different teams.
        const bool suppress = (self && self->SuppressInfighting()) || (candidateEnemy && candidateEnemy->SuppressInfighting());
        if (infighting && !isPlayer && !suppress)
        {
            if (EntityTeam() == candidateTeam)
                continue;
        }
        else if (!isPlayer && !recordAlly)
            continue;
        // A quest foe closed to attacks by other enemies does not attack them either; the player
        // is the only target left to it.
        if (ownQuest && !ownQuest->isAttackableByAI && !isPlayer)
            continue;
        if (!isPlayer)
            if (const auto quest = CreatureServices::QuestFoeOfObject(candidate->sceneObject()); quest && !quest->isAttackableByAI)
                continue;

        const Vector3 toCandidate = candidate->transform().position() - position;
        distanceToTarget = toCandidate.magnitude();
        directionToTarget = distanceToTarget > 1e-5f ? toCandidate / distanceToTarget : Vector3::zero();
        const bool seen = CanSeeTargetHandler(candidate);
        const EnemySenses* candidateSenses = isPlayer ? nullptr : candidate->GetComponent<EnemySenses>();
        // Another enemy must be present or seen to qualify. The player is kept even when unseen,
        // and simply gets no points for sight.
        if (!isPlayer && !(candidateSenses && candidateSenses->WouldBeSpawnedInClassic()) && !seen)
            continue;

        // An unseen enemy without a target at distance 12 gets 5 + 0 + 18 = 23; a seen one that
        // has a target at distance 10 gets 0 + 10 + 20 = 30 and wins. Beyond 30 units distance
        // adds nothing.
        const float score = (candidateSenses && !candidateSenses->Target() ? 5.0f : 0.0f) + (seen ? 10.0f : 0.0f) +
                            std::max(0.0f, 30.0f - distanceToTarget);
        // A score can be 0, so haveBest is what admits the first candidate. On a tie the earlier
        // one stays best, and as the player was added last, a tie goes against the player.
        if (!haveBest || score > bestScore)
        {
            if (haveBest)
            {
                second = best;
                secondScore = bestScore;
                haveSecond = true;
                sawSecondaryTarget = bestSeen;
            }
            best = candidate;
            bestScore = score;
            bestDirection = directionToTarget;
            bestDistance = distanceToTarget;
            bestSeen = seen;
            haveBest = true;
        }
        else if (!haveSecond || score > secondScore)
        {
            second = candidate;
            secondScore = score;
            haveSecond = true;
            sawSecondaryTarget = seen;
        }
    }
    (void)bestSecondDirection;

    target = best;
    if (best)
    {
        directionToTarget = bestDirection;
        distanceToTarget = bestDistance;
        targetInSight = bestSeen;
    }
    else
    {
        targetInSight = false;
        directionToTarget = savedDirection;
        distanceToTarget = savedDistance;
    }
    if (EnhancedCombatAI() && second)
    {
        secondaryTarget = second;
        if (sawSecondaryTarget)
            secondaryTargetPos = second->transform().position();
    }
}

// Needs directionToTarget and distanceToTarget set for this candidate. The cheap range and angle
// tests come first; then a ray from eye point to eye point must hit the candidate before anything
// else.
bool EnemySenses::CanSeeTarget(KorvanmereEntityBehaviour* candidate)
{
    actionDoor.Reset();
    if (!candidate)
        return false;
    const float sightModifier = mobile ? static_cast<float>(mobile->Enemy().SightModifier) : 0.0f;
    if (!(distanceToTarget < SightRadius + sightModifier))
        return false;
    if (!(AngleBetween(directionToTarget, transform().forward()) < FieldOfView * 0.5f))
        return false;
    const Vector3 eye = EyePoint(*this);
    const Vector3 aim = EyePoint(*candidate);
    const Vector3 toAim = aim - eye;
    if (toAim.sqrMagnitude() < 1e-12f)
        return false;
    const std::optional<RaycastHit> hit =
        Physics::RayHit(eye, toAim.normalized(), SightRadius, KMCLayerMasks::CorporealMask());
    if (!hit)
        return false;
    Transform* hitTransform = hit->transform();
    if (!hitTransform)
        return false;
    SceneObject& hitObject = hitTransform->sceneObject();
    // A door met by the ray is remembered although it hides the target. actionDoor is cleared at
    // the top of each call, so it belongs to the latest sight test only.
    if (KorvanmereActionDoor* door = hitObject.GetComponent<KorvanmereActionDoor>())
    {
        actionDoor = door;
        distanceToActionDoor = Vector3::Distance(transform().position(), door->transform().position());
    }
    return hitObject.GetComponent<KorvanmereEntityBehaviour>() == candidate;
}

// Sound is blocked only if static geometry is the first thing on the line to the target; another
// creature in between does not muffle it. With no direction the ray is skipped and distance alone
// decides.
bool EnemySenses::CanHearTarget()
{
    if (directionToTarget.sqrMagnitude() > 0.0f)
        if (const std::optional<RaycastHit> hit = Physics::RayHit(transform().position(), directionToTarget, 100000.0f,
                                                                  KMCLayerMasks::CorporealMask()))
            if (hit->transform() && SceneObjectHelper::IsStaticGeometry(&hit->transform()->sceneObject()))
                return false;
    const float hearingModifier = mobile ? static_cast<float>(mobile->Enemy().HearingModifier) : 0.0f;
    return distanceToTarget < HearingRadius + hearingModifier;
}

// True means the target was noticed. The check applies only while the enemy counts as present and
// the target is within stealthDistance.
bool EnemySenses::StealthCheck()
{
    if (InsideDungeonCastle() && !IsHostile())
        return false;
    if (!wouldBeSpawnedInClassic || distanceToTarget > stealthDistance || !target)
        return false;
    if (!KorvanmereCore::HasInstance())
        return false;
    const uint32_t t = KorvanmereCore::Instance()->WorldTime().Now().ToClassicKorvanmereTime();
    // At most one roll is made per unit of classic time; further calls within the unit repeat the
    // previous detection, which detectedTarget still holds at this point.
    if (t == timeOfLastStealthCheck)
        return detectedTarget;
    if (target == player)
    {
        const PlayerMotor* playerMotor = player->GetComponent<PlayerMotor>();
        const bool slow = playerMotor && playerMotor->IsMovingLessThanHalfSpeed();
        // A slowly moving player is rolled for only when the time is even, which halves the
        // chances of being noticed. One who moves faster and has been met before is noticed
        // without a roll.
        if (slow && (t & 1u) != 0)
            return detectedTarget;
        if (!slow && hasEncounteredPlayer)
            return true;
        if (PlayerEntity* playerEntity = dynamic_cast<PlayerEntity*>(player->Entity().get()))
            if (playerEntity->TimeOfLastStealthCheck() != t)
            {
                playerEntity->TallySkill(KMCareer::Skills::Stealth, 1);
                playerEntity->SetTimeOfLastStealthCheck(t);
            }
    }
    // Reached only when a roll is made. The shortcuts above return without storing the time.
    timeOfLastStealthCheck = t;
    return Dice100::FailedRoll(FormulaHelper::CalculateStealthChance(distanceToTarget, *target.Get()));
}

// Invisibility hides the target for certain, while blending and shade hide it when a roll fails.
// The first match decides, so a target that is both blending and a shade gets only the roll with
// 8.
bool EnemySenses::BlockedByIllusionEffect()
{
    if (mobile && mobile->Enemy().SeesThroughInvisibility)
        return false;
    const KorvanmereEntityBehaviour* current = target.Get();
    if (Concealed(current, &KorvanmereEntity::IsInvisible))
        return true;
    if (Concealed(current, &KorvanmereEntity::IsBlending))
        return Dice100::FailedRoll(8);
    if (Concealed(current, &KorvanmereEntity::IsAShade))
        return Dice100::FailedRoll(4);
    return false;
}

// Finds where the target can be met at interceptSpeed if it keeps its course. Falls back to the
// assumed position when there is no solution or something stands in the way.
Vector3 EnemySenses::PredictNextTargetPos(float interceptSpeed)
{
    if (!IsSet(predictedTargetPosWithoutLead))
        predictedTargetPosWithoutLead = lastKnownTargetPos;
    Vector3 assumed = lastKnownTargetPos;
    if (!IsSet(assumed))
        return assumed; // nothing known: no solution
    const Vector3 position = transform().position();
    const float sightModifier = mobile ? static_cast<float>(mobile->Enemy().SightModifier) : 0.0f;
    const float sight = SightRadius + sightModifier;
    // With the target neither seen nor heard, the running guess replaces the last known position,
    // but only if a ray toward it hits something. An open view that way would show that nobody is
    // there.
    if (!targetInSight && !targetInEarshot && IsSet(predictedTargetPos) &&
        Vector3::Distance(predictedTargetPos, position) <= sight && IsSet(predictedTargetPosWithoutLead))
    {
        const Vector3 toGuess = predictedTargetPosWithoutLead - position;
        if (toGuess.sqrMagnitude() > 0.0f &&
            Physics::RayHit(position, toGuess.normalized(), sight, KMCLayerMasks::CorporealMask()))
            assumed = predictedTargetPosWithoutLead;
    }

    // On a full interval the timer is zero and lastPositionDiff was already brought up to date by
    // the caller. Otherwise both the time and the movement are taken since the last stored
    // position.
    float dt = targetPosPredictTimer;
    if (dt == 0.0f)
        dt = predictionInterval;
    else
        lastPositionDiff = lastKnownTargetPos - oldLastKnownTargetPos;
    const Vector3 velocity = lastPositionDiff / dt;
    const Vector3 relative = assumed - position;
    // Solves |relative + velocity * t| = interceptSpeed * t for t. For a target 10 away that flees
    // at 3 from a speed of 5, a = -16, b = 60 and c = 100. The first root is -1.25, so the second
    // is taken: t = 5, and the meeting point lies 25 from the enemy.
    const float a = velocity.sqrMagnitude() - interceptSpeed * interceptSpeed;
    const float b = 2.0f * Vector3::Dot(relative, velocity);
    const float c = relative.sqrMagnitude();
    std::optional<float> t;
    // At equal speeds the square term vanishes and dividing by it would fail. A target 10 away
    // that approaches at 5 gives b = -100 and c = 100, so t = 1.
    if (std::fabs(a) < 1e-5f)
    {
        if (std::fabs(b) >= 1e-5f)
            t = -c / b;
    }
    else
    {
        const float d = b * b - 4.0f * a * c;
        if (d >= 0.0f)
        {
            float s = std::sqrt(d);
            if (a < 0.0f)
                s = -s;
            t = (-b - s) / (2.0f * a);
            if (*t < 0.0f)
                t = (s - b) / (2.0f * a);
        }
    }
    Vector3 result = assumed;
    if (t && *t >= 0.0f && std::isfinite(*t))
    {
        const Vector3 intercept = assumed + velocity * *t;
        if (std::isfinite(intercept.x) && std::isfinite(intercept.y) && std::isfinite(intercept.z))
        {
            const Vector3 toIntercept = intercept - assumed;
            const float length = toIntercept.magnitude();
            const bool blocked =
                length > 1e-6f &&
                Physics::RayHit(assumed, toIntercept / length, length, KMCLayerMasks::CorporealMask()).has_value();
            result = blocked ? assumed : intercept;
        }
    }
    // Moves the guess on by the last measured displacement, so that it keeps travelling while the
    // target is out of sight.
    predictedTargetPosWithoutLead = assumed + lastPositionDiff;
    return result;
}

// The angle is to one side, so 22.5 covers a sector of 45 degrees. Heights are removed from both
// vectors and do not matter.
bool EnemySenses::TargetIsWithinYawAngle(float targetAngle, const Vector3& targetPos) const
{
    return AngleBetween(Flat(transform().forward()), Flat(targetPos - transform().position())) < targetAngle;
}

// True when the target faces away to within 22.5 degrees. For the player the camera's direction is
// used, and if the camera cannot be had, the body's direction stands in.
bool EnemySenses::TargetHasBackTurned() const
{
    if (!target)
        return false;
    Vector3 forward = target->transform().forward();
    if (target == player && GameManager::HasInstance())
    {
        try
        {
            if (Camera* camera = GameManager::Instance()->MainCamera())
                forward = camera->transform().forward();
        }
        catch (const std::exception&)
        {
        }
    }
    return AngleBetween(Flat(predictedTargetPos - transform().position()), -Flat(forward)) > 157.5f;
}

bool EnemySenses::TargetIsWithinPitchAngle(float targetAngle) const
{
    const Vector3 position = transform().position();
    const Vector3 toTarget = predictedTargetPos - position;
    if (toTarget.sqrMagnitude() < 1e-12f)
        return true;
    const Vector3 d = toTarget.normalized();
    // n is the normal of the upright plane through enemy and target. Projecting the facing onto
    // that plane removes the sideways angle, leaving the pitch: a target 10 ahead and 12 higher
    // lies at about 50 degrees. Directly overhead n is zero and the level facing is kept, which
    // gives 90.
    const Vector3 n = Vector3::Cross(predictedTargetPos - position, Vector3::up());
    Vector3 f = Vector3::ProjectOnPlane(transform().forward(), Vector3::up());
    if (n.sqrMagnitude() > 1e-12f)
        f = Vector3::ProjectOnPlane(f, n.normalized());
    return AngleBetween(d, f) < targetAngle;
}

bool EnemySenses::TargetIsAbove() const { return predictedTargetPos.y > transform().position().y; }

} // namespace km
