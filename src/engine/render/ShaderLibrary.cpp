#include "engine/render/ShaderLibrary.h"

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/render/Shader.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace km {

namespace {

constexpr std::string_view Extension = ".glsl";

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
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos || name.find(':') != std::string_view::npos)
        return false;
    size_t start = 0;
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

std::shared_ptr<Shader> Load(std::string_view name)
{
    if (!IsSafeName(name))
        return nullptr;
    const std::filesystem::path path = ShaderLibrary::Folder() / (std::string(name) + std::string(Extension));
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return nullptr;
    std::ostringstream text;
    text << file.rdbuf();
    try
    {
        return Shader::Parse(std::string(name), text.str());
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
    shaders.emplace(std::string(name), shader);
    return shader;
}

void ShaderLibrary::Register(std::shared_ptr<Shader> shader)
{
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
    State().shaders.clear();
}

std::vector<std::string> ShaderLibrary::AvailableNames()
{
    std::vector<std::string> names;
    std::error_code error;
    const std::filesystem::path root = Folder();
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    {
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
