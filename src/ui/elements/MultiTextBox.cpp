/*
 * Splits the element's rectangle into a grid of text boxes and reads their contents back by index.
 * Every DoLayout overload turns its input into texts and ends in Layout, which replaces the old
 * boxes and works out rows and columns anew. The single-value getters find their box through the
 * range check in Box and then parse its result text; the tuple getters also depend on the column
 * count left by the last layout. Layout reads the size, spacing and row limit as they stand, so
 * they have to be set before it runs.
 */
#include "ui/elements/MultiTextBox.h"

#include "ui/elements/Outline.h"
#include "ui/root/KorvanmereUI.h"

#include <algorithm>
#include <stdexcept>

namespace km {

namespace {

// Formats each value with the given function, keeping the order, so that text i belongs to value
// i.
template <typename T>
std::vector<std::string> Texts(const std::vector<T>& values, std::string (*format)(T))
{
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (T value : values)
        texts.push_back(format(value));
    return texts;
}

} // namespace

MultiTextBox::~MultiTextBox() = default;

std::shared_ptr<MultiTextBox> MultiTextBox::Make(const km::Rect& rect, const LayoutStep& doLayout,
                                                 int32_t maxItemsPerRow, AddTextBoxCallback onAddTextBoxCallback)
{
    auto box = std::make_shared<MultiTextBox>(std::move(onAddTextBoxCallback));
    // The rectangle and the row limit go in before the layout step, because Layout derives every
    // cell from them.
    box->SetRect(rect);
    box->maxItemsPerRow = maxItemsPerRow;
    if (doLayout)
        doLayout(*box);
    return box;
}

km::Rect MultiTextBox::Rect() const
{
    const Vector2 position = Position();
    const Vector2 size = Size();
    return km::Rect(position.x, position.y, size.x, size.y);
}

void MultiTextBox::SetRect(const km::Rect& value)
{
    SetPosition(Vector2(value.x, value.y));
    SetSize(Vector2(value.width, value.height));
}

void MultiTextBox::SetHorizontalSpace(float value) { horizontalSpace = std::clamp(value, 0.0f, 1.0f); }

void MultiTextBox::SetVerticalSpace(float value) { verticalSpace = std::clamp(value, 0.0f, 1.0f); }

void MultiTextBox::DoLayout(int32_t size, bool isNumeric, km::NumericMode numericMode)
{
    // A negative size counts as 0; cast straight to size_t it would ask for an enormous vector.
    Layout(std::vector<std::string>(static_cast<size_t>(std::max(size, 0))), isNumeric, numericMode);
}

void MultiTextBox::DoLayout(const std::vector<std::string>& defaultText)
{
    Layout(defaultText, false, km::NumericMode::Natural);
}

void MultiTextBox::DoLayout(const std::vector<int32_t>& defaultValues)
{
    Layout(Texts(defaultValues, &SettingsText::FormatInt), true, km::NumericMode::Integer);
}

void MultiTextBox::DoLayout(const std::vector<float>& defaultValues)
{
    Layout(Texts(defaultValues, &SettingsText::FormatFloat), true, km::NumericMode::Float);
}

void MultiTextBox::Layout(const std::vector<std::string>& texts, bool isNumeric, km::NumericMode numericMode)
{
    // The old boxes and the panel's own outline go.
    if (Components().Count() > 0)
        Components().Clear();
    textBoxes.clear();

    const int32_t n = static_cast<int32_t>(texts.size());
    // Zeroed before the early return, so an empty layout leaves no grid from the previous one, and
    // the divisions below never see n == 0.
    rows = columns = 0;
    if (n == 0)
        return;
    // Not positive (Make stores what it is given) or more than the boxes:
    // one row of them all.
    const bool oneRow = maxItemsPerRow <= 0 || maxItemsPerRow > n;
    columns = oneRow ? n : maxItemsPerRow;
    rows = oneRow ? 1 : n / maxItemsPerRow;

    const Vector2 size = Size();
    // Cell width and the box within it: a width of 100 in 2 columns at a spacing of 0.05 gives
    // cells of 50, boxes of 47.5 and the second box at x = 1.25 + 50 = 51.25. A single column
    // takes the full width.
    const float a = size.x / static_cast<float>(columns);
    const float boxWidth = columns == 1 ? a : a - horizontalSpace * a;
    const float c = size.y / static_cast<float>(rows);
    const float boxHeight = rows == 1 ? c : c - verticalSpace * c;

    textBoxes.reserve(texts.size());
    int32_t column = 0, row = 0;
    for (const std::string& text : texts)
    {
        const float x = column == 0 ? 0.0f : horizontalSpace * a / 2.0f + a * static_cast<float>(column);
        float y = 0.0f;
        if (row >= rows)
            y = size.y - boxHeight; // the remainder of an uneven division
        else if (row > 0)
            y = verticalSpace * c / 2.0f + c * static_cast<float>(row);

        std::shared_ptr<TextBox> box =
            KorvanmereUI::AddTextBoxWithFocus(km::Rect(x, y, boxWidth, boxHeight), text, this);
        box->SetNumeric(isNumeric);
        box->SetNumericMode(numericMode);
        box->SetUseFocus(true);
        box->Outline().SetEnabled(enableOutline);
        textBoxes.push_back(box);
        // Called last, so the callback can override the numeric, focus and outline settings made
        // above.
        if (OnAddTextBoxCallback)
            OnAddTextBoxCallback(*box);

        if (++column == columns)
        {
            column = 0;
            ++row;
        }
    }
}

const TextBox& MultiTextBox::Box(int32_t index) const
{
    // Before the first layout the list is empty, so every index throws.
    if (index < 0 || index >= static_cast<int32_t>(textBoxes.size()))
        throw std::out_of_range("MultiTextBox: there is no text box " + std::to_string(index) + " among its " +
                                std::to_string(textBoxes.size()) + ".");
    return *textBoxes[static_cast<size_t>(index)];
}

int32_t MultiTextBox::GetIntValue(int32_t index) const { return IntOf(Box(index)); }

float MultiTextBox::GetFloatValue(int32_t index) const { return FloatOf(Box(index)); }

Tuple<int32_t, int32_t> MultiTextBox::GetIntTuple(int32_t row) const
{
    // With 2 columns, row 1 starts at box 2 and the pair is boxes 2 and 3.
    const int32_t first = row * columns;
    return Tuple<int32_t, int32_t>::Make(GetIntValue(first), GetIntValue(first + 1));
}

Tuple<float, float> MultiTextBox::GetFloatTuple(int32_t row) const
{
    const int32_t first = row * columns;
    return Tuple<float, float>::Make(GetFloatValue(first), GetFloatValue(first + 1));
}

} // namespace km
