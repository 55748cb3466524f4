/*
 * Carries the window's edits out to the settings store and the platform. Closing saves first, then
 * destroys the sound object and pops the window, while screen changes are stored and applied at
 * once through their own method.
 */
#include "windows/settings/AdvancedSettingsWindow.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Application.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneObject.h"
#include "ui/elements/Checkbox.h"
#include "ui/root/IUserInterfaceManager.h"

namespace km {

void AdvancedSettingsWindow::SaveSettings()
{
    SettingsManager& settings = KorvanmereCore::Settings();
    // The savers run first, so whatever they change in the settings is in place for the background
    // flag and the final save.
    for (const std::function<void()>& save : savers)
        save();
    Application::SetRunInBackground(settings.RunInBackground());
    settings.SaveSettings();
}

void AdvancedSettingsWindow::ApplyScreenChanges(const Resolution& resolution, bool fullscreen,
                                                std::optional<int32_t> qualityLevel)
{
    SettingsManager& settings = KorvanmereCore::Settings();
    settings.SetResolutionWidth(resolution.width);
    settings.SetResolutionHeight(resolution.height);
    settings.SetFullscreen(fullscreen);
    // Exclusive mode needs both stored flags; otherwise the plain fullscreen flag decides.
    if (settings.ExclusiveFullscreen() && settings.Fullscreen())
        SettingsManager::SetScreenResolution(resolution.width, resolution.height, FullScreenMode::ExclusiveFullScreen);
    else
        SettingsManager::SetScreenResolution(resolution.width, resolution.height, fullscreen);
    if (qualityLevel)
    {
        settings.SetQualityLevel(*qualityLevel);
        Platform::SetQualityLevel(*qualityLevel);
    }
}

void AdvancedSettingsWindow::Close()
{
    SaveSettings();
    if (SceneObject* object = SoundObject())
        SceneObject::Destroy(object);
    // Cleared so that the destructor finds no sound object to destroy again.
    soundSource.Reset();
    if (uiManager)
        uiManager->PopWindow();
}

} // namespace km
