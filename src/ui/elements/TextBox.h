#pragma once

#include "engine/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "ui/elements/NumericMode.h"
#include "ui/elements/Panel.h"

#include <cstdint>
#include <memory>
#include <string>

namespace km {

class KorvanmereFont;
class TextCursor;

// The one-line text input of the game (names, save names, amounts,
// settings values). It shows the typed text in the input colour, or a grey
// hint while the text is empty, with a blinking cursor, and, while the
// platform's input method composes characters, the composition in place
// over a blue mark. Keys and characters come from what the UI root
// recorded this frame (LastKeyCode, LastCharacterTyped); Return is left to
// the window that owns the box. A box that is not read-only is registered
// with the on-screen keyboard from construction until Dispose.
//
// Text is UTF-8; positions and lengths count characters (code points).
// Numbers are read in one fixed culture: minus '-', decimal separator '.'.
// Unless FixedSize, the box resizes itself to its text (width in its font
// at scale 1, one line high) when a typed character changes the length.
// Characters past MaxCharacters, characters a numeric mode refuses and
// keys at the ends of the text are ignored without a message. Main thread
// only.
class TextBox : public Panel
{
public:
    static constexpr int32_t defaultMaxCharacters = 31;
    static constexpr char32_t minus = U'-';
    static constexpr char32_t dot = U'.';
    static constexpr Color defaultHintColor{0.7f, 0.7f, 0.7f, 0.8f};
    // The colour of the composition mark.
    static constexpr Color compositionColor{0.0f, 0.0f, 1.0f, 1.0f};

    // With the UI root's default font when none is given.
    explicit TextBox(std::shared_ptr<KorvanmereFont> font = nullptr);
    ~TextBox() override;

    // --- text ---
    const std::string& Text() const { return text; }
    // Stores the text as it is (neither cut to MaxCharacters nor resizing
    // the box) and puts the cursor at its end.
    void SetText(std::string value);
    const std::string& DefaultText() const { return defaultText; }
    void SetDefaultText(std::string value) { defaultText = std::move(value); }
    // The text; when empty the hint; else "".
    std::string ResultText() const;
    // Characters in the text.
    int32_t TextLength() const { return static_cast<int32_t>(codes.size()); }

    // --- settings ---
    int32_t MaxCharacters() const { return maxCharacters; }
    // Also recomputes MaxSize.
    void SetMaxCharacters(int32_t value);
    const std::shared_ptr<KorvanmereFont>& Font() const { return font; }
    // Also recomputes MaxSize.
    void SetFont(std::shared_ptr<KorvanmereFont> value);
    const Color& DefaultTextColor() const { return defaultTextColor; }
    void SetDefaultTextColor(const Color& value) { defaultTextColor = value; }
    // Inset of the text from the top-left corner, in units, across and down.
    int32_t TextOffset() const { return textOffset; }
    void SetTextOffset(int32_t value) { textOffset = value; }
    // The size MaxCharacters of the font's widest glyph need.
    Vector2 MaxSize() const { return maxSize; }
    void SetMaxSize(Vector2 value) { maxSize = value; }
    bool FixedSize() const { return fixedSize; }
    void SetFixedSize(bool value) { fixedSize = value; }
    bool ReadOnly() const { return readOnly; }
    void SetReadOnly(bool value) { readOnly = value; }
    bool Numeric() const { return numeric; }
    void SetNumeric(bool value) { numeric = value; }
    km::NumericMode NumericMode() const { return numericMode; }
    void SetNumericMode(km::NumericMode value) { numericMode = value; }
    bool UpperOnly() const { return upperOnly; }
    void SetUpperOnly(bool value) { upperOnly = value; }
    // Not used by the box: an input dialog's width in place of its own (0 none).
    int32_t WidthOverride() const { return widthOverride; }
    void SetWidthOverride(int32_t value) { widthOverride = value; }

    // --- cursor and composition ---
    TextCursor& Cursor() const { return *textCursor; }
    // The character index the next character goes before (0 to TextLength).
    int32_t CursorPosition() const { return cursorPosition; }
    // Puts the cursor before character `position` (clamped), shows it and
    // restarts its blink.
    void SetCursorPosition(int32_t position);
    // An input method is composing: the platform reports a composition.
    bool IMECompositionInProgress() const;
    // The text with the composition at the cursor, drawn instead of the
    // text while not empty.
    const std::string& TextComposition() const { return textComposition; }
    Panel& CompositionPanel() const { return *compositionPanel; }

    // Types until the text reads `value`, as keys would: Backspace from the
    // end over what differs, then the rest character by character, so that
    // MaxCharacters, the numeric mode and OnType hold (the on-screen
    // keyboard's field types this way).
    void TypeTo(std::string_view value);

    // --- per frame ---
    // The panel (the cursor blinks), then, unless read-only or waiting for
    // the focus: the control keys, the typed character and the composition
    // (not while the on-screen keyboard's manager types into the boxes).
    void Update() override;
    // The panel, then the text, the composition or the hint.
    void Draw() override;
    // Unregisters the box from the on-screen keyboard.
    void Dispose() override;

    // Raised after a typed character is inserted and after Backspace or
    // Delete removes one.
    Event<> OnType;

protected:
    virtual void RaiseOnTypeHandler();

private:
    static bool IMESelected();
    Vector2 TextSize(std::string_view value) const;
    void ComputeMaxSize();
    void StoreCodes();
    bool ControlKeys(int32_t key);
    void CharacterInput(int32_t key, char32_t character);
    void InlineComposition();
    void InsertComposition();
    void MoveCursorLeft() { SetCursorPosition(cursorPosition - 1); }
    void MoveCursorRight() { SetCursorPosition(cursorPosition + 1); }

    int32_t maxCharacters = defaultMaxCharacters;
    int32_t cursorPosition = 0;
    int32_t widthOverride = 0;
    std::shared_ptr<KorvanmereFont> font;
    std::shared_ptr<TextCursor> textCursor;
    std::string text;
    std::u32string codes; // the text's characters
    std::string defaultText;
    Color defaultTextColor = defaultHintColor;
    int32_t lastStringLength = 0;
    int32_t textOffset = 0;
    Vector2 maxSize;
    bool readOnly = false;
    bool numeric = false;
    km::NumericMode numericMode = km::NumericMode::Natural;
    bool upperOnly = false;
    bool fixedSize = false;
    bool previousSDFState = false;
    std::string curCompositionString;
    Vector2 curCompositionSize;
    std::string textComposition;
    Vector2 cursorControlPos;
    std::shared_ptr<Panel> compositionPanel;
    bool prevIMESelected = false;
    bool registered = false;
};

} // namespace km
