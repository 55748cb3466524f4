#include "save/SaveRegistration.h"

#include "core/game/GameServices.h"
#include "core/game/StartServices.h"
#include "player/motor/MotionServices.h"
#include "scene/QuestServices.h"
#include "engine/scene/SceneObject.h"
#include "player/transitions/EnterExitServices.h"
#include "rules/RulesServices.h"
#include "save/PrintScreenManager.h"
#include "save/SaveLoadManager.h"
#include "save/components/SerializableActionDoor.h"
#include "save/components/SerializableActionObject.h"
#include "save/components/SerializableEnemy.h"
#include "save/components/SerializableLootContainer.h"
#include "save/components/SerializablePlayer.h"
#include "scene/SaveComponentServices.h"
#include "scene/actions/KorvanmereAction.h"
#include "scene/actions/KorvanmereActionDoor.h"
#include "scene/loot/KorvanmereLoot.h"
#include "scene/mobiles/KorvanmereEnemy.h"
#include "world/streaming/StreamingWorldServices.h"

namespace km {

namespace {

template <typename Save, typename Owner>
void AddIfOwned(SceneObject& object)
{
    if (object.GetComponent<Owner>() && !object.GetComponent<Save>())
        object.AddComponent<Save>();
}

// Registers the save components under `root` again, each as when it started.
void RegisterUnder(SceneObject& root)
{
    for (ISerializableSceneObject* object : root.GetComponents<ISerializableSceneObject>())
        if (object->LoadID() != 0 && !dynamic_cast<SerializablePlayer*>(object))
            SaveLoadManager::RegisterSerializableSceneObject(*object);
    for (Transform* child : root.transform().children())
        RegisterUnder(child->sceneObject());
}

SaveLoadManager* Manager() { return SaveLoadManager::Instance(); }

// The game's quick save and load, the start of a saved game, and the
// load-in-progress flag that others test.
void RegisterSaveAndLoad()
{
    GameServices::HasSaveLoadManager = [] { return Manager() != nullptr; };
    GameServices::LoadInProgress = [] { return Manager() && Manager()->LoadInProgress(); };
    QuestServices::LoadInProgress = GameServices::LoadInProgress;
    GameServices::IsSavingPrevented = [] { return Manager() && Manager()->IsSavingPrevented(); };
    GameServices::QuickSave = [](bool instantReload) {
        if (Manager())
            Manager()->QuickSave(instantReload);
    };
    GameServices::HasQuickSave = [](const std::string& name) { return Manager() && Manager()->HasQuickSave(name); };
    // No mods here: a save never differs from the mods in use, so there is
    // nothing to ask.
    GameServices::PromptQuickLoadGame = [](const std::string&, std::function<void()> load) {
        if (load)
            load();
    };
    GameServices::QuickLoad = [] {
        if (Manager())
            Manager()->QuickLoad();
    };
    StartServices::LoadSave = [](int32_t key) {
        if (!Manager())
            return;
        Manager()->EnumerateSaves();
        Manager()->Load(key);
    };
    MotionServices::AddPreventSaveCondition = [](std::function<bool()> condition) {
        if (Manager())
            Manager()->RegisterPreventSaveCondition(std::move(condition));
    };
}

} // namespace

void SaveRegistration::AddSaveComponent(SceneObject& object)
{
    AddIfOwned<SerializableActionDoor, KorvanmereActionDoor>(object);
    AddIfOwned<SerializableActionObject, KorvanmereAction>(object);
    AddIfOwned<SerializableLootContainer, KorvanmereLoot>(object);
    AddIfOwned<SerializableEnemy, KorvanmereEnemy>(object);
}

SceneObject* SaveRegistration::BuildSaveLoadManager()
{
    SceneObject* object = SceneObject::Create("SaveLoadManager");
    object->AddComponent<SaveLoadManager>();
    object->AddComponent<PrintScreenManager>();
    return object;
}

void SaveRegistration::AddPlayerComponent(SceneObject& player)
{
    if (!player.GetComponent<SerializablePlayer>())
        player.AddComponent<SerializablePlayer>();
}

void SaveRegistration::RegisterWithGame()
{
    SaveComponentServices::AddSaveComponent = &AddSaveComponent;
    EnterExitServices::CacheScene = &SaveLoadManager::CacheScene;
    EnterExitServices::RestoreCachedScene = &SaveLoadManager::RestoreCachedScene;
    EnterExitServices::DeregisterAllSerializableSceneObjects = &SaveLoadManager::DeregisterAllSerializableSceneObjects;
    EnterExitServices::RegisterSerializableSceneObjects = &RegisterUnder;
    StreamingWorldServices::ClearSceneCache = &SaveLoadManager::ClearSceneCache;
    StartServices::ClearSceneCache = [] { SaveLoadManager::ClearSceneCache(true); };
    RegisterSaveAndLoad();
    // An expired room rental forgets the state kept of its room.
    RulesServices::RemovePermanentScene = [](const std::string& sceneName) {
        if (SerializableStateManager* states = SaveLoadManager::StateManager())
            states->RemovePermanentScene(sceneName);
    };
}

} // namespace km
