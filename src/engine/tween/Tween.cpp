/*
 * Animates a scene object's local pose: a static maker adds the component and records where it
 * starts and ends, Update adds up frame time, and Apply turns the eased share into a position or
 * rotation. Poses are worked out from the stored start, not from the previous frame, so rounding
 * does not build up. Update and Stop both set finished_ before destroying the component, and a
 * finished tween ignores further calls to either.
 */
#include "engine/tween/Tween.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace km {

namespace {

// Ends at the end time even when the frame times add up a hair short.
constexpr double EndSlack = 1e-6;

Quaternion ParentRotation(const Transform& transform)
{
    return transform.parent() ? transform.parent()->rotation() : Quaternion::identity();
}

} // namespace

Tween::Tween(Kind kind, TweenOptions options) : kind_(kind), options_(std::move(options)) {}

Tween* Tween::MoveTo(SceneObject& object, const Vector3& worldPosition, TweenOptions options)
{
    Tween* tween = object.AddComponent<Tween>(Kind::MoveTo, std::move(options));
    const Transform& transform = object.transform();
    tween->startPosition_ = transform.localPosition();
    // The target is converted once, with the parent's pose at this moment; if the parent moves
    // later, the target moves with it.
    tween->endPosition_ = transform.parent() ? transform.parent()->InverseTransformPoint(worldPosition) : worldPosition;
    return tween;
}

Tween* Tween::RotateTo(SceneObject& object, const Vector3& worldEulerDegrees, TweenOptions options)
{
    Tween* tween = object.AddComponent<Tween>(Kind::RotateTo, std::move(options));
    const Transform& transform = object.transform();
    tween->startRotation_ = transform.localRotation();
    // A world rotation is the parent's times the local one, so the parent's inverse takes it out:
    // under a parent yawed by 90 degrees, a world yaw of 120 becomes a local yaw of 30.
    tween->endRotation_ = Quaternion::Inverse(ParentRotation(transform)) * Quaternion::Euler(worldEulerDegrees);
    return tween;
}

Tween* Tween::RotateBy(SceneObject& object, const Vector3& turns, Space space, TweenOptions options)
{
    Tween* tween = object.AddComponent<Tween>(Kind::RotateBy, std::move(options));
    tween->startRotation_ = object.transform().localRotation();
    // Kept as angles because a quaternion cannot tell a full turn from none: one turn is 360
    // degrees here, and half the share gives 180.
    tween->turnDegrees_ = turns * 360.0f;
    tween->space_ = space;
    return tween;
}

void Tween::StopAll(SceneObject& object)
{
    for (Tween* tween : object.GetComponents<Tween>())
        tween->Stop();
}

float Tween::CompletedFraction() const
{
    if (finished_)
        return 1.0f;
    // Avoids dividing by zero for a tween that has not had its first update.
    if (options_.duration <= 0.0f)
        return 0.0f;
    return static_cast<float>(std::min(elapsed_ / options_.duration, 1.0));
}

void Tween::Stop()
{
    if (finished_)
        return;
    finished_ = true;
    Destroy(this);
}

void Tween::Update()
{
    if (finished_)
        return;
    elapsed_ += options_.ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    const bool ended = options_.duration <= 0.0f || elapsed_ + EndSlack >= options_.duration;
    // The end passes exactly 1, so Apply sets the stored end pose without rounding. A duration of
    // 0 counts as ended and does not reach the division.
    Apply(ended ? 1.0f : Eased(options_.ease, static_cast<float>(elapsed_ / options_.duration)));
    if (!ended)
        return;
    finished_ = true;
    // The callback is moved to a local so that it can run after Destroy without reading the tween.
    // Coming last, it may start another tween on the object.
    std::function<void()> onComplete = std::move(options_.onComplete);
    Destroy(this);
    if (onComplete)
        onComplete();
}

void Tween::Apply(float share)
{
    Transform& transform = this->transform();
    switch (kind_)
    {
    case Kind::MoveTo:
        transform.SetLocalPosition(share >= 1.0f ? endPosition_
                                                 : Vector3::LerpUnclamped(startPosition_, endPosition_, share));
        break;
    case Kind::RotateTo:
        transform.SetLocalRotation(share >= 1.0f ? endRotation_
                                                 : Quaternion::Slerp(startRotation_, endRotation_, share));
        break;
    case Kind::RotateBy:
    {
        const Quaternion turn = Quaternion::Euler(turnDegrees_ * share);
        if (space_ == Space::Self)
        {
            // Multiplying on the right turns about the object's own axes as they stood at the
            // start.
            transform.SetLocalRotation(startRotation_ * turn);
        }
        else
        {
            const Quaternion parent = ParentRotation(transform);
            // The wanted world rotation is turn * parent * start; the parent's inverse in front
            // makes it local again. The parent is read on each update, so the axes stay the
            // world's while it turns.
            transform.SetLocalRotation(Quaternion::Inverse(parent) * turn * parent * startRotation_);
        }
        break;
    }
    }
}

} // namespace km
