/*
 * Gives action doors their shared sound, trigger and swing steps, each working on the door object
 * passed in. The swings run as tweens that finish later and report through onComplete, so a
 * caller's follow-up work belongs in that callback and not after the call.
 */
#include "scene/actions/DoorSupport.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "scene/actions/KorvanmereAction.h"
#include "sound/KorvanmereAudioSource.h"

namespace km {

void DoorSupport::PlayOnce(SceneObject& door, const AudioSource* engineSource, SoundClips clip)
{
    // The engine source is only tested for presence; the sound itself goes through the classic
    // component. Clip values of zero or below play nothing.
    if (!engineSource || static_cast<int32_t>(clip) <= 0)
        return;
    if (auto* source = door.GetComponent<KorvanmereAudioSource>())
        source->PlayOneShot(clip, 1.0f, 1.0f);
}

void DoorSupport::ExecuteActionOnToggle(SceneObject& door)
{
    if (auto* action = door.GetComponent<KorvanmereAction>())
        action->Receive(&door, KorvanmereAction::TriggerTypes::Door);
}

void DoorSupport::Swing(SceneObject& door, float degrees, float duration, std::function<void()> onComplete)
{
    // RotateBy takes full turns, so 90 degrees is passed as 90 / 360 = 0.25.
    Tween::RotateBy(door, Vector3(0.0f, degrees / 360.0f, 0.0f), Space::Self,
                    {duration, Ease::Linear, false, std::move(onComplete)});
}

void DoorSupport::SwingClosed(SceneObject& door, const Quaternion& closedRotation, float duration,
                              std::function<void()> onComplete)
{
    // The target is absolute, so the door ends at its stored rotation whatever angle it starts
    // from.
    Tween::RotateTo(door, closedRotation.eulerAngles(), {duration, Ease::Linear, false, std::move(onComplete)});
}

} // namespace km
