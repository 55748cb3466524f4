/*
 * Gives the block editor's folders and reads or writes whole files there, as bytes without newline
 * translation.
 */
#include "mods/editor/EditorFiles.h"

#include "core/app/AppPaths.h"
#include "engine/Paths.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace km::RmbBlockEditor {

namespace fs = std::filesystem;

fs::path EditorFiles::SettingsDirectory() { return Paths::PersistentDataPath() / "Editor" / "Settings" / "RmbBlockEditor"; }

fs::path EditorFiles::DefaultsDirectory() { return AppPaths::StreamingAssetsPath() / "Editor" / "RmbBlockEditor"; }

// An empty file gives an empty string, which callers must tell apart from none.
std::optional<std::string> EditorFiles::Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void EditorFiles::Write(const fs::path& path, const std::string& text)
{
    // The settings folder may not exist on a first save, and opening a stream does not create it.
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Streams do not throw by default; a failed open leaves its error state set through the write,
    // so it shows up here too.
    if (!out)
        throw std::runtime_error("Cannot write " + path.string());
}

} // namespace km::RmbBlockEditor
