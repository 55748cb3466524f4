/*
 * Types into text boxes through simulated key and character events, then checks the text, cursor,
 * size, drawn quads and change events. Most boxes take input as soon as they are on the screen;
 * the read-only and focus cases show when they don't. Expected positions follow from the classic
 * font, where each test glyph takes 4 units, spacing included, and a line is 7 high. Composed text
 * goes through a separate path: it is reported to the input system, shown in place, and becomes
 * part of the text only when a key commits it.
 */
#include "../ControlsFixture.h"

#include "fixtures/LogCapture.h"
#include "fixtures/OnScreenKeyboard.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TextCursor.h"
#include "ui/elements/TouchscreenKeyboardManager.h"

#include <string>
#include <vector>

namespace km {
namespace {

// A key and the character it types (either may be missing).
struct Stroke
{
    // Both halves matter because the box decides by key and by character: a control key suppresses
    // its character, and one numeric mode reads digits from the key.
    KeyCode key = KeyCode::None;
    char32_t character = 0;
};

Stroke Char(char32_t c) { return {KeyCode::None, c}; }
Stroke KeyOnly(KeyCode k) { return {k, 0}; }

class TextBoxTest : public fixtures::ControlsFixture
{
protected:
    std::shared_ptr<TextBox> MakeBox()
    {
        auto box = Add(std::make_shared<TextBox>());
        box->SetPosition(Vector2(100, 100));
        // All boxes of a test raise the same counter, so its value belongs to one box only if the
        // test makes just one.
        box->OnType.Add([this] { ++typed; }).Release();
        return box;
    }

    static void Strokes(const std::vector<Stroke>& strokes)
    {
        for (const Stroke& s : strokes)
            Type(s.key, s.character);
    }

