#pragma once

#include "engine/math/Quaternion.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "scene/actions/ActionState.h"
#include "scene/actions/DoorSwingState.h"
#include "sound/SoundClips.h"

#include <cstdint>

namespace km {

class AudioSource;
class BoxCollider;
class MeshCollider;

// An openable door of a dungeon or an interior: it swings about its own
// vertical axis, can be locked (1-19 a lock that can be picked and bashed,
// 20 and above held by magic), picked, bashed and opened or closed by
// actions and spells, and passes its openings to an action on its object.
// Registered as an action door when made.
class KorvanmereActionDoor : public Component, public DoorSwingState
{
public:
    bool StartOpen = false;
    int32_t CurrentLockValue = 0;
    // Degrees about the door's own vertical axis.
    float OpenAngle = -90.0f;
    // Seconds.
    float OpenDuration = 1.5f;
    // The open door's collider becomes a trigger, so it stops blocking.
    bool IsTriggerWhenOpen = true;
    bool PlaySounds = true;
    // The player's live lockpicking skill at the last failed pick.
    int16_t FailedSkillLevel = 0;
    SoundClips OpenSound = SoundClips::NormalDoorOpen;
    SoundClips CloseSound = SoundClips::NormalDoorClose;
    SoundClips BashSound = SoundClips::PlayerDoorBash;
    SoundClips PickedLockSound = SoundClips::ActivateLockUnlock;

    int32_t StartingLockValue() const { return startingLockValue; }
    // Sets both the starting and the current lock value.
    void SetStartingLockValue(int32_t value);
    bool IsLocked() const { return CurrentLockValue > 0; }
    bool IsMagicallyHeld() const { return CurrentLockValue > 19; }

    // Ignored while the door moves; an open door closes, any other opens.
    void ToggleDoor(bool activatedByPlayer);
    void SetOpen(bool open, bool instant = false, bool ignoreLocks = false);
    // The player picks the lock of a closed door.
    void AttemptLockpicking();
    void AttemptBash(bool byPlayer);
    void SetInteriorDoorSounds();
    void SetDungeonDoorSounds();
    // Resumes a swing restored from a save with the share of it still to do.
    void RestartTween(float durationScale);
    // The completed share of the running swing (0 when none runs), for saves.
    float TweenCompletedFraction() const;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<KorvanmereActionDoor>(*this); }

protected:
    void Awake() override;
    void Start() override;

private:
    void Open(float duration, bool ignoreLocks, bool activatedByPlayer, float scale);
    void Close(float duration, bool activatedByPlayer);
    void OnCompleteOpen() { currentState = ActionState::End; }
    void OnCompleteClose(float duration);
    void MakeTrigger(bool isTrigger);
    void ExecuteActionOnToggle();

    bool isMeshColliderConvexAlready = false;
    int32_t startingLockValue = 0;
    Handle<km::AudioSource> audioSource;
    Handle<BoxCollider> boxCollider;
    Handle<MeshCollider> meshCollider;
};

} // namespace km
