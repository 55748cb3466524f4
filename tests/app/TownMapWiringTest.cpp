/*
 * Opens the town map by key in a running game and checks the map, its window and its name plates.
 * ExteriorAutomap holds the layout picture, the view mode and the plates; the window holds the
 * camera, the shortcuts and the button locks. What the player has discovered, what the console
 * revealed and what the quest hooks answer decide which plates appear, so the tests change these
 * and then open the map, closing it first if it is up. Console settings and key bindings are
 * changed through the same services the game uses.
 */
#include "GameSceneFixture.h"

#include "core/console/ConsoleCommandsDatabase.h"
#include "core/game/GameServices.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "maps/MapsServices.h"
#include "maps/town/ExteriorAutomap.h"
#include "maps/town/KorvanmereExteriorAutomapWindow.h"
#include "player/InputManager.h"
#include "save/SaveLoadManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TextLabel.h"
#include "ui/windows/KorvanmereInputMessageBox.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace km {
namespace {

using Window = KorvanmereExteriorAutomapWindow;

// The town map in the game as `make play` starts it from the demo save:
// Aldric outside in Harrowgate, a town of 2 x 2 blocks.
class TownMapWiringTest : public fixtures::GameSceneFixture
{
protected:
    // Null when some other window, or none, is on top, so it serves to check that the map is open
    // and that it is closed.
    static std::shared_ptr<Window> TopMap() { return std::dynamic_pointer_cast<Window>(Windows().TopWindowPtr()); }
    static KeyCode AutomapKey()
    {
        // Looked up on each call, because one test binds the map to another key.
        return static_cast<KeyCode>(InputManager::Instance()->GetBinding(InputManager::Actions::AutoMap));
    }
    static void Tap(KeyCode key)
    {
        Input::ReportKey(key, true);
        Frames(1);
        Input::ReportKey(key, false);
        Frames(2);
    }
    std::shared_ptr<Window> OpenMap()
    {
        // The game takes keys again a few frames after a window closed.
        Frames(10);
        // Press and release get frames of their own. If the map does not open the result is null,
        // which the last test relies on.
        Input::ReportKey(AutomapKey(), true);
        Frames(2);
        Input::ReportKey(AutomapKey(), false);
        Frames(2);
        return TopMap();
    }
    static std::vector<std::string> PlateNames(ExteriorAutomap& map)
    {
        std::vector<std::string> names;
        for (const BuildingNameplate& plate : map.BuildingNameplates())
            names.push_back(plate.textLabel ? plate.textLabel->Text() : "");
        return names;
    }
    bool StartFromTheDemoSave()
    {
        // Has to be set before Arrive, which starts the game from it.
        CommandLine::Current().startMethod = "classic:0";
        return Arrive();
    }
    // The first block's tavern and general store become known to the player.
    static std::vector<std::string> DiscoverFirstBlocksShops(ExteriorAutomap& map)
    {
        PlayerGPS* gps = GameManager::Instance()->PlayerGPS();
        const RMBLayout::LocationBlocks blocks = RMBLayout::GetLocationBuildingData(map.Location());
        std::vector<std::string> names;
        // Block 0 stands at column 0 and row 0. The names come back in the order of the building
        // data, the order in which the first test expects the plates.
        for (const BuildingSummary& building : RMBLayout::GetBuildingData((*blocks)[0], 0, 0))
            if (building.BuildingType == KMLocation::BuildingTypes::Tavern ||
                building.BuildingType == KMLocation::BuildingTypes::GeneralStore)
            {
                gps->DiscoverBuilding(building.buildingKey);
                PlayerGPS::DiscoveredBuilding known;
                // Read back after the discovery, so the name is the one the player's records hold.
                gps->GetDiscoveredBuilding(building.buildingKey, known);
                names.push_back(known.displayName);
            }
        return names;
    }
    // How many buildings the game's log line names for the town.
    int32_t NamedBuildingsInTheLog() const
    {
        for (const auto& entry : log.Entries())
            if (entry.message.starts_with("Harrowgate: "))
                return static_cast<int32_t>(std::count(entry.message.begin(), entry.message.end(), '(') );
        return -1;
    }
};

TEST_F(TownMapWiringTest, MShowsHarrowgatesBlocksTheArrowAndThePlatesOfKnownBuildings)
{
    ASSERT_TRUE(StartFromTheDemoSave());
    EXPECT_EQ(log.Count("Town map: Harrowgate, 2 x 2 blocks"), 1);
    ExteriorAutomap* map = GameManager::Instance()->ExteriorAutomap();
    ASSERT_NE(map, nullptr) << "the game manager finds Automap/ExteriorAutomap";
    // The game manager and the static instance must lead to the same map, or changes made through
    // one would not show in the other.
    ASSERT_EQ(map, ExteriorAutomap::instance());
    // Done before the map is opened, so that both buildings are known when the plates are made.
    const std::vector<std::string> known = DiscoverFirstBlocksShops(*map);
    ASSERT_EQ(known.size(), 2u);

    auto window = OpenMap();
    ASSERT_NE(window, nullptr) << "M opens the town map outside";
    EXPECT_TRUE(GameManager::IsGamePaused());
    ASSERT_NE(map->ExteriorLayoutTexture(), nullptr);
    // Two blocks of 64 pixels each way make 128.
    EXPECT_EQ(map->ExteriorLayoutTexture()->width(), 128);
    EXPECT_EQ(map->ExteriorLayoutTexture()->height(), 128);
    // One entry for each of the 2 x 2 blocks.
    EXPECT_EQ(map->ExteriorLayout().size(), 4u);
    Camera* camera = window->MapCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 200.0f) << "8 x the default setting of 25";
    // The camera starts 10 units straight above the player's arrow.
    EXPECT_EQ(camera->transform().position(),
              map->SceneobjectPlayerMarkerArrow()->transform().position() + Vector3(0, 10, 0));
    EXPECT_EQ(camera->backgroundColor(), Color(0, 0, 0, 0));
    EXPECT_EQ(PlateNames(*map), known) << "the two buildings entered, none \"*\"";
    EXPECT_EQ(window->PanelRenderAutomap()->Components().Count(), 2);

