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

// A lockless door that the door actions of its object swing: a dungeon
// model whose action opens or closes it. Not registered as an action door.
class KorvanmereActionDoorSpecial : public Component, public DoorSwingState
{
public:
    bool StartOpen = false;
    float OpenAngle = -90.0f;
    float OpenDuration = 1.5f;
    bool IsTriggerWhenOpen = true;
    bool PlaySounds = true;
    SoundClips OpenSound = SoundClips::DungeonDoorOpen;
    SoundClips CloseSound = SoundClips::DungeonDoorClose;

    // Ignored while the door moves; an open door closes, any other opens.
    void ToggleDoor(bool activatedByPlayer);
    // The lock flag has no effect: the door has no lock.
    void SetOpen(bool open, bool instant = false, bool ignoreLocks = false);
    void RestartTween(float durationScale);

    std::unique_ptr<Component> Clone() const override { return std::make_unique<KorvanmereActionDoorSpecial>(*this); }

protected:
    void Awake() override;
    void Start() override;

private:
    void Open(float duration, bool activatedByPlayer, float angleScale);
    void Close(float duration, bool activatedByPlayer);
    void OnCompleteClose(float duration);
    void MakeTrigger(bool isTrigger);
    void ExecuteActionOnToggle();
    void PlayOnce(SoundClips clip);

    Handle<km::AudioSource> audioSource;
    Handle<BoxCollider> boxCollider;
};

} // namespace km
