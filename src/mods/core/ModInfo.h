#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace km {

// A dependency on another mod, named by its file name without ".kmmod".
struct ModDependency
{
    std::string Name;
    bool IsOptional = false;
    bool IsPeer = false;
    std::optional<std::string> Version;
    bool operator==(const ModDependency&) const = default;
};

// What a mod adds to the game's lists; each list may be absent.
struct ModContributes
{
    std::optional<std::vector<std::string>> BooksMapping;
    std::optional<std::vector<std::string>> QuestLists;
    std::optional<std::vector<std::string>> LooseQuestsList;
    std::optional<std::vector<std::string>> SpellIcons;
    bool operator==(const ModContributes&) const = default;
};

// A mod's manifest, the package's JSON asset ending ".kmmod.json". Keys are
// read by name; missing keys keep these defaults.
struct ModInfo
{
    std::optional<std::string> ModTitle;
    std::optional<std::string> ModVersion;
    std::optional<std::string> ModAuthor;
    std::optional<std::string> ContactInfo;
    std::optional<std::string> KMCore_Version;
    std::optional<std::string> ModDescription;
    std::string GUID = "invalid";
    std::vector<std::string> Files;
    std::optional<ModContributes> Contributes;
    std::optional<std::vector<ModDependency>> Dependencies;

    // Reads a manifest; throws nlohmann::json::exception when a member has
    // the wrong type or the text is not a JSON object.
    static ModInfo FromJson(const nlohmann::json& json);
    // The manifest as the mod tools write it: members that are none are left
    // out, at every depth; empty lists stay.
    nlohmann::ordered_json ToJson() const;
};

} // namespace km
