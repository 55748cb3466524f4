#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"

#include <functional>

namespace km {

class SceneObject;

// How one tween runs.
struct TweenOptions
{
    // Seconds from start to end; 0 or less ends on the first update.
    float duration = 1.0f;
    Ease ease = Ease::Linear;
    // Runs on real time, so it goes on while the time scale is 0.
    bool ignoreTimeScale = false;
    // Runs once, after the end pose is set. Not run when the tween is
    // stopped or its object destroyed.
    std::function<void()> onComplete;
};

// Moves or turns a scene object over time: a component that the static
// functions add to the object and that removes itself when it ends. The
// start pose is taken when the tween is made; it first advances in the next
// frame's update. A move and a turn may run on one object at once (each
// tween sets only its own part of the pose). Values are kept relative to the
// object's parent, so a moving parent carries a running tween along. A tween
// pauses while its object is inactive.
// Tweens are not copied with their object (SceneObject::Clone throws).
class Tween final : public Component
{
public:
    enum class Kind
    {
        MoveTo,
        RotateTo,
        RotateBy,
    };

    // Moves to a world position.
    static Tween* MoveTo(SceneObject& object, const Vector3& worldPosition, TweenOptions options);
    // Turns to a world rotation given as Euler angles in degrees, the short way round.
    static Tween* RotateTo(SceneObject& object, const Vector3& worldEulerDegrees, TweenOptions options);
    // Turns by whole turns per axis (0.25 = 90 degrees) about the object's
    // own axes (Space::Self) or the world's; Euler order as Quaternion::Euler.
    static Tween* RotateBy(SceneObject& object, const Vector3& turns, Space space, TweenOptions options);
    // Stops every tween of the object, without callbacks.
    static void StopAll(SceneObject& object);

    Tween(Kind kind, TweenOptions options);

    Kind kind() const { return kind_; }
    // Share of the tween's time gone by, 0 to 1 (1 once it has ended). A
    // saved game restarts an interrupted tween with the remaining share.
    float CompletedFraction() const;
    bool IsRunning() const { return !finished_ && !IsDestroyed(); }
    // Ends the tween where it is, without its callback.
    void Stop();

protected:
    void Update() override;

private:
    void Apply(float share);

    Kind kind_;
    TweenOptions options_;
    double elapsed_ = 0.0;
    bool finished_ = false;
    Space space_ = Space::Self;
    Vector3 startPosition_, endPosition_; // local
    Quaternion startRotation_, endRotation_; // local (RotateTo)
    Vector3 turnDegrees_;                    // RotateBy
};

} // namespace km
