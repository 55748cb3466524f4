#pragma once

#include "classic_data/text/TextFile.h"
#include "engine/math/Rect.h"
#include "extensions/travel/TravelPeers.h"
#include "maps/travel/KorvanmereTravelMapWindow.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace km {

struct DiscoveredLocation;

// The travel extension's travel map (window type TravelMap): the classic
// map, plus
// - with a road-network peer, roads, tracks, rivers and streams drawn over
//   the region maps in a dots texture five times the map's resolution
//   (uploaded only when redrawn), toggled by buttons, and a ring round a
//   middle-clicked location;
// - with ship travel only from ports, a filter showing ports only;
// - travel to any clicked map pixel; the information box of the location
//   under the pointer (I) and the extension's help (H);
// - a charge for the mages' teleport by guild rank, and the offer to resume
//   an interrupted journey;
// - the discovered-location rules of a hidden-locations peer;
// - the drawing of a square or round map section (the junction map).
// Main thread only.
class TravelOptionsMapWindow : public KorvanmereTravelMapWindow
{
public:
    using Buffer = TravelMapOverlays::Buffer;

    explicit TravelOptionsMapWindow(IUserInterfaceManager* uiManager);
    ~TravelOptionsMapWindow() override;

    // --- constants ---
    static constexpr int32_t notEnoughGoldId = 454;
    static constexpr int32_t path_roads = 0;
    static constexpr int32_t path_tracks = 1;
    static constexpr int32_t path_rivers = 2;
    static constexpr int32_t path_streams = 3;
    static constexpr int32_t MaskMapId = 0xFFFFF;
    static constexpr int32_t cellSize = 5;
    static constexpr std::array<const char*, 8> pathImageNames{"roadsOff.png",   "roadsOn.png",  "tracksOff.png",
                                                               "tracksOn.png",   "riversOff.png", "riversOn.png",
                                                               "streamsOff.png", "streamsOn.png"};
    static constexpr const char* portsOffImageName = "TOportsOff.png";
    static constexpr const char* portsOnImageName = "TOportsOn.png";
    static constexpr int32_t portCount = 378;
    // The ids of the locations with a port, ascending.
    static const std::array<int32_t, portCount>& PortLocationIds();

    static const Color32 roadColor, trackColor, riverColor, streamColor;
    // By path kind: a byte per map pixel at x + y * 1000 (the road peer's answers).
    static std::array<std::optional<std::vector<uint8_t>>, 4> pathsData;

    // --- ports ---
    static bool HasPort(int32_t mapId);
    static bool HasPort(const MapSummary& summary) { return HasPort(summary.ID); }
    static bool HasPort(const KMRegion::RegionMapTable& entry) { return HasPort(entry.MapId); }

    // --- drawing (row 0 of a cell is its southern row; rows are `stride` texels) ---
    // A path byte into the 5 x 5 cell at `offset`: nothing for 0, else the
    // centre and two texels per direction. Texels outside the buffer, or
    // beyond the row's ends, are clipped.
    static void DrawPath(Buffer& buffer, int32_t offset, int32_t stride, uint8_t path, const Color32& color);
    // A 5 x 5 dot (large) or the 3 x 3 middle, and with highlight a 9 x 9 ring
    // two texels round the cell, clipped the same way.
    static void DrawLocation(Buffer& buffer, int32_t offset, int32_t stride, const Color32& color, bool large,
                             bool highlight, const Color32& ringColor);
    static bool IsLocationLarge(KMRegion::LocationTypes type, bool onlyLargeDots);
    // The base's one-texel index and the enlarged cell's offset of map row r
    // (from the north) and column c, at map scale s.
    static int32_t EnlargedIndex(int32_t r, int32_t c, float s);
    static int32_t EnlargedOffset(int32_t r, int32_t c, float s);
    // The map pixel of the base's pointer coordinates on a region's map at scale s.
    static KMPosition ClickMPCoords(int32_t region, Vector2 coordinates, float s);
    // The dots panel's crop of the enlarged texture when zoomed (z the factor).
    static Rect ZoomCrop(Vector2 zoomPosition, int32_t z);
    // The mages' teleport charge at a guild rank (-1 not a member); 0 from rank 8.
    static int32_t TeleportCharge(int32_t rank);

    // A section of width x height map pixels from (ox, oy) into a buffer of
    // (5 width) x (5 height) colours: tracks, roads and discovered locations;
    // round when square and `circular`.
    void DrawMapSection(int32_t ox, int32_t oy, int32_t width, int32_t height, Buffer& buffer, bool circular);

