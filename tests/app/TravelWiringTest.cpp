#include "GameSceneFixture.h"

#include "core/console/ConsoleCommandsDatabase.h"
#include "engine/input/Input.h"
#include "maps/MapsServices.h"
#include "maps/travel/KorvanmereTeleportPopUp.h"
#include "maps/travel/KorvanmereTransportWindow.h"
#include "maps/travel/KorvanmereTravelMapWindow.h"
#include "maps/travel/KorvanmereTravelPopUp.h"
#include "player/transport/TransportManager.h"
#include "rules/player/PlayerEntity.h"
#include "save/SaveServices.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "ui/elements/Button.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/UIWindowFactory.h"
#include "ui/windows/KorvanmereMessageBox.h"

#include <gtest/gtest.h>

#include <vector>

namespace km {
namespace {

// The travel map in the game as `make play` starts it from the demo save:
// Aldric in Harrowgate at 13:30 with 250 gold.
class TravelWiringTest : public fixtures::GameSceneFixture
{
protected:
    std::shared_ptr<KorvanmereTravelMapWindow> OpenMap()
    {
        Frames(12);
        KorvanmereUI::PostMessage("kmuiOpenTravelMapWindow");
        Frames(3);
        return TopAs<KorvanmereTravelMapWindow>();
    }
    static Color32 DotAt(const KorvanmereTravelMapWindow& map, int32_t x, int32_t y)
    {
        // Region 17's picture starts at map pixel (39, 106); rows are stored from the bottom.
        return map.DotsBuffer()[static_cast<size_t>((159 - (y - 106)) * 320 + (x - 39))];
    }
    bool StartFromTheDemoSave()
    {
        CommandLine::Current().startMethod = "classic:0";
        return Arrive();
    }
};

TEST_F(TravelWiringTest, TheMapShowsRegion17AndAJourneyTakesAldricToTheCairn)
{
    ASSERT_TRUE(StartFromTheDemoSave());
    EXPECT_EQ(log.Count("Travel map: the player is in region 17"), 1);
    int32_t postFastTravel = 0;
    const Connection onPost = KorvanmereTravelPopUp::OnPostFastTravel().Add([&] { ++postFastTravel; });

    auto map = OpenMap();
    ASSERT_NE(map, nullptr) << "V opens the travel map";
    EXPECT_FALSE(map->RegionSelected()) << "the overview first";
    EXPECT_TRUE(map->Identifying()) << "region 17 flashes";
    int32_t flashed = 0;
    for (const Color32& pixel : map->IdentifyBuffer())
        flashed += pixel == map->IdentifyFlashColor() ? 1 : 0;
    EXPECT_GT(flashed, 0);

    map->OpenRegionPanel(17);
    ASSERT_TRUE(map->RegionSelected());
    EXPECT_EQ(DotAt(*map, 180, 150), map->LocationPixelColor(11)) << "Harrowgate, a city";
    EXPECT_EQ(DotAt(*map, 200, 140), map->LocationPixelColor(8)) << "the shrine, a temple";
    EXPECT_EQ(DotAt(*map, 210, 170), map->LocationPixelColor(2)) << "Blackfen Barrow, a ruin";
    EXPECT_EQ(DotAt(*map, 230, 160), map->LocationPixelColor(1)) << "Wraithmoor Cairn, a keep";
    EXPECT_EQ(DotAt(*map, 190, 175).a, 0) << "the cemetery is not discovered";
    EXPECT_EQ(DotAt(*map, 310, 160).a, 0) << "Millbrook lies in region 18";

    // The pointer on the cairn names it.
    map->SetPointerForTest(Vector2(191.5f, 12.0f + 54.5f));
    Frames(2);
    EXPECT_EQ(map->RegionLabelText(), "Korvanmere : Wraithmoor Cairn");

    std::vector<DistanceMatch> matches;
    ASSERT_TRUE(map->FindLocation("wraithmoor", matches));
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].text, "Wraithmoor Cairn");

