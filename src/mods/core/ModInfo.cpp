#include "mods/core/ModInfo.h"

#include "mods/core/IgnoreNullProcessor.h"

namespace km {
namespace {

template <typename T>
void ReadOptional(const nlohmann::json& json, const char* key, std::optional<T>& value)
{
    if (auto found = json.find(key); found != json.end() && !found->is_null())
        value = found->get<T>();
}

ModContributes ReadContributes(const nlohmann::json& json)
{
    if (!json.is_object())
        throw nlohmann::json::type_error::create(302, "Contributes must be an object", &json);
    ModContributes contributes;
    ReadOptional(json, "BooksMapping", contributes.BooksMapping);
    ReadOptional(json, "QuestLists", contributes.QuestLists);
    ReadOptional(json, "LooseQuestsList", contributes.LooseQuestsList);
    ReadOptional(json, "SpellIcons", contributes.SpellIcons);
    return contributes;
}

ModDependency ReadDependency(const nlohmann::json& json)
{
    if (!json.is_object())
        throw nlohmann::json::type_error::create(302, "a dependency must be an object", &json);
    ModDependency dependency;
    dependency.Name = json.value("Name", std::string());
    dependency.IsOptional = json.value("IsOptional", false);
    dependency.IsPeer = json.value("IsPeer", false);
    ReadOptional(json, "Version", dependency.Version);
    return dependency;
}

template <typename T>
nlohmann::ordered_json OrNull(const std::optional<T>& value)
{
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json();
}

} // namespace

ModInfo ModInfo::FromJson(const nlohmann::json& json)
{
    if (!json.is_object())
        throw nlohmann::json::type_error::create(302, "a manifest must be a JSON object", &json);
    ModInfo info;
    ReadOptional(json, "ModTitle", info.ModTitle);
    ReadOptional(json, "ModVersion", info.ModVersion);
    ReadOptional(json, "ModAuthor", info.ModAuthor);
    ReadOptional(json, "ContactInfo", info.ContactInfo);
    ReadOptional(json, "KMCore_Version", info.KMCore_Version);
    ReadOptional(json, "ModDescription", info.ModDescription);
    if (auto found = json.find("GUID"); found != json.end() && !found->is_null())
        info.GUID = found->get<std::string>();
    if (auto found = json.find("Files"); found != json.end() && !found->is_null())
        info.Files = found->get<std::vector<std::string>>();
    if (auto found = json.find("Contributes"); found != json.end() && !found->is_null())
        info.Contributes = ReadContributes(*found);
    if (auto found = json.find("Dependencies"); found != json.end() && !found->is_null())
    {
        if (!found->is_array())
            throw nlohmann::json::type_error::create(302, "Dependencies must be an array", &*found);
        info.Dependencies.emplace();
        for (const nlohmann::json& dependency : *found)
            info.Dependencies->push_back(ReadDependency(dependency));
    }
    return info;
}

nlohmann::ordered_json ModInfo::ToJson() const
{
    nlohmann::ordered_json json;
    json["ModTitle"] = OrNull(ModTitle);
    json["ModVersion"] = OrNull(ModVersion);
    json["ModAuthor"] = OrNull(ModAuthor);
    json["ContactInfo"] = OrNull(ContactInfo);
    json["KMCore_Version"] = OrNull(KMCore_Version);
    json["ModDescription"] = OrNull(ModDescription);
    json["GUID"] = GUID;
    json["Files"] = Files;
    if (Contributes)
        json["Contributes"] = {{"BooksMapping", OrNull(Contributes->BooksMapping)},
                               {"QuestLists", OrNull(Contributes->QuestLists)},
                               {"LooseQuestsList", OrNull(Contributes->LooseQuestsList)},
                               {"SpellIcons", OrNull(Contributes->SpellIcons)}};
    else
        json["Contributes"] = nullptr;
    if (Dependencies)
    {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const ModDependency& dependency : *Dependencies)
            list.push_back({{"Name", dependency.Name},
                            {"IsOptional", dependency.IsOptional},
                            {"IsPeer", dependency.IsPeer},
                            {"Version", OrNull(dependency.Version)}});
        json["Dependencies"] = std::move(list);
    }
    else
        json["Dependencies"] = nullptr;
    IgnoreNullProcessor::RemoveNullMembers(json);
    return json;
}

} // namespace km
