#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace km {

class LevitateMotor;
class PlayerMotor;

// The player's movement speeds in scene units per second, from the live
// Speed attribute and skills by the classic rules (classic speed units
// divided by 39.5), with named factors that console commands, effects and
// mods put on the walk and run speeds; and the run, sneak, auto-run and
// run-toggle input turned into the running and sneaking states. On the
// player's object; the motor asks it every fixed step. Main thread only.
class PlayerSpeedChanger : public Component
{
public:
    static constexpr float classicToSceneSpeedUnitRatio = 39.5f;
    static constexpr int32_t kmWalkBase = 150;
    static constexpr int32_t kmCrouchBase = 50;
    static constexpr int32_t kmRideBase = 375;
    static constexpr int32_t kmCartBase = 250;
    // Sneaking halves the speed, less one classic unit.
    static constexpr float sneakSpeedOffset = -1.0f / classicToSceneSpeedUnitRatio;

    using CanPlayerRun = std::function<bool()>;

    // When false, the walk (run) factors are ignored.
    bool walkSpeedOverride = true;
    bool runSpeedOverride = true;

    // Decides whether running is allowed; CanRunUnlessRiding from the start.
    const CanPlayerRun& CanRun() const { return canRun; }
    void SetCanRun(CanPlayerRun value) { canRun = std::move(value); }
    bool CanRunUnlessRiding() const;

    // --- speeds (units per second) ---
    // (S + 150 - x) / 39.5 with x = 35 below Speed 30, else (100 - S) / 2.
    float GetWalkSpeed() const;
    // b x (Running / 200 + 1.35): b the base speed while riding, else (S + 150) / 39.5.
    float GetRunSpeed() const;
    // Crouching (not swimming), riding, else the modified walk speed; kept
    // as the base speed.
    float GetBaseSpeed();
    float BaseSpeed() const { return baseSpeed; }
    // The walk and run speeds with their factors; a product is cached
    // until its list or the speed without factors changes.
    float RefreshWalkSpeed();
    float RefreshRunSpeed();
    float GetSwimSpeed(float speed) const;
    float GetClimbingSpeed(float speed) const;

    // --- factors ---
    // A factor above 0 is added under a new unique identifier, given in
    // `uid`; others are refused (false, `uid` empty). Any change of a list
    // marks its product for recomputing; `refresh` asks for it even when
    // nothing changed.
    bool AddWalkSpeedMod(std::string& uid, float walkSpeedModifier, bool refreshWalkSpeed = true);
    bool AddRunSpeedMod(std::string& uid, float speedModifier, bool refreshRunSpeed = true);
    // False for an empty identifier or one not in the list.
    bool RemoveSpeedMod(const std::string& uid, bool removeRunSpeed = false, bool refreshSpeed = true);
    // Empties the lists asked for; true when either was asked.
    bool ResetSpeed(bool walkSpeedReset, bool runSpeedReset);
    size_t WalkSpeedModCount() const { return walkSpeeds.modifiers.size(); }
    size_t RunSpeedModCount() const { return runSpeeds.modifiers.size(); }

    // --- input ---
    // Once per frame: the run, sneak, auto-run and run-toggle input.
    void CaptureInputSpeedAdjustment();
    // Once per fixed step: the running and sneaking states from the
    // captured input, and the speed they give.
    void ApplyInputSpeedAdjustment(float& speed);
    bool RunningMode() const { return runningMode; }
    bool SneakingMode() const { return sneakingMode; }
    bool IsRunning() const { return isRunning; }
    bool IsSneaking() const { return isSneaking; }

protected:
    void Start() override;

private:
    struct SpeedCache
    {
        std::map<std::string, float> modifiers;
        float current = 0.0f;
        float previousBase = 0.0f;
        bool update = false;
    };

    PlayerMotor* Motor();
    const PlayerMotor* Motor() const;
    bool IsSwimming() const;
    static float Modified(SpeedCache& cache, bool enabled, float unmodified);
    static bool Add(SpeedCache& cache, std::string& uid, float factor, bool refresh);

    PlayerMotor* playerMotor = nullptr;
    LevitateMotor* levitateMotor = nullptr;
    SpeedCache walkSpeeds;
    SpeedCache runSpeeds;
    CanPlayerRun canRun;
    bool runningMode = false;
    bool sneakingMode = false;
    bool isRunning = false;
    bool isSneaking = false;
    float baseSpeed = 0.0f;
};

} // namespace km
