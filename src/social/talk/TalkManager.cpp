/*
 * Keeps one TalkManager reachable through a static pointer and ties its cached conversation data
 * to game events. Instance() finds or creates the component, Awake() claims the pointer and
 * subscribes, and OnDestroy() undoes both. Map pixel changes, exits to the exterior and loads all
 * go through OnLocationChanged(), while a new game clears quest records and rumours directly.
 * TalkWindow() picks the window to fill, preferring the UI root's persistent one.
 */
#include "social/talk/TalkManager.h"

#include "core/game/GameManager.h"
#include "core/game/StartGameBehaviour.h"
#include "engine/Log.h"
#include "engine/scene/SceneObject.h"
#include "player/transitions/PlayerEnterExit.h"
#include "save/SaveLoadManager.h"
#include "social/talk/KorvanmereTalkWindow.h"
#include "text/TextManager.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIWindowFactory.h"
#include "world/streaming/PlayerGPS.h"

namespace km {

TalkManager* TalkManager::instance = nullptr;

TalkManager::TalkManager() = default;

TalkManager::~TalkManager()
{
    // A duplicate being destroyed must not clear the pointer to the live manager.
    if (instance == this)
        instance = nullptr;
}

TalkManager* TalkManager::Instance()
{
    if (instance)
        return instance;
    // Covers a component already in the scene whose Awake() has not yet stored the pointer.
    if (TalkManager* found = SceneObject::FindObjectOfType<TalkManager>())
        return instance = found;
    Log::Message("Could not locate TalkManager object; creating one");
    SceneObject* object = SceneObject::Create("TalkManager");
    return instance = object->AddComponent<TalkManager>();
}

bool TalkManager::HasInstance() { return instance != nullptr; }

void TalkManager::Awake()
{
    // The duplicate returns before subscribing, so it never handles the events a second time.
    if (instance && instance != this)
    {
        Log::Error("Multiple TalkManager instances detected in scene!");
        SceneObject::Destroy(&sceneObject());
        return;
    }
    instance = this;
    mapPixelConnection = PlayerGPS::OnMapPixelChanged().Add([this](KMPosition) { OnLocationChanged(); });
    exteriorConnection =
        PlayerEnterExit::OnTransitionExterior().Add([this](const auto&) { OnLocationChanged(); });
    dungeonExteriorConnection =
        PlayerEnterExit::OnTransitionDungeonExterior().Add([this](const auto&) { OnLocationChanged(); });
    // Entering a dungeon leaves the topic lists alone; only the record of castle people spoken to
    // starts afresh.
    dungeonInteriorConnection =
        PlayerEnterExit::OnTransitionDungeonInterior().Add([this](const auto&) { castleNPCsSpokenTo.clear(); });
    loadConnection = SaveLoadManager::OnLoad().Add([this](const SaveData_v1&) { OnLocationChanged(); });
    newGameConnection = StartGameBehaviour::OnNewGame().Add([this] {
        listRumorMill.clear();
        dictQuestInfo.Clear();
        dictQuestorPostQuestMessage.Clear();
        rebuildTopicLists = true;
    });
}

void TalkManager::Start() { RegisterConsoleCommands(); }

void TalkManager::OnDestroy()
{
    // The handlers capture this, so none may stay connected once the component is gone.
    mapPixelConnection.Disconnect();
    exteriorConnection.Disconnect();
    dungeonExteriorConnection.Disconnect();
    dungeonInteriorConnection.Disconnect();
    loadConnection.Disconnect();
    newGameConnection.Disconnect();
    if (instance == this)
        instance = nullptr;
}

void TalkManager::OnLocationChanged()
{
    rebuildTopicLists = true;
    GetBuildingList();
}

std::string TalkManager::InternalText(const std::string& key) const
{
    // Without a text manager the key itself comes back, so callers still get a string to show.
    return TextManager::HasInstance() ? TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false)
                                      : key;
}

std::shared_ptr<KorvanmereTalkWindow>& TalkManager::OwnWindow()
{
    static std::shared_ptr<KorvanmereTalkWindow> own;
    return own;
}

std::shared_ptr<KorvanmereTalkWindow> TalkManager::TalkWindow()
{
    // Null when there is no UI, so callers must check the result.
    KorvanmereUI* ui = KorvanmereUI::Current();
    if (!ui)
        return nullptr;
    if (auto window = std::dynamic_pointer_cast<KorvanmereTalkWindow>(ui->GetPersistentWindow(UIWindowType::Talk)))
        return window;
    std::shared_ptr<KorvanmereTalkWindow>& own = OwnWindow();
    // The static window can outlive a UI root; one bound to a different interface manager is
    // replaced, otherwise the same window is reused.
    if (!own || own->UIManager() != &ui->UserInterfaceManager())
        own = std::make_shared<KorvanmereTalkWindow>(&ui->UserInterfaceManager());
    return own;
}

} // namespace km
