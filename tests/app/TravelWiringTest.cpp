#include "TransitionsFixture.h"

#include "classic_data/world/MapsFile.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/time/Time.h"
#include "extensions/travel/CastWhenHeldTO.h"
#include "extensions/travel/TravelControlUI.h"
#include "extensions/travel/TravelOptionsMapWindow.h"
#include "extensions/travel/TravelOptionsMod.h"
#include "extensions/travel/TravelOptionsPopUp.h"
#include "engine/input/Input.h"
#include "engine/render/Texture2D.h"
#include "scene/readers/TextureReplacement.h"
#include "ui/elements/Button.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/TextLabel.h"
#include "magic/EntityEffectBroker.h"
#include "magic/MagicRegistration.h"
#include "mods/core/ModManager.h"
#include "mods/core/ModPackageWriter.h"
#include "player/PlayerMouseLook.h"
#include "extensions/travel/TravelPeers.h"
#include "player/transport/TransportManager.h"
#include "ui/console/ConsoleUI.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"
#include "world/environment/weather/PlayerWeather.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// Submits a line to the console in its update, as the console's input field
// does on Return in the frame's drawing (a scene load asked for then waits
// for the frame's end).
class ConsoleLineInFrame : public Component
{
public:
    ConsoleUI* console = nullptr;
    std::string line;
    void Update() override
    {
        if (console)
            console->OnSubmit(line);
        console = nullptr;
    }
};

// The demo's classic save with the travel extension's built package in the
// mods folder, as the program's assets carry it.
class TravelWiringTest : public fixtures::TransitionsFixture
{
protected:
    TravelWiringTest() { CommandLine::Current().startMethod = "classic:0"; }

    // A road-network peer of the test's own beside the extension (its answers set later).
    void WriteRoadPeer()
    {
        ModPackageWriter writer;
        writer.Add("Pathwyn.kmmod.json",
                   R"({"ModTitle": "Pathwyn", "ModVersion": "1.0", "GUID": "test.Pathwyn", "Files": []})");
        writer.Write(LanternFairFolder() / "Pathwyn.kmmod");
    }

    bool ArriveWithTravel()
    {
        const std::filesystem::path folder = LanternFairFolder();
        const char* assets = std::getenv("KM_ASSETS_DIR");
        if (!assets)
            return false;
        std::filesystem::copy_file(std::filesystem::path(assets) / "Mods" / "TravelOptions.kmmod",
                                   folder / "TravelOptions.kmmod", std::filesystem::copy_options::overwrite_existing);
        UseModFolder(folder);
        if (!Arrive())
            return false;
        travel = TravelOptionsMod::Instance();
        return travel && travel->GetTravelControlUI();
    }

    std::optional<bool> Ask(const std::string& message)
    {
        std::optional<bool> answer;
        ModManager::Instance()->SendModMessage("TravelOptions", message, {},
                                               [&](const std::string&, const std::any& v) { answer = std::any_cast<bool>(v); });
        return answer;
    }

    // Held over two frames: the game's parts and the input manager may update in either order.
    static void Press(KeyCode key)
    {
        Input::ReportKey(key, true);
        Frames(2);
        Input::ReportKey(key, false);
        Frames(2);
    }

    // The box's runs, one space between them.
    static std::string BoxText(const KorvanmereMessageBox& box)
    {
        std::string text;
        for (const std::shared_ptr<TextLabel>& run : box.Label()->TextLabels())
            text += run->Text() + " ";
        return text;
    }

    TravelOptionsMod* travel = nullptr;
};