    // An idle open map renders nothing; an action renders once.
    const int32_t renders = window->MapRenders();
    Frames(5);
    EXPECT_EQ(window->MapRenders(), renders);
    // The second argument is the time passed, elsewhere FrameTime; a whole second of zooming in
    // takes the size from 200 to 150.
    window->RunAction(Window::Action::ZoomIn, 1.0f);
    // No frame is run in between, so the action itself draws the map.
    EXPECT_EQ(window->MapRenders(), renders + 1);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 150.0f);

    // M's press and release close it; the game goes on.
    Tap(AutomapKey());
    EXPECT_EQ(TopMap(), nullptr);
    EXPECT_FALSE(GameManager::IsGamePaused());
    // The shared pointer keeps the window after it has closed, so its zoom can still be read.
    EXPECT_FLOAT_EQ(window->ZoomLevel(), 150.0f) << "the zoom is kept";

    // Revealed: one plate per named building of the town.
    EXPECT_EQ(ConsoleCommandsDatabase::ExecuteCommand("map_revealbuildings", {}),
              "undiscovered buildings have been revealed (temporary) on the exterior automap");
    // Opened again so that the plates are made with the revealed buildings.
    window = OpenMap();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(static_cast<int32_t>(map->BuildingNameplates().size()), NamedBuildingsInTheLog());
    // A floor under the comparison above, which would also hold if both counts were 0.
    EXPECT_GE(map->BuildingNameplates().size(), 7u);
    Tap(AutomapKey());
    // Takes the reveal back and checks the console's answer to it.
    EXPECT_EQ(ConsoleCommandsDatabase::ExecuteCommand("map_hidebuildings", {}),
              "undiscovered buildings have been hidden on the exterior automap again");
}

