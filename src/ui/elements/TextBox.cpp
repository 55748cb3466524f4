/*
 * Edits one line of text held in two forms: codes, where edits are made by character index, and
 * text, the encoded string that is measured and drawn. Each frame Update offers the key to
 * ControlKeys and then passes typed characters to CharacterInput, which filters and inserts them
 * at cursorPosition. While an input method composes, InlineComposition shows a preview without
 * touching codes, and InsertComposition later commits it. After an edit, StoreCodes must run
 * before the cursor moves, since SetCursorPosition measures text.
 */
#include "ui/elements/TextBox.h"

#include "engine/Log.h"
#include "engine/Unicode.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "ui/elements/InvariantCase.h"
#include "ui/elements/TextCursor.h"
#include "ui/elements/TouchscreenKeyboardManager.h"
#include "ui/fonts/KorvanmereFont.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/root/TypedCharacters.h"

#include <algorithm>

namespace km {

namespace {

constexpr int32_t Key(KeyCode key) { return static_cast<int32_t>(key); }

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

} // namespace

TextBox::TextBox(std::shared_ptr<KorvanmereFont> boxFont)
    : textCursor(std::make_shared<TextCursor>()), compositionPanel(std::make_shared<Panel>())
{
    compositionPanel->SetBackgroundColor(compositionColor);
    compositionPanel->SetEnabled(false);
    // The font has to be in place before the sizing calls and the SDF query below, which all read
    // it.
    font = boxFont ? std::move(boxFont) : KorvanmereUI::DefaultFont();
    Components().Add(textCursor);
    ComputeMaxSize();
    if (!fixedSize)
        SetSize(TextSize(text));
    // Starting from the font's real state spares the first Update a needless cursor placement.
    previousSDFState = font->IsSDFCapable();
    Components().Add(compositionPanel);
    if (!readOnly)
    {
        TouchscreenKeyboardManager::RegisterTextbox(this);
        registered = true;
        Log::Message("Registering Textbox " + Name());
    }
}

TextBox::~TextBox()
{
    // A box destroyed without Dispose leaves the register all the same.
    if (registered)
        TouchscreenKeyboardManager::UnregisterTextbox(this);
}

void TextBox::Dispose()
{
    Panel::Dispose();
    TouchscreenKeyboardManager::UnregisterTextbox(this);
    registered = false;
    Log::Message("Unregistering Textbox " + Name());
}

// ------------------------------------------------------------ settings

void TextBox::SetText(std::string value)
{
    // The value is stored as given: the length limit and numeric filter of CharacterInput do not
    // apply, and OnType is not raised. TypeTo is the route that goes through both.
    text = std::move(value);
    codes = Unicode::CodePoints(text);
    SetCursorPosition(TextLength());
}

std::string TextBox::ResultText() const
{
    if (!text.empty())
        return text;
    return defaultText;
}

void TextBox::SetMaxCharacters(int32_t value)
{
    maxCharacters = value;
    ComputeMaxSize();
}

void TextBox::SetFont(std::shared_ptr<KorvanmereFont> value)
{
    font = std::move(value);
    ComputeMaxSize();
}

Vector2 TextBox::TextSize(std::string_view value) const
{
    if (!font)
        return Vector2();
    return Vector2(font->CalculateTextWidth(value, Vector2(1.0f, 1.0f)), static_cast<float>(font->GlyphHeight()));
}

void TextBox::ComputeMaxSize()
{
    if (!font)
        return;
    // Reserves room for the worst case, maxCharacters copies of the widest glyph among codes 0 to
    // 127. With a widest glyph of 6, spacing 1 and 10 characters that is 70 units. It depends on
    // both font and limit, so both setters call it again.
    int32_t widest = 0;
    for (int32_t code = 0; code < 128; ++code)
        if (font->HasGlyph(code))
            widest = std::max(widest, font->GetGlyph(code).width);
    maxSize = Vector2((font->GlyphSpacing() + static_cast<float>(widest)) * static_cast<float>(maxCharacters),
                      static_cast<float>(font->GlyphHeight()));
}

void TextBox::StoreCodes() { text = Unicode::FromCodePoints(codes); }

void TextBox::RaiseOnTypeHandler() { OnType.Raise(); }

// -------------------------------------------------------------- cursor

void TextBox::SetCursorPosition(int32_t position)
{
    cursorPosition = std::clamp(position, 0, TextLength());
    float x = 0.0f;
    if (font && font->IsSDFCapable())
    {
        x = font->CalculateTextWidth(text, LocalScale(), 0, cursorPosition);
    }
    else
    {
        // Drops the spacing after the last glyph before adding the inset: a measured width of 18
        // with spacing 1 and textOffset 2 puts the cursor at 19. At position 0 there is no spacing
        // to drop.
        if (font && cursorPosition > 0)
            x = font->CalculateTextWidth(text, LocalScale(), 0, cursorPosition) - font->GlyphSpacing();
        x += static_cast<float>(textOffset);
    }
    const Vector2 at(x, static_cast<float>(textOffset));
    textCursor->SetPosition(at);
    textCursor->BlinkOn();
    // Remembers the spot without the composition's width, because InlineComposition places its
    // panel there while the cursor itself stands behind the composed text.
    cursorControlPos = at;
    textCursor->SetPosition(Vector2(at.x + curCompositionSize.x, at.y));
}

bool TextBox::IMESelected()
{
    // The platform reports a composition only while an input method composes.
    return Input::imeCompositionMode() != IMECompositionMode::Off && !Input::compositionString().empty();
}

// The platform state is shared by all boxes, but curCompositionString is this box's own copy,
// filled by InlineComposition. Until that has run for a composition, the box does not count as
// composing.
bool TextBox::IMECompositionInProgress() const { return IMESelected() && !curCompositionString.empty(); }

// ------------------------------------------------------------ per frame

void TextBox::Update()
{
    if (!Enabled())
        return;
    Panel::Update();
    if (readOnly || (UseFocus() && !HasFocus()))
        return;

    const bool sdf = font->IsSDFCapable();
    // The two kinds of font place the cursor by different rules, so a switch needs a new position
    // even though the index stays the same.
    if (sdf != previousSDFState)
    {
        SetCursorPosition(cursorPosition);
        previousSDFState = sdf;
    }

    if (IMECompositionInProgress())
    {
        const Rect mark = compositionPanel->Rectangle();
        // Puts the input method's window two glyph heights below the composition's top: top 50,
        // scale 2 and glyph height 7 give 50 + 28 = 78.
        Input::SetCompositionCursorPos(
            Vector2(mark.x, mark.y + LocalScale().y * static_cast<float>(font->GlyphHeight()) * 2.0f));
    }

    const bool imeSelected = IMESelected();
    // The composition has just ended. Its size must be zero before SetCursorPosition runs, or the
    // cursor would stay shifted by the old width.
    if (!imeSelected && prevIMESelected)
    {
        textComposition.clear();
        curCompositionSize = Vector2();
        compositionPanel->SetEnabled(false);
        SetCursorPosition(cursorPosition);
    }

    // With the on-screen keyboard the boxes take characters and Enter only from its field.
    if (TouchscreenKeyboardManager::Instance())
        return;

    const KorvanmereUI* root = KorvanmereUI::Current();
    const int32_t key = root ? root->LastKeyCode() : 0;
    const char32_t character = root ? root->LastCharacterTyped() : 0;
    const bool enter = key == Key(KeyCode::Return) || key == Key(KeyCode::KeypadEnter);
    if (!enter)
    {
        // A key consumed here ends the frame's input, so a character reported along with it is not
        // inserted.
        if (ControlKeys(key))
            return;
        // The frame's earlier characters first (a slow frame can get two
        // presses); the last is the root's own.
        const std::vector<TypedCharacters::Entry>& typed = TypedCharacters::ThisFrame();
        // The loop stops short of the last entry, which the call below handles. For typed a and b
        // with b as the root's character, the loop inserts a and the call inserts b, so nothing is
        // entered twice.
        if (character != 0 && typed.size() > 1 && typed.back().character == character)
            for (size_t i = 0; i + 1 < typed.size(); ++i)
                if (typed[i].character >= U' ') // never Return's or another control character
                    CharacterInput(typed[i].key, typed[i].character);
        CharacterInput(key, character);
        if (imeSelected)
            InlineComposition();
        prevIMESelected = imeSelected;
    }
    else if (IMECompositionInProgress())
    {
        // Enter is never inserted as a character; its one effect here is to commit a running
        // composition.
        InsertComposition();
    }
}

bool TextBox::ControlKeys(int32_t key)
{
    // While composing, editing keys are left to the input method and must not alter the committed
    // text.
    if (key == 0 || IMECompositionInProgress())
        return false;
    switch (static_cast<KeyCode>(key))
    {
    case KeyCode::Backspace:
        if (cursorPosition > 0)
        {
            // With codes "abc" and the cursor at 2 this removes b and leaves "ac" with the cursor
            // at 1. At position 0 nothing changes, yet the key still counts as consumed.
            codes.erase(static_cast<size_t>(cursorPosition - 1), 1);
            StoreCodes();
            MoveCursorLeft();
            RaiseOnTypeHandler();
        }
        return true;
    case KeyCode::Delete:
        if (cursorPosition < TextLength())
        {
            codes.erase(static_cast<size_t>(cursorPosition), 1);
            StoreCodes();
            RaiseOnTypeHandler();
        }
        return true;
    case KeyCode::RightArrow:
        MoveCursorRight();
        return true;
    case KeyCode::LeftArrow:
        MoveCursorLeft();
        return true;
    case KeyCode::Home:
        SetCursorPosition(0);
        return true;
    case KeyCode::End:
        SetCursorPosition(TextLength());
        return true;
    case KeyCode::Escape:
        return true;
    default:
        return false;
    }
}

void TextBox::TypeTo(std::string_view value)
{
    const std::u32string wanted = Unicode::CodePoints(value);
    const auto [mismatch, unused] = std::mismatch(codes.begin(), codes.end(), wanted.begin(), wanted.end());
    (void)unused;
    // The count is taken before any Backspace, because erasing from codes invalidates the
    // iterator. Going from "abcd" to "abxy" keeps 2, removes 2 and types x and y, so OnType is
    // raised as for real typing. Characters the filters refuse are missing from the result.
    const auto kept = static_cast<int32_t>(mismatch - codes.begin());
    SetCursorPosition(TextLength());
    for (int32_t removals = TextLength() - kept; removals > 0; --removals)
        ControlKeys(Key(KeyCode::Backspace));
    for (size_t i = static_cast<size_t>(kept); i < wanted.size(); ++i)
        CharacterInput(0, wanted[i]);
}

void TextBox::CharacterInput(int32_t key, char32_t character)
{
    if (character == 0)
        return;
    if (IMECompositionInProgress())
    {
        // A character that arrives during a composition commits it and is itself dropped.
        InsertComposition();
        return;
    }
    if (TextLength() >= maxCharacters)
        return;

    // Digits pass in every numeric mode. A minus needs a signed mode, cursor position 0 and no
    // minus already in front; a dot needs Float mode and no earlier dot, so "1.5" refuses a second
    // one.
    if (numeric && !IsDigit(character))
    {
        const bool signed_ = numericMode == km::NumericMode::Integer || numericMode == km::NumericMode::Float;
        if (character == minus && signed_)
        {
            if (cursorPosition != 0 || (!codes.empty() && codes.front() == minus))
                return;
        }
        else if (character == dot && numericMode == km::NumericMode::Float)
        {
            if (codes.find(dot) != std::u32string::npos)
                return;
        }
        else if (numericMode == km::NumericMode::Natural && key >= Key(KeyCode::Alpha0) && key <= Key(KeyCode::Alpha9))
        {
            // Layouts whose number row types other characters still enter digits.
            character = U'0' + static_cast<char32_t>(key - Key(KeyCode::Alpha0));
        }
        else
        {
            return;
        }
    }
    if (upperOnly)
        character = ToUpperInvariant(character);

    codes.insert(codes.begin() + cursorPosition, character);
    StoreCodes();
    MoveCursorRight();
    // Raised after text and cursor are both updated, so handlers read the finished state.
    RaiseOnTypeHandler();

    if (TextLength() != lastStringLength)
    {
        if (!fixedSize)
            SetSize(TextSize(text));
        lastStringLength = TextLength();
    }
}

void TextBox::InlineComposition()
{
    curCompositionString = Input::compositionString();
    curCompositionSize = TextSize(curCompositionString);
    if (!curCompositionString.empty())
    {
        std::u32string composed = codes;
        const std::u32string inserted = Unicode::CodePoints(curCompositionString);
        // Works on a copy: codes "abcd" with the cursor at 2 and composition "xy" previews as
        // "abxycd", while codes stays "abcd".
        composed.insert(static_cast<size_t>(cursorPosition), inserted);
        textComposition = Unicode::FromCodePoints(composed);
        compositionPanel->SetEnabled(true);
    }
    else
    {
        textComposition.clear();
        curCompositionSize = Vector2();
        compositionPanel->SetEnabled(false);
    }
    if (!fixedSize)
        SetSize(TextSize(textComposition));
    // Needs the new curCompositionSize from above, and sets the cursorControlPos that the panel
    // takes on the next line.
    SetCursorPosition(cursorPosition);
    compositionPanel->SetPosition(cursorControlPos);
    compositionPanel->SetSize(curCompositionSize);
}

void TextBox::InsertComposition()
{
    const std::u32string inserted = Unicode::CodePoints(curCompositionString);
    codes.insert(static_cast<size_t>(cursorPosition), inserted);
    // Cuts from the end after inserting. With a limit of 5, "abcd", the cursor at 2 and "xyz" give
    // "abxyzcd", then "abxyz" with the cursor at 5. A negative limit skips the cut.
    if (maxCharacters >= 0 && TextLength() > maxCharacters)
        codes.resize(static_cast<size_t>(maxCharacters));
    StoreCodes();
    if (!fixedSize)
        SetSize(TextSize(textComposition));
    SetCursorPosition(cursorPosition + static_cast<int32_t>(inserted.size()));
}

// ---------------------------------------------------------------- draw

void TextBox::Draw()
{
    if (!Enabled())
        return;
    Panel::Draw();
    // Seen from the next drawing on: the children are drawn already.
    textCursor->SetEnabled(!readOnly && (!UseFocus() || HasFocus()));

    // A running composition hides the committed text, since it already contains it; the default
    // text appears only when both are empty.
    const std::string* shown = nullptr;
    Color color = KorvanmereUI::KorvanmereDefaultInputTextColor;
    if (!textComposition.empty())
        shown = &textComposition;
    else if (!text.empty())
        shown = &text;
    else if (!defaultText.empty())
    {
        shown = &defaultText;
        color = defaultTextColor;
    }
    if (!shown)
        return;
    const Rect rect = Rectangle();
    const Vector2 scale = LocalScale();
    const float inset = static_cast<float>(textOffset);
    // The inset grows with the scale: left edge 100, scale 2 and inset 2 start the text at 104.
    font->DrawText(*shown, Vector2(rect.x + scale.x * inset, rect.y + scale.y * inset), scale, color);
}

} // namespace km
