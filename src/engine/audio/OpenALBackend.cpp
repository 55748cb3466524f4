/*
 * Plays voices through OpenAL Soft's loopback device, giving each voice two sources: a centred one
 * sent straight to the speakers and a positioned one placed in the scene. Create opens the device
 * and makes the whole pool of sources once; Stop only unbinds them for the next play. UploadClip
 * makes the buffers that a VoiceClip names, Prepare binds them and sets the voice up, and Start
 * plays it. Update, SetPaused and Seek then change the running voice, and time passes for it only
 * when Render is called.
 */
#include "engine/audio/OpenALBackend.h"

#include "engine/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace km {

struct OpenALBackend::Device
{
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;
    // Stays -1 when no "Cubic" resampler is found; the sources then keep the library's default.
    ALint resampler = -1;
};

namespace {

ALenum BufferFormat(AudioClip::SampleFormat format, int32_t channels)
{
    const bool stereo = channels == 2;
    switch (format)
    {
    case AudioClip::SampleFormat::Unsigned8: return stereo ? AL_FORMAT_STEREO8 : AL_FORMAT_MONO8;
    case AudioClip::SampleFormat::Signed16: return stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    case AudioClip::SampleFormat::Float32: return stereo ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32;
    }
    return AL_NONE;
}

size_t BytesPerSample(AudioClip::SampleFormat format)
{
    switch (format)
    {
    case AudioClip::SampleFormat::Unsigned8: return 1;
    case AudioClip::SampleFormat::Signed16: return 2;
    case AudioClip::SampleFormat::Float32: return 4;
    }
    return 1;
}

// Scene space is left-handed with z forward; OpenAL is right-handed.
void ToOpenAL(const Vector3& v, float out[3])
{
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

// The same curve that OpenAL applies to positioned sources, needed here for stereo clips, which
// play on the centred source and get no attenuation from OpenAL. With distances 1 to 500, a source
// at 250.5 gets 0.5. Equal minimum and maximum are caught by the two returns, so they never reach
// the division.
float LinearRolloff(float distance, float minDistance, float maxDistance)
{
    if (distance <= minDistance)
        return 1.0f;
    if (distance >= maxDistance)
        return 0.0f;
    return 1.0f - (distance - minDistance) / (maxDistance - minDistance);
}

// OpenAL widens a source of radius r at distance d to 2·asin(r / d), and
// past π (r > d) to 2π - π·d / r; this inverts that for a spread in degrees.
float SpreadRadius(float spreadDegrees, float distance)
{
    if (spreadDegrees <= 0.0f || distance <= 0.0f)
        return 0.0f;
    const float spread = std::min(spreadDegrees, 360.0f) * std::numbers::pi_v<float> / 180.0f;
    // At distance 10, a spread of 90 degrees gives 10 * sin(45°), about 7.07. A spread of 270
    // degrees leaves a rest of π/2 and gives a radius of 20, which puts the listener inside the
    // source.
    if (spread <= std::numbers::pi_v<float>)
        return distance * std::sin(spread / 2.0f);
    // The floor keeps a full 360 degrees from dividing by zero; the radius then ends at about
    // 3,142 times the distance.
    const float rest = std::max(2.0f * std::numbers::pi_v<float> - spread, 1e-3f);
    return distance * std::numbers::pi_v<float> / rest;
}

} // namespace

std::unique_ptr<OpenALBackend> OpenALBackend::Create(std::string& error)
{
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
    {
        error = "OpenAL has no loopback device (ALC_SOFT_loopback)";
        return nullptr;
    }
    auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !formatSupported || !render)
    {
        error = "OpenAL lacks the loopback functions";
        return nullptr;
    }

