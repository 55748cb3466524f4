#pragma once

#include "engine/json/JsonText.h"
#include "mods/settings/IPreset.h"

namespace km {

// The user's values of a mod's settings: the local values file and the
// snapshot of the defaults.
class SettingsValues : public IPreset
{
public:
    static constexpr const char* Version = "v1";
};

void WriteJson(JsonText::Json& json, const SettingsValues& values);
// Throws JsonError for a member that does not fit or another "$version".
void ReadJson(const JsonText::Json& json, SettingsValues& values);

} // namespace km
