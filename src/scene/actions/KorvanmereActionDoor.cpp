/*
 * Runs a lockable door through closed, opening, open and closing, held in currentState. Toggling,
 * picking, bashing, SetOpen and the restore from a save lead to Open or Close, which start a swing
 * through DoorSupport; the callback given to the swing sets the resting state. Open refuses a
 * locked door unless told to ignore locks, so picking and bashing clear CurrentLockValue before
 * they toggle. With IsTriggerWhenOpen set, the collider becomes a trigger as opening starts and
 * turns solid again once closing has finished.
 */
#include "scene/actions/KorvanmereActionDoor.h"

#include "core/content/ContentServices.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "utility/Dice100.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/physics/colliders/MeshCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "scene/ActiveSceneObjectDatabase.h"
#include "scene/GameRulesServices.h"
#include "scene/actions/ActionServices.h"
#include "scene/actions/DoorSupport.h"
#include "scene/actions/KorvanmereAction.h"

namespace km {

void KorvanmereActionDoor::SetStartingLockValue(int32_t value)
{
    startingLockValue = value;
    CurrentLockValue = value;
}

void KorvanmereActionDoor::Awake()
{
    audioSource = GetComponent<km::AudioSource>();
    boxCollider = GetComponent<BoxCollider>();
    // The mesh collider is fetched only when there is no enabled box collider; MakeTrigger prefers
    // the box in the same way.
    if (!boxCollider || !boxCollider->enabled())
        meshCollider = GetComponent<MeshCollider>();
    ActiveSceneObjectDatabase::RegisterActionDoor(&sceneObject());
}

void KorvanmereActionDoor::Start()
{
    currentState = ActionState::Start;
    // Stored before StartOpen can turn the door, since Close swings back to this rotation.
    startingRotation = transform().rotation();
    if (StartOpen)
        Open(0.0f, true, false, 1.0f);
}

void KorvanmereActionDoor::ToggleDoor(bool activatedByPlayer)
{
    if (IsMoving())
        return;
    if (IsOpen())
        Close(OpenDuration, activatedByPlayer);
    else
        Open(OpenDuration, false, activatedByPlayer, 1.0f);
}

// Unlike ToggleDoor, this makes no test for a moving door, so it can start a swing while another
// is still under way.
void KorvanmereActionDoor::SetOpen(bool open, bool instant, bool ignoreLocks)
{
    const float duration = instant ? 0.0f : OpenDuration;
    if (open)
        Open(duration, ignoreLocks, false, 1.0f);
    else
        Close(duration, false);
}

void KorvanmereActionDoor::Open(float duration, bool ignoreLocks, bool activatedByPlayer, float scale)
{
    // A door with a message opens only once its action has let it.
    if (auto* action = GetComponent<KorvanmereAction>();
        action && activatedByPlayer && action->ActionFlag == KMBlock::RdbActionFlags::DoorText && action->Index > 0 &&
        action->activationCount == 0 &&
        (action->TriggerFlag == KMBlock::RdbTriggerFlags::Direct ||
         action->TriggerFlag == KMBlock::RdbTriggerFlags::MultiTrigger ||
         action->TriggerFlag == KMBlock::RdbTriggerFlags::Door))
    {
        ExecuteActionOnToggle();
        if (!action->ActionEnabled)
            return;
    }

    // Reached by toggles and by SetOpen without ignoreLocks; a closed door then reports its lock
    // instead of swinging.
    if (CurrentLockValue >= 1 && !ignoreLocks)
    {
        if (!IsOpen())
            ActionServices::ShowLock(CurrentLockValue);
        return;
    }
    if (IsOpen())
        return;
    if (activatedByPlayer)
        ExecuteActionOnToggle();

    // Read before currentState is overwritten below. A swing resumed from a save is already in
    // this state, so its opening sound is not played again.
    const bool alreadyOpening = currentState == ActionState::PlayingForward;
    // The swing may outlast the door, so the callback holds a handle and does nothing once the
    // door is gone.
    Handle<KorvanmereActionDoor> self(this);
    DoorSupport::Swing(sceneObject(), OpenAngle * scale, duration * scale, [self] {
        if (KorvanmereActionDoor* door = self.Get())
            door->OnCompleteOpen();
    });
    MakeTrigger(true);
    if (PlaySounds && duration * scale > 0.0f && !alreadyOpening)
        DoorSupport::PlayOnce(sceneObject(), audioSource.Get(), OpenSound);
    currentState = ActionState::PlayingForward;
    // Opening by whatever route removes the lock, so the door is still unlocked after it closes
    // again.
    CurrentLockValue = 0;
}

void KorvanmereActionDoor::Close(float duration, bool activatedByPlayer)
{
    if (IsClosed())
        return;
    Handle<KorvanmereActionDoor> self(this);
    DoorSupport::SwingClosed(sceneObject(), startingRotation, duration, [self, duration] {
        if (KorvanmereActionDoor* door = self.Get())
            door->OnCompleteClose(duration);
    });
    currentState = ActionState::PlayingReverse;
    if (activatedByPlayer)
        ExecuteActionOnToggle();
}

void KorvanmereActionDoor::OnCompleteClose(float duration)
{
    // The closing sound marks the end of the swing, while the opening sound plays at its start; an
    // instant close is silent.
    if (PlaySounds && duration > 0.0f)
        DoorSupport::PlayOnce(sceneObject(), audioSource.Get(), CloseSound);
    MakeTrigger(false);
    currentState = ActionState::Start;
}

void KorvanmereActionDoor::MakeTrigger(bool isTrigger)
{
    if (!IsTriggerWhenOpen)
        return;
    if (BoxCollider* box = boxCollider.Get(); box && box->enabled())
    {
        box->SetIsTrigger(isTrigger);
        return;
    }
    MeshCollider* mesh = meshCollider.Get();
    if (!mesh)
        return;
    if (isTrigger)
    {
        // Only convex mesh colliders can be triggers.
        isMeshColliderConvexAlready = mesh->convex();
        if (!isMeshColliderConvexAlready)
            mesh->SetConvex(true);
        mesh->SetIsTrigger(true);
    }
    else
    {
        // The trigger flag has to go first: making the mesh non-convex while it is still a trigger
        // would break the rule above.
        mesh->SetIsTrigger(false);
        if (!isMeshColliderConvexAlready)
            mesh->SetConvex(false);
        isMeshColliderConvexAlready = false;
    }
}

void KorvanmereActionDoor::ExecuteActionOnToggle()
{
    DoorSupport::ExecuteActionOnToggle(sceneObject());
}

void KorvanmereActionDoor::AttemptLockpicking()
{
    if (IsMoving())
        return;
    IPlayerEntity* player = GameRulesServices::Player();
    if (!player)
    {
        KorvanmereCore::LogMessage("Failed to get Player or Player entity");
        return;
    }
    const int16_t skill = player->GetLiveSkillValue(KMCareer::Skills::Lockpicking);
    // A lock can be tried again only once the skill has changed.
    if (FailedSkillLevel == skill)
        return;
    if (IsMagicallyHeld())
    {
        ActionServices::Popup(ContentServices::LocalizedText("lockpickingFailure"));
        return;
    }
    // Tallied before the roll, so a failed try counts as practice too. A magically held door or a
    // repeat at the same skill returns earlier and counts for nothing.
    player->TallySkill(KMCareer::Skills::Lockpicking, 1);
    const int32_t chance =
        GameRulesServices::CalculateInteriorLockpickingChance(player->Level(), CurrentLockValue, skill);
    if (Dice100::FailedRoll(chance))
    {
        ActionServices::Popup(ContentServices::LocalizedText("lockpickingFailure"));
        // After a failure at skill 30, further tries return without a roll or a message until the
        // live skill is something other than 30.
        FailedSkillLevel = skill;
        return;
    }
    ActionServices::Popup(ContentServices::LocalizedText("lockpickingSuccess"));
    // Cleared before the toggle, which does not ignore locks and would otherwise be refused by
    // Open.
    CurrentLockValue = 0;
    if (PlaySounds)
        DoorSupport::PlayOnce(sceneObject(), audioSource.Get(), PickedLockSound);
    ToggleDoor(true);
}

void KorvanmereActionDoor::AttemptBash(bool byPlayer)
{
    if (PlaySounds)
        DoorSupport::PlayOnce(sceneObject(), audioSource.Get(), BashSound);
    // An open door is simply toggled shut. Otherwise the chance falls as the lock rises: lock 0
    // rolls against 20, lock 5 against 15 and lock 19 against 1, while 20 and above never reaches
    // the roll.
    if (IsOpen())
        ToggleDoor(true);
    else if (CurrentLockValue <= 19 && Dice100::SuccessRoll(20 - CurrentLockValue))
    {
        CurrentLockValue = 0;
        ToggleDoor(true);
    }
    // Applies whether or not the door gave way.
    if (byPlayer && GameServices::Place().insideCastle)
        GameManager::Instance()->MakeEnemiesHostile();
}

void KorvanmereActionDoor::SetInteriorDoorSounds()
{
    OpenSound = SoundClips::NormalDoorOpen;
    CloseSound = SoundClips::NormalDoorClose;
    BashSound = SoundClips::PlayerDoorBash;
    PickedLockSound = SoundClips::ActivateLockUnlock;
}

void KorvanmereActionDoor::SetDungeonDoorSounds()
{
    OpenSound = SoundClips::DungeonDoorOpen;
    CloseSound = SoundClips::DungeonDoorClose;
    BashSound = SoundClips::PlayerDoorBash;
    PickedLockSound = SoundClips::ActivateLockUnlock;
}

// Acts on currentState, which must be restored first. With 0.4 of an opening left and the default
// values, Open swings -36 degrees in 0.6 s, as it scales both angle and time. Close scales only
// the time, because its target is the fixed starting rotation. A fully open door has no swing left
// but still needs its collider made a trigger.
void KorvanmereActionDoor::RestartTween(float durationScale)
{
    switch (currentState)
    {
    case ActionState::PlayingForward: Open(OpenDuration, false, false, durationScale); break;
    case ActionState::PlayingReverse: Close(OpenDuration * durationScale, false); break;
    case ActionState::End: MakeTrigger(true); break;
    case ActionState::Start: break;
    }
}

float KorvanmereActionDoor::TweenCompletedFraction() const
{
    // Takes the first running tween found on the object, whatever started it; finished ones are
    // passed over.
    for (Tween* tween : GetComponents<Tween>())
        if (tween->IsRunning())
            return tween->CompletedFraction();
    return 0.0f;
}

} // namespace km
