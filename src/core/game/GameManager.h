#pragma once

#include "core/content/KorvanmereCore.h"
#include "engine/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace km {

class PreventRestConditions;
class StateManager;
class StartGameBehaviour;
class PlayerDeath;

// Types of the engine and of the libraries above the core that the game
// manager finds and caches. Their lookups below are templates: each
// compiles where its type is complete, in the library that defines it.
class AcrobatMotor;
class Automap;
class Camera;
class CharacterController;
class ClimbingMotor;
class EntityEffectBroker;
class EntityEffectManager;
class ExteriorAutomap;
class FloatingOrigin;
class FPSSpellCasting;
class FPSWeapon;
class FrictionMotor;
class GuildManager;
class ItemHelper;
class KorvanmereEntityBehaviour;
class KorvanmereSky;
class PlayerActivate;
class PlayerEnterExit;
class PlayerEntity;
class PlayerGPS;
class PlayerHealth;
class PlayerMotor;
class PlayerMouseLook;
class PlayerSpeedChanger;
class PostProcessVolume;
class QuestListsManager;
class QuestMachine;
class RetroPresentation;
class RetroRenderer;
class SaveLoadManager;
class StreamingWorld;
class SunlightManager;
class TalkManager;
class TransportManager;
class VitalsChangeDetector;
class WeaponManager;
class WeatherManager;

// The single component of the game scene through which the rest of the
// game reaches the player and the world. It finds the player's components
// and the world's managers on first use and caches them, holds the pause
// state, produces the classic tick (ClassicUpdate, once per 1/16 second of
// play), turns this frame's completed input actions into the UI messages
// that open the game's windows, starts quick save and quick load, answers
// enemy queries and keeps the rest-prevention conditions. It persists
// across scene loads and runs before every other component in each pass.
class GameManager : public Component
{
public:
    static constexpr float classicUpdateInterval = 0.0625f;
    static constexpr const char* objectName = "GameManager";
    static constexpr int32_t updateOrder = -1000;

    // The lookups, in the order GetProperties reads them.
    enum class Property : int32_t
    {
        StateManager,
        MainCameraObject,
        MainCamera,
        PlayerMouseLook,
        RetroRenderer,
        RetroPresenter,
        PlayerObject,
        PlayerHealth,
        VitalsChangeDetector,
        StartGameBehaviour,
        PlayerEntityBehaviour,
        PlayerEntity,
        PlayerEffectManager,
        EntityEffectBroker,
        PlayerDeath,
        PlayerGPS,
        PlayerEnterExit,
        WeatherManager,
        SkyRig,
        WeaponManager,
        InteriorParent,
        ExteriorParent,
        DungeonParent,
        StreamingWorld,
        StreamingTarget,
        SaveLoadManager,
        SpeedChanger,
        PlayerMotor,
        AcrobatMotor,
        ClimbingMotor,
        FrictionMotor,
        FloatingOrigin,
        RightHandWeapon,
        PlayerSpellCasting,
        PlayerActivate,
        PlayerController,
        SunlightManager,
        ItemHelper,
        InteriorAutomap,
        ExteriorAutomap,
        QuestMachine,
        TransportManager,
        TalkManager,
        GuildManager,
        QuestListsManager,
        PostProcessVolume,
    };
    static constexpr size_t PropertyCount = 46;
    static constexpr std::array<std::string_view, PropertyCount> PropertyNames{
        "StateManager",       "MainCameraObject",  "MainCamera",         "PlayerMouseLook",
        "RetroRenderer",      "RetroPresenter",    "PlayerObject",       "PlayerHealth",
        "VitalsChangeDetector", "StartGameBehaviour", "PlayerEntityBehaviour", "PlayerEntity",
        "PlayerEffectManager", "EntityEffectBroker", "PlayerDeath",       "PlayerGPS",
        "PlayerEnterExit",    "WeatherManager",    "SkyRig",             "WeaponManager",
        "InteriorParent",     "ExteriorParent",    "DungeonParent",      "StreamingWorld",
        "StreamingTarget",    "SaveLoadManager",   "SpeedChanger",       "PlayerMotor",
        "AcrobatMotor",       "ClimbingMotor",     "FrictionMotor",      "FloatingOrigin",
        "RightHandWeapon",    "PlayerSpellCasting", "PlayerActivate",    "PlayerController",
        "SunlightManager",    "ItemHelper",        "InteriorAutomap",    "ExteriorAutomap",
        "QuestMachine",       "TransportManager",  "TalkManager",        "GuildManager",
        "QuestListsManager",  "PostProcessVolume"};