    int typed = 0;
};

TEST_F(TextBoxTest, NumericAndUpperCaseModesKeepOnlyWhatTheyAllow)
{
    struct Case
    {
        const char* what;
        bool numeric;
        NumericMode mode;
        bool upper;
        std::vector<Stroke> strokes;
        std::string text;
    };
    // Natural mode takes digits from the number-row key whatever character came with it, but
    // Integer mode does not. Its row runs: 5 is entered, a minus after it is refused, Home moves
    // to the front, a minus gives "-5", and the second minus, the point and the '!' on the 1 key
    // are all refused. Float accepts one leading minus and one point.
    const Case cases[] = {
        {"plain", false, NumericMode::Natural, false, {Char('a'), Char('-'), Char('.')}, "a-."},
        {"upper case", false, NumericMode::Natural, true, {Char('a'), Char(U'\u00e9'), Char('1')}, "A\u00c91"},
        {"natural refuses signs", true, NumericMode::Natural, false, {Char('-'), Char('4'), Char('.'), Char('x')},
         "4"},
        // A layout whose number row types '!' on the 1 key still enters 1.
        {"natural number row", true, NumericMode::Natural, false, {{KeyCode::Alpha1, '!'}, {KeyCode::Alpha0, U'\u00e0'}},
         "10"},
        {"integer", true, NumericMode::Integer, false,
         {Char('5'), Char('-'), KeyOnly(KeyCode::Home), Char('-'), Char('-'), Char('.'), {KeyCode::Alpha1, '!'}},
         "-5"},
        {"float", true, NumericMode::Float, false, {Char('-'), Char('1'), Char('.'), Char('5'), Char('.')}, "-1.5"},
    };
    for (const Case& c : cases)
    {
        auto box = MakeBox();
        box->SetNumeric(c.numeric);
        // The mode counts only when numeric is on: the plain row has Natural mode too and still
        // keeps "a-.".
        box->SetNumericMode(c.mode);
        box->SetUpperOnly(c.upper);
        Strokes(c.strokes);
        EXPECT_EQ(box->Text(), c.text) << c.what;
        // Taking the finished box off the screen keeps it from receiving the keys typed in later
        // cases.
        Screen().Components().Remove(box.get());
    }
}

TEST_F(TextBoxTest, ControlKeysEditAndMoveAndAreConsumedWithTheCharacterOfTheirFrame)
{
    auto box = MakeBox();
    // Setting the text leaves the cursor at its end, which is why the first Backspace removes 'd'
    // and ends at 3.
    box->SetText("abcd");
    struct Step
    {
        Stroke stroke;
        const char* text;
        int32_t cursor;
        int typed; // OnType so far
    };
    // The steps continue from each other, and the last column is a running total. Only edits that
    // change the text raise OnType: moves leave it alone, and so do Backspace at the start and
    // Delete at the end. The characters paired with Home, Backspace and Escape must vanish with
    // their keys.
    const Step steps[] = {
        {KeyOnly(KeyCode::Backspace), "abc", 2 + 1, 1},
        {KeyOnly(KeyCode::LeftArrow), "abc", 2, 1},
        {KeyOnly(KeyCode::LeftArrow), "abc", 1, 1},
        {KeyOnly(KeyCode::Delete), "ac", 1, 2},
        {{KeyCode::Home, 'z'}, "ac", 0, 2},
        {KeyOnly(KeyCode::LeftArrow), "ac", 0, 2},
        {{KeyCode::Backspace, 'z'}, "ac", 0, 2}, // at the start: nothing, and no 'z'
        {KeyOnly(KeyCode::End), "ac", 2, 2},
        {KeyOnly(KeyCode::Delete), "ac", 2, 2}, // at the end: nothing
        {KeyOnly(KeyCode::RightArrow), "ac", 2, 2},
        {{KeyCode::Escape, 'q'}, "ac", 2, 2},
        {Char('e'), "ace", 3, 3},
    };
    for (const Step& s : steps)
    {
        Type(s.stroke.key, s.stroke.character);
        EXPECT_EQ(box->Text(), s.text) << s.text << " " << s.cursor;
        EXPECT_EQ(box->CursorPosition(), s.cursor) << s.text << " " << s.cursor;
        EXPECT_EQ(typed, s.typed) << s.text << " " << s.cursor;
    }
    // Return is the window's: it types nothing.
    Type(KeyCode::Return, '\r');
    EXPECT_EQ(box->Text(), "ace");
}

// A slow frame can receive several presses: each of their characters is
// typed, in order, and no control character among them.
TEST_F(TextBoxTest, EveryCharacterOfASlowFrameIsTyped)
{
    struct Case
    {
        // All of these events are queued before a frame runs, which imitates several presses
        // arriving at once.
        std::vector<GuiEvent> frame;
        const char* text;
    };
    // The second case mixes key events with characters and has one character with no key, so
    // characters can't be matched one to one with presses. In the third, the carriage return is
    // dropped without taking the 'x' after it along.
    const Case cases[] = {
        {{GuiEvent::Character('F'), GuiEvent::Character('i')}, "abFi"},
        {{GuiEvent::Key(GuiEventType::KeyDown, KeyCode::R), GuiEvent::Character('r'),
          GuiEvent::Key(GuiEventType::KeyDown, KeyCode::S), GuiEvent::Character('s'), GuiEvent::Character('t')},
         "abrst"},
        {{GuiEvent::Character('\r'), GuiEvent::Character('x')}, "abx"},
    };
    for (const Case& c : cases)
    {
        auto box = MakeBox();
        box->SetText("ab");
        for (const GuiEvent& event : c.frame)
            GuiEvents::Post(event);
        Frame();
        Frame();
        EXPECT_EQ(box->Text(), c.text);
    }
}

TEST_F(TextBoxTest, ThirtyOneCharactersFillABoxAndTheTextSetterNeitherCutsNorResizes)
{
    auto box = MakeBox();
    EXPECT_EQ(box->MaxCharacters(), 31);
    // (spacing 1 + widest glyph 3) x 31 by 7.
    EXPECT_EQ(box->MaxSize(), Vector2(124, 7));
    // The maximum size follows the limit at once: 5 x 4 = 20 wide.
    box->SetMaxCharacters(5);
    EXPECT_EQ(box->MaxSize(), Vector2(20, 7));
    box->SetMaxCharacters(31);

    const std::string full(31, 'k');
    box->SetText(full);
    // The setter changes the text but not the box, so the width is still that of the empty box, 0.
    EXPECT_EQ(box->Size(), Vector2(0, 7)); // as made: empty
    // The box is full at 31 characters, so a typed one is refused.
    Type(U"x");
    EXPECT_EQ(box->Text(), full);
    // The limit applies to typing, not to the setter, so the text can be longer than MaxCharacters
    // and code that reads it must allow for that.
    box->SetText(std::string(40, 'k'));
    EXPECT_EQ(box->TextLength(), 40);

    // A typed character resizes the box to its text; Backspace does not.
    box->SetText("ab");
    Type(U"c");
    // Three characters of 4 units make 12. Backspace leaves "ab", but the width stays 12 until
    // another character is typed.
    EXPECT_EQ(box->Size(), Vector2(12, 7));
    Type(KeyCode::Backspace);
    EXPECT_EQ(box->Size(), Vector2(12, 7));
    // A fixed size turns off the resizing that typing would do, so 50 x 9 survives two more
    // characters.
    box->SetFixedSize(true);
    box->SetSize(Vector2(50, 9));
    Type(U"de");
    EXPECT_EQ(box->Size(), Vector2(50, 9));
}

TEST_F(TextBoxTest, TheCursorSitsAfterTheTextBeforeItAndBlinksOnRealTime)
{
    auto box = MakeBox();
    box->SetTextOffset(2);
    box->SetText("abc");
    // Classic: 3 characters of 4 units less the spacing after the last, plus the offset.
    EXPECT_EQ(box->Cursor().Position(), Vector2(13, 2));
    // With no text before it the cursor stands at the offset alone, which applies both across and
    // down.
    box->SetCursorPosition(0);
    EXPECT_EQ(box->Cursor().Position(), Vector2(2, 2));
    // A position past the end is clamped to the text length, here 3.
    box->SetCursorPosition(9);
    EXPECT_EQ(box->CursorPosition(), 3);

    TextCursor& cursor = box->Cursor();
    EXPECT_TRUE(cursor.IsBlinkOn());
    // The cursor is still on after 0.2 s and off after 0.35 s, and every further 0.35 s flips it
    // again. While off it is not drawn at all.
    Frame(0.2f);
    EXPECT_TRUE(cursor.IsBlinkOn());
    EXPECT_EQ(QuadsOf("Text cursor").size(), 1u);
    Frame(0.15f); // 0.35 s since the move
    EXPECT_FALSE(cursor.IsBlinkOn());
    EXPECT_TRUE(QuadsOf("Text cursor").empty());
    Frame(0.35f);
    EXPECT_TRUE(cursor.IsBlinkOn());
    Frame(0.35f);
    EXPECT_FALSE(cursor.IsBlinkOn());
    // The cursor is in its off phase here, so being on right afterwards shows that a move restarts
    // the blinking.
    Type(KeyCode::LeftArrow); // a move shows it at once
    EXPECT_TRUE(cursor.IsBlinkOn());
    EXPECT_EQ(cursor.Size(), Vector2(1, 6));

    // Thickness is kept within 1 to 4: 0 becomes 1 and 9 becomes 4.
    for (const auto& [given, kept] : {std::pair{0, 1}, {9, 4}, {3, 3}})
    {
        cursor.SetThickness(given);
        EXPECT_EQ(cursor.Thickness(), kept) << given;
    }
}

TEST_F(TextBoxTest, WithAScalableFontTheCursorIsTheWidthBeforeItWithoutOffsetOrSpacing)
{
    // The glyphs are registered and SDF rendering is switched on before the font is made. The
    // assertion then stops the test if the font is not scalable, as the checks below would mean
    // nothing.
    RegisterBuiltInSdf(U"abc?");
    KorvanmereCore::Settings().SetSDFFontRendering(true);
    auto font = std::make_shared<KorvanmereFont>(Assets() / "Fonts", KorvanmereFont::FontName::FONT0003);
    ASSERT_TRUE(font->IsSDFCapable());
    auto box = Add(std::make_shared<TextBox>(font));
    box->SetTextOffset(2);
    box->SetText("abc");
    // The x is exactly the measured width, with neither the offset of 2 added nor a trailing
    // spacing taken off; the y still includes the offset.
    EXPECT_FLOAT_EQ(box->Cursor().Position().x, font->CalculateTextWidth("abc", box->LocalScale()));
    EXPECT_EQ(box->Cursor().Position().y, 2.0f);
}

TEST_F(TextBoxTest, ACompositionShowsInPlaceAndReturnInsertsItCutToTheLimit)
{
    auto box = MakeBox();
    box->SetMaxCharacters(4);
    box->SetText("ab");
    Input::ReportComposition("xyz");
    Frame();
    Frame();
    EXPECT_TRUE(box->IMECompositionInProgress());
    // The limit of 4 does not cut the composition while it is only shown: five characters are
    // visible and the box is 5 x 4 = 20 wide.
    EXPECT_EQ(box->TextComposition(), "abxyz");
    EXPECT_EQ(box->Size(), Vector2(20, 7));
    Panel& mark = box->CompositionPanel();
    EXPECT_TRUE(mark.Enabled());
    // Two characters end at 2 x 4 - 1 = 7, and the mark spans the three composed ones, 12 units.
    // The cursor then stands at 5 x 4 - 1 = 19.
    EXPECT_EQ(mark.Position(), Vector2(7, 0)); // where the cursor was
    EXPECT_EQ(mark.Size(), Vector2(12, 7));
    EXPECT_EQ(box->Cursor().Position(), Vector2(19, 0)); // moved past the composition
    // The platform's composition window goes under the mark, two lines down.
    EXPECT_EQ(Input::compositionCursorPos(), Vector2(107, 114));

    // Typing while composing is taken as the composition; so is Return.
    Type(KeyCode::Return);
    // Only two places are left under the limit of 4, so 'x' and 'y' are inserted and 'z' is lost.
    // Inserting a composition does not raise OnType.
    EXPECT_EQ(box->Text(), "abxy");
    EXPECT_EQ(box->CursorPosition(), 4);
    EXPECT_EQ(typed, 0);

    // An empty report ends the composition: the mark is hidden and the cursor returns to the end
    // of the real text, 4 x 4 - 1 = 15.
    Input::ReportComposition("");
    Frame();
    Frame();
    EXPECT_EQ(box->TextComposition(), "");
    EXPECT_FALSE(box->CompositionPanel().Enabled());
    EXPECT_EQ(box->Cursor().Position(), Vector2(15, 0));

    // A character typed while composing inserts the composition too.
    box->SetMaxCharacters(31);
    Input::ReportComposition("q");
    Frame();
    Frame();
    Type(U"w");
    // The 'w' only triggers the insertion and is not typed itself.
    EXPECT_EQ(box->Text(), "abxyq");

    // With the on-screen keyboard the box neither composes nor takes
    // characters itself: its field types them (and submits).
    fixtures::SubmitOnScreenKeyboard(*ui);
    Input::ReportComposition("r");
    Frame();
    Frame();
    Type(U"s");
    // Neither the composed 'r' nor the typed 's' reaches the text.
    EXPECT_EQ(box->Text(), "abxyq");
}

TEST_F(TextBoxTest, AnEmptyBoxShowsAndYieldsItsHintAndTheTypedTextIsInTheInputColour)
{
    auto box = MakeBox();
    box->SetDefaultText("Nameless");
    // ResultText falls back to the hint while the text is empty, so callers that need to know
    // whether anything was typed should read Text.
    EXPECT_EQ(box->ResultText(), "Nameless");
    Frame();
    std::vector<GuiQuad> glyphs = QuadsOf("FONT0003.FNT atlas");
    // One quad for each letter of the hint, drawn from the box's own x in the hint colour.
    ASSERT_EQ(glyphs.size(), 8u);
    EXPECT_EQ(glyphs[0].tint, TextBox::defaultHintColor);
    EXPECT_EQ(glyphs[0].rect.x, 100.0f);

    box->SetTextOffset(2);
    Type(U"Al");
    EXPECT_EQ(box->ResultText(), "Al");
    glyphs = QuadsOf("FONT0003.FNT atlas");
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].tint, KorvanmereUI::KorvanmereDefaultInputTextColor);
    // The typed text replaces the hint and starts at 100 + 2, the box's x plus the text offset.
    EXPECT_EQ(glyphs[0].rect.x, 102.0f);

