/*
 * Writes a preset to JSON and reads it back under the same member names, with a format version
 * beside them.
 */
#include "mods/settings/Preset.h"

#include "engine/json/JsonRecord.h"
#include "mods/settings/KeyValueJson.h"

namespace km {

void WriteJson(JsonText::Json& json, const Preset& preset)
{
    // This is the version of the preset format; SettingsVersion below is a separate member of the
    // preset.
    json["$version"] = Preset::Version;
    JsonRecord::Put(json, "Title", preset.Title);
    JsonRecord::Put(json, "Author", preset.Author);
    JsonRecord::Put(json, "Description", preset.Description);
    JsonRecord::Put(json, "SettingsVersion", preset.SettingsVersion);
    JsonRecord::Put(json, "Values", preset.Values);
}

void ReadJson(const JsonText::Json& json, Preset& preset)
{
    // Checked before any member is read, so an exception from the check leaves the preset
    // untouched.
    KeyValueJson::CheckVersion(json, Preset::Version);
    JsonRecord::Get(json, "Title", preset.Title);
    JsonRecord::Get(json, "Author", preset.Author);
    JsonRecord::Get(json, "Description", preset.Description);
    JsonRecord::Get(json, "SettingsVersion", preset.SettingsVersion);
    JsonRecord::Get(json, "Values", preset.Values);
}

} // namespace km
