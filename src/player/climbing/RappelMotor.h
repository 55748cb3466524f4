#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "player/scanning/VectorMeasurement.h"

#include <cstdint>
#include <optional>

namespace km {

class AcrobatMotor;
class CharacterController;
class ClimbingMotor;
class PlayerGroundMotor;
class PlayerMotor;
class PlayerMoveScanner;
class PlayerSpeedChanger;

// With the setting AdvancedClimbing, a player who walks backwards off a
// ledge swings down over the edge (or up over a wall behind and above) and
// is pressed against the wall below until the climbing motor takes hold.
// The player motor runs RappelChecks in every fixed step on foot, before
// the climbing check. While a rappel is under way saving is refused. On
// the player's object. Main thread only.
class RappelMotor : public Component
{
public:
    enum class RappelDirection : int32_t
    {
        None = 0,
        UpBehind = 1,
        DownBehind = 2,
        DownUnder = 3,
        FrontUp = 4,
    };
    enum class RappelStage : int32_t
    {
        Inactive = 0,
        Activated = 1,
        Swooping = 2,
        Grappling = 3,
    };

    bool IsRappelling() const { return isRappelling; }
    void SetIsRappelling(bool value) { isRappelling = value; }
    RappelStage Stage() const { return rappelStage; }
    RappelDirection Direction() const { return rappelDirection; }
    float RappelTimer() const { return rappelTimer; }

    void RappelChecks();
    void ResetRappelState();
    // Saving is refused while this holds.
    bool PreventsSaving() const { return rappelStage != RappelStage::Inactive; }

protected:
    void Start() override;

private:
    bool FindCompanions();
    void SetGrappleDirection();
    void Swoop(float dt);
    // The curl of the swoop: rise (negative: drop) and a horizontal
    // distance (negative: pull back) over the duration.
    void Curl(float rise, float distance, float duration, const Vector3& d, float timeDivisor = 0.0f);

    float rappelTimer = 0.0f;
    Vector3 swoopBasePosition;
    bool updateSwoopBasePosition = false;
    Vector3 rappelPosition;
    Vector3 grappleDirection;
    bool isRappelling = false;
    RappelDirection rappelDirection = RappelDirection::None;
    RappelStage rappelStage = RappelStage::Inactive;
    std::optional<VectorMeasurement> measure;

    AcrobatMotor* acrobatMotor = nullptr;
    CharacterController* controller = nullptr;
    PlayerSpeedChanger* speedChanger = nullptr;
    PlayerGroundMotor* groundMotor = nullptr;
    ClimbingMotor* climbingMotor = nullptr;
    PlayerMoveScanner* playerScanner = nullptr;
    PlayerMotor* playerMotor = nullptr;
};

} // namespace km
