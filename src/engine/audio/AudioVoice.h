#pragma once

#include "engine/audio/AudioCallback.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace km {

// Engine use: what the main thread tells the audio thread about a voice.
// Plain values only, so that they travel through the lock-free queue.

// The clip a voice plays, as the device knows it.
struct VoiceClip
{
    uint32_t originalBuffer = 0;
    uint32_t centredBuffer = 0;
    int32_t frames = 0;
    int32_t channels = 0;
    int32_t frequency = 0;
};

struct VoiceParams
{
    float volume = 1.0f;
    float pitch = 1.0f;
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    // Degrees, 0 (a point) to 360 (all around).
    float spread = 0.0f;
    Vector3 position;
    // MixerGroup index, or -1 for no group.
    int32_t group = -1;
    bool loop = false;
};

// A voice slot and the generation of the play that uses it.
struct VoiceHandle
{
    int32_t slot = -1;
    uint32_t generation = 0;
    bool valid() const { return slot >= 0; }
};

// One instruction for the audio thread.
struct AudioCommand
{
    enum class Type : uint8_t
    {
        Start,       // clip, params, startFrame (-1: at once), offset, callback
        Stop,
        Pause,
        Resume,
        SetParams,   // params
        Seek,        // offset
        SetCallback, // callback
        SetListener, // position, forward, up
    };

    Type type = Type::Stop;
    VoiceHandle voice;
    int64_t startFrame = -1;
    int64_t offset = 0;
    VoiceClip clip;
    VoiceParams params;
    const AudioCallback* callback = nullptr;
    Vector3 forward;
    Vector3 up;
};

} // namespace km
