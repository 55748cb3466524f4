#pragma once

#include "mods/settings/ModSettingsData.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>

namespace km {

class Mod;

// A public data member of a settings object, by name, for Deserialize.
template <typename T, typename M>
struct SettingsField
{
    const char* name;
    M T::*member;
};
// A writable property of a settings object, by name and setter.
template <typename T, typename M>
struct SettingsProperty
{
    using ValueTypeTag = M;
    const char* name;
    void (T::*setter)(M);
};

// A mod's settings as its code reads them: the definition with the user's
// values, read once when made, by section and key name (case-sensitive)
// into plain typed values. Kinds never convert into each other: a getter
// finds only keys whose value type is its own. Main thread only.
class ModSettings
{
public:
    // std::invalid_argument "{0} has no settings." for a mod without a
    // definition; the definition's and values file's errors pass through.
    explicit ModSettings(Mod& mod);
    // Over data that already holds values (the settings window's).
    ModSettings(Mod& mod, std::shared_ptr<ModSettingsData> data);

    // KeyNotFoundError "The key <{0}>({1},{2}) was not present in {3} settings."
    // for a missing section, key or a key of another kind.
    std::optional<std::string> GetString(const std::string& section, const std::string& name) const;
    int32_t GetInt(const std::string& section, const std::string& name) const;
    float GetFloat(const std::string& section, const std::string& name) const;
    bool GetBool(const std::string& section, const std::string& name) const;
    Color32 GetColor(const std::string& section, const std::string& name) const;
    std::optional<IntPair> GetTupleInt(const std::string& section, const std::string& name) const;
    std::optional<FloatPair> GetTupleFloat(const std::string& section, const std::string& name) const;
    template <typename T>
    const T& GetValue(const std::string& sectionName, const std::string& keyName) const
    {
        return data->GetValue<T>(sectionName, keyName);
    }

    // Copies the section's values into the members of `instance` that T
    // lists in `static auto SettingsFields()` (a tuple of SettingsField),
    // and with `includeProperties` also through `static auto
    // SettingsProperties()` (a tuple of SettingsProperty). Members without a
    // key keep their values; a member of another type than its key's value
    // raises std::invalid_argument, the members before it keep their new
    // values. std::invalid_argument "{0} does not contains section '{1}'"
    // for a missing section.
    template <typename T>
    void Deserialize(const std::string& sectionName, T& instance, bool includeProperties = false) const;

    const ModSettingsData& Data() const { return *data; }

private:
    template <typename M>
    static const M& ValueFor(const KeyObject& value, const char* memberName);

    Mod* mod;
    std::shared_ptr<ModSettingsData> data;
};

template <typename M>
const M& ModSettings::ValueFor(const KeyObject& value, const char* memberName)
{
    const M* typed = std::get_if<M>(&value);
    if (!typed)
        throw std::invalid_argument(
            fmt::format("The member {0} cannot take the value of its setting.", memberName));
    return *typed;
}

template <typename T>
void ModSettings::Deserialize(const std::string& sectionName, T& instance, bool includeProperties) const
{
    std::shared_ptr<Section> section;
    if (!data->Sections.TryGetValue(sectionName, section))
        throw std::invalid_argument(fmt::format("{0} does not contains section '{1}'", data->ModTitle(), sectionName));
    std::apply(
        [&](const auto&... field) {
            auto assign = [&](const auto& f) {
                std::shared_ptr<Key> key;
                if (section->Keys().TryGetValue(f.name, key))
                {
                    using M = std::remove_cvref_t<decltype(instance.*(f.member))>;
                    instance.*(f.member) = ValueFor<M>(key->ToObject(), f.name);
                }
            };
            (assign(field), ...);
        },
        T::SettingsFields());
    if constexpr (requires { T::SettingsProperties(); })
        if (includeProperties)
            std::apply(
                [&](const auto&... property) {
                    auto assign = [&](const auto& p) {
                        std::shared_ptr<Key> key;
                        if (section->Keys().TryGetValue(p.name, key))
                        {
                            using M = std::remove_cvref_t<
                                typename std::remove_reference_t<decltype(p)>::ValueTypeTag>;
                            (instance.*(p.setter))(ValueFor<M>(key->ToObject(), p.name));
                        }
                    };
                    (assign(property), ...);
                },
                T::SettingsProperties());
}

} // namespace km
