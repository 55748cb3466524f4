/*
 * Applies the resolution from the settings, then either loads the game scene or stays and asks for
 * the setup wizard. The request for the wizard goes through the GameServices::PostMessage hook, or
 * to the log while that hook is unset. The two scene tests share GetCurrentSceneIndex, so each of
 * them writes a log line too.
 */
#include "core/game/SceneControl.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameServices.h"
#include "core/settings/SettingsManager.h"
#include "core/settings/StartupScreen.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <string>

namespace km {

int32_t SceneControl::GetCurrentSceneIndex()
{
    const int32_t index = SceneManager::activeSceneIndex();
    KorvanmereCore::LogMessage("scene index = " + std::to_string(index));
    return index;
}

bool SceneControl::StartupSceneLoaded() { return GetCurrentSceneIndex() == StartupSceneIndex; }

bool SceneControl::GameSceneLoaded() { return GetCurrentSceneIndex() == GameSceneIndex; }

void SceneControl::Start()
{
    const SettingsManager& settings = KorvanmereCore::Settings();
    StartupScreen::ApplyResolution(settings);

    // HasInstance comes first so that Instance() is dereferenced only when there is one; without
    // one the data counts as not valid.
    const bool valid = KorvanmereCore::HasInstance() && KorvanmereCore::Instance()->IsPathValidated();
    if (valid && !settings.ShowOptionsAtStart() && !Input::anyKey())
    {
        SceneManager::LoadScene(GameSceneIndex);
        return;
    }
    // Reached with a valid folder too, when the options are asked for or a key is held, hence the
    // separate test before the warning.
    if (SceneObject* sky = defaultSky.Get())
        sky->SetActive(true);
    if (!valid)
        Log::Warning("No valid classic data folder: the game cannot start. Give the folder that holds VESSA2 "
                     "with --data, or set MyKorvanmerePath in settings.ini.");
    if (GameServices::PostMessage)
        GameServices::PostMessage(setupWizardMessage);
    else
        Log::Message(std::string("Setup wizard asked for ('") + setupWizardMessage + "'); no interface to show it.");
}

} // namespace km
