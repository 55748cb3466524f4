#pragma once

#include "classic_data/images/KMPosition.h"
#include "classic_data/world/KMLocation.h"
#include "core/content/IContentReader.h"
#include "engine/Connection.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Color32.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "extensions/travel/PlayerAutoPilot.h"
#include "extensions/travel/TravelFrame.h"
#include "mods/core/Mod.h"

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace km {

class IUserInterfaceManager;
class KorvanmereUI;
class IUserInterfaceWindow;
struct InitParams;
class ModSettings;
class ModSettingsChange;
class Panel;
class Texture2D;
class TravelOptionsMapWindow;
class TravelControlUI;

// The travel extension's one component: it starts from the extension's mod
// package (Init), reads its settings and its peers, answers the mod messages,
// and runs real-time travel: an auto-pilot walks the player to a place or a
// map pixel while game time runs faster (time scale and fixed step together),
// and enemies, low health or fatigue, the ocean, nearby places and other
// windows stop the journey. Its overlay (TravelControlUI) shows while travel
// is under way. Main thread only.
class TravelOptionsMod : public Component
{
public:
    // --- mod messages ---
    static constexpr const char* PAUSE_TRAVEL = "pauseTravel";
    static constexpr const char* NOUISTOP_WINDOW = "noStopForUIWindow";
    static constexpr const char* NOUISTOP_REMOVE = "removeNoStopWindow";
    static constexpr const char* IS_TRAVEL_ACTIVE = "isTravelActive";
    static constexpr const char* IS_PATH_FOLLOWING = "isPathFollowing";
    static constexpr const char* IS_FOLLOWING_ROAD = "isFollowingRoad";
    static constexpr const char* SHOW_MESSAGE = "showMessage";
    static constexpr const char* HAS_PORT = "hasPort";
    // --- peers ---
    static constexpr const char* ROADS_MODNAME = "Pathwyn";
    static constexpr const char* UMBRASITE_MODNAME = "Umbrasite";
    static constexpr const char* GRASS_MODNAME = "Grellwick";
    // --- travel ---
    static constexpr int32_t MaxCircumnavigationAccel = 15;
    static constexpr int32_t MPworldUnits = 32768;
    static constexpr int32_t HalfMPworldUnits = 16384;
    static constexpr int32_t PSize = 512;
    static constexpr int32_t MidLo = 16128;
    static constexpr int32_t MidHi = 16640;
    static constexpr int32_t LocPauseOff = 0;
    static constexpr int32_t LocPauseNear = 1;
    static constexpr int32_t LocPauseEnter = 2;
    static constexpr int32_t OceanClimateIndex = 223;
    static constexpr int32_t MagesGuildFactionId = 40;
    static constexpr float DefaultRidingVolume = 0.6f;

    static constexpr std::array<int32_t, 11> startAccelVals{1, 2, 3, 5, 10, 15, 20, 25, 30, 40, 50};
    static constexpr std::array<KeyCode, 6> followKeys{KeyCode::None,         static_cast<KeyCode>(102),
                                                       static_cast<KeyCode>(103), static_cast<KeyCode>(107),
                                                       static_cast<KeyCode>(111), static_cast<KeyCode>(120)};
    static constexpr std::array<const char*, 14> locationColourKeys{
        "DungeonLabyrinth", "DungeonKeep", "DungeonRuin", "Graveyard", "Coven", "Farm",  "WealthyHome",
        "PoorHome",         "Temple",      "Cult",        "Tavern",    "City",  "Hamlet", "Village"};

    // --- start-up ---
    // The mod entry point: once per run; a second call logs one line and
    // adds nothing.
    static void Init(const InitParams& initParams);
    static TravelOptionsMod* Instance() { return instance; }
    static Mod* GetMod() { return mod; }
    // The text of a key of "TravelOptionsModData.csv"; empty when absent.
    static std::string Localize(const std::string& key);
    static void LoadTextData();
    // The help box: the follow key, the travel-exit shortcut and the travel map's key.
    void DisplayHelpInfo();
    // Clears the statics (between tests).
    static void ResetStatics();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Applies the settings again (the mod's settings callback).
    void LoadSettings(const ModSettings& settings, const ModSettingsChange& change);
    // The extension's mod-message receiver.
    void MessageReceiver(const std::string& message, const std::any& data, const KMModMessageCallback& callback);

    // --- properties ---
    bool UmbrasiteEnabled = false;
    bool UmbrasiteRevealPorts = false;
    std::optional<std::string> DestinationName;
    bool DestinationCautious = false;
    IContentReader::MapSummary DestinationSummary{};
    bool CautiousTravel = false;
    bool StopAtInnsTravel = false;
    bool ShipTravelPortsOnly = false;
    bool ShipTravelDestinationPortsOnly = false;
    bool RoadsIntegration = false;
    bool VariableSizeDots = false;
    bool WaterwaysEnabled = false;
    bool StreamsToggle = false;
    Color32 MarkLocationColor{0, 0, 0, 0};
    bool TargetCoordsAllowed = false;
    std::optional<std::array<Color32, 14>> LocationColors;
    float RecklessTravelMultiplier = 1.0f;
    float CautiousTravelMultiplier = 0.8f;
    int32_t CautiousHealthMinPc = 5;
    int32_t CautiousFatigueMin = 6;
    bool TeleportCost = false;
    int32_t FastTravelCostScaleFactor = 1;
    int32_t ShipTravelCostScaleFactor = 1;

    float GetTravelSpeedMultiplier() const
    {
        return DestinationCautious ? CautiousTravelMultiplier : RecklessTravelMultiplier;
    }
    TravelControlUI* GetTravelControlUI() const { return travelControlUI.get(); }
    PlayerAutoPilot* AutoPilot() const { return playerAutopilot.get(); }
    bool IsTravelActive() const;

    // --- travel ---
    // std::runtime_error "TravelOptions: destination not found!" when the
    // summary has no location record (nothing changed then).
    void BeginTravel(const IContentReader::MapSummary& summary, bool speedCautious);
    void BeginTravel();
    void BeginTravelToCoords(KMPosition targetPixel, bool speedCautious);
    void InterruptTravel();
    void ClearTravelDestination();
    // Time scale n and fixed step baseFixedDeltaTime x n.
    void SetTimeScale(int32_t timeScale);
    // Applies the overlay's factor (at most 15 with the circling limiter),
    // silences weather and sound and shows the overlay (path following too).
    void InitTravelUI(bool circumnavSpeedLimiter);
    // One travelling frame's checks over what the frame saw.
    void RunTravelFrame(const TravelFrame& frame);

    // --- path following (roads and tracks of the road peer) ---
    static constexpr uint8_t N = 128, NE = 64, E = 32, SE = 16, S = 8, SW = 4, W = 2, NW = 1;
    static constexpr float AngUnit = 22.5f;
    static constexpr int32_t TSize = 256;
    static constexpr int32_t herePt = 4752;
    using WorldRect = PlayerAutoPilot::WorldRect;

    // Where the player stands: map pixel, world position (32768 units per
    // pixel, z growing north) and look yaw (0 north, clockwise).
    struct PlayerPlace
    {
        KMPosition pixel;
        int32_t worldX = 0;
        int32_t worldZ = 0;
        float yaw = 0.0f;
        bool hasLocation = false;
        std::string locationName;
    };
    // A map pixel's location as its streamed terrain tile describes it.
    struct LocationTile
    {
        // The location's rectangle in terrain tiles (x, y the minimum corner).
        float xMin = 0, yMin = 0, width = 0, height = 0;
        bool city = false;
        bool customPosition = false;
    };
    // The border area and the built-up part of a location tile at a pixel's world corner.
    static std::pair<WorldRect, WorldRect> LocationRectsOf(const LocationTile& tile, KMPosition world);
    // The four corner pieces of the border area outside the inner rectangle: NE, SE, SW, NW.
    static std::array<WorldRect, 4> CornerRectsOf(const WorldRect& inner, const WorldRect& border);
    // The corner to walk to from (x, z) facing d whole degrees (0 none).
    static uint8_t CircumnavigationTarget(const std::array<WorldRect, 4>& corners, const WorldRect& inner,
                                          const WorldRect& border, int32_t x, int32_t z, int32_t d);
    // The legs of `paths` under a position (dx, dz) inside its map pixel.
    static uint8_t LegsUnder(int32_t dx, int32_t dz, uint8_t paths);
    static float NormalisedYaw(float yaw, bool invert);
    static uint8_t GetDirection(float yaw);
    static KMPosition GetTargetPixel(uint8_t direction, KMPosition pixel);
    static int32_t CountSetBits(uint8_t n);
    static std::string GetDirectionStr(uint8_t direction);
    static int32_t GetDirectionIndex(uint8_t direction);
    static uint8_t GetPathsDataPoint(KMPosition pixel);
    static uint8_t GetRoadsDataPoint(KMPosition pixel);

    // The game's answers for PlayerPlaceNow and LocationTileOf.
    static PlayerPlace GamePlayerPlace();
    static std::optional<LocationTile> GameLocationTile(KMPosition pixel);

    void FollowPath();
    void BeginPathTravel(std::optional<KMPosition> targetPixel, bool starting);
    void SelectNextPath();
    void CircumnavigateLocation();
    void SetupLocBorderCornerRects();
    uint8_t IsPlayerOnPath(const PlayerPlace& place, uint8_t pathsDataPt) const;
    float GetNormalisedPlayerYaw(bool invert) const;
    bool SetLocationRects(KMPosition targetPixel, KMPosition targetMPworld);
    void InitLocationRects(KMPosition mapPixel);

    // --- junction map ---
    // Hides the junction map's panel when forced, or when the map is on and not kept.
    void DisableJunctionMap(bool force);
    void DrawJunctionMap(KMPosition pixel, uint8_t playerDirection);
    void UpdateJunctionMap(KMPosition pixel);
    // The junction map's upkeep of a frame (after the travel checks).
    void UpkeepJunctionMap();
    // The panel of the junction map on the HUD (made with the map on).
    void CreateJunctionMapPanel();

    // Makes the overlay over the window stack and subscribes the events
    // (the component's start does it with the interface's manager).
    void CreateOverlay(IUserInterfaceManager* uiManager);
    // A scene load destroys the game's interface with its window stack and
    // HUD, which the overlay and the junction map's panel belong to: travel
    // under way ends, and both are made again on the interface of the scene
    // loaded (none in the start-up scene). Only for the overlay that the
    // component's start made on the game's interface.
    void RemakeOverlayForLoadedScene();

    // --- how the extension reaches the game (replaced by tests) ---
    // Shows a message box of rows; none without an interface.
    std::function<void(const std::vector<std::string>& rows)> ShowMessageBox;
    // Makes the auto-pilot of a location (the lookup of its rectangle).
    std::function<std::shared_ptr<PlayerAutoPilot>(const IContentReader::MapSummary&, float)> MakeLocationPilot;
    // Makes the auto-pilot of a rectangle.
    std::function<std::shared_ptr<PlayerAutoPilot>(KMPosition, PlayerAutoPilot::WorldRect, float)> MakeRectPilot;
    // The travel map that draws the junction map (the UI root's persistent one).
    std::function<TravelOptionsMapWindow*()> JunctionMapSource;
    // A line of the HUD.
    std::function<void(const std::string& text)> ShowHudText;
    // Where the player stands now.
    std::function<PlayerPlace()> PlayerPlaceNow;
    // The location tile of a map pixel; none without a location or loaded terrain.
    std::function<std::optional<LocationTile>(KMPosition)> LocationTileOf;
    // The percentile roll of an avoidance: success when below the chance.
    std::function<bool(int32_t chance)> SuccessRoll;

    // --- fields ---
    std::shared_ptr<TravelControlUI> travelControlUI;
    std::shared_ptr<PlayerAutoPilot> playerAutopilot;
    IUserInterfaceWindow* noStopForUIWindow = nullptr;
    KeyCode followKeyCode = KeyCode::None;
    KMLocation lastLocation;
    bool enableWeather = false;
    bool enableSounds = false;
    bool enableGrellwick = false;
    int32_t locationPause = LocPauseNear;
    int32_t defaultStartingAccel = 10;
    bool alwaysUseStartingAccel = false;
    int32_t accelerationLimit = 50;
    float baseFixedDeltaTime = 0.02f;
    int32_t maxAvoidChance = 50;
    bool ignoreEncounters = false;
    uint32_t ignoreEncountersTime = 0;
    int32_t diseaseCount = 0;
    uint32_t beginTime = 0;
    uint8_t circumnavigatePathsDataPt = 0;
    bool road = false;
    float ridingVolume = DefaultRidingVolume;
    bool ridingVolumeSaved = false;
    bool uiCloseWhenTop = false;
    bool roadsJunctionMap = false;
    bool persistentJunctionMap = false;
    bool junctionMapCircular = true;
    Color32 playerColor{255, 0, 0, 255};
    std::shared_ptr<Panel> junctionMapPanel;
    std::shared_ptr<Texture2D> junctionMapTexture;
    std::vector<Color32> junctionMapPixelBuffer;
    uint8_t lastPlayerFacing = 0;
    uint8_t lastCrossed = 0;
    WorldRect locationBorderRect{}, locationRect{};
    WorldRect locBorderNERect{}, locBorderSERect{}, locBorderSWRect{}, locBorderNWRect{};

private:
    void ReadPeers();
    void ReadCreationSettings(const ModSettings& settings);
    void Subscribe();
    void OnDestinationArrival();
    void OnCoordinatesArrival();
    void StopTravelWithMessage(const std::string& message);
    void AttemptAvoidEncounter(const TravelFrame& frame);
    std::string LocationTypeString(const TravelFrame& frame) const;
    void DisableWeatherAndSound();
    void EnableWeatherAndSound();
    void SendGrassToggle(bool on) const;
    void MessageBox(const std::string& text) const;
    void CloseOverlayWhenShowing();
    void GameManager_OnEncounter();
    void FollowKeyWithoutTravel();
    void AttachJunctionMapToHud();
    void PlayerGPS_OnMapPixelChanged(KMPosition pixel);
    void StreamingWorld_OnUpdateLocationSceneObject(bool allowYield);
    void PlayerGPS_OnEnterLocationRect(const KMLocation& location);
    void PlayerGPS_OnRegionIndexChanged(int32_t regionIndex);
    void SubscribeEnterLocation();
    TravelFrame GatherFrame() const;
    // The overlay on the game's interface (none in the start-up scene).
    void CreateOverlayOnGameInterface();
    // True once the game's interface that the overlay was made on has been destroyed.
    bool OverlayInterfaceGone() const;
    // The window stack the overlay is pushed on; none once its interface is gone.
    IUserInterfaceManager* OverlayManager() const;

    static inline TravelOptionsMod* instance = nullptr;
    static inline Mod* mod = nullptr;
    static inline std::optional<std::map<std::string, std::string>> textDataBase;

    Connection cancelConnection;
    Connection closeConnection;
    Connection accelConnection;
    Connection loadConnection;
    Connection newGameConnection;
    Connection encounterConnection;
    Connection enterLocationConnection;
    Connection regionConnection;
    bool junctionMapOnHud = false;
    Connection mapPixelConnection;
    Connection locationObjectConnection;
    Connection sceneLoadedConnection;
    // The game's interface whose window stack the overlay was made on.
    Handle<KorvanmereUI> overlayInterface;
    bool overlayHadInterface = false;
};

} // namespace km
