/*
 * Exercises the settings from the files on disk to the screen they configure. Constructing a
 * SettingsManager does the whole load: it finds the folder, creates, repairs or syncs the INI
 * file, writes the backup and reads the values, while setters change memory until SaveSettings
 * writes them out. The tests therefore prepare files first, start a log capture, then construct
 * the manager and inspect values, files and messages. The later part covers path forms, fitting a
 * requested resolution to a display through replaceable handlers, and the mouse smoothing table.
 */
#include "core/settings/SettingsManager.h"

#include "engine/AtomicFile.h"
#include "engine/render/Screen.h"

#include "core/app/AppFolderFixture.h"
#include "core/app/KorvanmereCoreApplication.h"
#include "core/settings/IniDocument.h"
#include "core/settings/ScreenInfo.h"
#include "core/settings/StartupScreen.h"
#include "engine/math/Color.h"
#include "engine/platform/Window.h"
#include "fixtures/LogCapture.h"

#include <fmt/format.h>
#include <optional>
#include <set>
#include <tuple>

namespace km {
namespace {

namespace fs = std::filesystem;

// Reads the defaults from the source tree, so the tests follow the real file and a change to it is
// checked against the settings table.
std::string SourceDefaults()
{
    return fixtures::AppFolderFixture::ReadFile(fs::path(KM_SOURCE_DIR) / "assets" / "Resources" / "defaults.ini");
}

class Settings : public fixtures::AppFolderFixture
{
protected:
    // The manager takes its defaults from this resource, so it has to be registered before a test
    // constructs one. Registering the name again, as one test below does, puts another text in its
    // place.
    Settings() { Resources::RegisterText("defaults.ini", SourceDefaults()); }

    fs::path Folder() const { return DefaultFolder(); }
    fs::path UserFile() const { return Folder() / "settings.ini"; }
    fs::path BackupFile() const { return Folder() / "settings.bak"; }

    // Writes a settings file made of the defaults with some values replaced.
    void WriteUserFile(const std::vector<std::tuple<std::string, std::string, std::string>>& values)
    {
        IniDocument doc = IniDocument::Parse(SourceDefaults());
        // The section has to exist in the defaults, as the pointer is used unchecked. A key the
        // section lacks would be appended.
        for (const auto& [section, key, value] : values)
            doc.FindSection(section)->SetValue(key, value);
        WriteFile(UserFile(), doc.ToText());
    }

    // Looks at the text on disk, not at a manager's memory, which is how the tests tell a value
    // that was loaded from one that was saved. An empty path means the usual user file.
    std::string FileValue(const std::string& section, const std::string& key, const fs::path& file = {}) const
    {
        const IniDocument doc = IniDocument::Parse(ReadFile(file.empty() ? UserFile() : file));
        const std::string* value = doc.Value(section, key);
        // A marker rather than an empty string, since an empty value is legal and has to stay
        // distinguishable from an absent key.
        return value ? *value : "<missing>";
    }

