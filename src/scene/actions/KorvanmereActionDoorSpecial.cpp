/*
 * Swings a door without testing any lock: toggling, SetOpen, StartOpen and the restore from a save
 * go straight to Open or Close. Both start the swing through DoorSupport and set the moving state,
 * and the swing's callback sets the resting one. With IsTriggerWhenOpen set, the box collider is a
 * trigger from the start of opening until closing has finished.
 */
#include "scene/actions/KorvanmereActionDoorSpecial.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "scene/actions/DoorSupport.h"

namespace km {

void KorvanmereActionDoorSpecial::Awake()
{
    audioSource = GetComponent<km::AudioSource>();
    boxCollider = GetComponent<BoxCollider>();
}

void KorvanmereActionDoorSpecial::Start()
{
    currentState = ActionState::Start;
    // Close returns the door to this rotation, so it is stored before StartOpen can turn it.
    startingRotation = transform().rotation();
    if (StartOpen)
        Open(0.0f, false, 1.0f);
}

void KorvanmereActionDoorSpecial::ToggleDoor(bool activatedByPlayer)
{
    if (IsMoving())
        return;
    if (IsOpen())
        Close(OpenDuration, activatedByPlayer);
    else
        Open(OpenDuration, activatedByPlayer, 1.0f);
}

// The unnamed last argument has no effect, as opening here depends on no lock.
void KorvanmereActionDoorSpecial::SetOpen(bool open, bool instant, bool)
{
    const float duration = instant ? 0.0f : OpenDuration;
    if (open)
        Open(duration, false, 1.0f);
    else
        Close(duration, false);
}

void KorvanmereActionDoorSpecial::Open(float duration, bool activatedByPlayer, float angleScale)
{
    // A handle rather than a plain pointer, because the door may be gone when the swing completes.
    Handle<KorvanmereActionDoorSpecial> self(this);
    DoorSupport::Swing(sceneObject(), OpenAngle * angleScale, duration, [self] {
        if (KorvanmereActionDoorSpecial* door = self.Get())
            door->currentState = ActionState::End;
    });
    currentState = ActionState::PlayingForward;
    MakeTrigger(true);
    if (PlaySounds && duration > 0.0f)
        PlayOnce(OpenSound);
    if (activatedByPlayer)
        ExecuteActionOnToggle();
}

void KorvanmereActionDoorSpecial::Close(float duration, bool activatedByPlayer)
{
    if (IsClosed())
        return;
    Handle<KorvanmereActionDoorSpecial> self(this);
    DoorSupport::SwingClosed(sceneObject(), startingRotation, duration, [self, duration] {
        if (KorvanmereActionDoorSpecial* door = self.Get())
            door->OnCompleteClose(duration);
    });
    currentState = ActionState::PlayingReverse;
    if (activatedByPlayer)
        ExecuteActionOnToggle();
}

// Runs when the swing ends, so the door does not become solid while it is still moving shut. A
// zero duration skips the sound.
void KorvanmereActionDoorSpecial::OnCompleteClose(float duration)
{
    if (PlaySounds && duration > 0.0f)
        PlayOnce(CloseSound);
    MakeTrigger(false);
    currentState = ActionState::Start;
}

void KorvanmereActionDoorSpecial::MakeTrigger(bool isTrigger)
{
    if (IsTriggerWhenOpen)
        if (BoxCollider* box = boxCollider.Get())
            box->SetIsTrigger(isTrigger);
}

void KorvanmereActionDoorSpecial::ExecuteActionOnToggle()
{
    DoorSupport::ExecuteActionOnToggle(sceneObject());
}

void KorvanmereActionDoorSpecial::PlayOnce(SoundClips clip)
{
    DoorSupport::PlayOnce(sceneObject(), audioSource.Get(), clip);
}

// Here the caller scales the time and Open scales only the angle, so both must get the same share.
// With 0.25 left, an OpenAngle of 80 and an OpenDuration of 2 give a swing of 20 degrees in 0.5 s.
// Close needs no angle, since it heads for the stored rotation.
void KorvanmereActionDoorSpecial::RestartTween(float durationScale)
{
    switch (currentState)
    {
    case ActionState::PlayingForward: Open(OpenDuration * durationScale, false, durationScale); break;
    case ActionState::PlayingReverse: Close(OpenDuration * durationScale, false); break;
    case ActionState::End: MakeTrigger(true); break;
    case ActionState::Start: break;
    }
}

} // namespace km
