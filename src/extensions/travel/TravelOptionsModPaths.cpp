// Path following along the road peer's roads and tracks, walking round a
// location's built-up area from corner to corner, and the junction map.
#include "extensions/travel/TravelOptionsMod.h"

#include "classic_data/world/MapsFile.h"
#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "extensions/travel/TravelControlUI.h"
#include "extensions/travel/TravelOptionsMapWindow.h"
#include "player/PlayerMouseLook.h"
#include "scene/readers/ImageReader.h"
#include "ui/elements/Panel.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/UserInterfaceWindow.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorld.h"
#include "world/tiles/KorvanmereTerrain.h"

#include <fmt/format.h>

#include <bit>
#include <cmath>

namespace km {
namespace {

constexpr int32_t JunctionSize = 20;
// Each map pixel takes 5 by 5 texels, so 20 pixels make a square of 100 texels a side.
constexpr int32_t JunctionTexels = JunctionSize * 5;

GameManager* Game() { return GameManager::HasInstance() ? GameManager::Instance() : nullptr; }

} // namespace

// ------------------------------------------------------------ the game's answers

TravelOptionsMod::PlayerPlace TravelOptionsMod::GamePlayerPlace()
{
    // Starts from the default place; what the game cannot supply keeps its default, so callers
    // need no null checks.
    PlayerPlace place;
    GameManager* game = Game();
    if (!game)
        return place;
    if (PlayerGPS* gps = game->PlayerGPS())
    {
        place.pixel = gps->CurrentMapPixel();
        place.worldX = gps->WorldX;
        place.worldZ = gps->WorldZ;
        place.hasLocation = gps->HasCurrentLocation();
        if (place.hasLocation)
            place.locationName = gps->CurrentLocation().Name;
    }
    if (PlayerMouseLook* look = game->PlayerMouseLook())
        place.yaw = look->Yaw();
    return place;
}

// Gives the location's tile rectangle from the streamed terrain. No loaded terrain for the pixel,
// or terrain without a location, gives nullopt, and StreamingWorld_OnUpdateLocationSceneObject()
// tries again later.
std::optional<TravelOptionsMod::LocationTile> TravelOptionsMod::GameLocationTile(KMPosition pixel)
{
    GameManager* game = Game();
    StreamingWorld* world = game ? game->StreamingWorld() : nullptr;
    SceneObject* tile = world ? world->GetTerrainFromPixel(pixel) : nullptr;
    KorvanmereTerrain* terrain = tile ? tile->GetComponent<KorvanmereTerrain>() : nullptr;
    if (!terrain || !terrain->MapData.hasLocation)
        return std::nullopt;
    const MapPixelData& data = terrain->MapData;
    LocationTile result;
    result.xMin = data.locationRect.x;
    result.yMin = data.locationRect.y;
    result.width = data.locationRect.width;
    result.height = data.locationRect.height;
    IContentReader* reader = KorvanmereCore::HasInstance() ? KorvanmereCore::Instance()->ContentReader() : nullptr;
    KMLocation location;
    // When the location's record cannot be read, the rectangle is still returned and both flags
    // keep their defaults.
    if (reader && reader->GetLocation(data.mapRegionIndex, data.mapLocationIndex, location))
    {
        result.city = location.Loaded && location.MapTableData.LocationType == KMRegion::LocationTypes::TownCity;
        result.customPosition = location.HasCustomLocationPosition();
    }
    return result;
}

// ------------------------------------------------------------ directions and legs

uint8_t TravelOptionsMod::LegsUnder(int32_t dx, int32_t dz, uint8_t paths)
{
    if (paths == 0)
        return 0;
    // A straight leg is a strip of 255 units to either side of the centre line, 16384.
    const auto between = [](int32_t v) { return v >= 16129 && v <= 16639; };
    // East and west overlap between 16129 and 16639, so near the centre several legs can be
    // reported at once.
    const bool east = dx >= 16129;
    const bool west = dx <= 16639;
    // A diagonal leg runs where both offsets are nearly equal: 20000 and 20300 differ by 300 and
    // count as NE. The other diagonal runs where their sum is close to 32768.
    const bool diagonal = std::abs(dx - dz) <= 511;
    const bool antiDiagonal = std::abs(dx + dz - 32768) <= 511;
    uint8_t legs = 0;
    if ((paths & N) && between(dx) && dz >= 16129)
        legs |= N;
    if ((paths & E) && between(dz) && east)
        legs |= E;
    if ((paths & S) && between(dx) && dz <= 16639)
        legs |= S;
    if ((paths & W) && between(dz) && west)
        legs |= W;
    if ((paths & NE) && diagonal && east)
        legs |= NE;
    if ((paths & SW) && diagonal && west)
        legs |= SW;
    if ((paths & NW) && antiDiagonal && west)
        legs |= NW;
    if ((paths & SE) && antiDiagonal && east)
        legs |= SE;
    return legs;
}

uint8_t TravelOptionsMod::IsPlayerOnPath(const PlayerPlace& place, uint8_t pathsDataPt) const
{
    const KMPosition corner = MapsFile::MapPixelToWorldCoord(place.pixel.X, place.pixel.Y);
    return LegsUnder(place.worldX - corner.X, place.worldZ - corner.Y, pathsDataPt);
}

// Brings a yaw into the range from 0 up to but not including 360, turned round first when invert
// is set. fmod keeps the sign, so -90 stays -90 and then becomes 270; inverted, it becomes 90.
float TravelOptionsMod::NormalisedYaw(float yaw, bool invert)
{
    float d = std::fmod(yaw + (invert ? 180.0f : 0.0f), 360.0f);
    if (d < 0.0f)
        d += 360.0f;
    return d;
}

float TravelOptionsMod::GetNormalisedPlayerYaw(bool invert) const
{
    return NormalisedYaw(PlayerPlaceNow ? PlayerPlaceNow().yaw : 0.0f, invert);
}

// Turns a normalised yaw into one direction bit. The straight directions include their borders and
// the diagonals do not, so a yaw exactly on a border counts as straight. A yaw outside the circle
// gives 0; pass it through NormalisedYaw() first.
uint8_t TravelOptionsMod::GetDirection(float yaw)
{
    const float u = AngUnit;
    if ((yaw >= 360.0f - u && yaw <= 360.0f) || (yaw >= 0.0f && yaw <= u))
        return N;
    if (yaw >= 3 * u && yaw <= 5 * u)
        return E;
    if (yaw >= 7 * u && yaw <= 9 * u)
        return S;
    if (yaw >= 11 * u && yaw <= 13 * u)
        return W;
    if (yaw > u && yaw < 3 * u)
        return NE;
    if (yaw > 5 * u && yaw < 7 * u)
        return SE;
    if (yaw > 9 * u && yaw < 11 * u)
        return SW;
    if (yaw > 13 * u && yaw < 15 * u)
        return NW;
    return 0;
}

// Map pixel Y grows southwards, against the world's z, so north is Y - 1. Anything but one single
// direction bit returns the pixel unchanged.
KMPosition TravelOptionsMod::GetTargetPixel(uint8_t direction, KMPosition pixel)
{
    switch (direction)
    {
    case N: return KMPosition(pixel.X, pixel.Y - 1);
    case NE: return KMPosition(pixel.X + 1, pixel.Y - 1);
    case E: return KMPosition(pixel.X + 1, pixel.Y);
    case SE: return KMPosition(pixel.X + 1, pixel.Y + 1);
    case S: return KMPosition(pixel.X, pixel.Y + 1);
    case SW: return KMPosition(pixel.X - 1, pixel.Y + 1);
    case W: return KMPosition(pixel.X - 1, pixel.Y);
    case NW: return KMPosition(pixel.X - 1, pixel.Y - 1);
    default: return pixel;
    }
}

int32_t TravelOptionsMod::CountSetBits(uint8_t n) { return std::popcount(n); }

std::string TravelOptionsMod::GetDirectionStr(uint8_t direction)
{
    switch (direction)
    {
    case N: return "DirectionN";
    case NE: return "DirectionNE";
    case E: return "DirectionE";
    case SE: return "DirectionSE";
    case S: return "DirectionS";
    case SW: return "DirectionSW";
    case W: return "DirectionW";
    case NW: return "DirectionNW";
    default: return "DirectionNone";
    }
}

// Index of the buffer texel next to the player's own. Rows count northwards here, so north adds a
// full row of 100. 0 stands for no marker, and DrawJunctionMap() skips it.
int32_t TravelOptionsMod::GetDirectionIndex(uint8_t direction)
{
    switch (direction)
    {
    case N: return herePt + JunctionTexels;
    case NE: return herePt + JunctionTexels + 1;
    case E: return herePt + 1;
    case SE: return herePt - JunctionTexels + 1;
    case S: return herePt - JunctionTexels;
    case SW: return herePt - JunctionTexels - 1;
    case W: return herePt - 1;
    case NW: return herePt + JunctionTexels - 1;
    default: return 0;
    }
}

// Joins road and track bits of one pixel, so a leg of either kind counts as a path;
// GetRoadsDataPoint() tells afterwards which kind it is.
uint8_t TravelOptionsMod::GetPathsDataPoint(KMPosition pixel)
{
    return static_cast<uint8_t>(GetRoadsDataPoint(pixel) | [&]() -> uint8_t {
        const auto& tracks = TravelOptionsMapWindow::pathsData[TravelOptionsMapWindow::path_tracks];
        if (!tracks || pixel.X < 0 || pixel.X >= 1000 || pixel.Y < 0 || pixel.Y >= 500)
            return 0;
        return (*tracks)[static_cast<size_t>(pixel.X + pixel.Y * 1000)];
    }());
}

uint8_t TravelOptionsMod::GetRoadsDataPoint(KMPosition pixel)
{
    const auto& roads = TravelOptionsMapWindow::pathsData[TravelOptionsMapWindow::path_roads];
    // The data is one byte per pixel, 1000 to a row, 500 rows: pixel (207, 213) lies at 213207.
    // Outside the map, or with no data loaded, there are no paths.
    if (!roads || pixel.X < 0 || pixel.X >= 1000 || pixel.Y < 0 || pixel.Y >= 500)
        return 0;
    return (*roads)[static_cast<size_t>(pixel.X + pixel.Y * 1000)];
}

// ------------------------------------------------------------ location rectangles

std::pair<TravelOptionsMod::WorldRect, TravelOptionsMod::WorldRect>
TravelOptionsMod::LocationRectsOf(const LocationTile& tile, KMPosition world)
{
    // Scaled before the cut to an integer, so the half tiles of a city's margin are not lost.
    const auto units = [](float tiles) { return static_cast<int32_t>(tiles * static_cast<float>(TSize)); };
    const WorldRect border{units(tile.xMin + 1) + world.X, units(tile.yMin + 1) + world.Y, units(tile.width - 1),
                           units(tile.height - 1)};
    const float a = tile.city ? 1.5f : 1.0f;
    const WorldRect inner{units(tile.xMin + 1 + a) + world.X, units(tile.yMin + 1 + a) + world.Y,
                          units(tile.width - 1 - 2 * a), units(tile.height - 1 - 2 * a)};
    return {border, inner};
}

// Stores both rectangles for the pixel and tells whether the border may serve as a travel target.
// A custom-placed location has its rectangles stored too but returns false, and BeginPathTravel()
// then aims for the pixel's middle.
bool TravelOptionsMod::SetLocationRects(KMPosition targetPixel, KMPosition targetMPworld)
{
    const std::optional<LocationTile> tile = LocationTileOf ? LocationTileOf(targetPixel) : std::nullopt;
    if (!tile)
    {
        // Empty rectangles also mark the state that is filled in once the terrain has loaded.
        locationBorderRect = locationRect = WorldRect{};
        return false;
    }
    std::tie(locationBorderRect, locationRect) = LocationRectsOf(*tile, targetMPworld);
    return !tile->customPosition;
}

void TravelOptionsMod::InitLocationRects(KMPosition mapPixel)
{
    // While a path is followed, the rectangles belong to the target pixel set by BeginPathTravel()
    // and must not be replaced by those of the pixel just entered.
    if (RoadsIntegration && (!playerAutopilot || DestinationName))
    {
        const KMPosition world = MapsFile::MapPixelToWorldCoord(mapPixel.X, mapPixel.Y);
        SetLocationRects(mapPixel, world);
    }
}

// The four corner pieces between inner and border rectangle, in the order NE, SE, SW, NW that
// CircumnavigationTarget() relies on. With a border from 0 to 100 and an inner from 10 to 90 on
// both axes, NE starts at (90, 90) and is 10 by 10.
std::array<TravelOptionsMod::WorldRect, 4> TravelOptionsMod::CornerRectsOf(const WorldRect& inner,
                                                                          const WorldRect& border)
{
    const int32_t innerXMax = inner.x + inner.width, innerZMax = inner.z + inner.height;
    const int32_t borderXMax = border.x + border.width, borderZMax = border.z + border.height;
    return {WorldRect{innerXMax, innerZMax, borderXMax - innerXMax, borderZMax - innerZMax},
            WorldRect{innerXMax, border.z, borderXMax - innerXMax, inner.z - border.z},
            WorldRect{border.x, border.z, inner.x - border.x, inner.z - border.z},
            WorldRect{border.x, innerZMax, inner.x - border.x, borderZMax - innerZMax}};
}

void TravelOptionsMod::SetupLocBorderCornerRects()
{
    const auto corners = CornerRectsOf(locationRect, locationBorderRect);
    locBorderNERect = corners[0];
    locBorderSERect = corners[1];
    locBorderSWRect = corners[2];
    locBorderNWRect = corners[3];
}

// Picks the next corner from the player's position and view, d in whole degrees. Heading east into
// the NE corner, 90 gives SE; there 180 gives SW; there 270 gives NW; there 0 gives NE, which
// closes the round clockwise. The opposite headings lead round the other way.
uint8_t TravelOptionsMod::CircumnavigationTarget(const std::array<WorldRect, 4>& corners, const WorldRect& inner,
                                                 const WorldRect& border, int32_t x, int32_t z, int32_t d)
{
    const auto within = [d](int32_t lo, int32_t hi) { return d >= lo && d <= hi; };
    if (corners[0].Contains(x, z))
        return within(46, 224) ? SE : NW;
    if (corners[1].Contains(x, z))
        return within(136, 314) ? SW : NE;
    if (corners[2].Contains(x, z))
        return within(46, 224) ? SE : NW;
    if (corners[3].Contains(x, z))
        return within(136, 314) ? SW : NE;
    // The strips test a single axis and would take in the corners as well, so the corners have to
    // be checked before them.
    if (z > inner.z + inner.height && z < border.z + border.height)
        return within(181, 359) ? NW : NE;
    if (z > border.z && z < inner.z)
        return within(181, 359) ? SW : SE;
    if (x > inner.x + inner.width && x < border.x + border.width)
        return within(91, 269) ? SE : NE;
    if (x > border.x && x < inner.x)
        return within(91, 269) ? SW : NW;
    // Reached within the inner rectangle, for example; CircumnavigateLocation() then starts
    // nothing.
    return 0;
}

// ------------------------------------------------------------ following

void TravelOptionsMod::FollowPath()
{
    const PlayerPlace place = PlayerPlaceNow ? PlayerPlaceNow() : PlayerPlace{};
    const bool inRect = locationRect.Contains(place.worldX, place.worldZ);
    const uint8_t paths = GetPathsDataPoint(place.pixel);
    const uint8_t onPath = IsPlayerOnPath(place, paths);
    if (onPath != 0)
    {
        const uint8_t facing = GetDirection(NormalisedYaw(place.yaw, false));
        const uint8_t roads = GetRoadsDataPoint(place.pixel);
        // Within the inner rectangle a leg in the view direction is enough; elsewhere the player
        // must also stand on that very leg.
        if ((inRect && (paths & facing)) || (paths & onPath & facing))
        {
            road = (roads & facing) != 0;
            // A missing name is what marks path following: the IS_PATH_FOLLOWING answer and
            // InitLocationRects() both test for it.
            DestinationName.reset();
            BeginPathTravel(GetTargetPixel(facing, place.pixel), true);
            return;
        }
        // On a leg behind the player, looking towards the centre: the centre first.
        const uint8_t behind = GetDirection(NormalisedYaw(place.yaw, true));
        // On the N leg looking south, behind is N, so the target is the player's own pixel.
        // SelectNextPath() then carries on from its centre.
        if ((inRect && (paths & behind)) || (paths & onPath & behind))
        {
            road = (roads & behind) != 0;
            DestinationName.reset();
            BeginPathTravel(place.pixel, true);
            return;
        }
    }
    if (!inRect && locationBorderRect.Contains(place.worldX, place.worldZ))
    {
        // The corners are derived from the current rectangles, so they must be set up before the
        // walk picks its first target.
        SetupLocBorderCornerRects();
        CircumnavigateLocation();
        return;
    }
    if (ShowHudText)
        ShowHudText(Localize("MsgNoPath"));
}

// Starts a path leg or moves a running one to its next pixel. The member road must be set
// beforehand, as it decides both the shown text and the speed.
void TravelOptionsMod::BeginPathTravel(std::optional<KMPosition> targetPixel, bool starting)
{
    if (!targetPixel)
        return;
    lastCrossed = 0;
    travelControlUI->SetDestinationName(Localize(road ? "MsgFollowRoad" : "MsgFollowTrack"));
    const KMPosition world = MapsFile::MapPixelToWorldCoord(targetPixel->X, targetPixel->Y);
    // A location in the target pixel stops the journey at its border; otherwise the target is the
    // small square in the pixel's middle.
    const WorldRect target = SetLocationRects(*targetPixel, world)
                                 ? locationBorderRect
                                 : WorldRect{world.X + MidLo, world.Y + MidLo, PSize, PSize};
    DestinationCautious = true;
    // Only a journey's first leg takes the default factor, so a factor changed on the way survives
    // from pixel to pixel.
    if (starting && alwaysUseStartingAccel)
        travelControlUI->SetTimeAcceleration(defaultStartingAccel);
    travelControlUI->SetHalfLimit(true);
    const float speed = road ? RecklessTravelMultiplier : CautiousTravelMultiplier;
    // An existing pilot just gets a new target. Its arrival handler stays attached, and adding
    // another would run the handler twice.
    if (playerAutopilot)
        playerAutopilot->InitTargetRect(*targetPixel, target, speed);
    else
    {
        playerAutopilot = MakeRectPilot(*targetPixel, target, speed);
        playerAutopilot->OnArrival().AddHandler([this] { SelectNextPath(); });
    }
    InitTravelUI(false);
    // InitTravelUI() has just hidden the panel, so a persistent map is drawn and shown again after
    // it.
    if (junctionMapPanel && persistentJunctionMap)
    {
        DrawJunctionMap(PlayerPlaceNow ? PlayerPlaceNow().pixel : *targetPixel, 0);
        junctionMapPanel->SetEnabled(true);
    }
}

// Arrival handler of path following: goes on by itself where the path merely passes through, and
// stops at locations, junctions and dead ends.
void TravelOptionsMod::SelectNextPath()
{
    const PlayerPlace place = PlayerPlaceNow ? PlayerPlaceNow() : PlayerPlace{};
    // At a location the side the player came from is kept, the reverse of the view, and travel
    // ends there.
    if (place.hasLocation)
        lastCrossed = GetDirection(NormalisedYaw(place.yaw, true));
    else
    {
        const uint8_t paths = GetPathsDataPoint(place.pixel);
        const uint8_t facing = GetDirection(NormalisedYaw(place.yaw, false));
        // Exactly two legs mean there is no choice to make: the one the player did not come by is
        // taken.
        if (CountSetBits(paths) == 2)
        {
            const uint8_t ahead = paths & facing;
            // On a bend with legs N and E, a player coming in from the east faces W, which is no
            // leg. Behind is E, and removing it from the pair leaves N.
            const uint8_t direction =
                ahead != 0 ? ahead : static_cast<uint8_t>(paths ^ GetDirection(NormalisedYaw(place.yaw, true)));
            road = (GetRoadsDataPoint(place.pixel) & direction) != 0;
            BeginPathTravel(GetTargetPixel(direction, place.pixel), false);
            return;
        }
        if (ShowHudText)
            ShowHudText(Localize("MsgArrivedJunc"));
        if (roadsJunctionMap)
        {
            Log::Message("Displaying junction map on HUD.");
            DrawJunctionMap(place.pixel, facing);
            if (junctionMapPanel)
                junctionMapPanel->SetEnabled(true);
        }
    }
    CloseOverlayWhenShowing();
}

// Walks to the next corner and is its own arrival handler, so the round goes on until travel is
// interrupted or no corner fits.
void TravelOptionsMod::CircumnavigateLocation()
{
    const PlayerPlace place = PlayerPlaceNow ? PlayerPlaceNow() : PlayerPlace{};
    // Kept from the first corner on, so later corners do not replace the paths the walk began
    // with; InterruptTravel() sets it back to 0.
    if (circumnavigatePathsDataPt == 0)
        circumnavigatePathsDataPt = GetPathsDataPoint(place.pixel);
    const int32_t d = static_cast<int32_t>(NormalisedYaw(place.yaw, false));
    const std::array<WorldRect, 4> corners{locBorderNERect, locBorderSERect, locBorderSWRect, locBorderNWRect};
    const uint8_t corner =
        CircumnavigationTarget(corners, locationRect, locationBorderRect, place.worldX, place.worldZ, d);
    const WorldRect* target = corner == NE   ? &locBorderNERect
                              : corner == SE ? &locBorderSERect
                              : corner == SW ? &locBorderSWRect
                              : corner == NW ? &locBorderNWRect
                                             : nullptr;
    if (!target)
        return;
    std::string text = Localize("MsgCircumnavigate");
    try
    {
        text = fmt::format(fmt::runtime(text), place.locationName);
    }
    catch (const fmt::format_error&)
    {
    }
    travelControlUI->SetDestinationName(text);
    DestinationCautious = false;
    if (alwaysUseStartingAccel)
        travelControlUI->SetTimeAcceleration(defaultStartingAccel);
    travelControlUI->SetHalfLimit(true);
    // A new pilot for each corner, unlike BeginPathTravel(), so that its handler leads here and
    // not to SelectNextPath().
    playerAutopilot = MakeRectPilot(place.pixel, *target, RecklessTravelMultiplier);
    playerAutopilot->OnArrival().AddHandler([this] { CircumnavigateLocation(); });
    // True caps the time factor at MaxCircumnavigationAccel.
    InitTravelUI(true);
    if (junctionMapPanel && persistentJunctionMap)
    {
        DrawJunctionMap(place.pixel, GetDirection(NormalisedYaw(place.yaw, false)));
        junctionMapPanel->SetEnabled(true);
    }
}

// The old pixel's map is hidden unless it is persistent, and the rectangles follow the player into
// the new pixel.
void TravelOptionsMod::PlayerGPS_OnMapPixelChanged(KMPosition pixel)
{
    DisableJunctionMap(false);
    InitLocationRects(pixel);
}

void TravelOptionsMod::StreamingWorld_OnUpdateLocationSceneObject(bool allowYield)
{
    // Rectangles missed while the terrain was not loaded yet are filled in.
    if (!allowYield && locationBorderRect == WorldRect{} && locationRect == WorldRect{} && PlayerPlaceNow)
        InitLocationRects(PlayerPlaceNow().pixel);
}

// ------------------------------------------------------------ junction map

void TravelOptionsMod::CreateJunctionMapPanel()
{
    // A second call keeps the existing panel, and with the option off no panel is made.
    if (!roadsJunctionMap || junctionMapPanel)
        return;
    junctionMapPanel = std::make_shared<Panel>();
    junctionMapPanel->SetPosition(Vector2(2, 30));
    junctionMapPanel->SetSize(Vector2(50, 50));
    junctionMapPanel->SetEnabled(false);
    // Starts fully transparent; the texture is made from this buffer, and DrawJunctionMap() later
    // refills both.
    junctionMapPixelBuffer.assign(JunctionTexels * JunctionTexels, Color32(0, 0, 0, 0));
    junctionMapTexture = ImageReader::GetTexture(junctionMapPixelBuffer, JunctionTexels, JunctionTexels);
    AttachJunctionMapToHud();
}

void TravelOptionsMod::AttachJunctionMapToHud()
{
    // The HUD may come after the extension's start: the panel joins it when there is one.
    if (!junctionMapPanel || junctionMapOnHud)
        return;
    if (KorvanmereUI* ui = KorvanmereUI::Current())
        if (auto* hud = dynamic_cast<UserInterfaceWindow*>(ui->KorvanmereHUD()))
        {
            hud->ParentPanel()->Components().Add(junctionMapPanel);
            // Remembered so that the panel is added to the HUD once, although each drawing tries
            // to attach it.
            junctionMapOnHud = true;
        }
}

void TravelOptionsMod::DisableJunctionMap(bool force)
{
    if (junctionMapPanel && (force || (roadsJunctionMap && !persistentJunctionMap)))
        junctionMapPanel->SetEnabled(false);
}

// Draws the paths around the pixel into the buffer, marks the player and the view direction, and
// uploads the result. It does not enable the panel; callers do that themselves.
void TravelOptionsMod::DrawJunctionMap(KMPosition pixel, uint8_t playerDirection)
{
    AttachJunctionMapToHud();
    TravelOptionsMapWindow* map = JunctionMapSource ? JunctionMapSource() : nullptr;
    if (!map)
        return;
    // A map never opened sets itself up in its first update; the section is
    // drawn from the path data even when that fails.
    if (!map->IsSetup())
    {
        try
        {
            map->Update();
        }
        catch (const std::exception& error)
        {
            Log::Warning(std::string("TravelOptions: the travel map could not be set up for the junction map: ") +
                         error.what());
        }
    }
    // Half the size is taken off each axis to put the pixel in the middle: (207, 213) gives a
    // section from (197, 203), 20 pixels each way.
    map->DrawMapSection(pixel.X - JunctionSize / 2, pixel.Y - JunctionSize / 2, JunctionSize, JunctionSize,
                        junctionMapPixelBuffer, junctionMapCircular);
    const uint8_t direction = playerDirection != 0 ? playerDirection : GetDirection(GetNormalisedPlayerYaw(false));
    // The markers come after the section, which would otherwise paint over them.
    junctionMapPixelBuffer[herePt] = playerColor;
    if (const int32_t index = GetDirectionIndex(direction); index != 0)
        junctionMapPixelBuffer[static_cast<size_t>(index)] = playerColor;
    if (junctionMapTexture)
    {
        junctionMapTexture->SetPixels32(junctionMapPixelBuffer);
        junctionMapTexture->Upload(false);
    }
    if (junctionMapPanel)
        junctionMapPanel->SetBackgroundTexture(junctionMapTexture);
}

// Redraws only when the view moves into another of the eight directions, which spares a texture
// upload in each frame.
void TravelOptionsMod::UpdateJunctionMap(KMPosition pixel)
{
    const uint8_t facing = GetDirection(GetNormalisedPlayerYaw(false));
    if (facing == lastPlayerFacing)
        return;
    DrawJunctionMap(pixel, facing);
    lastPlayerFacing = facing;
}

// Runs each frame from Update() while the panel is shown, and hides it when enemies are near or
// when the player, not travelling, has left the path.
void TravelOptionsMod::UpkeepJunctionMap()
{
    if (!roadsJunctionMap || !junctionMapPanel || !junctionMapPanel->Enabled())
        return;
    GameManager* game = Game();
    if (game && game->AreEnemiesNearby(false, false))
    {
        junctionMapPanel->SetEnabled(false);
        return;
    }
    const PlayerPlace place = PlayerPlaceNow ? PlayerPlaceNow() : PlayerPlace{};
    if (IsTravelActive())
    {
        // During travel the panel stays as it is; only a persistent map follows the view.
        if (persistentJunctionMap)
            UpdateJunctionMap(place.pixel);
        return;
    }
    if (IsPlayerOnPath(place, GetPathsDataPoint(place.pixel)) != 0)
        UpdateJunctionMap(place.pixel);
    else
        junctionMapPanel->SetEnabled(false);
}

} // namespace km