    // Entity types that count as enemies, and the team of the player's allies.
    static constexpr int32_t EnemyMonsterEntityType = 4;
    static constexpr int32_t EnemyClassEntityType = 5;
    static constexpr int32_t PlayerAllyTeam = 1;

    // The input method's value that the game manager sets; it lives here
    // until the engine has it. (Shadow distance and resolution go to the
    // engine's RenderQuality.)
    enum class IMECompositionMode
    {
        Auto,
        On,
        Off,
    };
    inline static IMECompositionMode InputCompositionMode = IMECompositionMode::Auto;

    // Log every property read by GetProperties.
    bool Verbose = false;
    // GetProperties has run.
    bool IsReady = false;
    // While set, enemies do not act.
    bool DisableAI = false;

    GameManager();
    ~GameManager() override;

    // --- the single instance ---

    // The current manager; found in the scene or, when there is none,
    // created on a new object named "GameManager".
    static GameManager* Instance();
    // A manager exists (no search, no creation).
    static bool HasInstance();
    // False without a manager (never creates one).
    static bool IsGamePaused();
    // True in the fixed step in which the classic tick fires; false without a manager.
    static bool ClassicUpdate();

    static Event<>& OnEncounter();
    static Event<SceneObject*>& OnEnemySpawn();
    // Forgets the events, the added property readers and the stand-in
    // values (used between tests).
    static void ResetStatics();

    // --- lookups ---
    // Each answers its cached reference while the object lives and looks it
    // up again otherwise; each setter replaces the cached reference. A
    // lookup that finds nothing logs an error and throws it, except
    // RetroRenderer and RetroPresenter, which answer nullptr, and
    // PlayerEntity, which answers nullptr when the player's entity
    // behaviour carries another kind of entity.

    // An error when the tag is empty or no active object bears it.
    static SceneObject* GetSceneObjectWithTag(std::string_view tag);
    // An error when the name is empty or no active object has it.
    static SceneObject* GetSceneObjectWithName(std::string_view name);
    // The component T of `object`, or of the object tagged `tag` when
    // `object` is null; an error when neither is given or T is not there.
    template <class T>
    static T* GetComponentFromObject(SceneObject* object, std::string_view tag = {});
    // The component T on an active object of the scene (or on any object
    // with `includeInactive`); none is an error when `errorIfNotFound` is
    // set, else nullptr.
    template <class T>
    static T* GetSceneBehaviour(bool errorIfNotFound = true, bool includeInactive = false);

    km::StateManager* StateManager();
    void SetStateManager(std::unique_ptr<km::StateManager> value);
    SceneObject* MainCameraObject() { return TaggedObject(Property::MainCameraObject, "MainCamera"); }
    void SetMainCameraObject(SceneObject* value) { Store(Property::MainCameraObject, value); }
    SceneObject* PlayerObject() { return TaggedObject(Property::PlayerObject, "Player"); }
    void SetPlayerObject(SceneObject* value) { Store(Property::PlayerObject, value); }
    SceneObject* InteriorParent() { return NamedObject(Property::InteriorParent, "Interior"); }
    void SetInteriorParent(SceneObject* value) { Store(Property::InteriorParent, value); }
    SceneObject* ExteriorParent() { return NamedObject(Property::ExteriorParent, "Exterior"); }
    void SetExteriorParent(SceneObject* value) { Store(Property::ExteriorParent, value); }
    SceneObject* DungeonParent() { return NamedObject(Property::DungeonParent, "Dungeon"); }
    void SetDungeonParent(SceneObject* value) { Store(Property::DungeonParent, value); }
    SceneObject* StreamingTarget() { return NamedObject(Property::StreamingTarget, "StreamingTarget"); }
    void SetStreamingTarget(SceneObject* value) { Store(Property::StreamingTarget, value); }
    km::StartGameBehaviour* StartGameBehaviour();
    void SetStartGameBehaviour(km::StartGameBehaviour* value);
    km::PlayerDeath* PlayerDeath();
    void SetPlayerDeath(km::PlayerDeath* value);

    // Components of the main camera object.
    template <class T = km::Camera>
    T* MainCamera() { return OnCameraObject<T>(Property::MainCamera); }
    template <class T = km::PlayerMouseLook>
    T* PlayerMouseLook() { return OnCameraObject<T>(Property::PlayerMouseLook); }

