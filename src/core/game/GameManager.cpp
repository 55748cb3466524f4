/*
 * Runs the game scene's central component: it decides whether play is running, produces the
 * classic tick, routes input, answers enemy queries and passes settings on to the renderer.
 * Libraries above the core are reached through GameServices, whose optional hooks are tested for
 * being set before they are called. Awake claims the single instance and Start pauses the game;
 * from then on FixedUpdate and Update both ask IsPlayingGame before they tick or route input. The
 * lookups share one table of slots, filled on first use or in bulk by GetProperties.
 */
#include "core/game/GameManager.h"

#include "core/app/VersionInfo.h"
#include "core/content/ContentServices.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameServices.h"
#include "core/game/PlayerDeath.h"
#include "core/game/PreventRestConditions.h"
#include "core/game/StartGameBehaviour.h"
#include "core/game/StateManager.h"
#include "core/game/TypeName.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/math/Vector3.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/PostProcessSettings.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderQuality.h"
#include "engine/scene/SingleInstance.h"
#include "engine/scene/UpdateOrder.h"
#include "engine/time/Time.h"

#include <fmt/format.h>

#include <stdexcept>
#include <vector>

namespace km {

namespace {

using TheInstance = SingleInstance<GameManager>;

// Enemies that answer a resting player only when this close.
constexpr float RestingEnemyDistance = 12.0f;
// A foe spawner closer than this always counts as an enemy nearby.
constexpr float FoeSpawnerDistance = 25.6f;

struct UiMessage
{
    InputActions action;
    const char* message;
};

// The window chain: only the first completed action of a frame posts.
constexpr UiMessage WindowChain[] = {
    {InputActions::CharacterSheet, "kmuiOpenCharacterSheetWindow"},
    {InputActions::Inventory, "kmuiOpenInventoryWindow"},
    {InputActions::TravelMap, "kmuiOpenTravelMapWindow"},
    {InputActions::Rest, "kmuiOpenRestWindow"},
    {InputActions::Transport, "kmuiOpenTransportWindow"},
    {InputActions::LogBook, "kmuiOpenQuestJournalWindow"},
    {InputActions::NoteBook, "kmuiOpenNotebookWindow"},
    {InputActions::CastSpell, "kmuiOpenSpellBookWindow"},
    {InputActions::UseMagicItem, "kmuiOpenUseMagicItemWindow"},
};

// The readers of GetProperties, by property; core's own rows at start.
using Readers = std::array<GameManager::PropertyReader, GameManager::PropertyCount>;

// Builds a fresh table with the nine lookups whose types the core knows itself. The other rows
// stay empty until RegisterPropertyReader fills them, and GetProperties skips empty rows.
Readers CoreReaders()
{
    using P = GameManager::Property;
    Readers readers;
    // The getter's own pointer type reaches ValueText here, before std::function erases it, so a
    // scene object prints its name and a component its name with its type.
    const auto add = [&](P property, auto getter) {
        readers[static_cast<size_t>(property)] = [getter](GameManager& manager) {
            return GameManager::ValueText(getter(manager));
        };
    };
    add(P::StateManager, [](GameManager& m) { return m.StateManager(); });
    add(P::MainCameraObject, [](GameManager& m) { return m.MainCameraObject(); });
    add(P::PlayerObject, [](GameManager& m) { return m.PlayerObject(); });
    add(P::StartGameBehaviour, [](GameManager& m) { return m.StartGameBehaviour(); });
    add(P::PlayerDeath, [](GameManager& m) { return m.PlayerDeath(); });
    add(P::InteriorParent, [](GameManager& m) { return m.InteriorParent(); });
    add(P::ExteriorParent, [](GameManager& m) { return m.ExteriorParent(); });
    add(P::DungeonParent, [](GameManager& m) { return m.DungeonParent(); });
    add(P::StreamingTarget, [](GameManager& m) { return m.StreamingTarget(); });
    return readers;
}

// The table is built on the first call, so a library may register a reader during static
// initialisation without depending on the order in which source files are initialised.
Readers& PropertyReaders()
{
    static Readers readers = CoreReaders();
    return readers;
}

// Logs before throwing, so the message is on record even when a caller such as GetProperties
// catches the exception with Verbose off.
[[noreturn]] void Fail(const std::string& message)
{
    Log::Error(message);
    throw std::runtime_error(message);
}

// An unset hook reads as an action that did not happen, so routing does nothing without an input
// system; ActionStarted follows the same rule.
bool ActionComplete(InputActions action)
{
    return GameServices::ActionComplete && GameServices::ActionComplete(action);
}

bool ActionStarted(InputActions action)
{
    return GameServices::ActionStarted && GameServices::ActionStarted(action);
}

void Post(const std::string& message)
{
    if (GameServices::PostMessage)
        GameServices::PostMessage(message);
}

bool HasHUD() { return GameServices::HasHUD && GameServices::HasHUD(); }

void SetHUDEnabled(bool enabled)
{
    if (GameServices::SetHUDEnabled)
        GameServices::SetHUDEnabled(enabled);
}

void SetInputPaused(bool paused)
{
    if (GameServices::SetInputPaused)
        GameServices::SetInputPaused(paused);
}

bool IsEnemy(const EnemyView& enemy)
{
    return enemy.entityType == GameManager::EnemyMonsterEntityType ||
           enemy.entityType == GameManager::EnemyClassEntityType;
}

// A visitor returns true to go on and false to end the walk. Entities that are not enemies answer
// true without reaching `visit`, so they never end it early. With the hook unset nothing is
// visited, and the queries built on this find no enemies.
void VisitEnemies(bool includeInactive, const std::function<bool(const EnemyView&)>& visit)
{
    if (GameServices::VisitEnemies)
        GameServices::VisitEnemies(includeInactive, [&](const EnemyView& enemy) { return !IsEnemy(enemy) || visit(enemy); });
}

void VisitFoeSpawners(bool includeInactive, const std::function<bool(const FoeSpawnerView&)>& visit)
{
    if (GameServices::VisitFoeSpawners)
        GameServices::VisitFoeSpawners(includeInactive, visit);
}

float DistanceBetween(const SceneObject& a, const SceneObject& b)
{
    return Vector3::Distance(a.transform().position(), b.transform().position());
}

} // namespace

// ------------------------------------------------------------------ static

GameManager::GameManager() : preventRestConditions(std::make_unique<PreventRestConditions>()) {}

// Defaulted here, where PreventRestConditions and StateManager are complete: the unique_ptr
// members cannot delete types that the header only forward-declares.
GameManager::~GameManager() = default;

// May create a manager as a side effect. Code that only asks a question uses
// TheInstance::Current() instead, as HasInstance and IsGamePaused do, so asking never adds an
// object to the scene.
GameManager* GameManager::Instance()
{
    if (GameManager* found = TheInstance::Find())
        return found;
    KorvanmereCore::LogMessage("Could not locate GameManager in the scene. Creating one.");
    return TheInstance::Get(objectName);
}

bool GameManager::HasInstance() { return TheInstance::Current() != nullptr; }

bool GameManager::IsGamePaused()
{
    const GameManager* manager = TheInstance::Current();
    return manager && manager->isGamePaused;
}

bool GameManager::ClassicUpdate()
{
    const GameManager* manager = TheInstance::Current();
    return manager && manager->classicUpdate;
}

// The event is static and belongs to no manager, so subscribers stay attached when a manager goes
// away, until they leave or ResetStatics clears them.
Event<>& GameManager::OnEncounter()
{
    static Event<> event;
    return event;
}

Event<SceneObject*>& GameManager::OnEnemySpawn()
{
    static Event<SceneObject*> event;
    return event;
}

// The events are emptied in place, so references to them taken earlier stay valid. The reader
// table returns to the core's own rows, so other libraries must register theirs again.
void GameManager::ResetStatics()
{
    OnEncounter().Clear();
    OnEnemySpawn().Clear();
    PropertyReaders() = CoreReaders();
    TheInstance::Clear();
    RenderQuality::Reset();
    InputCompositionMode = IMECompositionMode::Auto;
}

// ----------------------------------------------------------------- lookups

SceneObject* GameManager::GetSceneObjectWithTag(std::string_view tag)
{
    if (tag.empty())
        Fail("GameManager could not find an object by tag: the tag is empty.");
    SceneObject* found = SceneObject::FindWithTag(tag);
    if (!found)
        Fail(fmt::format("GameManager could not find an object with tag \"{0}\".", tag));
    return found;
}

SceneObject* GameManager::GetSceneObjectWithName(std::string_view name)
{
    if (name.empty())
        Fail("GameManager could not find an object by name: the name is empty.");
    SceneObject* found = SceneObject::Find(name);
    if (!found)
        Fail(fmt::format("GameManager could not find an object named \"{0}\".", name));
    return found;
}

void GameManager::ThrowNoObjectForComponent(const std::type_info& type)
{
    Fail(fmt::format("GameManager could not find component type {0} - both object & string were null.",
                     TypeName(type)));
}

void GameManager::ThrowComponentNotOnObject(const std::type_info& type, const SceneObject& object)
{
    Fail(fmt::format("GameManager could not find component type {0} on object {1}.", TypeName(type),
                     object.name()));
}

void GameManager::ThrowSceneComponentNotFound(const std::type_info& type)
{
    Fail(fmt::format("GameManager could not find {0}.", TypeName(type)));
}

// Searches only when the slot holds no live object, as on first use or after the cached one was
// destroyed. A failed search throws before Store, so the slot is left as it was and the next call
// searches again.
SceneObject* GameManager::TaggedObject(Property property, std::string_view tag)
{
    if (SceneObject* cached = Cached<SceneObject>(property))
        return cached;
    return Store(property, GetSceneObjectWithTag(tag));
}

SceneObject* GameManager::NamedObject(Property property, std::string_view name)
{
    if (SceneObject* cached = Cached<SceneObject>(property))
        return cached;
    return Store(property, GetSceneObjectWithName(name));
}

// Made on demand in the None state, so a call after SetStateManager(nullptr) answers a new machine
// instead of null.
km::StateManager* GameManager::StateManager()
{
    if (!stateManager)
        stateManager = std::make_unique<km::StateManager>(km::StateManager::StateTypes::None);
    return stateManager.get();
}

void GameManager::SetStateManager(std::unique_ptr<km::StateManager> value) { stateManager = std::move(value); }

km::StartGameBehaviour* GameManager::StartGameBehaviour()
{
    return InScene<km::StartGameBehaviour>(Property::StartGameBehaviour, true);
}

void GameManager::SetStartGameBehaviour(km::StartGameBehaviour* value) { Store(Property::StartGameBehaviour, value); }

km::PlayerDeath* GameManager::PlayerDeath() { return OnPlayer<km::PlayerDeath>(Property::PlayerDeath); }

void GameManager::SetPlayerDeath(km::PlayerDeath* value) { Store(Property::PlayerDeath, value); }

// ------------------------------------------------------------------- state

bool GameManager::IsPlayingGame() const
{
    if (isGamePaused)
        return false;
    // An unset hook counts as having no save/load manager, so play does not run until one is
    // installed.
    if (!GameServices::HasSaveLoadManager || !GameServices::HasSaveLoadManager())
        return false;
    if (GameServices::LoadInProgress && GameServices::LoadInProgress())
        return false;
    // Having no top window counts as playing, and so does the HUD, whatever its own pauseWhileOpen
    // says. Any other window decides by that flag.
    const std::optional<TopWindowView> top = GameServices::TopWindow ? GameServices::TopWindow() : std::nullopt;
    if (!top || top->isHUD)
        return true;
    return !top->pauseWhileOpen;
}

bool GameManager::IsPlayerOnHUD() const
{
    // Without a top window this answers false, although IsPlayingGame can answer true in the same
    // situation.
    const std::optional<TopWindowView> top = GameServices::TopWindow ? GameServices::TopWindow() : std::nullopt;
    return top && top->isHUD;
}

bool GameManager::IsPlayerInside() const { return GameServices::Place().inside; }
bool GameManager::IsPlayerInsideDungeon() const { return GameServices::Place().insideDungeon; }
bool GameManager::IsPlayerInsideBuilding() const { return GameServices::Place().insideBuilding; }
bool GameManager::IsPlayerInsideCastle() const { return GameServices::Place().insideCastle; }

// Pauses do not nest: one resume ends the pause however often it was asked for. The version text
// is hidden first, even by a call that then changes nothing.
void GameManager::PauseGame(bool pause, bool hideHUD)
{
    if (GameServices::SetShowVersionText)
        GameServices::SetShowVersionText(false);

    if (pause)
    {
        // Protects savedTimeScale. With a scale of 2, the first pause saves 2 and sets 0; a second
        // one passing this point would save 0, and the resume would leave time stopped. It also
        // means `hideHUD` has no effect once the game is paused.
        if (isGamePaused)
            return;
        savedTimeScale = Time::timeScale();
        Time::SetTimeScale(0.0f);
        SetInputPaused(true);
        isGamePaused = true;
        if (hideHUD && HasHUD())
        {
            SetHUDEnabled(false);
            hudDisabledByPause = true;
        }
        return;
    }

    if (!isGamePaused)
        return;
    Time::SetTimeScale(savedTimeScale);
    SetInputPaused(false);
    isGamePaused = false;
    // A HUD that the pause did not hide is left as it is. If there is no HUD at this moment the
    // flag stays set, so a later resume can still switch it on.
    if (hudDisabledByPause && HasHUD())
    {
        SetHUDEnabled(true);
        hudDisabledByPause = false;
    }
    // Only a forced On is taken back on resuming; Off is kept.
    if (InputCompositionMode == IMECompositionMode::On)
        InputCompositionMode = IMECompositionMode::Auto;
}

// ------------------------------------------------------------ rest prevention

void GameManager::RegisterPreventRestCondition(const std::string& key, std::function<bool()> condition,
                                               std::string message)
{
    preventRestConditions->Register(key, std::move(condition), std::move(message));
}

void GameManager::UnregisterPreventRestCondition(const std::string& key) { preventRestConditions->Unregister(key); }

std::optional<std::string> GameManager::GetPreventedRestMessage() const
{
    return preventRestConditions->PreventedMessage();
}

// ----------------------------------------------------------------- enemies

bool GameManager::AreEnemiesNearby(bool resting, bool includingPacified)
{
    // Two passes, enemies first and foe spawners only if no enemy counted. PlayerObject() is
    // needed only for distances, and it throws when no player can be found.
    bool found = false;
    VisitEnemies(false, [&](const EnemyView& enemy) {
        if (!enemy.hasSenses)
            return true;
        // An enemy that has the player in sight as its target skips both filters below, at any
        // distance. The others must pass them: while resting, one at 15 units is dropped (15 > 12)
        // and one at exactly 12 goes on to the classic spawn test.
        if (!(enemy.targetIsPlayer && enemy.targetInSight))
        {
            if (resting && DistanceBetween(*enemy.object, *PlayerObject()) > RestingEnemyDistance)
                return true;
            if (!enemy.wouldBeSpawnedInClassic)
                return true;
        }
        // `found` is overwritten for each candidate, so the walk has to end at the first true;
        // returning !found asks for that.
        found = includingPacified || (enemy.isHostile && enemy.mobileTeam != PlayerAllyTeam);
        return !found;
    });
    if (found)
        return true;

    // Neither `resting` nor `includingPacified` matters for spawners. One at 20 units counts, one
    // at exactly 25.6 does not.
    VisitFoeSpawners(false, [&](const FoeSpawnerView& spawner) {
        found = DistanceBetween(*spawner.object, *PlayerObject()) < FoeSpawnerDistance;
        return !found;
    });
    return found;
}

// Counts active enemies of the type, then adds one for each active spawner of it, so two enemies
// and one spawner give 3. With `stopLookingIfFound` the walk is asked to end at the first match,
// which makes the result a yes or no in number form.
int32_t GameManager::HowManyEnemiesOfType(int32_t type, bool stopLookingIfFound, bool includingPacified)
{
    int32_t count = 0;
    bool stopped = false;
    VisitEnemies(false, [&](const EnemyView& enemy) {
        if (enemy.mobileId != type)
            return true;
        // Pacified enemies and the player's allies are left out unless asked for. Spawners in the
        // second pass have no such test.
        if (!includingPacified && !(enemy.isHostile && enemy.entityTeam != PlayerAllyTeam))
            return true;
        ++count;
        stopped = stopLookingIfFound;
        return !stopped;
    });
    // An enemy already settled the question, so the spawners must not add to the count.
    if (stopped)
        return count;

    VisitFoeSpawners(false, [&](const FoeSpawnerView& spawner) {
        if (spawner.foeType != type)
            return true;
        ++count;
        return !stopLookingIfFound;
    });
    return count;
}

void GameManager::ClearEnemies()
{
    // Collected first: destroying an enemy takes it out of the registry being walked.
    std::vector<Handle<SceneObject>> enemies;
    std::vector<Handle<SceneObject>> spawners;
    // The type filter of VisitEnemies applies here too, so entities of other types are not
    // collected and survive.
    VisitEnemies(true, [&](const EnemyView& enemy) {
        enemies.emplace_back(enemy.object);
        return true;
    });
    VisitFoeSpawners(true, [&](const FoeSpawnerView& spawner) {
        spawners.emplace_back(spawner.object);
        return true;
    });
    for (const auto& enemy : enemies)
        Destroy(enemy.Get());
    for (const auto& spawner : spawners)
        Destroy(spawner.Get());
}

void GameManager::MakeEnemiesHostile()
{
    if (!GameServices::MakeEnemyHostile)
        return;
    std::vector<Handle<SceneObject>> enemies;
    VisitEnemies(false, [&](const EnemyView& enemy) {
        enemies.emplace_back(enemy.object);
        return true;
    });
    // Each handle is read again just before its call, so an enemy that went away during an earlier
    // call is skipped.
    for (const auto& enemy : enemies)
        if (SceneObject* object = enemy.Get())
            GameServices::MakeEnemyHostile(*object);
}

void GameManager::RaiseOnEncounterEvent()
{
    if (OnEncounter().Count() > 0)
        OnEncounter().Raise();
}

void GameManager::RaiseOnEnemySpawnEvent(SceneObject* enemy)
{
    if (OnEnemySpawn().Count() > 0)
        OnEnemySpawn().Raise(enemy);
}

// ---------------------------------------------------------- settings appliers

void GameManager::UpdateShadowDistance()
{
    const SettingsManager& settings = KorvanmereCore::Settings();
    const PlayerPlace place = GameServices::Place();
    // The narrower flags are tested before `inside`, so a player in a dungeon gets the dungeon
    // distance even when `inside` is set as well.
    if (place.insideDungeon)
        RenderQuality::SetShadowDistance(settings.DungeonShadowDistance());
    else if (place.insideBuilding)
        RenderQuality::SetShadowDistance(settings.InteriorShadowDistance());
    else if (place.inside)
    {
        // An inside place that is neither dungeon nor building gets the distance the renderer had
        // when the manager started. Without a manager the present distance stays.
        if (const GameManager* manager = TheInstance::Current())
            RenderQuality::SetShadowDistance(manager->initialQualitySettingsShadowDistance);
    }
    else
        RenderQuality::SetShadowDistance(settings.ExteriorShadowDistance());
}

void GameManager::UpdateShadowResolution()
{
    const int32_t mode = KorvanmereCore::Settings().ShadowResolutionMode();
    // Modes 0 to 3 pass through unchanged; anything else, such as -1 or 4, becomes 1.
    RenderQuality::SetShadowResolution(mode >= 0 && mode <= 3 ? mode : 1);
}

void GameManager::UpdateScreenOrientation()
{
    if (!GameServices::SetScreenOrientation)
        return;
    // Values other than 0 and 2 all mean landscape, out-of-range ones included.
    switch (KorvanmereCore::Settings().ScreenOrientationMode())
    {
    case 2: GameServices::SetScreenOrientation(GameServices::Orientation::Portrait); break;
    case 0: GameServices::SetScreenOrientation(GameServices::Orientation::Any); break;
    default: GameServices::SetScreenOrientation(GameServices::Orientation::Landscape); break;
    }
}

void GameManager::TryUpateAmbientOcclusionIntensity()
{
    // Passes false so that a scene without a volume gives null here instead of an error. The slot
    // is shared with PostProcessVolume(), and a stored null does not count as cached, so the next
    // call searches again.
    const km::PostProcessVolume* volume = InScene<km::PostProcessVolume>(Property::PostProcessVolume, false);
    const PostProcessProfile* profile = volume ? volume->profile().get() : nullptr;
    AmbientOcclusion* occlusion = profile ? profile->TryGetSettings<AmbientOcclusion>() : nullptr;
    if (!occlusion)
        return;
    const float intensity = KorvanmereCore::Settings().AmbientOcclusionIntensity();
    // At zero only the switch is overridden and the profile keeps its previous intensity value.
    occlusion->enabled.Override(intensity != 0.0f);
    if (intensity != 0.0f)
        occlusion->intensity.Override(intensity);
}

// ---------------------------------------------------------- start-up report

void GameManager::SetPropertyReader(Property property, PropertyReader reader)
{
    // Replaces an earlier reader of the same lookup, the core's own included. A change made while
    // GetProperties runs takes effect on its next run.
    PropertyReaders()[static_cast<size_t>(property)] = std::move(reader);
}

bool GameManager::HasPropertyReader(Property property)
{
    return static_cast<bool>(PropertyReaders()[static_cast<size_t>(property)]);
}

// Takes the base type and tests from there. typeid on the reference gives the object's dynamic
// type, so a derived component is reported under its own class.
std::string GameManager::ObjectText(const Object& object)
{
    if (const auto* sceneObject = dynamic_cast<const SceneObject*>(&object))
        return sceneObject->name();
    if (const auto* component = dynamic_cast<const Component*>(&object))
        return fmt::format("{0} ({1})", component->name(), TypeName(typeid(object)));
    return TypeName(typeid(object));
}

std::string GameManager::PlainText(const std::type_info& type) { return TypeName(type); }

void GameManager::GetProperties()
{
    // Asks for the current manager without creating one, so the call does nothing when there is
    // none.
    GameManager* manager = TheInstance::Current();
    if (!manager)
        return;
    // A copy: a reader may register further readers.
    const Readers readers = PropertyReaders();
    for (size_t i = 0; i < PropertyCount; ++i)
    {
        if (!readers[i])
            continue;
        // Each reader has its own try, so one failed lookup, such as a missing object tagged
        // "Player", does not keep the later ones from filling their slots.
        try
        {
            // Runs even with Verbose off, because calling the getter is what fills the cache; the
            // text is only a by-product.
            const std::string value = readers[i](*manager);
            if (Verbose)
                Log::Message(fmt::format("GameManager Startup...property: {0} value: {1}", PropertyNames[i], value));
        }
        catch (const std::exception& e)
        {
            if (Verbose)
                Log::Message(fmt::format("{0} | GameManager Failed to get value for prop: {1}", e.what(),
                                         PropertyNames[i]));
        }
    }
    // Set even if some lookups failed: ready means the pass is over, not that every slot is
    // filled.
    manager->IsReady = true;
    KorvanmereCore::LogMessage("GameManager ready.");
}

// --------------------------------------------------------------- lifecycle

void GameManager::Awake()
{
    // A second manager removes itself with its whole object and returns before TheInstance::Set,
    // so the first one stays current.
    if (GameManager* existing = TheInstance::Current(); existing && existing != this)
    {
        KorvanmereCore::LogMessage("Multiple GameManager instances detected in scene!");
        Destroy(&sceneObject());
        Destroy(this);
        return;
    }
    TheInstance::Set(this);
    SceneObject::DontDestroyOnLoad(&sceneObject());
    // Every fixed step of the other components sees the tick of that step.
    UpdateOrder::Set<GameManager>(updateOrder);
}

void GameManager::Start()
{
    // Remembered for UpdateShadowDistance, which goes back to it in some inside places; until
    // Start has run the stored value is 0.
    initialQualitySettingsShadowDistance = RenderQuality::shadowDistance();
    // The game begins paused, so there is no classic tick and no input routing until something
    // calls PauseGame(false).
    PauseGame(true);
    Log::Message(fmt::format("Welcome to {0} {1}", VersionInfo::KorvanmereCoreProductName,
                             VersionInfo::KorvanmereCoreVersionPlatformIndependent()));
}

void GameManager::FixedUpdate() { Tick(); }

// Adds up fixed steps while the game is being played and raises the flag that ClassicUpdate()
// reports.
void GameManager::Tick()
{
    if (!IsPlayingGame())
    {
        // Lowered so that a tick raised in the last step of play is not seen again. The timer
        // keeps its value, so a part-filled interval continues when play resumes.
        classicUpdate = false;
        return;
    }
    // The excess over the interval is dropped: at most one tick per step.
    classicUpdateTimer += Time::deltaTime();
    // With steps of 0.02 the timer reads 0.02, 0.04, 0.06 and 0.08, so the tick fires on the
    // fourth step (0.08 >= 0.0625) and the timer restarts from 0. The flag is assigned on every
    // step, so it falls again on the next one unless that step fires too.
    classicUpdate = classicUpdateTimer >= classicUpdateInterval;
    if (classicUpdate)
        classicUpdateTimer = 0.0f;
}

void GameManager::Update()
{
    if (IsPlayingGame())
        RouteInputActions();
}

void GameManager::RouteInputActions()
{
    // Stands outside the window chain, so Escape and Inventory completed in the same frame post
    // both messages.
    if (ActionComplete(InputActions::Escape))
        Post("kmuiOpenPauseOptionsDialog");
    // The order of the table is the priority: with CharacterSheet and Inventory completed
    // together, only the character sheet opens.
    for (const UiMessage& entry : WindowChain)
    {
        if (ActionComplete(entry.action))
        {
            Post(entry.message);
            break;
        }
    }
    if (ActionComplete(InputActions::Status))
        Post("kmuiStatusInfo");
    if (ActionComplete(InputActions::AutoMap))
        Post("kmuiOpenAutomap");

    // Quick save and quick load react when the action starts, unlike the windows above, which wait
    // for its completion.
    if (ActionStarted(InputActions::QuickSave))
    {
        if (GameServices::IsSavingPrevented && GameServices::IsSavingPrevented())
        {
            if (GameServices::MessageBox)
                GameServices::MessageBox(ContentServices::LocalizedText("cannotSaveNow"));
        }
        else if (GameServices::QuickSave)
        {
            GameServices::QuickSave(false);
        }
        // Reached even when saving was refused, so a quick load started in the same frame is
        // ignored.
        return;
    }
    if (ActionStarted(InputActions::QuickLoad))
    {
        const std::string playerName = GameServices::PlayerName ? GameServices::PlayerName() : std::string();
        // Asks only when this player has a quick save and a prompt is available. QuickLoad is
        // tested inside the callback, at the time it runs, not when the prompt opens.
        if (GameServices::HasQuickSave && GameServices::HasQuickSave(playerName) && GameServices::PromptQuickLoadGame)
            GameServices::PromptQuickLoadGame(playerName, [] {
                if (GameServices::QuickLoad)
                    GameServices::QuickLoad();
            });
    }
}

void GameManager::OnDestroy()
{
    // The machine's handlers go with the manager: a destroyed manager's
    // machine never answers an event again.
    stateManager.reset();
}

} // namespace km
