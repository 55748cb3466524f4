#pragma once

#include "engine/Connection.h"
#include "engine/Event.h"
#include "engine/audio/AudioClip.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "world/environment/SeededRandom.h"
#include "sound/SoundClips.h"

#include <cstdint>
#include <span>
#include <vector>

namespace km {

class AudioSource;
class KorvanmereAudioSource;
class Light;
class SceneObject;

// The player's ambient sound scenery: a looping bed (rain, crickets),
// one-shot effects of the current preset at random intervals (dungeon
// noises, birds, lightning and thunder with flashes of a light), creepy
// sounds near graveyards and water noises in dungeon blocks with water.
// The weather sets the preset each exterior frame. Every random effect
// played raises OnPlayEffect. Clips come from the KorvanmereAudioSource on
// the same object; the component adds two sound sources of its own, a loop
// and a one-shot source, and moves its object to where a one-shot plays.
class AmbientEffectsPlayer : public Component
{
public:
    enum class AmbientSoundPresets : int32_t
    {
        None = 0,
        Dungeon = 1,
        Rain = 2,
        Storm = 3,
        SunnyDay = 4,
        ClearNight = 5,
    };

    // What OnPlayEffect tells: the effect that played.
    class AmbientEffectsEventArgs
    {
    public:
        AmbientEffectsEventArgs() = default;
        explicit AmbientEffectsEventArgs(SoundClips clip) : clip(clip) {}
        SoundClips Clip() const { return clip; }

    private:
        SoundClips clip = SoundClips::None;
    };

    using OnPlayEffectEventHandler = Event<const AmbientEffectsEventArgs&>::Handler;

    // Seconds between the checks for water noises.
    static constexpr float waterCheckInterval = 0.0625f;

    // Seconds between random effects, drawn from [min, max).
    int32_t MinWaitTime = 4;
    int32_t MaxWaitTime = 35;
    int32_t CemeteryMinWaitTime = 1;
    int32_t CemeteryMaxWaitTime = 80;
    AmbientSoundPresets Presets = AmbientSoundPresets::None;
    // While set the component does nothing.
    bool IsMuted = false;
    // No random effects (storms aside) while the player is in a castle.
    bool doNotPlayInCastle = true;
    // Storm effects come with flashes of LightForEffects.
    bool PlayLightningEffect = false;
    Handle<Light> LightForEffects;

    AmbientEffectsPlayer();
    ~AmbientEffectsPlayer() override;

    static Event<const AmbientEffectsEventArgs&>& OnPlayEffect();

    // A graveyard's rectangle was entered outdoors.
    bool IsCemeteryNearby() const { return isCemeteryNearby; }
    // The two sources of the component (nullptr before its first frame).
    km::AudioSource* LoopSource() const { return loopSource.Get(); }
    km::AudioSource* OneShotSource() const { return oneShotSource.Get(); }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    virtual void RaiseOnPlayEffectEvent(SoundClips clip);

private:
    void ApplyPresets();
    void StartWaiting();
    void StartCemeteryWaiting();
    void ForgetLoops();
    void StopLoop();
    void StartLoops();
    void PlayWaterSounds();
    void PlayEffects();
    Routine PlayLightningEffects(SoundClips clip);
    void SetLightIntensity(float intensity);

    Vector3 PlayerPosition() const;
    AudioClipPtr Clip(SoundClips clip) const;
    void PlaySomewhereAround(SoundClips clip, float volumeScale);
    void PlaySomewhereOnHorizon(SoundClips clip, float volumeScale);
    void PlayOneShotAt(SoundClips clip, const Vector3& position, float minDistance, float volumeScale);
    void PlayOneShotFlat(SoundClips clip, float volumeScale);
    // At `position` (spatial, heard in full within minDistance) or, without one, flat.
    void PlayOneShot(SoundClips clip, const Vector3* position, float minDistance, float volumeScale);
    // The clip on the loop source; false (try again next frame) without a clip.
    bool PlayLoop(const AudioClipPtr& clip, float volumeScale);

    void OnEnterLocationRect(int32_t locationType);

    SeededRandom random;
    Handle<KorvanmereAudioSource> korvanmereAudioSource;
    Handle<km::AudioSource> loopSource;
    float loopVolumeScale = 1.0f;
    Handle<km::AudioSource> oneShotSource;
    std::span<const SoundClips> ambientSounds;
    AudioClipPtr rainLoop;
    AudioClipPtr cricketLoop;
    float waitTime = 0.0f;
    float waitCounter = 0.0f;
    bool isCemeteryNearby = false;
    float cemeteryWaitTime = 0.0f;
    float cemeteryWaitCounter = 0.0f;
    float waterWaitCounter = 0.0f;
    AmbientSoundPresets lastPreset = AmbientSoundPresets::None;
    Handle<SceneObject> player;
    bool started = false;
    std::vector<Connection> connections;
};

} // namespace km