    // Components of the scene (RetroRenderer and RetroPresenter may be absent).
    template <class T = km::RetroRenderer>
    T* RetroRenderer() { return InScene<T>(Property::RetroRenderer, false); }
    template <class T = km::RetroPresentation>
    T* RetroPresenter() { return InScene<T>(Property::RetroPresenter, false); }
    template <class T = km::EntityEffectBroker>
    T* EntityEffectBroker() { return InScene<T>(Property::EntityEffectBroker, true); }
    template <class T = km::WeatherManager>
    T* WeatherManager() { return InScene<T>(Property::WeatherManager, true); }
    template <class T = km::KorvanmereSky>
    T* SkyRig() { return InScene<T>(Property::SkyRig, true); }
    // Found also while the exterior parent holding it is switched off (at
    // the title, or inside a building or dungeon).
    template <class T = km::StreamingWorld>
    T* StreamingWorld() { return InScene<T>(Property::StreamingWorld, true, true); }
    template <class T = km::SaveLoadManager>
    T* SaveLoadManager() { return InScene<T>(Property::SaveLoadManager, true); }
    template <class T = km::FloatingOrigin>
    T* FloatingOrigin() { return InScene<T>(Property::FloatingOrigin, true); }
    template <class T = km::QuestMachine>
    T* QuestMachine() { return InScene<T>(Property::QuestMachine, true); }
    template <class T = km::PostProcessVolume>
    T* PostProcessVolume() { return InScene<T>(Property::PostProcessVolume, true); }

    // Components of the player object.
    template <class T = km::PlayerHealth>
    T* PlayerHealth() { return OnPlayer<T>(Property::PlayerHealth); }
    template <class T = km::VitalsChangeDetector>
    T* VitalsChangeDetector() { return OnPlayer<T>(Property::VitalsChangeDetector); }
    template <class T = km::KorvanmereEntityBehaviour>
    T* PlayerEntityBehaviour() { return OnPlayer<T>(Property::PlayerEntityBehaviour); }
    template <class T = km::EntityEffectManager>
    T* PlayerEffectManager() { return OnPlayer<T>(Property::PlayerEffectManager); }
    template <class T = km::PlayerGPS>
    T* PlayerGPS() { return OnPlayer<T>(Property::PlayerGPS); }
    template <class T = km::PlayerEnterExit>
    T* PlayerEnterExit() { return OnPlayer<T>(Property::PlayerEnterExit); }
    template <class T = km::WeaponManager>
    T* WeaponManager() { return OnPlayer<T>(Property::WeaponManager); }
    template <class T = km::PlayerSpeedChanger>
    T* SpeedChanger() { return OnPlayer<T>(Property::SpeedChanger); }
    template <class T = km::PlayerMotor>
    T* PlayerMotor() { return OnPlayer<T>(Property::PlayerMotor); }
    template <class T = km::AcrobatMotor>
    T* AcrobatMotor() { return OnPlayer<T>(Property::AcrobatMotor); }
    template <class T = km::ClimbingMotor>
    T* ClimbingMotor() { return OnPlayer<T>(Property::ClimbingMotor); }
    template <class T = km::FrictionMotor>
    T* FrictionMotor() { return OnPlayer<T>(Property::FrictionMotor); }
    template <class T = km::FPSSpellCasting>
    T* PlayerSpellCasting() { return OnPlayer<T>(Property::PlayerSpellCasting); }
    template <class T = km::PlayerActivate>
    T* PlayerActivate() { return OnPlayer<T>(Property::PlayerActivate); }
    template <class T = km::CharacterController>
    T* PlayerController() { return OnPlayer<T>(Property::PlayerController); }
    template <class T = km::TransportManager>
    T* TransportManager() { return OnPlayer<T>(Property::TransportManager); }

    // The entity the player's entity behaviour carries, when it is the
    // player's; derived from the behaviour on every call, so it never
    // outlives it. The behaviour's Entity() gives a pointer or smart pointer.
    template <class T = km::PlayerEntity, class B = km::KorvanmereEntityBehaviour>
    T* PlayerEntity()
    {
        B* behaviour = PlayerEntityBehaviour<B>();
        return dynamic_cast<T*>(std::to_address(behaviour->Entity()));
    }

