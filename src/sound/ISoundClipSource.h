#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>

namespace km {

// Where the sound sources get the clips of classic sounds: the sound reader
// of the scene library, registered in SoundServices.
class ISoundClipSource
{
public:
    virtual ~ISoundClipSource() = default;

    // The clip of a sound index; nullptr when there is none.
    virtual AudioClipPtr GetAudioClip(int32_t soundIndex) = 0;
    // The index of a classic sound id; -1 when the archive has no such id.
    virtual int32_t GetSoundIndex(uint32_t soundID) = 0;
};

} // namespace km
