/*
 * Takes screenshots on a key release. Update sees the key and starts the Capture routine, which
 * resolves the folder, reserves a free file name and leaves the encoding and writing to a callback
 * at the end of the frame. The reserved file is empty until that callback fills it, and is removed
 * if the callback fails. The folder and the key binding are kept in members, and the binding is
 * refreshed when key bindings are saved.
 */
#include "save/PrintScreenManager.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Image.h"
#include "engine/routine/Waits.h"
#include "player/InputManager.h"
#include "save/SaveLoadManager.h"
#include "ui/root/KorvanmereUI.h"

#include <fmt/format.h>

#include <chrono>

namespace km {

namespace fs = std::filesystem;

// Returns the cached folder if there is one, including a path given to SetCoreScreenshotsPath,
// which is then used without the checks below.
const fs::path& PrintScreenManager::CoreScreenshotsPath()
{
    if (!coreScreenshotsPath.empty())
        return coreScreenshotsPath;
    std::string setting;
    // Without a core instance the setting stays empty and the default folder is used.
    if (KorvanmereCore::HasInstance())
        setting = KorvanmereCore::Settings().MyKorvanmereCoreScreenshotsPath();
    std::error_code error;
    fs::path path = setting;
    // A configured folder that does not exist is not created; the default one takes its place.
    if (setting.empty() || !fs::is_directory(path, error))
    {
        path = SettingsManager::PersistentDataPath() / rootScreenshotsFolder;
        fs::create_directories(path, error);
    }
    // The result of create_directories is not looked at; this check decides for both paths. As the
    // cache is set only further down, a throw here leaves it empty and the next call tries again.
    if (!fs::is_directory(path, error))
        throw std::runtime_error("Could not locate valid path for Core screenshot files. Check "
                                 "'MyKorvanmereCoresScreenshotsPath' in settings.ini.");
    KorvanmereCore::LogMessage(fmt::format("Using path '{0}' for Core screenshots.", path.string()));
    coreScreenshotsPath = path;
    return coreScreenshotsPath;
}

void PrintScreenManager::GetPrintScreenKeyBind()
{
    if (InputManager* input = InputManager::Instance())
        prtscrBinding = input->GetBinding(KeyBindings::Actions::PrintScreen);
}

void PrintScreenManager::Start()
{
    // Subscribes so that a rebound key takes effect without a restart; the direct call after it
    // fetches the binding for now.
    keyBindsSaved = KeyBindings::OnSavedKeyBinds().Add([this] { GetPrintScreenKeyBind(); });
    GetPrintScreenKeyBind();
}

void PrintScreenManager::Update()
{
    // A key release that the UI is handling as part of a hotkey sequence must not also take a
    // picture.
    if (const KorvanmereUI* root = KorvanmereUI::Current();
        root && root->HotkeySequenceProcessed() != HotkeySequence::HotkeySequenceProcessStatus::NotFound)
        return;
    InputManager* input = InputManager::Instance();
    // A binding of 0 means no key, either unbound or not fetched yet.
    if (input && prtscrBinding != 0 && input->GetKeyUp(prtscrBinding, true))
        TakeScreenshot();
}

void PrintScreenManager::TakeScreenshot() { StartRoutine(Capture()); }

std::string PrintScreenManager::FileStem(int64_t localTicks)
{
    using namespace std::chrono;
    constexpr int64_t ticksPerSecond = 10000000LL;
    // Day 0 of the ticks is 1 January of year 1, 719162 days before 1970.
    const int64_t seconds = localTicks / ticksPerSecond;
    // Whole days and the seconds left over. For 2026-12-28 16:05:09 that is day 739977 and second
    // 57909; 739977 - 719162 = 20815 days after 1970, and 57909 gives 57909 / 3600 = 16, 965 % 60
    // = 5 and 57909 % 60 = 9.
    const int64_t dayNumber = seconds / 86400;
    const int64_t secondOfDay = seconds % 86400;
    const year_month_day date{sys_days{days{dayNumber - 719162}}};
    return fmt::format("{0:04}_{1:02}_{2:02}_{3:02}_{4:02}_{5:02}", static_cast<int32_t>(date.year()),
                       static_cast<uint32_t>(date.month()), static_cast<uint32_t>(date.day()), secondOfDay / 3600,
                       secondOfDay / 60 % 60, secondOfDay % 60);
}

std::string PrintScreenManager::FreeName(const fs::path& folder, const std::string& stem)
{
    std::error_code error;
    std::string name = stem;
    // The plain stem is tried first, as the name changes only after a hit. With "a.jpg" and
    // "a_1.jpg" present, the result is "a_2".
    for (int32_t counter = 1; fs::exists(folder / (name + fileExtension), error); ++counter)
        name = fmt::format("{0}_{1}", stem, counter);
    return name;
}

Routine PrintScreenManager::Capture()
{
    fs::path folder;
    std::string name;
    try
    {
        folder = CoreScreenshotsPath();
        name = FreeName(folder, FileStem(SaveLoadManager::LocalTicksNow()));
        // Claims the name at once, so a second capture in this second takes the next one.
        AtomicFile::Write(folder / (name + fileExtension), std::string_view());
    }
    catch (const std::exception& failure)
    {
        // Covers an unusable folder as well as a failed claim. The routine ends here, so no frame
        // is requested.
        Log::Warning(fmt::format("Screenshot failed: {0}", failure.what()));
        co_return;
    }
    const fs::path path = folder / (name + fileExtension);
    // Captures path and name by value, because the callback runs at the end of the frame and must
    // not depend on the routine's locals.
    Graphics::CaptureEndOfFrame([path, name](const Image& image) {
        std::string error;
        if (image.width <= 0 || image.height <= 0)
            error = "the screen has no pixels";
        else if (AtomicFile::TryWrite(path, Image::EncodeJpeg(image.width, image.height, image.pixels, 75), error))
        {
            KorvanmereUI::AddHUDText(fmt::format("Screenshot captured as '{0}{1}'", name, fileExtension));
            return;
        }
        // Reached only on failure, since success returns above. Removes the empty claimed file so
        // that its name is free again; a failed removal is ignored and the first error is the one
        // logged.
        std::error_code ignored;
        fs::remove(path, ignored);
        Log::Warning(fmt::format("Screenshot '{0}' failed: {1}", path.string(), error));
    });
    co_return;
}

} // namespace km
