/*
 * Checks the travel map in two layers. Plain tests call its static functions for drawing,
 * coordinates, ports and prices with literal numbers, without starting the extension. Fixture
 * tests start the extension first and then build a map whose questions, text records and gold are
 * replaced by recorders, so a test opens the map, calls a method and later gives the player's
 * answer itself. Peer extensions are stood in for by message receivers, which have to be in place
 * before the map is made, because making it already sends questions.
 */
#include "TravelFixture.h"

#include "extensions/travel/TravelOptionsMapWindow.h"
#include "extensions/travel/TravelPeers.h"
#include "scene/DiscoveredLocation.h"
#include "ui/root/UserInterfaceManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace km {
namespace {

using fixtures::TravelFixture;
using Buffer = TravelOptionsMapWindow::Buffer;
using T = KMRegion::LocationTypes;

// Both colours are opaque and differ from each other, so alpha alone tells a painted texel from an
// empty one and the ring can be told from the dot.
const Color32 ink(1, 2, 3, 255);
const Color32 ring(9, 9, 9, 255);

// Texels are counted after drawing, so one painted twice counts once. The buffers start with alpha
// 0, which makes the result the size of the drawn shape.
int32_t Painted(const Buffer& buffer)
{
    return static_cast<int32_t>(
        std::count_if(buffer.begin(), buffer.end(), [](const Color32& c) { return c.a != 0; }));
}

// The map with what a hover over a location would have set.
class TestMap : public TravelOptionsMapWindow
{
public:
    using TravelOptionsMapWindow::TravelOptionsMapWindow;
    void Hover(const MapSummary& summary)
    {
        locationSummary = summary;
        locationSelected = true;
    }
};

// The extension started from its package; the map made over a window stack
// of the test's own, its questions and boxes recorded.
class TravelOptionsMapTest : public TravelFixture
{
protected:
    // The order matters: the options are written before the extension starts, and the extension
    // runs before the map is made. Tests that need a peer's answers do these steps themselves and
    // call MakeMap last.
    void StartWithMap()
    {
        WriteTravelOptions();
        travel = Start();
        travel->ShowMessageBox = [this](const std::vector<std::string>& rows) { boxes.push_back(rows.front()); };
        MakeMap();
    }
    void MakeMap()
    {
        map = std::make_shared<TestMap>(&windows);
        // No box opens here. The callback is kept so that the test can answer later, and a second
        // question replaces the first one's callback.
        map->AskYesNo = [this](const std::string& text, std::function<void(bool)> answer) {
            questions.push_back(text);
            answerQuestion = std::move(answer);
        };
        map->ShowTextRecord = [this](int32_t record) { records.push_back(record); };
        // Rank and gold are read through the fixture on each call, so a test can change them after
        // the map exists.
        map->MagesGuildRank = [this] { return rank; };
        map->GoldAmount = [this] { return gold; };
        map->DeductGold = [this](int32_t amount) { gold -= amount; };
    }
    // Fields not set here keep their defaults, so two calls with the same arguments give equal
    // summaries. The lookups in the discovered set rely on that.
    static IContentReader::MapSummary Town(int32_t id, T type = T::TownCity, bool discovered = false)
    {
        IContentReader::MapSummary summary;
        summary.ID = id;
        summary.MapID = id;
        summary.LocationType = type;
        summary.Discovered = discovered;
        return summary;
    }

