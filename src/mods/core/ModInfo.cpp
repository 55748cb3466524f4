/*
 * Turns a mod's manifest from JSON into ModInfo and back, refusing oversized ones on the way in.
 * Parse checks the byte count, parses the text and hands it to FromJson, which reads each member
 * through helpers that check type, count and length. Wrong types surface as JSON exceptions and
 * broken limits as LimitExceeded, so callers can tell the two apart. ToJson first writes absent
 * members as null and then strips them in one pass.
 */
#include "mods/core/ModInfo.h"

#include "engine/json/JsonText.h"
#include "mods/core/IgnoreNullProcessor.h"

#include <fmt/format.h>

namespace km {
namespace {

// Refuses a list longer than `limit`, before anything is copied out of it.
void CheckCount(const nlohmann::json& list, size_t limit, const std::string& what)
{
    // Exactly `limit` entries still pass. Anything but an array passes too, and the caller has to
    // reject it, by conversion or by a check of its own.
    if (list.is_array() && list.size() > limit)
        throw ModInfo::LimitExceeded(
            fmt::format("lists {0} {1}, more than the {2} a manifest may list", list.size(), what, limit));
}

// Counts bytes, not characters: 200 two-byte UTF-8 letters are 400 bytes and break a limit of 256.
void CheckLength(const std::string& text, size_t limit, const std::string& what)
{
    if (text.size() > limit)
        throw ModInfo::LimitExceeded(
            fmt::format("has {0} of {1} bytes, longer than the {2} allowed", what, text.size(), limit));
}

void ReadText(const nlohmann::json& json, const char* key, size_t limit, std::optional<std::string>& value)
{
    // An explicit null reads like a missing key and leaves `value` as it was; any other non-string
    // makes get throw.
    if (auto found = json.find(key); found != json.end() && !found->is_null())
    {
        value = found->get<std::string>();
        CheckLength(*value, limit, fmt::format("a \"{0}\"", key));
    }
}

// A list of names: at most `count` of them, each at most `length` bytes.
std::vector<std::string> ReadNames(const nlohmann::json& list, size_t count, size_t length, const std::string& what)
{
    // Must come before the conversion, which copies every string; the lengths can be checked only
    // afterwards.
    CheckCount(list, count, what);
    std::vector<std::string> names = list.get<std::vector<std::string>>();
    for (const std::string& name : names)
        CheckLength(name, length, "one of its " + what);
    return names;
}

void ReadContribution(const nlohmann::json& json, const char* key, std::optional<std::vector<std::string>>& value)
{
    if (auto found = json.find(key); found != json.end() && !found->is_null())
        value = ReadNames(*found, ModInfo::maxContributions, ModInfo::maxNameLength,
                          fmt::format("\"{0}\" names", key));
}

ModContributes ReadContributes(const nlohmann::json& json)
{
    // Needed because find on a non-object just returns end: without it "Contributes": [] would
    // read as a section with no lists.
    if (!json.is_object())
        throw nlohmann::json::type_error::create(302, "Contributes must be an object", &json);
    ModContributes contributes;
    ReadContribution(json, "BooksMapping", contributes.BooksMapping);
    ReadContribution(json, "QuestLists", contributes.QuestLists);
    ReadContribution(json, "LooseQuestsList", contributes.LooseQuestsList);
    ReadContribution(json, "SpellIcons", contributes.SpellIcons);
    return contributes;
}

ModDependency ReadDependency(const nlohmann::json& json)
{
    if (!json.is_object())
        throw nlohmann::json::type_error::create(302, "a dependency must be an object", &json);
    ModDependency dependency;
    // A missing name becomes an empty one and is accepted. Unlike with ReadText, an explicit null
    // is a type error here, as value falls back only when the key is missing; the same goes for
    // the two flags.
    dependency.Name = json.value("Name", std::string());
    CheckLength(dependency.Name, ModInfo::maxNameLength, "a dependency \"Name\"");
    dependency.IsOptional = json.value("IsOptional", false);
    dependency.IsPeer = json.value("IsPeer", false);
    ReadText(json, "Version", ModInfo::maxNameLength, dependency.Version);
    return dependency;
}

template <typename T>
nlohmann::ordered_json OrNull(const std::optional<T>& value)
{
    // The null stands for "absent" until RemoveNullMembers takes it out at the end of ToJson.
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json();
}

} // namespace

ModInfo ModInfo::FromJson(const nlohmann::json& json)
{
    if (!json.is_object())
        throw nlohmann::json::type_error::create(302, "a manifest must be a JSON object", &json);
    ModInfo info;
    ReadText(json, "ModTitle", maxNameLength, info.ModTitle);
    ReadText(json, "ModVersion", maxNameLength, info.ModVersion);
    ReadText(json, "ModAuthor", maxNameLength, info.ModAuthor);
    ReadText(json, "ContactInfo", maxNameLength, info.ContactInfo);
    ReadText(json, "KMCore_Version", maxNameLength, info.KMCore_Version);
    ReadText(json, "ModDescription", maxDescriptionLength, info.ModDescription);
    // Read through a local so that a missing or null GUID keeps the default "invalid"; an empty
    // string does replace it.
    std::optional<std::string> guid;
    ReadText(json, "GUID", maxNameLength, guid);
    if (guid)
        info.GUID = *guid;
    if (auto found = json.find("Files"); found != json.end() && !found->is_null())
        info.Files = ReadNames(*found, maxFiles, maxPathLength, "files");
    if (auto found = json.find("Contributes"); found != json.end() && !found->is_null())
        info.Contributes = ReadContributes(*found);
    if (auto found = json.find("Dependencies"); found != json.end() && !found->is_null())
    {
        // CheckCount lets non-arrays through, and the loop below would walk an object's values as
        // if they were a list.
        if (!found->is_array())
            throw nlohmann::json::type_error::create(302, "Dependencies must be an array", &*found);
        CheckCount(*found, maxDependencies, "dependencies");
        // Made even for an empty array, so that "Dependencies": [] stays distinct from a missing
        // member and is written back as [].
        info.Dependencies.emplace();
        info.Dependencies->reserve(found->size());
        for (const nlohmann::json& dependency : *found)
            info.Dependencies->push_back(ReadDependency(dependency));
    }
    return info;
}

// Takes a plain size, so a file can be refused by its length before its text is read into memory.
void ModInfo::CheckManifestSize(uint64_t bytes)
{
    if (bytes > maxManifestBytes)
        throw LimitExceeded(
            fmt::format("is {0} bytes long, more than the {1} a manifest may be", bytes, maxManifestBytes));
}

ModInfo ModInfo::Parse(std::string_view text)
{
    CheckManifestSize(text.size());
    return FromJson(JsonText::ParseValue<nlohmann::json>(text));
}

// The ordered type keeps insertion order, so the assignments below fix the order of members in the
// written file.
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
        // Starts as an array, not as the default null, or an empty dependency list would be
        // stripped with the null members.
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
