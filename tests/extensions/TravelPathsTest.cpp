/*
 * Drives path following without a game world: the test supplies the path bytes, the player's
 * position, the location tile and the auto-pilots, then checks which rectangle travel aims at and
 * when it ends. The TravelPathRules tests call static functions with plain numbers. The fixture's
 * tests follow an order: Lay the paths, LoadPaths to hand them over, Stand the player somewhere,
 * FollowPath to start, and Arrive to play the pilot's arrival. Bytes laid after LoadPaths do not
 * reach the extension, because the peer's answer is a copy.
 */
#include "TravelFixture.h"

#include "classic_data/world/MapsFile.h"
#include "extensions/travel/TravelControlUI.h"
#include "extensions/travel/TravelOptionsMapWindow.h"
#include "engine/time/Time.h"
#include "extensions/travel/TravelPeers.h"
#include "ui/root/UserInterfaceManager.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using fixtures::TravelFixture;
using M = TravelOptionsMod;

// The extension with a road peer of the test's own: its roads and tracks are
// what each test lays; the player stands where the test puts them; the
// auto-pilots steer nothing and record their targets.
class TravelPathsTest : public TravelFixture
{
protected:
    // The peer is written before Start so that creation finds it and turns roads on. Its receiver
    // can be set afterwards because the path data is asked for when LoadPaths makes the map
    // window.
    TravelPathsTest()
    {
        WriteTravelOptions();
        WritePeer("Pathwyn");
        travel = Start();
        // Zero means no path in any direction, so a test starts from an empty map and lays just
        // the legs it needs.
        roads.assign(TravelPeers::PathDataSize, 0);
        tracks.assign(TravelPeers::PathDataSize, 0);
        // The request carries an int32_t: 0 asks for roads, another number for tracks. std::any
        // copies the chosen vector, so the receiver of the answer holds a snapshot.
        manager->GetMod("Pathwyn")->MessageReceiver = [this](const std::string& message, const std::any& data,
                                                             const KMModMessageCallback& callback) {
            callback(message, std::any(std::any_cast<int32_t>(data) == 0 ? roads : tracks));
        };
        travel->CreateOverlay(&windows);
        overlay = travel->GetTravelControlUI();
        // Keeps the first row of each box, so a box must have at least one row.
        travel->ShowMessageBox = [this](const std::vector<std::string>& rows) { boxes.push_back(rows.front()); };
        travel->ShowHudText = [this](const std::string& text) { hudLines.push_back(text); };
        travel->PlayerPlaceNow = [this] { return place; };
        // One pixel at most holds a location. With no tile set, or for another pixel, the answer
        // is empty and the leg runs to the pixel's centre.
        travel->LocationTileOf = [this](KMPosition pixel) -> std::optional<M::LocationTile> {
            if (tile && pixel == tilePixel)
                return tile;
            return std::nullopt;
        };
        // The rectangle is recorded when a pilot is made, not when an existing one is aimed
        // elsewhere. An empty target list after an arrival therefore shows that the same pilot was
        // kept. The empty rig has nothing to steer.
        travel->MakeRectPilot = [this](KMPosition pixel, PlayerAutoPilot::WorldRect rect, float multiplier) {
            targets.push_back(rect);
            return std::make_shared<PlayerAutoPilot>(pixel, rect, multiplier, PlayerAutoPilot::Rig{});
        };
    }
    ~TravelPathsTest() override
    {
        // Travel speeds up the global clock, to 15 in the walk round a town, so both values go
        // back to normal for the tests that follow.
        Time::SetTimeScale(1.0f);
        Time::SetFixedDeltaTime(0.02f);
    }
    // The peer's answers, as the map window asks for them when made.
    void LoadPaths() { map = std::make_shared<TravelOptionsMapWindow>(&windows); }
    // dx and dz count world units from the pixel's corner, east and north. A pixel is 32768 units
    // wide, so 16384 is its middle line. The corner's Y carries the world's Z.
    void Stand(KMPosition pixel, int32_t dx, int32_t dz, float yaw)
    {
        const KMPosition corner = MapsFile::MapPixelToWorldCoord(pixel.X, pixel.Y);
        place.pixel = pixel;
        place.worldX = corner.X + dx;
        place.worldZ = corner.Y + dz;
        place.yaw = yaw;
    }
    // The auto-pilot's arrival, which may end travel and drop it: held while it runs.
    void Arrive()
    {
        const std::shared_ptr<PlayerAutoPilot> pilot = travel->playerAutopilot;
        ASSERT_NE(pilot, nullptr);
        pilot->OnArrival().Raise();
    }
    // One byte per pixel in rows of 1000, so pixel (180, 150) is entry 150180. The byte is
    // replaced, not added to: all legs of a pixel go in one call.
    void Lay(std::vector<uint8_t>& kind, KMPosition pixel, uint8_t bits) { kind[pixel.X + pixel.Y * 1000] = bits; }
    // The square a leg to this pixel must aim at: PSize on each side, starting MidLo from the
    // corner along both axes.
    PlayerAutoPilot::WorldRect Centre(KMPosition pixel) const
    {
        const KMPosition corner = MapsFile::MapPixelToWorldCoord(pixel.X, pixel.Y);
        return {corner.X + M::MidLo, corner.Y + M::MidLo, M::PSize, M::PSize};
    }