TEST_F(TravelWiringTest, TheExtensionStartsFromItsPackageAndTakesTheTravelMapAndTheHeldSpells)
{
    ASSERT_TRUE(ArriveWithTravel());
    EXPECT_EQ(log.Count("Begin mod init: TravelOptions"), 1);
    EXPECT_EQ(log.Count("Finished mod init: TravelOptions"), 1);
    EXPECT_TRUE(ModManager::Instance()->GetMod("TravelOptions")->IsReady);
    Frames(2);
    auto map = KorvanmereUI::Instance()->GetPersistentWindow(UIWindowType::TravelMap);
    EXPECT_NE(dynamic_cast<TravelOptionsMapWindow*>(map.get()), nullptr) << "the UI root remade its map";
    EntityEffectBroker* broker = MagicRegistration::Broker();
    ASSERT_NE(broker, nullptr);
    EXPECT_NE(dynamic_cast<CastWhenHeldTO*>(broker->GetEffectTemplate(CastWhenHeld::EffectKey)), nullptr);
    EXPECT_EQ(Ask("isTravelActive"), false);
}

// The player on open ground east of Harrowgate travels to the next map
// pixel eastwards at acceleration 50.
TEST_F(TravelWiringTest, CoordinateTravelWalksThePlayerEastToTheNextPixelAtFiftyTimesTheSpeed)
{
    ASSERT_TRUE(ArriveWithTravel());
    const KMPosition origin = MapsFile::MapPixelToWorldCoord(HarrowgateX, HarrowgateY);
    world->TeleportToWorldCoordinates(origin.X + 30000, origin.Y + 16384);
    Engine::RunFrame(FrameTime);
    ASSERT_TRUE(RunUntilTheWorldStands());
    PlayerGPS* gps = GameManager::Instance()->PlayerGPS();
    ASSERT_EQ(gps->CurrentMapPixel(), KMPosition(HarrowgateX, HarrowgateY));

    TravelControlUI* overlay = travel->GetTravelControlUI();
    overlay->SetTimeAcceleration(50);
    travel->BeginTravelToCoords(KMPosition(181, 150), false);
    EXPECT_EQ(overlay->DestinationText(), "Heading for 181, 150");
    EXPECT_FLOAT_EQ(Time::timeScale(), 50.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 1.0f);
    Frames(3);
    EXPECT_NEAR(GameManager::Instance()->PlayerObject()->transform().eulerAngles().y, 90.0f, 5.0f);

    bool arrived = false;
    for (int32_t i = 0; i < static_cast<int32_t>(60.0f / FrameTime) && !arrived; ++i)
    {
        Engine::RunFrame(FrameTime);
        arrived = !overlay->IsShowing();
    }
    ASSERT_TRUE(arrived) << "still at " << gps->CurrentMapPixel().ToString();
    EXPECT_EQ(gps->CurrentMapPixel(), KMPosition(181, 150));
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    Frames(2);
    std::shared_ptr<KorvanmereMessageBox> box = TopAs<KorvanmereMessageBox>();
    ASSERT_NE(box, nullptr) << "the arrival box";
    box->CloseWindow();
    Frames(2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "normal time once the box is closed";
}

TEST_F(TravelWiringTest, PausingKeepsTheDestinationAndTwoStartsRestoreTheUsersRidingVolume)
{
    ASSERT_TRUE(ArriveWithTravel());
    IContentReader::MapSummary cairn;
    ASSERT_TRUE(KorvanmereCore::Instance()->ContentReader()->HasLocation(230, 160, cairn));
    TransportManager* transport = GameManager::Instance()->TransportManager();
    ASSERT_NE(transport, nullptr);
    transport->RidingVolumeScale = 0.45f;

    travel->BeginTravel(cairn, false);
    EXPECT_EQ(travel->DestinationName, "Wraithmoor Cairn");
    EXPECT_EQ(Ask("isTravelActive"), true);
    EXPECT_FLOAT_EQ(transport->RidingVolumeScale, 0.0f);
    PlayerWeather* weather = GameManager::Instance()->PlayerObject()->GetComponentInChildren<PlayerWeather>(true);
    if (weather)
    {
        EXPECT_FALSE(weather->enabled()) << "weather silenced";
    }
    travel->BeginTravel();
    Frames(1);

    ModManager::Instance()->SendModMessage("TravelOptions", "pauseTravel");
    EXPECT_EQ(Ask("isTravelActive"), false);
    EXPECT_EQ(travel->DestinationName, "Wraithmoor Cairn") << "kept";
    EXPECT_EQ(travel->AutoPilot(), nullptr);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(transport->RidingVolumeScale, 0.45f) << "the user's value, not the silence";
    if (weather)
    {
        EXPECT_TRUE(weather->enabled());
    }
}

// From the travel map in Harrowgate to Wraithmoor Cairn, reckless, camping,
// on land: the extension's journey, paused, then resumed from the map.
TEST_F(TravelWiringTest, TheMapsPopupStartsARealTimeJourneyThatTheMapOffersToResume)
{
    ASSERT_TRUE(ArriveWithTravel());
    EXPECT_TRUE(log.Contains("Travel-options map: 378 ports, roads off"));
    // The package carries the map's toggle buttons, drawn by our tool.
    std::vector<std::string> buttons(TravelOptionsMapWindow::pathImageNames.begin(),
                                     TravelOptionsMapWindow::pathImageNames.end());
    buttons.insert(buttons.end(), {TravelOptionsMapWindow::portsOffImageName, TravelOptionsMapWindow::portsOnImageName});
    for (const std::string& name : buttons)
    {
        std::shared_ptr<Texture2D> picture;
        EXPECT_TRUE(TextureReplacement::TryImportImage(name, true, picture) && picture) << name;
    }
    KorvanmereTravelMapWindow::revealUndiscoveredLocations = true;
    Press(KeyCode::V);
    std::shared_ptr<TravelOptionsMapWindow> map = TopAs<TravelOptionsMapWindow>();
    ASSERT_NE(map, nullptr) << "V opens the extension's map";
    map->OpenRegionPanel(17);
    // The cairn's map pixel (230, 160) on region 17's picture, whose corner is (39, 106).
    map->SetPointerForTest(Vector2(230 - 39 + 0.5f, 160 - 106 + 12 + 0.5f));
    Frames(2);
    ASSERT_TRUE(map->LocationSelected());
    map->ClickHandler(nullptr, Vector2(191.5f, 66.5f));
    Frames(2);
    std::shared_ptr<TravelOptionsPopUp> popUp = TopAs<TravelOptionsPopUp>();
    ASSERT_NE(popUp, nullptr);
    popUp->SetSpeedCautious(false);
    popUp->SetSleepModeInn(false);
    popUp->SetTravelShip(false);
    popUp->Refresh();
    EXPECT_EQ(popUp->TripCostLabel()->Text(), TravelOptionsMod::Localize("MsgPlayerControlled"));
    EXPECT_EQ(popUp->TravelTimeTotalMins(), 1512) << "3,025 classic minutes halved";
    EXPECT_EQ(popUp->TravelTimeLabel()->Text(),
              TravelOptionsPopUp::EstimateText(1512, KorvanmereCore::Settings().SDFFontRendering()));
    EXPECT_EQ(TravelOptionsPopUp::EstimateText(1512, true), "25 hours 12 minutes");
    // The long estimate ends before the Begin and Exit buttons; the classic day count takes its full size again.
    const TextLabel* estimate = popUp->TravelTimeLabel();
    EXPECT_LE(estimate->Position().x + static_cast<float>(estimate->TextWidth()), popUp->ExitButton()->Position().x);
    popUp->SetTravelShip(true);
    popUp->Refresh();
    EXPECT_FLOAT_EQ(popUp->TravelTimeLabel()->TextScale(), 1.0f);
    popUp->SetTravelShip(false);
    popUp->Refresh();

    popUp->BeginButtonOnClickHandler(nullptr, Vector2());
    Frames(2);
    // The demo's player carries an affliction: the classic question whether to travel anyway.
    if (std::shared_ptr<KorvanmereMessageBox> afflicted = TopAs<KorvanmereMessageBox>())
    {
        afflicted->OnButtonClick().Raise(afflicted.get(), MessageBoxButtons::Yes);
        Frames(2);
    }
    EXPECT_EQ(TopAs<TravelOptionsMapWindow>(), nullptr) << "the map is gone";
    EXPECT_EQ(travel->GetTravelControlUI()->DestinationText(), "Wraithmoor Cairn");
    EXPECT_FLOAT_EQ(Time::timeScale(), 10.0f);
    EXPECT_TRUE(log.Contains("Begun accelerated travel to Wraithmoor Cairn"));
    // The journey goes on a while, the player walking by itself; a key is
    // only acted on from 0.08 s after the map closed.
    const Vector3 start = GameManager::Instance()->PlayerObject()->transform().position();
    Frames(30);
    const float walked = (GameManager::Instance()->PlayerObject()->transform().position() - start).magnitude();
    EXPECT_GT(walked, 12.0f) << "at ten times the speed";

    ModManager::Instance()->SendModMessage("TravelOptions", "pauseTravel");
    Frames(1);
    EXPECT_EQ(Ask("isTravelActive"), false);
    Press(KeyCode::V);
    std::shared_ptr<KorvanmereMessageBox> box = TopAs<KorvanmereMessageBox>();
    ASSERT_NE(box, nullptr) << "the resume question";
    EXPECT_TRUE(log.Contains("Active destination: Wraithmoor Cairn"));
    const std::string question = BoxText(*box);
    EXPECT_NE(question.find("Wraithmoor Cairn"), std::string::npos) << question;
    // The map's title under the question names the region under the pointer, not the cairn.
    EXPECT_FALSE(map->RegionLabelText().empty());
    EXPECT_EQ(map->RegionLabelText().find("Wraithmoor"), std::string::npos) << map->RegionLabelText();
    box->OnButtonClick().Raise(box.get(), MessageBoxButtons::Yes);
    Frames(2);
    EXPECT_EQ(Ask("isTravelActive"), true) << "travelling again";
    EXPECT_EQ(TopAs<TravelOptionsMapWindow>(), nullptr);
    KorvanmereTravelMapWindow::revealUndiscoveredLocations = false;
}

// H on the travel map: the help names the keys; without a road peer there is no follow key.
TEST_F(TravelWiringTest, TheHelpOnTheMapNamesTheKeys)
{
    ASSERT_TRUE(ArriveWithTravel());
    Press(KeyCode::V);
    ASSERT_NE(TopAs<TravelOptionsMapWindow>(), nullptr);
    Press(KeyCode::H);
    std::shared_ptr<KorvanmereMessageBox> help = TopAs<KorvanmereMessageBox>();
    ASSERT_NE(help, nullptr) << "the help box";
    const std::string text = BoxText(*help);
    EXPECT_NE(text.find("Follow the path you stand on: None"), std::string::npos) << text;
    EXPECT_NE(text.find("Open the travel map: V"), std::string::npos) << text;
}

// A road peer whose road leaves Harrowgate's pixel eastwards: F, facing east
// inside the town, follows it to the next pixel.
TEST_F(TravelWiringTest, TheFollowKeyFollowsTheRoadPeersRoadOutOfTown)
{
    WriteRoadPeer();
    ASSERT_TRUE(ArriveWithTravel());
    ASSERT_TRUE(travel->RoadsIntegration);
    ModManager::Instance()->GetMod("Pathwyn")->MessageReceiver =
        [](const std::string& message, const std::any& data, const KMModMessageCallback& callback) {
            std::vector<uint8_t> paths(TravelPeers::PathDataSize, 0);
            if (std::any_cast<int32_t>(data) == 0)
                paths[HarrowgateX + HarrowgateY * 1000] = TravelOptionsMod::E;
            callback(message, std::any(paths));
        };
    // Every construction asks the peer again.
    TravelOptionsMapWindow asking(KorvanmereUI::UIManager());
    ASSERT_EQ(TravelOptionsMod::GetRoadsDataPoint(KMPosition(HarrowgateX, HarrowgateY)), TravelOptionsMod::E);

    const KMPosition origin = MapsFile::MapPixelToWorldCoord(HarrowgateX, HarrowgateY);
    world->TeleportToWorldCoordinates(origin.X + 20000, origin.Y + 16384);
    Engine::RunFrame(FrameTime);
    ASSERT_TRUE(RunUntilTheWorldStands());
    GameManager::Instance()->PlayerMouseLook()->SetFacing(Vector3(1.0f, 0.0f, 0.0f));
    Frames(2);
    ASSERT_EQ(travel->followKeyCode, KeyCode::F);
    IUserInterfaceWindow* top = KorvanmereUI::UIManager()->TopWindow();
    ASSERT_EQ(top, KorvanmereUI::Instance()->KorvanmereHUD()) << "the HUD is on top";
    Press(KeyCode::F);
    TravelControlUI* overlay = travel->GetTravelControlUI();
    ASSERT_TRUE(overlay->IsShowing()) << "path following started";
    EXPECT_EQ(overlay->DestinationText(), TravelOptionsMod::Localize("MsgFollowRoad"));
    ASSERT_NE(travel->AutoPilot(), nullptr);
    EXPECT_EQ(travel->AutoPilot()->destinationMapPixel, KMPosition(181, 150));
    EXPECT_TRUE(travel->road);
    ModManager::Instance()->SendModMessage("TravelOptions", "pauseTravel");
}

// The developer console's "load startup" in a running game: the game's
// interface goes with the game scene and comes back with it, and the
// extension, which lives on, keeps no hold of the old one; a journey under
// way when the scene goes ends with it.
TEST_F(TravelWiringTest, ReloadingTheStartUpSceneMakesTheOverlayAgainOnTheNewInterface)
{
    KorvanmereCore::Settings().SetMirrex_GameConsole(true);
    ASSERT_TRUE(ArriveWithTravel());
    travel->GetTravelControlUI()->SetTimeAcceleration(20);
    Press(KeyCode::BackQuote);
    ConsoleUI* console = SceneObject::FindObjectOfType<ConsoleUI>(true);
    ASSERT_TRUE(console && console->isConsoleOpen());
    auto* submit = SceneObject::Create("Console line")->AddComponent<ConsoleLineInFrame>();
    submit->console = console;
    submit->line = "load startup";
    ASSERT_TRUE(fixtures::RunFramesUntil([] { return SceneManager::activeSceneIndex() == 0; }));
    Frames(5);
    ASSERT_TRUE(fixtures::RunFramesUntil([] { return SceneManager::activeSceneIndex() == 1 && KorvanmereUI::Current(); }));
    Frames(10);
    ASSERT_EQ(travel, TravelOptionsMod::Instance()) << "the extension lives on";
    TravelControlUI* overlay = travel->GetTravelControlUI();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->UIManager(), KorvanmereUI::UIManager()) << "made again on the new interface";
    EXPECT_EQ(overlay->TimeAcceleration(), 20) << "the user's acceleration kept";

    // A journey on the new interface shows its overlay there, and ends with the scene.
    IContentReader::MapSummary cairn;
    ASSERT_TRUE(KorvanmereCore::Instance()->ContentReader()->HasLocation(230, 160, cairn));
    travel->BeginTravel(cairn, false);
    EXPECT_EQ(Top(), travel->GetTravelControlUI());
    EXPECT_FLOAT_EQ(Time::timeScale(), 20.0f);
    SceneManager::LoadScene(0);
    EXPECT_EQ(Ask("isTravelActive"), false) << "no journey without its world";
    EXPECT_FALSE(travel->DestinationName.has_value());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    ASSERT_TRUE(fixtures::RunFramesUntil([] { return SceneManager::activeSceneIndex() == 1 && KorvanmereUI::Current(); }));
    Frames(5);
    EXPECT_EQ(travel->GetTravelControlUI()->UIManager(), KorvanmereUI::UIManager());
}

} // namespace
} // namespace km
