#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace km {

// Layout names are folder names directly inside the layouts folder; every
// path of a layout is made here so that no name can reach outside it.
class TouchscreenLayoutNames
{
public:
    static constexpr const char* DefaultLayout = "default-layout";
    static constexpr const char* GamepadLayout = "gamepad-layout";
    static constexpr const char* CreateNewEntry = "<Create New Layout>";
    static constexpr const char* NewButtonPrefix = "new-button-";

    // False for an empty name, "." or "..", a separator, NUL or a control character.
    static bool IsAcceptable(std::string_view name);
    // The layout's folder inside `layoutsFolder`, or none when the name is not
    // acceptable or the folder would not lie directly inside it.
    static std::optional<std::filesystem::path> FolderOf(const std::filesystem::path& layoutsFolder,
                                                         std::string_view name);
    // The layout's file (name/name.json), under the same check.
    static std::optional<std::filesystem::path> FileOf(const std::filesystem::path& layoutsFolder,
                                                       std::string_view name);
    static bool IsBuiltIn(std::string_view name) { return name == DefaultLayout || name == GamepadLayout; }
    // The subfolders holding the layout file of their own name, in listing order.
    static std::vector<std::string> List(const std::filesystem::path& layoutsFolder);
    // "new-button-" + one more than the largest whole number after that prefix (0 when none).
    static std::string NextButtonName(const std::vector<std::string>& buttonNames);
};

} // namespace km