// On a 1280 x 800 screen, every building of Harrowgate named: each plate
// whose building is on the map stands wholly on it, across its building's
// point and at most two plate heights above or below it, and no two plates
// that show a name cover each other; at the default zoom, at the closest
// view and there at the town's east edge.
TEST_F(TownMapWiringTest, AtTwelveEightyByEightHundredEachPlateStaysOnTheMapAcrossItsBuilding)
{
    // Set before the game starts, so the window is laid out for this size from the beginning.
    Screen::SetSize(1280, 800);
    ASSERT_TRUE(StartFromTheDemoSave());
    ExteriorAutomap* map = GameManager::Instance()->ExteriorAutomap();
    ASSERT_NE(map, nullptr);
    ConsoleCommandsDatabase::ExecuteCommand("map_revealbuildings", {});
    auto window = OpenMap();
    ASSERT_NE(window, nullptr);
    const Vector2 area = window->PanelRenderAutomap()->Size();
    ASSERT_EQ(area, Vector2(1272.0f, 676.0f)) << "the map area in screen pixels";

    const auto check = [&](const char* view, int32_t atLeastOnMap) {
        // Adds the view's name to a failure, since the same checks run three times.
        SCOPED_TRACE(view);
        Camera* camera = window->MapCamera();
        // The plates' anchors count from a corner of the town, the world from its middle. In a
        // town 128 wide an anchor at x 10 lies at 10 - 64 = -54.
        const float halfWidth = static_cast<float>(map->LocationWidth() * map->BlockSizeWidth()) / 2.0f;
        const float halfHeight = static_cast<float>(map->LocationHeight() * map->BlockSizeHeight()) / 2.0f;
        std::vector<Rect> shown;
        int32_t onMap = 0;
        for (const BuildingNameplate& plate : map->BuildingNameplates())
        {
            const Vector3 s = camera->WorldToScreenPoint(
                Vector3(plate.anchorPoint.x - halfWidth, 0.0f, plate.anchorPoint.y - halfHeight));
            // Screen points count y from the bottom and labels from the top: 100 becomes 676 - 100
            // = 576.
            const Vector2 anchor(s.x, area.y - s.y);
            // A building outside the view puts no demand on its plate, so it is left out of all
            // the checks below.
            if (anchor.x < 0.0f || anchor.x > area.x || anchor.y < 0.0f || anchor.y > area.y)
                continue;
            ++onMap;
            const TextLabel& label = *plate.textLabel;
            // Built from the size of the text, the part that has to be readable, and not from the
            // plate's own corners.
            const Rect r(label.Position().x, label.Position().y, static_cast<float>(label.TextWidth()),
                         static_cast<float>(label.TextHeight()));
            EXPECT_TRUE(r.x >= 0.0f && r.y >= 0.0f && r.x + r.width <= area.x && r.y + r.height <= area.y)
                << plate.name << " at " << r.x << ", " << r.y << ", " << r.width << " x " << r.height;
            // A plate reduced to "*" only has to lie on the map; it may stand away from its
            // building and overlap others.
            if (label.Text() == "*")
                continue;
            EXPECT_TRUE(anchor.x >= r.x && anchor.x <= r.x + r.width) << plate.name << " spans its building";
            // Measured from the plate's middle: a plate 10 pixels high may be up to 20 pixels off.
            EXPECT_LE(std::abs(r.y + r.height / 2.0f - anchor.y), 2.0f * r.height) << plate.name;
            // Comparing with the plates already accepted tests each pair once. The comparisons are
            // strict, so plates that merely touch pass: one ending at x 50 and one starting there
            // do not overlap.
            for (const Rect& other : shown)
                EXPECT_FALSE(r.x < other.x + other.width && other.x < r.x + r.width && r.y < other.y + other.height &&
                             other.y < r.y + r.height)
                    << plate.name << " covers another plate";
            shown.push_back(r);
        }
        // Without these lower bounds a view in which each plate was skipped would pass.
        EXPECT_GE(onMap, atLeastOnMap) << "plates on the map";
        EXPECT_GE(shown.size(), 1u) << "plates that show their names";
    };
    // At the default zoom the whole town is in view, so no plate may be skipped.
    check("the default zoom", static_cast<int32_t>(map->BuildingNameplates().size()));
    window->RunAction(Window::Action::MaxZoom1, FrameTime);
    check("the closest view", 2);
    // Follows the zoom, so the edge is looked at from the closest view.
    window->RunAction(Window::Action::EastBorder, FrameTime);
    check("the closest view at the east edge", 2);
}