    // With the hint and the text both empty there is nothing to fall back on, so the result is
    // empty too.
    box->SetDefaultText("");
    box->SetText("");
    EXPECT_EQ(box->ResultText(), "");
}

TEST_F(TextBoxTest, AReadOnlyBoxAndOneWaitingForTheFocusIgnoreKeysAndShowNoCursor)
{
    auto readOnly = MakeBox();
    readOnly->SetReadOnly(true);
    auto focusing = MakeBox();
    focusing->SetPosition(Vector2(100, 200));
    focusing->SetUseFocus(true);
    // An empty box is 0 wide unless its size is fixed; the 40 x 9 area gives the click at (101,
    // 202) something to hit.
    focusing->SetFixedSize(true);
    focusing->SetSize(Vector2(40, 9));
    Type(U"a");
    Frame();
    EXPECT_EQ(readOnly->Text(), "");
    EXPECT_EQ(focusing->Text(), "");
    // The cursor's enabled state follows whether the box accepts keys, so it is off for the
    // read-only box and for the one without the focus.
    EXPECT_FALSE(readOnly->Cursor().Enabled());
    EXPECT_FALSE(focusing->Cursor().Enabled());

    ClickAt(101, 202); // a click gives it the focus
    EXPECT_TRUE(focusing->HasFocus());
    Type(U"b");
    EXPECT_EQ(focusing->Text(), "b");
    EXPECT_TRUE(focusing->Cursor().Enabled());
    // The read-only box stays empty throughout, even when the other box accepts the same key.
    EXPECT_EQ(readOnly->Text(), "");
}

TEST_F(TextBoxTest, ABoxIsOnTheOnScreenKeyboardsListFromItsMakingUntilDisposed)
{
    // Registration happens in the constructor, so the capture has to exist before the box does.
    fixtures::LogCapture logs;
    auto box = std::make_shared<TextBox>();
    EXPECT_TRUE(TouchscreenKeyboardManager::IsRegistered(box.get()));
    EXPECT_TRUE(logs.Contains(LogType::Log, "Registering Textbox "));
    box->Dispose();
    // The box is still alive here, so it is Dispose, not destruction, that took it off the list.
    EXPECT_FALSE(TouchscreenKeyboardManager::IsRegistered(box.get()));
    EXPECT_TRUE(logs.Contains(LogType::Log, "Unregistering Textbox "));

    // One destroyed without Dispose leaves the list too.
    const TextBox* gone = nullptr;
    {
        auto other = std::make_shared<TextBox>();
        // Only the address is kept past the box's life, to look it up afterwards; it must not be
        // dereferenced.
        gone = other.get();
    }
    EXPECT_FALSE(TouchscreenKeyboardManager::IsRegistered(gone));
}

} // namespace
} // namespace km
