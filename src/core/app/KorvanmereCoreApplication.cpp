/*
 * Settles which folder holds the app's state, points the engine's paths and preferences at it, and
 * guards it with a lock. The choice is cached in one shared State, and each change of folder
 * passes through MakeCurrent(), which moves the lock, the cache and the preference store together.
 * SubsystemInit() runs the start-up order: resolve, lock, then open the log. The State has no
 * mutex of its own, so calls that change it must not overlap with others.
 */
#include "core/app/KorvanmereCoreApplication.h"

#include "core/app/AppPaths.h"
#include "core/app/LogHandler.h"
#include "core/app/PersistentFolderLock.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

namespace km {

namespace fs = std::filesystem;

namespace {

struct State
{
    std::optional<fs::path> persistentDataPath;
    std::optional<bool> isPortableInstall;
    // Empty means no choice was made, and IsMobilePlatform() then follows IsAndroid(); a stored
    // false switches the profile off even there.
    std::optional<bool> mobileOverride;
    std::shared_ptr<LogHandler> logHandler;
    // Taken by SubsystemInit; follows the folder when it changes later.
    std::unique_ptr<PersistentFolderLock> folderLock;
};

State& GetState()
{
    static State state;
    return state;
}

std::string Trim(std::string text)
{
    // The parameter is unsigned because isspace() is undefined for negative values, which the
    // bytes of a non-ASCII path can be. The text " /a b \n" becomes "/a b", and blank text becomes
    // empty.
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}

void CreateFolder(const fs::path& folder)
{
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        Log::Error("Could not create folder '" + folder.string() + "': " + error.message());
}

void WriteRecord(const std::string& path)
{
    // The record sits in the platform's folder, not the resolved one, because it has to be found
    // before the resolved folder is known.
    CreateFolder(AppPaths::PersistentDataPath());
    AtomicFile::Write(KorvanmereCoreApplication::CustomPersistentDataPathFilePath(), path);
}

void ForgetLegacyKey()
{
    Preferences::DeleteKey(KorvanmereCoreApplication::LegacyPreferenceKey);
    Preferences::Save();
}

} // namespace

void KorvanmereCoreApplication::MakeCurrent(const fs::path& folder)
{
    GetState().persistentDataPath = folder;
    // A folder moved to while running is locked in its turn.
    if (PersistentFolderLock* lock = GetState().folderLock.get())
        switch (lock->Acquire(folder))
        {
        case PersistentFolderLock::Result::Acquired: break;
        case PersistentFolderLock::Result::InUse:
            Log::Error(lock->Problem() + " Both copies now write their settings and saves there.");
            break;
        case PersistentFolderLock::Result::Unavailable: Log::Warning(lock->Problem()); break;
        }
    if (Paths::PersistentDataPath() == folder)
        return;
    // The preference store lives in the persistent folder: keep what it
    // holds, then let it load from the new folder.
    Preferences::Save();
    // Comes before the path change, so that Save() above still writes to the old folder and
    // nothing loaded from there is carried into the new one.
    Preferences::Reset();
    Paths::SetPersistentDataPath(folder);
}

fs::path KorvanmereCoreApplication::PersistentDataPath()
{
    auto& state = GetState();
    if (!state.persistentDataPath)
    {
        fs::path folder;
        // A portable install wins outright: a custom folder is then not even read, so a legacy key
        // stays where it is. The check also makes AppPaths take its values before MakeCurrent()
        // changes the engine's folder; taken afterwards, a default of "/p/KorvanmereCore" would
        // turn into "/p/KorvanmereCore/KorvanmereCore".
        if (IsPortableInstall())
            folder = AppPaths::BaseFolder() / PortableDataFolderName;
        else if (std::string custom = ReadCustomPersistentDataPath(); !custom.empty())
            folder = fs::path(custom);
        else
            folder = DefaultPersistentDataPath();
        CreateFolder(folder);
        MakeCurrent(folder);
    }
    return *state.persistentDataPath;
}

void KorvanmereCoreApplication::UsePersistentDataPath(const fs::path& folder)
{
    CreateFolder(folder);
    MakeCurrent(folder);
}

bool KorvanmereCoreApplication::IsPortableInstall()
{
    auto& state = GetState();
    if (!state.isPortableInstall)
    {
        std::error_code error;
        // With an error code passed, exists() answers false instead of throwing, so a marker that
        // cannot be checked counts as absent.
        state.isPortableInstall = fs::exists(AppPaths::BaseFolder() / PortableMarkerName, error);
    }
    return *state.isPortableInstall;
}

fs::path KorvanmereCoreApplication::DefaultPersistentDataPath()
{
    return AppPaths::PersistentDataPath() / DefaultSubfolderName;
}

std::string KorvanmereCoreApplication::CustomPersistentDataPath() { return ReadCustomPersistentDataPath(); }

bool KorvanmereCoreApplication::HasCustomPersistentDataPath() { return !CustomPersistentDataPath().empty(); }

fs::path KorvanmereCoreApplication::CustomPersistentDataPathFilePath()
{
    return AppPaths::PersistentDataPath() / CustomPathRecordName;
}

std::string KorvanmereCoreApplication::ReadCustomPersistentDataPath()
{
    const fs::path record = CustomPersistentDataPathFilePath();
    std::error_code error;
    // An existing record decides alone, even when it is blank: the result is then empty and the
    // legacy key is not consulted.
    if (fs::exists(record, error))
    {
        std::ifstream in(record, std::ios::binary);
        return Trim(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
    std::string legacy = Preferences::GetString(LegacyPreferenceKey);
    if (legacy.empty())
        return {};
    // Move the folder from the old preference key into the record file.
    WriteRecord(legacy);
    // The key goes only after the record write has returned, so the folder is not lost if that
    // write throws.
    ForgetLegacyKey();
    return legacy;
}

void KorvanmereCoreApplication::SetCustomPersistentDataPath(const std::string& path)
{
    WriteRecord(path);
    ForgetLegacyKey();
    MakeCurrent(fs::path(path));
}

void KorvanmereCoreApplication::ResetCustomPersistentDataPath()
{
    std::error_code error;
    fs::remove(CustomPersistentDataPathFilePath(), error);
    // A legacy key left behind would be migrated into a new record at the next read and undo the
    // reset. It is deleted before MakeCurrent(), while the current store is still loaded.
    ForgetLegacyKey();
    MakeCurrent(DefaultPersistentDataPath());
}

void KorvanmereCoreApplication::SubsystemInit()
{
    const fs::path folder = PersistentDataPath();
    // Before the log: a second copy must not put the first one's log aside.
    auto lock = std::make_unique<PersistentFolderLock>();
    const PersistentFolderLock::Result locked = lock->Acquire(folder);
    // The throw leaves the State without a lock and the log unopened; the local lock object is
    // destroyed on the way out.
    if (locked == PersistentFolderLock::Result::InUse)
        throw PersistentFolderInUse(lock->Problem());
    GetState().folderLock = std::move(lock);
    InitLog();
    // Reported only now, so that the warning can land in the log file InitLog() has just opened.
    if (locked == PersistentFolderLock::Result::Unavailable)
        Log::Warning(GetState().folderLock->Problem() +
                     "; a second copy of the game on this folder would not be stopped.");
}

void KorvanmereCoreApplication::InitLog()
{
    if (IsAndroid())
        return;
    try
    {
        auto handler = std::make_shared<LogHandler>(PersistentDataPath());
        GetState().logHandler = handler;
        // The lambda's own shared pointer keeps the handler alive for as long as the engine log
        // holds the function.
        Log::SetHandler([handler](LogType type, const std::string& message, const std::string& detail) {
            handler->Handle(type, message, detail);
        });
    }
    catch (const std::exception& e)
    {
        // The engine's own log keeps working; the game still starts.
        Log::Error(e.what());
    }
}

bool KorvanmereCoreApplication::IsAndroid()
{
#if defined(__ANDROID__)
    return true;
#else
    return false;
#endif
}

bool KorvanmereCoreApplication::IsMobilePlatform()
{
    if (auto mobile = GetState().mobileOverride)
        return *mobile;
    return IsAndroid();
}

void KorvanmereCoreApplication::SetMobileProfile(bool mobile) { GetState().mobileOverride = mobile; }

bool KorvanmereCoreApplication::MouseStandsInForTouch() { return IsMobilePlatform() && !IsAndroid(); }

void KorvanmereCoreApplication::Reset()
{
    auto& state = GetState();
    if (state.logHandler)
    {
        // The engine log lets go of the handler first, so later messages are not sent to one whose
        // file is closed.
        Log::ResetHandler();
        state.logHandler->Dispose();
        state.logHandler.reset();
    }
    // The lock goes with the state.
    state = State{};
}

} // namespace km