TEST_F(TownMapWiringTest, ARenamedTavernIsStoredTrimmedShownAndKeptThroughASaveAndLoad)
{
    ASSERT_TRUE(StartFromTheDemoSave());
    ExteriorAutomap* map = GameManager::Instance()->ExteriorAutomap();
    ASSERT_NE(map, nullptr);
    DiscoverFirstBlocksShops(*map);
    auto window = OpenMap();
    ASSERT_NE(window, nullptr);

    BuildingNameplate* tavern = nullptr;
    // The label's tag carries the building it stands for; any_cast throws if it holds another
    // type.
    for (BuildingNameplate& plate : map->BuildingNameplates())
        if (std::any_cast<BuildingSummary>(plate.textLabel->Tag()).BuildingType == KMLocation::BuildingTypes::Tavern)
            tavern = &plate;
    ASSERT_NE(tavern, nullptr);
    // Key and name are copied out now, because the plate is not used through this pointer after
    // the rename.
    const int32_t key = std::any_cast<BuildingSummary>(tavern->textLabel->Tag()).buildingKey;
    const std::string defaultName = tavern->name;
    // The handler is called with the label itself, so the test needs no pointer position over the
    // plate.
    map->TextLabel_OnMouseDoubleClick(tavern->textLabel.get());
    Frames(2);
    auto box = std::dynamic_pointer_cast<KorvanmereInputMessageBox>(Windows().TopWindowPtr());
    ASSERT_NE(box, nullptr) << "a double click asks for the name";
    EXPECT_EQ(box->TextBox().Text(), defaultName);
    // Stands for accepting the input; the spaces on both sides must be gone when the name is
    // stored.
    box->textBox_OnAcceptUserInputHandler(&box->TextBox(), "  The Crooked Mug  ");
    Frames(3);
    // The box has closed and the very same map window is on top again.
    ASSERT_EQ(TopMap(), window);

    PlayerGPS* gps = GameManager::Instance()->PlayerGPS();
    PlayerGPS::DiscoveredBuilding known;
    ASSERT_TRUE(gps->GetDiscoveredBuilding(key, known));
    EXPECT_EQ(known.customUserDisplayName, "The Crooked Mug");
    std::vector<std::string> shown = PlateNames(*map);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "The Crooked Mug"), shown.end());
    // Null again shows that no rename is still pending.
    EXPECT_EQ(map->RenamingLabel(), nullptr);

    // Only spaces: the empty name is stored and the plate shows its own name again.
    for (BuildingNameplate& plate : map->BuildingNameplates())
        if (plate.name == defaultName)
            map->TextLabel_OnMouseDoubleClick(plate.textLabel.get());
    Frames(2);
    box = std::dynamic_pointer_cast<KorvanmereInputMessageBox>(Windows().TopWindowPtr());
    ASSERT_NE(box, nullptr);
    // Trimming leaves nothing, and an empty custom name means that the default is shown.
    box->textBox_OnAcceptUserInputHandler(&box->TextBox(), "   ");
    Frames(3);
    shown = PlateNames(*map);
    EXPECT_NE(std::find(shown.begin(), shown.end(), defaultName), shown.end());

    // Named again, then through a quick save and load.
    for (BuildingNameplate& plate : map->BuildingNameplates())
        if (plate.name == defaultName)
            map->TextLabel_OnMouseDoubleClick(plate.textLabel.get());
    Frames(2);
    box = std::dynamic_pointer_cast<KorvanmereInputMessageBox>(Windows().TopWindowPtr());
    ASSERT_NE(box, nullptr);
    box->textBox_OnAcceptUserInputHandler(&box->TextBox(), "  The Crooked Mug  ");
    Frames(3);
    // The map is closed before saving, so the game is no longer paused by it.
    Tap(AutomapKey());
    ASSERT_EQ(TopMap(), nullptr);

    int32_t saves = 0;
    // Counts the saves: the wait ends at the first, and the check after it excludes a second one
    // by then.
    const Connection onSave = SaveLoadManager::OnSave().Add([&saves](const SaveData_v1&) { ++saves; });
    GameServices::QuickSave(false);
    fixtures::RunFramesUntil([&] { return saves != 0; });
    ASSERT_EQ(saves, 1);
    // Changed after the save, so the right name can only come back through the load.
    gps->SetDiscoveredBuildingCustomName(key, "Forgotten");
    GameServices::QuickLoad();
    fixtures::RunFramesUntil([&] { return !SaveLoadManager::Instance()->LoadInProgress(); });
    Frames(30);
    // Fetched again after the load instead of using the earlier pointer.
    gps = GameManager::Instance()->PlayerGPS();
    ASSERT_TRUE(gps->GetDiscoveredBuilding(key, known));
    EXPECT_EQ(known.customUserDisplayName, "The Crooked Mug");
}

