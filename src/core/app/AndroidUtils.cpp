/*
 * Reaches Android through JavaBridge to restart the app, pick folders and handle file access, and
 * compares paths. PickFolder stores the callback, makes sure a receiver object exists and gives
 * the Java picker that object's name and the operation's name. The answer arrives in
 * ReceiveMessage and passes through OnFolderPicked to InvokeFolderPickerCallback, which checks the
 * path and calls the callback once. The callback and the receiver's handle live in one static
 * state, so one pick can wait at a time.
 */
#include "core/app/AndroidUtils.h"

#include "core/app/AppPaths.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <any>
#include <cctype>
#include <filesystem>

namespace km {

namespace fs = std::filesystem;

namespace {

// A callback that is set means that a pick is waiting for its answer.
struct UtilsState
{
    AndroidUtils::FolderPickedCallback folderPickerCallback;
    Handle<AndroidUtils::FolderPickerCallbackReceiver> folderPickerReceiver;
};

UtilsState& State()
{
    static UtilsState state;
    return state;
}

// Throws instead of returning null, so callers can use the result directly; without the class,
// even HasAllFilesAccess throws rather than answering false.
JavaClass FolderPicker()
{
    JavaClass picker = JavaBridge::FindClass(AndroidUtils::FolderPickerClassName);
    if (!picker)
        throw JavaException(std::string("ClassNotFoundException: ") + AndroidUtils::FolderPickerClassName);
    return picker;
}

// Turns a null result into an exception that names the method, before the next call in a chain
// would use it.
JavaObject Require(JavaObject object, const std::string& method)
{
    if (!object)
        throw JavaException("NullPointerException: " + method + " returned null");
    return object;
}

// Links resolved (for the part that exists), "." and ".." folded, no trailing separator.
fs::path CanonicalFolder(std::string text)
{
    // A text of one character is left alone, so that the root "/" survives.
    while (text.size() > 1 && (text.back() == '/' || text.back() == '\\'))
        text.pop_back();
    std::error_code error;
    fs::path path = fs::absolute(fs::path(text), error);
    // If links cannot be resolved, the absolute path is used with its dots folded by text alone.
    const fs::path canonical = fs::weakly_canonical(path, error);
    path = (error ? path : canonical).lexically_normal();
    // Folding can leave a separator at the end, as "/a/b/.." becomes "/a/". That would add an
    // empty last component and break the comparison in IsPathInside.
    if (!path.has_filename() && path != path.root_path())
        path = path.parent_path();
    return path;
}

// Letter case is ignored on Windows and Apple platforms, and counts elsewhere.
bool SameName(const fs::path& a, const fs::path& b)
{
#if defined(_WIN32) || defined(__APPLE__)
    const std::string x = a.string();
    const std::string y = b.string();
    return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](unsigned char l, unsigned char r) {
        return std::tolower(l) == std::tolower(r);
    });
#else
    return a == b;
#endif
}

} // namespace

void AndroidUtils::RestartAndroid()
{
    // Nothing the user set may be lost with the process.
    Preferences::Save();
    KorvanmereCore::Settings().SaveSettings();

    // Without an activity there is nothing to relaunch through, so the restart is left to
    // Platform.
    JavaObject activity = JavaBridge::CurrentActivity();
    if (!activity)
    {
        Platform::RequestRestart();
        return;
    }
    JavaObject packageManager = Require(JavaBridge::AsObject(activity->Call("getPackageManager"), "getPackageManager"),
                                        "getPackageManager");
    JavaObject intent = Require(JavaBridge::AsObject(packageManager->Call("getLaunchIntentForPackage",
                                                                          {std::string(ApplicationIdentifier)}),
                                                     "getLaunchIntentForPackage"),
                                "getLaunchIntentForPackage");
    intent->Call("setFlags", {RestartIntentFlags});
    // The new start is requested before this activity finishes, and killing the process comes last
    // because no code here runs after it.
    activity->Call("startActivity", {intent});
    activity->Call("finish");
    JavaClass process = JavaBridge::FindClass("android.os.Process");
    if (!process)
        throw JavaException("ClassNotFoundException: android.os.Process");
    const int32_t pid = JavaBridge::AsInt(process->Call("myPid"), "myPid");
    process->Call("killProcess", {pid});
}

