/*
 * Gives a mod's code typed read access to its settings: construction loads the definition with the
 * local values laid over it, and the getters then look up the shared data by section and key name.
 */
#include "mods/settings/ModSettings.h"

#include "mods/core/Mod.h"

namespace km {
namespace {

std::shared_ptr<ModSettingsData> ReadSettings(Mod& mod)
{
    // Tested ahead of Make, whose own error would report a failed load instead of a mod that has
    // no settings.
    if (!mod.HasSettings())
        throw std::invalid_argument(fmt::format("{0} has no settings.", mod.Title()));
    auto data = std::make_shared<ModSettingsData>(ModSettingsData::Make(mod));
    // Must follow Make, because stored values are applied to keys that the definition has created.
    data->LoadLocalValues();
    return data;
}

} // namespace

ModSettings::ModSettings(Mod& mod) : mod(&mod), data(ReadSettings(mod)) {}

ModSettings::ModSettings(Mod& mod, std::shared_ptr<ModSettingsData> data) : mod(&mod), data(std::move(data)) {}

std::optional<std::string> ModSettings::GetString(const std::string& section, const std::string& name) const
{
    // The type argument has to be the exact KeyObject alternative, here the optional and not a
    // plain string.
    return GetValue<std::optional<std::string>>(section, name);
}

int32_t ModSettings::GetInt(const std::string& section, const std::string& name) const
{
    return GetValue<int32_t>(section, name);
}

float ModSettings::GetFloat(const std::string& section, const std::string& name) const
{
    return GetValue<float>(section, name);
}

bool ModSettings::GetBool(const std::string& section, const std::string& name) const
{
    return GetValue<bool>(section, name);
}

Color32 ModSettings::GetColor(const std::string& section, const std::string& name) const
{
    return GetValue<Color32>(section, name);
}

std::optional<IntPair> ModSettings::GetTupleInt(const std::string& section, const std::string& name) const
{
    return GetValue<std::optional<IntPair>>(section, name);
}

std::optional<FloatPair> ModSettings::GetTupleFloat(const std::string& section, const std::string& name) const
{
    return GetValue<std::optional<FloatPair>>(section, name);
}

} // namespace km
