#pragma once

#include <optional>
#include <set>
#include <string>

namespace km {

// Which sections and keys the user has just changed: one entry per changed
// section (its name) and one "{section}.{key}" per changed key. No set
// means everything counts as changed.
class ModSettingsChange
{
public:
    ModSettingsChange() = default;
    explicit ModSettingsChange(std::optional<std::set<std::string>> changedSettings)
        : changedSettings(std::move(changedSettings))
    {
    }

    // Names compare exactly (case-sensitive).
    bool HasChanged(const std::string& section) const { return !changedSettings || changedSettings->count(section); }
    bool HasChanged(const std::string& section, const std::string& key) const
    {
        return !changedSettings || changedSettings->count(section + "." + key);
    }

private:
    std::optional<std::set<std::string>> changedSettings;
};

} // namespace km
