#pragma once

#include "classic_data/text/TextFile.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "ui/elements/BaseScreenComponent.h"
#include "ui/elements/HorizontalAlignment.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace km {

class KorvanmereFont;
class TextLabel;

// Formatted text (classic text tokens) laid out as runs: one TextLabel per
// text token, placed by a layout cursor that moves right after each run and
// down at each new line. Text, highlight, question and answer tokens take
// their four colours; new-line, left-justify, centre and position codes
// move the cursor, a position without an x jumping to the next tab stop
// (every 35 units on a line). The element then takes the size of what it
// laid out, its height capped at MaxTextHeight when one is set, and keeps
// the uncapped measure in ActualTextHeight so that an owner can add a
// scroll bar. It draws its background, then each run (a run's own enabled
// flag decides whether it shows).
//
// Units are native, from the element's top-left corner. A line advances by
// the height of the line's last run; each JustifyLeft (or Nothing) code
// also adds one line height to the measured height. Style settings apply
// to the runs added afterwards. Codes it does not lay out are logged and
// skipped. Main thread only.
class MultiFormatTextLabel : public BaseScreenComponent
{
public:
    static constexpr int32_t tabWidth = 35;
    static constexpr int32_t minTextureDimLimit = 8;
    static constexpr const char* unknownTokenMessage = "MultilineTextLabel: Unknown formatting token: ";

    MultiFormatTextLabel();
    ~MultiFormatTextLabel() override;

    // --- style (for runs added afterwards) ---
    // The font of new runs; reading it while none is set stores the UI
    // root's default font. Token layout passes the stored font as it is, so
    // runs of a label whose font was never set or read take the default
    // font themselves.
    const std::shared_ptr<KorvanmereFont>& Font();
    void SetFont(std::shared_ptr<KorvanmereFont> value) { font = std::move(value); }
    bool WrapText() const { return wrapText; }
    void SetWrapText(bool value) { wrapText = value; }
    bool WrapWords() const { return wrapWords; }
    void SetWrapWords(bool value) { wrapWords = value; }
    // The maximum width of each run when positive.
    int32_t MaxTextWidth() const { return maxTextWidth; }
    void SetMaxTextWidth(int32_t value) { maxTextWidth = value; }
    // When positive, a run that would reach past this many units from the
    // element's left edge wraps by words at that edge, so that no line
    // grows wider; runs that fit keep one line as wide as their text.
    int32_t FitWidth() const { return fitWidth; }
    void SetFitWidth(int32_t value) { fitWidth = value; }
    // The element's height limit when positive.
    int32_t MaxTextHeight() const { return maxTextHeight; }
    void SetMaxTextHeight(int32_t value) { maxTextHeight = value; }
    float TextScale() const { return textScale; }
    void SetTextScale(float value) { textScale = value; }
    // Extra units between lines.
    int32_t ExtraLeading() const { return rowLeading; }
    void SetExtraLeading(int32_t value) { SetRowLeading(value); }
    virtual void SetRowLeading(int32_t amount) { rowLeading = amount; }
    Vector2 ShadowPosition() const { return shadowPosition; }
    void SetShadowPosition(Vector2 value) { shadowPosition = value; }
    const Color& TextColor() const { return textColor; }
    void SetTextColor(const Color& value) { textColor = value; }
    const Color& HighlightColor() const { return highlightColor; }
    void SetHighlightColor(const Color& value) { highlightColor = value; }
    const Color& ShadowColor() const { return shadowColor; }
    void SetShadowColor(const Color& value) { shadowColor = value; }
    // Given to every new run when not None.
    km::HorizontalAlignment TextAlignment() const { return textAlignment; }
    void SetTextAlignment(km::HorizontalAlignment value) { textAlignment = value; }
    // Never below 8.
    int32_t MinTextureDimTextLabel() const { return minTextureDimTextLabel; }
    void SetMinTextureDimTextLabel(int32_t value);

    // --- the layout ---
    // The full height of the laid-out text, never capped.
    int32_t ActualTextHeight() const { return actualTextHeight; }
    // The number of runs (not of lines).
    int32_t LineCount() const { return static_cast<int32_t>(labels.size()); }
    const std::vector<std::shared_ptr<TextLabel>>& TextLabels() const { return labels; }
    // ExtraLeading plus the last run's height per laid-out line.
    int32_t LineHeight() const;

    // The lines a run of `text` that starts a line takes: the text itself
    // when it fits within FitWidth (or none is set), else the lines it wraps
    // into there. Measured in this element's font, scale and text scale.
    std::vector<std::string> RunLines(const std::string& text);
    // Lays the tokens out afresh.
    virtual void SetText(const std::vector<TextFile::Token>& tokens);
    // Appends each line of a text resource as a run in Font and the default
    // text colour, each followed by a new line; neither clears nor resizes.
    virtual void SetText(std::string_view textResource);
    // One run at the layout cursor; the cursor moves past it.
    std::shared_ptr<TextLabel> AddTextLabel(const std::string& text, std::shared_ptr<KorvanmereFont> runFont,
                                            const Color& color);
    // The cursor to the start of the next line.
    void NewLine();
    // Forgets the runs, the extent, the cursor, the tab stops, the last run
    // and its measure; the element keeps its size.
    void Clear();

    // (the laid-out width, height)
    void ResizeY(float height);
    // Copies this element's restricted render area into every run.
    void UpdateRestrictedRenderArea();
    // Moves every run down by `amount` units (up when negative).
    void ChangeScrollPosition(int32_t amount);

    // Background, then each run.
    void Draw() override;

private:
    // Wraps `run` by words at the fit width when it reaches past it from `x`.
    void FitRun(TextLabel& run, int32_t x) const;

    std::shared_ptr<KorvanmereFont> font;
    float textScale = 1.0f;
    int32_t rowLeading = 0;
    Vector2 shadowPosition;
    Color textColor;
    Color highlightColor;
    Color shadowColor;
    km::HorizontalAlignment textAlignment = km::HorizontalAlignment::None;
    std::vector<std::shared_ptr<TextLabel>> labels;
    std::shared_ptr<TextLabel> lastLabel;
    int32_t totalWidth = 0;
    int32_t totalHeight = 0;
    int32_t cursorX = 0;
    int32_t cursorY = 0;
    int32_t tabStop = 0;
    bool wrapText = false;
    bool wrapWords = false;
    int32_t maxTextWidth = 0;
    int32_t fitWidth = 0;
    int32_t maxTextHeight = 0;
    int32_t actualTextHeight = 0;
    int32_t minTextureDimTextLabel = minTextureDimLimit;
};

} // namespace km
