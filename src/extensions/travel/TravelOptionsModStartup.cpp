/*
 * Brings the travel extension up and ties it to the running game. Init places one component on a
 * scene object that survives scene loads; its Awake fills the function hooks, reads the settings
 * and registers windows, guild class and spell effect, and Start builds the travel overlay and
 * subscribes to game events. After a scene load the overlay is built anew, and a journey under way
 * is ended. Settings come in two groups: ReadCreationSettings runs from Awake, while LoadSettings
 * also runs from the settings callback. ReadCreationSettings has to come first, because
 * LoadSettings branches on the road flags it sets.
 */
#include "extensions/travel/TravelOptionsMod.h"

#include "core/game/GameManager.h"
#include "core/game/StartGameBehaviour.h"
#include "engine/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "extensions/travel/CastWhenHeldTO.h"
#include "extensions/travel/TravelControlUI.h"
#include "extensions/travel/TravelOptionsMapWindow.h"
#include "extensions/travel/TravelOptionsPopUp.h"
#include "magic/EntityEffectBroker.h"
#include "magic/MagicRegistration.h"
#include "mods/core/InitParams.h"
#include "mods/core/ModManager.h"
#include "mods/settings/KeyedCollectionErrors.h"
#include "mods/settings/ModSettings.h"
#include "mods/settings/ModSettingsChange.h"
#include "save/SaveLoadManager.h"
#include "social/guilds/GuildManager.h"
#include "social/guilds/MagesGuild.h"
#include "text/tables/StringTableCSVParser.h"
#include "utility/Dice100.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/UIWindowFactory.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorld.h"

#include <stdexcept>

