/*
 * Tests the message box: its layout on the parchment, its buttons and their keys, what dismisses
 * it, chains of boxes, and scrolling of long text. Boxes come from the fixture's Box, are filled
 * with text and buttons, and are then shown, which puts them on the root's window stack. Tap and
 * Click play a press and its release over two frames, and Top then tells whether the box is still
 * open. A button click is only reported to the listeners, so a box with buttons stays open until a
 * handler closes it.
 */
#include "DialogsFixture.h"

#include "fixtures/LogCapture.h"
#include "ui/elements/Button.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/Panel.h"
#include "ui/elements/VerticalScrollBar.h"
#include "text/TextManager.h"
#include "ui/root/KorvanmereShortcut.h"

#include <string>
#include <vector>

namespace km {
namespace {

class MessageBoxTest : public fixtures::DialogsFixture
{
protected:
    // A Yes/No box that closes on either button and that only the window
    // stack holds (as a quest's question), shown for a frame.
    void ShowAQuestionOnlyTheStackHolds()
    {
        // The local pointer is gone when the helper returns, which leaves the stack as the owner.
        // The handler therefore uses its sender argument; capturing the pointer would keep the box
        // alive and defeat the test.
        auto box = Box();
        box->SetupBox(std::string("Sure?"), CommonMessageBoxButtons::YesNo);
        box->OnButtonClick().Add([](KorvanmereMessageBox* sender, MessageBoxButtons) { sender->CloseWindow(); })
            .Release();
        box->Show();
        Frame();
    }
};

TEST_F(MessageBoxTest, PanelSidesSnapToTheParchmentTiles)
{
    // A side is rounded up to a multiple of the 22-unit tile and is never less than two tiles. So
    // 133 becomes 7 x 22 = 154, 132 is already 6 x 22 and stays, and both 40 and 0 end at 44.
    const struct
    {
        int32_t computed, snapped;
    } cases[] = {{133, 154}, {132, 132}, {45, 66}, {44, 44}, {40, 44}, {0, 44}, {67, 88}};
    for (const auto& c : cases)
        EXPECT_EQ(KorvanmereMessageBox::SnapPanelSide(c.computed), c.snapped) << c.computed;

    // A short text is at least 132 units wide and 44 high.
    auto box = Box();
    box->SetText("Hi");
    EXPECT_EQ(box->MessagePanel()->Size(), Vector2(132.0f, 44.0f));
}

TEST_F(MessageBoxTest, OneButtonSitsElevenUnitsLowerThanTwoAndTheRowIsSpaced)
{
    auto one = Box();
    one->SetText("A question of some length");
    one->AddButton(MessageBoxButtons::OK);
    auto two = Box();
    two->SetText("A question of some length");
    two->AddCommonButtons(CommonMessageBoxButtons::YesNo);
    // Showing lays the box out once more over its grown panel.
    one->Show();
    two->Show();

    // Positions grow downwards, so the larger y is the lower row.
    EXPECT_EQ(one->ButtonPanel()->Position().y, two->ButtonPanel()->Position().y + 11.0f);
    ASSERT_EQ(two->Buttons().size(), 2u);
    EXPECT_EQ(two->Buttons()[0]->Size(), Vector2(32.0f, 16.0f));
    // One button width of 32 plus a gap of 32 puts the second button at 64, and 32 + 32 + 32 gives
    // the row its width of 96.
    EXPECT_EQ(two->Buttons()[1]->Position().x, 32.0f + 32.0f);
    EXPECT_EQ(two->ButtonPanel()->Size(), Vector2(96.0f, 16.0f));
    // Yes, then No as the default; a later default takes the mark from the earlier.
    EXPECT_EQ(two->GetDefaultButton(), two->Buttons()[1].get());
    two->AddButton(MessageBoxButtons::Cancel, true);
    EXPECT_EQ(two->GetDefaultButton(), two->Buttons()[2].get());
    // Having buttons turns cancelling off, so such a box has to be answered.
    EXPECT_FALSE(two->AllowCancel());
    EXPECT_TRUE(one->Label()->Size().y > 0.0f);
}

TEST_F(MessageBoxTest, ReturnFiresTheDefaultButtonAndBackDoesNothingWithButtons)
{
    auto box = Box();
    box->SetupBox(std::string("Sure?"), CommonMessageBoxButtons::YesNo);
    std::vector<MessageBoxButtons> heard;
    // Only records the button and does not close, so the checks below see what the box does by
    // itself.
    box->OnButtonClick().Add([&](KorvanmereMessageBox*, MessageBoxButtons b) { heard.push_back(b); }).Release();
    box->Show();
    Frame();

    Tap(KeyCode::Escape);
    // One frame more than the tap needs, so a close message posted on the release would have been
    // handled before the top is compared.
    Frame();
    EXPECT_EQ(Top(), box.get()) << "the back control cancels only boxes without buttons";
    // Clicking outside the buttons does nothing without ClickAnywhereToClose.
    Click();
    EXPECT_EQ(Top(), box.get());

    Tap(KeyCode::Return);
    ASSERT_EQ(heard, std::vector<MessageBoxButtons>{MessageBoxButtons::No});
    EXPECT_EQ(box->SelectedButton(), MessageBoxButtons::No);
    EXPECT_EQ(Top(), box.get()) << "the handler closes the box, not the box itself";
}

TEST_F(MessageBoxTest, AKeyAlreadyDownWhenShownDoesNotDismissUntilPressedAgain)
{
    const int32_t status = input->GetBinding(InputManager::Actions::Status);
    // The key goes down a frame before the box exists. Its release while the box is shown must not
    // count, since the press belonged to something else.
    Input::ReportKey(static_cast<KeyCode>(status), true);
    Frame();
    auto box = Box();
    box->SetText("Status");
    box->ExtraProceedBinding = status;
    box->Show();
    Frame();
    Input::ReportKey(static_cast<KeyCode>(status), false);
    Frame();
    EXPECT_EQ(Top(), box.get());

    Tap(static_cast<KeyCode>(status));
    EXPECT_NE(Top(), box.get());
}

TEST_F(MessageBoxTest, ClicksCloseOnlyAfterTheBoxHasBeenShownLongEnoughAndNotWhileSwinging)
{
    // The release comes one frame after pressFor, and the labels count that frame in: a press of
    // 0.04 s is released 0.05 s after showing, too early to close, while 0.09 s reaches 0.1 s and
    // closes. The last row waits long enough, so only the swing key can hold it back.
    const struct
    {
        const char* what;
        float pressFor;
        bool swinging;
        bool closes;
    } cases[] = {
        {"0.05 s after showing", 0.04f, false, false},
        {"0.1 s after showing", 0.09f, false, true},
        {"with the swing key held", 0.2f, true, false},
    };
    const auto swing = static_cast<KeyCode>(input->GetBinding(InputManager::Actions::SwingWeapon));
    for (const auto& c : cases)
    {
        auto box = Box();
        box->SetText("Notice");
        box->ClickAnywhereToClose = true;
        if (c.swinging)
        {
            // Held for a frame before the box is shown and through the whole click.
            Input::ReportKey(swing, true);
            Frame();
        }
        box->Show();
        Click(c.pressFor);
        EXPECT_EQ(Top() != box.get(), c.closes) << c.what;
        if (c.swinging)
        {
            Input::ReportKey(swing, false);
            Frame();
        }
        // Takes away a box that stayed open, so the next case does not start on top of it.
        ui->UserInterfaceManager().PopWindow();
        Frame();
    }
}

TEST_F(MessageBoxTest, ClosingAChainedBoxClosesItsFirstAndRaisesEachCloseOnce)
{
    auto first = Box();
    first->SetText("One");
    // The boxes are linked both ways: the second has the first as its previous window, and the
    // first gets the second as its next box.
    auto second = Box(first);
    second->SetText("Two");
    second->ClickAnywhereToClose = true;
    first->AddNextMessageBox(second);
    int firstClosed = 0, secondClosed = 0;
    first->OnClose().Add([&] { ++firstClosed; }).Release();
    second->OnClose().Add([&] { ++secondClosed; }).Release();

    first->Show();
    // The first box was never given ClickAnywhereToClose, yet a click moves on from it, because a
    // next box is waiting.
    Click();
    ASSERT_EQ(Top(), second.get()) << "dismissing the first shows the next";
    // A count of 1 means two windows: the first box remains on the stack beneath the second. That
    // is why closing the second has to close the first as well.
    EXPECT_EQ(ui->UserInterfaceManager().WindowCount(), 1);
    Click();
    EXPECT_EQ(Top(), nullptr);
    EXPECT_EQ(firstClosed, 1);
    EXPECT_EQ(secondClosed, 1);
}

TEST_F(MessageBoxTest, ABoxOnlyTheStackHoldsClosesOnAClickAndOnYes)
{
    // The returned box, if any, is not kept, so the click has to work on a box that nobody but the
    // stack refers to.
    KorvanmereUI::MessageBox(std::string("Dropped by its caller"));
    Click();
    EXPECT_EQ(Top(), nullptr);

    ShowAQuestionOnlyTheStackHolds();
    Tap(KeyCode::Return);
    EXPECT_EQ(Top(), nullptr);
}

// A quest's question answered by its key: the box, and the button whose key
// closed it, go while the key is being handled.
TEST_F(MessageBoxTest, AQuestionOnlyTheStackHoldsClosesOnItsYesAndNoKeys)
{
    // The new table must be on disk before the text manager is made again. The old manager is
    // destroyed, a frame lets that take effect, the shortcuts are reset, and only then does
    // Instance create a manager that reads the keys 1 for Yes and 2 for No.
    WriteFile(Assets() / "Text" / "DialogShortcuts.txt",
              "schema: *key, $text\nYes, \"Alpha1\"\nNo, \"Alpha2\"\n");
    if (TextManager::HasInstance())
    {
        SceneObject::Destroy(&TextManager::Instance()->sceneObject());
        Frame();
    }
    KorvanmereShortcut::Reset();
    TextManager::Instance();
    for (const KeyCode key : {KeyCode::Alpha1, KeyCode::Alpha2})
    {
        ShowAQuestionOnlyTheStackHolds();
        for (const bool down : {true, false})
        {
            // The key goes both into the polled input state and to the root as a key event. Down
            // and up each get a frame, because a button acts on the release that follows its
            // press.
            Input::ReportKey(key, down);
            ui->OnKeyPress(static_cast<int32_t>(key), down);
            Frame();
        }
        EXPECT_EQ(Top(), nullptr) << static_cast<int32_t>(key);
    }
}

TEST_F(MessageBoxTest, ReturnWithoutButtonsShowsTheNextBoxOrCloses)
{
    auto first = Box();
    first->SetText("One");
    auto second = Box(first);
    second->SetText("Two");
    first->AddNextMessageBox(second);
    first->Show();
    // Return moves on from the first box, and Enter on the keypad does the same job for the
    // second. With no further box to show, the whole chain closes.
    Tap(KeyCode::Return);
    EXPECT_EQ(Top(), second.get());
    Tap(KeyCode::KeypadEnter);
    EXPECT_EQ(Top(), nullptr);
}

TEST_F(MessageBoxTest, LongTextScrollsInAWindowOfTheAskedHeight)
{
    std::vector<std::string> rows(40, "line");
    auto box = Box();
    box->SetText(rows);
    const int32_t actual = box->Label()->ActualTextHeight();
    // Guards the rest of the test: text no taller than 100 units would not scroll, and the numbers
    // below would mean nothing.
    ASSERT_GT(actual, 100);
    box->EnableVerticalScrolling(100);
    EXPECT_TRUE(box->ScrollBar()->Enabled());
    // The scrolling area is 9 units taller than the height asked for, 100 + 9 = 109, and the bar
    // and its display units follow it. The label itself keeps the plain 100.
    EXPECT_EQ(box->ScrollBar()->Size(), Vector2(8.0f, 109.0f));
    EXPECT_EQ(box->ScrollBar()->TotalUnits(), actual + 1);
    EXPECT_EQ(box->ScrollBar()->DisplayUnits(), 109);
    EXPECT_EQ(box->ScrollingPanel()->Size().y, 109.0f);
    EXPECT_EQ(box->Label()->Size().y, 100.0f);

    // One wheel step moves the text by 6 units, and a step back returns it to 0.
    box->ScrollingPanel()->OnMouseScrollDown.Raise(box->ScrollingPanel());
    EXPECT_EQ(box->ScrollBar()->ScrollIndex(), 6);
    box->ScrollingPanel()->OnMouseScrollUp.Raise(box->ScrollingPanel());
    EXPECT_EQ(box->ScrollBar()->ScrollIndex(), 0);

    // A short text does not scroll.
    auto shortBox = Box();
    shortBox->SetText("short");
    shortBox->EnableVerticalScrolling(100);
    EXPECT_FALSE(shortBox->ScrollBar()->Enabled());
}

TEST_F(MessageBoxTest, ButtonsMapToTheirShortcutsAndTheMoneyButtonsHaveNone)
{
    using S = KorvanmereShortcut::Buttons;
    // Accept, No, Copy and Teleport have shortcuts of the same name, while Counter and _36MON map
    // to None.
    const struct
    {
        MessageBoxButtons button;
        S shortcut;
    } cases[] = {{MessageBoxButtons::Accept, S::Accept}, {MessageBoxButtons::No, S::No},
                 {MessageBoxButtons::Copy, S::Copy},     {MessageBoxButtons::Teleport, S::Teleport},
                 {MessageBoxButtons::Counter, S::None},  {MessageBoxButtons::_36MON, S::None}};
    for (const auto& c : cases)
        EXPECT_EQ(KorvanmereMessageBox::ToShortcutButton(c.button), c.shortcut) << MessageBoxButtonName(c.button);

    // Captured only from here on, so the message comes from the single call below and not from the
    // loop above.
    fixtures::LogCapture log;
    KorvanmereMessageBox::ToShortcutButton(MessageBoxButtons::Counter);
    EXPECT_TRUE(log.Contains("No shortcut for MessageBoxButton Counter"));
}

TEST_F(MessageBoxTest, AButtonHotkeyActivatesOnReleaseAfterItsPress)
{
    auto box = Box();
    box->SetText("Choose");
    std::shared_ptr<Button> yes = box->AddButton(MessageBoxButtons::Yes);
    int heard = 0;
    box->OnButtonClick().Add([&](KorvanmereMessageBox*, MessageBoxButtons) { ++heard; }).Release();
    // Events are raised directly on the button, past the matching of keys to shortcuts, so this
    // checks the press and release rule alone. The first release has no press before it and must
    // be ignored.
    yes->OnKeyboardEvent.Raise(yes.get(), GuiEvent::Key(GuiEventType::KeyUp, KeyCode::Y));
    EXPECT_EQ(heard, 0) << "a release without a press does nothing";
    yes->OnKeyboardEvent.Raise(yes.get(), GuiEvent::Key(GuiEventType::KeyDown, KeyCode::Y));
    yes->OnKeyboardEvent.Raise(yes.get(), GuiEvent::Key(GuiEventType::KeyUp, KeyCode::Y));
    // One press with its release makes one click; the press alone is not counted as well.
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(box->SelectedButton(), MessageBoxButtons::Yes);
}

} // namespace
} // namespace km
