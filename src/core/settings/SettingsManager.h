#pragma once

#include "core/settings/DefaultColors.h"
#include "core/settings/FullScreenMode.h"
#include "core/settings/IniDocument.h"
#include "core/settings/SettingInfo.h"
#include "engine/math/Color32.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace km {

using SettingString = std::string;
using SettingInt = int32_t;
using SettingBool = bool;
using SettingFloat = float;
using SettingColor = Color32;

// The user's settings as typed properties, kept in "settings.ini" in the
// persistent data folder. The constructor loads everything; setting a
// property changes only the value in memory, SaveSettings writes the file.
// Ranges are enforced when the file is loaded, never on set.
class SettingsManager
{
public:
    static constexpr const char* defaultsIniName = "defaults.ini";
    static constexpr const char* settingsIniName = "settings.ini";
    static constexpr const char* settingsDistIniName = "settings-{0}.ini";
    static constexpr const char* settingsBakExt = ".bak";
    // Appended to the settings file's name for the copy kept of a file that
    // could not be read ("settings.ini.rejected").
    static constexpr const char* rejectedExt = ".rejected";
    static constexpr const char* distributionSuffixFileName = "dist.suf";
    static constexpr const char* weaponSwingModeAndroidKey = "WeaponSwingModeAndroid";

    static constexpr const char* sectionKorvanmere = "Korvanmere";
    static constexpr const char* sectionVideo = "Video";
    static constexpr const char* sectionEffects = "Effects";
    static constexpr const char* sectionAudio = "Audio";
    static constexpr const char* sectionChildGuard = "ChildGuard";
    static constexpr const char* sectionGUI = "GUI";
    static constexpr const char* sectionSpells = "Spells";
    static constexpr const char* sectionControls = "Controls";
    static constexpr const char* sectionMap = "Map";
    static constexpr const char* sectionStartup = "Startup";
    static constexpr const char* sectionExperimental = "Experimental";
    static constexpr const char* sectionEnhancements = "Enhancements";

    // Loads the settings (LoadSettings).
    SettingsManager();

    // Reads the defaults and the user file and sets every stored property.
    void LoadSettings();
    // Writes every stored property into the user document and writes the file.
    // Throws std::runtime_error "Failed to SetData() for value {0}." when the
    // document lacks a setting's section.
    void SaveSettings();

#define KM_SETTING(N, S, T, D, LO, HI, FB, FL)                                                \
    const Setting##T& N() const { return N##_; }                                                            \
    void Set##N(Setting##T value) { N##_ = std::move(value); }
#include "core/settings/SettingsTable.h"
#undef KM_SETTING

    // Run-time only; never read from or written to the file.
    int32_t CursorWidth() const { return CursorWidth_; }
    void SetCursorWidth(int32_t value) { CursorWidth_ = value; }
    int32_t CursorHeight() const { return CursorHeight_; }
    void SetCursorHeight(int32_t value) { CursorHeight_ = value; }

    // The distribution suffix from "dist.suf" in the app's data folder, read
    // once; empty when there is none.
    const std::string& DistributionSuffix();
    // The folder of the settings file (the resolved persistent data folder).
    static std::filesystem::path PersistentDataPath();

    // One stored setting as text, for listings such as the environment report.
    struct SettingValue
    {
        std::string_view name;
        std::string_view section;
        std::string_view key;
        std::string value;
    };
    // Every stored setting in load order, with the value of its property.
    std::vector<SettingValue> Values() const;
    // The text of one property's value, or none for an unknown name.
    std::optional<std::string> ValueText(std::string_view name) const;
    // The settings table: every stored setting in load order.
    static const std::vector<SettingInfo>& Table();
    // The INI key of a row on this platform (the weapon-swing key differs on mobile).
    static std::string_view KeyOf(const SettingInfo& info);

    // The parsed user document (every read and write of a setting goes here);
    // none before the first load.
    const IniDocument* UserIniData() const { return userIniData_ ? &*userIniData_ : nullptr; }