TEST_F(TownMapWiringTest, TheFrameMovesAShortcutOnTheAutomapKeyToHomeAndLocksItsButtons)
{
    ASSERT_TRUE(StartFromTheDemoSave());
    auto window = OpenMap();
    ASSERT_NE(window, nullptr);
    // Tab focuses on the player; bound to the automap key it moves to Home.
    EXPECT_EQ(window->Shortcut(Window::Action::FocusPlayerPosition).keyCode(), static_cast<int32_t>(KeyCode::Tab));
    // Closed before the key changes, since the window picks up the new binding when it is opened
    // again.
    Tap(AutomapKey());
    ASSERT_EQ(TopMap(), nullptr);
    InputManager::Instance()->SetBinding(static_cast<int32_t>(KeyCode::Tab), InputManager::Actions::AutoMap, true);
    // The binding is read back only after the cache has been brought up to date.
    InputManager::Instance()->UpdateBindingCache();
    ASSERT_EQ(AutomapKey(), KeyCode::Tab);
    window = OpenMap();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->AutomapBinding(), static_cast<int32_t>(KeyCode::Tab));
    // Left on Tab, the shortcut would share its key with the one that closes the map.
    EXPECT_EQ(window->Shortcut(Window::Action::FocusPlayerPosition).keyCode(), static_cast<int32_t>(KeyCode::Home));

    using H = Window::HoldButton;
    // The second argument tells the mouse button: false is the left one, true the right one.
    window->HoldButtonPress(H::Forward, false);
    EXPECT_TRUE(window->HeldLeft(H::Forward));
    // One left lock serves all the buttons, so Backward is refused while Forward is held.
    window->HoldButtonPress(H::Backward, false);
    EXPECT_FALSE(window->HeldLeft(H::Backward)) << "the left lock is taken";
    window->HoldButtonRelease(H::Forward, false);
    // A rotate button held with the right button takes the left lock.
    window->HoldButtonPress(H::RotateLeft, true);
    EXPECT_TRUE(window->HeldRight(H::RotateLeft));
    EXPECT_TRUE(window->LeftLockTaken());
    // With the left lock taken, a left press on the map starts no drag.
    window->MapPress(false);
    EXPECT_FALSE(window->MapPressedLeft());
    window->HoldButtonRelease(H::RotateLeft, true);
    EXPECT_FALSE(window->LeftLockTaken());

    // While the map is dragged, clicks do nothing.
    window->MapPress(false);
    const auto mode = window->Model()->CurrentViewMode();
    // Ignored because the press above began a drag. The same click after the release does change
    // the mode, which shows that the drag was what stopped it.
    window->GridClick(false);
    EXPECT_EQ(window->Model()->CurrentViewMode(), mode);
    window->MapRelease(false);
    window->GridClick(false);
    EXPECT_NE(window->Model()->CurrentViewMode(), mode);

    // A left drag pans by 0.00345 x the zoom per pixel, at any zoom.
    Camera* dragged = window->MapCamera();
    // Two zooms show that the distance grows with the zoom: 10 pixels move the camera 1.725 units
    // at 50 and 6.9 at 200.
    for (const float zoom : {50.0f, 200.0f})
    {
        dragged->SetOrthographicSize(zoom);
        // The pointer is placed before the press, as the drag is measured from there.
        window->SetPointerForTest(Vector2(400, 300));
        window->MapPress(false);
        const Vector3 start = dragged->transform().position();
        window->SetPointerForTest(Vector2(410, 300));
        window->UpdateDrags();
        window->MapRelease(false);
        // The camera goes left as the pointer goes right, so the difference is taken from the
        // start.
        EXPECT_NEAR(start.x - dragged->transform().position().x, 10.0f * 0.00345f * zoom, 1e-3f) << zoom;
    }
    // Takes the test's pointer away again, so the frames that follow do not use it.
    window->SetPointerForTest(std::nullopt);

    // A new screen size lays the map out and draws it again in the same frame.
    const int32_t renders = window->MapRenders();
    const Rect panelBefore = window->PanelRenderAutomap()->Rectangle();
    const int32_t width = Screen::width();
    const int32_t height = Screen::height();
    Screen::SetSize(width / 2, height / 2);
    Frames(1);
    // One frame brings just one new drawing, not one for the layout and another for the picture.
    EXPECT_EQ(window->MapRenders(), renders + 1);
    // Allows 2 pixels for rounding when the panel is laid out.
    EXPECT_NEAR(window->PanelRenderAutomap()->Rectangle().width, panelBefore.width / 2.0f, 2.0f);
    // The picture must follow the new panel, or it would be shown stretched.
    EXPECT_EQ(window->MapRenderTexture()->width(),
              static_cast<int32_t>(window->MapAreaPanel()->Rectangle().width));
    Screen::SetSize(width, height);
    Frames(1);

    // Borders move one coordinate: the west edge of a town 2 blocks wide.
    Camera* camera = window->MapCamera();
    const Vector3 before = camera->transform().position();
    window->RunAction(Window::Action::WestBorder, FrameTime);
    // A town 128 units wide around the origin has its west edge at -64; y and z stay as they were.
    EXPECT_EQ(camera->transform().position(), Vector3(-64.0f, before.y, before.z));
}