    UserInterfaceManager windows;
    TravelOptionsMod* travel = nullptr;
    std::shared_ptr<TestMap> map;
    std::vector<std::string> boxes, questions;
    std::function<void(bool)> answerQuestion;
    std::vector<int32_t> records;
    int32_t rank = -1;
    int32_t gold = 0;
};

// --- drawing ---

TEST(TravelOptionsMapDrawing, PathBytesDrawTheCentreAndTwoTexelsPerLegClippedToTheirRow)
{
    // A cell is 5 by 5 texels and its centre lies two rows and two columns in, so offset 0 gives 2
    // * 20 + 2 = 42. Rows run bottom-up, so north adds a stride (62, 82) and south takes one away
    // (22, 2). In the path byte 128 is north, 64 north-east, 32 east, 8 south, 4 south-west and 2
    // west.
    constexpr int32_t stride = 20;
    struct Case
    {
        const char* name;
        int32_t offset;
        uint8_t path;
        std::vector<int32_t> texels;
    };
    const Case cases[] = {
        {"no path draws nothing, not even the centre", 0, 0, {}},
        {"N and S: a vertical line of five", 0, 136, {2, 22, 42, 62, 82}},
        {"E only", 0, 32, {42, 43, 44}},
        {"NE and SW: the diagonal", 0, 64 | 4, {0, 21, 42, 63, 84}},
        // A cell at the row's right end: its east leg would wrap into the next row.
        {"E at the row's end is clipped", 17, 32 | 2, {57, 58, 59}},
        // A cell whose northern texels fall past the buffer's end.
        {"N past the buffer's end is clipped", 60, 128, {102}},
    };
    for (const Case& c : cases)
    {
        // Six rows of 20 make 120 texels. From offset 60 the centre is 102, and the north leg
        // would need 122 and 142, which do not exist.
        Buffer buffer(static_cast<size_t>(stride * 6), Color32(0, 0, 0, 0));
        TravelOptionsMapWindow::DrawPath(buffer, c.offset, stride, c.path, ink);
        std::vector<int32_t> painted;
        for (size_t i = 0; i < buffer.size(); ++i)
            if (buffer[i].a != 0)
                painted.push_back(static_cast<int32_t>(i));
        EXPECT_EQ(painted, c.texels) << c.name;
    }
}

TEST(TravelOptionsMapDrawing, DotsFillTheCellOrItsMiddleAndTheRingStaysInsideTheBuffer)
{
    constexpr int32_t stride = 20;
    struct Case
    {
        const char* name;
        int32_t offset;
        bool large, highlight;
        int32_t painted;
    };
    // A large dot fills the whole 5 by 5 cell, a small one the middle 3 by 3. The ring is the
    // outline of a 9 by 9 square around the cell, 4 * 8 = 32 texels, with a gap of one texel to
    // the dot. At the corner seven texels of its north side and seven of its east side remain,
    // sharing one: 13.
    const Case cases[] = {
        {"large", 2 * stride + 5, true, false, 25},
        {"small", 2 * stride + 5, false, false, 9},
        {"large with the ring", 2 * stride + 5, true, true, 25 + 32},
        // At the texture's corner only the ring's north and east sides remain.
        {"ring at the corner, clipped", 0, true, true, 25 + 13},
    };
    for (const Case& c : cases)
    {
        Buffer buffer(static_cast<size_t>(stride * 10), Color32(0, 0, 0, 0));
        TravelOptionsMapWindow::DrawLocation(buffer, c.offset, stride, ink, c.large, c.highlight, ring);
        EXPECT_EQ(Painted(buffer), c.painted) << c.name;
        if (c.offset == 0)
        {
            EXPECT_EQ(buffer[static_cast<size_t>(stride - 1)].a, 0) << "nothing wrapped to the row's end";
            // The ring's north-east corner sits two texels beyond the cell's last one, at row 6,
            // column 6.
            EXPECT_EQ(buffer[6 * stride + 6], ring);
        }
    }
    EXPECT_TRUE(TravelOptionsMapWindow::IsLocationLarge(T::TownHamlet, false));
    EXPECT_FALSE(TravelOptionsMapWindow::IsLocationLarge(T::TownVillage, false));
    // The flag makes a village large too, while a hamlet is large without it.
    EXPECT_TRUE(TravelOptionsMapWindow::IsLocationLarge(T::TownVillage, true));
}

TEST(TravelOptionsMapDrawing, EnlargedIndexAndOffsetStoreRowsBottomUp)
{
    // The map's top row is the buffer's last; region 19's scale pushes most pixels past the end.
    EXPECT_EQ(TravelOptionsMapWindow::EnlargedIndex(0, 0, 1.0f), 320 * 159);
    // The arguments are row, column and scale. Each of the 320 by 160 map pixels becomes 5 by 5
    // texels, so a texture row has 1600 of them. Row 0 is stored last and starts at 159 * 5 *
    // 1600, which is the same as 25 * 320 * 159.
    EXPECT_EQ(TravelOptionsMapWindow::EnlargedOffset(0, 0, 1.0f), 25 * 320 * 159);
    EXPECT_EQ(TravelOptionsMapWindow::EnlargedIndex(159, 7, 1.0f), 7);
    EXPECT_EQ(TravelOptionsMapWindow::EnlargedOffset(159, 7, 1.0f), 35);
    // One row above the bottom is five texture rows up, 1600 * 5, and column 1 adds five texels.
    EXPECT_EQ(TravelOptionsMapWindow::EnlargedOffset(158, 1, 1.0f), 1600 * 5 + 5);
    EXPECT_GE(TravelOptionsMapWindow::EnlargedIndex(0, 0, 4.0f), 320 * 160);
    // The scale multiplies the column before the cell size does: 3 * 4 * 5 = 60.
    EXPECT_EQ(TravelOptionsMapWindow::EnlargedOffset(159, 3, 4.0f), 60);
}

TEST(TravelOptionsMapDrawing, TheZoomCropFollowsThePointerWithinTheTexture)
{
    struct Case
    {
        Vector2 pointer;
        Rect crop;
    };
    // Zoom 2 halves the 1600 by 800 texture to a crop of 800 by 400. Pointer x 100 is texel 500,
    // and half the crop width less gives 100. Pointer x 310 would give 1150 and is held at 800, so
    // that the crop ends at the texture's edge. The y axis is flipped: a pointer at the top gets
    // the crop with the higher y.
    const Case cases[] = {
        {Vector2(100, 60), Rect(100, 360, 800, 400)},
        {Vector2(10, 150), Rect(0, 0, 800, 400)},
        {Vector2(310, 0), Rect(800, 400, 800, 400)},
    };
    for (const Case& c : cases)
    {
        const Rect crop = TravelOptionsMapWindow::ZoomCrop(c.pointer, 2);
        EXPECT_EQ(crop.x, c.crop.x) << c.pointer.x;
        EXPECT_EQ(crop.y, c.crop.y) << c.pointer.y;
        EXPECT_EQ(crop.width, c.crop.width);
        EXPECT_EQ(crop.height, c.crop.height);
    }
}

// --- ports, pixels, charges ---

TEST(TravelOptionsMapRules, PortsAreLookedUpByTheLowTwentyBitsOfTheMapId)
{
    const auto& ids = TravelOptionsMapWindow::PortLocationIds();
    EXPECT_EQ(ids.size(), 378u);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    EXPECT_TRUE(TravelOptionsMapWindow::HasPort(5222));
    EXPECT_TRUE(TravelOptionsMapWindow::HasPort(495141));
    // 7 << 20 sets only bits above the low twenty, so the lookup still sees 5222.
    EXPECT_TRUE(TravelOptionsMapWindow::HasPort(5222 | (7 << 20))) << "the high bits are not the location";
    EXPECT_FALSE(TravelOptionsMapWindow::HasPort(5223));
    EXPECT_FALSE(TravelOptionsMapWindow::HasPort(150180)) << "Harrowgate is inland";
    IContentReader::MapSummary summary;
    // Only ID is filled in, which shows that this overload looks at ID and not at MapID.
    summary.ID = 8219;
    EXPECT_TRUE(TravelOptionsMapWindow::HasPort(summary));
    KMRegion::RegionMapTable entry;
    entry.MapId = 35449 | (1 << 21);
    EXPECT_TRUE(TravelOptionsMapWindow::HasPort(entry));
}

TEST(TravelOptionsMapRules, ClickedPointsBecomeMapPixels)
{
    struct Case
    {
        int32_t region;
        Vector2 coordinates;
        float scale;
        KMPosition pixel;
    };
    // The scale and the region both decide how many points make a pixel. In region 61 at scale 1
    // it is four: x 402 and 500 lie 98 points apart and land 24 pixels apart, on 431 and 455.
    // Fractions are cut off, so 100.7 in region 17 is pixel 100.
    const Case cases[] = {
        {19, Vector2(100, 40), 4.0f, KMPosition(85, 222)},
        {61, Vector2(500, 400), 1.0f, KMPosition(455, 355)},
        // Left of and above the enlarged area: division truncates toward zero.
        {61, Vector2(402, 302), 1.0f, KMPosition(431, 331)},
        {17, Vector2(100.7f, 40.2f), 1.0f, KMPosition(100, 40)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TravelOptionsMapWindow::ClickMPCoords(c.region, c.coordinates, c.scale), c.pixel) << c.region;
}

TEST(TravelOptionsMapRules, TheTeleportChargeFallsWithTheGuildRank)
{
    // The price is 200 for each rank short of 8: rank 3 pays 200 * 5 = 1000, and -1 pays 200 * 9 =
    // 1800. Rank 9 must give 0 and not a negative price.
    const std::pair<int32_t, int32_t> cases[] = {{-1, 1800}, {0, 1600}, {3, 1000}, {7, 200}, {8, 0}, {9, 0}};
    for (const auto& [rank, cost] : cases)
        EXPECT_EQ(TravelOptionsMapWindow::TeleportCharge(rank), cost) << rank;
}

TEST_F(TravelOptionsMapTest, AShortPurseClosesTheMapWithTheClassicRecordAndAFullOneAsksFirst)
{
    StartWithMap();
    windows.PushWindow(map);
    rank = 3;
    // Rank 3 costs 1000, so 999 is one piece short and pins the boundary.
    gold = 999;
    map->ChargeForTeleport();
    EXPECT_EQ(records, std::vector<int32_t>{454});
    EXPECT_NE(windows.TopWindow(), map.get()) << "the map closed";
    EXPECT_TRUE(questions.empty());

    // The refusal took the map off the stack, so it has to be pushed again before the next charge.
    windows.PushWindow(map);
    gold = 1500;
    map->ChargeForTeleport();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].find("1000"), std::string::npos) << questions[0];
    // Gold is taken only once the answer arrives, 1500 - 1000 = 500. A No further down must leave
    // the purse as it is.
    answerQuestion(true);
    EXPECT_EQ(gold, 500);
    EXPECT_EQ(windows.TopWindow(), map.get()) << "the teleport goes on";
    gold = 1500;
    map->ChargeForTeleport();
    answerQuestion(false);
    EXPECT_EQ(gold, 1500);
    EXPECT_NE(windows.TopWindow(), map.get()) << "No closes the map";