    // Components of named objects.
    template <class T = km::FPSWeapon>
    T* RightHandWeapon() { return OnNamedObject<T>(Property::RightHandWeapon, "Right Hand Weapon"); }
    template <class T = km::SunlightManager>
    T* SunlightManager() { return OnNamedObject<T>(Property::SunlightManager, "SunLight"); }
    template <class T = km::Automap>
    T* InteriorAutomap() { return OnNamedObject<T>(Property::InteriorAutomap, "InteriorAutomap"); }
    template <class T = km::ExteriorAutomap>
    T* ExteriorAutomap() { return OnNamedObject<T>(Property::ExteriorAutomap, "ExteriorAutomap"); }
    template <class T = km::TalkManager>
    T* TalkManager() { return OnNamedObject<T>(Property::TalkManager, "TalkManager"); }

    // Plain objects made on first use; they live as long as the manager.
    // The item catalogue is the content root's one for the whole run.
    template <class T = km::ItemHelper>
    T* ItemHelper()
    {
        if constexpr (std::is_same_v<T, km::ItemHelper>)
            return &KorvanmereCore::ItemHelper();
        else
            return Created<T>(Property::ItemHelper);
    }
    template <class T = km::GuildManager>
    T* GuildManager() { return Created<T>(Property::GuildManager); }
    template <class T = km::QuestListsManager>
    T* QuestListsManager() { return Created<T>(Property::QuestListsManager); }

    // Replaces the cached reference of a component lookup.
    template <class T>
    void SetComponent(Property property, T* value) { Store(property, value); }
    // Replaces a plain object made on first use.
    template <class T>
    void SetCreated(Property property, std::shared_ptr<T> value)
    {
        LookupSlot& slot = Slot(property);
        slot.created = std::move(value);
        slot.type = &typeid(T);
    }

    // --- state ---

    // False while paused, without a save/load manager or during a load;
    // otherwise true unless the top window (other than the HUD) pauses.
    bool IsPlayingGame() const;
    bool IsPlayerOnHUD() const;
    bool IsPlayerInside() const;
    bool IsPlayerInsideDungeon() const;
    bool IsPlayerInsideBuilding() const;
    bool IsPlayerInsideCastle() const;

    // Pausing stops scaled time and the player's input (hiding the HUD when
    // asked); resuming restores the time scale of the first pause.
    void PauseGame(bool pause, bool hideHUD = false);

    // --- rest prevention ---

    // Stores the condition under `key`, replacing an earlier one in place.
    void RegisterPreventRestCondition(const std::string& key, std::function<bool()> condition,
                                      std::string message = {});
    void UnregisterPreventRestCondition(const std::string& key);
    // None with no condition registered or none holding; else the message
    // of the first registered condition that holds.
    std::optional<std::string> GetPreventedRestMessage() const;

    // --- enemies ---

    bool AreEnemiesNearby(bool resting = false, bool includingPacified = false);
    int32_t HowManyEnemiesOfType(int32_t type, bool stopLookingIfFound = false, bool includingPacified = false);
    // Destroys every registered enemy, then every foe spawner, inactive ones included.
    void ClearEnemies();
    void MakeEnemiesHostile();

    virtual void RaiseOnEncounterEvent();
    virtual void RaiseOnEnemySpawnEvent(SceneObject* enemy);

    // --- settings appliers ---

    static void UpdateShadowDistance();
    static void UpdateShadowResolution();
    static void UpdateScreenOrientation();
    // Applies the AmbientOcclusionIntensity setting during play to the
    // scene's post-processing volume: a non-zero intensity turns ambient
    // occlusion on at that intensity, zero turns it off. Does nothing
    // without a volume whose profile has ambient-occlusion settings.
    void TryUpateAmbientOcclusionIntensity();

    // --- start-up report ---

    // Reads every lookup that has a reader, in the order of PropertyNames,
    // filling the caches while the world is still active; a lookup that
    // throws is skipped. Then the manager is ready.
    void GetProperties();

    using PropertyReader = std::function<std::string(GameManager& manager)>;
    // Gives GetProperties a reader for a lookup, usually from the library
    // that defines the lookup's type:
    //     GameManager::RegisterPropertyReader(GameManager::Property::PlayerGPS,
    //                                         [](GameManager& m) { return m.PlayerGPS(); });
    // The getter answers a pointer; GetProperties logs it as text.
    template <class Getter>
    static void RegisterPropertyReader(Property property, Getter getter)
    {
        SetPropertyReader(property, [getter](GameManager& manager) { return ValueText(getter(manager)); });
    }
    static bool HasPropertyReader(Property property);

