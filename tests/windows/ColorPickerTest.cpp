/*
 * Checks the colour picker in two layers: first its static colour arithmetic with no window open,
 * then the window itself, driven through the settings fixture. The arithmetic half pins down what
 * a hue index, a field texel and an eight-digit text mean, and the window half builds its expected
 * values on those results. A window test opens a picker on a button through OpenOn, changes the
 * colour by text, strip, pointer or SetColor, and reads the controls back. The last test sets OK,
 * which writes the colour to the button, against cancelling, which does not.
 */
#include "SettingsFixture.h"

#include "engine/render/Texture2D.h"
#include "ui/elements/Button.h"
#include "ui/elements/HorizontalSlider.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TextLabel.h"
#include "windows/settings/ColorPicker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace km {
namespace {

void ExpectColor(const Color& actual, const Color& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

TEST(ColorPickerMaths, TheHueStripRunsRoundTheWheelAndTheFieldBySaturationAndValue)
{
    // There is one entry per degree, so the index is the hue itself: 30 lies halfway from red (0)
    // to yellow (60), which gives green 0.5.
    const std::vector<Color> hues = ColorPicker::GetColors();
    ASSERT_EQ(hues.size(), 360u);
    struct Hue
    {
        int index;
        Color color;
    };
    for (const Hue& h : {Hue{0, {1, 0, 0, 1}}, Hue{60, {1, 1, 0, 1}}, Hue{120, {0, 1, 0, 1}}, Hue{180, {0, 1, 1, 1}},
                         Hue{240, {0, 0, 1, 1}}, Hue{300, {1, 0, 1, 1}}, Hue{30, {1, 0.5f, 0, 1}}})
    {
        SCOPED_TRACE(h.index);
        ExpectColor(hues[static_cast<size_t>(h.index)], h.color);
    }
    EXPECT_EQ(ColorPicker::GetSliderBackground().size(), 360u);

    // Column j, row i from the bottom: saturation j / 186, value i / 90.
    std::vector<Color32> field;
    ColorPicker::FillColorPreview(120.0f / 360.0f, field);
    ASSERT_EQ(field.size(), 186u * 90u);
    struct Texel
    {
        int column, row;
        Color32 color;
    };
    // Column 184, row 88 at hue 120: saturation is 184 / 186 = 0.989 and value 88 / 90 = 0.978, so
    // green is 0.978 x 255 = 249 and the other two are about 249 x 0.011 = 2.7, rounded to 3. The
    // divisors are the full sizes, not one less, so the top row stops at 89 / 90 x 255 = 252.
    for (const Texel& t : {Texel{0, 0, {0, 0, 0, 255}}, Texel{0, 89, {252, 252, 252, 255}},
                           Texel{184, 88, {3, 249, 3, 255}}, Texel{93, 45, {64, 128, 64, 255}}})
    {
        SCOPED_TRACE(std::to_string(t.column) + "," + std::to_string(t.row));
        const Color32 c = field[static_cast<size_t>(t.row * 186 + t.column)];
        EXPECT_NEAR(c.r, t.color.r, 1);
        EXPECT_NEAR(c.g, t.color.g, 1);
        EXPECT_NEAR(c.b, t.color.b, 1);
        EXPECT_EQ(c.a, 255);
    }
    // Reads are rounded (halves to even) and kept inside the field; y grows downwards.
    const auto at = [&](int column, int row) { return Color(field[static_cast<size_t>(row * 186 + column)]); };
    // The row is 90 - y, then limited to 0..89: y 0 gives 90 and so 89, y 95 gives -5 and so 0.
    // For (2.5, 44.5) the column goes to the even 2 and the row to 46; rounding halves up would
    // read column 3.
    ExpectColor(ColorPicker::GetPixel(field, {186.0f, 0.0f}), at(185, 89));
    ExpectColor(ColorPicker::GetPixel(field, {-3.0f, 95.0f}), at(0, 0));
    ExpectColor(ColorPicker::GetPixel(field, {2.5f, 44.5f}), at(2, 46));
}

TEST(ColorPickerMaths, HexadecimalColoursReadInEitherCaseAndOnlyAtEightDigits)
{
    struct Case
    {
        const char* text;
        bool parses;
        Color32 color;
    };
    // The last text has eight characters but only seven digits, so a leading sign is not skipped.
    // "00GG00FF" also has the right length and fails on its digits alone.
    for (const Case& c : {Case{"00FF00FF", true, {0, 255, 0, 255}}, Case{"ff000080", true, {255, 0, 0, 128}},
                          Case{"aBcD1234", true, {0xAB, 0xCD, 0x12, 0x34}}, Case{"00FF00F", false, {}},
                          Case{"00FF00FF0", false, {}}, Case{"", false, {}}, Case{"00GG00FF", false, {}},
                          Case{"#00FF00F", false, {}}})
    {
        SCOPED_TRACE(c.text);
        const std::optional<Color> color = ColorPicker::ParseHex(c.text);
        ASSERT_EQ(color.has_value(), c.parses);
        if (color)
        {
            // Compared as bytes, so 0x80 = 128 has to survive the trip through a float of 128 /
            // 255.
            EXPECT_EQ(color->ToColor32(), c.color);
            EXPECT_EQ(ColorPicker::ToHex(*color), std::string(c.text).size() == 8 ? [&] {
                std::string upper = c.text;
                // toupper is defined only for unsigned char values and EOF, hence the cast of each
                // character.
                for (char& ch : upper)
                    ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
                return upper;
            }()
                                                                                      : std::string());
        }
    }
}

class ColorPickerTest : public fixtures::SettingsFixture
{
protected:
    // The fill is cut to bytes first, so an alpha of 0.5 reaches the picker as 128 / 255 = 0.502.
    // The picker receives a raw pointer to the button, and sender holds a reference to it. A
    // second call replaces sender, so be done with the first picker by then.
    std::shared_ptr<ColorPicker> OpenOn(const Color& fill)
    {
        sender = KorvanmereUI::AddColorPicker(Vector2(10.0f, 10.0f), fill.ToColor32(), &ui->UserInterfaceManager(),
                                              nullptr);
        auto picker = std::make_shared<ColorPicker>(&ui->UserInterfaceManager(), nullptr, sender.get());
        Push(picker);
        return picker;
    }
    std::shared_ptr<Button> sender;
};

TEST_F(ColorPickerTest, OpeningShowsTheButtonsColourAndTheFieldOfItsHue)
{
    std::shared_ptr<ColorPicker> picker = OpenOn(Color(1.0f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(picker->HexColor()->Text(), "FF000080");
    EXPECT_EQ(picker->HueSlider()->ScrollIndex(), 0);
    // x is saturation x 186 and y is (1 - value) x 90, so a full red sits in the top right corner.
    EXPECT_EQ(picker->Crosshair()->Position(), Vector2(186.0f, 0.0f));
    EXPECT_EQ(picker->RgbaColor()->Text(), "RGBA(1.000, 0.000, 0.000, 0.502)");
    EXPECT_EQ(picker->HsvColor()->Text(), "HSV(0, 1, 1)");
    EXPECT_EQ(picker->FieldUploads(), 1) << "one hue, one upload";
    ExpectColor(picker->Color(), Color(Color32(255, 0, 0, 128)));

    // A grey: hue 0, the crosshair at the left edge at (1 - v) x 90.
    picker->SetColor(Color(0.25f, 0.25f, 0.25f, 1.0f));
    EXPECT_EQ(picker->HueSlider()->ScrollIndex(), 0);
    EXPECT_FLOAT_EQ(picker->Crosshair()->Position().x, 0.0f);
    // SetColor works on the floats: 0.75 x 90 is exactly 67.5, where a value cut to the byte 64
    // would give 67.4. The hue is still 0, so the field is not uploaded again.
    EXPECT_FLOAT_EQ(picker->Crosshair()->Position().y, 67.5f);
    EXPECT_EQ(picker->FieldUploads(), 1);
}

TEST_F(ColorPickerTest, TypingEightDigitsSetsTheColourAndTheStripAndOtherTextChangesNothing)
{
    std::shared_ptr<ColorPicker> picker = OpenOn(Color::white());
    picker->HexColor()->TypeTo("00ff00ff");
    EXPECT_EQ(picker->HueSlider()->ScrollIndex(), 120);
    ExpectColor(picker->Color(), Color(0, 1, 0, 1));
    EXPECT_EQ(picker->HexColor()->Text(), "00FF00FF");
    EXPECT_EQ(picker->FieldUploads(), 2) << "rebuilt for the new hue";
    EXPECT_EQ(picker->FieldTexture()->GetPixel32(184, 88), (Color32{3, 249, 3, 255}));

    for (const char* text : {"0000FF", "0000FFFF0", "XYZ0FFFF"})
    {
        SCOPED_TRACE(text);
        // The green typed above must outlast six digits, nine digits, and eight characters that
        // are not all hexadecimal.
        picker->HexColor()->SetText(text);
        picker->HexTyped();
        ExpectColor(picker->Color(), Color(0, 1, 0, 1));
    }
}

TEST_F(ColorPickerTest, TheHueStripReadsTheNewFieldAtTheCrosshairsCornerWithAlphaOne)
{
    std::shared_ptr<ColorPicker> picker = OpenOn(Color(1.0f, 0.0f, 0.0f, 0.5f));
    picker->SetColor(Color(0.5f, 0.25f, 0.25f, 0.5f)); // s 0.5, v 0.5: the corner at (93, 45)
    picker->HueSlider()->SetScrollIndex(240);
    std::vector<Color32> field;
    ColorPicker::FillColorPreview(240.0f / 360.0f, field);
    // At (93, 45) the field of hue 240 holds about (64, 64, 128). The field of the old hue would
    // give more red than blue there, which the last check rules out.
    ExpectColor(picker->Color(), ColorPicker::GetPixel(field, Vector2(93.0f, 45.0f)));
    EXPECT_FLOAT_EQ(picker->Color().a, 1.0f);
    EXPECT_GT(picker->Color().b, picker->Color().r);
}

TEST_F(ColorPickerTest, APressInTheFieldDragsTheCrosshairCentredOnThePointer)
{
    std::shared_ptr<ColorPicker> picker = OpenOn(Color::white());
    // The picker is centred: the field spans native x 114..300, y 40..130.
    const Vector2 half = picker->Crosshair()->Size() * 0.5f;
    // This is the middle of the field. A frame passes before the press, so the pointer is already
    // in place when the button goes down.
    MouseAtNative(114.0f + 93.0f, 40.0f + 45.0f);
    Frame();
    Input::ReportMouseButton(0, true);
    Frame();
    EXPECT_TRUE(picker->DraggingThumb());
    EXPECT_NEAR(picker->Crosshair()->Position().x, 93.0f - half.x, 0.3f);
    EXPECT_NEAR(picker->Crosshair()->Position().y, 45.0f - half.y, 0.3f);
    // Hue 0 at saturation and value 0.5.
    ExpectColor(picker->Color(), Color(0.5f, 0.25f, 0.25f, 1.0f), 0.01f);

    // Out of the field the drag ends; back in, it does not resume.
    MouseAtNative(60.0f, 100.0f);
    // x 60 is left of the field's edge at 114. The button stays down through both moves, so the
    // drag would resume if holding it were enough.
    Frame();
    EXPECT_FALSE(picker->DraggingThumb());
    const Color before = picker->Color();
    MouseAtNative(114.0f + 20.0f, 40.0f + 10.0f);
    Frame();
    EXPECT_FALSE(picker->DraggingThumb());
    ExpectColor(picker->Color(), before);
    Input::ReportMouseButton(0, false);
    Frame();
}

TEST_F(ColorPickerTest, OkGivesTheColourToTheButtonAndTheBackControlLeavesItAsItWas)
{
    std::shared_ptr<ColorPicker> picker = OpenOn(Color::white());
    std::vector<Color> picked;
    // The handler outlives this statement, since the click on OK below still reaches it, and it
    // writes to picked by reference.
    picker->OnColorPicked().Add([&](Color c) { picked.push_back(c); }).Release();
    picker->HexColor()->TypeTo("00FF00FF");
    ClickOn(*picker->OkButton());
    ExpectColor(sender->BackgroundColor(), Color(0, 1, 0, 1));
    ASSERT_EQ(picked.size(), 1u);
    ExpectColor(picked[0], Color(0, 1, 0, 1));
    EXPECT_NE(Top(), picker.get());

    std::shared_ptr<ColorPicker> second = OpenOn(Color(0, 0, 1, 1));
    second->HexColor()->TypeTo("FF0000FF");
    second->CancelWindow();
    Frame();
    Frame();
    EXPECT_NE(Top(), second.get());
    // sender is the second picker's button by now, and the typed red was not handed to it.
    ExpectColor(sender->BackgroundColor(), Color(0, 0, 1, 1));
}

} // namespace
} // namespace km
