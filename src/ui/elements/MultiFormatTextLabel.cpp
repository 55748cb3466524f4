/*
 * Turns text into a set of TextLabels, called runs here, each placed at a cursor that moves right
 * by the run's width and down at line ends. Tokens either add a run, move the cursor or realign
 * the last run, and the component's size is then taken from the extents measured along the way.
 * The last run added is shared between the list and lastLabel, which supplies the height for line
 * steps. Settings are copied into a run when it is created, so setting them first matters.
 */
#include "ui/elements/MultiFormatTextLabel.h"

#include "engine/Log.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"

#include <algorithm>

namespace km {

namespace {

using Formatting = TextFile::Formatting;

} // namespace

// lastLabel starts as an empty label and is never null afterwards, so LineHeight and NewLine can
// read it before any run exists.
MultiFormatTextLabel::MultiFormatTextLabel()
    : shadowPosition(KorvanmereUI::KorvanmereDefaultShadowPos),
      textColor(KorvanmereUI::KorvanmereDefaultTextColor),
      highlightColor(KorvanmereUI::KorvanmereHighlightTextColor),
      shadowColor(KorvanmereUI::KorvanmereDefaultShadowColor),
      lastLabel(std::make_shared<TextLabel>())
{
}

MultiFormatTextLabel::~MultiFormatTextLabel() = default;

const std::shared_ptr<KorvanmereFont>& MultiFormatTextLabel::Font()
{
    // The default is taken once and kept, so a later change of the UI's default font does not
    // reach this component.
    if (!font)
        font = KorvanmereUI::DefaultFont();
    return font;
}

void MultiFormatTextLabel::SetMinTextureDimTextLabel(int32_t value)
{
    minTextureDimTextLabel = std::max(value, minTextureDimLimit);
}

// Averages the last run over its lines: a height of 24 in 3 lines with a leading of 2 gives 10.
// Without lines only the leading is left, which also avoids dividing by zero.
int32_t MultiFormatTextLabel::LineHeight() const
{
    const int32_t lines = lastLabel->NumTextLines();
    return rowLeading + (lines > 0 ? lastLabel->TextHeight() / lines : 0);
}

std::shared_ptr<TextLabel> MultiFormatTextLabel::AddTextLabel(const std::string& text,
                                                              std::shared_ptr<KorvanmereFont> runFont,
                                                              const Color& color)
{
    // Settings equal to a new label's are not set again: each setting lays
    // the label out.
    auto label = std::make_shared<TextLabel>(std::move(runFont));
    SetParentOf(*label, this);
    label->SetAutoSize(AutoSizeModes::None);
    if (minTextureDimTextLabel != label->MinTextureDim())
        label->SetMinTextureDim(minTextureDimTextLabel);
    label->SetPosition(Vector2(static_cast<float>(cursorX), static_cast<float>(cursorY)));
    if (wrapText)
        label->SetWrapText(true);
    if (wrapWords)
        label->SetWrapWords(true);
    if (textScale != label->TextScale())
        label->SetTextScale(textScale);
    if (maxTextWidth > 0)
        label->SetMaxWidth(maxTextWidth);
    label->SetText(text);
    // Must follow SetText, because it compares the laid-out width, and precede the cursor step
    // below, which needs the final width.
    FitRun(*label, cursorX);

    label->SetTextColor(color);
    label->SetShadowColor(shadowColor);
    label->SetShadowPosition(shadowPosition);
    if (textAlignment != km::HorizontalAlignment::None)
        label->SetHorizontalAlignment(textAlignment);
    if (UseRestrictedRenderArea())
    {
        label->SetRestrictedRenderAreaCoordinateType(RestrictedRenderAreaCoordinateType());
        label->SetRectRestrictedRenderArea(RectRestrictedRenderArea());
        label->SetRestrictedRenderAreaCustomParent(RestrictedRenderAreaCustomParent());
    }

    labels.push_back(label);
    lastLabel = label;
    cursorX += label->TextWidth();
    return label;
}

// Wraps a run at the space left on its line. With fitWidth 200 and x 150 the room is 50: a run 80
// wide is wrapped at 50, one 40 wide stays as it is. Nothing changes when wrapText is already on,
// fitWidth is not positive or no room is left.
void MultiFormatTextLabel::FitRun(TextLabel& run, int32_t x) const
{
    const int32_t room = fitWidth - x;
    if (fitWidth <= 0 || wrapText || room < 1 || run.TextWidth() <= room)
        return;
    run.SetWrapWords(true);
    run.SetMaxWidth(room);
    run.SetWrapText(true);
}

// Lays the text out in a temporary label as if it began a line, so the cursor and the existing
// runs stay untouched.
std::vector<std::string> MultiFormatTextLabel::RunLines(const std::string& text)
{
    TextLabel run(Font());
    SetParentOf(run, this);
    run.SetAutoSize(AutoSizeModes::None);
    if (textScale != run.TextScale())
        run.SetTextScale(textScale);
    run.SetText(text);
    FitRun(run, 0);
    return run.LineTexts();
}

// Steps by the full height of the last run, so a wrapped run is cleared with all its lines.
// Repeated calls step by the same height: with 10 and a leading of 2, y goes 0, 12, 24.
void MultiFormatTextLabel::NewLine()
{
    cursorX = 0;
    cursorY += lastLabel->TextHeight() + rowLeading;
    tabStop = 0;
}

void MultiFormatTextLabel::Clear()
{
    labels.clear();
    totalWidth = 0;
    totalHeight = 0;
    cursorX = 0;
    cursorY = 0;
    // A new text measures and steps by its own runs only.
    tabStop = 0;
    actualTextHeight = 0;
    lastLabel = std::make_shared<TextLabel>();
}

void MultiFormatTextLabel::SetText(const std::vector<TextFile::Token>& tokens)
{
    Clear();
    for (const TextFile::Token& token : tokens)
    {
        switch (token.formatting)
        {
        case Formatting::Text:
            AddTextLabel(token.text, font, textColor);
            break;
        case Formatting::TextHighlight:
            AddTextLabel(token.text, font, highlightColor);
            break;
        case Formatting::TextQuestion:
            AddTextLabel(token.text, font, KorvanmereUI::KorvanmereQuestionTextColor);
            break;
        case Formatting::TextAnswer:
            AddTextLabel(token.text, font, KorvanmereUI::KorvanmereAnswerTextColor);
            break;
        case Formatting::NewLine:
            NewLine();
            break;
        case Formatting::JustifyLeft:
        case Formatting::Nothing:
            NewLine();
            // A line end adds no label, so the height is added here; otherwise trailing blank
            // lines would not count.
            totalHeight += LineHeight();
            break;
        case Formatting::JustifyCenter:
            // Alignment acts on the run already placed, so this token has to come after its text.
            if (!labels.empty())
            {
                lastLabel->SetHorizontalAlignment(km::HorizontalAlignment::Center);
                // A wrapped run is as wide as its limit: its lines centre within it.
                if (lastLabel->WrapText())
                    lastLabel->SetHorizontalTextAlignment(TextLabel::HorizontalTextAlignmentSetting::Center);
            }
            NewLine();
            break;
        case Formatting::PositionPrefix:
            // A nonzero x is an absolute column. Zero moves to the next tab stop, so the second
            // such token on a line gives 2 * tabWidth; NewLine restarts the count.
            if (token.x != 0)
            {
                cursorX = token.x;
            }
            else
            {
                ++tabStop;
                cursorX = tabStop * tabWidth;
            }
            break;
        case Formatting::InputCursorPositioner:
        case Formatting::EndOfRecord:
            break;
        default:
            Log::Warning(unknownTokenMessage + std::to_string(static_cast<int32_t>(token.formatting)));
            break;
        }

        const TextLabel& last = *lastLabel;
        const Vector2 at = last.Position();
        totalWidth = std::max(totalWidth, static_cast<int32_t>(at.x) + last.TextWidth());
        totalHeight = std::max(totalHeight, static_cast<int32_t>(at.y) + last.TextHeight());
        // Reassigned after each token rather than summed, and set before the cap below, so it can
        // exceed maxTextHeight.
        actualTextHeight = totalHeight + last.TextHeight();
    }
    // Caps only the reported size; runs below the limit stay in the list.
    if (maxTextHeight > 0 && maxTextHeight < totalHeight)
        totalHeight = maxTextHeight;
    SetSize(Vector2(static_cast<float>(totalWidth), static_cast<float>(totalHeight)));
}

// Makes one run per line, dropping a '\r' before the '\n'. "a\r\n\nb" gives "a", an empty run and
// "b"; a final '\n' adds no further run.
void MultiFormatTextLabel::SetText(std::string_view textResource)
{
    const std::shared_ptr<KorvanmereFont> runFont = Font();
    size_t start = 0;
    while (start < textResource.size())
    {
        size_t end = textResource.find('\n', start);
        if (end == std::string_view::npos)
            end = textResource.size();
        std::string_view line = textResource.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        AddTextLabel(std::string(line), runFont, KorvanmereUI::KorvanmereDefaultTextColor);
        NewLine();
        start = end + 1;
    }
}

void MultiFormatTextLabel::ResizeY(float height) { SetSize(Vector2(static_cast<float>(totalWidth), height)); }

// Runs hold copies of the restricted area, so a change to it reaches existing ones only through
// this call.
void MultiFormatTextLabel::UpdateRestrictedRenderArea()
{
    for (const std::shared_ptr<TextLabel>& label : labels)
    {
        label->SetRestrictedRenderAreaCoordinateType(RestrictedRenderAreaCoordinateType());
        label->SetRectRestrictedRenderArea(RectRestrictedRenderArea());
        label->SetRestrictedRenderAreaCustomParent(RestrictedRenderAreaCustomParent());
    }
}

// Shifts are relative and add up: 5 and then -5 restores the positions. The cursor and the
// measured totals do not move.
void MultiFormatTextLabel::ChangeScrollPosition(int32_t amount)
{
    for (const std::shared_ptr<TextLabel>& label : labels)
    {
        const Vector2 at = label->Position();
        label->SetPosition(Vector2(at.x, at.y + static_cast<float>(amount)));
    }
}

void MultiFormatTextLabel::Draw()
{
    if (!Enabled())
        return;
    BaseScreenComponent::Draw();
    for (const std::shared_ptr<TextLabel>& label : labels)
        label->Draw();
}

} // namespace km
