#include "Game.h"

#include "GameScene.h"
#include "ServiceHooks.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "core/settings/StartupScreen.h"
#include "engine/jobs/HeapPolicy.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "mods/ModsRegistration.h"
#include "scene/ContentReader.h"
#include "scene/dungeons/KorvanmereDungeon.h"
#include "scene/readers/SoundReader.h"
#include "text/TextManager.h"

namespace km {

void RegisterGame()
{
    // Before the start-up's large reads and the workers' first blocks.
    HeapPolicy::Apply();
    RegisterServiceHooks();
    ContentReader::Register();
    KorvanmereDungeon::Register();
    SoundReader::Register();
    TextManager::Register();
    RegisterGameScene();
    // The settings' resolution, screen mode and vertical sync reach the
    // window once it is open, before the first scene.
    StartupScreen::InstallWindowHandler();
    SceneManager::RegisterScene(0, [] {
        StartupScreen::Apply(KorvanmereCore::Settings());
        SceneObject* contentRoot = SceneObject::Create(KorvanmereCore::objectName);
        contentRoot->AddComponent<KorvanmereCore>();
        ModsRegistration::BuildStartupScene(*contentRoot);
    });
}

} // namespace km
