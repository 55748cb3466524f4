/*
 * Checks how a label turns a list of formatting tokens, or a plain text resource, into positioned
 * text runs. Each test builds tokens with the two helpers, hands them to SetText and reads back
 * the runs, the label size and the line measures. Because the fixture's fonts are uniform, every
 * expected position can be worked out by hand from character counts and line heights. Settings
 * such as wrapping, leading or the highlight colour are made before SetText, since the layout
 * happens there.
 */
#include "../TextFixture.h"

#include "fixtures/LogCapture.h"
#include "ui/elements/MultiFormatTextLabel.h"
#include "ui/elements/TextLabel.h"

#include <vector>

namespace km {
namespace {

using Formatting = TextFile::Formatting;
using Token = TextFile::Token;

// The kind selects the colour of the run; the position fields stay zero because text follows
// wherever the layout has got to.
Token Text(const std::string& text, Formatting kind = Formatting::Text) { return Token(kind, text, 0, 0); }
// The x matters for PositionPrefix: zero asks for the next tab stop, any other value here is the
// target itself.
Token Code(Formatting code, int32_t x = 0) { return Token(code, "", x, 0); }

// Runs are 4 units a character and 7 high (the uniform fonts).
class MultiFormatTextLabelTest : public fixtures::TextFixture
{
protected:
    // Collects the runs in token order, so a whole layout can be compared in one expectation.
    static std::vector<Vector2> Positions(const MultiFormatTextLabel& label)
    {
        std::vector<Vector2> at;
        for (const auto& run : label.TextLabels())
            at.push_back(run->Position());
        return at;
    }
};

TEST_F(MultiFormatTextLabelTest, PositionsJumpToTheirXOrTheNextTabStopAndANewLineRestartsTheStops)
{
    MultiFormatTextLabel label;
    label.SetText({Text("A"), Code(Formatting::PositionPrefix), Text("B"), Code(Formatting::PositionPrefix), Text("C"),
                   Code(Formatting::NewLine), Code(Formatting::PositionPrefix), Text("D"),
                   Code(Formatting::PositionPrefix, 100), Text("E"), Text("F")});
    // Tab stops lie 35 units apart, so B lands on 35 and C on 70. After the new line the first
    // stop is 35 again for D, the explicit x puts E at 100, and F follows straight after E's
    // single 4-unit character at 104.
    EXPECT_EQ(Positions(label), (std::vector<Vector2>{{0, 0}, {35, 0}, {70, 0}, {35, 7}, {100, 7}, {104, 7}}));
    // Equals the number of runs, A to F, and not the two rows they occupy.
    EXPECT_EQ(label.LineCount(), 6);
    // The width reaches the right edge of F, 104 + 4, and the height is two rows of 7.
    EXPECT_EQ(label.Size(), Vector2(108, 14));
}

// A fit width of 44 units holds 9 characters and their spacing: a longer
// run wraps by words there (a centred one centres each of its lines), a
// shorter one keeps its own width, and RunLines tells the lines before any
// layout.
TEST_F(MultiFormatTextLabelTest, ARunWiderThanTheFitWidthWrapsByWordsThereAndACentredOneCentresItsLines)
{
    MultiFormatTextLabel label;
    label.SetFitWidth(44);
    // RunLines takes the fit width into account but creates no runs, so it can be asked before
    // SetText. The space at the break belongs to neither line.
    EXPECT_EQ(label.RunLines("aaaa bbbb cccc"), (std::vector<std::string>{"aaaa bbbb", "cccc"}));
    EXPECT_EQ(label.RunLines("short"), (std::vector<std::string>{"short"}));
    label.SetText({Text("aaaa bbbb cccc"), Code(Formatting::JustifyCenter), Text("short")});
    const auto& runs = label.TextLabels();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0]->NumTextLines(), 2);
    EXPECT_EQ(runs[0]->TextWidth(), 44);
    EXPECT_EQ(runs[0]->HorizontalTextAlignment(), TextLabel::HorizontalTextAlignmentSetting::Center);
    // The centre code also ends the row. The next run starts below the full height of the wrapped
    // one, 2 lines * 7 = 14.
    EXPECT_EQ(runs[1]->Position(), Vector2(0, 14)) << "below both lines";
    EXPECT_EQ(runs[1]->NumTextLines(), 1);
    // Five characters of 4 units: a run that fits is not widened to the fit width.
    EXPECT_EQ(runs[1]->TextWidth(), 20);
    EXPECT_EQ(label.Size().x, 44.0f);
}

