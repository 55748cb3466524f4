/*
 * Checks the builder functions that make UI controls with the game's default look and add them to
 * a given panel. Each test calls a builder and reads the new control back: its place, size, font,
 * colours and messages, and for a few controls also how they behave. The last test goes further
 * and clicks the colour picker button through the fixture's window, with and without a picker
 * factory in the static service hooks.
 */
#include "../ControlsFixture.h"

#include "fixtures/LogCapture.h"
#include "ui/elements/Button.h"
#include "ui/elements/Checkbox.h"
#include "ui/elements/HorizontalSlider.h"
#include "ui/elements/Outline.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/UIServices.h"

#include <stdexcept>

namespace km {
namespace {

class ElementBuildersTest : public fixtures::ControlsFixture
{
};

TEST_F(ElementBuildersTest, PanelsButtonsAndLabelsComeWithTheGamesDefaultsInTheirPanel)
{
    Panel& screen = Screen();
    // The fixture may have put components into the panel already, so the final check compares with
    // this count.
    const int32_t before = screen.Components().Count();

    const auto panel = KorvanmereUI::AddPanel(Rect(1, 2, 30, 40), &screen);
    EXPECT_EQ(panel->AutoSize(), AutoSizeModes::None);
    EXPECT_EQ(panel->Position(), Vector2(1, 2));
    EXPECT_EQ(panel->Size(), Vector2(30, 40));
    EXPECT_EQ(panel->Parent(), &screen);
    EXPECT_EQ(KorvanmereUI::AddPanel(&screen, AutoSizeModes::ScaleToFit)->AutoSize(), AutoSizeModes::ScaleToFit);

    const auto plain = KorvanmereUI::AddButton(Rect(5, 6, 20, 10), &screen);
    EXPECT_EQ(plain->Position(), Vector2(5, 6));
    EXPECT_EQ(plain->Size(), Vector2(20, 10));
    EXPECT_TRUE(plain->ClickMessage.empty());
    const auto messaging = KorvanmereUI::AddButton(Vector2(5, 6), Vector2(20, 10), "kmuiOpenA", "kmuiOpenB", &screen);
    EXPECT_EQ(messaging->ClickMessage, "kmuiOpenA");
    EXPECT_EQ(messaging->DoubleClickMessage, "kmuiOpenB");
    // Without a panel the button is still built and returned, but belongs to no parent. It is the
    // one control left out of the final count of nine.
    EXPECT_EQ(KorvanmereUI::AddButton(Vector2(), Vector2(), "kmuiOpenC")->ClickMessage, "kmuiOpenC");

    const auto text = KorvanmereUI::AddTextButton(Rect(0, 0, 40, 10), "Done", &screen);
    EXPECT_TRUE(text->Outline().Enabled());
    EXPECT_EQ(text->Label().Text(), "Done");
    EXPECT_EQ(text->Label().HorizontalAlignment(), HorizontalAlignment::Center);
    EXPECT_EQ(text->Label().ShadowPosition(), Vector2(0, 0));

    const auto check = KorvanmereUI::AddCheckbox(Vector2(3, 4), true, &screen);
    EXPECT_EQ(check->Size(), Vector2(2, 2));
    EXPECT_EQ(check->CheckBoxColor(), Color::white());
    EXPECT_TRUE(check->IsChecked());

    const auto label = KorvanmereUI::AddTextLabel(KorvanmereUI::SmallFont(), Vector2(7, 8), "Gold", &screen);
    EXPECT_EQ(label->AutoSize(), AutoSizeModes::None);
    EXPECT_EQ(label->Font(), KorvanmereUI::SmallFont());
    EXPECT_EQ(label->Position(), Vector2(7, 8));
    EXPECT_EQ(label->Text(), "Gold");
    const auto shadowed = KorvanmereUI::AddDefaultShadowedTextLabel(Vector2(1, 1), &screen);
    EXPECT_EQ(shadowed->Font(), KorvanmereUI::DefaultFont());
    EXPECT_EQ(shadowed->Text(), "");
    EXPECT_EQ(shadowed->ShadowColor(), KorvanmereUI::KorvanmereAlternateShadowColor1);
    EXPECT_EQ(shadowed->ShadowPosition(), KorvanmereUI::KorvanmereDefaultShadowPos);

    const auto outline = KorvanmereUI::AddOutline(Rect(2, 2, 10, 10), Color::red(), &screen);
    EXPECT_EQ(outline->Color(), Color::red());
    EXPECT_EQ(outline->Size(), Vector2(10, 10));

    EXPECT_EQ(screen.Components().Count(), before + 9); // all but the one made without a panel
}

// The plain builder passes the maximum on as it is, even 0, while the focus builder treats 0 as
// not given. A box built with focus and 0 therefore keeps 31, the limit it has by itself, and 12
// is taken by both.
TEST_F(ElementBuildersTest, TextBoxesTakeTheirMaximumAsGivenOrOnlyWhenPositiveWithTheFocus)
{
    struct Case
    {
        const char* what;
        bool withFocus;
        int32_t given, kept;
    };
    for (const Case& c : {Case{"plain 0", false, 0, 0}, Case{"plain 12", false, 12, 12},
                          Case{"focus 0", true, 0, 31}, Case{"focus 12", true, 12, 12}})
    {
        const Rect rect(10, 20, 60, 9);
        // The two builders take the same arguments, so the differences checked below in offset,
        // fixed size, focus and outline come from the builder alone.
        const auto box = c.withFocus ? KorvanmereUI::AddTextBoxWithFocus(rect, "Name", &Screen(), c.given)
                                     : KorvanmereUI::AddTextBox(rect, "Name", &Screen(), c.given);
        EXPECT_EQ(box->MaxCharacters(), c.kept) << c.what;
        EXPECT_EQ(box->DefaultText(), "Name") << c.what;
        EXPECT_EQ(box->Position(), Vector2(10, 20)) << c.what;
        EXPECT_EQ(box->Size(), Vector2(60, 9)) << c.what;
        EXPECT_EQ(box->TextOffset(), c.withFocus ? 0 : 2) << c.what;
        EXPECT_EQ(box->FixedSize(), c.withFocus) << c.what;
        EXPECT_EQ(box->UseFocus(), c.withFocus) << c.what;
        EXPECT_EQ(box->Outline().Enabled(), c.withFocus) << c.what;
        EXPECT_EQ(box->Font(), KorvanmereUI::DefaultFont()) << c.what;
    }
}

TEST_F(ElementBuildersTest, ASliderGetsItsRangeFromTheCallerAndItsIndicatorBesideTheTrack)
{
    // The builder leaves the range to the callback, which has to call SetIndicator(). A range of 1
    // to 10 gives 20 + (10 - 1) = 29 total units with 20 on display, so the thumb has nine steps
    // to move and ten positions.
    const auto slider = KorvanmereUI::AddSlider(
        Vector2(10, 10), [](HorizontalSlider& s) { s.SetIndicator(1, 10, 4); }, 0.5f, &Screen());
    EXPECT_EQ(slider->Size(), Vector2(80, 4));
    EXPECT_EQ(slider->DisplayUnits(), 20);
    EXPECT_EQ(slider->TotalUnits(), 29);
    EXPECT_EQ(slider->BackgroundColor(), Color(0.5f, 0.5f, 0.5f, 0.3f));
    EXPECT_EQ(slider->TintColor(), Color(153, 153, 0, 1));
    TextLabel* indicator = slider->Indicator();
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->Text(), "4");
    // The indicator begins 2 units to the right of the track, which is 80 wide by default.
    EXPECT_EQ(indicator->Position(), Vector2(82, 0));
    EXPECT_FLOAT_EQ(indicator->TextScale(), 0.5f);
    EXPECT_EQ(indicator->TextColor(), Color::white());
    EXPECT_EQ(indicator->ShadowColor(), Color::clear());
    EXPECT_EQ(indicator->HorizontalTextAlignment(), TextLabel::HorizontalTextAlignmentSetting::Right);
    EXPECT_EQ(KorvanmereUI::AddSlider(Vector2(), 40, [](HorizontalSlider& s) { s.SetIndicator(0, 1, 0); }, 1.0f)
                  ->Size(),
              Vector2(40, 4));

