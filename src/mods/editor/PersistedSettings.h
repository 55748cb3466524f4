#pragma once

#include "scene/readers/ClimateSwaps.h"

#include <cstdint>
#include <filesystem>

namespace km::RmbBlockEditor {

// The climate bases and seasons are the scene's.
using km::ClimateBases;
using km::ClimateSeason;

enum class WindowStyle : int32_t
{
    Disabled = 0,
    Day = 1,
    Night = 2,
    Fog = 3,
    Custom = 4,
};

// The block editor's climate and window settings, "settings.json". One
// shared instance; a file that cannot be read is replaced by the current values.
class PersistedSettings
{
public:
    static void Load();
    static void SetClimate(ClimateBases climate, ClimateSeason season, WindowStyle style);
    static ClimateBases GetClimateBases();
    static ClimateSeason GetClimateSeason();
    static WindowStyle GetWindowStyle();
    static std::filesystem::path FilePath();
    // The defaults again (between tests).
    static void ResetStatics();
};

} // namespace km::RmbBlockEditor