    // A looked-up value as text: "null", the object's name, "name (Type)"
    // for a component, the type's name for a plain object.
    template <class T>
    static std::string ValueText(const T* value)
    {
        if (!value)
            return "null";
        if constexpr (std::is_base_of_v<Object, T>)
            return ObjectText(*value);
        else if constexpr (std::is_polymorphic_v<T>)
            return PlainText(typeid(*value));
        else
            return PlainText(typeid(T));
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    struct LookupSlot
    {
        Handle<Object> object;
        std::shared_ptr<void> created;
        const std::type_info* type = nullptr;
    };

    LookupSlot& Slot(Property property) { return slots_[static_cast<size_t>(property)]; }

    template <class T>
    T* Cached(Property property)
    {
        const LookupSlot& slot = Slot(property);
        if (slot.type && *slot.type == typeid(T))
            if (Object* object = slot.object.Get())
                return static_cast<T*>(object);
        return nullptr;
    }

    template <class T>
    T* Store(Property property, T* value)
    {
        LookupSlot& slot = Slot(property);
        slot.object = Handle<Object>(value);
        slot.type = &typeid(T);
        return value;
    }

    SceneObject* TaggedObject(Property property, std::string_view tag);
    SceneObject* NamedObject(Property property, std::string_view name);

    template <class T>
    T* OnPlayer(Property property)
    {
        if (T* cached = Cached<T>(property))
            return cached;
        return Store(property, GetComponentFromObject<T>(PlayerObject(), "Player"));
    }

    template <class T>
    T* OnCameraObject(Property property)
    {
        if (T* cached = Cached<T>(property))
            return cached;
        return Store(property, GetComponentFromObject<T>(MainCameraObject(), "MainCamera"));
    }

    template <class T>
    T* OnNamedObject(Property property, std::string_view name)
    {
        if (T* cached = Cached<T>(property))
            return cached;
        return Store(property, GetComponentFromObject<T>(GetSceneObjectWithName(name)));
    }

    template <class T>
    T* InScene(Property property, bool errorIfNotFound, bool includeInactive = false)
    {
        if (T* cached = Cached<T>(property))
            return cached;
        return Store(property, GetSceneBehaviour<T>(errorIfNotFound, includeInactive));
    }

    template <class T>
    T* Created(Property property)
    {
        LookupSlot& slot = Slot(property);
        if (!slot.created || !slot.type || *slot.type != typeid(T))
        {
            slot.created = std::make_shared<T>();
            slot.type = &typeid(T);
        }
        return static_cast<T*>(slot.created.get());
    }

    [[noreturn]] static void ThrowNoObjectForComponent(const std::type_info& type);
    [[noreturn]] static void ThrowComponentNotOnObject(const std::type_info& type, const SceneObject& object);
    [[noreturn]] static void ThrowSceneComponentNotFound(const std::type_info& type);
    static void SetPropertyReader(Property property, PropertyReader reader);
    static std::string ObjectText(const Object& object);
    static std::string PlainText(const std::type_info& type);

    void Tick();
    void RouteInputActions();

    bool isGamePaused = false;
    float savedTimeScale = 1.0f;
    float classicUpdateTimer = 0.0f;
    bool classicUpdate = false;
    float initialQualitySettingsShadowDistance = 0.0f;
    bool hudDisabledByPause = false;
    std::unique_ptr<PreventRestConditions> preventRestConditions;
    std::unique_ptr<km::StateManager> stateManager;
    std::array<LookupSlot, PropertyCount> slots_;
};

template <class T>
T* GameManager::GetComponentFromObject(SceneObject* object, std::string_view tag)
{
    if (!object && !tag.empty())
        object = GetSceneObjectWithTag(tag);
    if (!object)
        ThrowNoObjectForComponent(typeid(T));
    T* component = object->GetComponent<T>();
    if (!component)
        ThrowComponentNotOnObject(typeid(T), *object);
    return component;
}

template <class T>
T* GameManager::GetSceneBehaviour(bool errorIfNotFound, bool includeInactive)
{
    T* found = SceneObject::FindObjectOfType<T>(includeInactive);
    if (!found && errorIfNotFound)
        ThrowSceneComponentNotFound(typeid(T));
    return found;
}

} // namespace km
