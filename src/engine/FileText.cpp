/*
 * Reads a whole file through a string stream, reporting failure as an empty optional.
 */
#include "engine/FileText.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace km {

std::optional<std::string> FileText::Read(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    // An empty file gives an empty string, not none.
    text << in.rdbuf();
    return text.str();
}

} // namespace km
