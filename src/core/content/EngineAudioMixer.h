#pragma once

#include "core/content/AudioMixer.h"

namespace km {

class MixerGroup;

// The built-in "MainMixer" over the engine's mixer: its groups are the
// engine's "Master" and "Music", and its exposed "volume" (decibels) is the
// engine's Master volume, so that muting it silences everything routed
// through the mixer.
class EngineAudioMixer final : public AudioMixer
{
public:
    EngineAudioMixer();

    bool SetFloat(std::string_view parameter, float value) override;

    // The engine group behind a group of this mixer (nullptr for others),
    // for sources that are routed to it.
    static MixerGroup* EngineGroup(const AudioMixerGroup& group);
};

} // namespace km