    rank = 8;
    questions.clear();
    map->ChargeForTeleport();
    EXPECT_TRUE(questions.empty()) << "free from rank 8";
}

// --- discovery ---

TEST_F(TravelOptionsMapTest, DiscoveryFollowsThePortFilterAndTheHiddenLocationsPeer)
{
    StartWithMap();
    const auto port = Town(5222);
    const auto inland = Town(150180, T::TownCity, true);
    // The cairn is in no summary set and its id is no port, so only its location type can reveal
    // it later on.
    const auto cairn = Town(160230, T::DungeonRuin);
    // Without the peer the classic rule holds.
    EXPECT_TRUE(map->checkLocationDiscovered(inland));
    EXPECT_FALSE(map->checkLocationDiscovered(port));
    map->TogglePortsFilter();
    EXPECT_FALSE(map->checkLocationDiscovered(inland)) << "the filter hides towns without a port";
    // The second toggle switches the filter off again; left on, it would also decide the peer
    // checks below.
    map->TogglePortsFilter();

    travel->UmbrasiteEnabled = true;
    EXPECT_FALSE(map->checkLocationDiscovered(inland)) << "the peer decides, not the classic flag";
    travel->UmbrasiteRevealPorts = true;
    EXPECT_TRUE(map->checkLocationDiscovered(port));
    travel->UmbrasiteRevealPorts = false;
    EXPECT_FALSE(map->checkLocationDiscovered(port));
    map->SetDiscoveredSets(TravelPeers::SummarySet{inland}, TravelPeers::LocationTypeSet{T::DungeonRuin});
    EXPECT_TRUE(map->checkLocationDiscovered(inland));
    // A copy that differs in a single field must miss, because the set holds whole summaries and
    // not just map ids.
    auto other = inland;
    other.MapIndex = 4;
    EXPECT_FALSE(map->checkLocationDiscovered(other)) << "equal in every field";
    EXPECT_TRUE(map->checkLocationDiscovered(cairn)) << "its type is revealed";
}

