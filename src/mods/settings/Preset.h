#pragma once

#include "engine/json/JsonText.h"
#include "mods/settings/IPreset.h"

#include <optional>
#include <string>

namespace km {

// A named set of settings values with its author and description.
class Preset : public IPreset
{
public:
    static constexpr const char* Version = "v1";

    Preset() { Values.emplace(); }

    std::string Title;
    // None when the user gave no author.
    std::optional<std::string> Author;
    std::string Description;
    // The user's own presets, the only ones written to the local presets file.
    bool IsLocal = false;
};

void WriteJson(JsonText::Json& json, const Preset& preset);
// Throws JsonError for a member that does not fit or another "$version".
void ReadJson(const JsonText::Json& json, Preset& preset);

} // namespace km
