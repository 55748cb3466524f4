#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace km {

class LogHandler;

// Resolves, once per run and before the first scene, the persistent data
// folder that holds all of the app's own state (settings, key bindings,
// layouts, saves, logs), honouring a portable install and a folder chosen by
// the user, and sends the engine log to "Player.log" there on desktop platforms.
class KorvanmereCoreApplication
{
public:
    static constexpr const char* PortableMarkerName = "Portable.txt";
    static constexpr const char* PortableDataFolderName = "PortableAppdata";
    static constexpr const char* CustomPathRecordName = "KorvanmereCoreDataPath.txt";
    static constexpr const char* DefaultSubfolderName = "KorvanmereCore";
    static constexpr const char* LegacyPreferenceKey = "KorvanmereCore_CustomPersistentDataPath";

    // The resolved folder; resolved (and created) on first use.
    static std::filesystem::path PersistentDataPath();
    // True when "Portable.txt" is in the app's base folder; computed once.
    static bool IsPortableInstall();
    // The platform's persistent folder joined with "KorvanmereCore".
    static std::filesystem::path DefaultPersistentDataPath();
    // The recorded custom folder, or empty.
    static std::string CustomPersistentDataPath();
    static bool HasCustomPersistentDataPath();
    // The platform's persistent folder joined with "KorvanmereCoreDataPath.txt".
    static std::filesystem::path CustomPersistentDataPathFilePath();
    // Records the folder for later runs and makes it current at once (the
    // folder itself is not created here).
    static void SetCustomPersistentDataPath(const std::string& path);
    // Forgets the recorded folder and makes the default folder current.
    static void ResetCustomPersistentDataPath();

    // Uses the folder as it is (given on the command line), in place of the
    // three rules; the folder is created when missing.
    static void UsePersistentDataPath(const std::filesystem::path& folder);

    // Run before the first scene: resolves the folder, locks it for this
    // run (PersistentFolderLock), then InitLog(). Throws
    // PersistentFolderInUse, before any file is touched, when another
    // running copy holds the folder.
    static void SubsystemInit();
    // On desktop platforms (also in the mobile profile), makes a LogHandler
    // on "Player.log" the engine log's handler.
    static void InitLog();

    // The mobile profile: on Android, and on a desktop started with
    // --mobile. It brings the Android version, settings keys, resolutions
    // and the touch layer; on a desktop the window stands in for the
    // display and the mouse for one finger.
    static bool IsMobilePlatform();
    // Switches the mobile profile on or off (--mobile, tests).
    static void SetMobileProfile(bool mobile);
    // The program runs on Android itself.
    static bool IsAndroid();
    // The mobile profile on a desktop: the mouse stands in for a finger, so
    // no mouse counts as present for pointer capture.
    static bool MouseStandsInForTouch();

    // Forgets all resolved state (removes an installed log handler, gives
    // the folder's lock up); used between tests.
    static void Reset();

private:
    static std::string ReadCustomPersistentDataPath();
    static void MakeCurrent(const std::filesystem::path& folder);
};

} // namespace km