    // From here on the backend owns whatever has been opened, and its destructor releases it on
    // each early return below. Handles therefore go into it as soon as they exist.
    std::unique_ptr<OpenALBackend> backend(new OpenALBackend());
    backend->device_ = std::make_unique<Device>();
    Device& d = *backend->device_;
    d.render = render;
    d.device = openLoopback(nullptr);
    if (!d.device)
    {
        error = "the OpenAL loopback device could not be opened";
        return nullptr;
    }
    if (!formatSupported(d.device, AudioSystem::OutputSampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT))
    {
        error = "the OpenAL loopback device cannot render 48 kHz stereo floats";
        return nullptr;
    }
    // Pairs of key and value, ended by the zero. HRTF and the output limiter are off, so the mix
    // is neither filtered for headphones nor turned down when loud. Each voice needs two mono
    // sources.
    const ALCint attributes[] = {
        ALC_FREQUENCY, AudioSystem::OutputSampleRate,
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
        ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
        ALC_HRTF_SOFT, ALC_FALSE,
        ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE,
        ALC_MONO_SOURCES, 2 * MaxVoices,
        ALC_STEREO_SOURCES, 16,
        0,
    };
    d.context = alcCreateContext(d.device, attributes);
    if (!d.context || !alcMakeContextCurrent(d.context))
    {
        error = fmt::format("no OpenAL context on the loopback device (error {:#x})", alcGetError(d.device));
        return nullptr;
    }
    // Centred sources need direct channels, the per-source distance model lets the two sources of
    // a voice attenuate differently, and float clips need the float buffer formats.
    for (const char* extension : {"AL_SOFT_direct_channels", "AL_EXT_source_distance_model", "AL_EXT_FLOAT32"})
    {
        if (!alIsExtensionPresent(extension))
        {
            error = fmt::format("OpenAL lacks {}", extension);
            return nullptr;
        }
    }

    // With this enabled each source follows its own distance model, and the context-wide one set
    // next no longer matters to them. A Doppler factor of 0 keeps movement from changing the
    // pitch.
    alEnable(AL_SOURCE_DISTANCE_MODEL);
    alDistanceModel(AL_NONE);
    alDopplerFactor(0.0f);

    // Cubic resampling where offered: the classic 11,025 Hz sounds keep
    // their level better than with linear interpolation.
    if (alIsExtensionPresent("AL_SOFT_source_resampler"))
    {
        auto name = reinterpret_cast<const ALchar*(AL_APIENTRY*)(ALenum, ALsizei)>(alGetProcAddress("alGetStringiSOFT"));
        const ALint count = alGetInteger(AL_NUM_RESAMPLERS_SOFT);
        // The resampler is looked up by name because its index depends on the library. The loop
        // does nothing if the name function could not be fetched.
        for (ALint i = 0; name && i < count; ++i)
            if (const ALchar* text = name(AL_RESAMPLER_NAME_SOFT, i); text && std::strcmp(text, "Cubic") == 0)
                d.resampler = i;
    }

