/*
 * Manages the life of the map copy of the building or dungeon the player is in. Awake settles the
 * layers, Start begins the reveal routine, and the events bound in OnEnable set the copy up on
 * entering and drop it on leaving, after its state has been saved. Step fills in when the player
 * is inside but no geometry exists. While isOpenAutomap is set, the reveal scan rests and Step
 * updates the slicing height and the beacon pivot instead.
 */
#include "maps/automap/Automap.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/StartGameBehaviour.h"
#include "core/game/StateManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/routine/WaitForSeconds.h"
#include "engine/scene/SceneObject.h"
#include "maps/automap/AutomapConsoleCommands.h"
#include "player/transitions/PlayerEnterExit.h"
#include "scene/doors/StaticDoor.h"
#include "save/SaveLoadManager.h"
#include "scene/actions/KorvanmereAction.h"
#include "scene/dungeons/AutomapModel.h"
#include "utility/LayerMask.h"

#include <fmt/format.h>

namespace km {

namespace {

// A missing manager becomes a null that callers can test.
GameManager* Game() { return GameManager::HasInstance() ? GameManager::Instance() : nullptr; }

PlayerEnterExit* EnterExit()
{
    GameManager* game = Game();
    return game ? game->PlayerEnterExit() : nullptr;
}

} // namespace

Automap* Automap::instance()
{
    static Handle<Automap> cached;
    // An empty handle leads to a new search, so a component created later is still found. The
    // result is null when the scene has none.
    if (Automap* found = cached.Get())
        return found;
    Automap* found = SceneObject::FindObjectOfType<Automap>(true);
    cached = found;
    return found;
}

Automap::InjectEvent& Automap::OnInjectMeshAndMaterialProperties()
{
    return AutomapModel::OnInjectMeshAndMaterialProperties();
}

SceneObject* Automap::PlayerObject() const
{
    // The search by name covers both a missing game manager and a manager that has no player
    // object.
    if (GameManager* game = Game())
        if (SceneObject* player = game->PlayerObject())
            return player;
    return SceneObject::Find("Player");
}

Collider* Automap::PlayerCollider() const
{
    SceneObject* player = PlayerObject();
    return player ? player->GetComponent<CharacterController>() : nullptr;
}

Vector3 Automap::EyePosition() const
{
    SceneObject* player = PlayerObject();
    Vector3 eye = player ? player->transform().position() : Vector3::zero();
    // The camera's local position is added without the player's rotation or scale: a player at
    // (10, 2, 5) and a camera at local (0, 0.75, 0) give (10, 2.75, 5).
    if (Camera* camera = Camera::main())
        eye += camera->transform().localPosition();
    return eye;
}

// ---------------------------------------------------------------- lifecycle

void Automap::Awake()
{
    if (!PlayerObject())
        Log::Error("Automap: the scene has no player object; the automap cannot reveal anything.");
    layerAutomap = LayerMask::NameToLayer("Automap");
    // An unknown name comes back as a negative number, which could not be used in the bit shift
    // below, so a fixed layer takes its place.
    if (layerAutomap < 0)
    {
        Log::Error("Automap: did not find the layer \"Automap\"; layer 10 is used.");
        layerAutomap = 10;
    }
    layerPlayer = LayerMask::NameToLayer("Player");
    if (layerPlayer < 0)
        Log::Error("Automap: did not find the layer \"Player\"; entrance/exit marker discovery will not work.");
    // The copy is only seen: nothing of the world collides with it.
    for (int32_t layer = 0; layer < 32; ++layer)
        if (layer != layerAutomap)
            Physics::IgnoreLayerCollision(layerAutomap, layer);
    // The copy is never seen in the first-person view.
    if (Camera* main = Camera::main())
        main->SetCullingMask(main->cullingMask() & ~(1 << layerAutomap));
}

void Automap::Start()
{
    // A second call would register the commands again and start a second reveal routine.
    if (started)
        return;
    started = true;
    numberOfDungeonMemorized = KorvanmereCore::Settings().AutomapNumberOfDungeons();
    if (!SceneObject::Find("Automap") || sceneObject().name() != "InteriorAutomap")
        Log::Error("Automap: the component belongs on \"Automap/InteriorAutomap\" (an object \"InteriorAutomap\" "
                   "under a root object \"Automap\").");
    if (!PlayerCollider())
        Log::Error("Automap: Collider on PlayerGPS not found!\"");
    SwitchToAutomapRenderModeCutout();
    // A failure is logged and the set-up goes on, so the reveal routine starts either way.
    try
    {
        AutomapConsoleCommands::RegisterCommands();
    }
    catch (const std::exception& error)
    {
        Log::Error(fmt::format("Error Registering Automap Console commands: {0}", error.what()));
    }
    StartRoutine(RevealRoutine());
}

void Automap::OnEnable()
{
    // Old connections are dropped first, so enabling the component again does not leave two
    // handlers per event.
    connections.clear();
    connections.push_back(PlayerEnterExit::OnTransitionInterior().Add(
        [this](const PlayerEnterExit::TransitionEventArgs& args) { InitWhenInInteriorOrDungeon(&args.StaticDoor, false); }));
    connections.push_back(PlayerEnterExit::OnTransitionDungeonInterior().Add(
        [this](const PlayerEnterExit::TransitionEventArgs&) { InitWhenInInteriorOrDungeon(nullptr, false); }));
    connections.push_back(
        PlayerEnterExit::OnTransitionExterior().Add([this](const PlayerEnterExit::TransitionEventArgs&) { OnLeftBuilding(); }));
    connections.push_back(PlayerEnterExit::OnTransitionDungeonExterior().Add(
        [this](const PlayerEnterExit::TransitionEventArgs&) { OnLeftDungeon(); }));
    connections.push_back(StartGameBehaviour::OnNewGame().Add([this] { OnNewGame(); }));
    connections.push_back(SaveLoadManager::OnLoad().Add([this](const SaveData_v1&) { OnLoadFinished(); }));
    connections.push_back(KorvanmereAction::OnTeleportAction().Add([this](SceneObject* trigger, SceneObject* next) {
        if (!trigger || !next)
            return;
        auto link = std::make_shared<TeleporterConnection>();
        // The entrance is raised by 1 and the exit by 0.2: for two objects at y = 3 the points lie
        // at 4 and 3.2.
        link->teleporterEntrance = {trigger->transform().position() + Vector3(0, 1, 0), trigger->transform().rotation()};
        link->teleporterExit = {next->transform().position() + Vector3(0, 0.2f, 0), next->transform().rotation()};
        liveConnections->emplace(ConnectionKey(*link), std::move(link));
    }));
}

void Automap::OnDisable() { connections.clear(); }

void Automap::OnDestroy()
{
    connections.clear();
    DestroyGeometry();
}

Routine Automap::RevealRoutine()
{
    while (true)
    {
        if (!isOpenAutomap)
            CheckForNewlyDiscoveredMeshes();
        // The wait is the inverse of the rate, so a rate of 5 would mean 0.2 seconds. The loop
        // keeps waiting while the map is open and scans again once it is closed.
        co_await WaitForSeconds(1.0f / scanRateGeometryDiscoveryInHertz);
    }
}

void Automap::Update() { Step(); }

// Lets a caller run the frame's work at once instead of waiting for Update.
void Automap::ForceUpdate() { Step(); }

void Automap::Step()
{
    GameManager* game = Game();
    if (!game || !game->IsPlayerInside())
        return;
    if (StateManager* states = game->StateManager())
    {
        const StateManager::StateTypes state = states->CurrentState();
        // In any other state nothing is built or moved. Without a state manager this check is
        // skipped.
        if (state != StateManager::StateTypes::Game && state != StateManager::StateTypes::UI)
            return;
    }
    if (!geometry.Get())
    {
        InitWhenInInteriorOrDungeon(nullptr, false);
        // The handle is read again because the call above may have produced no geometry. In that
        // case the next Step tries again.
        if (SceneObject* root = geometry.Get())
        {
            root->SetActive(true);
            CheckForNewlyDiscoveredMeshes();
        }
    }
    if (isOpenAutomap)
    {
        UpdateSlicingPositionY();
        if (SceneObject* pivot = beaconPivot.Get())
            pivot->transform().SetPosition(rotationPivotAxisPosition);
    }
}

// ---------------------------------------------------------------- events

void Automap::OnLeftBuilding()
{
    // The building's memory is taken as the player walks out, so a return
    // shows what was seen in grey.
    SaveStateAutomapDungeon(true);
    DestroyBeacons();
    DestroyGeometry();
}

void Automap::OnLeftDungeon()
{
    // The state is saved first, while the geometry still exists.
    SaveStateAutomapDungeon(true);
    DestroyBeacons();
    DestroyGeometry();
}

void Automap::OnLoadFinished()
{
    DestroyBeacons();
    PlayerEnterExit* enterExit = EnterExit();
    GameManager* game = Game();
    if (!game || !game->IsPlayerInside())
        return;
    // This is a local copy, so the door pointer passed below is valid only until this function
    // returns.
    const std::vector<StaticDoor> doors = enterExit ? enterExit->ExteriorDoors() : std::vector<StaticDoor>{};
    InitWhenInInteriorOrDungeon(doors.empty() ? nullptr : &doors.front(), true);
}

void Automap::OnNewGame()
{
    // Unlike on leaving a place, nothing is saved first, because the memory is cleared below
    // anyway.
    DestroyGeometry();
    DestroyBeacons();
    DestroyUserMarkerNotes();
    DestroyTeleporterMarkers();
    // A new game starts with no memory of places.
    dictAutomapDungeonsDiscoveryState.clear();
    // The current place's state is held apart from the dictionary, so it has to be dropped as
    // well.
    automapDungeonState.reset();
}

void Automap::DestroyGeometry()
{
    if (SceneObject* root = geometry.Get())
        Object::Destroy(root);
    // With the handle cleared, Step sees that no geometry exists and can build it anew. Repeated
    // calls do no harm, for example when OnDestroy follows OnLeftBuilding.
    geometry = nullptr;
}

} // namespace km
