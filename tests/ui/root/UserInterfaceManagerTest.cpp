/*
 * Checks the window manager's message queue, the parsing of parameters out of a message, and the
 * window stack together with the pausing tied to it. The stack tests take a root from the fixture,
 * push windows that write their calls into one shared log, and compare the recorded order.
 * WindowCount is one less than the number of windows on the stack: -1 when empty, 0 with the HUD
 * alone. A resume shows up twice, in the game manager's paused state and as a click delay recorded
 * by the fixture.
 */
#include "../UIFixture.h"

#include "fixtures/LogCapture.h"

#include <map>
#include <stdexcept>

namespace km {
namespace {

using fixtures::TestHUD;
using fixtures::WindowLog;

class UserInterfaceManagerTest : public fixtures::UIFixture
{
protected:
    // A root (its HUD setting as given) with a game manager that is playing,
    // and the click delays that resuming gives the world.
    KorvanmereUI& Root(bool hudEnabled)
    {
        KorvanmereUI* ui = MakeUI();
        ui->enableHUD = hudEnabled;
        // Starts from a playing game, so a pause seen later comes from what the test itself did.
        GameManager::Instance()->PauseGame(false);
        // Collects the delays instead of applying them. A resume adds one entry, so comparing the
        // whole vector also checks how many resumes took place.
        UIServices::SetClickDelay = [this](float delay) { clickDelays.push_back(delay); };
        return *ui;
    }

    std::shared_ptr<TestHUD> HUD(KorvanmereUI& ui)
    {
        return std::make_shared<TestHUD>(&ui.UserInterfaceManager(), "HUD", &log, false);
    }

