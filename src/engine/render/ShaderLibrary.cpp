/*
 * Finds shaders by name, reading each from the shader folder on first use and remembering the
 * outcome. Find looks in the map first; on a miss, Load reads the file, ExpandIncludes splices in
 * shared pieces, and Shader::Parse reads the result. Register puts ready-made shaders into the
 * same map, so they are found before a file of that name. Changing the folder empties the map,
 * because its entries came from the old one.
 */
#include "engine/render/ShaderLibrary.h"

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/render/Shader.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace km {

namespace {

constexpr std::string_view Extension = ".glsl";
// Shared pieces that shaders pull in with `//! include Name`.
constexpr std::string_view IncludeExtension = ".glslinc";
// The shader is depth 0 and its includes are depth 1. A piece at depth 4 can still be read, but an
// include line inside it throws, even for a name already in.
constexpr int32_t MaxIncludeDepth = 4;

struct LibraryState
{
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders; // nullptr: known to be missing
    std::filesystem::path folder;
};

LibraryState& State()
{
    static LibraryState state;
    return state;
}

// Names come from data files too: they stay inside the shader folder.
bool IsSafeName(std::string_view name)
{
    // Refuses absolute paths, backslashes, drive letters and embedded nulls, so '/' is the only
    // separator left for the loop below.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos || name.find(':') != std::string_view::npos)
        return false;
    size_t start = 0;
    // Running up to and including the size lets a trailing slash show as an empty part: "a/" is
    // refused, as are "a//b" and "../a".
    while (start <= name.size())
    {
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> ReadFile(std::string_view name, std::string_view extension)
{
    if (!IsSafeName(name))
        return std::nullopt;
    // Binary mode keeps any '\r' in the text, so the code that reads declarations has to strip it.
    std::ifstream file(ShaderLibrary::Folder() / (std::string(name) + std::string(extension)), std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Replaces each `//! include Name` line with the text of Name.glslinc, with
// #line directives so that compiler messages keep the lines of each file
// (the source string number is the include depth: 0 for the shader itself).
std::string ExpandIncludes(const std::string& shader, const std::string& source, int32_t depth,
                           std::vector<std::string>& included)
{
    std::string result;
    std::istringstream lines(source);
    std::string line;
    int32_t number = 0;
    while (std::getline(lines, line))
    {
        ++number;
        const size_t start = line.find_first_not_of(" \t");
        std::string_view rest = start == std::string::npos ? std::string_view() : std::string_view(line).substr(start);
        if (!rest.starts_with("//!"))
        {
            result += line + "\n";
            continue;
        }
        rest.remove_prefix(3);
        rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
        // The keyword and its one blank are 8 characters, the length cut off below. A word such as
        // "includes" does not match and is left for the parser to judge.
        if (!rest.starts_with("include ") && !rest.starts_with("include\t"))
        {
            result += line + "\n";
            continue;
        }
        std::string_view include = rest.substr(8);
        include.remove_prefix(std::min(include.find_first_not_of(" \t"), include.size()));
        while (!include.empty() && (include.back() == ' ' || include.back() == '\t' || include.back() == '\r'))
            include.remove_suffix(1);
        const std::string includeName(include);
        if (depth >= MaxIncludeDepth)
            throw ShaderError("Shader '" + shader + "' line " + std::to_string(number) + ": includes nest too deeply");
        // The list is shared by the whole recursion, and a name is added before its text is
        // expanded. A piece that includes itself, or two that include each other, therefore end
        // here.
        if (std::find(included.begin(), included.end(), includeName) != included.end())
        {
            result += "\n"; // already in: keeps the line count
            continue;
        }
        const std::optional<std::string> text = ReadFile(includeName, IncludeExtension);
        if (!text)
            throw ShaderError("Shader '" + shader + "' line " + std::to_string(number) + ": cannot include '" +
                              includeName + "'");
        included.push_back(includeName);
        result += "#line 1 " + std::to_string(depth + 1) + "\n" +
                  ExpandIncludes(shader, *text, depth + 1, included) + "#line " + std::to_string(number + 1) + " " +
                  std::to_string(depth) + "\n";
    }
    return result;
}

std::shared_ptr<Shader> Load(std::string_view name)
{
    const std::optional<std::string> text = ReadFile(name, Extension);
    if (!text)
        return nullptr;
    // Errors from expanding and from parsing both end here, so callers of Find get nullptr rather
    // than an exception.
    try
    {
        std::vector<std::string> included;
        return Shader::Parse(std::string(name), ExpandIncludes(std::string(name), *text, 0, included));
    }
    catch (const ShaderError& e)
    {
        Log::Error(e.what());
        return nullptr;
    }
}

} // namespace

std::shared_ptr<Shader> ShaderLibrary::Find(std::string_view name)
{
    auto& shaders = State().shaders;
    auto it = shaders.find(name);
    if (it != shaders.end())
        return it->second;
    std::shared_ptr<Shader> shader = Load(name);
    // A failed load is stored as well, so it is logged once and the disk is not searched again. A
    // file added later is noticed only after SetFolder or Reset.
    shaders.emplace(std::string(name), shader);
    return shader;
}

void ShaderLibrary::Register(std::shared_ptr<Shader> shader)
{
    // Replaces an entry of the same name. The pointer is emptied only inside the assignment, after
    // name() has been read.
    if (shader)
        State().shaders[shader->name()] = std::move(shader);
}

std::filesystem::path ShaderLibrary::Folder()
{
    const auto& folder = State().folder;
    return folder.empty() ? Paths::AssetsPath() / "Shaders" : folder;
}

void ShaderLibrary::SetFolder(std::filesystem::path folder)
{
    State().folder = std::move(folder);
    // Registered shaders go too and must be registered again.
    State().shaders.clear();
}

std::vector<std::string> ShaderLibrary::AvailableNames()
{
    std::vector<std::string> names;
    std::error_code error;
    const std::filesystem::path root = Folder();
    // With the error code, a folder that is missing or cannot be read ends the loop instead of
    // throwing, and the names found so far are returned.
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    {
        // The extension must match exactly, which leaves out the ".glslinc" pieces.
        if (it->is_regular_file() && it->path().extension() == Extension)
        {
            std::string name = std::filesystem::relative(it->path(), root).replace_extension().generic_string();
            names.push_back(std::move(name));
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

void ShaderLibrary::Reset() { State() = LibraryState{}; }

} // namespace km
