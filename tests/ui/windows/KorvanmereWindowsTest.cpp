/*
 * Tests the base window and the popup window: scaling of the native panel, when Setup runs, the
 * default tool tip, cancelling with the back key, and the order in which stacked popups draw.
 * Probed wraps either window class, puts a Probe into its native panel and counts Setup runs, so a
 * test can see which updates and draws reached the window's elements. Most tests push windows onto
 * a root's manager and step time with Frame. Others call Update or Draw directly to look at a
 * single step. Input is reported as raw key or mouse state and takes effect in the frame that
 * follows.
 */
#include "../TextFixture.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "fixtures/LogCapture.h"
#include "ui/elements/ToolTip.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <stdexcept>

namespace km {
namespace {

using fixtures::WindowLog;
using Modes = AutoSizeModes;

// An element that counts its updates and writes its draws into a log.
class Probe : public Panel
{
public:
    // The log may be null, in which case draws go unrecorded; updates are counted either way.
    Probe(std::string name, WindowLog* log) : name_(std::move(name)), log_(log) {}
    void Update() override
    {
        ++updates;
        Panel::Update();
    }
    void Draw() override
    {
        // The name is written before the base class draws, so a parent's entry would come before
        // those of its children.
        if (log_)
            log_->calls.push_back(name_);
        Panel::Draw();
    }
    int updates = 0;

private:
    std::string name_;
    WindowLog* log_;
};

// A button-like element: its hotkey is F5 going down.
class F5Button : public Panel
{
protected:
    bool ProcessButtonHotkey(HotkeySequence::KeyModifiers) override
    {
        // Reads the event that the current root is handling, so the button claims the hotkey only
        // during a pass whose event is F5 going down.
        const GuiEvent& event = KorvanmereUI::Current()->KeyEvent();
        return event.type == GuiEventType::KeyDown && event.keyCode == KeyCode::F5;
    }
};

// The window classes under test with a probe in their native panel and a
// Setup that counts its runs and may fail a number of times first.
template <typename Base>
class Probed : public Base
{
public:
    // The name and the log are for the probe; everything after them goes to the constructor of
    // Base, so one wrapper serves windows with different constructors.
    template <typename... Args>
    Probed(std::string name, WindowLog* log, Args&&... args)
        : Base(std::forward<Args>(args)...), probe(std::make_shared<Probe>(std::move(name), log))
    {
        // Base is a template parameter, so its members are found only through this->. As a child
        // of the native panel, the probe is updated and drawn only when that panel is.
        this->NativePanel()->Components().Add(probe);
    }
    // Opens a member of the base window to the tests, which could not set it from outside.
    void SetAllowFreeScaling(bool value) { this->allowFreeScaling = value; }

