// The travel map in the game as `make play` starts it: a new character in
// Harrowgate finds a place by a misspelt name and is asked about the
// journey there.
#include "GameSceneFixture.h"

#include "engine/input/Input.h"
#include "maps/travel/KorvanmereTravelMapWindow.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TextLabel.h"
#include "ui/windows/KorvanmereInputMessageBox.h"
#include "ui/windows/KorvanmereMessageBox.h"

#include <gtest/gtest.h>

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

    // The lines of a message box as it shows them.
    static std::string BoxText(const KorvanmereMessageBox& box)
    {
        std::string text;
        for (const auto& label : box.Label()->TextLabels())
            text += label->Text() + "\n";
        return text;
    }
};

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
