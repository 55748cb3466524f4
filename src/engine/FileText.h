#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace km {

// Whole text files, read as they are (no line-ending conversion).
struct FileText
{
    // The file's bytes as text; none when it is not a readable regular file.
    static std::optional<std::string> Read(const std::filesystem::path& path);
};

} // namespace km