// The callback is stored before Java is called, so that it is in place whenever the answer comes.
// A second pick replaces a callback that is still waiting, which is then not called.
void AndroidUtils::PickFolder(FolderPickedCallback folderPickedCallback)
{
    State().folderPickerCallback = std::move(folderPickedCallback);
    EnsureFolderPickerReceiver();
    FolderPicker()->Call("pickFolder", {JavaBridge::CurrentActivity(), std::string(folderPickerCallbackObjectName),
                                        std::string(folderPickedOperation)});
}

bool AndroidUtils::HasAllFilesAccess()
{
    return JavaBridge::AsBool(FolderPicker()->Call("hasAllFilesAccess"), "hasAllFilesAccess");
}

void AndroidUtils::OpenAllFilesAccessSettings()
{
    FolderPicker()->Call("openAllFilesAccessSettings", {JavaBridge::CurrentActivity()});
}

void AndroidUtils::OpenFolder(const std::string& path)
{
    FolderPicker()->Call("openFolder", {JavaBridge::CurrentActivity(), path});
}

// Only paths outside the app's persistent data folder need the access; an empty path needs none.
bool AndroidUtils::RequiresAllFilesAccess(const std::string& path)
{
    if (path.empty())
        return false;
    return !IsPathInside(AppPaths::PersistentDataPath().string(), path);
}

// Compares whole components, not characters: "/data/app2" is not inside "/data/app". A folder
// counts as inside itself.
bool AndroidUtils::IsPathInside(const std::string& parentPath, const std::string& childPath)
{
    const fs::path parent = CanonicalFolder(parentPath);
    const fs::path child = CanonicalFolder(childPath);
    auto p = parent.begin();
    auto c = child.begin();
    for (; p != parent.end(); ++p, ++c)
        if (c == child.end() || !SameName(*p, *c))
            return false;
    return true;
}

void AndroidUtils::EnsureFolderPickerReceiver()
{
    UtilsState& state = State();
    if (state.folderPickerReceiver)
        return;
    SceneObject* object = SceneObject::Create(folderPickerCallbackObjectName);
    // The receiver must survive scene changes, since the answer may come after another scene has
    // loaded.
    SceneObject::DontDestroyOnLoad(object);
    state.folderPickerReceiver = object->AddComponent<FolderPickerCallbackReceiver>();
}

void AndroidUtils::InvokeFolderPickerCallback(std::optional<std::string> path)
{
    UtilsState& state = State();
    if (!state.folderPickerCallback)
    {
        Log::Warning("AndroidUtils: a folder picker answer came with no pick waiting for it; dropped");
        return;
    }
    if (path)
    {
        std::error_code error;
        const fs::path folder(*path);
        // With the error code, a folder that cannot be examined counts as not existing instead of
        // throwing.
        if (!folder.is_absolute() || !fs::is_directory(folder, error))
        {
            Log::Warning("AndroidUtils: the picked path '" + *path +
                         "' is not an absolute existing folder; the pick counts as cancelled");
            path.reset();
        }
    }
    // The stored callback is emptied before the call, so the callback may itself start a new pick
    // without having it wiped afterwards. The explicit nullptr is needed because a moved-from
    // std::function has no guaranteed state.
    FolderPickedCallback callback = std::move(state.folderPickerCallback);
    state.folderPickerCallback = nullptr;
    callback(std::move(path));
}

bool AndroidUtils::HasPendingFolderPick() { return static_cast<bool>(State().folderPickerCallback); }

// A waiting callback is dropped without being called.
void AndroidUtils::Reset() { State() = UtilsState{}; }

// An empty path means that the pick was cancelled and reaches the callback as nullopt.
void AndroidUtils::FolderPickerCallbackReceiver::OnFolderPicked(const std::string& path)
{
    InvokeFolderPickerCallback(path.empty() ? std::nullopt : std::optional<std::string>(path));
}

bool AndroidUtils::FolderPickerCallbackReceiver::ReceiveMessage(const std::string& message, const std::any& argument)
{
    if (message != folderPickedOperation)
        return false;
    // The pointer form of any_cast gives null for another type instead of throwing, so an argument
    // that is not a std::string counts as a cancelled pick.
    const std::string* path = std::any_cast<std::string>(&argument);
    OnFolderPicked(path ? *path : std::string());
    return true;
}

} // namespace km
