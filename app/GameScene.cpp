// The game scene and the stand-ins that bring the game into it.
#include "GameScene.h"

#include "GameStart.h"
#include "WeaponRegistration.h"

#include "android/AndroidRegistration.h"
#include "mods/ModsRegistration.h"
#include "extensions/ExtensionsRegistration.h"
#include "classic_data/world/MapsFile.h"
#include "core/content/ContentServices.h"
#include "core/content/IContentReader.h"
#include "core/content/KorvanmereCore.h"
#include "core/content/KorvanmereGC.h"
#include "core/game/GameManager.h"
#include "core/game/GameServices.h"
#include "core/game/PlayerDeath.h"
#include "core/game/SceneControl.h"
#include "core/game/StartServices.h"
#include "core/game/StartGameBehaviour.h"
#include "core/game/StateManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/CommandLine.h"
#include "engine/Log.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/PostProcessLayer.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/gui/Gui.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "creatures/CreaturesRegistration.h"
#include "magic/MagicRegistration.h"
#include "maps/MapsRegistration.h"
#include "social/SocialRegistration.h"
#include "quests/QuestsRegistration.h"
#include "social/talk/ConversationSaveFile.h"
#include "rules/RulesRegistration.h"
#include "rules/player/PlayerEntity.h"
#include "save/SaveLoadManager.h"
#include "save/SaveRegistration.h"
#include "windows/WindowsServices.h"
#include "rules/RulesServices.h"
#include "rules/items/ItemHelper.h"
#include "rules/races/RaceTemplate.h"
#include "text/LocalizedBook.h"
#include "text/TextServices.h"
#include "scene/SceneTemplates.h"
#include "scene/culling/CulledSceneObjectManager.h"
#include "scene/retro/CameraClearManager.h"
#include "scene/retro/RetroPresentation.h"
#include "scene/retro/RetroRenderer.h"
#include "scene/retro/RetroViewServices.h"
#include "scene/retro/ViewportChanger.h"
#include "scene/towns/BuildingNames.h"
#include "scene/towns/RMBLayout.h"
#include "world/environment/EnablePlayerTorch.h"
#include "world/environment/EnvironmentServices.h"
#include "world/environment/PlayerAmbientLight.h"
#include "world/environment/SunlightManager.h"
#include "world/environment/ambient/AmbientEffectsPlayer.h"
#include "world/environment/sky/KorvanmereSky.h"
#include "world/environment/weather/PlayerWeather.h"
#include "world/environment/weather/Precipitation.h"
#include "world/environment/weather/WeatherManager.h"
#include "world/buildings/BuildingDirectory.h"
#include "world/music/KorvanmereSongPlayer.h"
#include "world/music/SongManager.h"
#include "sound/KorvanmereAudioSource.h"
#include "world/streaming/FloatingOrigin.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorld.h"
#include "world/streaming/StreamingWorldServices.h"
#include "time/WorldTime.h"
#include "player/InputManager.h"
#include "ui/console/ConsoleObject.h"
#include "core/console/DefaultCommands.h"
#include "time/console/TimeConsoleCommands.h"
#include "world/console/WorldConsoleCommands.h"
#include "player/console/PlayerConsoleCommands.h"
#include "player/PlayerMouseLook.h"
#include "player/activation/ActivationServices.h"
#include "player/activation/PlayerActivate.h"
#include "player/PlayerServices.h"
#include "player/motor/FrictionMotor.h"
#include "player/motor/MotorRegistration.h"
#include "player/motor/PlayerHeightChanger.h"
#include "player/transitions/EnterExitServices.h"
#include "player/transitions/FadeBehaviour.h"
#include "player/transitions/PlayerEnterExit.h"
#include "ui/hud/HUDRegistration.h"
#include "ui/hud/HUDServices.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIRegistration.h"
#include "ui/root/UIServices.h"
#include "utility/LayerMask.h"
#include "windows/WindowsRegistration.h"

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <string>

namespace km {

namespace {

constexpr int32_t StartupScene = 0;
constexpr int32_t GameScene = 1;

// Stands in for the HUD's parent panel until the HUD comes: the screen
// fade's surface, a full-screen quad in the GUI pass at depth 0 (the UI
// root's) in the colour the fade gives it, nothing while it is clear. The
// UI root gives the fade the HUD's panel instead when it pushes the HUD;
// from then on the stand-in draws nothing, whatever colour it was left in.
class StandInFadeQuad : public Component
{
public:
    struct Surface : IFadeTarget
    {
        Color color = Color::clear();
        Color BackgroundColor() const override { return color; }
        void SetBackgroundColor(const Color& value) override { color = value; }
    };

