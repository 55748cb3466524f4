/*
 * Tests a button inside a pushed window, from simulated mouse and key input to its effects:
 * messages in the UI queue, click handlers, sounds, hotkey status and the drawn caption. Input is
 * reported first and takes effect in the frame run after it, so each check follows a frame. The
 * buttons are added to the window's panel, where one unit is one pixel, so their positions serve
 * as mouse positions too.
 */
#include "../ControlsFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEventLog.h"
#include "ui/elements/Button.h"
#include "ui/elements/TextLabel.h"

#include <vector>

namespace km {
namespace {

using Status = HotkeySequence::HotkeySequenceProcessStatus;

class ButtonTest : public fixtures::ControlsFixture
{
protected:
    // At 10, 10 the button covers x 10 to 50 and y 10 to 20, so the clicks at 20, 15 land inside
    // it. The parent panel shares ownership with the caller.
    std::shared_ptr<Button> MakeButton(Panel& parent, float x, float y)
    {
        auto button = std::make_shared<Button>();
        button->SetPosition(Vector2(x, y));
        button->SetSize(Vector2(40, 10));
        parent.Components().Add(button);
        return button;
    }

    static void Key(KeyCode key, bool down)
    {
        Input::ReportKey(key, down);
        Frame();
    }
};

TEST_F(ButtonTest, TwoQuickClicksPostBothClickMessagesThenTheDoubleClickOneAndSoundTwice)
{
    auto button = MakeButton(Screen(), 10, 10);
    button->ClickMessage = "kmuiOpenA";
    button->DoubleClickMessage = "kmuiOpenB";
    // Four silent samples are enough, since the test looks only at the log of started sounds.
    const float silence[4] = {};
    button->SetClickSound(AudioClip::Create("click", silence, 1, 11025));
    std::vector<std::string> heard;
    // The handler must stay connected although the returned connection is not kept, hence
    // Release().
    button->OnMouseClick.Add([&](BaseScreenComponent*, Vector2) { heard.push_back("owner click"); }).Release();
    AudioEventLog::Clear();

    std::vector<std::string> posted;
    for (int press = 0; press < 2; ++press)
    {
        MouseAt(20, 15);
        MouseButton(true);
        Frame(0.05f);
        // The queue is read between press and release, so the messages counted are there before
        // the second release: one from the first press, two from the second.
        for (const std::string& m : TakeMessages())
            posted.push_back(m);
        MouseButton(false);
        Frame(0.05f);
    }
    EXPECT_EQ(posted, (std::vector<std::string>{"kmuiOpenA", "kmuiOpenA", "kmuiOpenB"}));
    EXPECT_EQ(heard.size(), 2u);
    const auto shots = AudioEventLog::Find(AudioEventLog::Kind::PlayOneShot);
    // The double click adds a message but no third sound.
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].name, "click");

    // Without messages or a sound a click posts and plays nothing.
    button->ClickMessage.clear();
    button->DoubleClickMessage.clear();
    button->SetClickSound(nullptr);
    // A full second passes so that the next click does not pair with the last one as a double
    // click.
    Frame(1.0f);
    ClickAt(20, 15);
    EXPECT_TRUE(TakeMessages().empty());
    // The log was not cleared in between, so a count still at 2 means that nothing new was played.
    EXPECT_EQ(AudioEventLog::Find(AudioEventLog::Kind::PlayOneShot).size(), 2u);
}

