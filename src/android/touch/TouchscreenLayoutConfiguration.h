#pragma once

#include "android/touch/TouchscreenButtonConfiguration.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace km {

// One touch layout as its file stores it: the layout's own values and its
// button records, written in the comparer's order. Reading refuses the
// whole layout when any button holds a bad enumeration name or colour.
// Main thread only.
class TouchscreenLayoutConfiguration
{
public:
    // The most buttons read from a file: a screen holds a few dozen, so a
    // file with more is plainly not a layout anyone made; the rest is left
    // out, and logged.
    static constexpr size_t MaxButtons = 1024;

    std::string name = "default-layout";
    float defaultUIAlpha = 1.0f;
    bool leftJoystickEnabled = true;
    bool rightJoystickEnabled = true;
    bool screenTapsActivateCenterObject = true;
    float touchscreenSensitivity = 1.0f;
    std::vector<TouchscreenButtonConfiguration> buttons;

    static std::string Serialize(const TouchscreenLayoutConfiguration& layout);
    // None (with the log line) for text that does not parse or fit.
    static std::optional<TouchscreenLayoutConfiguration> Deserialize(std::string_view json);
    // Writes through a temporary file: a failed write leaves the old file.
    static void WriteToPath(const TouchscreenLayoutConfiguration& layout, const std::filesystem::path& path);
    static std::optional<TouchscreenLayoutConfiguration> ReadFromPath(const std::filesystem::path& path);
};

} // namespace km