    std::shared_ptr<Probe> probe;
    int setups = 0;
    int failuresLeft = 0;

protected:
    void Setup() override
    {
        // Counted before the possible throw, so failed attempts are included: three failures and
        // one success make 4.
        ++setups;
        if (failuresLeft > 0)
        {
            --failuresLeft;
            throw std::runtime_error("the picture is missing");
        }
    }
};
using TestWindow = Probed<KorvanmereBaseWindow>;
using TestPopup = Probed<KorvanmerePopupWindow>;

// Full-screen windows on a small screen, where the drawing is not what is
// tested: the recording device paints every pixel of every window.
class KorvanmereWindowsTest : public fixtures::TextFixture
{
protected:
    // Releases the back key: down in one frame, up in the next.
    static void PressBack(const std::function<void()>& beforeRelease = {})
    {
        Input::ReportKey(KeyCode::Escape, true);
        // Runs while the key is reported down but before any frame has seen it, so a test can slip
        // in another key ahead of the release.
        if (beforeRelease)
            beforeRelease();
        Frame();
        Input::ReportKey(KeyCode::Escape, false);
        Frame();
    }
};

TEST_F(KorvanmereWindowsTest, TheNativePanelKeepsItsAspectUnlessRetroModeWithAspectCorrectionLetsItStretch)
{
    KorvanmereUI* ui = MakeUI();
    // Stretching needs all three: a retro mode other than 0, an aspect correction other than 0,
    // and a window that allows it. Each of the four fitting rows lacks exactly one of them.
    const struct
    {
        int32_t retro, aspect;
        bool allowFree;
        Modes mode;
    } cases[] = {
        {0, 1, true, Modes::ScaleToFit}, {0, 2, true, Modes::ScaleToFit},   {1, 0, true, Modes::ScaleToFit},
        {1, 1, true, Modes::ScaleFreely}, {2, 2, true, Modes::ScaleFreely}, {2, 1, false, Modes::ScaleToFit},
    };
    for (const auto& c : cases)
    {
        KorvanmereCore::Settings().SetRetroRenderingMode(c.retro);
        KorvanmereCore::Settings().SetRetroModeAspectCorrection(c.aspect);
        // A new window for each case, made after the settings are in place, so no scaling carries
        // over from the row before.
        TestWindow window("W", nullptr, &ui->UserInterfaceManager());
        window.SetAllowFreeScaling(c.allowFree);
        EXPECT_EQ(window.ParentPanel()->BackgroundColor(), Color::black());
        EXPECT_EQ(window.NativePanel()->Size(), Vector2(320, 200));
        window.Update();
        EXPECT_EQ(window.NativePanel()->AutoSize(), c.mode) << c.retro << " " << c.aspect << " " << c.allowFree;
        // 320 x 200 on 1280 x 720: centred columns 64 to 1216, or the whole screen.
        const Rect expected = c.mode == Modes::ScaleToFit ? Rect(64, 0, 1152, 720) : Rect(0, 0, 1280, 720);
        // The fitting scale is the smaller of 1280 / 320 = 4 and 720 / 200 = 3.6. At 3.6 the panel
        // is 1152 wide, and half of the 128 columns left over puts its left edge at 64.
        EXPECT_EQ(window.NativePanel()->Rectangle(), expected) << c.retro << " " << c.aspect;
    }
}

TEST_F(KorvanmereWindowsTest, SetupWaitsForTheContentRootRunsOnceAndAFailureIsRetriedButLoggedOnce)
{
    // With tool tips switched off, the window is made without a default tip, which the null check
    // below relies on.
    KorvanmereCore::Settings().SetEnableToolTips(false);
    fixtures::LogCapture log;
    UserInterfaceManager manager;
    TestWindow window("W", nullptr, &manager);
    EXPECT_EQ(window.DefaultToolTip(), nullptr);
    window.Update();
    EXPECT_EQ(window.setups, 0) << "no content root yet";

    CreateRoot();
    window.Update();
    EXPECT_EQ(window.setups, 1);
    EXPECT_TRUE(window.IsSetup());
    // The update that runs Setup stops short of the elements. Three updates with a root therefore
    // give one setup and two probe updates.
    EXPECT_EQ(window.probe->updates, 0) << "the elements wait for the next frame";
    window.Update();
    window.Update();
    EXPECT_EQ(window.setups, 1);
    EXPECT_EQ(window.probe->updates, 2);

    // Asked again, the window sets itself up again.
    window.SetIsSetup(false);
    window.Update();
    EXPECT_EQ(window.setups, 2);

    TestWindow failing("F", nullptr, &manager);
    // Three updates throw inside Setup and leave the window not set up; the fourth succeeds. The
    // exception never leaves Update, and the three failures together write one log line.
    failing.failuresLeft = 3;
    for (int i = 0; i < 3; ++i)
    {
        failing.Update();
        EXPECT_FALSE(failing.IsSetup()) << i;
    }
    failing.Update();
    EXPECT_TRUE(failing.IsSetup());
    EXPECT_EQ(failing.setups, 4);
    int lines = 0;
    for (const auto& entry : log.Entries())
        lines += entry.message.find("could not set itself up") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
    // The logged error carries the text of the exception, so the cause can be read from the log.
    EXPECT_TRUE(log.Contains(LogType::Error, "the picture is missing"));
}

TEST_F(KorvanmereWindowsTest, TheDefaultToolTipTakesItsSettingsAndShowsOverTheWindowAfterTheDelay)
{
    SettingsManager& settings = KorvanmereCore::Settings();
    // The settings are changed before the window is made, because the tip is checked for them
    // straight after construction.
    settings.SetToolTipDelayInSeconds(0.5f);
    settings.SetToolTipBackgroundColor(Color32{10, 20, 30, 200});
    settings.SetToolTipTextColor(Color32{255, 0, 0, 255});
    KorvanmereUI* ui = MakeUI();
    auto window = std::make_shared<TestWindow>("W", nullptr, &ui->UserInterfaceManager());
    ToolTip* tip = window->DefaultToolTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->ToolTipDelay(), 0.5f);
    EXPECT_EQ(tip->BackgroundColor(), Color(Color32{10, 20, 30, 200}));
    EXPECT_EQ(tip->TextColor(), Color::red());
    EXPECT_EQ(tip->Parent(), window->NativePanel());

    // An element of the window with a tip; the mouse rests on it.
    auto element = std::make_shared<Panel>();
    element->SetPosition(Vector2(10, 10));
    element->SetSize(Vector2(50, 20));
    element->SetToolTip(tip);
    element->SetToolTipText("Hello");
    window->NativePanel()->Components().Add(element);
    ui->UserInterfaceManager().PushWindow(window);
    // At 320 x 200 the native panel is drawn at scale 1, so the mouse at (20, 20) lies inside the
    // element, which covers (10, 10) to (60, 30).
    Screen::SetSize(320, 200); // one pixel a unit
    ui->SetCustomMousePosition(Vector2(20, 20));

