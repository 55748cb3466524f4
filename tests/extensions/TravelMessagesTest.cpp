/*
 * Checks how the travel extension answers messages sent to it by name through the mod manager. The
 * fixture starts the extension, gives it an overlay over its own window stack and passes each
 * payload in a std::any. Questions are judged by the bool handed to the callback, commands by the
 * state they leave in the overlay or the extension. For hasPort and showMessage a payload of the
 * wrong type must be logged and have no other effect.
 */
#include "TravelFixture.h"

#include "extensions/travel/TravelControlUI.h"
#include "ui/root/UserInterfaceManager.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using fixtures::TravelFixture;

class TravelMessagesTest : public TravelFixture
{
protected:
    TravelMessagesTest()
    {
        WriteTravelOptions();
        travel = Start();
        travel->CreateOverlay(&windows);
        overlay = travel->GetTravelControlUI();
    }

    // The answer a message gets through the manager; none without a callback call.
    std::optional<bool> Ask(const std::string& message, const std::any& data = {})
    {
        std::optional<bool> answer;
        manager->SendModMessage("TravelOptions", message, data, [&](const std::string& name, const std::any& value) {
            EXPECT_EQ(name, message);
            // The cast throws std::bad_any_cast when the reply is not a bool, so a changed reply
            // type fails the test instead of passing for false.
            answer = std::any_cast<bool>(value);
        });
        return answer;
    }
    void Show()
    {
        windows.PushWindow(travel->travelControlUI);
    }

    UserInterfaceManager windows;
    TravelOptionsMod* travel = nullptr;
    TravelControlUI* overlay = nullptr;
};

TEST_F(TravelMessagesTest, QuestionsAnswerThroughTheCallback)
{
    EXPECT_EQ(Ask("isTravelActive"), false);
    EXPECT_EQ(Ask("isPathFollowing"), false);
    EXPECT_EQ(Ask("isFollowingRoad"), false);
    Show();
    EXPECT_EQ(Ask("isTravelActive"), true);
    EXPECT_EQ(Ask("isPathFollowing"), true) << "showing, no destination";
    travel->DestinationName = "Harrowgate";
    EXPECT_EQ(Ask("isPathFollowing"), false);
    travel->road = true;
    EXPECT_EQ(Ask("isFollowingRoad"), true);

    // Pausing sends no reply and hides the overlay, but the destination name must survive, since
    // it is what the map later offers to resume.
    EXPECT_EQ(Ask("pauseTravel"), std::nullopt);
    EXPECT_FALSE(overlay->IsShowing());
    EXPECT_EQ(travel->DestinationName, "Harrowgate");

    EXPECT_EQ(Ask("hasPort", std::any(int32_t{123})), false) << "no such place";
    // The same digits as text get no reply at all, unlike the false that an unknown number gets.
    EXPECT_EQ(Ask("hasPort", std::any(std::string("123"))), std::nullopt);
    EXPECT_TRUE(log.Contains("TravelOptions: hasPort needs a map id, ignored."));
    EXPECT_EQ(Ask("fly"), std::nullopt);
    EXPECT_TRUE(log.Contains(LogType::Error, "TravelOptions: unknown message received (fly)."));
}

TEST_F(TravelMessagesTest, ShowMessageTakesOnlyAText)
{
    Show();
    overlay->Update();
    Ask("showMessage", std::any(int32_t{7}));
    EXPECT_EQ(overlay->MessageText(), "");
    EXPECT_TRUE(log.Contains("TravelOptions: showMessage needs a text, ignored."));
    Ask("showMessage", std::any(std::string()));
    EXPECT_EQ(overlay->MessageText(), "");
    Ask("showMessage", std::any(std::string("Roads ahead")));
    EXPECT_EQ(overlay->MessageText(), "Roads ahead");
}

TEST_F(TravelMessagesTest, OneWindowAtATimeMayStayOnTop)
{
    auto first = std::make_shared<KorvanmerePopupWindow>(&windows);
    auto second = std::make_shared<KorvanmerePopupWindow>(&windows);
    // A std::any holds exactly the type it was given, so the popup is first converted to a shared
    // pointer to the interface; a shared pointer to the popup class would be another type to
    // std::any_cast.
    Ask("noStopForUIWindow", std::any(std::shared_ptr<IUserInterfaceWindow>(first)));
    EXPECT_EQ(travel->noStopForUIWindow, first.get());
    Ask("noStopForUIWindow", std::any(std::shared_ptr<IUserInterfaceWindow>(second)));
    EXPECT_EQ(travel->noStopForUIWindow, second.get()) << "replaces the first";
    Ask("removeNoStopWindow", std::any(std::shared_ptr<IUserInterfaceWindow>(first)));
    EXPECT_EQ(travel->noStopForUIWindow, second.get()) << "another window keeps it";
    Ask("removeNoStopWindow", std::any(std::shared_ptr<IUserInterfaceWindow>(second)));
    EXPECT_EQ(travel->noStopForUIWindow, nullptr);
}

} // namespace
} // namespace km