    // Applies a resolution. A window on a desktop opens at the size asked
    // for, made smaller (keeping its shape) when it is larger than the
    // display (ScreenInfo; headless there is none). Otherwise (full screen,
    // and every mode in the mobile profile) a request whose orientation
    // differs from the display's (headless: the screen's) is turned, then
    // stretched to its aspect ratio when it differs by more than 0.01. A
    // size of 0 (or one no screen can show) stands for the display's (or
    // the screen's) own size. The bool form picks a full-screen window or a
    // window.
    static void SetScreenResolution(int32_t width, int32_t height, bool isFullscreen);
    static void SetScreenResolution(int32_t width, int32_t height, FullScreenMode fullscreenMode);

    // The mouse-look smoothing table: 0, 0.3, 0.4, 0.5, 0.6, 0.7.
    static std::vector<float> GetMouseLookSmoothingFactors();
    // Index of the first entry equal to the factor, 0 when none is.
    static int32_t GetMouseLookSmoothingStrength(float factor);
    static float GetMouseLookSmoothingFactor(int32_t index);

    // Folder settings on a portable install: absolute when loaded, relative
    // to the base folder (when inside it) when saved.
    static std::string GetFullPath(const std::filesystem::path& basePath, const std::string& path);
    static std::string GetPortablePath(const std::filesystem::path& basePath, const std::string& path);

    static Color32 StringToColor(std::string_view colorStr);
    static std::string ColorToString(Color32 color);

private:
    void ReadSettingsFile();
    void WriteSettingsFile(bool isBackup);
    std::string SettingsName(bool isBackup);
    void CreateDefaultSettingsFile(const std::filesystem::path& userIniPath);
    // Copies a settings file that could not be read beside it, before it is
    // replaced (a hand edit is never lost without a copy).
    static void KeepRejectedFile(const std::filesystem::path& userIniPath);
    void SyncIniData();
    static void AddSections(const IniDocument& src, IniDocument& dst);
    static void RemoveSections(const IniDocument& src, IniDocument& dst);
    static void AddSettings(const IniDocument::Section& srcSection, IniDocument::Section& dstSection);
    static void RemoveSettings(const IniDocument::Section& srcSection, IniDocument::Section& dstSection);
    std::string ReadDistributionSuffix();

    std::optional<std::string> GetData(std::string_view sectionName, std::string_view valueName) const;
    void SetData(std::string_view sectionName, std::string_view valueName, std::string_view valueData);

    std::string GetString(std::string_view sectionName, std::string_view valueName) const;
    int32_t GetInt(std::string_view sectionName, std::string_view valueName) const;
    int32_t GetInt(std::string_view sectionName, std::string_view valueName, int32_t min, int32_t max) const;
    bool GetBool(std::string_view sectionName, std::string_view valueName) const;
    float GetFloat(std::string_view sectionName, std::string_view valueName) const;
    float GetFloat(std::string_view sectionName, std::string_view valueName, float min, float max) const;
    Color32 GetColor(std::string_view sectionName, std::string_view valueName, Color32 defaultColor) const;

    void SetString(std::string_view sectionName, std::string_view valueName, std::string_view value);
    void SetInt(std::string_view sectionName, std::string_view valueName, int32_t value);
    void SetBool(std::string_view sectionName, std::string_view valueName, bool value);
    void SetFloat(std::string_view sectionName, std::string_view valueName, float value);
    void SetColor(std::string_view sectionName, std::string_view valueName, Color32 value);

    // Typed read and write of one table row (the table's columns decide range and key).
    std::string Read(const SettingInfo& info, std::string*) const;
    int32_t Read(const SettingInfo& info, int32_t*) const;
    bool Read(const SettingInfo& info, bool*) const;
    float Read(const SettingInfo& info, float*) const;
    Color32 Read(const SettingInfo& info, Color32*) const;
    void Write(const SettingInfo& info, const std::string& value);
    void Write(const SettingInfo& info, int32_t value);
    void Write(const SettingInfo& info, bool value);
    void Write(const SettingInfo& info, float value);
    void Write(const SettingInfo& info, Color32 value);

    std::optional<IniDocument> defaultIniData_;
    std::optional<IniDocument> userIniData_;
    std::optional<std::string> distributionSuffix_;

#define KM_SETTING(N, S, T, D, LO, HI, FB, FL) Setting##T N##_ = D;
#include "core/settings/SettingsTable.h"
#undef KM_SETTING
    int32_t CursorWidth_ = 0;
    int32_t CursorHeight_ = 0;
};

} // namespace km
