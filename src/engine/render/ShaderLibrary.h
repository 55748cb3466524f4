#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace km {

class Shader;

// Shaders by name. A name is a path under the shader folder without its
// ".glsl" ("Korvanmere/Default" is Shaders/Korvanmere/Default.glsl); files are
// read once, on first use. A `//! include Name` line is replaced by the file
// Name.glslinc of the folder (once per shader; a missing one is an error).
// Registered shaders (built in, or made by tests) come first.
class ShaderLibrary
{
public:
    // The shader, or nullptr when there is none of that name (or its file is
    // damaged: that is logged as an error).
    static std::shared_ptr<Shader> Find(std::string_view name);
    static void Register(std::shared_ptr<Shader> shader);
    // The folder searched: assets/Shaders unless set.
    static std::filesystem::path Folder();
    static void SetFolder(std::filesystem::path folder);
    // Names of every shader file in the folder, sorted.
    static std::vector<std::string> AvailableNames();
    // Forgets loaded and registered shaders and the folder (between tests).
    static void Reset();
};

} // namespace km
