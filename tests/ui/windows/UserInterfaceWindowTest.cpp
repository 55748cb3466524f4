/*
 * Checks how a window takes a close message, how closing differs from popping, and how focus
 * passes between elements. The tests call the window and its manager directly and run no frames,
 * so a queued message moves only when ProcessMessages or GetMessage is called. The probes of a
 * test write into one shared log, which makes the order of calls across elements visible.
 */
#include "../UIFixture.h"

#include "core/settings/SettingsManager.h"
#include "fixtures/LogCapture.h"

namespace km {
namespace {

using fixtures::WindowLog;

class UserInterfaceWindowTest : public fixtures::UIFixture
{
};

// An element that writes down focus changes and updates.
class Probe : public Panel
{
public:
    // The log is held by reference and must outlive the probe.
    explicit Probe(std::string name, WindowLog& log) : name_(std::move(name)), log_(log) {}
    void GotFocus() override { log_.calls.push_back(name_ + ".got"); }
    void LostFocus() override { log_.calls.push_back(name_ + ".lost"); }
    void Update() override
    {
        // Counts the call and then passes it on, so the probe still behaves as a panel.
        ++updates;
        Panel::Update();
    }
    void Draw() override
    {
        ++draws;
        Panel::Draw();
    }
    int updates = 0;
    int draws = 0;

private:
    std::string name_;
    WindowLog& log_;
};

TEST_F(UserInterfaceWindowTest, ALeadingCloseMessageClosesTheTopWindowAndLeavesTheRest)
{
    KorvanmereUI* ui = MakeUI();
    UserInterfaceManager& manager = ui->UserInterfaceManager();
    auto window = Window(*ui, "Inventory");
    int closed = 0;
    window->OnClose().Add([&] { ++closed; }).Release();
    manager.PushWindow(window);

    manager.PostMessage("kmuiOpenInventoryWindow");
    window->ProcessMessages(); // not its message
    EXPECT_EQ(manager.MessageCount(), 1);
    EXPECT_EQ(manager.TopWindow(), window.get());

    // Takes the unanswered message out by hand. A close message is acted on only at the head of
    // the queue, and this one would stand before it.
    manager.GetMessage();
    manager.PostMessage("wmCloseWindow");
    manager.PostMessage("kmuiOpenCharacterSheetWindow");
    fixtures::LogCapture logs;
    window->ProcessMessages();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(manager.TopWindow(), nullptr);
    // Only the close message is used up; the window message behind it stays for whoever dispatches
    // next.
    ASSERT_EQ(manager.MessageCount(), 1);
    EXPECT_EQ(manager.PeekMessage(), "kmuiOpenCharacterSheetWindow");
    EXPECT_TRUE(logs.Contains("ThrottleUnloadUnusedAssets"));

    // A window without a manager leaves the message where it is.
    fixtures::TestWindow orphan(nullptr, "Orphan");
    // Removes the character sheet message, so the count of 1 at the end can only be the close
    // message that the orphan left alone.
    manager.GetMessage();
    manager.PostMessage("wmCloseWindow");
    orphan.ProcessMessages();
    EXPECT_EQ(manager.MessageCount(), 1);
}

TEST_F(UserInterfaceWindowTest, ClosingAsksForAnUnloadUnlessTheSettingForbidsItAndPoppingNeverCountsAsClosing)
{
    KorvanmereUI* ui = MakeUI();
    // Must be set before the window closes, as the request to unload is made during the closing.
    KorvanmereCore::Settings().SetDisableGarbageCollectionDuringMenuing(true);
    auto window = Window(*ui, "Map");
    int closed = 0;
    window->OnClose().Add([&] { ++closed; }).Release();
    fixtures::LogCapture logs;
    ui->UserInterfaceManager().PushWindow(window);
    window->CloseWindow();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(logs.Contains("ThrottleUnloadUnusedAssets"));

    ui->UserInterfaceManager().PushWindow(window);
    // Popping takes the window off the stack without raising OnClose, so the count stays at the 1
    // from CloseWindow above.
    window->PopWindow();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ui->UserInterfaceManager().TopWindow(), nullptr);
}

TEST_F(UserInterfaceWindowTest, FocusMovesWithNotificationsAndADisabledWindowDoesNothing)
{
    KorvanmereUI* ui = MakeUI();
    WindowLog log;
    auto window = Window(*ui, "Talk");
    auto first = std::make_shared<Probe>("first", log);
    auto second = std::make_shared<Probe>("second", log);
    window->ParentPanel()->Components().Add(first);
    window->ParentPanel()->Components().Add(second);

    window->SetFocus(first.get());
    window->SetFocus(second.get());
    window->SetFocus(second.get()); // the same element again hears both
    window->SetFocus(nullptr);
    // The old element hears its loss before the new one hears its gain. Setting second again adds
    // a lost and a got, and clearing the focus adds the final lost.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"first.got", "first.lost", "second.got", "second.lost",
                                                   "second.got", "second.lost"}));
    EXPECT_EQ(window->FocusControl(), nullptr);

    // The focus element is forgotten when it goes away.
    {
        // The window does not keep the element alive: the probe dies at the end of this block, and
        // the focus must read as null instead of pointing at it.
        auto passing = std::make_shared<Probe>("passing", log);
        window->SetFocus(passing.get());
    }
    EXPECT_EQ(window->FocusControl(), nullptr);

    window->SetEnabled(false);
    // The qualified names call the base versions directly, past any override in the test window,
    // as the rule for disabled windows is kept there.
    window->UserInterfaceWindow::Update();
    window->UserInterfaceWindow::Draw();
    EXPECT_EQ(first->updates, 0);
    EXPECT_EQ(first->draws, 0);
}

} // namespace
} // namespace km