    // Click: the travel options, cautious, at inns, by land.
    map->ClickHandler(nullptr, Vector2(191.5f, 66.5f));
    Frames(3);
    auto popUp = TopAs<KorvanmereTravelPopUp>();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->GoldLabel()->Text(), "250");
    EXPECT_EQ(popUp->TripCostLabel()->Text(), "20");
    EXPECT_EQ(popUp->TravelTimeLabel()->Text(), "4");
    EXPECT_EQ(popUp->TravelTimeTotalMins(), 5200);

    KorvanmereDateTime& now = KorvanmereCore::Instance()->WorldTime().Now();
    const uint64_t before = now.ToSeconds();
    popUp->BeginButton()->TriggerMouseClick();
    Frames(2);
    // Aldric carries the save's disease: the warning wants a Yes.
    auto warning = TopAs<KorvanmereMessageBox>();
    ASSERT_NE(warning, nullptr) << "the warning of the ill";
    ASSERT_FALSE(warning->Buttons().empty());
    warning->Buttons().front()->TriggerMouseClick();
    warning.reset();
    std::vector<std::string> shown;
    for (int32_t i = 0; i < 120 && Windows().TopWindowPtr() == popUp; ++i)
    {
        Frames(1);
        if (shown.empty() || shown.back() != popUp->TravelTimeLabel()->Text())
            shown.push_back(popUp->TravelTimeLabel()->Text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
    PlayerEntity* player = PlayerEntity::Current();
    EXPECT_EQ(player->GoldPieces(), 230);
    // 13:30 (and the seconds the game has run) + 5,200 minutes is about 04:10,
    // raised to 07:10:00 three days on.
    EXPECT_GT(now.ToSeconds() - before, 5200ull * 60 + 3 * 3600 - 60);
    EXPECT_LE(now.ToSeconds() - before, 5200ull * 60 + 3 * 3600);
    EXPECT_EQ(now.Hour, 7);
    EXPECT_EQ(now.Minute, 10);
    EXPECT_EQ(static_cast<int32_t>(now.Second), 0);
    EXPECT_EQ(player->CurrentHealth(), player->MaxHealth());
    EXPECT_EQ(player->CurrentFatigue(), player->MaxFatigue());
    EXPECT_EQ(postFastTravel, 1);
    EXPECT_TRUE(log.Contains("Fast travel to Wraithmoor Cairn: 5200 minutes, 20 gold"));
    EXPECT_EQ(Windows().TopWindow(), KorvanmereUI::Instance()->KorvanmereHUD()) << "the map is closed";
    for (int32_t i = 0; i < 600 && GameManager::Instance()->PlayerGPS()->CurrentMapPixel() != KMPosition(230, 160);
         ++i)
        Frames(1);
    EXPECT_EQ(GameManager::Instance()->PlayerGPS()->CurrentMapPixel(), KMPosition(230, 160));
}

TEST_F(TravelWiringTest, FlashFiltersAndTheSearchOnRegion17)
{
    ASSERT_TRUE(StartFromTheDemoSave());
    auto map = OpenMap();
    ASSERT_NE(map, nullptr);
    map->OpenRegionPanel(17);
    // The crosshair flashes four times, half a second each: over by four seconds.
    int32_t lit = 0;
    bool wasLit = false;
    int32_t frames = 0;
    for (; frames < 400 && map->Identifying(); ++frames)
    {
        Frames(1);
        if (map->IdentifyState() && !wasLit)
            ++lit;
        wasLit = map->IdentifyState();
    }
    EXPECT_EQ(lit, 4);
    EXPECT_NEAR(frames * FrameTime, 4.0f, 0.25f);

    // Hiding dungeons hides the barrow and the cairn, not the town.
    map->FilterButtonClickHandler(map->FilterButton(0), Vector2());
    EXPECT_EQ(DotAt(*map, 210, 170).a, 0);
    EXPECT_EQ(DotAt(*map, 230, 160).a, 0);
    EXPECT_EQ(DotAt(*map, 180, 150), map->LocationPixelColor(11));
    map->FilterButtonClickHandler(map->FilterButton(0), Vector2());
    EXPECT_EQ(DotAt(*map, 230, 160), map->LocationPixelColor(1));

    std::vector<DistanceMatch> matches;
    ASSERT_TRUE(map->FindLocation("blakfen", matches)) << "a misspelt name";
    EXPECT_EQ(matches.front().text, "Blackfen Barrow");
    EXPECT_EQ(map->LocationSummary().ID, 210 + 170 * 1000);
    EXPECT_FALSE(map->FindLocation("Ashvale Cemetery", matches)) << "an undiscovered place is not found";
    EXPECT_FALSE(map->FindLocation("", matches));
    const std::vector<std::string> names = map->GetCurrentRegionLocalizedMapNames();
    EXPECT_EQ(names, (std::vector<std::string>{"Harrowgate", "Shrine of the Lantern", "Blackfen Barrow",
                                               "Wraithmoor Cairn", "Ashvale Cemetery"}));
    // Exit closes the region, then the map.
    map->ExitButtonClickHandler(nullptr, Vector2());
    EXPECT_FALSE(map->RegionSelected());
    map->ExitButtonClickHandler(nullptr, Vector2());
    Frames(1);
    EXPECT_EQ(Windows().TopWindow(), KorvanmereUI::Instance()->KorvanmereHUD());
}

TEST_F(TravelWiringTest, TeleportModeMovesThePlayerAtOnceWithoutTime)
{
    ASSERT_TRUE(StartFromTheDemoSave());
    auto map = OpenMap();
    ASSERT_NE(map, nullptr);
    map->ActivateTeleportationTravel();
    map->OpenRegionPanel(17);
    map->SetPointerForTest(Vector2(171.5f, 12.0f + 64.5f)); // Blackfen Barrow
    Frames(2);
    ASSERT_TRUE(map->LocationSelected());
    map->ClickHandler(nullptr, Vector2(171.5f, 76.5f));
    Frames(2);
    auto teleport = TopAs<KorvanmereTeleportPopUp>();
    ASSERT_NE(teleport, nullptr);
    EXPECT_EQ(teleport->DestinationName, "Blackfen Barrow");
    EXPECT_EQ(teleport->DestinationPos, KMPosition(210, 170));
    const uint64_t before = KorvanmereCore::Instance()->WorldTime().Now().ToSeconds();
    const int32_t gold = PlayerEntity::Current()->GoldPieces();
    teleport->YesButton()->TriggerMouseClick();
    Frames(1);
    EXPECT_EQ(Windows().TopWindow(), KorvanmereUI::Instance()->KorvanmereHUD()) << "the popup and the map closed";
    EXPECT_LE(KorvanmereCore::Instance()->WorldTime().Now().ToSeconds() - before, 1u);
    EXPECT_EQ(PlayerEntity::Current()->GoldPieces(), gold);
    for (int32_t i = 0; i < 600 && GameManager::Instance()->PlayerGPS()->CurrentMapPixel() != KMPosition(210, 170);
         ++i)
        Frames(1);
    EXPECT_EQ(GameManager::Instance()->PlayerGPS()->CurrentMapPixel(), KMPosition(210, 170));
    EXPECT_FALSE(map->TeleportationTravel()) << "popping the map ends teleport mode";
}

TEST_F(TravelWiringTest, TheSaveKeepsTheFiltersAndTheConsoleRevealsPlaces)
{
    ASSERT_TRUE(StartFromTheDemoSave());
    ASSERT_TRUE(SaveServices::GetTravelMapSaveData && SaveServices::SetTravelMapFromSaveData);
    TravelMapSaveData data;
    data.filterTemples = true;
    data.speedCautious = false;
    SaveServices::SetTravelMapFromSaveData(data);
    EXPECT_EQ(SaveServices::GetTravelMapSaveData(), data);

    EXPECT_EQ(ConsoleCommandsDatabase::ExecuteCommand("map_reveallocations", {}),
              "undiscovered locations have been revealed (temporary) on the travelmap");
    EXPECT_TRUE(KorvanmereTravelMapWindow::revealUndiscoveredLocations);
    EXPECT_EQ(ConsoleCommandsDatabase::ExecuteCommand("map_hidelocations", {}),
              "undiscovered locations have been hidden on the travelmap again");
    EXPECT_EQ(ConsoleCommandsDatabase::ExecuteCommand("map_reveallocation", {"Korvanmere", "Ashvale_Cemetery"}),
              "revealed location Korvanmere : Ashvale Cemetery on the travelmap");
    EXPECT_TRUE(GameManager::Instance()->PlayerGPS()->HasDiscoveredLocation(190 + 175 * 1000));
    EXPECT_NE(ConsoleCommandsDatabase::ExecuteCommand("map_reveallocation", {"Korvanmere"}).find("[regionName] [locationName]"),
              std::string::npos);
}

TEST_F(TravelWiringTest, TheTransportWindowOffersFootOnly)
{
    ASSERT_TRUE(StartFromTheDemoSave());
    ASSERT_TRUE(UIWindowFactory::IsRegistered(UIWindowType::Transport));
    Frames(12);
    KorvanmereUI::PostMessage("kmuiOpenTransportWindow");
    Frames(3);
    auto transport = TopAs<KorvanmereTransportWindow>();
    ASSERT_NE(transport, nullptr);
    EXPECT_EQ(transport->HorseButton()->Hotkey(), HotkeySequence::None) << "no horse: the row does nothing";
    EXPECT_EQ(transport->ShipButton()->Hotkey(), HotkeySequence::None);
    transport->FootButton()->TriggerMouseClick();
    Frames(2);
    EXPECT_EQ(GameManager::Instance()->TransportManager()->TransportMode(), TransportModes::Foot);
    EXPECT_EQ(Windows().TopWindow(), KorvanmereUI::Instance()->KorvanmereHUD());
}

} // namespace
} // namespace km
