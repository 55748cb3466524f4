#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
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
//
// What a manifest may hold is capped (the limits below, far above what any
// real mod needs): a manifest beyond one refuses its package, so that no
// package makes the mod list check a million dependencies or show a million
// problems.
struct ModInfo
{
    // --- the limits of a manifest ---
    // The manifest file itself, before it is parsed.
    static constexpr size_t maxManifestBytes = size_t{8} << 20;
    // Entries of "Dependencies".
    static constexpr size_t maxDependencies = 256;
    // Entries of "Files": as many as a package may hold.
    static constexpr size_t maxFiles = 65536;
    // Entries of each list of "Contributes".
    static constexpr size_t maxContributions = 1024;
    // Bytes of a title, version, author, contact, GUID, dependency name or
    // version, or contributed name.
    static constexpr size_t maxNameLength = 256;
    // Bytes of a path of "Files".
    static constexpr size_t maxPathLength = 1024;
    // Bytes of "ModDescription".
    static constexpr size_t maxDescriptionLength = 65536;

    // A manifest beyond one of the limits; the message says which, as a
    // phrase that follows the manifest's name ("lists 1000 dependencies,
    // more than the 256 a manifest may list").
    class LimitExceeded : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;
    };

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
    // the wrong type or the text is not a JSON object, LimitExceeded when it
    // holds more than the limits allow (checked before the lists are copied).
    static ModInfo FromJson(const nlohmann::json& json);
    // The manifest file's text: LimitExceeded for a text over
    // maxManifestBytes (not parsed), nlohmann::json::exception for text that
    // does not parse, and FromJson's errors.
    static ModInfo Parse(std::string_view text);
    // LimitExceeded when a manifest of that many bytes is too long to read.
    static void CheckManifestSize(uint64_t bytes);
    // The manifest as the mod tools write it: members that are none are left
    // out, at every depth; empty lists stay.
    nlohmann::ordered_json ToJson() const;
};

} // namespace km
