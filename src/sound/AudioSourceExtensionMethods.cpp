/*
 * Delays a sound until its clip can be played. The three play calls check their arguments, wrap
 * the actual play in a handler and pass it to WhenClipReady, which runs it at once for a settled
 * clip and otherwise starts a routine that polls the clip once a frame. The volume is computed
 * inside the handler, so a setting changed during the wait still counts.
 */
#include "sound/AudioSourceExtensionMethods.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/routine/NextFrame.h"
#include "engine/scene/Handle.h"
#include "engine/time/Time.h"

#include <utility>

namespace km {

namespace {

// True only while the load state may still change. A failed clip counts as settled, so its handler
// is called as well.
bool IsWaiting(const AudioClip& clip)
{
    const AudioDataLoadState state = clip.loadState();
    return state == AudioDataLoadState::Unloaded || state == AudioDataLoadState::Loading;
}

float SoundVolume() { return KorvanmereCore::Settings().SoundVolume(); }

// A handler that plays on the source only if it still exists when the clip is ready.
template <class Play>
std::function<void(const AudioClipPtr&)> OnLiveSource(AudioSource* audioSource, Play play)
{
    // The raw pointer becomes a handle at the moment of the call, because the handler may run many
    // frames later, when the source may be gone.
    return [source = Handle<AudioSource>(audioSource), play](const AudioClipPtr& clip) {
        if (AudioSource* target = source.Get())
            play(*target, clip);
    };
}

} // namespace

void AudioSourceExtensionMethods::PlayWhenReady(AudioSource* audioSource, const AudioClipPtr& audioClip,
                                                float volumeScale)
{
    // WhenClipReady dereferences the clip without a check of its own, so a null one has to stop
    // here.
    if (!audioSource || !audioClip)
        return;
    // A clip that becomes the source's own may start up to 2 seconds late, while a one-shot is
    // dropped after 0.15 seconds.
    WhenClipReady(audioClip, audioLoopMaxDelay,
                  OnLiveSource(audioSource, [volumeScale](AudioSource& source, const AudioClipPtr& clip) {
                      source.SetClip(clip);
                      // The scale multiplies the user's setting: a volumeScale of 0.5 with a
                      // SoundVolume of 0.8 gives 0.4.
                      source.SetVolume(volumeScale * SoundVolume());
                      source.Play();
                  }));
}

void AudioSourceExtensionMethods::PlayOneShotWhenReady(AudioSource* audioSource, const AudioClipPtr& audioClip,
                                                       float volumeScale)
{
    if (!audioSource || !audioClip)
        return;
    WhenClipReady(audioClip, audioClipMaxDelay,
                  OnLiveSource(audioSource, [volumeScale](AudioSource& source, const AudioClipPtr& clip) {
                      // This changes the volume of the source itself, which keeps the value after
                      // the one-shot.
                      source.SetVolume(volumeScale * SoundVolume());
                      source.PlayOneShot(clip);
                  }));
}

void AudioSourceExtensionMethods::PlayClipAtPointWhenReady(const AudioClipPtr& audioClip, const Vector3& position,
                                                           float volumeScale)
{
    if (!audioClip)
        return;
    // No source is involved, so the handler needs no handle; position and scale are captured by
    // value because the caller's references may end before it runs.
    WhenClipReady(audioClip, audioClipMaxDelay, [position, volumeScale](const AudioClipPtr& clip) {
        AudioSource::PlayClipAtPoint(clip, position, volumeScale * SoundVolume());
    });
}

void AudioSourceExtensionMethods::WhenClipReady(const AudioClipPtr& audioClip, float maxDelay,
                                                std::function<void(const AudioClipPtr&)> handler)
{
    // A clip that is ready (every clip made from the sound archive) plays at
    // once, with no routine to start.
    if (!IsWaiting(*audioClip))
    {
        handler(audioClip);
        return;
    }
    // The routine takes clip and handler by value, since a coroutine keeps its parameters across
    // frames but would be left with dangling references to the caller's objects.
    KorvanmereCore::Instance()->StartRoutine(WhenClipReadyRoutine(audioClip, maxDelay, std::move(handler)));
}

Routine AudioSourceExtensionMethods::WhenClipReadyRoutine(AudioClipPtr audioClip, float maxDelay,
                                                          std::function<void(const AudioClipPtr&)> handler)
{
    if (!audioClip)
        co_return;
    float waited = 0.0f;
    while (IsWaiting(*audioClip))
    {
        // The current frame's time is added before the test. With a maxDelay of 0.15 and frames of
        // 0.06 seconds, waited goes 0.06, 0.12, 0.18, and the third pass gives up after two waits
        // for a next frame.
        waited += Time::unscaledDeltaTime();
        if (waited > maxDelay)
            co_return;
        co_await NextFrame{};
    }
    if (handler)
        handler(audioClip);
}

} // namespace km