    // Declared before the map, which holds a pointer to it, so the map is destroyed first.
    UserInterfaceManager windows;
    TravelOptionsMod* travel = nullptr;
    TravelControlUI* overlay = nullptr;
    std::shared_ptr<TravelOptionsMapWindow> map;
    std::vector<uint8_t> roads, tracks;
    M::PlayerPlace place;
    std::optional<M::LocationTile> tile;
    KMPosition tilePixel;
    std::vector<PlayerAutoPilot::WorldRect> targets;
    std::vector<std::string> boxes, hudLines;
};

TEST(TravelPathRules, LegsUnderThePlayer)
{
    struct Case
    {
        int32_t dx, dz;
        uint8_t paths, legs;
    };
    // North is the larger dz. On the middle line at dz 20000 only the north leg is underfoot,
    // while at dead centre both are. At dx 16000 the player is 384 units off the line and on no
    // leg. The point 10000, 22768 adds up to 32768, which puts it on the north-west to south-east
    // diagonal, in its upper half.
    const Case cases[] = {
        {16384, 20000, M::N | M::S, M::N},
        {16384, 16384, M::N | M::S, M::N | M::S},
        {16000, 20000, M::N | M::S, 0},
        {20000, 16384, M::E | M::W, M::E},
        {20000, 20000, M::NE | M::SW, M::NE},
        {10000, 22768, M::NW | M::SE, M::NW},
        {16384, 20000, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(M::LegsUnder(c.dx, c.dz, c.paths), c.legs) << c.dx << "," << c.dz;
}

TEST(TravelPathRules, DirectionsBordersBelongToTheCardinalHeadings)
{
    // Each heading covers about 45 degrees, and a value on a border goes to the cardinal side:
    // 22.5 and 337.5 are both north, while 22.6 is already north-east and 337.4 still north-west.
    const std::pair<float, uint8_t> cases[] = {{0.0f, M::N},   {22.5f, M::N},  {22.6f, M::NE}, {67.5f, M::E},
                                               {90.0f, M::E},  {135.0f, M::SE}, {202.5f, M::S}, {225.0f, M::SW},
                                               {270.0f, M::W}, {337.4f, M::NW}, {337.5f, M::N}, {359.9f, M::N}};
    for (const auto& [yaw, direction] : cases)
        EXPECT_EQ(M::GetDirection(yaw), direction) << yaw;
    // The result is brought into one full turn: -90 + 360 = 270. The flag turns the heading round
    // first: 270 + 180 = 450, less 360 is 90.
    EXPECT_FLOAT_EQ(M::NormalisedYaw(-90.0f, false), 270.0f);
    EXPECT_FLOAT_EQ(M::NormalisedYaw(270.0f, true), 90.0f);
    // Map rows count from the north, so going north lowers Y although it raises the world's Z.
    EXPECT_EQ(M::GetTargetPixel(M::NE, KMPosition(10, 10)), KMPosition(11, 9));
    EXPECT_EQ(M::GetTargetPixel(M::SW, KMPosition(10, 10)), KMPosition(9, 11));
    EXPECT_EQ(M::GetTargetPixel(M::N | M::S, KMPosition(10, 10)), KMPosition(10, 10)) << "several bits: no neighbour";
    EXPECT_EQ(M::CountSetBits(M::N | M::SE | M::W), 3);
    EXPECT_EQ(M::GetDirectionStr(M::SE), "DirectionSE");
    EXPECT_EQ(M::GetDirectionStr(M::N | M::S), "DirectionNone");
    // An index into the junction map's 100 by 100 texels, one step from the player's own texel
    // 4752: east is +1, north +100 and south-west -100 - 1 = 4651. No direction gives 0.
    EXPECT_EQ(M::GetDirectionIndex(M::E), 4753);
    EXPECT_EQ(M::GetDirectionIndex(M::N), 4852);
    EXPECT_EQ(M::GetDirectionIndex(M::SW), 4651);
    EXPECT_EQ(M::GetDirectionIndex(0), 0);
}

TEST(TravelPathRules, ACitysBuiltUpPartIsHalfATileSmallerThanAHamlets)
{
    const KMPosition world(1000, 2000);
    M::LocationTile hamlet{10, 20, 30, 40, false, false};
    M::LocationTile city = hamlet;
    city.city = true;
    // The border area begins one tile in and runs to the tile's far edge: 11 + 29 = 40. The inner
    // part lies one tile inside it on each side, from 12 to 12 + 27 = 39.
    const auto [border, inner] = M::LocationRectsOf(hamlet, world);
    EXPECT_EQ(border, (M::WorldRect{11 * 256 + 1000, 21 * 256 + 2000, 29 * 256, 39 * 256}));
    EXPECT_EQ(inner, (M::WorldRect{12 * 256 + 1000, 22 * 256 + 2000, 27 * 256, 37 * 256}));
    const auto [cityBorder, cityInner] = M::LocationRectsOf(city, world);
    EXPECT_EQ(cityBorder, border);
    // A city's inner part starts 128 units further in and loses 256 in size, half a tile of 256 on
    // each side. Its border is the same as the hamlet's.
    EXPECT_EQ(cityInner, (M::WorldRect{inner.x + 128, inner.z + 128, inner.width - 256, inner.height - 256}));
}

TEST(TravelPathRules, TheNextCornerDependsOnWhereThePlayerStandsAndFaces)
{
    // Between the two rectangles runs a band 200 wide. Its corners are squares of 200, counted
    // from the north-east, with the south-west third.
    const M::WorldRect border{0, 0, 1000, 1000};
    const M::WorldRect inner{200, 200, 600, 600};
    const auto corners = M::CornerRectsOf(inner, border);
    EXPECT_EQ(corners[0], (M::WorldRect{800, 800, 200, 200}));
    EXPECT_EQ(corners[2], (M::WorldRect{0, 0, 200, 200}));
    struct Case
    {
        int32_t x, z, d;
        uint8_t corner;
    };
    // In a corner the answer is one of the two neighbouring corners, and the heading decides: at
    // the north-east, 45 still leads to the north-west and 46 to the south-east. On a side it is
    // the end the player faces, so 10 degrees on the south side counts as eastwards.
    const Case cases[] = {
        {900, 900, 45, M::NW}, {900, 900, 46, M::SE},  // north-east corner
        {900, 100, 136, M::SW}, {900, 100, 90, M::NE}, // south-east corner
        {500, 900, 270, M::NW}, {500, 900, 90, M::NE}, // north side
        {500, 100, 200, M::SW}, {500, 100, 10, M::SE}, // south side
        {900, 500, 180, M::SE}, {100, 500, 0, M::NW},  // east and west sides
        {500, 500, 0, 0},                              // inside: nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(M::CircumnavigationTarget(corners, inner, border, c.x, c.z, c.d), c.corner)
            << c.x << "," << c.z << " facing " << c.d;
}

TEST_F(TravelPathsTest, TheFollowKeyStartsOnTheLegAheadOrWalksToTheCentreFirst)
{
    ASSERT_TRUE(travel->RoadsIntegration);
    const KMPosition town(180, 150);
    Lay(roads, town, M::E | M::W);
    Lay(tracks, town, M::N);
    LoadPaths();
    // Roads and tracks are kept apart but joined for finding legs. The roads alone decide whether
    // a leg counts as a road.
    EXPECT_EQ(M::GetPathsDataPoint(town), M::E | M::W | M::N);
    EXPECT_EQ(M::GetRoadsDataPoint(town), M::E | M::W);

    // Facing east on the east leg: the road to the next pixel east.
    Stand(town, 20000, 16384, 90.0f);
    travel->FollowPath();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets.back(), Centre(KMPosition(181, 150)));
    EXPECT_EQ(overlay->DestinationText(), TravelOptionsMod::Localize("MsgFollowRoad"));
    // The leg taken east is in the road bytes, so the road flag is set. A followed path has no
    // named destination.
    EXPECT_TRUE(travel->road);
    EXPECT_TRUE(travel->DestinationCautious);
    EXPECT_FALSE(travel->DestinationName.has_value());
    travel->InterruptTravel();

    // Facing west on the east leg (looking at the centre): the centre first.
    targets.clear();
    // The same spot as before with the heading reversed: the east leg is underfoot but lies behind
    // the player.
    Stand(town, 20000, 16384, 270.0f);
    travel->FollowPath();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets.back(), Centre(town));
    travel->InterruptTravel();

    // Off every path and outside any location: nothing starts.
    targets.clear();
    // Equal offsets lie on the south-west diagonal, but this town has no leg that way, so the spot
    // counts as off the path.
    Stand(town, 2000, 2000, 0.0f);
    travel->FollowPath();
    EXPECT_TRUE(targets.empty());
    // The list holds this one line, which also shows that the two successful starts wrote nothing
    // to the HUD.
    EXPECT_EQ(hudLines, std::vector<std::string>{TravelOptionsMod::Localize("MsgNoPath")});
}

TEST_F(TravelPathsTest, ArrivalsGoOnWhereThePathSimplyGoesOnAndStopAtJunctions)
{
    const KMPosition start(100, 100);
    // The way runs north from (100, 100) through (100, 99) and (100, 98), then north-east to (101,
    // 97). The third pixel is laid as a track to show the change of kind.
    Lay(roads, start, M::N);
    Lay(roads, KMPosition(100, 99), M::N | M::S);
    Lay(tracks, KMPosition(100, 98), M::S | M::NE);
    Lay(roads, KMPosition(101, 97), M::SW | M::N | M::E);
    Lay(roads, KMPosition(200, 201), M::N);
    Lay(roads, KMPosition(200, 200), M::N | M::S);
    LoadPaths();
    Stand(start, 16384, 20000, 0.0f);
    travel->FollowPath();
    ASSERT_TRUE(travel->IsTravelActive());

    struct Step
    {
        KMPosition pixel;
        float yaw;
        std::optional<KMPosition> next; // none: travel ends
    };
    // At (100, 98) the heading is north, which matches neither leg. With the south leg dropped,
    // north-east is the one left, so travel turns there by itself. At (101, 97) dropping the leg
    // behind still leaves two, and the player has to choose.
    const Step steps[] = {
        {KMPosition(100, 99), 0.0f, KMPosition(100, 98)},  // N and S, facing north: on north
        {KMPosition(100, 98), 0.0f, KMPosition(101, 97)},  // S and NE: the leg came in on is dropped
        {KMPosition(101, 97), 45.0f, std::nullopt},         // three legs: a junction
    };
    for (const Step& step : steps)
    {
        targets.clear();
        Stand(step.pixel, 16384, 16384, step.yaw);
        Arrive();
        if (step.next)
        {
            ASSERT_TRUE(travel->IsTravelActive());
            EXPECT_EQ(travel->AutoPilot()->destinationWorldRect, Centre(*step.next));
            EXPECT_TRUE(targets.empty()) << "the same auto-pilot, aimed again";
        }
        else
        {
            EXPECT_FALSE(travel->IsTravelActive());
            EXPECT_EQ(hudLines, std::vector<std::string>{TravelOptionsMod::Localize("MsgArrivedJunc")});
        }
    }
    // The flag keeps the kind of the last leg begun, from (100, 98), even after travel has ended.
    EXPECT_FALSE(travel->road) << "the track leg";

    // N and S reached facing north-east: the XOR names no neighbour, the player stays.
    Stand(KMPosition(200, 201), 16384, 20000, 0.0f);
    travel->FollowPath();
    Stand(KMPosition(200, 200), 16384, 16384, 45.0f);
    Arrive();
    // GetTargetPixel answers several bits with the pixel it was given, so the pilot is aimed at
    // the centre of the pixel already reached.
    EXPECT_EQ(travel->AutoPilot()->destinationWorldRect, Centre(KMPosition(200, 200)));
}

TEST_F(TravelPathsTest, ALocationEndsTheLegAtItsBorderAndIsWalkedRoundFromThere)
{
    const KMPosition road(300, 300);
    const KMPosition town(301, 300);
    Lay(roads, road, M::E | M::W);
    Lay(roads, town, M::W | M::E);
    LoadPaths();
    // With a tile at the next pixel, the leg ends at the location's border area and not at the
    // pixel's centre.
    tilePixel = town;
    tile = M::LocationTile{40, 40, 48, 48, false, false};
    Stand(road, 20000, 16384, 90.0f);
    travel->FollowPath();
    const KMPosition corner = MapsFile::MapPixelToWorldCoord(town.X, town.Y);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0], (M::WorldRect{corner.X + 41 * 256, corner.Y + 41 * 256, 47 * 256, 47 * 256}))
        << "the location's border area";

    // Arrived at the border, coming in eastwards.
    Stand(town, 41 * 256 + 10, 60 * 256, 90.0f);
    // The player stands 10 units inside the western border at tile 41, short of the inner part
    // that begins at tile 42, and so on the band that is walked round.
    place.hasLocation = true;
    place.locationName = "Harrowgate";
    Arrive();
    // Heading east, the player came in over the west leg, and that leg is remembered as the one
    // crossed.
    EXPECT_EQ(travel->lastCrossed, M::W);
    EXPECT_FALSE(travel->IsTravelActive());

    // On the west side, facing north: round to the north-west corner at most × 15.
    targets.clear();
    // Set above the limit on purpose: the clock must show 15 and not 20.
    overlay->SetTimeAcceleration(20);
    Stand(town, 41 * 256 + 10, 60 * 256, 0.0f);
    travel->FollowPath();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0], travel->locBorderNWRect);
    EXPECT_NE(overlay->DestinationText().find("Harrowgate"), std::string::npos);
    // The town's legs are held for the length of the walk, and ending travel sets them back to 0.
    EXPECT_EQ(travel->circumnavigatePathsDataPt, M::W | M::E);
    EXPECT_FLOAT_EQ(Time::timeScale(), 15.0f);
    travel->InterruptTravel();
    EXPECT_EQ(travel->circumnavigatePathsDataPt, 0);
}