    static bool HasWarnings(const fixtures::LogCapture& capture)
    {
        for (const auto& entry : capture.Entries())
            if (entry.type == LogType::Warning)
                return true;
        return false;
    }
};

TEST_F(Settings, FirstStartCopiesTheDefaultsAndWritesTheBackup)
{
    // The capture has to exist before the manager, because the messages of interest are logged
    // during construction.
    fixtures::LogCapture capture;
    SettingsManager settings;

    const std::string path = UserFile().string();
    std::vector<std::string> messages;
    for (const auto& entry : capture.Entries())
        messages.push_back(entry.message);
    // The whole list is compared in order, so one additional message on a first start fails the
    // test too.
    const std::vector<std::string> expected{
        "SettingsManager: Creating default ini file",
        "Creating new 'settings.ini' at path '" + path + "'",
        "SettingsManager: " + path,
        "Using 'settings.ini' at path '" + path + "'",
    };
    EXPECT_EQ(messages, expected);

    // The files are written through ToText, so they match the parsed and rewritten defaults and
    // not necessarily the raw bytes of the resource.
    const std::string normalised = IniDocument::Parse(SourceDefaults()).ToText();
    EXPECT_EQ(ReadFile(UserFile()), normalised);
    EXPECT_EQ(ReadFile(BackupFile()), normalised);
    for (const auto& value : settings.Values())
    {
        const SettingInfo* info = nullptr;
        for (const auto& row : SettingsManager::Table())
            if (value.name == row.name)
                info = &row;
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(value.value, info->defaultText) << value.name;
    }
}

TEST_F(Settings, DefaultsResourceHoldsExactlyTheTableWithComments)
{
    const IniDocument defaults = IniDocument::Parse(SourceDefaults());
    std::vector<std::string> tableSections;
    // Consecutive rows of one section collapse into one name. If the table split a section into
    // two runs, its name would appear twice here and could not match the file, whose parser
    // refuses repeated sections.
    for (const auto& row : SettingsManager::Table())
        if (tableSections.empty() || tableSections.back() != row.section)
            tableSections.push_back(row.section);
    std::vector<std::string> fileSections;
    for (const auto& section : defaults.Sections())
        fileSections.push_back(section.name);
    EXPECT_EQ(fileSections, tableSections);

    size_t fileKeys = 0;
    for (const auto& section : defaults.Sections())
        for (const auto& key : section.keys)
        {
            ++fileKeys;
            EXPECT_FALSE(key.comments.empty()) << key.name;
        }
    for (const auto& row : SettingsManager::Table())
    {
        const std::string* value = defaults.Value(row.section, row.name);
        ASSERT_NE(value, nullptr) << row.name;
        EXPECT_EQ(*value, row.defaultText) << row.name;
    }
    EXPECT_NE(defaults.Value("Controls", "WeaponSwingModeAndroid"), nullptr);
    // The extra key is WeaponSwingModeAndroid, which is stored beside WeaponSwingMode but shares
    // its setting, so it has no row of its own.
    EXPECT_EQ(fileKeys, SettingsManager::Table().size() + 1);

    fixtures::LogCapture capture;
    SettingsManager settings;
    // A default that is unreadable for its type would show up here as a load warning.
    EXPECT_FALSE(HasWarnings(capture));
}

TEST_F(Settings, TableListsEverySettingOnce)
{
    const auto& table = SettingsManager::Table();
    EXPECT_EQ(table.size(), 171u);
    std::set<std::string> names;
    for (const auto& row : table)
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
    SettingsManager settings;
    EXPECT_EQ(settings.Values().size(), table.size());
    settings.SetFieldOfView(99);
    // ValueText follows the setter at once, with no save in between; an unknown name gives nullopt
    // rather than an empty text.
    EXPECT_EQ(settings.ValueText("FieldOfView"), "99");
    EXPECT_EQ(settings.ValueText("NoSuchSetting"), std::nullopt);
}

TEST_F(Settings, UnreadableFileFallsBackToTheBackupAndIsRepaired)
{
    WriteUserFile({{"Video", "FieldOfView", "90"}});
    { SettingsManager first; } // the backup now holds 90
    // One line without "=" makes the parser refuse the whole file, so the 90 in it can come only
    // from the backup.
    const std::string handEdited = ReadFile(UserFile()) + "this line is not a setting\n";
    WriteFile(UserFile(), handEdited);

    fixtures::LogCapture capture;
    SettingsManager settings;
    EXPECT_TRUE(capture.Contains("Error parsing settings.ini. Trying backup file."));
    EXPECT_FALSE(capture.Contains("Restoring defaults"));
    EXPECT_EQ(settings.FieldOfView(), 90);
    EXPECT_EQ(FileValue("Video", "FieldOfView"), "90");
    // Repair means that the user file is written again from the backup, so the two are equal
    // afterwards.
    EXPECT_EQ(ReadFile(UserFile()), ReadFile(BackupFile()));
    // The rejected file is kept whole beside the repaired one.
    EXPECT_EQ(ReadFile(Folder() / "settings.ini.rejected"), handEdited);
    EXPECT_TRUE(capture.Contains("settings.ini.rejected"));
}

TEST_F(Settings, BothFilesUnreadableGiveTheDefaults)
{
    // Each text breaks a different parser rule: a key given twice here, an empty section name in
    // the backup. With neither usable, FieldOfView returns to its default of 65 instead of 90 or
    // 91.
    WriteFile(UserFile(), "[Video]\nFieldOfView = 90\nFieldOfView = 91\n");
    WriteFile(BackupFile(), "[]\n");
    fixtures::LogCapture capture;
    SettingsManager settings;
    EXPECT_EQ(ReadFile(Folder() / "settings.ini.rejected"), "[Video]\nFieldOfView = 90\nFieldOfView = 91\n");
    EXPECT_TRUE(capture.Contains("Error parsing settings.ini. Trying backup file."));
    EXPECT_TRUE(capture.Contains("Error parsing settings backup. Restoring defaults."));
    EXPECT_EQ(settings.FieldOfView(), 65);
    const std::string normalised = IniDocument::Parse(SourceDefaults()).ToText();
    EXPECT_EQ(ReadFile(UserFile()), normalised);
    EXPECT_EQ(ReadFile(BackupFile()), normalised);
}

// One value as written in the file and the text the manager reports for it after loading.
struct LoadCase
{
    const char* section;
    const char* key;
    const char* text;
    const char* loaded;
    const char* warning; // a text the load warning holds, or nullptr for none
};

TEST_F(Settings, ValuesAreClampedOrReplacedWhenLoaded)
{
    // Two different outcomes are covered. A readable number outside its range is moved to the
    // nearest limit in silence, as 200 becomes 120 and 30 becomes 60. Text that does not read as
    // the type logs a warning and loads the value the warning names. Booleans accept True and
    // False in either case but not "yes" or "on", and "1e3" is no integer. Where a value such as
    // -3 or 99 comes back unchanged, the setting is not limited there.
    const LoadCase cases[] = {
        {"Video", "FieldOfView", "200", "120", nullptr},
        {"Video", "FieldOfView", "30", "60", nullptr},
        {"Video", "RetroRenderingMode", "5", "2", nullptr},
        {"Video", "TargetFrameRate", "fast", "0", "GetInt() could not read value [Video]TargetFrameRate. Returning 0."},
        {"Video", "DungeonShadowDistance", "far", "0.1", "GetFloat() could not read value [Video]DungeonShadowDistance. Returning 0.1."},
        {"Video", "PostProcessingInRetroMode", "99", "99", nullptr},
        {"Video", "ResolutionWidth", "-3", "-3", nullptr},
        {"Video", "VSync", "TRUE", "True", nullptr},
        {"Video", "VSync", "yes", "False", "GetBool() could not read value [Video]VSync. Returning False."},
        {"Effects", "MotionBlurSampleCount", "2", "4", nullptr},
        {"Effects", "MotionBlurSampleCount", "64", "32", nullptr},
        {"Effects", "AntialiasingMethod", "7", "3", nullptr},
        {"Effects", "BloomThreshold", "", "0.1", "GetFloat() could not read value [Effects]BloomThreshold"},
        {"Effects", "BloomEnable", "on", "False", "GetBool()"},
        {"Effects", "VignetteIntensity", "0.5", "0.5", nullptr},
        {"GUI", "ShopQualityHUDDelay", "0", "1", nullptr},
        {"GUI", "QuestRumorWeight", "500", "100", nullptr},
        {"GUI", "LargeHUDUndockedScale", "0.1", "0.25", nullptr},
        {"GUI", "InteractionModeIcon", "NONE", "NONE", nullptr},
        {"Controls", "MouseLookSmoothingFactor", "1.5", "0.9", nullptr},
        {"Controls", "JoystickDeadzone", "0", "0.001", nullptr},
        {"Controls", "WeaponAttackThreshold", "2", "1", nullptr},
        {"Map", "ExteriorMapDefaultZoomLevel", "40", "31", nullptr},
        {"Startup", "StartCellX", "0", "2", nullptr},
        {"Startup", "StartCellX", "999", "997", nullptr},
        {"Startup", "StartCellY", "600", "497", nullptr},
        {"Experimental", "TerrainDistance", "0", "1", nullptr},
        {"Experimental", "TerrainDistance", "9", "4", nullptr},
        {"Experimental", "AssetCacheThreshold", "500", "120", nullptr},
        {"Experimental", "AssetCacheThreshold", "1e3", "0", "GetInt() could not read value [Experimental]AssetCacheThreshold. Returning 0."},
        {"Enhancements", "LoiterLimitInHours", "-5", "-5", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + " = " + c.text);
        // The file is rebuilt from the defaults each time, so exactly one value is unusual and a
        // warning can only concern that one.
        WriteUserFile({{c.section, c.key, c.text}});
        fixtures::LogCapture capture;
        SettingsManager settings;
        EXPECT_EQ(settings.ValueText(c.key), c.loaded);
        if (c.warning)
            EXPECT_TRUE(capture.Contains(LogType::Warning, c.warning));
        else
            EXPECT_FALSE(HasWarnings(capture));
    }
}

TEST_F(Settings, OutOfRangeValueStaysInTheFileUntilTheNextSave)
{
    // One value of each kind: a clamped number that is saved again, a clamped number and an
    // unreadable boolean that are never saved, and a boolean in unusual case.
    WriteUserFile({{"Video", "FieldOfView", "200"},
                   {"Map", "ExteriorMapDefaultZoomLevel", "40"},
                   {"Map", "AutomapDisableMicroMap", "not a bool"},
                   {"Video", "VSync", "TRUE"}});
    SettingsManager settings;
    EXPECT_EQ(settings.FieldOfView(), 120);
    // Loading clamps in memory only. A file edited by hand keeps its 200 until something calls
    // SaveSettings.
    EXPECT_EQ(FileValue("Video", "FieldOfView"), "200");

    settings.SaveSettings();
    EXPECT_EQ(FileValue("Video", "FieldOfView"), "120");
    // Saving writes the normal spelling of the value, not the text that was read.
    EXPECT_EQ(FileValue("Video", "VSync"), "True");
    // The read-only map keys keep whatever text they hold.
    EXPECT_EQ(settings.ExteriorMapDefaultZoomLevel(), 31.0f);
    EXPECT_EQ(FileValue("Map", "ExteriorMapDefaultZoomLevel"), "40");
    EXPECT_EQ(FileValue("Map", "AutomapDisableMicroMap"), "not a bool");
}

TEST_F(Settings, SetOutsideTheRangeIsSavedAndClampedAtTheNextLoad)
{
    {
        SettingsManager settings;
        // The setter stores 800 as given. The limit of 497 is applied by the load code alone, so a
        // caller sees 800 until the next start.
        settings.SetStartCellY(800);
        settings.SetSoundVolume(0.25f);
        settings.SaveSettings();
        EXPECT_EQ(settings.StartCellY(), 800);
    }
    EXPECT_EQ(FileValue("Startup", "StartCellY"), "800");
    EXPECT_EQ(FileValue("Controls", "SoundVolume"), "0.25");
    SettingsManager reloaded;
    EXPECT_EQ(reloaded.StartCellY(), 497);
    // Exact comparison is fine for 0.25, which a float holds without rounding.
    EXPECT_EQ(reloaded.SoundVolume(), 0.25f);
}

TEST_F(Settings, ColoursReadEitherCaseAndFallBackWhenShort)
{
    // The first colour is complete but in lower case; the other two have seven and five digits,
    // where eight are needed for RGBA.
    WriteUserFile({{"GUI", "ToolTipBackgroundColor", "102030a0"}, {"GUI", "ToolTipTextColor", "E6E6C8F"}, {"Map", "AutomapShopColor", "00000"}});
    fixtures::LogCapture capture;
    SettingsManager settings;
    // Two hex digits per channel: 10, 20, 30 and a0 are 16, 32, 48 and 160.
    EXPECT_EQ(settings.ToolTipBackgroundColor(), Color32(16, 32, 48, 160));
    EXPECT_EQ(settings.ToolTipTextColor(), DefaultColors::KorvanmereCoreDefaultToolTipTextColor);
    EXPECT_EQ(settings.AutomapShopColor(), DefaultColors::KorvanmereDefaultShopAutomapColor);
    // The warning gives the fallback in the same eight-digit form the file uses, followed by the
    // reason for the refusal.
    EXPECT_TRUE(capture.Contains(LogType::Warning,
                                 "GetColor() could not read value [GUI]ToolTipTextColor. Returning E6E6C8FF. The exception "
                                 "was 'Color must be in 32-bit RGBA format, e.g. black is 000000FF.'."));
    EXPECT_TRUE(capture.Contains(LogType::Warning, "[Map]AutomapShopColor. Returning BE5518FF."));
    settings.SaveSettings();
    // Saving repairs the file: hex digits come out in upper case, and the short text is replaced
    // by the fallback that was loaded.
    EXPECT_EQ(FileValue("GUI", "ToolTipBackgroundColor"), "102030A0");
    EXPECT_EQ(FileValue("GUI", "ToolTipTextColor"), "E6E6C8FF");
}

TEST_F(Settings, DefaultColoursSurviveTheFourFloatForm)
{
    // Each channel goes from a byte to a fraction and back, for example 190 to about 0.745 and
    // again to 190. A conversion that cut off instead of rounding could lose one step and turn a
    // default into a slightly different colour.
    for (Color32 c : {DefaultColors::KorvanmereCoreDefaultToolTipBackgroundColor, DefaultColors::KorvanmereCoreDefaultToolTipTextColor,
                      DefaultColors::KorvanmereDefaultTempleAutomapColor, DefaultColors::KorvanmereDefaultShopAutomapColor,
                      DefaultColors::KorvanmereDefaultTavernAutomapColor, DefaultColors::KorvanmereDefaultHouseAutomapColor,
                      DefaultColors::KorvanmereDefaultMicMapInnerQoLColor, DefaultColors::KorvanmereDefaultMicMapBorderQoLColor})
        EXPECT_EQ(Color(c).ToColor32(), c);
    EXPECT_EQ(SettingsManager::ColorToString(DefaultColors::KorvanmereDefaultMicMapBorderQoLColor), "FAB403FF");
}

TEST_F(Settings, FolderWithEqualsSignAndNonAsciiLettersReadsBackWhole)
{
    // The path holds what an INI reader might trip over: an "=" that must not split the value
    // again, a ";" that must not start a comment, and letters of more than one byte.
    const std::string folder = "/games/data=old/Ülvikø; copy";
    {
        SettingsManager settings;
        settings.SetMyKorvanmerePath(folder);
        settings.SetSoundFont("fönt.sf2");
        settings.SaveSettings();
    }
    SettingsManager reloaded;
    EXPECT_EQ(reloaded.MyKorvanmerePath(), folder);
    EXPECT_EQ(reloaded.SoundFont(), "fönt.sf2");
}

TEST_F(Settings, DistributionSuffixNamesTheFiles)
{
    // White space at both ends is trimmed and the rest cut to 16 characters, so the 20 letters
    // lose "qrst". Letters, digits, "_" and "-" pass in these cases. A line break inside, a slash,
    // a dot, a space or a non-ASCII letter drops the whole suffix with a warning, as the suffix
    // becomes part of a file name. Blank text means no suffix and is no error.
    const struct
    {
        const char* text;
        const char* suffix;
        bool warns;
    } cases[] = {
        {"beta\n", "beta", false},
        {"  abcdefghijklmnopqrst  ", "abcdefghijklmnop", false},
        {"   \r\n", "", false},
        {"", "", false},
        {"Win_64-rc1", "Win_64-rc1", false},
        {"be\nta", "", true},
        {"../../etc/x", "", true},
        {"b\xC3\xAAta", "", true},
        {"a b", "", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Written before the manager is constructed, because the suffix decides which files the
        // constructor opens.
        WriteFile(Data() / "dist.suf", c.text);
        fixtures::LogCapture capture;
        SettingsManager settings;
        EXPECT_EQ(settings.DistributionSuffix(), c.suffix);
        EXPECT_EQ(capture.Contains(LogType::Warning, "distribution suffix"), c.warns);
        // Without a suffix the plain name is used, with no dash left at its end.
        const std::string stem = *c.suffix ? std::string("settings-") + c.suffix : "settings";
        EXPECT_TRUE(fs::exists(Folder() / (stem + ".ini")));
        EXPECT_TRUE(fs::exists(Folder() / (stem + ".bak")));
        if (*c.suffix)
        {
            EXPECT_TRUE(capture.Contains("Using '" + stem + ".ini' at path"));
        }
        // Nothing was written outside the persistent folder.
        EXPECT_EQ(std::distance(fs::directory_iterator(Platform()), fs::directory_iterator()), 1);
        // Several cases share the plain file names, so files left by an earlier one would satisfy
        // the exists checks of the next.
        fs::remove_all(Folder());
        fs::create_directories(Folder());
    }
}

TEST_F(Settings, SyncAddsAndRemovesSectionsAndKeys)
{
    // The user's file differs from the defaults in every way the sync handles: a key and a section
    // absent, a key and a section unknown, and one changed value that has to survive.
    IniDocument user = IniDocument::Parse(SourceDefaults());
    user.FindSection("Video")->SetValue("FieldOfView", "100");
    user.FindSection("Video")->RemoveKey("VSync");
    user.FindSection("Video")->SetValue("OldKey", "1");
    user.RemoveSection("ChildGuard");
    user.AddSection("Gone").SetValue("Z", "1");
    WriteFile(UserFile(), user.ToText());

    fixtures::LogCapture capture;
    SettingsManager settings;
    for (const char* line : {"SettingsManager: Adding section ChildGuard", "SettingsManager: Removing section Gone",
                             "SettingsManager: Adding setting VSync", "SettingsManager: Removing setting OldKey"})
        EXPECT_TRUE(capture.Contains(LogType::Log, line)) << line;

    const IniDocument synced = IniDocument::Parse(ReadFile(UserFile()));
    EXPECT_EQ(synced.FindSection("Gone"), nullptr);
    // An added section goes after those already in the file. Its own leading comments are not
    // brought along, whereas an added key does bring its comments.
    EXPECT_EQ(synced.Sections().back().name, "ChildGuard");
    EXPECT_TRUE(synced.Sections().back().leadingComments.empty());
    const auto& video = synced.FindSection("Video")->keys;
    EXPECT_EQ(video.back().name, "VSync"); // added after the existing keys, with its comment
    EXPECT_FALSE(video.back().comments.empty());
    EXPECT_EQ(synced.FindSection("Video")->FindKey("OldKey"), nullptr);
    EXPECT_EQ(*synced.Value("Video", "FieldOfView"), "100");
    // The backup is the file as it was read, before the sync.
    EXPECT_EQ(ReadFile(BackupFile()), user.ToText());
    EXPECT_EQ(settings.FieldOfView(), 100);
}

TEST_F(Settings, KeyMissingFromFileAndDefaultsLoadsWithTheWarning)
{
    IniDocument defaults = IniDocument::Parse(SourceDefaults());
    // The first start copies these defaults, so the user file lacks the key as well and the sync
    // has nothing to add it from. The load must still finish, with False for the value.
    defaults.FindSection("Enhancements")->RemoveKey("Mirrex_ModSystem");
    Resources::RegisterText("defaults.ini", defaults.ToText());
    fixtures::LogCapture capture;
    SettingsManager settings;
    EXPECT_FALSE(settings.Mirrex_ModSystem());
    EXPECT_TRUE(capture.Contains(LogType::Warning, "GetBool() could not read value [Enhancements]Mirrex_ModSystem. Returning False."));
}

TEST_F(Settings, SaveInterruptedBeforeTheRenameLeavesThePreviousFileWhole)
{
    SettingsManager settings;
    // Taken after construction, which has already created the file from the defaults.
    const std::string before = ReadFile(UserFile());
    settings.SetFieldOfView(100);
    // The hook throws when the new content is ready but has not yet replaced the old file, the
    // point where an interruption would matter most.
    AtomicFile::SetStageHook([](AtomicFile::Stage stage) {
        if (stage == AtomicFile::Stage::BeforeRename)
            throw std::runtime_error("crash");
    });
    fixtures::LogCapture capture;
    // SaveSettings turns the exception into a log message; nothing escapes to the caller.
    settings.SaveSettings();
    // The hook is shared by later atomic writes, so it has to go before the next manager is
    // constructed and writes its own files.
    AtomicFile::SetStageHook(nullptr);
    // The message says why, in the system's own words.
    EXPECT_TRUE(capture.Contains("Failed to write settings.ini: "));
    EXPECT_TRUE(capture.Contains("crash"));
    EXPECT_EQ(ReadFile(UserFile()), before);

    capture.Clear();
    SettingsManager reloaded;
    EXPECT_FALSE(capture.Contains("Error parsing"));
    // The 100 lived only in the first manager's memory, so a fresh load finds the default again.
    EXPECT_EQ(reloaded.FieldOfView(), 65);
}

TEST_F(Settings, WeaponSwingKeyDependsOnThePlatform)
{
    // Different values under the two keys show which one was read. A single property stands for
    // both: the platform picks the key for loading and saving, and the other key keeps its text.
    WriteUserFile({{"Controls", "WeaponSwingMode", "1"}, {"Controls", "WeaponSwingModeAndroid", "2"}});
    {
        SettingsManager desktop;
        EXPECT_EQ(desktop.WeaponSwingMode(), 1);
        desktop.SetWeaponSwingMode(0);
        desktop.SaveSettings();
        EXPECT_EQ(FileValue("Controls", "WeaponSwingMode"), "0");
        EXPECT_EQ(FileValue("Controls", "WeaponSwingModeAndroid"), "2");
    }
    // Switched before the manager is constructed, since the value is read from the platform's key
    // during loading.
    KorvanmereCoreApplication::SetMobileProfile(true);
    SettingsManager mobile;
    EXPECT_EQ(mobile.WeaponSwingMode(), 2);
    mobile.SetWeaponSwingMode(1);
    mobile.SaveSettings();
    EXPECT_EQ(FileValue("Controls", "WeaponSwingMode"), "0");
    EXPECT_EQ(FileValue("Controls", "WeaponSwingModeAndroid"), "1");
}

TEST_F(Settings, PortableInstallKeepsFoldersRelativeToTheBaseFolder)
{
    // The mere presence of this file, empty as it is, moves the settings from the default folder
    // to PortableAppdata under the base folder.
    WriteFile(Base() / "Portable.txt", "");
    const fs::path folder = Base() / "PortableAppdata";
    IniDocument doc = IniDocument::Parse(SourceDefaults());
    doc.FindSection("Korvanmere")->SetValue("MyKorvanmerePath", "Classic/Data");
    doc.FindSection("Korvanmere")->SetValue("MyKorvanmereCoreSavePath", "/elsewhere/saves");
    WriteFile(folder / "settings.ini", doc.ToText());

    SettingsManager settings;
    // A relative path is resolved against the base folder, an absolute one is kept, and an empty
    // one stays empty instead of turning into the base folder.
    EXPECT_EQ(settings.MyKorvanmerePath(), (Base() / "Classic" / "Data").string());
    EXPECT_EQ(settings.MyKorvanmereCoreSavePath(), "/elsewhere/saves");
    EXPECT_EQ(settings.MyKorvanmereCoreScreenshotsPath(), "");
    settings.SetMyKorvanmereCoreScreenshotsPath((Base() / "Shots").string());
    settings.SaveSettings();
    // On saving, paths below the base folder are made relative again, so the whole folder can be
    // moved. The path outside it stays absolute. The file is named explicitly because UserFile
    // points into the default folder.
    EXPECT_EQ(FileValue("Korvanmere", "MyKorvanmerePath", folder / "settings.ini"), "Classic/Data");
    EXPECT_EQ(FileValue("Korvanmere", "MyKorvanmereCoreSavePath", folder / "settings.ini"), "/elsewhere/saves");
    EXPECT_EQ(FileValue("Korvanmere", "MyKorvanmereCoreScreenshotsPath", folder / "settings.ini"), "Shots");
}

TEST(SettingsPaths, FullAndPortableForms)
{
    EXPECT_EQ(SettingsManager::GetFullPath("/app", ""), "");
    EXPECT_EQ(SettingsManager::GetFullPath("/app", "/abs/x"), "/abs/x");
    // The result is normalised: "a/.." cancels out and leaves /app/b.
    EXPECT_EQ(SettingsManager::GetFullPath("/app", "a/../b"), "/app/b");
    EXPECT_EQ(SettingsManager::GetPortablePath("/app", ""), "");
    EXPECT_EQ(SettingsManager::GetPortablePath("/app/", "/app/data/x"), "data/x");
    EXPECT_EQ(SettingsManager::GetPortablePath("/app", "/app/data/./x"), "data/x");
    // Whole path components count, not characters. "/application" starts with the same letters as
    // "/app" but is not inside it, and cutting there would give a wrong path.
    EXPECT_EQ(SettingsManager::GetPortablePath("/app", "/application/x"), "/application/x");
    EXPECT_EQ(SettingsManager::GetPortablePath("/app", "/other"), "/other");
    EXPECT_EQ(SettingsManager::GetPortablePath("/app", "relative"), "relative");
}

// Resolutions applied over a display of the test's (as the program's
// handler reports the window's), while the engine's screen is its first
// 1280 x 720 window.
class ScreenResolution : public ::testing::Test
{
protected:
    ScreenResolution()
    {
        ScreenInfo::SetApplyHandler([this](int32_t w, int32_t h, FullScreenMode mode) {
            applied.emplace_back(w, h, mode);
        });
        // Asked at each call, so a test can change the display between cases. Until Display is
        // called the optional is empty, which stands for running without a window.
        ScreenInfo::SetDisplayHandler([this] { return display; });
        Screen::SetSize(1280, 720);
    }
    // Both handlers capture this fixture and are held outside it, so they have to be dropped
    // before it goes; the screen size and the mobile profile would likewise carry over into later
    // tests.
    ~ScreenResolution() override
    {
        ScreenInfo::Reset();
        Screen::Reset();
        KorvanmereCoreApplication::SetMobileProfile(false);
    }

    void Display(int32_t width, int32_t height) { display = ScreenInfo::Size{width, height}; }

    std::optional<ScreenInfo::Size> display;
    std::vector<std::tuple<int32_t, int32_t, FullScreenMode>> applied;
};

TEST_F(ScreenResolution, LandscapeRequestOnAPortraitPhoneIsSwappedAndFitted)
{
    // In the mobile profile the window is the display.
    KorvanmereCoreApplication::SetMobileProfile(true);
    Screen::SetSize(1080, 2340);
    fixtures::LogCapture capture;
    // The portrait screen first turns the request into 1080 x 1920. That is less tall in shape
    // than 1080 x 2340, so the width stays and the height grows to 2340. The flag alone selects
    // the full-screen window mode.
    SettingsManager::SetScreenResolution(1920, 1080, true);
    EXPECT_TRUE(capture.Contains("Switching 1920 and 1080"));
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0], std::make_tuple(1080, 2340, FullScreenMode::FullScreenWindow));
}

TEST_F(ScreenResolution, FullScreenFittingKeepsTheNearerSideOfTheDisplay)
{
    // Aspects are compared as width over height: 1280 / 723 is 1.770 against 1.778, close enough
    // to keep the request. Otherwise one side is kept and the other takes the screen's shape, as
    // 1024 * 1920 / 1080 gives 1820 and 1920 * 1024 / 1280 gives 1536.
    const struct
    {
        int32_t sw, sh, w, h, ew, eh;
    } cases[] = {
        {1920, 1080, 1280, 720, 1280, 720},   // same aspect
        {1920, 1080, 1280, 723, 1280, 723},   // within 0.01
        {1920, 1080, 1280, 1024, 1820, 1024}, // screen wider: width follows
        {1280, 1024, 1920, 1080, 1920, 1536}, // screen taller: height follows
    };
    for (const auto& c : cases)
    {
        applied.clear();
        Display(c.sw, c.sh);
        SettingsManager::SetScreenResolution(c.w, c.h, FullScreenMode::FullScreenWindow);
        ASSERT_EQ(applied.size(), 1u);
        EXPECT_EQ(applied[0], std::make_tuple(c.ew, c.eh, FullScreenMode::FullScreenWindow)) << c.w << "x" << c.h;
    }
}

TEST_F(ScreenResolution, AWindowOpensAtTheSizeAskedForAndInsideTheDisplay)
{
    // Unlike full screen, a window keeps its own shape and is never enlarged. If it is too large,
    // both sides shrink by the same factor until it fits: 2560 x 1080 needs one half to fit the
    // width and becomes 1280 x 540, and 1000 x 1600 needs one half to fit the height and becomes
    // 500 x 800.
    const struct
    {
        int32_t sw, sh, w, h, ew, eh;
        FullScreenMode mode;
    } cases[] = {
        {1280, 800, 1280, 800, 1280, 800, FullScreenMode::Windowed},         // not 1422 x 800 off the 1280 x 720 window
        {1280, 800, 1024, 768, 1024, 768, FullScreenMode::Windowed},         // another shape, as asked
        {1280, 800, 800, 600, 800, 600, FullScreenMode::MaximizedWindow},    // restored to the size asked for
        {1280, 800, 1920, 1200, 1280, 800, FullScreenMode::Windowed},        // too large: fitted, same shape
        {1280, 800, 2560, 1080, 1280, 540, FullScreenMode::Windowed},        // too wide: the width fits
        {1280, 800, 1000, 1600, 500, 800, FullScreenMode::MaximizedWindow},  // too tall: the height fits
    };
    for (const auto& c : cases)
    {
        applied.clear();
        Display(c.sw, c.sh);
        fixtures::LogCapture capture;
        SettingsManager::SetScreenResolution(c.w, c.h, c.mode);
        ASSERT_EQ(applied.size(), 1u);
        EXPECT_EQ(applied[0], std::make_tuple(c.ew, c.eh, c.mode)) << c.w << "x" << c.h;
        EXPECT_FALSE(capture.Contains("Switching")) << "a desktop window does not turn";
        // Compares two booleans: the message must appear exactly when the size was changed, and be
        // absent when the request already fitted.
        EXPECT_EQ(capture.Contains(fmt::format("A window of {0} x {1} is larger than the display of {2} x {3}; it "
                                               "opens at {4} x {5}",
                                               c.w, c.h, c.sw, c.sh, c.ew, c.eh)),
                  c.w != c.ew || c.h != c.eh)
            << c.w << "x" << c.h;
    }
}

TEST_F(ScreenResolution, HeadlessAWindowTakesTheSizeAskedForAndFullScreenTheScreensShape)
{
    // No display: no window to fit, and full screen fits the screen.
    const struct
    {
        int32_t w, h, ew, eh;
        FullScreenMode mode;
    } cases[] = {
        {1280, 800, 1280, 800, FullScreenMode::Windowed},
        {2560, 1600, 2560, 1600, FullScreenMode::Windowed},
        {1280, 800, 1422, 800, FullScreenMode::FullScreenWindow},
        {0, 0, 1280, 720, FullScreenMode::FullScreenWindow},
    };
    for (const auto& c : cases)
    {
        applied.clear();
        SettingsManager::SetScreenResolution(c.w, c.h, c.mode);
        ASSERT_EQ(applied.size(), 1u);
        EXPECT_EQ(applied[0], std::make_tuple(c.ew, c.eh, c.mode)) << c.w << "x" << c.h;
    }
}

TEST_F(ScreenResolution, UnusableSizeFallsBackToTheDisplay)
{
    Display(2560, 1440);
    // Zero, a negative side, a single zero side and an absurdly large request are all replaced by
    // the display's size. The last one is not scaled down to fit as a too large window would be.
    for (auto [w, h] : {std::pair{0, 0}, {-5, 600}, {800, 0}, {100000, 100000}})
    {
        applied.clear();
        SettingsManager::SetScreenResolution(w, h, FullScreenMode::ExclusiveFullScreen);
        ASSERT_EQ(applied.size(), 1u);
        EXPECT_EQ(applied[0], std::make_tuple(2560, 1440, FullScreenMode::ExclusiveFullScreen)) << w << "x" << h;
    }
}

TEST_F(Settings, StartupScreenTakesResolutionModeAndVSyncFromTheSettings)
{
    std::vector<std::tuple<int32_t, int32_t, FullScreenMode>> applied;
    ScreenInfo::SetApplyHandler([&](int32_t w, int32_t h, FullScreenMode mode) { applied.emplace_back(w, h, mode); });
    // Same 16:9 shape as the 1280 x 720 set below, so full-screen fitting leaves the size alone
    // and the cases differ only in mode and vertical sync.
    Screen::SetSize(1600, 900);
    SettingsManager settings;
    settings.SetResolutionWidth(1280);
    settings.SetResolutionHeight(720);
    // The exclusive flag counts only together with full screen; alone it still gives a window.
    // Vertical sync maps to a count of 1 or 0.
    const struct
    {
        bool fullscreen, exclusive, vsync;
        FullScreenMode mode;
        int32_t vSyncCount;
    } cases[] = {
        {false, false, true, FullScreenMode::Windowed, 1},
        {true, false, false, FullScreenMode::FullScreenWindow, 0},
        {false, true, true, FullScreenMode::Windowed, 1},
        {true, true, false, FullScreenMode::ExclusiveFullScreen, 0},
    };
    for (const auto& c : cases)
    {
        applied.clear();
        settings.SetFullscreen(c.fullscreen);
        settings.SetExclusiveFullscreen(c.exclusive);
        settings.SetVSync(c.vsync);
        StartupScreen::Apply(settings);
        // One call per Apply: size and mode arrive together, not as separate changes.
        ASSERT_EQ(applied.size(), 1u);
        EXPECT_EQ(applied[0], std::make_tuple(1280, 720, c.mode)) << c.fullscreen << c.exclusive;
        EXPECT_EQ(Window::vSyncCount(), c.vSyncCount);
    }
    // The last case leaves the count at 0, and it is held outside the fixture, so it is put back
    // for the tests that follow.
    Window::SetVSyncCount(1);
}

TEST_F(Settings, StartupScreenReachesTheHeadlessScreenThroughTheProgramsHandler)
{
    // Uses the program's own handler in place of a recording one, so the result is read from the
    // engine's screen.
    StartupScreen::InstallWindowHandler();
    EXPECT_FALSE(ScreenInfo::DisplaySize()) << "no window, no display to fit a window into";
    SettingsManager settings;
    settings.SetResolutionWidth(800);
    settings.SetResolutionHeight(450);
    settings.SetFullscreen(true);
    StartupScreen::Apply(settings); // the 1280 x 720 screen has the same aspect
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 450);
    EXPECT_TRUE(Screen::fullScreen());
    // Leaving full screen has to reach the screen as well, not just entering it.
    settings.SetFullscreen(false);
    StartupScreen::Apply(settings);
    EXPECT_FALSE(Screen::fullScreen());
    Window::SetVSyncCount(1);
}

TEST(MouseLookSmoothing, Table)
{
    // A strength is an index into this table: 0.5 stands at index 3, and index 5 holds 0.7. A
    // factor that is not listed, such as 0.9, gives strength 0, the same answer as no smoothing.
    EXPECT_EQ(SettingsManager::GetMouseLookSmoothingFactors(), (std::vector<float>{0.0f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f}));
    EXPECT_EQ(SettingsManager::GetMouseLookSmoothingStrength(0.5f), 3);
    EXPECT_EQ(SettingsManager::GetMouseLookSmoothingStrength(0.9f), 0);
    EXPECT_EQ(SettingsManager::GetMouseLookSmoothingFactor(5), 0.7f);
    // Index to factor and back has to return the same index, here 4 through 0.6.
    EXPECT_EQ(SettingsManager::GetMouseLookSmoothingStrength(SettingsManager::GetMouseLookSmoothingFactor(4)), 4);
}

} // namespace
} // namespace km