    const std::shared_ptr<Surface>& Target() const { return surface; }

protected:
    void OnDrawGui() override
    {
        const FadeBehaviour* fade = GetComponent<FadeBehaviour>();
        if (!fade || fade->FadeTargetPanel() != surface.get() || surface->color.a <= 0.0f)
            return;
        Gui::SetDepth(0);
        Gui::DrawTexture(Rect(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())),
                         *white, ScaleMode::StretchToFill, true, 0.0f, surface->color);
    }

private:
    std::shared_ptr<Surface> surface = std::make_shared<Surface>();
    std::shared_ptr<Texture2D> white = [] {
        auto texture = std::make_shared<Texture2D>(1, 1, std::vector<Color32>{Color32{255, 255, 255, 255}});
        texture->SetName("StandInFadePanel");
        return texture;
    }();
};

SceneObject* Create(const char* name, const char* tag = nullptr, SceneObject* parent = nullptr)
{
    SceneObject* object = SceneObject::Create(name, parent ? &parent->transform() : nullptr);
    if (tag)
        object->SetTag(tag);
    return object;
}

// The light and camera rig: the main camera, which hears for the player,
// the sun, the player's ambient light and torch. The main camera clears
// only depth: the sky camera, at its depth - 3, paints the background
// before it.
void BuildLightAndCameraRig(SceneObject& player, SceneObject& mainCamera)
{
    constexpr float mainCameraDepth = 0.0f;
    auto* camera = mainCamera.AddComponent<Camera>();
    camera->SetDepth(mainCameraDepth);
    camera->SetClearFlags(CameraClearFlags::Depth);
    camera->SetFieldOfView(static_cast<float>(KorvanmereCore::Settings().FieldOfView()));
    mainCamera.AddComponent<AudioListener>();
    // The camera's post-processing, with every effect of the settings in the
    // scene's volume (those the renderer only records included).
    mainCamera.AddComponent<PostProcessLayer>();
    auto profile = std::make_shared<PostProcessProfile>();
    profile->AddSettings<AmbientOcclusion>();
    profile->AddSettings<Bloom>();
    profile->AddSettings<MotionBlur>();
    profile->AddSettings<Vignette>();
    profile->AddSettings<DepthOfField>();
    profile->AddSettings<ColorBoost>();
    Create("PostProcessVolume")->AddComponent<PostProcessVolume>()->SetProfile(profile);

    // The scene's fog, as clear weather has it until the weather sets its own.
    SceneLighting::SetFog(true);
    SceneLighting::SetFogMode(FogMode::Linear);
    SceneLighting::SetFogStartDistance(0.0f);
    SceneLighting::SetFogEndDistance(2400.0f);

    SceneObject* sun = Create("SunLight");
    auto* sunLight = sun->AddComponent<Light>();
    sunLight->SetType(LightType::Directional);
    sunLight->SetColor(Color(1.0f, 0.96f, 0.88f, 1.0f));
    sunLight->SetShadows(LightShadows::Soft);
    sun->AddComponent<SunlightManager>()->LocalPlayer = &player;

    player.AddComponent<PlayerAmbientLight>();

    SceneObject* torch = Create("PlayerTorch", nullptr, &player);
    auto* torchLight = torch->AddComponent<Light>();
    torchLight->SetType(LightType::Point);
    torchLight->SetColor(Color(1.0f, 0.78f, 0.5f, 1.0f));
    torchLight->SetRange(8.0f);
    torchLight->SetIntensity(1.0f);
    player.AddComponent<EnablePlayerTorch>()->PlayerTorch = torch;
}

// The sky, weather and ambient sound rig: the sky camera on its own object,
// the weather manager on the game scene's managers' object, the player's weather
// with its rain and snow, and the player's ambient effects on an object of
// their own (a one-shot moves it to where the sound plays). The lightning's
// light belongs to the exterior world: it goes dark with it when the player
// goes into a building or a dungeon, so a storm outside never lights a room.
void BuildSkyAndWeatherRig(SceneObject& sceneManagers, SceneObject& player, SceneObject& exterior)
{
    SceneObject* skyRig = Create("SkyRig");
    skyRig->AddComponent<Camera>();
    auto* sky = skyRig->AddComponent<KorvanmereSky>();

    auto* playerWeather = player.AddComponent<PlayerWeather>();
    playerWeather->RainParticles = Precipitation::BuildRain(player);
    playerWeather->SnowParticles = Precipitation::BuildSnow(player);

    // Lightning flashes a light of its own, dark until a storm lights it.
    SceneObject* lightning = Create("LightningLight", nullptr, &exterior);
    lightning->transform().SetEulerAngles(Vector3(60.0f, 30.0f, 0.0f));
    auto* flash = lightning->AddComponent<Light>();
    flash->SetType(LightType::Directional);
    flash->SetColor(Color(0.85f, 0.9f, 1.0f, 1.0f));
    flash->SetIntensity(0.0f);

    SceneObject* ambient = Create("AmbientEffects", nullptr, &player);
    ambient->AddComponent<KorvanmereAudioSource>();
    auto* effects = ambient->AddComponent<AmbientEffectsPlayer>();
    effects->PlayLightningEffect = true;
    effects->LightForEffects = flash;

    auto* weather = sceneManagers.AddComponent<WeatherManager>();
    weather->PlayerWeather = playerWeather;
    weather->KorvanmereSky = sky;
    weather->SunlightManager = SceneObject::FindObjectOfType<SunlightManager>();
    weather->WeatherEffects = effects;
}

// The retro view and the main camera's companions: the four low-resolution
// targets the main camera may draw into (the _HUD ones leave a fifth of the
// height to a docked large HUD), the presentation target, the camera that
// shows it (after the main camera) and the camera that clears the bars
// beside it (before every other). Point filtering keeps the big pixels
// sharp. The settings decide whether the view is on; applying them here
// stands in for the start of a game applying the effect settings.
void BuildRetroView(SceneObject& mainCamera)
{
    const auto target = [](int32_t width, int32_t height, int32_t depthBits, const char* name) {
        auto texture = std::make_shared<RenderTexture>(width, height, depthBits);
        texture->SetName(name);
        texture->SetFilterMode(FilterMode::Point);
        texture->SetWrapMode(TextureWrapMode::Clamp);
        return texture;
    };
    Camera* camera = mainCamera.GetComponent<Camera>();
    mainCamera.AddComponent<CameraClearManager>()->mainCamera = camera;
    mainCamera.AddComponent<ViewportChanger>();
    auto* retro = mainCamera.AddComponent<RetroRenderer>();
    retro->RetroTexture320x200 = target(320, 200, 24, "Retro 320x200");
    retro->RetroTexture320x200_HUD = target(320, 160, 24, "Retro 320x200 HUD");
    retro->RetroTexture640x400 = target(640, 400, 24, "Retro 640x400");
    retro->RetroTexture640x400_HUD = target(640, 320, 24, "Retro 640x400 HUD");
    retro->RetroPresentationTarget = target(1280, 800, 0, "Retro presentation");

    const auto viewCamera = [&](const char* name, float depth) {
        auto* view = Create(name)->AddComponent<Camera>();
        view->SetDepth(depth);
        view->SetCullingMask(0);
        view->SetClearFlags(CameraClearFlags::SolidColor);
        view->SetBackgroundColor(Color::black());
        return view;
    };
    Camera* clearer = viewCamera("RetroClearerCamera", camera->depth() - 4.0f);
    clearer->sceneObject().SetActive(false);
    Camera* presentation = viewCamera("RetroPresentationCamera", camera->depth() + 1.0f);
    presentation->sceneObject().AddComponent<RetroPresentation>()->RetroPresentationSource =
        retro->RetroPresentationTarget;
    auto* bars = presentation->sceneObject().AddComponent<ViewportChanger>();
    bars->isRetroPresenter = true;
    bars->retroClearerCamera = clearer;
    retro->UpdateSettings();
}

// The player's body: a standing controller of 1.8 with every motor, on the
// player layer, and the camera under the height changer at half the
// controller's height. The controller's radius, slope limit, step offset
// and skin are the scene's own values; the player slides on ground steeper
// than the slope limit and on anything tagged "Slide", and does not steer
// in the air. Returns the camera's object.
SceneObject* BuildPlayerMotorRig(SceneObject& player)
{
    player.SetLayer(LayerMask::NameToLayer("Player"));
    auto* controller = player.AddComponent<CharacterController>();
    controller->SetHeight(PlayerHeightChanger::controllerStandingHeight);
    controller->SetRadius(0.35f);
    controller->SetSlopeLimit(50.0f);
    controller->SetStepOffset(0.4f);
    controller->SetSkinWidth(0.02f);
    // The player's classic sound source (falls, splashes, hits, the neigh)
    // plays through the first engine source on the object.
    player.AddComponent<AudioSource>();
    player.AddComponent<KorvanmereAudioSource>();
    MotorRegistration::AddMotors(player);
    auto* friction = player.GetComponent<FrictionMotor>();
    friction->slideWhenOverSlopeLimit = true;
    friction->slideOnTaggedObjects = true;
    SceneObject* mainCamera = Create("MainCamera", "MainCamera", &player);
    mainCamera->transform().SetLocalPosition(
        Vector3(0.0f, PlayerHeightChanger::controllerStandingHeight * 0.5f, 0.0f));
    return mainCamera;
}

void BuildGameScene()
{
    // The world clock lives on the content root's object, which also names
    // the templates that towns, dungeons and interiors are built from.
    auto* core = Create(KorvanmereCore::objectName)->AddComponent<KorvanmereCore>();
    core->WorldTime();
    SceneTemplates::AssignTo(*core);
    RulesRegistration::LoadCatalogue();
    // The game manager lives on across scene loads: a later game scene's
    // copy destroys itself as it wakes. The weather and the culling belong
    // to each game scene, on an object of its own.
    Create(GameManager::objectName)->AddComponent<GameManager>();
    SceneObject* sceneManagers = Create("GameSceneManagers");
    Create(InputManager::objectName)->AddComponent<InputManager>();
    // The interface's root with its sound sources and the screen fade, which
    // acts on the stand-in panel until the pushed HUD gives it its own.
    KorvanmereUI* ui = UIRegistration::BuildUIObject();
    ui->FadeBehaviour()->SetFadeTargetPanel(
        ui->sceneObject().AddComponent<StandInFadeQuad>()->Target());
    HUDRegistration::EnableHUD(*ui);
    AndroidRegistration::BuildGameScene(*ui);
    SceneObject* player = Create("Player", "Player");
    player->AddComponent<PlayerDeath>();
    RulesRegistration::AddPlayerEntity(*player);
    // The player's tracker; the start of a game puts it in the world.
    auto* gps = player->AddComponent<PlayerGPS>();
    SceneObject* mainCamera = BuildPlayerMotorRig(*player);
    // The HUD's vitals detector, damage flash and new-location alert.
    HUDRegistration::AddPlayerComponents(*player);
    auto* look = mainCamera->AddComponent<PlayerMouseLook>();
    look->characterBody = player;
    look->lockCursor = true;
    WeaponRegistration::AddPlayerWeapons(*player, *mainCamera);
    BuildLightAndCameraRig(*player, *mainCamera);
    SceneObject* exterior = Create("Exterior");
    BuildSkyAndWeatherRig(*sceneManagers, *player, *exterior);
    BuildRetroView(*mainCamera);
    SocialRegistration::BuildGameScene(*mainCamera);
    // The streamed tiles, towns, their people and loose objects hang under
    // the exterior parent: switched off with it inside a building or a
    // dungeon, nothing of the world outside is drawn or solid there.
    SceneObject* streamingTarget = Create("StreamingTarget", nullptr, exterior);
    auto* world = Create("StreamingWorld", nullptr, exterior)->AddComponent<StreamingWorld>();
    world->LocalPlayerGPS = gps;
    world->SetStreamingTarget(streamingTarget);
    world->TerrainDistance = KorvanmereCore::Settings().TerrainDistance();
    // The world waits for the start of a game to place the player.
    world->SetSuppressWorld(true);
    Create("FloatingOrigin", nullptr, exterior)->AddComponent<FloatingOrigin>();
    // The player starts outside: the building and dungeon worlds wait,
    // switched off, the game manager knowing them already.
    SceneObject* interior = Create("Interior");
    SceneObject* dungeon = Create("Dungeon");
    auto* enterExit = player->AddComponent<PlayerEnterExit>();
    enterExit->ExteriorParent = exterior;
    enterExit->InteriorParent = interior;
    enterExit->DungeonParent = dungeon;
    player->AddComponent<PlayerActivate>();
    // The manager first: the player's save component registers when it wakes.
    SaveRegistration::BuildSaveLoadManager();
    SaveRegistration::AddPlayerComponent(*player);
    GameManager* manager = GameManager::Instance();
    manager->SetExteriorParent(exterior);
    manager->SetInteriorParent(interior);
    manager->SetDungeonParent(dungeon);
    // Known by reference: a lookup by name finds only active objects, and
    // the target is switched off with the exterior.
    manager->SetStreamingTarget(streamingTarget);
    interior->SetActive(false);
    dungeon->SetActive(false);
    // The effect registry and the magic round clock.
    MagicRegistration::AddBroker();
    MagicRegistration::AddPlayerManager(*player);
    // The town map, which follows the player through transitions.
    MapsRegistration::BuildGameScene();
    // The quest machine, before any start asks it for quests.
    QuestsRegistration::BuildGameScene();
    // The first start method: the title menu, or the one --start asks for.
    auto* start = Create("StartGameBehaviour")->AddComponent<StartGameBehaviour>();
    start->StartMethod = StartGameBehaviour::StartMethods::TitleMenu;
    start->LaunchQuest = LaunchQuestOption();
    if (const std::string& asked = CommandLine::Current().startMethod; !asked.empty())
    {
        if (const std::optional<StartChoice> choice = ParseStartChoice(asked))
        {
            start->StartMethod = choice->method;
            start->SaveIndex = choice->saveIndex;
        }
        else
            Log::Error("--start: '" + asked + "' is not new, title, classic:N or load:N; the title menu opens.");
    }
    // Far sprites, enemies, doors and blocks are set aside on a schedule.
    sceneManagers->AddComponent<CulledSceneObjectManager>();

    SceneObject* music = Create("SongPlayer");
    music->AddComponent<AudioSource>()->SetLoop(true);
    music->AddComponent<KorvanmereSongPlayer>();
    music->AddComponent<SongManager>();
    ConsoleObject::Build();
}

// Says which buildings of a town the streaming world set up have names,
// until the HUD and the town map show them: "Harrowgate: <name> (Tavern), ...".
void LogNamedBuildings(SceneObject* locationObject)
{
    const BuildingDirectory* directory = locationObject ? locationObject->GetComponent<BuildingDirectory>() : nullptr;
    if (!directory || directory->BuildingCount() == 0)
        return;
    const KMLocation& location = directory->LocationData();
    std::string classicRegion;
    if (IContentReader* reader = KorvanmereCore::Instance()->ContentReader())
        classicRegion = reader->MapFileReader().GetRegionName(location.RegionIndex);
    const std::string locationName = ContentServices::LocalizedLocationName(directory->MapID(), location.Name);
    const std::string regionName = ContentServices::LocalizedRegionName(location.RegionIndex, classicRegion);
    std::string named;
    for (int32_t type = 0; type <= static_cast<int32_t>(KMLocation::BuildingTypes::Ship); ++type)
        for (const BuildingSummary& building :
             directory->GetBuildingsOfType(static_cast<KMLocation::BuildingTypes>(type)))
        {
            const std::string name = BuildingNames::GetName(building.NameSeed, building.BuildingType,
                                                            building.FactionId, locationName, regionName);
            if (name.find_first_not_of(' ') == std::string::npos)
                continue;
            named += fmt::format("{0}{1} ({2})", named.empty() ? "" : ", ", name,
                                 RMBLayout::BuildingTypeName(building.BuildingType));
        }
    if (!named.empty())
        Log::Message(fmt::format("{0}: {1}", locationName, named));
}

// What the text library reads of the rules, and the localized books the
// item rules open.
void RegisterTextWithRules()
{
    TextServices::GetRaceFromFactionRace = &RaceTemplate::GetRaceFromFactionRace;
    TextServices::GetBookFileName = [](int32_t id) { return KorvanmereCore::ItemHelper().GetBookFileName(id); };
    RulesServices::OpenLocalizedBook = [](const std::string& fileName) -> std::optional<RulesServices::LocalizedBookInfo> {
        LocalizedBook book;
        if (!book.OpenBookFile(fileName))
            return std::nullopt;
        return RulesServices::LocalizedBookInfo{book.Title, book.IsUnique, book.WhenVarSet, book.Author};
    };
    RulesServices::LocalizedBookExists = [](const std::string& fileName) { return LocalizedBook::Exists(fileName); };
}

} // namespace

