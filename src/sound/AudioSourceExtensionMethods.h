#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"

#include <functional>

namespace km {

class AudioSource;

// Plays classic sounds on engine sound sources once their clip is ready, at
// the user's sound volume (read when the sound starts). A clip still
// loading is waited for on a routine of the content root; one not ready
// within the wait is dropped silently. A source destroyed during the wait
// plays nothing. Main thread only.
class AudioSourceExtensionMethods
{
public:
    // The wait of PlayWhenReady, and of the one-shot and at-point plays.
    static constexpr float audioLoopMaxDelay = 2.0f;
    static constexpr float audioClipMaxDelay = 0.15f;

    // Makes the clip the source's own and plays it at volumeScale × SoundVolume.
    static void PlayWhenReady(AudioSource* audioSource, const AudioClipPtr& audioClip, float volumeScale);
    // Sets the source volume to volumeScale × SoundVolume and plays the clip
    // once over whatever the source plays.
    static void PlayOneShotWhenReady(AudioSource* audioSource, const AudioClipPtr& audioClip, float volumeScale);
    // Plays the clip once at a world point at volumeScale × SoundVolume.
    static void PlayClipAtPointWhenReady(const AudioClipPtr& audioClip, const Vector3& position, float volumeScale);

    // Waits, on unscaled time (so also while the game is paused), until the
    // clip is loaded or has failed, then calls the handler with it once; ends
    // without calling it once the wait exceeds maxDelay seconds.
    static Routine WhenClipReadyRoutine(AudioClipPtr audioClip, float maxDelay,
                                        std::function<void(const AudioClipPtr&)> handler);

private:
    static void WhenClipReady(const AudioClipPtr& audioClip, float maxDelay,
                              std::function<void(const AudioClipPtr&)> handler);
};

} // namespace km