TEST_F(MultiFormatTextLabelTest, TokenKindsTakeTheirColoursAndACentreCodeCentresTheRunBeforeIt)
{
    MultiFormatTextLabel label;
    label.SetHighlightColor(Color::red());
    label.SetText({Text("Title"), Code(Formatting::JustifyCenter), Text("a"), Text("b", Formatting::TextHighlight),
                   Text("c", Formatting::TextQuestion), Text("d", Formatting::TextAnswer)});
    const auto& runs = label.TextLabels();
    ASSERT_EQ(runs.size(), 5u);
    // A centre code works backwards: it changes the run already laid out, and "a" after it stays
    // unaligned on the next row.
    EXPECT_EQ(runs[0]->HorizontalAlignment(), HorizontalAlignment::Center);
    EXPECT_EQ(runs[1]->Position(), Vector2(0, 7));
    EXPECT_EQ(runs[1]->HorizontalAlignment(), HorizontalAlignment::None);
    // In run order: the title and "a" are plain text, then come highlight, question and answer.
    // Only the highlight colour is set on the label here.
    const Color expected[] = {KorvanmereUI::KorvanmereDefaultTextColor, KorvanmereUI::KorvanmereDefaultTextColor,
                              Color::red(), KorvanmereUI::KorvanmereQuestionTextColor,
                              KorvanmereUI::KorvanmereAnswerTextColor};
    for (size_t i = 0; i < runs.size(); ++i)
    {
        EXPECT_EQ(runs[i]->TextColor(), expected[i]) << i;
        EXPECT_EQ(runs[i]->ShadowColor(), KorvanmereUI::KorvanmereDefaultShadowColor) << i;
        EXPECT_EQ(runs[i]->ShadowPosition(), KorvanmereUI::KorvanmereDefaultShadowPos) << i;
    }
}

TEST_F(MultiFormatTextLabelTest, LeftJustifiedLinesCountAnExtraLineAndTheCapLeavesTheActualHeight)
{
    struct Case
    {
        const char* what;
        Formatting after; // the code after each of two one-line runs
        int32_t leading;
        int32_t height;
        int32_t actual;
    };
    // Two new lines give 2 * 7 = 14, while justify left and nothing count one line more, 21. The
    // actual height is a further 7 above the size in every case. A leading of 2 is added once for
    // each of the two codes: 21 + 4 = 25 and 28 + 4 = 32.
    for (const Case& c : {Case{"justify left", Formatting::JustifyLeft, 0, 21, 28},
                          Case{"nothing", Formatting::Nothing, 0, 21, 28},
                          Case{"new line", Formatting::NewLine, 0, 14, 21},
                          Case{"justify left with leading", Formatting::JustifyLeft, 2, 25, 32}})
    {
        MultiFormatTextLabel label;
        label.SetExtraLeading(c.leading);
        label.SetText({Text("one"), Code(c.after), Text("two"), Code(c.after)});
        EXPECT_EQ(label.Size().y, static_cast<float>(c.height)) << c.what;
        EXPECT_EQ(label.ActualTextHeight(), c.actual) << c.what;
        EXPECT_EQ(label.LineHeight(), 7 + c.leading) << c.what;
    }

    MultiFormatTextLabel capped;
    capped.SetMaxTextHeight(40);
    std::vector<Token> tall;
    for (int i = 0; i < 15; ++i)
        tall.insert(tall.end(), {Text("line"), Code(Formatting::NewLine)});
    capped.SetText(tall);
    // Fifteen lines of 7 make 105, which the cap cuts to 40. The width is that of "line", 4
    // characters * 4 units.
    EXPECT_EQ(capped.Size(), Vector2(16, 40));
    // The cap does not touch this value, so the full extent of the text can still be found: 15
    // lines and the extra one.
    EXPECT_EQ(capped.ActualTextHeight(), 105 + 7);
}