// Player activation and the interface above it: the HUD's mode icon and
// panel, the window manager's click delay and the mid-screen texts.
void RegisterActivationWithUI()
{
    HUDServices::InteractionMode = [] {
        const PlayerActivate* activate = PlayerActivate::Current();
        return activate ? activate->CurrentMode() : PlayerActivateModes::Grab;
    };
    HUDServices::ChangeInteractionMode = [](PlayerActivateModes mode, bool showText) {
        if (PlayerActivate* activate = PlayerActivate::Current())
            activate->ChangeInteractionMode(mode, showText);
    };
    UIServices::SetClickDelay = [](float delay) {
        if (PlayerActivate* activate = PlayerActivate::Current())
            activate->SetClickDelay(delay);
    };
    ActivationServices::SetMidScreenText = [](const std::string& text, float delay) {
        KorvanmereUI::SetMidScreenText(text, delay);
    };
}

std::string& LaunchQuestOption()
{
    static std::string quest;
    return quest;
}

void RegisterGameScene()
{
    SceneManager::RegisterScene(GameScene, BuildGameScene);
    SceneManager::sceneLoaded()
        .Add([](int32_t index) {
            if (index != StartupScene)
                return;
            SceneObject::Create("SceneControl")->AddComponent<SceneControl>();
            AndroidRegistration::BuildStartupScene();
        })
        .Release();
    StateManager::OnStateChange()
        .Add([](StateManager::StateTypes state) {
            Log::Message(fmt::format("Game state: {0}", StateManager::StateName(state)));
        })
        .Release();
    RulesRegistration::RegisterWithGame();
    RulesRegistration::RegisterStart();
    RegisterGameStart();
    RegisterTextWithRules();
    SceneTemplates::Register();
    CreaturesRegistration::RegisterWithGame();
    SaveRegistration::RegisterWithGame();
    WindowsServices::LocalTimeMilliseconds = [] {
        return static_cast<int32_t>(SaveLoadManager::LocalTicksNow() / 10000 % 1000);
    };
    MagicRegistration::RegisterWithGame();
    MapsRegistration::RegisterWithGame();
    SocialRegistration::RegisterWithGame();
    QuestsRegistration::RegisterWithGame();
    WindowsRegistration::RegisterWithGame();
    ModsRegistration::RegisterWithGame();
    ExtensionsRegistration::RegisterWithGame();
    PlayerGPS::RegisterWithGame();
    // The console commands of the libraries without a registration of their own.
    DefaultCommands::AddCommandSet(&TimeConsoleCommands::Register);
    DefaultCommands::AddCommandSet(&WorldConsoleCommands::Register);
    DefaultCommands::AddCommandSet(&PlayerConsoleCommands::Register);
    BuildingDirectory::RegisterWithWorld();
    StreamingWorldServices::RegisterSystemClock();
    KorvanmereGC::RegisterEngineUnload();
    // Says where the player is, until the HUD and the travel map show it.
    PlayerGPS::OnMapPixelChanged()
        .Add([](KMPosition pixel) {
            const PlayerGPS* gps = GameManager::Instance()->PlayerGPS();
            Log::Message(fmt::format("Player at map pixel ({0}, {1}): region {2} '{3}', climate {4}, politic {5}",
                                     pixel.X, pixel.Y, gps->CurrentRegionIndex(), gps->CurrentRegionName(),
                                     gps->CurrentClimateIndex(), gps->CurrentPoliticIndex()));
        })
        .Release();
    // Says whom a load brought back, and where.
    SaveLoadManager::OnLoad()
        .Add([](const SaveData_v1&) {
            const PlayerEntity* player = PlayerEntity::Current();
            const PlayerGPS* gps = GameManager::Instance()->PlayerGPS();
            if (!player || !gps)
                return;
            const KMPosition pixel = gps->CurrentMapPixel();
            Log::Message(fmt::format("Game loaded: {0}, gold {1}, at map pixel ({2}, {3})", player->Summary(),
                                     player->GoldPieces(), pixel.X, pixel.Y));
        })
        .Release();
    PlayerGPS::OnEnterLocationRect()
        .Add([](const KMLocation& location) { Log::Message("Player entered " + location.Name); })
        .Release();
    StreamingWorld::OnUpdateLocationSceneObject()
        .Add([](SceneObject* location, bool) { LogNamedBuildings(location); })
        .Release();
    UIRegistration::RegisterWithGame();
    HUDRegistration::RegisterWithGame();
    PlayerServices::RegisterWithGame();
    MotorRegistration::RegisterWithGame();
    PlayerEnterExit::RegisterWithGame();
    PlayerActivate::RegisterWithGame();
    RegisterActivationWithUI();
    WeaponRegistration::RegisterWithGame();
    EnvironmentServices::RegisterWithGame();
    RetroViewServices::RegisterWithGame();
    AndroidRegistration::RegisterWithGame();
    // After the quests' save file: its restore asks which quests exist.
    ConversationSaveFile::Register();
}

} // namespace km
