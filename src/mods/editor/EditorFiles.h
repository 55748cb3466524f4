#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace km::RmbBlockEditor {

// Where the block editor keeps its files: its settings in the persistent
// folder, the default catalogs in the assets.
struct EditorFiles
{
    // "Editor/Settings/RmbBlockEditor" in the persistent folder.
    static std::filesystem::path SettingsDirectory();
    // "Editor/RmbBlockEditor" in the read-only assets.
    static std::filesystem::path DefaultsDirectory();
    // The whole file; none when it cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& path);
    // Creates the folder; a write failure throws.
    static void Write(const std::filesystem::path& path, const std::string& text);
};

} // namespace km::RmbBlockEditor
