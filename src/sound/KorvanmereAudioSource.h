#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "sound/AudioPresets.h"
#include "sound/SoundClips.h"

#include <cstdint>

namespace km {

class AudioSource;
class ISoundClipSource;
class KorvanmereCore;
class MixerGroup;
class SceneObject;

// Plays classic sounds, by sound index, through the engine sound source on
// the same object: one-shots, sounds at a world point, and the looping or
// now-and-then sounds of placed objects, which keep themselves loaded and,
// with a player-check preset, switch their source on only while the player
// is within its maximum distance. Clips come from the registered clip
// source (the sound reader); with none, nothing plays.
class KorvanmereAudioSource : public Component
{
public:
    // Valid sound indices are minIndex to maxIndex - 1.
    static constexpr int32_t minIndex = 0;
    static constexpr int32_t maxIndex = 458;
    static constexpr const char* playerTag = "Player";

    AudioPresets Preset = AudioPresets::OnDemand;
    int32_t SoundIndex = -1;

    // The content root is ready, a clip source is registered and the engine
    // sound source is on the object (its absence is logged).
    bool IsReady();
    // The cached engine source, else the one on the object; nullptr without one.
    km::AudioSource* AudioSource();

    // Stores the preset and the index, then applies them.
    void SetSound(int32_t soundIndex, AudioPresets preset, float spatialBlend);
    void SetSound(SoundClips soundClip, AudioPresets preset, float spatialBlend);
    // Only when ready: the index of a classic sound id, then as above.
    void SetSound(uint32_t soundID, AudioPresets preset, float spatialBlend);

    // When enabled and ready: the sound once over whatever the source plays.
    void PlayOneShot(int32_t soundIndex, float spatialBlend, float volumeScale = 1.0f);
    void PlayOneShot(SoundClips soundClip, float spatialBlend, float volumeScale = 1.0f);
    void PlayOneShot(uint32_t soundID, float spatialBlend, float volumeScale = 1.0f);
    // When enabled and ready: the sound once at a world point; the source's
    // spatial blend is left alone.
    void PlayClipAtPoint(int32_t soundIndex, const Vector3& position, float volumeScale = 1.0f);
    void PlayClipAtPoint(SoundClips soundClip, const Vector3& position, float volumeScale = 1.0f);

    bool IsPlaying();
    // The clip of a sound index when ready, else nullptr.
    AudioClipPtr GetAudioClip(int32_t soundIndex);

    // The group "Master" of the mixer "MainMixer", found once and shared.
    static MixerGroup* DefaultMixerGroup();

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    static bool IsValidIndex(int32_t soundIndex) { return soundIndex >= minIndex && soundIndex < maxIndex; }
    ISoundClipSource* ClipSource();
    void Apply(float spatialBlend);
    void CheckPlayerDistance();

    Handle<SceneObject> player;
    Handle<KorvanmereCore> kmCore;
    Handle<km::AudioSource> audioSource;
    AudioClipPtr loadedClip;
    bool playerCheck = false;
    bool playRandomly = false;
    // Each failure is logged once per source (the fixed step retries).
    bool loadFailureLogged = false;
    bool missingSourceLogged = false;
};

} // namespace km
