/*
 * Turns a source's settings into voice parameters and drives voices of the shared pool through
 * handles. The source holds one voice of its own, which the setters update while it is active, and
 * a list of one-shots that keep the parameters they started with. SyncVoices, run once per frame,
 * drops finished one-shots and passes on the object's movement. Public play, stop and pause calls
 * are logged before their checks, so calls that have no effect still show up in the log while
 * recording is on.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioEventLog.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerGroup.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace km {

namespace {

const std::string& ClipName(const AudioClipPtr& clip)
{
    // Gives the function something lasting to refer to when there is no clip.
    static const std::string none;
    return clip ? clip->name() : none;
}

// Clamping alone would not get rid of NaN, so the setters first swap a NaN or infinite value for
// the current one.
float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

} // namespace

AudioSource::AudioSource()
{
    AudioSystem::RegisterSource(this);
    registered_ = true;
}

AudioSource::~AudioSource()
{
    // The order matters: the Stop is queued first, and RetireCallback then keeps the callback
    // until the audio thread has got past that Stop.
    StopAll();
    if (callback_)
        AudioSystem::RetireCallback(std::move(callback_));
    if (registered_)
        AudioSystem::UnregisterSource(this);
}

void AudioSource::SetVolume(float volume)
{
    // Clamped before logging, so the log shows the volume in force: 1.7 is logged as 1, and NaN
    // leaves the old value.
    volume_ = std::clamp(Finite(volume, volume_), 0.0f, 1.0f);
    AudioEventLog::Record(AudioEventLog::Kind::Volume, ClipName(clip_), GetInstanceID(), volume_);
    UpdateOwnVoice();
}

void AudioSource::SetPitch(float pitch)
{
    // There is no upper bound; negative pitches become 0.
    pitch_ = std::max(Finite(pitch, pitch_), 0.0f);
    AudioEventLog::Record(AudioEventLog::Kind::Pitch, ClipName(clip_), GetInstanceID(), pitch_);
    UpdateOwnVoice();
}

void AudioSource::SetSpatialBlend(float blend)
{
    spatialBlend_ = std::clamp(Finite(blend, spatialBlend_), 0.0f, 1.0f);
    UpdateOwnVoice();
}

void AudioSource::SetLoop(bool loop)
{
    loop_ = loop;
    UpdateOwnVoice();
}

void AudioSource::SetMinDistance(float distance)
{
    minDistance_ = std::max(Finite(distance, minDistance_), 0.0f);
    UpdateOwnVoice();
}

void AudioSource::SetMaxDistance(float distance)
{
    maxDistance_ = std::max(Finite(distance, maxDistance_), 0.0f);
    UpdateOwnVoice();
}

void AudioSource::SetSpread(float degrees)
{
    spread_ = std::clamp(Finite(degrees, spread_), 0.0f, 360.0f);
    UpdateOwnVoice();
}

void AudioSource::SetOutputAudioMixerGroup(MixerGroup* group)
{
    group_ = group;
    AudioEventLog::Record(AudioEventLog::Kind::Group, group ? group->name() : std::string(), GetInstanceID());
    UpdateOwnVoice();
}

VoiceParams AudioSource::Params(float volumeScale) const
{
    VoiceParams params;
    // The scale may exceed 1: volume 0.5 with scale 1.5 gives 0.75. A negative scale silences the
    // voice, and one that isn't finite counts as 1.
    params.volume = volume_ * std::max(Finite(volumeScale, 1.0f), 0.0f);
    params.pitch = pitch_;
    params.spatialBlend = spatialBlend_;
    params.minDistance = minDistance_;
    // The roll-off needs a span to fall over.
    params.maxDistance = std::max(maxDistance_, minDistance_ + 1e-4f);
    params.spread = spread_;
    params.position = transform().position();
    // -1 stands for no group, which leaves the voice at full group gain.
    params.group = group_ ? group_->index() : -1;
    params.loop = loop_;
    return params;
}

void AudioSource::UpdateOwnVoice()
{
    if (AudioSystem::IsVoiceActive(voice_))
        AudioSystem::UpdateVoice(voice_, Params(1.0f));
}

bool AudioSource::isPlaying() const
{
    // A paused voice stays active in the pool, so the flag has to be checked as well. One-shots
    // are not touched by Pause and count regardless.
    if (AudioSystem::IsVoiceActive(voice_) && !paused_)
        return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [](const OneShot& shot) { return AudioSystem::IsVoiceActive(shot.voice); });
}

int64_t AudioSource::timeSamples() const { return AudioSystem::VoicePosition(voice_); }

void AudioSource::SetTimeSamples(int64_t frames)
{
    if (AudioSystem::IsVoiceActive(voice_))
        AudioSystem::SeekVoice(voice_, frames);
}

float AudioSource::time() const
{
    // Positions count the clip's own frames, not output frames: 22050 in a 44100 Hz clip is 0.5
    // seconds. Without a clip or a rate the answer is 0.
    return clip_ && clip_->frequency() > 0 ? static_cast<float>(timeSamples()) / clip_->frequency() : 0.0f;
}

void AudioSource::StartOwnVoice(int64_t startFrame)
{
    // Playing again replaces the source's own voice. The old slot stays taken until the audio
    // thread has carried out the stop, so a restart briefly uses two slots.
    AudioSystem::StopVoice(voice_);
    paused_ = false;
    voice_ = {};
    // A disabled source still loses its old voice but starts no new one, and its handle stays
    // empty.
    if (!isActiveAndEnabled())
        return;
    voice_ = AudioSystem::StartVoice(clip_, Params(1.0f), startFrame, 0, callback_.get());
    lastPosition_ = transform().position();
}

void AudioSource::Play()
{
    AudioEventLog::Record(AudioEventLog::Kind::Play, ClipName(clip_), GetInstanceID(), volume_);
    StartOwnVoice(-1);
}

void AudioSource::PlayAt(double audioTime)
{
    AudioEventLog::Record(AudioEventLog::Kind::PlayAt, ClipName(clip_), GetInstanceID(), audioTime);
    // At 48000 frames a second, 1.5 seconds is frame 72000. A time that isn't finite becomes 0,
    // which is treated like any time already past.
    const double frame = std::isfinite(audioTime) ? std::round(audioTime * AudioSystem::OutputSampleRate) : 0.0;
    StartOwnVoice(std::max<int64_t>(static_cast<int64_t>(frame), 0));
}

void AudioSource::Stop()
{
    AudioEventLog::Record(AudioEventLog::Kind::Stop, ClipName(clip_), GetInstanceID());
    AudioSystem::StopVoice(voice_);
    // The stop is only queued, and the old voice would count as active until it is carried out;
    // dropping the handle makes isPlaying right at once.
    voice_ = {};
    paused_ = false;
}

void AudioSource::Pause()
{
    AudioEventLog::Record(AudioEventLog::Kind::Pause, ClipName(clip_), GetInstanceID());
    // Without a voice there is nothing to hold, and setting the flag would make no sense to a
    // later UnPause.
    if (!AudioSystem::IsVoiceActive(voice_))
        return;
    AudioSystem::PauseVoice(voice_, true);
    paused_ = true;
}

void AudioSource::UnPause()
{
    AudioEventLog::Record(AudioEventLog::Kind::UnPause, ClipName(clip_), GetInstanceID());
    if (!paused_)
        return;
    AudioSystem::PauseVoice(voice_, false);
    paused_ = false;
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale)
{
    AudioEventLog::Record(AudioEventLog::Kind::PlayOneShot, ClipName(clip), GetInstanceID(), volumeScale);
    if (!clip || !isActiveAndEnabled())
        return;
    // A snapshot of the settings at this moment, kept with the handle so that later setter calls
    // don't alter the one-shot.
    VoiceParams params = Params(volumeScale);
    params.loop = false;
    const VoiceHandle voice = AudioSystem::StartVoice(clip, params, -1, 0, nullptr);
    // No handle comes back when the clip isn't loaded or the pool is full; the sound is then
    // dropped.
    if (voice.valid())
        oneShots_.push_back({voice, params});
    lastPosition_ = params.position;
}

void AudioSource::PlayClipAtPoint(const AudioClipPtr& clip, const Vector3& position, float volume)
{
    AudioEventLog::Record(AudioEventLog::Kind::PlayClipAtPoint, ClipName(clip), 0, volume);
    if (!clip)
        return;
    // No source is involved, so nothing keeps the handle: the sound can't be stopped or moved
    // afterwards. Settings not assigned here keep the defaults of VoiceParams.
    VoiceParams params;
    params.volume = std::clamp(Finite(volume, 1.0f), 0.0f, 1.0f);
    params.spatialBlend = 1.0f;
    params.position = position;
    params.group = MixerGroup::Master()->index();
    AudioSystem::StartVoice(clip, params, -1, 0, nullptr);
}

void AudioSource::SetAudioCallback(AudioCallback callback)
{
    std::unique_ptr<AudioCallback> next;
    if (callback)
        next = std::make_unique<AudioCallback>(std::move(callback));
    // Must come before the old callback is retired. Retiring notes how many commands have been
    // sent, and this one has to be among them, or the old callback could be deleted while still in
    // use.
    AudioSystem::SetVoiceCallback(voice_, next.get());
    if (callback_)
        AudioSystem::RetireCallback(std::move(callback_));
    callback_ = std::move(next);
}

void AudioSource::SyncVoices()
{
    // Done before the early return below, so finished one-shots are forgotten even when the object
    // stands still.
    std::erase_if(oneShots_, [](const OneShot& shot) { return !AudioSystem::IsVoiceActive(shot.voice); });
    const bool own = AudioSystem::IsVoiceActive(voice_);
    if (!own && oneShots_.empty())
        return;
    const Vector3 position = transform().position();
    // Movement is the one thing passed on here; the setters send their own changes.
    if (position == lastPosition_)
        return;
    lastPosition_ = position;
    if (own && spatialBlend_ > 0.0f)
        AudioSystem::UpdateVoice(voice_, Params(1.0f));
    for (OneShot& shot : oneShots_)
    {
        if (shot.params.spatialBlend <= 0.0f)
            continue;
        // Just the position is replaced; volume, pitch and distances stay as they were at the
        // start.
        shot.params.position = position;
        AudioSystem::UpdateVoice(shot.voice, shot.params);
    }
}

// Unlike Stop, this also ends the one-shots and writes nothing to the log.
void AudioSource::StopAll()
{
    AudioSystem::StopVoice(voice_);
    voice_ = {};
    paused_ = false;
    for (const OneShot& shot : oneShots_)
        AudioSystem::StopVoice(shot.voice);
    oneShots_.clear();
}

void AudioSource::OnEnable()
{
    // A callback is enough to play without a clip. This runs at each enabling, not just the first.
    if (playOnAwake_ && (clip_ || callback_))
        Play();
}

void AudioSource::OnDisable() { StopAll(); }

void AudioSource::OnDestroy() { StopAll(); }

} // namespace km
