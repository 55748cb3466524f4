/*
 * Owns the program's mixers in one map by name and hands out raw pointers to them. Load fills an
 * empty map through Reset, which puts the built-in mixer in place. Register and Reset destroy the
 * mixers they replace, so pointers and groups obtained earlier go stale; both raise the generation
 * counter to tell holders to look up again.
 */
#include "core/content/AudioMixer.h"

#include "core/content/EngineAudioMixer.h"

#include <utility>

namespace km {

namespace {

std::map<std::string, std::unique_ptr<AudioMixer>, std::less<>>& Mixers()
{
    // Never destroyed: the asset unloading may reach the master mixer from
    // a routine that ends after the ordinary statics are gone.
    static auto* mixers = new std::map<std::string, std::unique_ptr<AudioMixer>, std::less<>>();
    return *mixers;
}

uint64_t& GenerationCounter()
{
    static uint64_t generation = 0;
    return generation;
}

} // namespace

AudioMixer::AudioMixer(std::string name, std::vector<std::string> groups,
                       std::map<std::string, float, std::less<>> exposed)
    : name_(std::move(name)), groups_(std::move(groups)), exposed_(std::move(exposed))
{
}

// Each group points back at this mixer and must not be used after the mixer is gone.
std::vector<AudioMixerGroup> AudioMixer::FindMatchingGroups(std::string_view name)
{
    std::vector<AudioMixerGroup> result;
    for (const std::string& group : groups_)
        if (group == name)
            result.push_back({group, this});
    return result;
}

bool AudioMixer::SetFloat(std::string_view parameter, float value)
{
    // An unknown name is refused, not added, so the set of parameters is fixed at construction.
    auto it = exposed_.find(parameter);
    if (it == exposed_.end())
        return false;
    it->second = value;
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const
{
    // On false the caller's value is left as it was.
    auto it = exposed_.find(parameter);
    if (it == exposed_.end())
        return false;
    value = it->second;
    return true;
}

AudioMixer* AudioMixer::Load(std::string_view name)
{
    auto& mixers = Mixers();
    // This Reset raises the generation, so a caller that caches the mixer should read Generation
    // after Load.
    if (mixers.empty())
        Reset();
    auto it = mixers.find(name);
    return it == mixers.end() ? nullptr : it->second.get();
}

void AudioMixer::Register(std::unique_ptr<AudioMixer> mixer)
{
    if (!mixer)
        return;
    std::string name = mixer->name();
    Mixers()[std::move(name)] = std::move(mixer);
    ++GenerationCounter();
}

void AudioMixer::Reset()
{
    auto& mixers = Mixers();
    mixers.clear();
    ++GenerationCounter();
    // The built-in mixer drives the engine's own groups.
    mixers[MainMixerName] = std::make_unique<EngineAudioMixer>();
}

} // namespace km

namespace km {

uint64_t AudioMixer::Generation()
{
    return GenerationCounter();
}

} // namespace km
