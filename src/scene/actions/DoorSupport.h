#pragma once

#include "engine/math/Quaternion.h"
#include "sound/SoundClips.h"

#include <functional>

namespace km {

class AudioSource;
class SceneObject;

// What the two kinds of action door share.
struct DoorSupport
{
    // Plays a door sound once (spatial blend 1, volume scale 1) through the
    // object's classic sound component, when the object has both it and
    // the engine sound source.
    static void PlayOnce(SceneObject& door, const AudioSource* engineSource, SoundClips clip);
    // Passes a door trigger to the object's action, when it has one.
    static void ExecuteActionOnToggle(SceneObject& door);
    // Swings about the door's own vertical axis by `degrees`.
    static void Swing(SceneObject& door, float degrees, float duration, std::function<void()> onComplete);
    // Turns back to the closed world rotation.
    static void SwingClosed(SceneObject& door, const Quaternion& closedRotation, float duration,
                            std::function<void()> onComplete);
};

} // namespace km
