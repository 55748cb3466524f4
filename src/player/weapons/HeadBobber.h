#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace km {

class ClimbingMotor;
class LevitateMotor;
class PlayerEnterExit;
class PlayerMotor;
class SceneObject;

// How the view bobs: the amounts follow from the style.
enum class BobbingStyle : int32_t
{
    Crouching = 0,
    Walking = 1,
    Running = 2,
    Horse = 3,
    Swimming = 4,
};

// On the player's object: swings the main camera's local position and nods
// it while the player moves on the ground, easing in over the first half
// period and back to rest within 0.5 s, and dips it 0.17 below rest in a
// slow bounce while swimming. Still while paused, in cursor mode, climbing,
// off the ground or dead, and while the setting HeadBobbing is off. Runs
// after mouse look and before the recoil and the motors. Main thread only.
class HeadBobber : public Component
{
public:
    static constexpr int32_t updateOrder = -700;
    static constexpr float bobScalar = 1.0f;
    static constexpr float endTimerMax = 0.5f;
    static constexpr float swimDip = 0.17f;

    BobbingStyle BobStyle() const { return bobStyle; }
    // The camera's local rest position (the height changer moves it).
    const Vector3& RestPos() const { return restPos; }
    void SetRestPos(const Vector3& value) { restPos = value; }

    // The side swing, vertical bob and nod angles of a style.
    struct Amounts
    {
        float bobX, bobY, nodX, nodY;
    };
    static Amounts AmountsOf(BobbingStyle style);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    BobbingStyle bobStyle = BobbingStyle::Walking;
    PlayerMotor* playerMotor = nullptr;
    SceneObject* mainCamera = nullptr;
    PlayerEnterExit* playerEnterExit = nullptr;
    ClimbingMotor* climbingMotor = nullptr;
    LevitateMotor* levitateMotor = nullptr;
    Vector3 restPos;
    float bobSpeed = 1.25f;
    Amounts amounts = AmountsOf(BobbingStyle::Walking);
    float timer = 1.5707964f;
    float beginTransitionTimer = 0.0f;
    float endTransitionTimer = 0.0f;
    bool bIsStopping = false;
    float bounceTimerDown = 0.0f;
    float bounceTimerUp = 0.0f;
    bool readyToBounce = false;

    BobbingStyle ChooseStyle() const;
    // Returns whether the bounce changed y.
    bool SwimBounce(bool swimming, float& y);
};

} // namespace km
