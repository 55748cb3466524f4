#pragma once

#include "engine/math/Color32.h"

#include <cstdint>
#include <string>

namespace km {

// The value types of the settings file.
enum class SettingType
{
    String,
    Int,
    Bool,
    Float,
    Color,
};

// Flags of a row of the settings table.
namespace SettingFlags {
inline constexpr uint32_t None = 0;
inline constexpr uint32_t Ranged = 1;      // clamped to [min, max] when loaded
inline constexpr uint32_t ReadOnly = 2;    // loaded, never written back
inline constexpr uint32_t Folder = 4;      // made relative to the base folder on a portable install
inline constexpr uint32_t WeaponSwing = 8; // key "WeaponSwingModeAndroid" on mobile platforms
} // namespace SettingFlags

// One row of the settings table.
struct SettingInfo
{
    const char* name;
    const char* section;
    SettingType type;
    std::string defaultText; // the default value as the file writes it
    double min;
    double max;
    Color32 fallback;
    uint32_t flags;

    bool Ranged() const { return (flags & SettingFlags::Ranged) != 0; }
    bool Saved() const { return (flags & SettingFlags::ReadOnly) == 0; }
};

} // namespace km
