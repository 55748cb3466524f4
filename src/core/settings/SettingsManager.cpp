/*
 * Loads, holds and saves the game's settings as typed fields backed by an INI document.
 * SettingsTable.h is included several times, each time under another KM_SETTING, so one list of
 * rows yields the table, the value list, the reads and the writes. A load parses the built-in
 * defaults and the user's file, brings the file's sections and keys in line with the defaults,
 * then fills the fields from the document. A save runs the other way, from fields to document to
 * disk. The raw and typed accessors work on the document alone, not on the fields.
 */
#include "core/settings/SettingsManager.h"

#include "core/app/AppPaths.h"
#include "core/app/KitLog.h"
#include "core/app/KorvanmereCoreApplication.h"
#include "core/settings/ScreenInfo.h"
#include "core/settings/SettingsText.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace km {

namespace fs = std::filesystem;

namespace {

// The position is the strength and the entry is its factor. GetMouseLookSmoothingStrength and
// GetMouseLookSmoothingFactor convert between the two, so reordering the entries changes what a
// given strength means.
constexpr std::array<float, 6> MouseLookSmoothingTable{0.0f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f};

// Larger than any screen or render target the game can make.
constexpr int32_t MaxScreenDimension = 16384;

// The suffix becomes part of file names, so it holds only these characters.
constexpr size_t MaxSuffixLength = 16;

// The parameter type turns whatever a table row gives as its fallback into a Color32.
Color32 AsColor(Color32 color) { return color; }

// The overload is picked by the type of the value, which lets one macro body serve all five
// setting types.
std::string ToText(const std::string& value) { return value; }
std::string ToText(int32_t value) { return SettingsText::FormatInt(value); }
std::string ToText(bool value) { return SettingsText::FormatBool(value); }
std::string ToText(float value) { return SettingsText::FormatFloat(value); }
std::string ToText(Color32 value) { return SettingsText::ColorToString(value); }

std::string ReadWholeFile(const fs::path& path)
{
    // Binary mode keeps the bytes as they are, line ends included. An empty file is no error: it
    // parses to an empty document, which SyncIniData then fills from the defaults.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("Could not open '" + path.string() + "'");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw std::runtime_error("Could not read '" + path.string() + "'");
    return text;
}

// Throws for a file that cannot be read as well as for one that cannot be parsed, so
// ReadSettingsFile treats a missing backup like a broken one.
IniDocument ParseFile(const fs::path& path) { return IniDocument::Parse(ReadWholeFile(path)); }

// The first `count` UTF-8 characters of the text.
std::string_view FirstCharacters(std::string_view text, size_t count)
{
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Bytes of the form 10xxxxxx continue a character and any other byte starts one. The cut
        // falls where the first surplus character starts, so no sequence is split: for "aéb" and a
        // count of 2 the starts are at 0, 1 and 3, and the result is the first three bytes, "aé".
        if ((byte & 0xC0) != 0x80)
        {
            if (characters == count)
                return text.substr(0, i);
            ++characters;
        }
    }
    return text;
}

// With no dot and no path separator allowed, a suffix can neither add an extension nor lead into
// another folder.
bool IsSuffixCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

} // namespace

// ---------------------------------------------------------------- table

const std::vector<SettingInfo>& SettingsManager::Table()
{
    // The lambda runs once, at the first call. The rows keep the order of SettingsTable.h, and the
    // row counters in Values, LoadSettings and SaveSettings depend on that.
    static const std::vector<SettingInfo> table = [] {
        // The flag names the table uses.
        constexpr uint32_t None = SettingFlags::None;
        constexpr uint32_t Ranged = SettingFlags::Ranged;
        constexpr uint32_t ReadOnly = SettingFlags::ReadOnly;
        constexpr uint32_t Folder = SettingFlags::Folder;
        constexpr uint32_t WeaponSwing = SettingFlags::WeaponSwing;
        (void)None, (void)Ranged, (void)ReadOnly, (void)Folder, (void)WeaponSwing;
        std::vector<SettingInfo> rows;
// The cast has to come before ToText, because the overload is chosen by type: a bare string
// literal would convert to bool rather than to std::string, and a double such as 0.5 would fit
// several overloads equally well.
#define KM_SETTING(N, S, T, D, LO, HI, FB, FL)                                                \
    rows.push_back(SettingInfo{#N, #S, SettingType::T, ToText(static_cast<Setting##T>(D)),            \
                               static_cast<double>(LO), static_cast<double>(HI), AsColor(FB), (FL)});
#include "core/settings/SettingsTable.h"
#undef KM_SETTING
        return rows;
    }();
    return table;
}