    // --- operations ---
    void DisplayLocationInfo();
    // The information box's text of a location (name, halls, building counts).
    static std::vector<TextFile::Token> LocationInfoTokens(const std::string& locationName,
                                                           const DiscoveredLocation& discovered);
    void ChargeForTeleport();
    void MarkLocationHandler(BaseScreenComponent* sender, Vector2 position);
    KMPosition GetClickMPCoords();
    void InfoBox_Close();
    void PortsFilterButton_OnMouseClick(BaseScreenComponent* sender, Vector2 position);
    virtual void PathTypeButton_OnMouseClick(BaseScreenComponent* sender, Vector2 position);
    virtual void UpdateMapLocationDotsTextureWithPaths();
    void GetDiscoveredLocationsFromUmbrasiteMod();

    // --- overridden operations ---
    void Update() override;
    void OnPush() override;
    void SetupArrowButtons() override;
    void UpdateMapLocationDotsTexture() override;
    void ZoomMapTextures() override;
    void ClickHandler(BaseScreenComponent* sender, Vector2 position) override;
    bool checkLocationDiscovered(const MapSummary& summary) override;

    // --- state (read by the extension and tests) ---
    bool InfoBoxOpen() const { return infoBoxOpen; }
    bool PortsFilter() const { return portsFilter; }
    bool ShowPaths(int32_t kind) const { return showPaths[static_cast<size_t>(kind)]; }
    int32_t MarkedLocationId() const { return markedLocationId; }
    bool TeleportChargePending() const { return teleportCharge; }
    Button* PathButton(int32_t kind) const;
    Button* PortsFilterButton() const { return portsFilterButton.get(); }
    // Dots uploads of the enlarged texture.
    int32_t PathDotsUploads() const { return pathDotsUploads; }
    void SetDiscoveredSets(std::optional<TravelPeers::SummarySet> summaries,
                           std::optional<TravelPeers::LocationTypeSet> types);
    // Flips a toggle as its button does (buttons exist only with their pictures).
    void TogglePathKind(int32_t kind);
    void TogglePortsFilter();

    // --- how the window reaches the player (replaced by tests) ---
    // A Yes/No question over the top window; the answer (true for Yes) after it closes.
    std::function<void(const std::string& text, std::function<void(bool)> answer)> AskYesNo;
    // A classic text record in a box.
    std::function<void(int32_t record)> ShowTextRecord;
    // The player's rank in the mages' guild (-1 not a member) and gold with letters of credit.
    std::function<int32_t()> MagesGuildRank;
    std::function<int32_t()> GoldAmount;
    std::function<void(int32_t)> DeductGold;

protected:
    void Setup() override;

private:
    std::shared_ptr<Button> MakePathButton(Vector2 position, Vector2 size, int32_t kind);
    // Four pictures of pathImageNames from `first`; false (logged) when one is missing.
    bool LoadButtonPictures(size_t first, std::array<std::shared_ptr<Texture2D>*, 4> pictures, const char* group);
    void SetupPathButtons();
    void UpdatePathButtons();
    void SetupWaterButtons();
    void UpdateWaterButtons();
    void SetupPortsFilter();
    void ApplyLocationColors();
    // Region 61's base dots as whole 5 x 5 cells of the enlarged buffer.
    void DrawBaseDotsEnlarged();
    void OfferResume();
    void ShowMessage(const std::string& text);
    bool PointerInMapArea(Vector2 position) const;

    Vector2 buttonSize{47, 11};
    Vector2 portsSize{45, 11};
    Vector2 streamsSize{57, 11};
    std::shared_ptr<Texture2D> roadsOffTexture, roadsOnTexture, tracksOffTexture, tracksOnTexture;
    Vector2 roadsButtonPos{1, 0};
    Vector2 tracksButtonPos{48, 0};
    std::shared_ptr<Texture2D> riversOffTexture, riversOnTexture, streamsOffTexture, streamsOnTexture;
    Vector2 riversButtonPos{272, 0};
    Vector2 streamsButtonPos{215, 0};
    std::shared_ptr<Button> roadsButton, tracksButton, riversButton, streamsButton;
    std::shared_ptr<Texture2D> portsOffTexture, portsOnTexture;
    Vector2 portFilterPos{231, 180};
    Vector2 portFilterMoved{231, 173};
    Vector2 horizArrowPos{231, 176};
    Vector2 horizArrowMoved{231, 184};
    Vector2 vertArrowPos{254, 176};
    Vector2 vertArrowMoved{254, 184};
    std::shared_ptr<Button> portsFilterButton;
    bool portsFilter = false;
    bool onlyLargeDots = true;
    bool teleportCharge = false;
    int32_t markedLocationId = -1;
    std::array<bool, 4> showPaths{true, true, false, false};
    bool infoBoxOpen = false;
    std::optional<TravelPeers::SummarySet> discoveredMapSummaries;
    std::optional<TravelPeers::LocationTypeSet> revealedLocationTypes;
    bool enlargedDots = false;
    Buffer uploadedPathDots, uploadedPathOutline;
    int32_t pathDotsUploads = 0;
};

} // namespace km
