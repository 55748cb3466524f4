#pragma once

#include <map>
#include <optional>
#include <string>

namespace km {

// Section name -> key name -> the key's text form.
using PresetValues = std::map<std::string, std::map<std::string, std::string>>;

// A set of settings values made for one definition version.
class IPreset
{
public:
    virtual ~IPreset() = default;

    // The definition version the values were made for; none for no version.
    std::optional<std::string> SettingsVersion;
    // None until filled.
    std::optional<PresetValues> Values;
};

} // namespace km