    // A callback that sets no range leaves the slider without an indicator to style, and the
    // builder reports this by throwing instead of returning half a slider.
    EXPECT_THROW(KorvanmereUI::AddSlider(Vector2(), [](HorizontalSlider&) {}), std::invalid_argument);
}

TEST_F(ElementBuildersTest, AColourPickerButtonPushesThePickerOrSaysOnceThatThereIsNone)
{
    // The button covers 40 x 6 units from (20, 20), so the clicks at (30, 22) land on it.
    const auto button = KorvanmereUI::AddColorPicker(Vector2(20, 20), Color32{255, 0, 0, 255},
                                                     &ui->UserInterfaceManager(), window, &Screen());
    EXPECT_EQ(button->Size(), Vector2(40, 6));
    EXPECT_TRUE(button->Outline().Enabled());
    EXPECT_EQ(button->BackgroundColor(), Color::red());

    fixtures::LogCapture logs;
    ClickAt(30, 22);
    // One second passes between the clicks, so they count as two single clicks. The message must
    // still appear once in total, and the window on top must stay the same.
    Frame(1.0f);
    ClickAt(30, 22);
    size_t said = 0;
    for (const auto& entry : logs.Entries())
        said += entry.message.find("no colour picker") != std::string::npos ? 1 : 0;
    EXPECT_EQ(said, 1u);
    EXPECT_EQ(ui->UserInterfaceManager().TopWindow(), window.get());

    std::shared_ptr<IUserInterfaceWindow> under;
    Button* edited = nullptr;
    // The factory is set after the button was built and still takes effect, so the button looks it
    // up at each click. The two outer variables keep what it was given: the window to return to
    // and the button whose colour is edited.
    UIServices::CreateColorPicker = [&](IUserInterfaceManager* manager, std::shared_ptr<IUserInterfaceWindow> previous,
                                        Button& colour) -> std::shared_ptr<IUserInterfaceWindow> {
        under = std::move(previous);
        edited = &colour;
        return std::make_shared<fixtures::TestWindow>(manager, "Picker", nullptr, false);
    };
    Frame(1.0f);
    ClickAt(30, 22);
    EXPECT_EQ(under, window);
    EXPECT_EQ(edited, button.get());
    EXPECT_NE(ui->UserInterfaceManager().TopWindow(), window.get());
}

} // namespace
} // namespace km