    WindowLog log;
    std::vector<float> clickDelays;
};

TEST_F(UserInterfaceManagerTest, TheQueueKeepsTenAndAnEleventhPostKeepsOnlyItselfWithAWarning)
{
    UserInterfaceManager manager;
    EXPECT_EQ(manager.GetMessage(), "");
    EXPECT_EQ(manager.PeekMessage(), "");
    fixtures::LogCapture logs;
    // Ten posts, m0 to m9, fill the queue without a warning. Peeking twice gives m0 both times,
    // since a peek leaves the message in place.
    for (int i = 0; i < 10; ++i)
        manager.PostMessage("m" + std::to_string(i));
    EXPECT_EQ(manager.MessageCount(), 10);
    EXPECT_TRUE(logs.Entries().empty());
    EXPECT_EQ(manager.PeekMessage(), "m0");
    EXPECT_EQ(manager.PeekMessage(), "m0");

    // The post that finds ten waiting drops them all, so the count goes from 10 to 1, and the
    // newest message is the survivor.
    manager.PostMessage("newest");
    EXPECT_EQ(manager.MessageCount(), 1);
    EXPECT_TRUE(logs.Contains(LogType::Warning, "10 waiting messages were dropped for 'newest'"));
    EXPECT_EQ(manager.GetMessage(), "newest");
    EXPECT_EQ(manager.MessageCount(), 0);
}

TEST_F(UserInterfaceManagerTest, ParametersAreThePiecesWithOneEqualsSign)
{
    using Dict = std::map<std::string, std::string>;
    // A message is cut at its question marks, and a piece counts only with exactly one equals
    // sign; spaces around key and value are trimmed. So "a=1=2" gives nothing, while "x=y" counts
    // although it stands where the name would. Empty keys and empty values are kept.
    const struct
    {
        const char* message;
        Dict expected;
    } cases[] = {
        {"kmuiOpenInventoryWindow", {}},
        {"name?a=1? b= 2 ", {{"a", "1"}, {"b", "2"}}},
        {"name? size = 3 ?mode=full", {{"size", "3"}, {"mode", "full"}}},
        {"name?a=1=2", {}},
        {"x=y?a=1", {{"x", "y"}, {"a", "1"}}},
        {"name??a=1?noEquals", {{"a", "1"}}},
        {"name?=x?k=", {{"", "x"}, {"k", ""}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UserInterfaceManager::BuildParamDict(c.message), c.expected) << c.message;
    // A repeated key is an error; neither the first nor the last value wins silently.
    EXPECT_THROW(UserInterfaceManager::BuildParamDict("name?a=1?a=2"), std::invalid_argument);
}

TEST_F(UserInterfaceManagerTest, APausingWindowPausesUntilTheStackIsBackToTheHUD)
{
    KorvanmereUI& ui = Root(true);
    UserInterfaceManager& manager = ui.UserInterfaceManager();
    EXPECT_EQ(manager.WindowCount(), -1);
    manager.PushWindow(HUD(ui));
    EXPECT_EQ(manager.WindowCount(), 0);
    EXPECT_FALSE(GameManager::IsGamePaused());

    manager.PushWindow(Window(ui, "Inventory", &log));
    manager.PushWindow(Window(ui, "Box", &log, false));
    EXPECT_EQ(manager.WindowCount(), 2);
    EXPECT_TRUE(GameManager::IsGamePaused());

    // Forgets the calls made by the pushes, so the comparison holds only what the pop causes.
    log.calls.clear();
    manager.PopWindow(); // the box: the inventory is back, the game stays paused
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Box.pop", "Inventory.return"}));
    EXPECT_TRUE(GameManager::IsGamePaused());
    EXPECT_TRUE(clickDelays.empty());

    manager.PopWindow();
    EXPECT_FALSE(GameManager::IsGamePaused());
    EXPECT_EQ(clickDelays, std::vector<float>{0.3f});

    // The HUD is never popped, yet the resume check runs and the change is raised.
    int changes = 0;
    manager.OnWindowChange().Add([&] { ++changes; }).Release();
    // Paused by hand with only the HUD on the stack, so the resume below can come only from the
    // pop.
    GameManager::Instance()->PauseGame(true);
    manager.PopWindow();
    EXPECT_EQ(manager.WindowCount(), 0);
    EXPECT_TRUE(manager.TopWindow()->IsHUD());
    EXPECT_FALSE(GameManager::IsGamePaused());
    EXPECT_EQ(changes, 1);
}

TEST_F(UserInterfaceManagerTest, WithoutTheHUDOnlyAnEmptyStackResumes)
{
    KorvanmereUI& ui = Root(false);
    UserInterfaceManager& manager = ui.UserInterfaceManager();
    manager.PushWindow(Window(ui, "Title", &log));
    manager.PushWindow(Window(ui, "Options", &log));
    manager.PopWindow();
    // Title alone gives a count of 0, which would resume the game if it were the HUD. With the HUD
    // off, the count has to reach -1.
    EXPECT_TRUE(GameManager::IsGamePaused());
    manager.PopWindow();
    EXPECT_FALSE(GameManager::IsGamePaused());
    EXPECT_EQ(manager.WindowCount(), -1);
}

TEST_F(UserInterfaceManagerTest, ChangeWindowEmptiesTheStackDownToTheHUDInOrder)
{
    KorvanmereUI& ui = Root(true);
    UserInterfaceManager& manager = ui.UserInterfaceManager();
    manager.PushWindow(HUD(ui));
    manager.PushWindow(Window(ui, "A", &log));
    manager.PushWindow(Window(ui, "B", &log));
    log.calls.clear();
    bool pausedAtPush = false;
    auto next = Window(ui, "New", &log);
    // Each change overwrites the flag, so what remains is the state at the last change, the push
    // of the new window.
    manager.OnWindowChange().Add([&] { pausedAtPush = GameManager::IsGamePaused(); }).Release();

    manager.ChangeWindow(next);
    // Each window is popped from the top down, and the one beneath hears of its return even when
    // it is the next to go: A returns, then is popped.
    EXPECT_EQ(log.calls,
              (std::vector<std::string>{"B.pop", "A.return", "A.pop", "HUD.return", "New.push"}));
    EXPECT_EQ(clickDelays, std::vector<float>{0.3f}); // resumed once, with the HUD alone
    EXPECT_TRUE(pausedAtPush);                         // and paused again for the new window
    EXPECT_EQ(manager.WindowCount(), 1);
    EXPECT_EQ(manager.TopWindow(), next.get());
    EXPECT_TRUE(manager.ContainsWindow(next.get()));
}

TEST_F(UserInterfaceManagerTest, PushingNoWindowIsRefusedAndLogged)
{
    KorvanmereUI& ui = Root(true);
    fixtures::LogCapture logs;
    ui.UserInterfaceManager().PushWindow(nullptr);
    ui.UserInterfaceManager().ChangeWindow(nullptr);
    EXPECT_EQ(ui.UserInterfaceManager().WindowCount(), -1);
    // One error for each of the two refused calls, and neither touches the stack.
    EXPECT_EQ(logs.Entries().size(), 2u);
    EXPECT_TRUE(logs.Contains(LogType::Error, "cannot be pushed"));
}

} // namespace
} // namespace km
