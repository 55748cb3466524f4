// The enter/exit component's state, events, lookups and the hooks through
// which the world below reads the player's place.
#include "player/transitions/PlayerEnterExit.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "player/motor/AcrobatMotor.h"
#include "player/motor/LevitateMotor.h"
#include "player/motor/MotorContext.h"
#include "player/transitions/EnterExitServices.h"
#include "player/transitions/FadeBehaviour.h"
#include "scene/actions/ActionServices.h"
#include "scene/dungeons/DungeonServices.h"
#include "scene/dungeons/KorvanmereDungeon.h"
#include "scene/interiors/KorvanmereInterior.h"
#include "scene/mobiles/ActorServices.h"
#include "time/WorldTime.h"
#include "world/environment/EnvironmentServices.h"
#include "world/environment/UnderwaterFog.h"
#include "world/music/MusicServices.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorld.h"

namespace km {

namespace {

// The last enter/exit component created; found again when it has gone.
Handle<PlayerEnterExit>& CurrentHandle()
{
    // Held in a function so that it exists whenever it is first asked for, even during static
    // initialisation.
    static Handle<PlayerEnterExit> current;
    return current;
}

// How far below the player's position SetStanding looks for a floor.
constexpr float standingRayDistance = 3.6f;

} // namespace

// Constructor and destructor are defined here because the header only forward-declares
// UnderwaterFog, and the unique_ptr holding it needs the complete type to delete it.
PlayerEnterExit::PlayerEnterExit() = default;
PlayerEnterExit::~PlayerEnterExit() = default;

PlayerEnterExit* PlayerEnterExit::Current()
{
    Handle<PlayerEnterExit>& current = CurrentHandle();
    // The scene is searched only while the handle is empty, so repeated calls are cheap once a
    // component is known. Without a component in the scene, each call searches again and returns
    // nullptr.
    if (!current)
        current = SceneObject::FindObjectOfType<PlayerEnterExit>(true);
    return current.Get();
}

// ------------------------------------------------------------------ events

PlayerEnterExit::TransitionEvent& PlayerEnterExit::OnPreTransition()
{
    // Each event is a function-local static, shared by all instances of the component and built on
    // first use, so handlers can be added before any player exists.
    static TransitionEvent event;
    return event;
}

PlayerEnterExit::TransitionEvent& PlayerEnterExit::OnTransitionInterior()
{
    static TransitionEvent event;
    return event;
}

PlayerEnterExit::TransitionEvent& PlayerEnterExit::OnTransitionExterior()
{
    static TransitionEvent event;
    return event;
}

PlayerEnterExit::TransitionEvent& PlayerEnterExit::OnTransitionDungeonInterior()
{
    static TransitionEvent event;
    return event;
}

PlayerEnterExit::TransitionEvent& PlayerEnterExit::OnTransitionDungeonExterior()
{
    static TransitionEvent event;
    return event;
}

PlayerEnterExit::TransitionEvent& PlayerEnterExit::OnFailedTransition()
{
    static TransitionEvent event;
    return event;
}

Event<>& PlayerEnterExit::OnMovePlayerToDungeonStart()
{
    static Event<> event;
    return event;
}

Event<>& PlayerEnterExit::OnRespawnerComplete()
{
    static Event<> event;
    return event;
}

void PlayerEnterExit::ResetEvents()
{
    OnPreTransition().Clear();
    OnTransitionInterior().Clear();
    OnTransitionExterior().Clear();
    OnTransitionDungeonInterior().Clear();
    OnTransitionDungeonExterior().Clear();
    OnFailedTransition().Clear();
    OnMovePlayerToDungeonStart().Clear();
    OnRespawnerComplete().Clear();
    // The remembered component is dropped too, so the next Current() searches the scene instead of
    // returning one left from before.
    CurrentHandle().Reset();
}

// The world's environment listens to the same moments without arguments.

void PlayerEnterExit::RaiseOnPreTransitionEvent(TransitionType transitionType)
{
    // No door is passed here, so handlers see the zeroed StaticDoor and null interior and dungeon
    // pointers.
    OnPreTransition().Raise(TransitionEventArgs(transitionType));
}

void PlayerEnterExit::RaiseOnPreTransitionEvent(TransitionType transitionType, const StaticDoor& staticDoor)
{
    OnPreTransition().Raise(TransitionEventArgs(transitionType, staticDoor));
}

void PlayerEnterExit::RaiseOnTransitionInteriorEvent(const StaticDoor& staticDoor,
                                                     KorvanmereInterior* korvanmereInterior)
{
    // Handlers of this component's event run before those of the environment's event, which
    // carries no arguments. An override that leaves out this base version must raise both, or the
    // environment misses the transition.
    OnTransitionInterior().Raise(
        TransitionEventArgs(TransitionType::ToBuildingInterior, staticDoor, korvanmereInterior));
    EnvironmentServices::OnTransitionInterior().Raise();
}

void PlayerEnterExit::RaiseOnTransitionExteriorEvent()
{
    OnTransitionExterior().Raise(TransitionEventArgs(TransitionType::ToBuildingExterior));
    EnvironmentServices::OnTransitionExterior().Raise();
}

void PlayerEnterExit::RaiseOnTransitionDungeonInteriorEvent(const StaticDoor& staticDoor,
                                                            KorvanmereDungeon* korvanmereDungeon)
{
    // The nullptr fills the interior parameter, which comes before the dungeon in the record's
    // constructor.
    OnTransitionDungeonInterior().Raise(
        TransitionEventArgs(TransitionType::ToDungeonInterior, staticDoor, nullptr, korvanmereDungeon));
    EnvironmentServices::OnTransitionDungeonInterior().Raise();
}

void PlayerEnterExit::RaiseOnTransitionDungeonExteriorEvent()
{
    OnTransitionDungeonExterior().Raise(TransitionEventArgs(TransitionType::ToDungeonExterior));
    EnvironmentServices::OnTransitionDungeonExterior().Raise();
}

void PlayerEnterExit::RaiseOnFailedTransition(TransitionType transitionType)
{
    // The argument record is built only when someone listens.
    if (OnFailedTransition().Count() > 0)
        OnFailedTransition().Raise(TransitionEventArgs(transitionType));
}

void PlayerEnterExit::RaiseOnMovePlayerToDungeonStartEvent() { OnMovePlayerToDungeonStart().Raise(); }

void PlayerEnterExit::RaiseOnRespawnerCompleteEvent()
{
    OnRespawnerComplete().Raise();
    EnvironmentServices::OnRespawnerComplete().Raise();
}

// --------------------------------------------------------------- lifecycle

void PlayerEnterExit::Awake()
{
    // The component that woke last becomes the current one, replacing any earlier one without a
    // scene search.
    CurrentHandle() = this;
    // The core may not exist yet at this point; ReferenceComponents tries again later.
    if (KorvanmereCore::HasInstance())
        kmCore = KorvanmereCore::Instance();
    playerGPS = GetComponent<km::PlayerGPS>();
    // Found while the exterior is still active: entering a building
    // switches its parent, and the streamer with it, off.
    streamingWorld = SceneObject::FindObjectOfType<km::StreamingWorld>(true);
}

void PlayerEnterExit::Start()
{
    levitateMotor = GetComponent<LevitateMotor>();
    underwaterFog = std::make_unique<km::UnderwaterFog>();
    // Both handlers capture this, so the connections are kept and must be cut before the component
    // goes away.
    enterLocationRect =
        PlayerGPS::OnEnterLocationRect().Add([this](const KMLocation& location) { OnEnterLocationRect(location); });
    newMagicRound = EnterExitServices::OnNewMagicRound().Add([this] { OnNewMagicRound(); });
}

void PlayerEnterExit::OnDestroy()
{
    // Without these disconnects, the static events would go on calling into a destroyed component.
    enterLocationRect.Disconnect();
    newMagicRound.Disconnect();
    isRespawning = false;
}

void PlayerEnterExit::Update() { UpdateSurroundings(); }

void PlayerEnterExit::UpdateSurroundings()
{
    // The block, notice and sunlight steps run on every call, even while the game is not being
    // played; only swimming waits for play.
    UpdateDungeonBlock();
    UpdateHolidayNotice();
    // The core is tested first because the clock is read through it. With no core the flag is
    // false, so IsPlayerInDarkness reports true, as it does at night, indoors and in prison.
    isPlayerInSunlight = KorvanmereCore::HasInstance() && KorvanmereCore::Instance()->WorldTime().Now().IsDay() &&
                         !isPlayerInside && !EnterExitServices::IsInPrison();
    if (GameManager::HasInstance() && GameManager::Instance()->IsPlayingGame())
        UpdateSwimming();
}

// ----------------------------------------------------------------- lookups

bool PlayerEnterExit::ReferenceComponents()
{
    // Both handles are looked up only while empty, so this can be called before every use and
    // recovers when a component was missing earlier. The result must be checked: false means the
    // core or the controller is still absent.
    if (!controller)
        controller = GetComponent<CharacterController>();
    if (!kmCore && KorvanmereCore::HasInstance())
        kmCore = KorvanmereCore::Instance();
    return kmCore && controller;
}

StreamingWorld* PlayerEnterExit::World()
{
    // Searches again when the remembered streamer is gone. The result can still be nullptr, so
    // callers have to test it.
    if (!streamingWorld)
        streamingWorld = SceneObject::FindObjectOfType<km::StreamingWorld>(true);
    return streamingWorld.Get();
}

FadeBehaviour* PlayerEnterExit::Fade()
{
    // Looked up on first need instead of in Awake, and again if the fade component has been
    // replaced; nullptr when the scene has none.
    if (!fade)
        fade = SceneObject::FindObjectOfType<km::FadeBehaviour>(true);
    return fade.Get();
}

// A radius of 0 means that no controller has been found, not that the player is a point.
float PlayerEnterExit::ControllerRadius() const { return controller ? controller->radius() : 0.0f; }

float PlayerEnterExit::ControllerHeight() const { return controller ? controller->height() : 0.0f; }

Transform* PlayerEnterExit::ContextView::InteriorTransform() const
{
    // The interior is read through its handle on each call, so the answer is nullptr outside a
    // building or once the interior has been destroyed.
    KorvanmereInterior* current = owner.Interior();
    return current ? &current->transform() : nullptr;
}

Transform* PlayerEnterExit::ContextView::DungeonTransform() const
{
    KorvanmereDungeon* current = owner.Dungeon();
    return current ? &current->transform() : nullptr;
}

// ------------------------------------------------------------------- state

WorldContext PlayerEnterExit::WorldContext() const
{
    // The inside flag decides first: a dungeon flag set without it still gives Exterior. Code that
    // changes one flag must keep the other in step.
    if (isPlayerInside)
        return isPlayerInsideDungeon ? km::WorldContext::Dungeon : km::WorldContext::Interior;
    return km::WorldContext::Exterior;
}

// The list is copied, so the caller's vector may change or go away afterwards.
void PlayerEnterExit::SetExteriorDoors(const std::vector<StaticDoor>& doors) { exteriorDoors = doors; }

PlayerPlace PlayerEnterExit::Place() const
{
    PlayerPlace place;
    place.inside = isPlayerInside;
    place.insideDungeon = isPlayerInsideDungeon;
    // Derived from the two flags rather than stored, so building and dungeon can never both be
    // true in one record.
    place.insideBuilding = isPlayerInside && !isPlayerInsideDungeon;
    place.insideCastle = isPlayerInsideDungeonCastle;
    place.insideSpecialArea = isPlayerInsideSpecialArea;
    place.submerged = isPlayerSubmerged;
    place.blockWaterLevel = blockWaterLevel;
    return place;
}

std::optional<Vector3> PlayerEnterExit::StandingPointBelow(const Vector3& from, float distance) const
{
    // The controller's height is needed to turn a floor point into a centre point, so without a
    // controller there is no answer, even above solid ground.
    if (!controller)
        return std::nullopt;
    const std::optional<RaycastHit> hit = Physics::RayHit(from, Vector3::down(), distance, MotorContext::CorporealMask());
    if (!hit)
        return std::nullopt;
    // Half the height lifts the centre so that the feet meet the floor, and 0.25 more leaves a gap
    // above it. With a height of 1.8 and a floor at y = 10, the centre goes to 10 + 0.9 + 0.25 =
    // 11.15.
    return hit->point + Vector3(0.0f, controller->height() * 0.5f + 0.25f, 0.0f);
}

void PlayerEnterExit::SetStanding()
{
    // Only a floor within 3.6 below the player's position counts. On a miss the player stays put
    // and the motor's fall state is left alone.
    const std::optional<Vector3> standing = StandingPointBelow(transform().position(), standingRayDistance);
    if (!standing)
        return;
    // This change of height is a placement, not a fall, so the motor's falling damage is cleared
    // along with it. A player without an acrobat motor is still moved.
    if (auto* acrobat = GetComponent<AcrobatMotor>())
        acrobat->ClearFallingDamage();
    transform().SetPosition(*standing);
}

// ------------------------------------------------------------ registration

void PlayerEnterExit::RegisterWithGame()
{
    // The hooks capture nothing and, with one exception, ask Current() at call time, so they
    // follow a player object that is replaced later and need registering only once. Without a
    // component this one returns a default PlayerPlace.
    GameServices::PlayerPlace = []() -> PlayerPlace {
        const PlayerEnterExit* current = Current();
        return current ? current->Place() : PlayerPlace{};
    };
    // This hook answers for the object it is given, not for the current player. The pointer refers
    // to a member of the component, so it must not be kept longer than the component lives.
    ActorServices::EnterExitOf = [](SceneObject& player) -> IPlayerEnterExit* {
        auto* enterExit = player.GetComponent<PlayerEnterExit>();
        return enterExit ? &enterExit->SceneView() : nullptr;
    };
    // With no component the flag has nowhere to go and the call is ignored.
    DungeonServices::SetCreatingDungeonObjects = [](bool creating) {
        if (PlayerEnterExit* current = Current())
            current->SetIsCreatingDungeonObjects(creating);
    };
    DungeonServices::IsPlayerInsideBuilding = [] {
        const PlayerEnterExit* current = Current();
        return current && current->IsPlayerInsideBuilding();
    };
    DungeonServices::IsPlayerInsideOpenShop = [] {
        const PlayerEnterExit* current = Current();
        return current && current->IsPlayerInsideOpenShop();
    };
    // None covers a missing component as well as a place that has no building type.
    DungeonServices::CurrentBuildingType = [] {
        const PlayerEnterExit* current = Current();
        return current ? current->BuildingType() : KMLocation::BuildingTypes::None;
    };
    // The faction is unsigned here but signed in the hook, hence the cast; 0 also stands for a
    // missing component.
    DungeonServices::CurrentBuildingFaction = [] {
        const PlayerEnterExit* current = Current();
        return current ? static_cast<int32_t>(current->FactionID()) : 0;
    };
    // Type and faction are read together in one call, so the music side gets a matching pair;
    // without a component it gets the default Building.
    MusicServices::PlayerBuilding = [] {
        MusicServices::Building building;
        if (const PlayerEnterExit* current = Current())
        {
            building.buildingType = current->BuildingType();
            building.factionId = current->FactionID();
        }
        return building;
    };
    ActionServices::PlayerTeleportedIntoDungeon = [] {
        const PlayerEnterExit* current = Current();
        return current && current->PlayerTeleportedIntoDungeon();
    };
    // Lets the game manager read this component by its property key, going through the manager's
    // own accessor instead of Current().
    GameManager::RegisterPropertyReader(GameManager::Property::PlayerEnterExit,
                                        [](GameManager& manager) { return manager.PlayerEnterExit(); });
}

} // namespace km
