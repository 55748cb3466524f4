#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace km {

class AudioMixer;

// One group of a mixer ("Master", "Music").
struct AudioMixerGroup
{
    std::string name;
    AudioMixer* audioMixer = nullptr;
};

// A mixer asset of the app: named groups and exposed parameters (in
// decibels for volumes). This base only keeps the values. The built-in
// "MainMixer" (EngineAudioMixer) has the groups "Master" and "Music" and
// the exposed parameter "volume" at 0, which it applies to the engine's
// Master group.
class AudioMixer
{
public:
    static constexpr const char* MainMixerName = "MainMixer";

    AudioMixer(std::string name, std::vector<std::string> groups, std::map<std::string, float, std::less<>> exposed);
    virtual ~AudioMixer() = default;

    const std::string& name() const { return name_; }
    // The groups whose name equals `name`, in the mixer's order.
    std::vector<AudioMixerGroup> FindMatchingGroups(std::string_view name);

    // False when the mixer exposes no parameter of that name.
    virtual bool SetFloat(std::string_view parameter, float value);
    virtual bool GetFloat(std::string_view parameter, float& value) const;

    // The mixer resource of a name (the built-in "MainMixer" unless another
    // was registered under it); nullptr for an unknown name.
    static AudioMixer* Load(std::string_view name);
    static void Register(std::unique_ptr<AudioMixer> mixer);
    // Back to the built-in mixers with their default values (used between tests).
    static void Reset();
    // Changes whenever Register or Reset replaces mixers, so that a cached
    // mixer can be looked up again.
    static uint64_t Generation();

private:
    std::string name_;
    std::vector<std::string> groups_;
    std::map<std::string, float, std::less<>> exposed_;
};

} // namespace km