TEST_F(MultiFormatTextLabelTest, ANewTextNeverStepsOrMeasuresByThePreviousTextsRuns)
{
    MultiFormatTextLabel label;
    label.SetWrapText(true);
    label.SetMaxTextWidth(12);
    // The last run wraps over three lines (21 high), and a tab stop is used.
    label.SetText({Text("A"), Code(Formatting::PositionPrefix), Text("abcdef")});
    EXPECT_EQ(label.TextLabels().back()->TextHeight(), 21);

    // Wrapping and the width limit are switched off again so that only leftovers from the previous
    // runs could disturb the next layout.
    label.SetWrapText(false);
    label.SetMaxTextWidth(0);
    label.SetText({Code(Formatting::NewLine), Text("x"), Code(Formatting::PositionPrefix), Text("y")});
    // The leading new line has no run of its own text to step by, so x stays at the top instead of
    // moving down by the old 21-unit run. The tab stops start over too, which puts y on 35.
    EXPECT_EQ(Positions(label), (std::vector<Vector2>{{0, 0}, {35, 0}}));
    EXPECT_EQ(label.Size(), Vector2(39, 7));
    EXPECT_EQ(label.ActualTextHeight(), 14);

    // The type is spelled out because bare braces could also form an empty string_view, and
    // SetText is called with one of those as well.
    label.SetText(std::vector<Token>{});
    EXPECT_EQ(label.Size(), Vector2(0, 0));
    EXPECT_EQ(label.ActualTextHeight(), 0);
    EXPECT_EQ(label.LineHeight(), 0);
}

TEST_F(MultiFormatTextLabelTest, UnknownCodesAreLoggedWithTheirNumberAndLayOutNothing)
{
    MultiFormatTextLabel label;
    // Has to exist before SetText, because the messages are written during the layout.
    fixtures::LogCapture logs;
    label.SetText({Text("a"), Code(Formatting::Color), Code(Formatting::FontPrefix), Code(Formatting::EndOfRecord),
                   Code(Formatting::InputCursorPositioner), Text("b")});
    EXPECT_TRUE(logs.Contains("MultilineTextLabel: Unknown formatting token: 256"));
    EXPECT_TRUE(logs.Contains("MultilineTextLabel: Unknown formatting token: 249"));
    EXPECT_FALSE(logs.Contains("token: 254"));
    // "b" follows directly after the 4 units of "a": the four codes between them take up neither
    // width nor height.
    EXPECT_EQ(Positions(label), (std::vector<Vector2>{{0, 0}, {4, 0}}));
}

TEST_F(MultiFormatTextLabelTest, TextResourcesAppendTheirLinesAndStyleReachesOnlyLaterRuns)
{
    MultiFormatTextLabel label;
    label.SetSize(Vector2(50, 50));
    // Both line endings are stripped, and the final one does not add an empty third run.
    label.SetText(std::string_view("one\r\ntwo\n"));
    label.SetTextColor(Color::blue()); // not for resources: they take the default colour
    label.SetMinTextureDimTextLabel(4);
    // The value is raised to a minimum of 8.
    EXPECT_EQ(label.MinTextureDimTextLabel(), 8);
    label.SetMinTextureDimTextLabel(16);
    label.SetText(std::string_view("three"));
    // Unlike a token list, a second resource keeps the existing runs and continues below them, at
    // 2 * 7 = 14.
    EXPECT_EQ(Positions(label), (std::vector<Vector2>{{0, 0}, {0, 7}, {0, 14}}));
    EXPECT_EQ(label.TextLabels()[2]->Text(), "three");
    EXPECT_EQ(label.TextLabels()[2]->TextColor(), KorvanmereUI::KorvanmereDefaultTextColor);
    // Each run keeps the dimension in force when it was created, so the later 16 does not reach
    // back to the first one.
    EXPECT_EQ(label.TextLabels()[0]->MinTextureDim(), 8);
    EXPECT_EQ(label.TextLabels()[2]->MinTextureDim(), 16);
    EXPECT_EQ(label.Size(), Vector2(50, 50)); // not resized

    label.ChangeScrollPosition(-5);
    // Scrolling shifts the runs themselves: the second moves from y 7 to 7 - 5 = 2.
    EXPECT_EQ(label.TextLabels()[1]->Position(), Vector2(0, 2));
    label.SetRestrictedRenderAreaCoordinateType(BaseScreenComponent::RestrictedRenderArea_CoordinateType::ParentCoordinates);
    label.UpdateRestrictedRenderArea();
    EXPECT_TRUE(label.TextLabels()[0]->UseRestrictedRenderArea());

    // Tokens replace the resource's runs and do resize the label, to 16 units wide for four
    // characters.
    label.SetText({Text("wide")});
    // Changes the height alone, and may make it smaller than the 7-unit line.
    label.ResizeY(3);
    EXPECT_EQ(label.Size(), Vector2(16, 3));
}

} // namespace
} // namespace km
