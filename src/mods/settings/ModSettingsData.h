#pragma once

#include "mods/settings/KeyedCollectionErrors.h"
#include "mods/settings/LegacyIniData.h"
#include "mods/settings/Preset.h"
#include "mods/settings/SectionCollection.h"
#include "mods/settings/SettingsValues.h"
#include "mods/settings/TypedKey.h"

#include <fmt/format.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace km {

class Mod;

// One mod's settings definition ("modsettings.json" of its package) with
// the current values: reads the definition, merges the user's local values
// file (the same name in the mod's configuration folder) into it and writes
// it back, keeps the defaults for a reset, and loads, applies, fills and
// saves presets. Calling order: Make, then (window only) SaveDefaults, then
// LoadLocalValues. Files are written whole through a temporary file. A
// local values file or preset list that does not read is kept beside
// itself as "<name>.bak", logged and taken as missing. Main thread only.
class ModSettingsData
{
public:
    static constexpr const char* settingsFileName = "modsettings.json";
    static constexpr const char* presetsFileName = "modpresets.json";

    ModSettingsData() = default;
    explicit ModSettingsData(Mod* mod) : mod(mod) {}

    // --- definition ---
    // Empty or none: stored values of any version fit.
    std::optional<std::string> Version;
    SectionCollection Sections;
    // A section by position or by name (KeyNotFoundError for an absent name).
    const std::shared_ptr<Section>& operator[](int32_t index) const { return Sections[index]; }
    const std::shared_ptr<Section>& operator[](const std::string& name) const { return Sections.At(name); }

    // --- files ---
    std::filesystem::path SettingsPath() const;
    std::filesystem::path LocalPresetsPath() const;
    std::filesystem::path LegacySettingsPath() const;
    std::filesystem::path LegacyLocalPresetsPath() const;

    // --- making and values ---
    static bool HasSettings(const Mod& mod);
    // Filled from the mod's definition; std::invalid_argument "Failed to load
    // settings for mod {0}." when it is missing or does not deserialize (JSON
    // that does not parse raises JsonError).
    static ModSettingsData Make(Mod& mod);
    // Applies the local values file, or (missing, unreadable or of another
    // version) rewrites it from the current values and logs so.
    void LoadLocalValues();
    void Save();
    void SaveDefaults();
    void RestoreDefaults();

    // --- presets ---
    std::vector<Preset>& Presets() { return presets; }
    bool HasLoadedPresets = false;
    bool IsCompatible(const IPreset& preset) const;
    void ApplyPreset(const IPreset& preset);
    void FillPreset(IPreset& preset, bool addNewKeys) const;
    void LoadPresets();
    void SavePresets();

    // --- other ---
    void ImportLegacyIni(const LegacyIniData& iniData);
    // "mySetting" -> "My Setting", "EnableHUD" -> "Enable H U D".
    static std::string FormattedName(const std::string& name);

    // --- typed access ---
    template <typename T>
    bool TryGetKey(const std::string& sectionName, const std::string& keyName, std::shared_ptr<T>& key) const
    {
        key = nullptr;
        std::shared_ptr<Section> section;
        std::shared_ptr<Key> found;
        if (!Sections.TryGetValue(sectionName, section) || !section->Keys().TryGetValue(keyName, found))
            return false;
        key = std::dynamic_pointer_cast<T>(found);
        return key != nullptr;
    }
    // The value of a key whose value type is T exactly; KeyNotFoundError
    // "The key <{0}>({1},{2}) was not present in {3} settings." otherwise.
    template <typename T>
    const T& GetValue(const std::string& sectionName, const std::string& keyName) const
    {
        std::shared_ptr<TypedKey<T>> key;
        if (!TryGetKey(sectionName, keyName, key))
            throw KeyNotFoundError(fmt::format("The key <{0}>({1},{2}) was not present in {3} settings.",
                                               ValueTypeName<T>(), sectionName, keyName, ModTitle()));
        return key->Value;
    }

    Mod* GetMod() const { return mod; }
    std::string ModTitle() const;

private:
    template <typename T>
    static const char* ValueTypeName();
    void EnumeratePreset(const IPreset& preset,
                         const std::function<void(Key& key, const std::map<std::string, std::string>&)>& action) const;
    static bool Serialize(const std::filesystem::path& path, const JsonText::Json& json);
    bool TryDeserializeDefinition(Mod& mod);

    Mod* mod = nullptr;
    std::optional<SettingsValues> defaultValues;
    std::vector<Preset> presets;
};

template <typename T>
const char* ModSettingsData::ValueTypeName()
{
    if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_same_v<T, int32_t>)
        return "int";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else if constexpr (std::is_same_v<T, std::optional<std::string>>)
        return "string";
    else if constexpr (std::is_same_v<T, Color32>)
        return "Color32";
    else if constexpr (std::is_same_v<T, std::optional<IntPair>>)
        return "Tuple<int, int>";
    else if constexpr (std::is_same_v<T, std::optional<FloatPair>>)
        return "Tuple<float, float>";
    else
        return "object";
}

} // namespace km
