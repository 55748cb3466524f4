#pragma once

#include "engine/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "ui/elements/BaseScreenComponent.h"
#include "ui/elements/HorizontalAlignment.h"

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace km {

class KorvanmereFont;
class TextLabel;

// The scrolling list of the interface (pickers, save lists, spell and item
// lists): a column of text rows, each a TextLabel the list owns, with one
// selected row (row 0 in a new list; -1 for none), one highlighted under
// the pointer, keys, the wheel and clicks. It scrolls by lines (EntryWise:
// ScrollIndex is the first line shown and RowsDisplayed lines show, a
// wrapped row taking as many lines as it has) or by native units
// (PixelWise), and across by characters or units. A scroll bar, when a
// window wants one, is the window's, wired through OnScroll and
// ScrollIndex.
//
// Units are the list's own, y down from its top edge. Font, maximum
// characters, text scale, alignment, wrapping, the across mode's width
// rule and the four row colours are copied into each row when it is added;
// the shadow offsets, row spacing, rows shown and the scroll modes act at
// once. Disabled rows draw grey and are never selected, used or stopped on
// by the keys. Row operations on a bad index throw std::out_of_range with
// a message naming the operation; selecting, using and scrolling ignore
// bad or disabled targets. Drawing stops at the last row that can show.
// Main thread only.
class ListBox : public BaseScreenComponent
{
public:
    enum class VerticalScrollModes : int32_t
    {
        EntryWise = 0,
        PixelWise = 1,
    };
    enum class HorizontalScrollModes : int32_t
    {
        CharWise = 0,
        PixelWise = 1,
    };

    // One row: its label and colours, and what the owner attaches.
    class ListItem
    {
    public:
        explicit ListItem(std::shared_ptr<TextLabel> label);

        std::shared_ptr<TextLabel> textLabel;
        Color textColor;
        Color disabledTextColor;
        Color selectedTextColor;
        Color shadowColor;
        Color selectedShadowColor;
        Color highlightedTextColor;
        Color highlightedDisabledTextColor;
        Color highlightedSelectedTextColor;
        std::any tag;

        // The label's enabled flag (a row without a label is disabled).
        bool Enabled() const;
        void SetEnabled(bool value);
    };
    using ListItemPtr = std::shared_ptr<ListItem>;

    static constexpr int32_t defaultRowsDisplayed = 9;

    ListBox();
    ~ListBox() override;

    // --- settings copied into new rows ---
    // -1: no limit.
    int32_t MaxCharacters() const { return maxCharacters; }
    void SetMaxCharacters(int32_t value) { maxCharacters = value; }
    // None until set or until the first row made from a text takes the UI
    // root's default font.
    const std::shared_ptr<KorvanmereFont>& Font() const { return font; }
    void SetFont(std::shared_ptr<KorvanmereFont> value) { font = std::move(value); }
    float TextScale() const { return textScale; }
    void SetTextScale(float value) { textScale = value; }
    km::HorizontalAlignment RowAlignment() const { return rowAlignment; }
    void SetRowAlignment(km::HorizontalAlignment value) { rowAlignment = value; }
    bool WrapTextItems() const { return wrapTextItems; }
    void SetWrapTextItems(bool value) { wrapTextItems = value; }
    bool WrapWords() const { return wrapWords; }
    void SetWrapWords(bool value) { wrapWords = value; }
    const Color& TextColor() const { return textColor; }
    void SetTextColor(const Color& value) { textColor = value; }
    const Color& SelectedTextColor() const { return selectedTextColor; }
    void SetSelectedTextColor(const Color& value) { selectedTextColor = value; }
    const Color& ShadowColor() const { return shadowColor; }
    void SetShadowColor(const Color& value) { shadowColor = value; }
    const Color& SelectedShadowColor() const { return selectedShadowColor; }
    void SetSelectedShadowColor(const Color& value) { selectedShadowColor = value; }

    // --- settings read at every drawing ---
    int32_t RowsDisplayed() const { return rowsDisplayed; }
    void SetRowsDisplayed(int32_t value) { rowsDisplayed = value; }
    int32_t RowSpacing() const { return rowSpacing; }
    void SetRowSpacing(int32_t value) { rowSpacing = value; }
    Vector2 ShadowPosition() const { return shadowPosition; }
    void SetShadowPosition(Vector2 value) { shadowPosition = value; }
    Vector2 SelectedShadowPosition() const { return selectedShadowPosition; }
    void SetSelectedShadowPosition(Vector2 value) { selectedShadowPosition = value; }
    VerticalScrollModes VerticalScrollMode() const { return verticalScrollMode; }
    void SetVerticalScrollMode(VerticalScrollModes value) { verticalScrollMode = value; }
    HorizontalScrollModes HorizontalScrollMode() const { return horizontalScrollMode; }
    void SetHorizontalScrollMode(HorizontalScrollModes value) { horizontalScrollMode = value; }
    // Keys are taken even while the pointer is elsewhere.
    bool AlwaysAcceptKeyboardInput() const { return alwaysAcceptKeyboardInput; }
    void SetAlwaysAcceptKeyboardInput(bool value) { alwaysAcceptKeyboardInput = value; }

    // --- scrolling and selection state ---
    // Lines (EntryWise) or units (PixelWise); stored as given, no event.
    int32_t ScrollIndex() const { return scrollIndex; }
    void SetScrollIndex(int32_t value) { scrollIndex = value; }
    bool EnabledHorizontalScroll() const { return enabledHorizontalScroll; }
    void SetEnabledHorizontalScroll(bool value) { enabledHorizontalScroll = value; }
    int32_t HorizontalScrollIndex() const { return horizontalScrollIndex; }
    // Clamped to 0 .. MaxHorizontalScrollIndex.
    void SetHorizontalScrollIndex(int32_t value);
    int32_t MaxHorizontalScrollIndex() const { return maxHorizontalScrollIndex; }
    void SetMaxHorizontalScrollIndex(int32_t value) { maxHorizontalScrollIndex = value; }
    int32_t SelectedIndex() const { return selectedIndex; }
    void SetSelectedIndex(int32_t value) { SelectIndex(value); }
    int32_t HighlightedIndex() const { return highlightedIndex; }
    // The selected row's text and row; std::out_of_range while no valid row is selected.
    const std::string& SelectedItem() const;
    const ListItemPtr& SelectedValue() const;

    // --- rows ---
    int32_t Count() const { return static_cast<int32_t>(listItems.size()); }
    // A copy of the row list.
    std::vector<ListItemPtr> ListItems() const { return listItems; }
    // A row made from a text in the list's settings, inserted at `position`
    // (-1: appended; past Count: std::out_of_range).
    ListItemPtr AddItem(const std::string& text, int32_t position = -1, std::any tag = {});
    // A ready label taken as it is (only wrapping and the list's area and
    // width rule are applied). Without a label, a row without one is
    // returned and nothing is added.
    ListItemPtr AddItem(std::shared_ptr<TextLabel> textLabel, int32_t position = -1, std::string tag = {});
    void AddItems(const std::vector<std::string>& texts);
    void AddItems(const std::vector<std::shared_ptr<TextLabel>>& labels);
    // Selection, highlight and scroll stay at their indexes.
    void RemoveItem(int32_t index);
    void UpdateItem(int32_t index, const std::string& text);
    void SwapItems(int32_t indexA, int32_t indexB);
    ListItem& GetItem(int32_t index) const;
    // No rows, scroll 0, nothing selected; no event.
    void ClearItems();
    // The first row whose text equals `text` ignoring case, else -1.
    int32_t FindIndex(const std::string& text) const;
    // Characters of the longest row text.
    int32_t LengthOfLongestItem() const;
    // The rows' text heights with the spacing between them (whole units).
    int32_t HeightContent() const;
    // The widest row text (whole units).
    int32_t WidthContent() const;

    // --- selection and scrolling ---
    // A valid, enabled row becomes selected [OnSelectItem]; others are ignored.
    void SelectIndex(int32_t index);
    void SelectNone() { selectedIndex = -1; }
    // The nearest enabled row above [OnSelectPrevious, OnSelectItem, OnScroll].
    void SelectPrevious();
    // The nearest enabled row below [OnSelectNext, OnSelectItem, OnScroll].
    void SelectNext();
    // [OnUseSelectedItem] for a valid, enabled selection.
    void UseSelectedItem();
    void ScrollUp();
    void ScrollDown();
    // The selected row as the first shown, as far as the rows allow.
    void ScrollToSelected();
    void HorizontalScrollLeft();
    void HorizontalScrollRight();
    // Rows shown = list height / line height - 1 (a list with rows only).
    void SetRowsDisplayedByHeight();
    // The row under a point of the list (own units); -1 for none.
    int32_t RowAt(Vector2 point) const;

    // --- per frame ---
    // Mouse, then the frame's key while the pointer is over the list (or always).
    void Update() override;
    // Background, then the rows that show.
    void Draw() override;
    // Rows stepped through by the last drawing.
    int32_t RowsWalked() const { return rowsWalked; }

    Event<> OnSelectPrevious, OnSelectNext, OnSelectItem, OnUseSelectedItem, OnScroll;

protected:
    void MouseClick(Vector2 clickPosition) override;
    void MouseDoubleClick(Vector2 clickPosition) override;
    void MouseLeave(BaseScreenComponent* sender) override;
    void MouseScrollUp() override;
    void MouseScrollDown() override;

private:
    ListItemPtr Insert(ListItemPtr item, int32_t position);
    void Adopt(TextLabel& label);
    void ApplyColors(int32_t index, ListItem& item);
    void DrawRow(ListItem& item);
    // The list's font, else the UI root's default font (for measuring).
    std::shared_ptr<KorvanmereFont> MeasureFont() const;
    int32_t EntryHeight() const;
    bool IsSelectable(int32_t index) const;
    void Highlight(int32_t x, int32_t y);

    int32_t maxCharacters = -1;
    std::shared_ptr<KorvanmereFont> font;
    int32_t selectedIndex = 0;
    int32_t highlightedIndex = -1;
    int32_t scrollIndex = 0;
    bool enabledHorizontalScroll = false;
    int32_t horizontalScrollIndex = 0;
    int32_t maxHorizontalScrollIndex = 0;
    bool wrapTextItems = false;
    bool wrapWords = false;
    int32_t rowsDisplayed = defaultRowsDisplayed;
    int32_t rowSpacing = 1;
    float textScale = 1.0f;
    km::HorizontalAlignment rowAlignment = km::HorizontalAlignment::Left;
    Vector2 shadowPosition;
    Vector2 selectedShadowPosition;
    Color textColor;
    Color selectedTextColor;
    Color shadowColor;
    Color selectedShadowColor;
    VerticalScrollModes verticalScrollMode = VerticalScrollModes::EntryWise;
    HorizontalScrollModes horizontalScrollMode = HorizontalScrollModes::CharWise;
    std::vector<ListItemPtr> listItems;
    bool alwaysAcceptKeyboardInput = false;
    int32_t rowsWalked = 0;
};

} // namespace km
