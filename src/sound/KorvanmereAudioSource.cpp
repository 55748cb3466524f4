/*
 * Turns sound indices, names and ids into plays on the engine source of the same object. SetSound
 * stores the wanted sound and calls Apply, which fetches the clip, sets the preset's flags and
 * starts the source if it plays on awake; FixedUpdate calls Apply again while no clip is loaded,
 * then handles player distance and random plays. One-shots and at-point plays bypass that state
 * and go straight to AudioSourceExtensionMethods. IsReady fills the cached core and source
 * handles, so it has to run before ClipSource can return anything.
 */
#include "sound/KorvanmereAudioSource.h"

#include "core/content/AudioMixer.h"
#include "core/content/EngineAudioMixer.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/settings/SettingsManager.h"
#include "utility/KMRandom.h"
#include "engine/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerGroup.h"
#include "engine/scene/SceneObject.h"
#include "sound/AudioSourceExtensionMethods.h"
#include "sound/ISoundClipSource.h"
#include "sound/SoundServices.h"

namespace km {

namespace {

float SoundVolume() { return KorvanmereCore::Settings().SoundVolume(); }

// A chance of 101 in 32768 per classic tick.
constexpr uint32_t randomPlayThreshold = 100;

// The first two flags are written to the engine source, the last two are kept by the component and
// read in FixedUpdate.
struct PresetFlags
{
    bool playOnAwake, loop, playerCheck, playRandomly;
};

// What each preset sets; None sets nothing.
const PresetFlags* FlagsOf(AudioPresets preset)
{
    static constexpr PresetFlags onDemand{false, false, false, false};
    static constexpr PresetFlags loopOnAwake{true, true, false, false};
    static constexpr PresetFlags loopOnDemand{false, true, false, false};
    static constexpr PresetFlags loopIfPlayerNear{true, true, true, false};
    // Neither loops nor starts on awake: its plays come from the random draw in FixedUpdate, and
    // the player check limits them to when the player is near.
    static constexpr PresetFlags playRandomlyIfPlayerNear{false, false, true, true};
    switch (preset)
    {
    case AudioPresets::OnDemand: return &onDemand;
    case AudioPresets::LoopOnAwake: return &loopOnAwake;
    case AudioPresets::LoopOnDemand: return &loopOnDemand;
    case AudioPresets::LoopIfPlayerNear: return &loopIfPlayerNear;
    case AudioPresets::PlayRandomlyIfPlayerNear: return &playRandomlyIfPlayerNear;
    case AudioPresets::None: break;
    }
    // Tells Apply to leave the source's awake and loop settings, and the component's two flags, as
    // they were.
    return nullptr;
}

} // namespace

MixerGroup* KorvanmereAudioSource::DefaultMixerGroup()
{
    // Looked up again only when the mixers themselves were replaced.
    static MixerGroup* group = nullptr;
    // A separate found flag is needed because a generation number alone can't tell a first call
    // from a cached result.
    static uint64_t generation = 0;
    static bool found = false;
    if (!found || generation != AudioMixer::Generation())
    {
        group = nullptr;
        if (AudioMixer* mixer = AudioMixer::Load(AudioMixer::MainMixerName))
        {
            const std::vector<AudioMixerGroup> groups = mixer->FindMatchingGroups("Master");
            if (!groups.empty())
                group = EngineAudioMixer::EngineGroup(groups.front());
        }
        // Read after the load, so the stored number is current even if loading changed it. A
        // search that found no group is remembered too and isn't repeated until the generation
        // changes.
        generation = AudioMixer::Generation();
        found = true;
    }
    return group;
}

bool KorvanmereAudioSource::IsReady()
{
    if (!kmCore)
        kmCore = KorvanmereCore::Instance();
    // Tested before the source, so a missing component isn't logged while the core is still
    // starting.
    if (!kmCore->IsReady())
        return false;
    if (!AudioSource())
    {
        // Said once: the fixed step asks again every step.
        if (!missingSourceLogged)
            KorvanmereCore::LogMessage("KorvanmereAudioSource: Could not find AudioSource component.");
        missingSourceLogged = true;
        return false;
    }
    return true;
}

km::AudioSource* KorvanmereAudioSource::AudioSource()
{
    // The lookup repeats while the handle is empty, so a source added to the object later is found
    // on a later call.
    if (!audioSource)
        audioSource = GetComponent<km::AudioSource>();
    return audioSource.Get();
}

ISoundClipSource* KorvanmereAudioSource::ClipSource()
{
    // The core handle is set by IsReady, so before its first call this returns nullptr.
    return kmCore ? SoundServices::ClipSourceOf(*kmCore) : nullptr;
}

void KorvanmereAudioSource::SetSound(int32_t soundIndex, AudioPresets preset, float spatialBlend)
{
    // A different index earns one new failure message; setting the same index again keeps the log
    // quiet.
    if (soundIndex != SoundIndex)
        loadFailureLogged = false;
    // Both fields are stored before Apply, which may return early when the core isn't ready; the
    // fixed step then works from them.
    Preset = preset;
    SoundIndex = soundIndex;
    Apply(spatialBlend);
}

void KorvanmereAudioSource::SetSound(SoundClips soundClip, AudioPresets preset, float spatialBlend)
{
    SetSound(static_cast<int32_t>(soundClip), preset, spatialBlend);
}

void KorvanmereAudioSource::SetSound(uint32_t soundID, AudioPresets preset, float spatialBlend)
{
    // An id can't be turned into an index without the clip source, so a call made too early is
    // dropped and leaves Preset and SoundIndex unchanged, whereas the index overloads store their
    // request.
    if (!IsReady())
        return;
    ISoundClipSource* source = ClipSource();
    // The result is an int32_t, which selects the index overload. An unknown id stores -1, which
    // Apply rejects as out of range.
    SetSound(source ? source->GetSoundIndex(soundID) : -1, preset, spatialBlend);
}

void KorvanmereAudioSource::PlayOneShot(int32_t soundIndex, float spatialBlend, float volumeScale)
{
    if (!enabled() || !IsReady())
        return;
    // The index isn't held to minIndex and maxIndex here as it is in Apply, so an ambient name
    // numbered from 1000 still reaches the clip source.
    if (AudioClipPtr clip = GetAudioClip(soundIndex))
    {
        // Not null here, because IsReady has just found it. The blend is set at once, before any
        // wait for the clip, and stays on the source afterwards.
        km::AudioSource* source = AudioSource();
        source->SetSpatialBlend(spatialBlend);
        AudioSourceExtensionMethods::PlayOneShotWhenReady(source, clip, volumeScale);
    }
}

void KorvanmereAudioSource::PlayOneShot(SoundClips soundClip, float spatialBlend, float volumeScale)
{
    PlayOneShot(static_cast<int32_t>(soundClip), spatialBlend, volumeScale);
}

void KorvanmereAudioSource::PlayOneShot(uint32_t soundID, float spatialBlend, float volumeScale)
{
    if (!enabled() || !IsReady())
        return;
    ISoundClipSource* source = ClipSource();
    PlayOneShot(source ? source->GetSoundIndex(soundID) : -1, spatialBlend, volumeScale);
}

void KorvanmereAudioSource::PlayClipAtPoint(int32_t soundIndex, const Vector3& position, float volumeScale)
{
    if (!enabled() || !IsReady())
        return;
    if (AudioClipPtr clip = GetAudioClip(soundIndex))
        AudioSourceExtensionMethods::PlayClipAtPointWhenReady(clip, position, volumeScale);
}

void KorvanmereAudioSource::PlayClipAtPoint(SoundClips soundClip, const Vector3& position, float volumeScale)
{
    PlayClipAtPoint(static_cast<int32_t>(soundClip), position, volumeScale);
}

bool KorvanmereAudioSource::IsPlaying()
{
    // Asks only for the component, so it answers even when the core isn't ready.
    km::AudioSource* source = AudioSource();
    return source && source->isPlaying();
}

AudioClipPtr KorvanmereAudioSource::GetAudioClip(int32_t soundIndex)
{
    if (!IsReady())
        return nullptr;
    ISoundClipSource* source = ClipSource();
    return source ? source->GetAudioClip(soundIndex) : nullptr;
}

// Can be called repeatedly: each early return leaves loadedClip untouched, and a call that gets
// through sets it, which ends the retries in FixedUpdate.
void KorvanmereAudioSource::Apply(float spatialBlend)
{
    if (!IsReady())
        return;
    km::AudioSource* source = AudioSource();
    // Indices 0 to 457 pass; -1, 458 and the ambient numbers from 1000 stop here without a log
    // message.
    if (!source->enabled() || !IsValidIndex(SoundIndex))
        return;

    AudioClipPtr clip = GetAudioClip(SoundIndex);
    if (!clip)
    {
        // Said once per sound: the fixed step tries again every step.
        if (!loadFailureLogged)
            Log::Message("Failed to load Korvanmere audio clip.");
        loadFailureLogged = true;
        return;
    }

    source->SetSpatialBlend(spatialBlend);
    if (const PresetFlags* flags = FlagsOf(Preset))
    {
        source->SetPlayOnAwake(flags->playOnAwake);
        source->SetLoop(flags->loop);
        playerCheck = flags->playerCheck;
        playRandomly = flags->playRandomly;
    }

    // The clip has to be on the source before Play below, and the copy is taken before the move
    // empties the local pointer.
    source->SetClip(clip);
    loadedClip = std::move(clip);
    // Read back from the source instead of the flags, so with the preset None the source's own
    // setting decides whether it starts.
    if (source->playOnAwake())
    {
        source->SetVolume(SoundVolume());
        source->Play();
    }
}

void KorvanmereAudioSource::Start()
{
    km::AudioSource* source = AudioSource();
    // Looked up only here. Without a player the distance check is skipped and the source keeps its
    // enabled state.
    player = SceneObject::FindWithTag(playerTag);
    // A group already assigned to the source is kept; the default fills only an empty one.
    if (source && !source->outputAudioMixerGroup())
        source->SetOutputAudioMixerGroup(DefaultMixerGroup());
}

void KorvanmereAudioSource::FixedUpdate()
{
    // Retries until the content root is ready and the clip comes.
    if (!loadedClip && IsValidIndex(SoundIndex))
        Apply(1.0f);

    // Uses the cached handle directly, which avoids a component lookup on every step while the
    // object has no source.
    km::AudioSource* source = audioSource.Get();
    if (!source)
        return;
    if (playerCheck && player)
    {
        const float distance = Vector3::Distance(transform().position(), player->transform().position());
        // The limit itself counts as near: with a maximum distance of 20, a player at 20 keeps the
        // source on and one at 20.5 switches it off.
        const bool near = distance <= source->maxDistance();
        if (source->enabled() != near)
            source->SetEnabled(near);
        // Followed on every step, so a looping sound takes up a changed setting while it plays.
        // Sources without the player check get their volume only when a sound starts.
        const float volume = SoundVolume();
        if (source->volume() != volume)
            source->SetVolume(volume);
    }
    // Comes after the distance check, so a source just switched off is skipped. The draw happens
    // on classic ticks only, which keeps its rate independent of the fixed step.
    if (source->enabled() && playRandomly && GameManager::ClassicUpdate())
    {
        // The comparison includes 100, so the values 0 to 100 start the sound, about one tick in
        // 324.
        if (KMRandom::rand() <= randomPlayThreshold)
            source->Play();
    }
}

} // namespace km