TEST_F(ButtonTest, AHotkeyIsTakenGoingDownAndUpAndClicksOnlyWithoutAKeyboardSubscriber)
{
    struct Case
    {
        const char* what;
        bool subscriber;
        int clicks;   // after the key went down and up
        int keyboard; // events the subscriber saw
    };
    // Without a subscriber the key going down and up makes one click. With one, both events go to
    // the subscriber and the click is left out, yet the hotkey counts as handled in both cases.
    for (const Case& c : {Case{"no subscriber", false, 1, 0}, Case{"a subscriber", true, 0, 2}})
    {
        auto button = MakeButton(Screen(), 10, 10);
        button->SetHotkey(HotkeySequence(static_cast<int32_t>(KeyCode::F5), HotkeySequence::KeyModifiers::None));
        int clicks = 0, keyboard = 0;
        button->OnMouseClick.Add([&](BaseScreenComponent*, Vector2) { ++clicks; }).Release();
        if (c.subscriber)
            button->OnKeyboardEvent.Add([&](BaseScreenComponent*, const GuiEvent&) { ++keyboard; }).Release();

        Key(KeyCode::F5, true);
        EXPECT_EQ(ui->HotkeySequenceProcessed(), Status::Handled) << c.what;
        Key(KeyCode::F5, false);
        EXPECT_EQ(ui->HotkeySequenceProcessed(), Status::Handled) << c.what;
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_EQ(keyboard, c.keyboard) << c.what;

        // Another key, or the hotkey without its Ctrl, is not the button's.
        button->SetHotkey(HotkeySequence(static_cast<int32_t>(KeyCode::F5), HotkeySequence::KeyModifiers::Ctrl));
        Key(KeyCode::F5, true);
        EXPECT_EQ(ui->HotkeySequenceProcessed(), Status::NotFound) << c.what;
        Key(KeyCode::F5, false);
        Key(KeyCode::F6, true);
        EXPECT_EQ(ui->HotkeySequenceProcessed(), Status::NotFound) << c.what;
        Key(KeyCode::F6, false);
        EXPECT_EQ(clicks, c.clicks) << c.what;
        // The handlers refer to counters of this round, and a button left behind could take the
        // next round's key, so it is removed before the round ends.
        Screen().Components().Remove(button.get());
    }
}

TEST_F(ButtonTest, ADirectButtonTakesTheHotkeyBeforeOneInANestedPanel)
{
    auto nested = std::make_shared<Panel>();
    // The nested panel is added before the direct button, so the direct one does not win merely by
    // coming first.
    Screen().Components().Add(nested);
    auto deep = MakeButton(*nested, 10, 10);
    auto direct = MakeButton(Screen(), 10, 30);
    int deepClicks = 0, directClicks = 0;
    for (auto [button, count] : {std::pair{deep.get(), &deepClicks}, std::pair{direct.get(), &directClicks}})
    {
        button->SetHotkey(HotkeySequence(static_cast<int32_t>(KeyCode::Return), HotkeySequence::KeyModifiers::None));
        // `count` is a pointer copied into the handler, so it stays valid after the loop variable
        // is gone.
        button->OnMouseClick.Add([count](BaseScreenComponent*, Vector2) { ++*count; }).Release();
    }
    Key(KeyCode::Return, true);
    Key(KeyCode::Return, false);
    EXPECT_EQ(directClicks, 1);
    EXPECT_EQ(deepClicks, 0);

    // A disabled button no longer takes the key, which then reaches the nested one. Its click
    // comes with the key going down, before any release.
    direct->SetEnabled(false);
    Key(KeyCode::Return, true);
    EXPECT_EQ(deepClicks, 1);
}

TEST_F(ButtonTest, TheCaptionIsCentredOnTheButtonAndDrawnByIt)
{
    auto button = MakeButton(Screen(), 100, 50);
    button->Label().SetText("OK"); // 2 characters: 8 units, 7 high
    // The label is not among the button's components, so the button has to draw it itself.
    EXPECT_EQ(button->Components().Count(), 1); // the outline only
    Frame();
    const Rect caption = button->Label().Rectangle();
    // 100 + (40 - 8) / 2 = 116 and 50 + (10 - 7) / 2 = 51.5; the half unit is kept, not rounded.
    EXPECT_EQ(caption, Rect(116, 51.5f, 8, 7));
    EXPECT_EQ(button->Label().TextColor(), KorvanmereUI::KorvanmereDefaultTextColor);
    EXPECT_FALSE(QuadsOf("FONT0003.FNT atlas").empty());
}

} // namespace
} // namespace km
