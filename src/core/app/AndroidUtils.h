#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace km {

// The app's calls into its Android side: restarting itself, choosing a
// folder with the system's folder chooser, all-files access, showing a
// folder in the file manager, and whether one path lies inside another.
// The calls go through the Java bridge: to the activity for the restart, to
// the app's folder picker class for the rest. Where the bridge has no
// activity (the desktop) the restart is the platform's restart request.
// Main thread only.
class AndroidUtils
{
public:
    static constexpr const char* FolderPickerClassName = "com.brimhold.korvanmerecoreandroid.FolderPicker";
    static constexpr const char* ApplicationIdentifier = "com.brimhold.korvanmerecoreandroid";
    // The scene object the folder picker answers, and its operation.
    static constexpr const char* folderPickerCallbackObjectName = "AndroidFolderPickerCallback";
    static constexpr const char* folderPickedOperation = "OnFolderPicked";
    // FLAG_ACTIVITY_NEW_TASK | FLAG_ACTIVITY_CLEAR_TASK
    static constexpr int32_t RestartIntentFlags = 0x10008000;

    enum class ApplicationRunMode : int32_t
    {
        Device = 0,
        Editor = 1,
        Simulator = 2,
    };

    // Receives the folder picker's answer on its scene object.
    class FolderPickerCallbackReceiver : public Component
    {
    public:
        // "" is a cancel.
        void OnFolderPicked(const std::string& path);
        bool ReceiveMessage(const std::string& message, const std::any& argument) override;
    };

    // The chosen folder, or none when the user cancelled.
    using FolderPickedCallback = std::function<void(std::optional<std::string> path)>;

    // Saves the preferences and the settings, then starts the app afresh:
    // the launch intent of the app with RestartIntentFlags, the activity
    // finished, the process killed. Without an activity the platform is
    // asked to restart (a desktop says a restart is required). Java errors
    // reach the caller as JavaException.
    static void RestartAndroid();
    // Opens the folder chooser; the callback later gets the chosen folder
    // once, or none on a cancel. A second pick before the first is answered
    // replaces its callback. Java errors reach the caller.
    static void PickFolder(FolderPickedCallback folderPickedCallback);
    static bool HasAllFilesAccess();
    static void OpenAllFilesAccessSettings();
    static void OpenFolder(const std::string& path);
    // False for an empty path; otherwise whether the path lies outside the
    // platform's own persistent folder for the app.
    static bool RequiresAllFilesAccess(const std::string& path);
    // The child is the parent or lies inside it. Both are compared in their
    // canonical forms (links resolved, "." and ".." folded, trailing
    // separators ignored); letter case counts unless the file system
    // ignores it (Windows, macOS).
    static bool IsPathInside(const std::string& parentPath, const std::string& childPath);

    static bool IsRunningInSimulator() { return false; }
    static ApplicationRunMode CurrentApplicationRunMode() { return ApplicationRunMode::Device; }

    // Creates the receiver's scene object (kept across scene loads) when missing.
    static void EnsureFolderPickerReceiver();
    // Delivers a picker answer to the pending callback, which is cleared
    // first (a callback may start a new pick). An answer with no pick
    // pending is logged and dropped; a path that is not an absolute
    // existing folder is logged and counts as a cancel.
    static void InvokeFolderPickerCallback(std::optional<std::string> path);
    static bool HasPendingFolderPick();

    // Forgets the pending pick and the receiver (used between tests).
    static void Reset();
};

} // namespace km
