// The travel map in the game as `make play` starts it: a new character in
// Harrowgate finds a place by a misspelt name and is asked about the
// journey there, and opens on its region flashing, which Here flashes again.
#include "ClickOn.h"
#include "GameSceneFixture.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "ui/elements/Button.h"
#include "ui/elements/Panel.h"
#include "maps/travel/KorvanmereTravelMapWindow.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TextLabel.h"
#include "ui/windows/KorvanmereInputMessageBox.h"
#include "ui/windows/KorvanmereMessageBox.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace km {
namespace {

class TravelMapWiringTest : public fixtures::GameSceneFixture
{
protected:
    static void Tap(KeyCode key)
    {
        Input::ReportKey(key, true);
        Frames(1);
        Input::ReportKey(key, false);
        Frames(2);
    }

    // Runs frames until the flash ends (at most ten seconds) and counts the
    // times it lit, one already lit counted too; each time lit, its picture
    // holds the flash colour.
    static int32_t Flashes(const KorvanmereTravelMapWindow& map)
    {
        int32_t lit = 0;
        bool wasLit = false;
        for (int32_t i = 0; i < 600 && map.Identifying(); ++i)
        {
            const bool now = map.IdentifyOverlayPanel()->Enabled();
            if (now && !wasLit)
            {
                ++lit;
                EXPECT_GT(std::count(map.IdentifyBuffer().begin(), map.IdentifyBuffer().end(), map.IdentifyFlashColor()),
                          0)
                    << "lit " << lit;
            }
            wasLit = now;
            Frames(1);
        }
        EXPECT_FALSE(map.Identifying()) << "the flash ends";
        return lit;
    }

    // A left click at a native point of the map's 320 x 200 panel.
    static void ClickAt(const KorvanmereTravelMapWindow& map, Vector2 native)
    {
        const Rect r = map.NativePanel()->Rectangle();
        const float unit = r.width / 320.0f;
        Input::ReportMousePosition(
            Vector2(r.x + native.x * unit, static_cast<float>(Screen::height()) - (r.y + native.y * unit)));
        Frames(2);
        Input::ReportMouseButton(0, true);
        Frames(2);
        Input::ReportMouseButton(0, false);
        Frames(2);
    }

    // Harrowgate's region on the overview.
    static constexpr int32_t HarrowgateRegion = 17;
    static constexpr Vector2 InHarrowgatesRegion{60.0f, 60.0f};

    // The lines of a message box as it shows them.
    static std::string BoxText(const KorvanmereMessageBox& box)
    {
        std::string text;
        for (const auto& label : box.Label()->TextLabels())
            text += label->Text() + "\n";
        return text;
    }
};

TEST_F(TravelMapWiringTest, TheMapOpensFlashingThePlayersRegionAndHereFlashesItAgain)
{
    ASSERT_TRUE(Arrive());
    Frames(60); // the keys act again a moment after the start
    Tap(KeyCode::V);
    const auto map = TopAs<KorvanmereTravelMapWindow>();
    ASSERT_NE(map, nullptr) << "V opens the travel map";
    EXPECT_EQ(Flashes(*map), 4) << "the player's region, four times";

    fixtures::ClickOn(*map->AtButton());
    EXPECT_EQ(Flashes(*map), 4) << "Here on the overview";

    // On the region map Here flashes the crosshair on the player's place.
    ClickAt(*map, InHarrowgatesRegion);
    ASSERT_EQ(map->SelectedRegion(), HarrowgateRegion);
    Flashes(*map);
    fixtures::ClickOn(*map->AtButton());
    EXPECT_EQ(Flashes(*map), 4) << "Here on the region map";
}

TEST_F(TravelMapWiringTest, ReturnOpensTheFlashingRegionAndVGoesBackThenCloses)
{
    ASSERT_TRUE(Arrive());
    Frames(60);
    Tap(KeyCode::V);
    const auto map = TopAs<KorvanmereTravelMapWindow>();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->Identifying());
    Tap(KeyCode::Return);
    EXPECT_EQ(map->SelectedRegion(), HarrowgateRegion) << "Return while it flashes opens the player's region";

    Tap(KeyCode::V);
    EXPECT_EQ(TopAs<KorvanmereTravelMapWindow>(), map) << "V on a region map goes back to the overview";
    EXPECT_FALSE(map->RegionSelected());
    EXPECT_TRUE(map->Identifying()) << "the overview flashes the player's region again";
    Tap(KeyCode::V);
    EXPECT_EQ(TopAs<KorvanmereTravelMapWindow>(), nullptr) << "V on the overview closes the map";
}

TEST_F(TravelMapWiringTest, FindingAPlaceAsksAboutTheJourneyByThePlacesName)
{
    ASSERT_TRUE(Arrive());
    Frames(60); // the keys act again a moment after the start
    Tap(KeyCode::V);
    const auto map = TopAs<KorvanmereTravelMapWindow>();
    ASSERT_NE(map, nullptr) << "V opens the travel map";
    map->OpenRegionPanel(17);
    Frames(2);
    map->FindlocationButtonClickHandler(nullptr, Vector2());
    Frames(1);
    const auto find = TopAs<KorvanmereInputMessageBox>();
    ASSERT_NE(find, nullptr) << "Find asks for a name";
    find->TextBox().SetText("harowgate");
    Tap(KeyCode::Return);

    // The found place flashes, then the question comes.
    std::shared_ptr<KorvanmereMessageBox> question;
    for (int32_t i = 0; i < 600 && !question; ++i)
    {
        Frames(1);
        question = TopAs<KorvanmereMessageBox>();
    }
    ASSERT_NE(question, nullptr);
    const std::string text = BoxText(*question);
    EXPECT_NE(text.find("Do you want to travel to"), std::string::npos) << text;
    EXPECT_NE(text.find("Harrowgate?"), std::string::npos) << text;
    EXPECT_EQ(text.find("%tcn"), std::string::npos) << text;
    EXPECT_EQ(text.find("[unhandled]"), std::string::npos) << text;
}

} // namespace
} // namespace km