TEST_F(TravelOptionsMapTest, ThePeersAnswersFillThePathsAndTheSetsAndOtherTypesAreIgnored)
{
    WriteTravelOptions();
    WritePeer("Pathwyn");
    WritePeer("Umbrasite", OneToggle("LocationTypesToReveal", "Ports", false));
    travel = Start();
    ASSERT_TRUE(travel->RoadsIntegration);
    ASSERT_TRUE(travel->UmbrasiteEnabled);
    std::vector<int32_t> asked;
    // The receiver has to be installed before MakeMap, since building the map is what sends the
    // two path questions, kind 0 and then kind 1.
    manager->GetMod("Pathwyn")->MessageReceiver = [&](const std::string& message, const std::any& data,
                                                      const KMModMessageCallback& callback) {
        const int32_t kind = std::any_cast<int32_t>(data);
        asked.push_back(kind);
        std::vector<uint8_t> paths(TravelPeers::PathDataSize, 0);
        // Path data has one byte per map pixel, 1000 to a row, so pixel 181, 150 is found at 181 +
        // 150 * 1000 = 150181. The value 32 is a single leg to the east.
        paths[181 + 150 * 1000] = 32;
        // Tracks come in a bad size, which is refused.
        callback(message, kind == 1 ? std::any(std::vector<uint8_t>(10)) : std::any(paths));
    };
    // The receiver reads this variable by reference, so the test can change the peer's answer
    // between two requests.
    std::any summariesAnswer = std::any(TravelPeers::SummarySet{Town(150180)});
    manager->GetMod("Umbrasite")->MessageReceiver = [&](const std::string& message, const std::any&,
                                                        const KMModMessageCallback& callback) {
        if (message == "getRevealedLocationTypes")
            callback(message, std::any(TravelPeers::LocationTypeSet{T::Tavern}));
        else if (message == "getDiscoveredMapSummaries")
            callback(message, summariesAnswer);
    };
    MakeMap();
    EXPECT_EQ(asked, (std::vector<int32_t>{0, 1}));
    // The path data is static and thus shared by every map window, not kept in the one just made.
    ASSERT_TRUE(TravelOptionsMapWindow::pathsData[0].has_value());
    EXPECT_EQ((*TravelOptionsMapWindow::pathsData[0])[181 + 150 * 1000], 32);
    EXPECT_FALSE(TravelOptionsMapWindow::pathsData[1].has_value());
    EXPECT_TRUE(log.Contains("Travel-options map: 378 ports, roads on"));
    // Id 1 is in no summary set here, so it is the revealed type from the peer's answer that makes
    // this place known.
    EXPECT_TRUE(map->checkLocationDiscovered(Town(1, T::Tavern)));

    map->GetDiscoveredLocationsFromUmbrasiteMod();
    EXPECT_TRUE(map->checkLocationDiscovered(Town(150180)));
    summariesAnswer = std::any(std::string("all of them"));
    map->GetDiscoveredLocationsFromUmbrasiteMod();
    EXPECT_TRUE(map->checkLocationDiscovered(Town(150180))) << "an answer of another type keeps the set";
    EXPECT_TRUE(log.Contains("TravelOptions: Umbrasite answered getDiscoveredMapSummaries with data of another type, "
                             "ignored."));
}