    // Each call first advances the game by 0.125 s, so asking is itself part of the hover time.
    // The tip is recognised by its background colour, which must stay unlike that of anything else
    // on screen.
    const auto tipPainted = [&] {
        Frame(0.125f);
        for (const GuiBatchCommand& batch : Graphics::recorder().CommandsOf<GuiBatchCommand>())
            for (const GuiQuad& quad : batch.quads)
                if (quad.tint == Color(Color32{10, 20, 30, 200}))
                    return true;
        return false;
    };
    Frame(0.125f); // setup
    // The four checks stand for 0, 0.125, 0.25 and 0.375 s of hovering; the one after the loop
    // reaches the delay of 0.5 s. Steps of 0.125 are exact in binary, so the sum meets the delay
    // without rounding.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(tipPainted()) << "hovered for " << i * 0.125f << " s";
    EXPECT_TRUE(tipPainted());
    EXPECT_EQ(tip->TextRows(), (std::vector<std::string>{"Hello"}));
    element->SetSuppressToolTip(true);
    EXPECT_FALSE(tipPainted());

    settings.SetEnableToolTips(false);
    EXPECT_EQ(TestWindow("N", nullptr, &ui->UserInterfaceManager()).DefaultToolTip(), nullptr);
}

TEST_F(KorvanmereWindowsTest, TheBackControlCancelsAPopupUnlessAHotkeyTookTheKeysOrCancellingIsOff)
{
    Screen::SetSize(64, 40);
    KorvanmereUI* ui = MakeUI();
    UserInterfaceManager& manager = ui->UserInterfaceManager();
    auto below = std::make_shared<TestWindow>("W", nullptr, &manager);
    manager.PushWindow(below);

    // Opens a fresh popup over the same window and runs one frame, so that its setup is over
    // before any key arrives.
    const auto open = [&] {
        auto popup = std::make_shared<TestPopup>("P", nullptr, &manager, below);
        popup->NativePanel()->Components().Add(std::make_shared<F5Button>());
        manager.PushWindow(popup);
        Frame();
        return popup;
    };

    auto popup = open();
    int cancels = 0;
    popup->OnCancel().Add([&](KorvanmerePopupWindow* sender) {
        EXPECT_EQ(sender, popup.get());
        ++cancels;
    }).Release();
    PressBack();
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(popup->Cancelled());
    // Cancelling only posts the close message. The popup stays on the stack until the next frame
    // handles it, hence the extra Frame before the top is checked.
    EXPECT_EQ(manager.PeekMessage(), UserInterfaceWindow::closeWindowMessage);
    Frame();
    EXPECT_EQ(manager.TopWindow(), below.get()) << "closed by its own message";

    // F5 was a hotkey of the popup in the pass before the release: no cancel.
    popup = open();
    PressBack([&] { ui->OnKeyPress(static_cast<int32_t>(KeyCode::F5), true); });
    EXPECT_FALSE(popup->Cancelled());
    EXPECT_EQ(manager.TopWindow(), popup.get());
    // Cancelling switched off.
    popup->SetAllowCancel(false);
    PressBack();
    EXPECT_FALSE(popup->Cancelled());
    // With cancelling off, the key does not even post a close message, so nothing is left to close
    // the popup in a later frame.
    EXPECT_EQ(manager.MessageCount(), 0);
    // Cancelled lasts until the popup's next update.
    Frame();
    popup->SetAllowCancel(true);
    popup->CancelWindow();
    EXPECT_TRUE(popup->Cancelled());
    // The flag is cleared by the popup's own update, so code that wants to know about a cancel has
    // to look before that.
    popup->Update();
    EXPECT_FALSE(popup->Cancelled());
}

TEST_F(KorvanmereWindowsTest, PopupsDrawTheirPreviousWindowsFromTheBottomUpUnderTheirDimColour)
{
    Screen::SetSize(64, 40);
    KorvanmereUI* ui = MakeUI();
    UserInterfaceManager& manager = ui->UserInterfaceManager();
    WindowLog log;
    auto full = std::make_shared<TestWindow>("W", &log, &manager);
    auto b = std::make_shared<TestPopup>("B", &log, &manager, full);
    // Each popup is given the window beneath it, which makes a chain from A through B to the full
    // window; the pushes below follow the same order.
    auto a = std::make_shared<TestPopup>("A", &log, &manager, b);
    const Color half(0, 0, 0, 0.5f);
    b->SetScreenDimColor(half);
    EXPECT_EQ(a->ScreenDimColor(), Color::clear()) << "no dimming by default";
    EXPECT_TRUE(a->AllowCancel());
    manager.PushWindow(full);
    manager.PushWindow(b);
    manager.PushWindow(a);
    Frame();
    // Each name appears exactly once, although all three windows are on the stack: the lower ones
    // are drawn through the chain of previous windows.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"W", "B", "A"}));
    EXPECT_EQ(full->ParentPanel()->BackgroundColor(), Color::black());
    EXPECT_EQ(b->ParentPanel()->BackgroundColor(), half);
    EXPECT_EQ(a->ParentPanel()->BackgroundColor(), Color::clear());

    // Without a previous window (or once it is gone) a popup draws itself over black.
    log.calls.clear();
    TestPopup alone("Alone", &log, &manager);
    // Drawn directly, without being pushed, so the missing previous window is the only thing that
    // decides the black background.
    alone.Draw();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"Alone"}));
    EXPECT_EQ(alone.ParentPanel()->BackgroundColor(), Color::black());
    EXPECT_EQ(alone.PreviousWindow(), nullptr);
}

} // namespace
} // namespace km