namespace km {

// The guard relies on instance, which Awake sets and OnDestroy or ResetStatics clears, so a later
// call can start the extension again after either of them.
void TravelOptionsMod::Init(const InitParams& initParams)
{
    // The mod manager may start the package again (another Start state
    // before the first game): one component, loop and handler set per run.
    if (instance)
    {
        Log::Message("TravelOptions: already started, init skipped.");
        return;
    }
    // Awake reads this static, so it is stored before the component is created; with a null
    // package Awake takes its no-settings branch.
    mod = initParams.mod;
    SceneObject* object = SceneObject::Create(initParams.ModTitle);
    SceneObject::DontDestroyOnLoad(object);
    TravelOptionsMod* component = object->AddComponent<TravelOptionsMod>();
    // The callback reruns LoadSettings alone. What ReadCreationSettings took, such as
    // RoadsIntegration and the waterway flags, keeps its value from creation.
    if (mod)
        mod->LoadSettingsCallback = [component](const ModSettings& settings, const ModSettingsChange& change) {
            component->LoadSettings(settings, change);
        };
}

// Puts the static state back to what Init expects on a first start. With the text table dropped,
// the next Localize loads it again.
void TravelOptionsMod::ResetStatics()
{
    instance = nullptr;
    mod = nullptr;
    textDataBase.reset();
    TravelOptionsMapWindow::pathsData = {};
}

// A key that is not in the table gives an empty string rather than the key itself, so a missing
// text shows up as a blank message. The table is loaded on demand, which makes this usable before
// Awake has run.
std::string TravelOptionsMod::Localize(const std::string& key)
{
    LoadTextData();
    const auto found = textDataBase->find(key);
    return found == textDataBase->end() ? std::string() : found->second;
}

// Loads the table once and keeps it until ResetStatics; further calls cost one test.
void TravelOptionsMod::LoadTextData()
{
    if (!textDataBase)
        textDataBase = StringTableCSVParser::LoadDictionary("TravelOptionsModData.csv");
}

void TravelOptionsMod::Awake()
{
    // Set first, so that even the early return for missing settings below leaves the extension
    // marked as started.
    instance = this;
    Log::Message("Begin mod init: TravelOptions");
    LoadTextData();

    // The hooks from here to LocationTileOf are filled before the settings are tested, so they are
    // in place on the early return too. Those that need the interface look it up at call time
    // instead of capturing it, because a scene load can replace it; with no interface, the message
    // is dropped.
    ShowMessageBox = [](const std::vector<std::string>& rows) {
        if (KorvanmereUI::Current())
            KorvanmereUI::MessageBox(rows);
    };
    MakeLocationPilot = [](const IContentReader::MapSummary& summary, float multiplier) {
        return std::make_shared<PlayerAutoPilot>(summary, multiplier);
    };
    MakeRectPilot = [](KMPosition pixel, PlayerAutoPilot::WorldRect rect, float multiplier) {
        return std::make_shared<PlayerAutoPilot>(pixel, rect, multiplier);
    };
    SuccessRoll = [](int32_t chance) { return Dice100::SuccessRoll(chance); };
    ShowHudText = [](const std::string& text) {
        if (KorvanmereUI::Current())
            KorvanmereUI::AddHUDText(text);
    };
    // The cast gives null when the persistent travel map is of another class, so whoever calls
    // this hook must be ready for null with or without an interface.
    JunctionMapSource = []() -> TravelOptionsMapWindow* {
        KorvanmereUI* ui = KorvanmereUI::Current();
        return ui ? dynamic_cast<TravelOptionsMapWindow*>(ui->GetPersistentWindow(UIWindowType::TravelMap).get())
                  : nullptr;
    };
    PlayerPlaceNow = &TravelOptionsMod::GamePlayerPlace;
    LocationTileOf = &TravelOptionsMod::GameLocationTile;

    // This branch skips the window, guild and effect registrations and the message receiver, and
    // IsReady is not set. The base time step is still recorded.
    if (!mod || !mod->HasSettings())
    {
        Log::Error("TravelOptions: the extension's package has no settings; travel options stay at their defaults.");
        baseFixedDeltaTime = Time::fixedDeltaTime();
        return;
    }
    // A missing setting ends the creation at the step that reads it (the
    // reader's error reaches the entry point's caller, which logs it).
    ReadPeers();
    // One settings object serves both readers. ReadCreationSettings must go first: it decides
    // RoadsIntegration and roadsJunctionMap, and LoadSettings reads the follow key, marker colour
    // and junction map options only when those are on.
    const ModSettings settings = mod->GetSettings();
    ReadCreationSettings(settings);
    LoadSettings(settings, ModSettingsChange());

    UIWindowFactory::RegisterCustomUIWindow(
        UIWindowType::TravelMap, UIWindowFactory::ClassOf<TravelOptionsMapWindow>(
                                     "TravelOptionsMapWindow", UIWindowConstructor<IUserInterfaceManager*>{}));
    using Previous = std::shared_ptr<IUserInterfaceWindow>;
    // The argument list names the constructor that the factory will call: the map window takes
    // just the manager, while the pop-up also takes two earlier windows. It has to change together
    // with the class's constructor.
    UIWindowFactory::RegisterCustomUIWindow(
        UIWindowType::TravelPopUp,
        UIWindowFactory::ClassOf<TravelOptionsPopUp>(
            "TravelOptionsPopUp", UIWindowConstructor<IUserInterfaceManager*, Previous, Previous>{}));

    baseFixedDeltaTime = Time::fixedDeltaTime();

    // A refused registration throws, which ends Awake here: the effect and the message receiver
    // are not registered, IsReady is not set and TeleportCost is not switched on. The flag is
    // raised after the registration for that reason.
    if (settings.GetBool("Teleportation", "EnablePaidTeleportation"))
    {
        if (!GuildManager::RegisterCustomGuild(
                GuildManager::GuildGroups::MagesGuild, [](int32_t) { return std::make_shared<MagesGuildTO>(); }, MagesGuildFactionId))
            throw std::runtime_error(
                "GuildGroup MagesGuild is already overridden, unable to register MagesGuildTO guild class.");
        TeleportCost = true;
    }

    // Without a broker the effect is skipped and the rest of the creation goes on.
    if (EntityEffectBroker* broker = MagicRegistration::Broker())
        broker->RegisterEffectTemplate(BaseEntityEffect::Create<CastWhenHeldTO>(), true);

    mod->MessageReceiver = [this](const std::string& message, const std::any& data,
                                  const KMModMessageCallback& callback) { MessageReceiver(message, data, callback); };
    // Raised last, once the receiver is installed, so code that waits for the flag finds a package
    // that can answer messages.
    mod->IsReady = true;
    Log::Message("Finished mod init: TravelOptions");
}

// Reads the peer's Ports option only when the peer is present and enabled; otherwise
// UmbrasiteRevealPorts is left alone. Unlike the road peer's setting, this read has no guard, so
// an error in it leaves Awake.
void TravelOptionsMod::ReadPeers()
{
    ModManager* manager = ModManager::Instance();
    Mod* hidden = manager ? manager->GetMod(UMBRASITE_MODNAME) : nullptr;
    UmbrasiteEnabled = hidden && hidden->Enabled;
    if (UmbrasiteEnabled)
        UmbrasiteRevealPorts = hidden->GetSettings().GetBool("LocationTypesToReveal", "Ports");
}

// Derives the road features from two sides: the road peer must be enabled and the matching option
// here must be on. Waterways and the streams toggle also need the peer's own rivers setting.
void TravelOptionsMod::ReadCreationSettings(const ModSettings& settings)
{
    ModManager* manager = ModManager::Instance();
    bool roadsEnabled = false;
    bool rivers = false;
    // The road peer's flag and setting are read under one guard: an unreadable
    // setting leaves the rivers off and the flag as it is.
    try
    {
        Mod* roads = manager ? manager->GetMod(ROADS_MODNAME) : nullptr;
        if (roads)
        {
            // Stored before the setting is read, so an error in the next line does not lose it. An
            // enabled peer whose rivers setting cannot be read ends with roadsEnabled true and
            // rivers false: roads work, waterways stay off.
            roadsEnabled = roads->Enabled;
            rivers = roads->GetSettings().GetBool("Settings", "RiversAndStreams");
        }
    }
    catch (const std::exception&)
    {
        rivers = false;
    }
    RoadsIntegration = roadsEnabled && settings.GetBool("RoadsIntegration", "Enable");
    // With the integration off, the four options below are not read and keep the values they had.
    if (RoadsIntegration)
    {
        VariableSizeDots = settings.GetBool("RoadsIntegration", "VariableSizeDots");
        roadsJunctionMap = settings.GetBool("RoadsJunctionMap", "Enable");
        WaterwaysEnabled = roadsEnabled && rivers && settings.GetBool("RoadsIntegration", "EnableWaterways");
        StreamsToggle = roadsEnabled && rivers && settings.GetBool("RoadsIntegration", "EnableStreamsToggle");
    }
}

// Rereads the whole group whichever setting changed; the change argument is not used. It must
// therefore be harmless to repeat at any moment, even during a journey.
void TravelOptionsMod::LoadSettings(const ModSettings& settings, const ModSettingsChange&)
{
    TargetCoordsAllowed = settings.GetBool("GeneralOptions", "AllowTargetingMapCoordinates");
    enableWeather = settings.GetBool("GeneralOptions", "AllowWeather");
    enableSounds = settings.GetBool("GeneralOptions", "AllowAnnoyingSounds");
    enableGrellwick = settings.GetBool("GeneralOptions", "AllowGrellwick");
    locationPause = settings.GetInt("GeneralOptions", "LocationPause");

    CautiousTravel = settings.GetBool("CautiousTravel", "PlayerControlledCautiousTravel");
    // Turns a percentage penalty into a speed factor: a setting of 20 gives 1 - 20 / 100 = 0.8.
    // The cast keeps the division from being done in whole numbers, where 20 / 100 would be 0.
    CautiousTravelMultiplier = 1.0f - static_cast<float>(settings.GetInt("CautiousTravel", "SpeedPenalty")) / 100.0f;
    maxAvoidChance = settings.GetInt("CautiousTravel", "MaxChanceToAvoidEncounter");
    CautiousHealthMinPc = settings.GetInt("CautiousTravel", "HealthMinimumPercentage");
    // One is added because RunTravelFrame tests with "less than": a setting of 10 is stored as 11,
    // so travel stops once the whole fatigue points are down to 10, not only below it.
    CautiousFatigueMin = settings.GetInt("CautiousTravel", "FatigueMinimumValue") + 1;

    StopAtInnsTravel = settings.GetBool("StopAtInnsTravel", "PlayerControlledInnsTravel");
    ShipTravelPortsOnly = settings.GetBool("ShipTravel", "OnlyFromPorts");
    ShipTravelDestinationPortsOnly = settings.GetBool("ShipTravel", "OnlyToPorts");

    const int32_t startIndex = settings.GetInt("TimeAcceleration", "DefaultStartingAcceleration");
    // The clamp keeps a bad index inside the table: -3 picks entry 0 and 12 picks entry 10. The
    // table must hold at least 11 entries.
    defaultStartingAccel = startAccelVals[static_cast<size_t>(std::clamp(startIndex, 0, 10))];
    alwaysUseStartingAccel = settings.GetBool("TimeAcceleration", "AlwaysUseStartingAcceleration");
    accelerationLimit = settings.GetInt("TimeAcceleration", "AccelerationLimit");

    if (RoadsIntegration)
    {
        const int32_t keyIndex = settings.GetInt("RoadsIntegration", "FollowPathsKey");
        // An index inside the list picks a ready-made key. Any other index, negative ones
        // included, means the custom key name, and a name that is missing or unknown falls back to
        // followKeys[1].
        if (keyIndex >= 0 && keyIndex < static_cast<int32_t>(followKeys.size()))
            followKeyCode = followKeys[static_cast<size_t>(keyIndex)];
        else
        {
            const std::string name = settings.GetString("RoadsIntegration", "FollowPathsCustomKeyBind").value_or("");
            followKeyCode = KeyCodeFromName(name).value_or(followKeys[1]);
        }
        MarkLocationColor = settings.GetColor("RoadsIntegration", "MarkLocationColor");
        if (roadsJunctionMap)
        {
            persistentJunctionMap = settings.GetBool("RoadsJunctionMap", "PersistentMap");
            junctionMapCircular = settings.GetBool("RoadsJunctionMap", "Circular");
            playerColor = settings.GetColor("RoadsJunctionMap", "PlayerColor");
        }
    }

    FastTravelCostScaleFactor = settings.GetInt("FastTravelCostScaling", "FastTravelCostScaleFactor");
    ShipTravelCostScaleFactor = settings.GetInt("FastTravelCostScaling", "ShipTravelCostScaleFactor");

    try
    {
        // The colours are gathered in a local array and copied over in one step. If the fifth key
        // is missing, the four already read are thrown away, and LocationColors does not become a
        // mix of old and new. Only KeyNotFoundError is absorbed; other errors go on to the caller.
        std::array<Color32, 14> colours{};
        for (size_t i = 0; i < locationColourKeys.size(); ++i)
            colours[i] = settings.GetColor("LocationColours", locationColourKeys[i]);
        LocationColors = colours;
    }
    catch (const KeyNotFoundError&)
    {
        // A missing colour keeps the colours as they were.
    }
}

// An existing overlay means this has already run; returning then prevents a second scene-loaded
// subscription, which would rebuild the overlay twice per load.
void TravelOptionsMod::Start()
{
    if (travelControlUI)
        return;
    CreateOverlayOnGameInterface();
    sceneLoadedConnection = SceneManager::sceneLoaded().Add([this](int32_t) { RemakeOverlayForLoadedScene(); });
}

void TravelOptionsMod::RemakeOverlayForLoadedScene()
{
    // Must be worked out before the lines below, which reset the autopilot and replace the overlay
    // that it looks at. Either sign counts, since the autopilot may exist while the overlay is
    // hidden.
    const bool travelling = (travelControlUI && travelControlUI->IsShowing()) || playerAutopilot;
    playerAutopilot.reset();
    DestinationName.reset();
    // Zero means that no location is being circled; RunTravelFrame skips its path-crossing test
    // then.
    circumnavigatePathsDataPt = 0;
    uiCloseWhenTop = false;
    enterLocationConnection.Disconnect();
    // The panel sat on the destroyed HUD: a new one joins the next HUD.
    junctionMapPanel.reset();
    junctionMapTexture.reset();
    junctionMapOnHud = false;
    // The user's acceleration carries over to the new overlay.
    const int32_t acceleration = travelControlUI ? travelControlUI->TimeAcceleration() : defaultStartingAccel;
    // Also subscribes again, including the enter-location event disconnected above if that pause
    // mode is chosen.
    CreateOverlayOnGameInterface();
    travelControlUI->SetTimeAcceleration(acceleration);
    // With no journey there is nothing to give back, and the time scale is left as it is.
    if (!travelling)
        return;
    // The journey ended with its world: time runs at its own pace again, and
    // the grass peer, which lives on, is given back its grass. The silenced
    // weather and sounds went with the scene; the next scene's are whole.
    SetTimeScale(1);
    ridingVolumeSaved = false;
    if (!enableGrellwick)
        SendGrassToggle(true);
}

void TravelOptionsMod::CreateOverlayOnGameInterface()
{
    // The handle lets a destroyed interface be noticed later. The flag beside it records whether
    // there was one at all, so that an overlay made without an interface is not taken for one
    // whose interface has died.
    overlayInterface = Handle<KorvanmereUI>(KorvanmereUI::Current());
    overlayHadInterface = overlayInterface.Get() != nullptr;
    CreateOverlay(KorvanmereUI::UIManager());
}

bool TravelOptionsMod::OverlayInterfaceGone() const { return overlayHadInterface && !overlayInterface; }

// Gives null once the interface that the overlay was built on is gone, so that callers do not
// receive a manager which may have gone with it.
IUserInterfaceManager* TravelOptionsMod::OverlayManager() const
{
    return travelControlUI && !OverlayInterfaceGone() ? travelControlUI->UIManager() : nullptr;
}

// The order matters: the overlay's constructor takes the junction map panel, and Subscribe uses
// travelControlUI.
void TravelOptionsMod::CreateOverlay(IUserInterfaceManager* uiManager)
{
    CreateJunctionMapPanel();
    travelControlUI =
        std::make_shared<TravelControlUI>(uiManager, defaultStartingAccel, accelerationLimit, junctionMapPanel);
    Subscribe();
}

// Runs for each new overlay. Cancelling, loading a save and starting a new game clear the
// destination, whereas closing the overlay only interrupts the travel. The lambdas hold this
// component, so the connections must not outlive it.
void TravelOptionsMod::Subscribe()
{
    cancelConnection = travelControlUI->OnCancel().Add([this](KorvanmerePopupWindow*) { ClearTravelDestination(); });
    closeConnection = travelControlUI->OnClose().Add([this] { InterruptTravel(); });
    accelConnection = travelControlUI->OnTimeAccelerationChanged().Add([this](int32_t n) { SetTimeScale(n); });
    loadConnection = SaveLoadManager::OnLoad().Add([this](const SaveData_v1&) { ClearTravelDestination(); });
    newGameConnection = StartGameBehaviour::OnNewGame().Add([this] { ClearTravelDestination(); });
    encounterConnection = GameManager::OnEncounter().Add([this] { GameManager_OnEncounter(); });
    SubscribeEnterLocation();
    mapPixelConnection = PlayerGPS::OnMapPixelChanged().Add([this](KMPosition pixel) { PlayerGPS_OnMapPixelChanged(pixel); });
    locationObjectConnection = StreamingWorld::OnUpdateLocationSceneObject().Add(
        [this](SceneObject*, bool allowYield) { StreamingWorld_OnUpdateLocationSceneObject(allowYield); });
    regionConnection = PlayerGPS::OnRegionIndexChanged().Add([this](int32_t region) { PlayerGPS_OnRegionIndexChanged(region); });
}

void TravelOptionsMod::SubscribeEnterLocation()
{
    // The event is connected just for this pause mode. The mode is read here, but LoadSettings can
    // change it later, which is why the handler tests it again.
    if (locationPause == LocPauseEnter)
        enterLocationConnection =
            PlayerGPS::OnEnterLocationRect().Add([this](const KMLocation& location) { PlayerGPS_OnEnterLocationRect(location); });
    else
        enterLocationConnection = Connection();
}

void TravelOptionsMod::OnDestroy()
{
    // Compared first, so that the end of an older component does not wipe the pointer to a newer
    // one.
    if (instance == this)
        instance = nullptr;
}

} // namespace km