    std::vector<ALuint> sources(2 * MaxVoices);
    // Clears any earlier error, so that the check below reports on alGenSources alone.
    alGetError();
    alGenSources(static_cast<ALsizei>(sources.size()), sources.data());
    if (alGetError() != AL_NO_ERROR)
    {
        error = fmt::format("OpenAL could not make {} sources", sources.size());
        return nullptr;
    }
    for (int32_t i = 0; i < MaxVoices; ++i)
    {
        Voice& v = backend->voices_[i];
        v.centred = sources[2 * i];
        v.positioned = sources[2 * i + 1];
        for (ALuint source : {v.centred, v.positioned})
        {
            // The default maximum gain is 1, which would cut off any boost. With this limit a
            // group at +6 dB really plays at about 2.0.
            alSourcef(source, AL_MAX_GAIN, 64.0f);
            if (d.resampler >= 0)
                alSourcei(source, AL_SOURCE_RESAMPLER_SOFT, d.resampler);
        }
        // The centred source sits at the listener and has no distance attenuation. Direct channels
        // send left and right to their speakers without panning, but have no effect on mono
        // buffers, which is why UploadClip doubles mono clips.
        alSourcei(v.centred, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(v.centred, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcei(v.centred, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
        alSourcei(v.centred, AL_DISTANCE_MODEL, AL_NONE);
        alSourcef(v.centred, AL_ROLLOFF_FACTOR, 0.0f);
        alSourcei(v.positioned, AL_SOURCE_RELATIVE, AL_FALSE);
        // Full gain up to the reference distance, falling in a straight line to silence at the
        // maximum distance; LinearRolloff must stay in step with this.
        alSourcei(v.positioned, AL_DISTANCE_MODEL, AL_LINEAR_DISTANCE_CLAMPED);
        alSourcef(v.positioned, AL_ROLLOFF_FACTOR, 1.0f);
    }
    return backend;
}

// Tears down in reverse order: sources while their context is still current, then the context once
// it is no longer current, then the device.
OpenALBackend::~OpenALBackend()
{
    if (!device_)
        return;
    if (device_->context)
    {
        for (Voice& v : voices_)
        {
            if (v.centred)
            {
                const ALuint sources[] = {v.centred, v.positioned};
                alSourceStopv(2, sources);
                alDeleteSources(2, sources);
            }
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(device_->context);
    }
    if (device_->device)
        alcCloseDevice(device_->device);
}

// Makes only the buffers that are still missing, so it may be called first without the centred
// copy and later with it. If the copy fails, the original stays in the clip and the next call
// retries only the copy. Returns false for a clip with no data or no channels.
bool OpenALBackend::UploadClip(AudioClip& clip, bool centred)
{
    AudioClip::DeviceBuffers& buffers = clip.deviceBuffers();
    const auto& bytes = clip.bytes();
    if (bytes.empty() || clip.channels() < 1)
        return false;
    const ALenum format = BufferFormat(clip.format(), clip.channels());
    alGetError();
    if (!buffers.original)
    {
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, format, bytes.data(), static_cast<ALsizei>(bytes.size()), clip.frequency());
        if (alGetError() != AL_NO_ERROR)
        {
            alDeleteBuffers(1, &buffer);
            return false;
        }
        buffers.original = buffer;
        // A stereo clip already has both channels, so one buffer serves under both names.
        // DeleteBuffers checks for this to avoid deleting it twice.
        if (clip.channels() == 2)
            buffers.centred = buffer;
    }
    if (centred && !buffers.centred)
    {
        // A mono clip copied to both channels, played straight to the speakers.
        const size_t size = BytesPerSample(clip.format());
        std::vector<uint8_t> doubled(bytes.size() * 2);
        // Each sample is written twice in a row: 16-bit samples A B (4 bytes) become A A B B (8
        // bytes). The frame count and rate stay the same, so offsets in frames mean the same in
        // both buffers.
        for (size_t i = 0, frames = bytes.size() / size; i < frames; ++i)
        {
            std::memcpy(&doubled[2 * i * size], &bytes[i * size], size);
            std::memcpy(&doubled[(2 * i + 1) * size], &bytes[i * size], size);
        }
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, BufferFormat(clip.format(), 2), doubled.data(), static_cast<ALsizei>(doubled.size()),
                     clip.frequency());
        if (alGetError() != AL_NO_ERROR)
        {
            alDeleteBuffers(1, &buffer);
            return false;
        }
        buffers.centred = buffer;
    }
    return true;
}

// OpenAL refuses to delete a buffer that is still attached to a source, so voices playing the clip
// must go through Stop first.
void OpenALBackend::DeleteBuffers(const AudioClip::DeviceBuffers& buffers)
{
    if (buffers.centred && buffers.centred != buffers.original)
        alDeleteBuffers(1, &buffers.centred);
    if (buffers.original)
        alDeleteBuffers(1, &buffers.original);
}

// Binds and sets up the voice without playing it, so its gain, pitch and position are in place
// before Start.
void OpenALBackend::Prepare(int32_t voice, const VoiceClip& clip, const VoiceParams& params, float groupGain)
{
    Voice& v = voices_[voice];
    Stop(voice);
    // Must be set before BindMissingParts and Update, which choose the sources and gains by it.
    v.mono = clip.channels != 2;
    v.started = false;
    v.paused = false;
    BindMissingParts(v, clip, params);
    Update(voice, clip, params, groupGain);
}

// Binds the sources that the clip and blend call for: centred alone for stereo or a blend of 0,
// positioned alone for mono at 1, both for mono in between. A part once bound stays bound until
// Stop, even if its gain falls to 0. A part without a buffer is skipped and tried again at the
// next Update.
void OpenALBackend::BindMissingParts(Voice& v, const VoiceClip& clip, const VoiceParams& params)
{
    const bool wantCentred = !v.mono || params.spatialBlend < 1.0f;
    const bool wantPositioned = v.mono && params.spatialBlend > 0.0f;
    ALint offset = 0;
    // A part added during play takes over the current frame of the part already bound, so that the
    // two run in step.
    if (v.started)
        alGetSourcei(v.centredBound ? v.centred : v.positioned, AL_SAMPLE_OFFSET, &offset);
    auto bind = [&](ALuint source, uint32_t buffer, bool& bound) {
        if (bound || !buffer || clip.frames <= 0)
            return;
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        bound = true;
        if (v.started)
        {
            alSourcei(source, AL_SAMPLE_OFFSET, offset);
            if (!v.paused)
                alSourcePlay(source);
        }
    };
    if (wantCentred)
        bind(v.centred, clip.centredBuffer, v.centredBound);
    if (wantPositioned)
        bind(v.positioned, clip.originalBuffer, v.positionedBound);
}

int32_t OpenALBackend::BoundSources(const Voice& v, uint32_t sources[2])
{
    int32_t count = 0;
    if (v.centredBound)
        sources[count++] = v.centred;
    if (v.positionedBound)
        sources[count++] = v.positioned;
    return count;
}

void OpenALBackend::Start(int32_t voice, int64_t offsetFrames)
{
    Voice& v = voices_[voice];
    ALuint sources[2];
    const ALsizei count = BoundSources(v, sources);
    // Set before playing: a source that is not playing keeps the offset and applies it when it
    // starts.
    for (ALsizei i = 0; i < count; ++i)
        alSourcei(sources[i], AL_SAMPLE_OFFSET, static_cast<ALint>(offsetFrames));
    // One call starts both sources at the same moment, which keeps the two halves of a blended
    // mono clip aligned.
    if (count > 0)
        alSourcePlayv(count, sources);
    v.started = true;
    v.paused = false;
}

// The order matters: OpenAL rejects a change of buffer on a source that is playing or paused.
// Detaching the buffers is what allows DeleteBuffers to free them later.
void OpenALBackend::Stop(int32_t voice)
{
    Voice& v = voices_[voice];
    const ALuint sources[] = {v.centred, v.positioned};
    if (v.centredBound || v.positionedBound)
        alSourceStopv(2, sources);
    if (v.centredBound)
        alSourcei(v.centred, AL_BUFFER, 0);
    if (v.positionedBound)
        alSourcei(v.positioned, AL_BUFFER, 0);
    v.centredBound = v.positionedBound = false;
    v.started = v.paused = false;
}

void OpenALBackend::SetPaused(int32_t voice, bool paused)
{
    Voice& v = voices_[voice];
    // A pause before Start is ignored, and Start clears the flag, so a voice that should begin
    // paused must be paused after Start.
    if (!v.started || v.paused == paused)
        return;
    ALuint sources[2];
    const ALsizei count = BoundSources(v, sources);
    if (count > 0)
    {
        if (paused)
            alSourcePausev(count, sources);
        else
            alSourcePlayv(count, sources);
    }
    v.paused = paused;
}

void OpenALBackend::Seek(int32_t voice, int64_t offsetFrames)
{
    Voice& v = voices_[voice];
    if (v.centredBound)
        alSourcei(v.centred, AL_SAMPLE_OFFSET, static_cast<ALint>(offsetFrames));
    if (v.positionedBound)
        alSourcei(v.positioned, AL_SAMPLE_OFFSET, static_cast<ALint>(offsetFrames));
}

// Binding comes first because a changed blend may need a second source, whose position is set only
// once it is bound. Such a source may already be playing, but nothing is mixed until the next
// Render, so it is not heard with old settings.
void OpenALBackend::Update(int32_t voice, const VoiceClip& clip, const VoiceParams& params, float groupGain)
{
    Voice& v = voices_[voice];
    BindMissingParts(v, clip, params);
    const ALint loop = params.loop ? AL_TRUE : AL_FALSE;
    // A pitch of 0 or below becomes 0.001: the voice creeps forward instead of stopping or running
    // backwards.
    const float pitch = std::clamp(params.pitch, 1e-3f, 255.0f);
    alSourcei(v.centred, AL_LOOPING, loop);
    alSourcef(v.centred, AL_PITCH, pitch);
    alSourcei(v.positioned, AL_LOOPING, loop);
    alSourcef(v.positioned, AL_PITCH, pitch);
    if (v.positionedBound)
    {
        float position[3];
        ToOpenAL(params.position, position);
        alSourcefv(v.positioned, AL_POSITION, position);
        alSourcef(v.positioned, AL_REFERENCE_DISTANCE, params.minDistance);
        alSourcef(v.positioned, AL_MAX_DISTANCE, params.maxDistance);
        const float distance = (params.position - listener_).magnitude();
        alSourcef(v.positioned, AL_SOURCE_RADIUS, SpreadRadius(params.spread, distance));
    }
    ApplyGains(v, clip, params, groupGain);
}

// Mono fades between its two sources: volume 0.5, group gain 1 and blend 0.25 give 0.375 centred
// and 0.125 positioned, which OpenAL then attenuates by distance. Stereo has only the centred
// source, so blend decides how much of the rolloff applies: gain 1, blend 0.5 and rolloff 0.5 give
// 0.75.
void OpenALBackend::ApplyGains(Voice& v, const VoiceClip&, const VoiceParams& params, float groupGain)
{
    const float gain = params.volume * groupGain;
    const float blend = std::clamp(params.spatialBlend, 0.0f, 1.0f);
    if (v.mono)
    {
        alSourcef(v.centred, AL_GAIN, gain * (1.0f - blend));
        alSourcef(v.positioned, AL_GAIN, gain * blend);
    }
    else
    {
        const float distance = (params.position - listener_).magnitude();
        const float rolloff = LinearRolloff(distance, params.minDistance, params.maxDistance);
        alSourcef(v.centred, AL_GAIN, gain * ((1.0f - blend) + blend * rolloff));
    }
}

void OpenALBackend::SetListener(const Vector3& position, const Vector3& forward, const Vector3& up)
{
    // Kept for the spread and the stereo rolloff, which are worked out in Update; they follow a
    // moved listener only at each voice's next Update.
    listener_ = position;
    float alPosition[3];
    ToOpenAL(position, alPosition);
    float orientation[6];
    ToOpenAL(forward, orientation);
    ToOpenAL(up, orientation + 3);
    alListenerfv(AL_POSITION, alPosition);
    alListenerfv(AL_ORIENTATION, orientation);
}

// A frame is one left and one right sample, so the buffer must hold 2 * frames floats: 2,048 for
// 1,024 frames.
void OpenALBackend::Render(float* interleaved, int32_t frames)
{
    device_->render(device_->device, interleaved, frames);
}

// Tells whether the voice is still going; a paused voice counts as going. A voice that is prepared
// but not started reports false, as does one with nothing bound, so the answer means "finished"
// only after Start.
bool OpenALBackend::Poll(int32_t voice, int64_t& positionFrames)
{
    Voice& v = voices_[voice];
    if (!v.centredBound && !v.positionedBound)
    {
        positionFrames = 0;
        return false;
    }
    // Both sources run in step, so either one can speak for the voice.
    const ALuint primary = v.positionedBound ? v.positioned : v.centred;
    ALint state = AL_STOPPED;
    ALint offset = 0;
    alGetSourcei(primary, AL_SOURCE_STATE, &state);
    alGetSourcei(primary, AL_SAMPLE_OFFSET, &offset);
    positionFrames = offset;
    return state == AL_PLAYING || state == AL_PAUSED;
}

} // namespace km
