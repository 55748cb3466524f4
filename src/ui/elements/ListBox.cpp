/*
 * Shows a column of text labels that can be selected, highlighted and scrolled. Rows enter through
 * AddItem, which adopts the label and copies the list's colours; Draw then positions and colours
 * each visible row anew every frame. Mouse positions go through RowAt to a row index, for
 * selection on a click and for highlighting on a move. scrollIndex counts lines in EntryWise mode
 * and pixels in PixelWise mode, so code that touches it has to look at the mode. Selection and
 * highlight are positions in the row vector and do not follow a row that moves.
 */
#include "ui/elements/ListBox.h"

#include "engine/Unicode.h"
#include "engine/input/KeyCode.h"
#include "ui/elements/InvariantCase.h"
#include "ui/elements/TextLabel.h"
#include "ui/elements/TouchscreenKeyboardManager.h"
#include "ui/fonts/KorvanmereFont.h"
#include "ui/root/KorvanmereUI.h"

#include <algorithm>
#include <stdexcept>

namespace km {

namespace {

void CheckIndex(int32_t index, int32_t count, const char* message)
{
    // An index of -1, which stands for no selection, fails here too, and with a count of 0 every
    // index does.
    if (index < 0 || index >= count)
        throw std::out_of_range(message);
}

// A row that is drawn while disabled (grey): the label is enabled for its
// own drawing only.
class EnabledForDrawing
{
public:
    // The old state is read in the initializer list, before the body enables the label; the
    // destructor puts it back even when drawing throws.
    explicit EnabledForDrawing(TextLabel& label) : label_(label), was_(label.Enabled()) { label_.SetEnabled(true); }
    ~EnabledForDrawing() { label_.SetEnabled(was_); }
    // Not copyable, because each copy would restore the state once more, possibly in the middle of
    // a draw.
    EnabledForDrawing(const EnabledForDrawing&) = delete;
    EnabledForDrawing& operator=(const EnabledForDrawing&) = delete;

private:
    TextLabel& label_;
    bool was_;
};

} // namespace

// ---------------------------------------------------------------- row

ListBox::ListItem::ListItem(std::shared_ptr<TextLabel> label)
    : textLabel(std::move(label)),
      textColor(KorvanmereUI::KorvanmereDefaultTextColor),
      disabledTextColor(KorvanmereUI::KorvanmereDisabledTextColor),
      selectedTextColor(KorvanmereUI::KorvanmereDefaultSelectedTextColor),
      shadowColor(KorvanmereUI::KorvanmereDefaultShadowColor),
      selectedShadowColor(KorvanmereUI::KorvanmereDefaultShadowColor),
      highlightedTextColor(KorvanmereUI::KorvanmereAlternateHighlightTextColor),
      highlightedDisabledTextColor(KorvanmereUI::KorvanmereHighlightDisabledTextColor),
      highlightedSelectedTextColor(KorvanmereUI::KorvanmereBrighterSelectedTextColor)
{
}

// A row without a label counts as disabled, so it can't be selected.
bool ListBox::ListItem::Enabled() const { return textLabel && textLabel->Enabled(); }

void ListBox::ListItem::SetEnabled(bool value)
{
    if (textLabel)
        textLabel->SetEnabled(value);
}

// --------------------------------------------------------------- list

ListBox::ListBox()
    : shadowPosition(KorvanmereUI::KorvanmereDefaultShadowPos),
      textColor(KorvanmereUI::KorvanmereDefaultTextColor),
      selectedTextColor(KorvanmereUI::KorvanmereDefaultSelectedTextColor),
      shadowColor(KorvanmereUI::KorvanmereDefaultShadowColor),
      selectedShadowColor(KorvanmereUI::KorvanmereDefaultShadowColor)
{
    OnMouseMove.Add([this](int32_t x, int32_t y) { Highlight(x, y); }).Release();
}

ListBox::~ListBox() = default;

void ListBox::SetHorizontalScrollIndex(int32_t value)
{
    // The inner max keeps the clamp's bounds in order if the maximum is negative.
    horizontalScrollIndex = std::clamp(value, 0, std::max(0, maxHorizontalScrollIndex));
}

// Throws std::out_of_range through SelectedValue when nothing is selected; check the selection
// before asking.
const std::string& ListBox::SelectedItem() const { return SelectedValue()->textLabel->Text(); }

const ListBox::ListItemPtr& ListBox::SelectedValue() const
{
    CheckIndex(selectedIndex, Count(), "ListBox: SelectedIndex out of range.");
    return listItems[static_cast<size_t>(selectedIndex)];
}

std::shared_ptr<KorvanmereFont> ListBox::MeasureFont() const { return font ? font : KorvanmereUI::DefaultFont(); }

// --------------------------------------------------------------- rows

void ListBox::Adopt(TextLabel& label)
{
    SetParentOf(label, this);
    if (UseRestrictedRenderArea())
    {
        // The row gets the clipping area the list has at this moment.
        label.SetRectRestrictedRenderArea(RectRestrictedRenderArea());
        label.SetRestrictedRenderAreaCoordinateType(RestrictedRenderAreaCoordinateType());
        label.SetRestrictedRenderAreaCustomParent(RestrictedRenderAreaCustomParent());
    }
    // In PixelWise mode Draw shifts the whole row sideways, so its width is not tied to the
    // list's.
    if (horizontalScrollMode == HorizontalScrollModes::PixelWise)
        label.SetMaxWidth(-1);
    else
        label.SetMaxWidth(static_cast<int32_t>(Size().x));
}

ListBox::ListItemPtr ListBox::Insert(ListItemPtr item, int32_t position)
{
    // A negative position appends, and so does one equal to Count(); only a larger one throws.
    if (position >= 0)
    {
        if (position > Count())
            throw std::out_of_range("ListBox: AddItem position out of range.");
        listItems.insert(listItems.begin() + position, item);
    }
    else
    {
        listItems.push_back(item);
    }
    return item;
}

ListBox::ListItemPtr ListBox::AddItem(const std::string& text, int32_t position, std::any tag)
{
    // The first text row fixes the list's font, and MeasureFont then measures with the same one
    // the rows use.
    if (!font)
        font = KorvanmereUI::DefaultFont();
    // Settings equal to a new label's are not set again: each lays it out.
    auto label = std::make_shared<TextLabel>(font);
    Adopt(*label);
    label->SetAutoSize(AutoSizeModes::None);
    label->SetHorizontalAlignment(rowAlignment);
    label->SetMaxCharacters(maxCharacters);
    // The text follows width, alignment and character limit, so they are in place when it is laid
    // out.
    label->SetText(text);
    if (textScale != label->TextScale())
        label->SetTextScale(textScale);
    if (wrapTextItems)
        label->SetWrapText(true);
    if (wrapWords)
        label->SetWrapWords(true);

    auto item = std::make_shared<ListItem>(std::move(label));
    // Four colours come from the list; the disabled and highlighted ones keep the defaults of
    // ListItem's constructor.
    item->textColor = textColor;
    item->selectedTextColor = selectedTextColor;
    item->shadowColor = shadowColor;
    item->selectedShadowColor = selectedShadowColor;
    item->tag = std::move(tag);
    return Insert(std::move(item), position);
}

ListBox::ListItemPtr ListBox::AddItem(std::shared_ptr<TextLabel> textLabel, int32_t position, std::string tag)
{
    // The caller gets a row that is not in the list. Neither AddItem inserts a row without a
    // label, and the loops over the rows rely on that when they read textLabel unchecked.
    if (!textLabel)
        return std::make_shared<ListItem>(nullptr);
    Adopt(*textLabel);
    // A ready-made label keeps its own font, text, alignment and scale; only the wrap settings are
    // taken from the list.
    textLabel->SetWrapText(wrapTextItems);
    textLabel->SetWrapWords(wrapWords);
    auto item = std::make_shared<ListItem>(std::move(textLabel));
    item->textColor = textColor;
    item->selectedTextColor = selectedTextColor;
    item->shadowColor = shadowColor;
    item->selectedShadowColor = selectedShadowColor;
    // Stored as a std::string, so readers have to cast the tag back to exactly that type.
    item->tag = std::move(tag);
    return Insert(std::move(item), position);
}

void ListBox::AddItems(const std::vector<std::string>& texts)
{
    for (const std::string& text : texts)
        AddItem(text);
}

void ListBox::AddItems(const std::vector<std::shared_ptr<TextLabel>>& labels)
{
    for (const std::shared_ptr<TextLabel>& label : labels)
        AddItem(label);
}

void ListBox::RemoveItem(int32_t index)
{
    CheckIndex(index, Count(), "ListBox: RemoveItem index out of range.");
    // Later rows move up by one while selectedIndex and scrollIndex keep their numbers: with row 4
    // selected, removing row 2 leaves 4 selected, which is the former row 5.
    listItems.erase(listItems.begin() + index);
}

void ListBox::UpdateItem(int32_t index, const std::string& text)
{
    CheckIndex(index, Count(), "ListBox: UpdateItem index out of range.");
    const ListItemPtr& item = listItems[static_cast<size_t>(index)];
    if (!item || !item->textLabel)
        throw std::out_of_range("ListBox: item at index was null.");
    item->textLabel->SetText(text);
}

void ListBox::SwapItems(int32_t indexA, int32_t indexB)
{
    CheckIndex(indexA, Count(), "ListBox: SwapItems index out of range.");
    CheckIndex(indexB, Count(), "ListBox: SwapItems index out of range.");
    std::swap(listItems[static_cast<size_t>(indexA)], listItems[static_cast<size_t>(indexB)]);
}

ListBox::ListItem& ListBox::GetItem(int32_t index) const
{
    CheckIndex(index, Count(), "ListBox: GetItem index out of range.");
    // The reference is good only as long as the list or someone else still owns the row.
    return *listItems[static_cast<size_t>(index)];
}

void ListBox::ClearItems()
{
    listItems.clear();
    // Both indices would otherwise point into rows that are gone; no event is raised for the
    // change.
    scrollIndex = 0;
    selectedIndex = -1;
}

int32_t ListBox::FindIndex(const std::string& text) const
{
    // With several matching rows the first one wins; disabled rows are found as well.
    for (int32_t i = 0; i < Count(); ++i)
        if (EqualsIgnoreCaseInvariant(listItems[static_cast<size_t>(i)]->textLabel->Text(), text))
            return i;
    return -1;
}

int32_t ListBox::LengthOfLongestItem() const
{
    size_t longest = 0;
    // Counts characters rather than bytes, so an accented letter stored in two bytes counts once.
    for (const ListItemPtr& item : listItems)
        longest = std::max(longest, Unicode::CodePoints(item->textLabel->Text()).size());
    return static_cast<int32_t>(longest);
}

int32_t ListBox::HeightContent() const
{
    int32_t height = 0;
    // Spacing lies between rows only: three rows 8 high with spacing 2 make 8 + 10 + 10 = 28.
    for (size_t i = 0; i < listItems.size(); ++i)
        height += listItems[i]->textLabel->TextHeight() + (i > 0 ? rowSpacing : 0);
    return height;
}

int32_t ListBox::WidthContent() const
{
    int32_t width = 0;
    for (const ListItemPtr& item : listItems)
        width = std::max(width, item->textLabel->TextWidth());
    return width;
}

// --------------------------------------------------- selection, scroll

bool ListBox::IsSelectable(int32_t index) const
{
    return index >= 0 && index < Count() && listItems[static_cast<size_t>(index)]->Enabled();
}

void ListBox::SelectIndex(int32_t index)
{
    // Negative, too large and disabled indices are ignored without an event. Selecting the current
    // row again does raise OnSelectItem.
    if (!IsSelectable(index))
        return;
    selectedIndex = index;
    OnSelectItem.Raise();
}

void ListBox::SelectPrevious()
{
    if (selectedIndex > 0 && Count() > 0)
    {
        // From the row above (the last row when the selection lies past the end).
        int32_t i = std::min(selectedIndex - 1, Count() - 1);
        // Disabled rows are skipped, but the walk ends at row 0 whatever its state, hence the
        // check after it. With row 2 selected and rows 0 and 1 disabled, i ends at 0 and the
        // selection stays at 2.
        while (i > 0 && !listItems[static_cast<size_t>(i)]->Enabled())
            --i;
        if (listItems[static_cast<size_t>(i)]->Enabled())
        {
            selectedIndex = i;
            // Only EntryWise mode pulls the view up to the new row, because a row index means
            // nothing as a pixel offset.
            if (verticalScrollMode == VerticalScrollModes::EntryWise && i < scrollIndex)
                scrollIndex = i;
        }
    }
    // These events are raised even when the selection could not move; only OnSelectItem depends on
    // a valid selection.
    OnSelectPrevious.Raise();
    if (selectedIndex >= 0 && selectedIndex < Count())
        OnSelectItem.Raise();
    OnScroll.Raise();
}

void ListBox::SelectNext()
{
    if (selectedIndex < Count() - 1)
    {
        // Without a selection, at -1, this begins at row 0. The last row is where the walk ends,
        // enabled or not, so it is checked again below.
        int32_t i = std::max(selectedIndex + 1, 0);
        while (i < Count() - 1 && !listItems[static_cast<size_t>(i)]->Enabled())
            ++i;
        if (listItems[static_cast<size_t>(i)]->Enabled())
        {
            selectedIndex = i;
            // With scrollIndex 0 and 5 rows displayed, rows 0 to 4 are in view; selecting row 5
            // moves the view down to 1.
            if (verticalScrollMode == VerticalScrollModes::EntryWise && i > scrollIndex + rowsDisplayed - 1)
                ++scrollIndex;
        }
    }
    OnSelectNext.Raise();
    if (selectedIndex >= 0 && selectedIndex < Count())
        OnSelectItem.Raise();
    OnScroll.Raise();
}

void ListBox::UseSelectedItem()
{
    // The selected row may have been disabled or removed since it was selected, so it is tested
    // again.
    if (IsSelectable(selectedIndex))
        OnUseSelectedItem.Raise();
}

void ListBox::ScrollUp()
{
    if (scrollIndex > 0)
        --scrollIndex;
    OnScroll.Raise();
}

void ListBox::ScrollDown()
{
    // Content 100 high in a list 60 high scrolls up to 40 pixels. In EntryWise mode 12 rows with 5
    // displayed scroll up to 7. At the limit the index stays, but OnScroll is still raised.
    if (verticalScrollMode == VerticalScrollModes::PixelWise)
    {
        if (static_cast<float>(HeightContent()) - Size().y > static_cast<float>(scrollIndex))
            ++scrollIndex;
    }
    else if (scrollIndex < Count() - rowsDisplayed)
    {
        ++scrollIndex;
    }
    OnScroll.Raise();
}

void ListBox::ScrollToSelected()
{
    // The selected row goes to the top unless that would leave empty space below the last one: of
    // 12 rows with 5 displayed, row 3 gives 3 and row 10 gives 7. The outer max covers lists
    // shorter than the view.
    scrollIndex = selectedIndex < 0 ? 0 : std::max(0, std::min(selectedIndex, Count() - rowsDisplayed));
    OnScroll.Raise();
}

void ListBox::HorizontalScrollLeft()
{
    if (enabledHorizontalScroll)
        SetHorizontalScrollIndex(horizontalScrollIndex - 1);
}

void ListBox::HorizontalScrollRight()
{
    if (enabledHorizontalScroll)
        SetHorizontalScrollIndex(horizontalScrollIndex + 1);
}

int32_t ListBox::EntryHeight() const
{
    // The scaled glyph height is cut to a whole number before the spacing is added: scale 1.5,
    // glyphs 7 high and spacing 2 give 10 + 2 = 12.
    return rowSpacing + static_cast<int32_t>(Scale().y * static_cast<float>(MeasureFont()->GlyphHeight()));
}

void ListBox::SetRowsDisplayedByHeight()
{
    if (listItems.empty())
        return;
    const auto line = static_cast<int32_t>(Scale().y * static_cast<float>(MeasureFont()->GlyphHeight()));
    // One less than the number of lines that fit, with spacing left out: height 100 and lines of
    // 10 give 9. An empty list or a line height of 0 leaves the old number.
    if (line > 0)
        rowsDisplayed = static_cast<int32_t>(Size().y / static_cast<float>(line)) - 1;
}

int32_t ListBox::RowAt(Vector2 point) const
{
    if (listItems.empty())
        return -1;
    if (verticalScrollMode == VerticalScrollModes::EntryWise)
    {
        const int32_t height = EntryHeight();
        // A spacing negative enough to cancel the glyph height would otherwise lead to a division
        // by zero.
        if (height <= 0)
            return -1;
        // With scrollIndex 3 and entries 12 high, a point at y 30 lies in entry 2 of the view,
        // which is row 5. Points below the last row give -1.
        const int32_t row = scrollIndex + static_cast<int32_t>(point.y / static_cast<float>(height));
        return row >= 0 && row < Count() ? row : -1;
    }
    // Adding scrollIndex turns the point into a position within the whole content. Each row also
    // claims half the spacing above and below it: with rows 10 high, spacing 4 and scrollIndex 20,
    // y 3 becomes 23 and falls in row 1, which spans 12 to 26. Odd spacing leaves one unit between
    // rows that belongs to neither.
    const float p = point.y + static_cast<float>(scrollIndex);
    const auto half = static_cast<float>(rowSpacing / 2);
    float top = 0.0f;
    for (int32_t k = 0; k < Count(); ++k)
    {
        const auto height = static_cast<float>(listItems[static_cast<size_t>(k)]->textLabel->TextHeight());
        if (p >= top - half && p < top + height + half)
            return k;
        top += height + static_cast<float>(rowSpacing);
    }
    return -1;
}

void ListBox::Highlight(int32_t x, int32_t y)
{
    if (listItems.empty())
        return;
    highlightedIndex = RowAt(Vector2(static_cast<float>(x), static_cast<float>(y)));
}

// ---------------------------------------------------------- per frame

void ListBox::Update()
{
    if (!Enabled())
        return;
    BaseScreenComponent::Update();
    // Keys go to the list under the pointer, unless the list is set to accept them from anywhere.
    if (!MouseOverComponent() && !alwaysAcceptKeyboardInput)
        return;
    const KorvanmereUI* root = KorvanmereUI::Current();
    // Without a current root the key is 0, which matches no case and still lets submitted touch
    // input through below.
    const int32_t key = root ? root->LastKeyCode() : 0;
    switch (static_cast<KeyCode>(key))
    {
    case KeyCode::UpArrow:
        SelectPrevious();
        return;
    case KeyCode::DownArrow:
        SelectNext();
        return;
    case KeyCode::LeftArrow:
        HorizontalScrollLeft();
        return;
    case KeyCode::RightArrow:
        HorizontalScrollRight();
        return;
    default:
        break;
    }
    // Tested outside the switch because submitted touch input counts whatever the last key was.
    if (key == static_cast<int32_t>(KeyCode::Return) || TouchscreenKeyboardManager::SubmittedInput())
        UseSelectedItem();
}

// Has to run before DrawRow, which enables the label while drawing; called later it could no
// longer tell a disabled row from an enabled one. Selection takes precedence over the disabled
// colours, and highlighting picks the variant within each.
void ListBox::ApplyColors(int32_t index, ListItem& item)
{
    TextLabel& label = *item.textLabel;
    const bool selected = index == selectedIndex;
    const bool highlighted = index == highlightedIndex;
    if (selected)
    {
        label.SetTextColor(highlighted ? item.highlightedSelectedTextColor : item.selectedTextColor);
        label.SetShadowColor(item.selectedShadowColor);
        label.SetShadowPosition(selectedShadowPosition);
        return;
    }
    const bool enabled = label.Enabled();
    if (highlighted)
        label.SetTextColor(enabled ? item.highlightedTextColor : item.highlightedDisabledTextColor);
    else
        label.SetTextColor(enabled ? item.textColor : item.disabledTextColor);
    label.SetShadowColor(item.shadowColor);
    label.SetShadowPosition(shadowPosition);
}

void ListBox::DrawRow(ListItem& item)
{
    TextLabel& label = *item.textLabel;
    const EnabledForDrawing enabled(label);
    label.Draw();
}

void ListBox::Draw()
{
    if (!Enabled())
        return;
    BaseScreenComponent::Draw();
    // Counts the rows the loops below visit, including those skipped above the view.
    rowsWalked = 0;
    const int32_t count = Count();
    if (verticalScrollMode == VerticalScrollModes::EntryWise)
    {
        int32_t line = 0;
        float y = 0.0f;
        const int32_t end = scrollIndex + rowsDisplayed;
        for (int32_t i = 0; i < count && line < end; ++i)
        {
            ++rowsWalked;
            ListItem& item = *listItems[static_cast<size_t>(i)];
            TextLabel& label = *item.textLabel;
            if (line >= scrollIndex)
            {
                // A new layout is made only when the first character shown has changed, and before
                // the height and line count are read below.
                if (label.StartCharacterIndex() != horizontalScrollIndex)
                {
                    label.SetStartCharacterIndex(horizontalScrollIndex);
                    label.RefreshLayout();
                }
                ApplyColors(i, item);
                label.SetPosition(Vector2(0.0f, y));
                DrawRow(item);
                y += static_cast<float>(label.TextHeight() + rowSpacing);
            }
            line += label.NumTextLines();
        }
        return;
    }

    const float height = Size().y;
    // The first row starts above the list by the scrolled distance. With scrollIndex 25, rows 10
    // high and spacing 2, the rows start at -25, -13 and -1; the first two end above 0 and are
    // skipped, the third is drawn cut by one pixel.
    float y = -static_cast<float>(scrollIndex);
    for (int32_t i = 0; i < count && y < height; ++i)
    {
        ++rowsWalked;
        ListItem& item = *listItems[static_cast<size_t>(i)];
        TextLabel& label = *item.textLabel;
        const auto rowHeight = static_cast<float>(label.TextHeight());
        if (y + rowHeight >= 0.0f)
        {
            float x = 0.0f;
            // Horizontal scrolling moves the row by pixels here, or else starts its text at a
            // later character and leaves x at 0.
            if (horizontalScrollMode == HorizontalScrollModes::PixelWise)
            {
                x = -static_cast<float>(horizontalScrollIndex);
            }
            else if (label.StartCharacterIndex() != horizontalScrollIndex)
            {
                label.SetStartCharacterIndex(horizontalScrollIndex);
                label.RefreshLayout();
            }
            ApplyColors(i, item);
            // Set in both modes, so a label is given 0 again when rows are not shifted by pixels.
            label.SetHorzPixelScrollOffset(x);
            label.SetPosition(Vector2(x, y));
            DrawRow(item);
        }
        y += rowHeight + static_cast<float>(rowSpacing);
    }
}

// -------------------------------------------------------------- mouse

void ListBox::MouseClick(Vector2 clickPosition)
{
    BaseScreenComponent::MouseClick(clickPosition);
    if (listItems.empty())
        return;
    const int32_t row = RowAt(clickPosition);
    // RowAt also returns disabled rows; SelectIndex is what ignores them.
    if (row >= 0)
        SelectIndex(row);
}

void ListBox::MouseDoubleClick(Vector2 clickPosition)
{
    // The click of the same press came just before and selected the row.
    BaseScreenComponent::MouseDoubleClick(clickPosition);
    UseSelectedItem();
}

void ListBox::MouseLeave(BaseScreenComponent* sender)
{
    BaseScreenComponent::MouseLeave(sender);
    // Without this the row last pointed at would stay highlighted after the pointer has left.
    highlightedIndex = -1;
}

void ListBox::MouseScrollUp()
{
    BaseScreenComponent::MouseScrollUp();
    // One notch moves the view by one line in EntryWise mode and by one pixel in PixelWise mode.
    ScrollUp();
}

void ListBox::MouseScrollDown()
{
    BaseScreenComponent::MouseScrollDown();
    ScrollDown();
}

} // namespace km