TEST_F(TravelOptionsMapTest, AVisitQuestionCountsOnlyATrueAnswer)
{
    WriteTravelOptions();
    WritePeer("Umbrasite", OneToggle("LocationTypesToReveal", "Ports", false));
    travel = Start();
    std::any answer;
    TravelPeers::VisitQuestion asked{};
    manager->GetMod("Umbrasite")->MessageReceiver = [&](const std::string& message, const std::any& data,
                                                        const KMModMessageCallback& callback) {
        asked = std::any_cast<TravelPeers::VisitQuestion>(data);
        if (answer.has_value())
            callback(message, answer);
    };
    // Only a std::any holding the bool true counts as visited. The int 1 is refused although it
    // would convert to true, and the empty entry makes the receiver skip its callback, so silence
    // counts as not visited.
    const std::pair<std::any, bool> cases[] = {
        {std::any(true), true}, {std::any(false), false}, {std::any(1), false}, {std::any(), false}};
    for (const auto& [given, visited] : cases)
    {
        answer = given;
        EXPECT_EQ(TravelPeers::HasVisitedLocation(230, 160, true), visited);
    }
    EXPECT_EQ(asked, (TravelPeers::VisitQuestion{230, 160, true}));
}

// --- information ---

TEST_F(TravelOptionsMapTest, TheInformationBoxNamesTheHallsAndCountsTheOtherBuildings)
{
    DiscoveredLocation place;
    // The dictionary is optional and must be given a value before the helper below dereferences
    // it.
    place.discoveredBuildings = DiscoveredLocation::BuildingDictionary{};
    const auto add = [&](int32_t key, const std::string& name, KMLocation::BuildingTypes type) {
        DiscoveredBuilding building;
        building.buildingKey = key;
        building.displayName = name;
        building.buildingType = type;
        (*place.discoveredBuildings)[key] = building;
    };
    add(1, "The Lodge of the Veiled Eye", KMLocation::BuildingTypes::GuildHall);
    add(2, "The Tipsy Heron", KMLocation::BuildingTypes::Tavern);
    add(3, "Crooked Stair", KMLocation::BuildingTypes::Tavern);
    add(4, "Cottage", KMLocation::BuildingTypes::House1);
    WriteTravelOptions();
    Start();
    const auto tokens = TravelOptionsMapWindow::LocationInfoTokens("Harrowgate", place);
    using F = TextFile::Formatting;
    // Ten tokens leave no room for a row about the house: title, halls and a single counted row
    // with its label, a tab to 60, the count and a tab to 140.
    ASSERT_EQ(tokens.size(), 10u);
    EXPECT_EQ(tokens[0].formatting, F::TextHighlight);
    EXPECT_EQ(tokens[0].text, "Harrowgate");
    EXPECT_EQ(tokens[1].formatting, F::JustifyCenter);
    // The hall is listed by name with its leading article dropped, whereas the two taverns appear
    // only as a number.
    EXPECT_EQ(tokens[3].text, TravelOptionsMod::Localize("MsgGuildHalls") + " Lodge of the Veiled Eye");
    EXPECT_EQ(tokens[5].formatting, F::NewLine);
    EXPECT_NE(tokens[6].text.find("Tavern"), std::string::npos) << "the tavern label: " << tokens[6].text;
    EXPECT_EQ(tokens[7].formatting, F::PositionPrefix);
    EXPECT_EQ(tokens[7].x, 60);
    EXPECT_EQ(tokens[8].text, "2") << "the house is no named building";
    EXPECT_EQ(tokens[9].x, 140);
}