TEST_F(TravelPathsTest, TheJunctionMapIsARoundSectionWithThePlayerMarkedTowardsTheirFacing)
{
    // Each pixel has a path, so a cell left empty can only come from the circle or from the edge
    // of the world.
    for (size_t i = 0; i < roads.size(); ++i)
        roads[i] = M::N | M::S;
    LoadPaths();
    TravelOptionsMapWindow::Buffer buffer;
    // A cell is 5 by 5 texels and a row of 20 cells takes 500. Buffer rows run from the south,
    // hence 19 - j, and the last 202 moves to the cell's middle. Cell (10, 10) gives 4500 + 50 +
    // 202 = 4752, the player's texel.
    const auto cellDrawn = [&](int32_t i, int32_t j) {
        // Column i, row j from the north: the cell's centre texel.
        return buffer[static_cast<size_t>(25 * 20 * (19 - j) + 5 * i + 2 * 100 + 2)].a != 0;
    };
    // The section starts at (90, 90), which puts pixel (100, 100) in cell (10, 10). The call sizes
    // the empty buffer itself: 20 cells of 5 texels, squared, is 10000.
    map->DrawMapSection(90, 90, 20, 20, buffer, true);
    ASSERT_EQ(buffer.size(), 10000u);
    EXPECT_TRUE(cellDrawn(10, 10));
    EXPECT_TRUE(cellDrawn(10, 0)) << "the middle of the top edge";
    // The middle of this cell is about 57 texels from the centre, more than the half width of 50.
    EXPECT_FALSE(cellDrawn(3, 0)) << "outside the circle";
    EXPECT_FALSE(cellDrawn(0, 0));
    map->DrawMapSection(90, 90, 20, 20, buffer, false);
    EXPECT_TRUE(cellDrawn(0, 0)) << "square";
    // Columns 0 to 4 stand for X -5 to -1 and have no data, and column 5 is X 0. Cell (0, 10) was
    // drawn by the call before, so it must have been cleared.
    map->DrawMapSection(-5, 90, 20, 20, buffer, false);
    EXPECT_FALSE(cellDrawn(0, 10)) << "west of the world";
    EXPECT_TRUE(cellDrawn(5, 10));

    travel->JunctionMapSource = [this] { return map.get(); };
    Stand(KMPosition(100, 100), 16384, 16384, 90.0f);
    travel->junctionMapPixelBuffer.assign(10000, Color32(0, 0, 0, 0));
    travel->DrawJunctionMap(KMPosition(100, 100), 0);
    // The player takes two texels, the middle one and its neighbour in the direction faced. The
    // western neighbour must keep another colour.
    EXPECT_EQ(travel->junctionMapPixelBuffer[4752], travel->playerColor);
    EXPECT_EQ(travel->junctionMapPixelBuffer[4753], travel->playerColor) << "facing east";
    EXPECT_NE(travel->junctionMapPixelBuffer[4751], travel->playerColor);
}

} // namespace
} // namespace km
