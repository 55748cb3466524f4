/*
 * Stores settings values as a JSON object with a format version, a settings version and the
 * values.
 */
#include "mods/settings/SettingsValues.h"

#include "engine/json/JsonRecord.h"
#include "mods/settings/KeyValueJson.h"

namespace km {

void WriteJson(JsonText::Json& json, const SettingsValues& values)
{
    json["$version"] = SettingsValues::Version;
    JsonRecord::Put(json, "SettingsVersion", values.SettingsVersion);
    JsonRecord::Put(json, "Values", values.Values);
}

void ReadJson(const JsonText::Json& json, SettingsValues& values)
{
    // Checked before anything is read, so a file with another format version leaves the passed
    // values unchanged.
    KeyValueJson::CheckVersion(json, SettingsValues::Version);
    JsonRecord::Get(json, "SettingsVersion", values.SettingsVersion);
    JsonRecord::Get(json, "Values", values.Values);
}

} // namespace km