TEST_F(TravelOptionsMapTest, AGraveyardShowsNoBoxAndAnUnknownTownSaysSo)
{
    StartWithMap();
    map->Hover(Town(160230, T::Graveyard));
    map->DisplayLocationInfo();
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(map->InfoBoxOpen());
    map->Hover(Town(150180, T::TownCity));
    map->DisplayLocationInfo();
    ASSERT_EQ(boxes.size(), 1u);
    // Comparing the first ten characters, and requiring them at the very start, leaves the rest of
    // the message free to vary.
    EXPECT_EQ(boxes[0].find(TravelOptionsMod::Localize("MsgNoKnowledge").substr(0, 10)), 0u) << boxes[0];
    EXPECT_FALSE(map->InfoBoxOpen());
}

// --- resume ---

TEST_F(TravelOptionsMapTest, APausedJourneyIsOfferedAgainWhenTheMapOpens)
{
    StartWithMap();
    // The name must be set before the push, because opening the map is the moment when the
    // question is asked.
    travel->DestinationName = "Wraithmoor Cairn";
    windows.PushWindow(map);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].find("Wraithmoor Cairn"), std::string::npos) << questions[0];
    EXPECT_TRUE(log.Contains("Active destination: Wraithmoor Cairn"));
    // Declining here only drops the offer to resume, unlike a No to the teleport price, which
    // closes the map.
    answerQuestion(false);
    EXPECT_EQ(windows.TopWindow(), map.get()) << "No keeps the map";
}

} // namespace
} // namespace km
