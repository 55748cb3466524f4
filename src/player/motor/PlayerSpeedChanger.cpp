/*
 * Turns the live Speed value and skills into walk, run, crouch, ride, swim and climb speeds, and
 * the player's keys into running and sneaking. Input passes through two stages: the capture sets
 * the wanted modes, and the apply step turns them into actual states and rewrites the speed it is
 * handed. Walk and run speeds each go through their own list of factors, whose product is cached.
 * While riding, the run speed builds on the base speed last stored, so GetBaseSpeed has to run
 * before ApplyInputSpeedAdjustment.
 */
#include "player/motor/PlayerSpeedChanger.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/scene/SceneObject.h"
#include "player/InputManager.h"
#include "player/motor/LevitateMotor.h"
#include "player/motor/MotorContext.h"
#include "player/motor/PlayerMotor.h"
#include "player/transport/TransportManager.h"
#include "scene/GameRulesServices.h"

#include <cstdio>
#include <random>

namespace km {

namespace {

using Actions = InputManager::Actions;

// Without an entity Speed counts as 0, which still gives a walk speed of (150 - 35) / 39.5, about
// 2.91.
int32_t LiveSpeed()
{
    const IPlayerEntity* entity = MotorContext::Entity();
    return entity ? entity->LiveSpeed() : 0;
}

int32_t LiveSkill(KMCareer::Skills skill)
{
    const IPlayerEntity* entity = MotorContext::Entity();
    return entity ? entity->GetLiveSkillValue(skill) : 0;
}

// A random (version 4) unique identifier in its text form.
std::string NewUniqueIdentifier()
{
    thread_local std::mt19937_64 generator{std::random_device{}()};
    // The masks fix the version digit (4) here and the two variant bits (binary 10) below; the
    // other 122 bits stay random.
    const uint64_t high = (generator() & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    const uint64_t low = (generator() & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    // Thirty-two hex digits, four hyphens and the terminating null.
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<uint32_t>(high >> 32),
                  static_cast<uint32_t>(high >> 16) & 0xFFFFu, static_cast<uint32_t>(high) & 0xFFFFu,
                  static_cast<uint32_t>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

} // namespace

void PlayerSpeedChanger::Start()
{
    playerMotor = GetComponent<PlayerMotor>();
    levitateMotor = GetComponent<LevitateMotor>();
    // Replaces a rule given to SetCanRun earlier, so a custom rule has to be set after the start.
    // The lambda holds this component's address, so a copy of it must not outlive the component.
    canRun = [this] { return CanRunUnlessRiding(); };
    walkSpeeds.current = GetWalkSpeed();
    runSpeeds.current = GetRunSpeed();
}

PlayerMotor* PlayerSpeedChanger::Motor()
{
    if (!playerMotor)
        playerMotor = GetComponent<PlayerMotor>();
    return playerMotor;
}

// Cannot store what it finds, so it searches again on each call until Start or the other overload
// has filled the pointer.
const PlayerMotor* PlayerSpeedChanger::Motor() const
{
    return playerMotor ? playerMotor : GetComponent<PlayerMotor>();
}

bool PlayerSpeedChanger::IsSwimming() const
{
    const LevitateMotor* levitate = levitateMotor ? levitateMotor : GetComponent<LevitateMotor>();
    return levitate && levitate->IsSwimming();
}

bool PlayerSpeedChanger::CanRunUnlessRiding() const
{
    const PlayerMotor* motor = Motor();
    return !motor || !motor->IsRiding();
}

// Both cases give x = 35 at Speed 30, so the curve has no jump there. Speed 50 gives x = 25 and
// 175 / 39.5, about 4.43; above 100 x turns negative and adds speed.
float PlayerSpeedChanger::GetWalkSpeed() const
{
    const int32_t s = LiveSpeed();
    const float x = s < 30 ? 35.0f : static_cast<float>(100 - s) * 0.5f;
    return (static_cast<float>(s + kmWalkBase) - x) / classicToSceneSpeedUnitRatio;
}

// On foot, Speed 50 and Running 50 give 200 / 39.5 x 1.6, about 8.10.
float PlayerSpeedChanger::GetRunSpeed() const
{
    const PlayerMotor* motor = Motor();
    const float base = motor && motor->IsRiding()
                           ? baseSpeed
                           : static_cast<float>(LiveSpeed() + kmWalkBase) / classicToSceneSpeedUnitRatio;
    return base * (static_cast<float>(LiveSkill(KMCareer::Skills::Running)) / 200.0f + 1.35f);
}

// Crouching is tested before riding, and neither takes the walk factors. At Speed 50 crouching
// gives 100 / 39.5 (about 2.53), a cart 300 / 39.5 (7.59) and other riding 425 / 39.5 (10.76).
float PlayerSpeedChanger::GetBaseSpeed()
{
    const PlayerMotor* motor = Motor();
    const int32_t s = LiveSpeed();
    if (motor && motor->IsCrouching() && !IsSwimming())
        baseSpeed = static_cast<float>(s + kmCrouchBase) / classicToSceneSpeedUnitRatio;
    else if (motor && motor->IsRiding())
    {
        const TransportManager* transport = motor->TransportManager();
        const bool cart = transport && transport->TransportMode() == TransportModes::Cart;
        baseSpeed = static_cast<float>((cart ? kmCartBase : kmRideBase) + s) / classicToSceneSpeedUnitRatio;
    }
    else
        baseSpeed = RefreshWalkSpeed();
    return baseSpeed;
}

// With an empty list or the factors switched off, the cache is left as it is, a pending update
// included, so the product is still recomputed once factors count again.
float PlayerSpeedChanger::Modified(SpeedCache& cache, bool enabled, float unmodified)
{
    if (cache.modifiers.empty() || !enabled)
        return unmodified;
    // Equal inputs give the same float, so an exact comparison is enough to notice a changed
    // attribute or skill.
    if (unmodified != cache.previousBase)
    {
        cache.previousBase = unmodified;
        cache.update = true;
    }
    else if (!cache.update)
    {
        return cache.current;
    }
    float product = unmodified;
    for (const auto& [uid, factor] : cache.modifiers)
        product *= factor;
    cache.current = product;
    cache.update = false;
    return product;
}

float PlayerSpeedChanger::RefreshWalkSpeed() { return Modified(walkSpeeds, walkSpeedOverride, GetWalkSpeed()); }

float PlayerSpeedChanger::RefreshRunSpeed() { return Modified(runSpeeds, runSpeedOverride, GetRunSpeed()); }

// Swimming 0 leaves a quarter of the speed, 50 a half and 100 three quarters.
float PlayerSpeedChanger::GetSwimSpeed(float speed) const
{
    return speed * 0.25f + (static_cast<float>(LiveSkill(KMCareer::Skills::Swimming)) / 200.0f) * speed;
}

// A third of the speed, or two thirds with enhanced climbing.
float PlayerSpeedChanger::GetClimbingSpeed(float speed) const
{
    const IPlayerEntity* entity = MotorContext::Entity();
    const float climbing = speed / 3.0f;
    return entity && entity->IsEnhancedClimbing() ? climbing * 2.0f : climbing;
}

bool PlayerSpeedChanger::Add(SpeedCache& cache, std::string& uid, float factor, bool refresh)
{
    // Cleared first, so a refused factor cannot leave the caller holding an older identifier.
    // Zero, negative and NaN factors all fail the test below.
    uid.clear();
    // A changed list always needs a new product: a cached one could still
    // hold a factor that was removed before this one came.
    if (factor > 0.0f)
    {
        uid = NewUniqueIdentifier();
        cache.modifiers.emplace(uid, factor);
        cache.update = true;
        return true;
    }
    cache.update = cache.update || refresh;
    return false;
}

bool PlayerSpeedChanger::AddWalkSpeedMod(std::string& uid, float walkSpeedModifier, bool refreshWalkSpeed)
{
    return Add(walkSpeeds, uid, walkSpeedModifier, refreshWalkSpeed);
}

bool PlayerSpeedChanger::AddRunSpeedMod(std::string& uid, float speedModifier, bool refreshRunSpeed)
{
    return Add(runSpeeds, uid, speedModifier, refreshRunSpeed);
}

// The identifier is looked up in one list only, so removeRunSpeed must match the list it was added
// to. A refresh marks both products even if nothing was erased, but an empty identifier returns
// before that.
bool PlayerSpeedChanger::RemoveSpeedMod(const std::string& uid, bool removeRunSpeed, bool refreshSpeed)
{
    if (uid.empty())
        return false;
    SpeedCache& cache = removeRunSpeed ? runSpeeds : walkSpeeds;
    const bool removed = cache.modifiers.erase(uid) > 0;
    if (removed)
        cache.update = true;
    walkSpeeds.update = walkSpeeds.update || refreshSpeed;
    runSpeeds.update = runSpeeds.update || refreshSpeed;
    return removed;
}

bool PlayerSpeedChanger::ResetSpeed(bool walkSpeedReset, bool runSpeedReset)
{
    if (walkSpeedReset)
    {
        walkSpeeds.modifiers.clear();
        walkSpeeds.update = true;
    }
    if (runSpeedReset)
    {
        runSpeeds.modifiers.clear();
        runSpeeds.update = true;
    }
    return walkSpeedReset || runSpeedReset;
}

// Sets only the wanted modes, never the speed. Later tests can overrule earlier ones, so their
// order matters.
void PlayerSpeedChanger::CaptureInputSpeedAdjustment()
{
    InputManager* input = InputManager::Instance();
    if (input->ActionStarted(Actions::AutoRun))
        input->SetToggleAutorun(!input->ToggleAutorun());
    if (input->ActionStarted(Actions::ToggleRun))
        input->SetToggleRun(!input->ToggleRun());

    if (input->ToggleAutorun())
    {
        if (input->ActionStarted(Actions::Run))
            runningMode = !runningMode;
    }
    else
    {
        runningMode = input->HasAction(Actions::Run);
    }

    if (KorvanmereCore::Settings().ToggleSneak())
    {
        if (input->ActionStarted(Actions::Sneak))
            sneakingMode = !sneakingMode;
    }
    else
    {
        sneakingMode = input->HasAction(Actions::Sneak);
    }

    if (input->ToggleAutorun() && !isRunning)
        runningMode = !runningMode;
    // The run toggle has the last word: while it is on, the Run key no longer counts, and only
    // climbing turns the running mode off.
    if (input->ToggleRun())
    {
        const PlayerMotor* motor = Motor();
        runningMode = !(motor && motor->IsClimbing());
    }
}

void PlayerSpeedChanger::ApplyInputSpeedAdjustment(float& speed)
{
    // An empty rule counts as permission to run.
    const bool allowed = !canRun || canRun();
    const PlayerMotor* motor = Motor();
    // In the air both states stay as the last grounded step left them, so a running jump keeps its
    // run speed after the key is released. Only a refusal by the rule ends running there.
    if (motor && motor->IsGrounded())
    {
        isRunning = allowed && runningMode;
        isSneaking = isRunning ? false : sneakingMode;
    }
    else if (!allowed)
    {
        isRunning = false;
    }

    if (isRunning)
    {
        // Running replaces the speed passed in rather than scaling it, while sneaking below works
        // on the passed value: 4.43 becomes 2.215 - 0.025, about 2.19.
        speed = RefreshRunSpeed();
        // Drops a toggled sneak, so the player does not fall back into sneaking when the run ends.
        sneakingMode = false;
    }
    else if (isSneaking)
    {
        speed = speed * 0.5f + sneakSpeedOffset;
    }
    InputManager::Instance()->SetMaximizeJoystickMovement(isRunning);
}

} // namespace km
