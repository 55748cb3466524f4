/*
 * Mirrors the mixer's "volume" parameter onto the engine's Master group, starting both at 0 dB.
 */
#include "core/content/EngineAudioMixer.h"

#include "engine/audio/MixerGroup.h"

namespace km {

EngineAudioMixer::EngineAudioMixer()
    : AudioMixer(MainMixerName, {MixerGroup::Master()->name(), MixerGroup::Music()->name()}, {{"volume", 0.0f}})
{
    MixerGroup::Master()->SetVolume(0.0f);
}

bool EngineAudioMixer::SetFloat(std::string_view parameter, float value)
{
    // The base class goes first, so a value it refuses never reaches the engine.
    if (!AudioMixer::SetFloat(parameter, value))
        return false;
    if (parameter == "volume")
        MixerGroup::Master()->SetVolume(value);
    return true;
}

MixerGroup* EngineAudioMixer::EngineGroup(const AudioMixerGroup& group)
{
    // The cast also gives nullptr for a group without a mixer.
    if (!dynamic_cast<EngineAudioMixer*>(group.audioMixer))
        return nullptr;
    return MixerGroup::Find(group.name);
}

} // namespace km