// The key in the file can differ from the setting's name: on mobile platforms a row with the
// WeaponSwing flag has a key of its own. Reads and writes of table rows must both go through here,
// or one would miss the value the other stored.
std::string_view SettingsManager::KeyOf(const SettingInfo& info)
{
    if ((info.flags & SettingFlags::WeaponSwing) && KorvanmereCoreApplication::IsMobilePlatform())
        return weaponSwingModeAndroidKey;
    return info.name;
}

std::vector<SettingsManager::SettingValue> SettingsManager::Values() const
{
    const auto& table = Table();
    std::vector<SettingValue> values;
    values.reserve(table.size());
    size_t row = 0;
// The counter and the macro rows advance together, so each info meets the field of the same name.
// The text comes from the fields and not from the document, and read-only settings are included.
#define KM_SETTING(N, S, T, D, LO, HI, FB, FL)                                                \
    {                                                                                                                \
        const SettingInfo& info = table[row++];                                                                      \
        values.push_back({info.name, info.section, KeyOf(info), ToText(N##_)});                                   \
    }
#include "core/settings/SettingsTable.h"
#undef KM_SETTING
    return values;
}

std::optional<std::string> SettingsManager::ValueText(std::string_view name) const
{
    // Values builds a new list for each call and the loop keeps it alive, so the text can be moved
    // out of it. One lookup therefore formats all the settings.
    for (auto& value : Values())
        if (value.name == name)
            return std::move(value.value);
    return std::nullopt;
}

// ---------------------------------------------------------------- load and save

SettingsManager::SettingsManager() { LoadSettings(); }

// Can be called again to reload: the files are read anew and the table's fields are overwritten,
// so changes that were not saved are lost.
void SettingsManager::LoadSettings()
{
    ReadSettingsFile();
    const auto& table = Table();
    size_t row = 0;
// The null pointer is never followed. Its type selects the Read overload that fits the field,
// which the return type alone could not do.
#define KM_SETTING(N, S, T, D, LO, HI, FB, FL)                                                \
    N##_ = Read(table[row++], static_cast<Setting##T*>(nullptr));
#include "core/settings/SettingsTable.h"
#undef KM_SETTING
}

// Read-only rows are skipped, so the document keeps the text it had for them. Only the settings
// file is written; the backup stays as the last load left it.
void SettingsManager::SaveSettings()
{
    const auto& table = Table();
    size_t row = 0;
#define KM_SETTING(N, S, T, D, LO, HI, FB, FL)                                                \
    {                                                                                                                \
        const SettingInfo& info = table[row++];                                                                      \
        if (info.Saved())                                                                                            \
            Write(info, N##_);                                                                                    \
    }
#include "core/settings/SettingsTable.h"
#undef KM_SETTING
    WriteSettingsFile(false);
}

fs::path SettingsManager::PersistentDataPath() { return KorvanmereCoreApplication::PersistentDataPath(); }

void SettingsManager::ReadSettingsFile()
{
    const auto defaults = Resources::LoadText(defaultsIniName);
    if (!defaults)
        throw std::runtime_error("The built-in resource 'defaults.ini' is missing.");
    // Parsed outside the try blocks below: nothing stands behind the defaults, so an error in them
    // ends the load.
    defaultIniData_ = IniDocument::Parse(*defaults);

    const fs::path folder = PersistentDataPath();
    const fs::path userPath = folder / SettingsName(false);
    std::error_code error;
    // A missing file is made from the defaults and then parsed like an old one. If it could not be
    // written, that parse fails and the backup is tried next.
    if (!fs::exists(userPath, error))
    {
        Log::Message("SettingsManager: Creating default ini file");
        CreateDefaultSettingsFile(userPath);
    }
    Log::Message("SettingsManager: " + userPath.string());

    try
    {
        userIniData_ = ParseFile(userPath);
    }
    catch (const std::exception& userError)
    {
        Log::Message("Error parsing settings.ini. Trying backup file.");
        Log::Message(std::string("SettingsManager: ") + userError.what());
        KeepRejectedFile(userPath);
        try
        {
            // The backup holds the document as an earlier load read it, so falling back to it
            // loses only what changed since then.
            userIniData_ = ParseFile(folder / SettingsName(true));
        }
        catch (const std::exception& backupError)
        {
            Log::Message("Error parsing settings backup. Restoring defaults.");
            Log::Message(std::string("SettingsManager: ") + backupError.what());
            CreateDefaultSettingsFile(userPath);
            try
            {
                userIniData_ = ParseFile(userPath);
            }
            catch (const std::exception& defaultsError)
            {
                // The folder cannot hold the file: run on the built-in defaults.
                Log::Error(std::string("SettingsManager: using the built-in defaults. ") + defaultsError.what());
                // A copy, so that later writes to the user document leave the defaults as they are
                // for GetData and SyncIniData.
                userIniData_ = *defaultIniData_;
            }
        }
    }
    Log::Message(fmt::format("Using '{0}' at path '{1}'", SettingsName(false), userPath.string()));

    // The backup must be written before the sync. It then holds the document as it was read,
    // including keys that SyncIniData is about to remove, until the next load replaces it.
    WriteSettingsFile(true);
    SyncIniData();
}

// A failed write is logged and not thrown, so with a folder that cannot be written the settings
// still work in memory.
void SettingsManager::WriteSettingsFile(bool isBackup)
{
    if (!userIniData_)
        return;
    const std::string name = SettingsName(isBackup);
    try
    {
        AtomicFile::Write(PersistentDataPath() / name, userIniData_->ToText());
    }
    catch (const std::exception& e)
    {
        Log::Message(fmt::format("Failed to write {0}: {1}", name, e.what()));
    }
}

void SettingsManager::KeepRejectedFile(const fs::path& userIniPath)
{
    // The file is about to be replaced by the backup or the defaults; a copy
    // keeps the player's hand edits.
    fs::path rejected = userIniPath;
    // += appends to the whole file name, extension included, where / would add a folder level.
    rejected += rejectedExt;
    std::error_code error;
    if (!fs::exists(userIniPath, error))
        return;
    // Only the latest rejected file is kept, as an earlier copy is overwritten. A copy that fails
    // is reported through the error code and logged, so the fallback to the backup goes on.
    if (fs::copy_file(userIniPath, rejected, fs::copy_options::overwrite_existing, error))
        Log::Message(fmt::format("SettingsManager: The rejected settings are kept as '{0}'", rejected.string()));
    else
        Log::Error(fmt::format("SettingsManager: Could not keep the rejected settings as '{0}': {1}",
                               rejected.string(), error.message()));
}

std::string SettingsManager::SettingsName(bool isBackup)
{
    const std::string& suffix = DistributionSuffix();
    // A suffix gives the installation its own settings file, and the backup takes the same name
    // with another extension, so the two always belong together.
    fs::path name = suffix.empty() ? std::string(settingsIniName) : fmt::format(settingsDistIniName, suffix);
    if (isBackup)
        name.replace_extension(settingsBakExt);
    return name.string();
}

void SettingsManager::CreateDefaultSettingsFile(const fs::path& userIniPath)
{
    // The resource's own bytes are written, not ToText of the parsed defaults, so its blank lines
    // and spacing reach the new file.
    const auto bytes = Resources::LoadText(defaultsIniName);
    if (!bytes)
        throw std::runtime_error("The built-in resource 'defaults.ini' is missing.");
    try
    {
        AtomicFile::Write(userIniPath, *bytes);
    }
    catch (const std::exception& e)
    {
        Log::Message(fmt::format("Failed to write {0}: {1}", userIniPath.filename().string(), e.what()));
        // The caller is not told. ReadSettingsFile notices when it parses this path, and takes its
        // next fallback.
        return;
    }
    Log::Message(fmt::format("Creating new '{0}' at path '{1}'", SettingsName(false), userIniPath.string()));
}

// ---------------------------------------------------------------- sync

void SettingsManager::SyncIniData()
{
    if (!defaultIniData_ || !userIniData_)
        return;
    // Sections come before keys: after these two calls each default section stands in the user
    // document, which is why the loop uses the result of FindSection without a null test.
    AddSections(*defaultIniData_, *userIniData_);
    RemoveSections(*defaultIniData_, *userIniData_);
    for (const auto& section : defaultIniData_->Sections())
    {
        IniDocument::Section* user = userIniData_->FindSection(section.name);
        AddSettings(section, *user);
        RemoveSettings(section, *user);
    }
    // Written even when nothing was added or removed; this is also what replaces a rejected
    // settings file once the backup has been loaded.
    WriteSettingsFile(false);
}

void SettingsManager::AddSections(const IniDocument& src, IniDocument& dst)
{
    for (const auto& section : src.Sections())
    {
        if (dst.FindSection(section.name))
            continue;
        Log::Message("SettingsManager: Adding section " + section.name);
        // The new section is empty and has no comments; AddSettings puts the default keys into it
        // afterwards.
        dst.AddSection(section.name);
    }
}

void SettingsManager::RemoveSections(const IniDocument& src, IniDocument& dst)
{
    // The names are copied first, because erasing a section shifts the vector that the loop walks,
    // and the names inside it too.
    std::vector<std::string> extra;
    for (const auto& section : dst.Sections())
        if (!src.FindSection(section.name))
            extra.push_back(section.name);
    for (const auto& name : extra)
    {
        Log::Message("SettingsManager: Removing section " + name);
        dst.RemoveSection(name);
    }
}

void SettingsManager::AddSettings(const IniDocument::Section& srcSection, IniDocument::Section& dstSection)
{
    for (const auto& key : srcSection.keys)
    {
        if (dstSection.FindKey(key.name))
            continue;
        Log::Message("SettingsManager: Adding setting " + key.name);
        // The whole key is copied, so a new setting arrives with its comments as well as its
        // default value.
        dstSection.keys.push_back(key);
    }
}

void SettingsManager::RemoveSettings(const IniDocument::Section& srcSection, IniDocument::Section& dstSection)
{
    // Collected first for the same reason as in RemoveSections. A renamed setting counts as one
    // removed and one added, so the user's old value is not carried over to the new name.
    std::vector<std::string> extra;
    for (const auto& key : dstSection.keys)
        if (!srcSection.FindKey(key.name))
            extra.push_back(key.name);
    for (const auto& name : extra)
    {
        Log::Message("SettingsManager: Removing setting " + name);
        dstSection.RemoveKey(name);
    }
}

// ---------------------------------------------------------------- distribution suffix

const std::string& SettingsManager::DistributionSuffix()
{
    // Read on first use and then kept, an empty suffix included, so the file names stay the same
    // through later loads.
    if (!distributionSuffix_)
        distributionSuffix_ = ReadDistributionSuffix();
    return *distributionSuffix_;
}

std::string SettingsManager::ReadDistributionSuffix()
{
    try
    {
        const fs::path path = AppPaths::DataPath() / distributionSuffixFileName;
        std::error_code error;
        if (!fs::exists(path, error))
            return {};
        const std::string text = ReadWholeFile(path);
        // The cut comes before the check, so characters after the sixteenth are ignored and cannot
        // cause a rejection. The view points into text, which is why the result is returned as a
        // new string.
        const std::string_view suffix = FirstCharacters(SettingsText::Trim(text), MaxSuffixLength);
        if (!std::all_of(suffix.begin(), suffix.end(), IsSuffixCharacter))
        {
            Log::Warning("Ignoring the distribution suffix in 'dist.suf': it may hold only letters, digits, '-' and '_'.");
            return {};
        }
        return std::string(suffix);
    }
    catch (const std::exception& e)
    {
        KitLog::LogMessage(fmt::format("Exception loading distribution suffix. {0}", e.what()));
        return {};
    }
}

// ---------------------------------------------------------------- raw access

std::optional<std::string> SettingsManager::GetData(std::string_view sectionName, std::string_view valueName) const
{
    // The document is chosen by section and not by key: once the user's document has the section,
    // a key missing from it gives no value even if the defaults hold one. SyncIniData fills such
    // gaps at load.
    const IniDocument* document = nullptr;
    if (userIniData_ && userIniData_->FindSection(sectionName))
        document = &*userIniData_;
    else if (defaultIniData_)
        document = &*defaultIniData_;
    else
        throw std::runtime_error("GetData() could not find settings.ini or defaults.ini.");
    const IniDocument::Section* section = document->FindSection(sectionName);
    if (!section)
        throw std::runtime_error(fmt::format("Section '{0}' is in neither settings.ini nor defaults.ini.", sectionName));
    if (const IniDocument::Key* key = section->FindKey(valueName))
        return key->value;
    return std::nullopt;
}

void SettingsManager::SetData(std::string_view sectionName, std::string_view valueName, std::string_view valueData)
{
    // Only a section that already exists can be written to, while a missing key is appended. The
    // change stays in memory until WriteSettingsFile runs.
    IniDocument::Section* section = userIniData_ ? userIniData_->FindSection(sectionName) : nullptr;
    if (!section)
        throw std::runtime_error(fmt::format("Failed to SetData() for value {0}.", valueName));
    section->SetValue(valueName, valueData);
}

// ---------------------------------------------------------------- typed reads

namespace {

// Turns a missing value into an exception, so the typed reads handle it in the same catch as
// malformed text. The reference points into the argument; for a temporary it lasts to the end of
// the full expression, which covers the parse.
const std::string& Present(const std::optional<std::string>& value)
{
    if (!value)
        throw SettingValueError("The value is missing.");
    return *value;
}

} // namespace

std::string SettingsManager::GetString(std::string_view sectionName, std::string_view valueName) const
{
    // A missing key reads as empty text without a warning. A missing section is not caught here,
    // so the exception from GetData reaches the caller, unlike in the other typed reads.
    return GetData(sectionName, valueName).value_or(std::string());
}

int32_t SettingsManager::GetInt(std::string_view sectionName, std::string_view valueName) const
{
    try
    {
        return SettingsText::ParseInt(Present(GetData(sectionName, valueName)));
    }
    catch (const std::exception& e)
    {
        Log::Warning(fmt::format("GetInt() could not read value [{0}]{1}. Returning 0. The exception was '{2}'.",
                                 sectionName, valueName, e.what()));
        return 0;
    }
}

int32_t SettingsManager::GetInt(std::string_view sectionName, std::string_view valueName, int32_t min, int32_t max) const
{
    try
    {
        // A readable number outside the range moves to the nearer end, while a missing or
        // unreadable one becomes min. With a range of 2 to 5, 9 gives 5 and unreadable text gives
        // 2.
        return std::clamp(SettingsText::ParseInt(Present(GetData(sectionName, valueName))), min, max);
    }
    catch (const std::exception& e)
    {
        Log::Warning(fmt::format("GetInt() could not read value [{0}]{1}. Returning {2}. The exception was '{3}'.",
                                 sectionName, valueName, min, e.what()));
        return min;
    }
}

bool SettingsManager::GetBool(std::string_view sectionName, std::string_view valueName) const
{
    try
    {
        return SettingsText::ParseBool(Present(GetData(sectionName, valueName)));
    }
    catch (const std::exception& e)
    {
        Log::Warning(fmt::format("GetBool() could not read value [{0}]{1}. Returning False. The exception was '{2}'.",
                                 sectionName, valueName, e.what()));
        return false;
    }
}

float SettingsManager::GetFloat(std::string_view sectionName, std::string_view valueName) const
{
    try
    {
        return SettingsText::ParseFloat(Present(GetData(sectionName, valueName)));
    }
    catch (const std::exception& e)
    {
        Log::Warning(fmt::format("GetFloat() could not read value [{0}]{1}. Returning 0. The exception was '{2}'.",
                                 sectionName, valueName, e.what()));
        return 0.0f;
    }
}

float SettingsManager::GetFloat(std::string_view sectionName, std::string_view valueName, float min, float max) const
{
    try
    {
        // std::clamp requires that min does not exceed max, so a ranged row must list its limits
        // in that order.
        return std::clamp(SettingsText::ParseFloat(Present(GetData(sectionName, valueName))), min, max);
    }
    catch (const std::exception& e)
    {
        Log::Warning(fmt::format("GetFloat() could not read value [{0}]{1}. Returning {2}. The exception was '{3}'.",
                                 sectionName, valueName, SettingsText::FormatFloat(min), e.what()));
        return min;
    }
}

Color32 SettingsManager::GetColor(std::string_view sectionName, std::string_view valueName, Color32 defaultColor) const
{
    try
    {
        return SettingsText::StringToColor(Present(GetData(sectionName, valueName)));
    }
    catch (const std::exception& e)
    {
        Log::Warning(fmt::format("GetColor() could not read value [{0}]{1}. Returning {2}. The exception was '{3}'.",
                                 sectionName, valueName, SettingsText::ColorToString(defaultColor), e.what()));
        return defaultColor;
    }
}

// ---------------------------------------------------------------- typed writes

void SettingsManager::SetString(std::string_view s, std::string_view k, std::string_view value) { SetData(s, k, value); }
// The document holds only text, so these format the value first. A missing section makes them
// throw, by way of SetData.
void SettingsManager::SetInt(std::string_view s, std::string_view k, int32_t value) { SetData(s, k, SettingsText::FormatInt(value)); }
void SettingsManager::SetBool(std::string_view s, std::string_view k, bool value) { SetData(s, k, SettingsText::FormatBool(value)); }
void SettingsManager::SetFloat(std::string_view s, std::string_view k, float value) { SetData(s, k, SettingsText::FormatFloat(value)); }
void SettingsManager::SetColor(std::string_view s, std::string_view k, Color32 value) { SetData(s, k, SettingsText::ColorToString(value)); }

// ---------------------------------------------------------------- table rows

std::string SettingsManager::Read(const SettingInfo& info, std::string*) const
{
    std::string value = GetString(info.section, KeyOf(info));
    // Folder settings are resolved against the base folder on a portable install only. An empty
    // value stays empty and does not become the base folder itself.
    if ((info.flags & SettingFlags::Folder) && !value.empty() && KorvanmereCoreApplication::IsPortableInstall())
        value = GetFullPath(AppPaths::BaseFolder(), value);
    return value;
}

int32_t SettingsManager::Read(const SettingInfo& info, int32_t*) const
{
    // The table holds the limits as doubles for all types, and a double holds any int32_t exactly,
    // so the casts lose nothing for whole limits. Rows that are not ranged ignore them.
    if (info.Ranged())
        return GetInt(info.section, KeyOf(info), static_cast<int32_t>(info.min), static_cast<int32_t>(info.max));
    return GetInt(info.section, KeyOf(info));
}

bool SettingsManager::Read(const SettingInfo& info, bool*) const { return GetBool(info.section, KeyOf(info)); }

float SettingsManager::Read(const SettingInfo& info, float*) const
{
    if (info.Ranged())
        return GetFloat(info.section, KeyOf(info), static_cast<float>(info.min), static_cast<float>(info.max));
    return GetFloat(info.section, KeyOf(info));
}

Color32 SettingsManager::Read(const SettingInfo& info, Color32*) const
{
    // Colours have no range; a missing or unreadable one takes the row's own fallback instead.
    return GetColor(info.section, KeyOf(info), info.fallback);
}

void SettingsManager::Write(const SettingInfo& info, const std::string& value)
{
    // The reverse of the folder step in Read: with the base /games/km, "/games/km/Mods" is stored
    // as "Mods", so the entry still fits after the whole folder has been moved.
    if ((info.flags & SettingFlags::Folder) && KorvanmereCoreApplication::IsPortableInstall())
        SetString(info.section, KeyOf(info), GetPortablePath(AppPaths::BaseFolder(), value));
    else
        SetString(info.section, KeyOf(info), value);
}

void SettingsManager::Write(const SettingInfo& info, int32_t value) { SetInt(info.section, KeyOf(info), value); }
void SettingsManager::Write(const SettingInfo& info, bool value) { SetBool(info.section, KeyOf(info), value); }
void SettingsManager::Write(const SettingInfo& info, float value) { SetFloat(info.section, KeyOf(info), value); }
void SettingsManager::Write(const SettingInfo& info, Color32 value) { SetColor(info.section, KeyOf(info), value); }

// ---------------------------------------------------------------- static helpers

void SettingsManager::SetScreenResolution(int32_t width, int32_t height, bool isFullscreen)
{
    SetScreenResolution(width, height, isFullscreen ? FullScreenMode::FullScreenWindow : FullScreenMode::Windowed);
}

void SettingsManager::SetScreenResolution(int32_t width, int32_t height, FullScreenMode fullscreenMode)
{
    // Full screen fits the display (headless: the screen); a window fits
    // inside the display, when there is one.
    const std::optional<ScreenInfo::Size> display = ScreenInfo::DisplaySize();
    const ScreenInfo::Size screen = ScreenInfo::DisplayOrScreenSize();
    const int32_t screenWidth = screen.width;
    const int32_t screenHeight = screen.height;
    // Guards the divisions by the screen's sides further down, as the engine's screen may report a
    // zero size.
    const bool screenKnown = screenWidth > 0 && screenHeight > 0;

    // A size that no screen can show (0 x 0 stands for "the screen's size").
    if (width <= 0 || height <= 0 || width > MaxScreenDimension || height > MaxScreenDimension)
    {
        // With no screen size to put in its place, a size that cannot be used is dropped and Apply
        // is not called, so the current resolution stays.
        if (!screenKnown)
        {
            Log::Warning(fmt::format("Cannot apply resolution {0} x {1}: the screen size is unknown", width, height));
            return;
        }
        Log::Message(fmt::format("Resolution {0} x {1} cannot be shown; using the screen size {2} x {3}", width,
                                 height, screenWidth, screenHeight));
        width = screenWidth;
        height = screenHeight;
    }

    const bool window = fullscreenMode == FullScreenMode::Windowed || fullscreenMode == FullScreenMode::MaximizedWindow;
    // On mobile platforms the windowed modes take the other branch too, because there the window
    // has to have the display's shape.
    if (window && !ScreenInfo::WindowIsTheDisplay())
    {
        // A window on a desktop opens at the size asked for; one larger than
        // the display is made smaller to fit inside it, keeping its shape.
        if (display && (width > screenWidth || height > screenHeight))
        {
            // The smaller ratio makes both sides fit. For 2560 x 1080 on a display of 1920 x 1080
            // the ratios are 0.75 and 1, so the window opens at 1920 x 810.
            const float scale = std::min(static_cast<float>(screenWidth) / static_cast<float>(width),
                                         static_cast<float>(screenHeight) / static_cast<float>(height));
            // The clamp keeps rounding from leaving the display or reaching zero: 16384 x 1 on a
            // display 1920 wide has a scale of about 0.12, so its height would round to 0 and is
            // held at 1.
            const int32_t fittedWidth = std::clamp(Mathf::RoundToInt(static_cast<float>(width) * scale), 1, screenWidth);
            const int32_t fittedHeight =
                std::clamp(Mathf::RoundToInt(static_cast<float>(height) * scale), 1, screenHeight);
            Log::Message(fmt::format("A window of {0} x {1} is larger than the display of {2} x {3}; it opens at "
                                     "{4} x {5}",
                                     width, height, screenWidth, screenHeight, fittedWidth, fittedHeight));
            width = fittedWidth;
            height = fittedHeight;
        }
    }
    else if (screenKnown)
    {
        // The request is turned to the screen's orientation before the shapes are compared. On a
        // 1080 x 2400 screen, 1280 x 720 becomes 720 x 1280, and the step below then makes it 720
        // x 1600.
        if ((width > height && screenHeight > screenWidth) || (height > width && screenWidth > screenHeight))
        {
            Log::Message(fmt::format("Switching {0} and {1}", width, height));
            std::swap(width, height);
        }
        const float screenAspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
        const float requestedAspect = static_cast<float>(width) / static_cast<float>(height);
        // The tolerance lets near matches through: 1366 x 768 on a 1920 x 1080 screen differs by
        // about 0.001 and stays as it is.
        if (std::fabs(screenAspect - requestedAspect) > 0.01f)
        {
            // One side grows and neither shrinks. On a 1920 x 1080 screen, 2560 x 1080 becomes
            // 2560 x 1440, and 1024 x 768 becomes 1365 x 768.
            if (screenAspect < requestedAspect)
                height = Mathf::RoundToInt(static_cast<float>(width) / screenAspect);
            else
                width = Mathf::RoundToInt(screenAspect * static_cast<float>(height));
        }
    }
    ScreenInfo::Apply(width, height, fullscreenMode);
}

std::vector<float> SettingsManager::GetMouseLookSmoothingFactors()
{
    return std::vector<float>(MouseLookSmoothingTable.begin(), MouseLookSmoothingTable.end());
}

int32_t SettingsManager::GetMouseLookSmoothingStrength(float factor)
{
    // The exact comparison suits factors taken from the table itself: 0.5f gives 3. A value
    // between two entries, such as 0.55f, matches none and gives 0.
    for (size_t i = 0; i < MouseLookSmoothingTable.size(); ++i)
        if (MouseLookSmoothingTable[i] == factor)
            return static_cast<int32_t>(i);
    return 0;
}

float SettingsManager::GetMouseLookSmoothingFactor(int32_t index)
{
    // Callers pass 0 to 5; anything else is held to the table's ends.
    const auto i = static_cast<size_t>(std::clamp<int32_t>(index, 0, static_cast<int32_t>(MouseLookSmoothingTable.size()) - 1));
    // Index 3 gives 0.5, -1 gives 0.0 and 9 gives 0.7.
    return MouseLookSmoothingTable[i];
}

std::string SettingsManager::GetFullPath(const fs::path& basePath, const std::string& path)
{
    if (path.empty() || fs::path(path).is_absolute())
        return path;
    // lexically_normal works on the text alone, so the path need not exist: the base /games/km
    // with "../shared" gives /games/shared.
    return fs::absolute(basePath / path).lexically_normal().string();
}

std::string SettingsManager::GetPortablePath(const fs::path& basePath, const std::string& path)
{
    if (path.empty())
        return path;
    const fs::path target = fs::path(path).lexically_normal();
    // A relative path is already in the form that GetFullPath resolves, so it is returned as
    // given.
    if (!target.is_absolute())
        return path;
    fs::path base = fs::absolute(basePath).lexically_normal();
    // A base that ends in a separator, such as "/games/km/", has an empty last element, and
    // parent_path reduces it to "/games/km". A root has no file name either, but must stay whole.
    if (!base.has_filename() && base != base.root_path())
        base = base.parent_path();
    const fs::path relative = target.lexically_relative(base);
    // An empty result means that no relative path exists, as between two Windows drives, and a
    // leading ".." means that the target lies outside the base; both keep the absolute path. The
    // whole first element is compared, so a folder named "..data" still counts as inside.
    if (relative.empty() || *relative.begin() == "..")
        return path;
    return relative.string();
}

Color32 SettingsManager::StringToColor(std::string_view colorStr) { return SettingsText::StringToColor(colorStr); }

std::string SettingsManager::ColorToString(Color32 color) { return SettingsText::ColorToString(color); }

} // namespace km