TEST_F(TownMapWiringTest, AResidenceIsNamedOnlyByAMarkedQuestPlaceAndTheViewsCycle)
{
    ASSERT_TRUE(StartFromTheDemoSave());
    ExteriorAutomap* map = GameManager::Instance()->ExteriorAutomap();
    ASSERT_NE(map, nullptr);
    PlayerGPS* gps = GameManager::Instance()->PlayerGPS();
    const RMBLayout::LocationBlocks blocks = RMBLayout::GetLocationBuildingData(map->Location());
    // 0 stands for no residence found, and the assertion below stops the test in that case.
    int32_t house = 0;
    for (const BuildingSummary& building : RMBLayout::GetBuildingData((*blocks)[0], 0, 0))
        if (RMBLayout::IsResidence(building.BuildingType))
            house = building.buildingKey;
    ASSERT_NE(house, 0);
    gps->DiscoverBuilding(house);

    auto window = OpenMap();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(map->BuildingNameplates().empty()) << "a discovered house has no plate of its own";
    Tap(AutomapKey());

    // An active quest's place at the house, marked on the map by someone.
    MapsServices::QuestPlacesOfBuilding = [house](int32_t key) {
        return key == house ? std::vector<MapsServices::QuestPlace>{{"Widow Harl's House"}}
                            : std::vector<MapsServices::QuestPlace>{};
    };
    bool marked = false;
    // The flag is captured by reference, so setting it later changes the answer without a new
    // hook. The hook says yes for any building; the mark alone makes the difference.
    StreamingWorldServices::IsBuildingQuestResource = [&marked](int32_t, int32_t,
                                                                 StreamingWorldServices::QuestBuilding& building) {
        building.locationWasMarkedOnMapByNPC = marked;
        return true;
    };
    // Opened anew after each change, because an open map would still show the plates it had.
    window = OpenMap();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(map->BuildingNameplates().empty()) << "not marked on the map";
    Tap(AutomapKey());
    marked = true;
    window = OpenMap();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(PlateNames(*map), std::vector<std::string>{"Widow Harl's House"});
    map->TextLabel_OnMouseDoubleClick(map->BuildingNameplates()[0].textLabel.get());
    // Time for an input box to appear if the click had asked for one.
    Frames(2);
    EXPECT_EQ(TopMap(), window) << "a residence cannot be renamed";

    // The views: a tree at the first block's west edge is a ground flat,
    // shown only in All, also after Original was shown.
    using Mode = ExteriorAutomap::ExteriorAutomapViewMode;
    // Row 59, column 0 of a picture 128 wide is index 7552. The pixels are fetched on each call,
    // since a change of view redraws them.
    const auto tree = [map] { return map->ExteriorLayoutTexture()->GetPixels32()[59 * 128 + 0]; };
    const size_t plates = map->BuildingNameplates().size();
    const Color32 houseColor = KorvanmereCore::Settings().AutomapHouseColor();
    EXPECT_EQ(map->CurrentViewMode(), Mode::Original);
    // Alpha 0: nothing is drawn at that spot in the first view.
    EXPECT_EQ(tree().a, 0);
    // Goes round nearly twice, so All is reached once more after Original has redrawn the picture.
    const Mode expected[] = {Mode::Extra, Mode::All, Mode::Original, Mode::Extra, Mode::All};
    for (Mode mode : expected)
    {
        window->RunAction(Window::Action::NextViewMode, 0.0f);
        EXPECT_EQ(map->CurrentViewMode(), mode);
        // Comparing the two truth values checks both ways: the tree has the house colour in All
        // and must not have it in the other views.
        EXPECT_EQ(tree() == houseColor, mode == Mode::All) << static_cast<int32_t>(mode);
    }
    EXPECT_EQ(map->BuildingNameplates().size(), plates) << "a view switch keeps the plates";

    // Turning the plates with the camera: corners turn by -90 degrees, x' = y, y' = -x.
    BuildingNameplate& plate = map->BuildingNameplates()[0];
    // Copied first, because the rotation changes the plate's corners in place.
    const Vector2 upperLeft = plate.upperLeftCorner;
    // A corner at (0, 4) goes to (4, 0) by this turn.
    map->RotateBuildingNameplates(90.0f);
    EXPECT_NEAR(plate.upperLeftCorner.x, upperLeft.y, 1e-3f);
    EXPECT_NEAR(plate.upperLeftCorner.y, -upperLeft.x, 1e-3f);
    EXPECT_NEAR(plate.gameObject->transform().localEulerAngles().y, 90.0f, 1e-2f);
    map->ResetRotationBuildingNameplates();
    // Unturned, a plate starts at its anchor and is centred on it in height: 40 wide and 8 high it
    // reaches from (0, 4) to (40, -4).
    EXPECT_EQ(plate.upperLeftCorner, Vector2(0.0f, plate.height / 2.0f));
    EXPECT_EQ(plate.lowerRightCorner, Vector2(plate.width, -plate.height / 2.0f));
    EXPECT_NEAR(plate.gameObject->transform().localEulerAngles().y, 0.0f, 1e-2f);
}

TEST_F(TownMapWiringTest, WithoutItsFramePictureTheMapSaysSoAndTheGameGoesOn)
{
    // A demo folder lacking only this picture, so the rest of the game can start as usual.
    const std::filesystem::path mirror = DemoFolderWithout("AMAP00I0.IMG");
    // The path must point there before the start, when the game data is opened.
    KorvanmereCore::Settings().SetMyKorvanmerePath(mirror.string());
    ASSERT_TRUE(StartFromTheDemoSave());
    EXPECT_EQ(OpenMap(), nullptr);
    EXPECT_TRUE(log.Contains("KorvanmereExteriorAutomapWindow: Could not load native texture (AMAP00I0.IMG)."));
    // A map that failed to open must not leave the game paused behind it.
    EXPECT_FALSE(GameManager::IsGamePaused());
}

} // namespace
} // namespace km
