#pragma once

#include "engine/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "rules/items/KorvanmereCoreItem.h"
#include "scene/readers/ImageData.h"
#include "ui/elements/Panel.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace km {

class Button;
class TextLabel;
class Texture;
class Texture2D;
class ToolTip;
class VerticalScrollBar;

// A grid of item buttons with red and green scroll arrows and a scroll bar,
// shared by the inventory, the trade window and the crafting windows. The
// owner hands it a list and listens to its events; optional callbacks tint
// a slot, animate it behind or in front of the picture and label it. The
// scroller never changes the list: a click only raises an event. The owner
// redraws by setting Items again after it changed its list. Main thread only.
class ItemListScroller : public Panel
{
public:
    using ItemBackgroundColourHandler = std::function<Color(const ItemPtr&)>;
    using ItemBackgroundAnimationHandler = std::function<std::vector<std::shared_ptr<Texture>>(const ItemPtr&)>;
    using ItemForegroundAnimationHandler = std::function<std::vector<std::shared_ptr<Texture>>(const ItemPtr&)>;
    using ItemLabelTextHandler = std::function<std::string(const ItemPtr&)>;

    static constexpr const char* redArrowsTextureName = "INVE07I0.IMG";
    static constexpr const char* greenArrowsTextureName = "INVE06I0.IMG";
    static constexpr const char* baseInvTextureName = "INVE00I0.IMG";

    static const std::array<Rect, 4> itemButtonRects4;
    static const std::array<Rect, 16> itemButtonRects16;
    static const std::array<Rect, 16> itemCutoutRects16;

    // The standard list of the inventory screens: four rows of one column,
    // or eight rows of two when enhanced item lists are on and not disabled.
    ItemListScroller(km::ToolTip* toolTip, bool disableEnhanced = false);
    // A grid of the caller's: rows x columns slots at the given rectangles
    // (an argument error when they differ in number), never enhanced.
    ItemListScroller(int32_t listRows, int32_t listCols, const Rect& itemListRect, const std::vector<Rect>& itemsRects,
                     const TextLabel& miscLabelTemplate, km::ToolTip* toolTip, int32_t itemMarginSize = 2,
                     float textScale = 1.0f, bool scroll = true, int32_t miscLabelOffsetDist = 0,
                     int32_t miscLabelOffsetIdx = 0);
    ~ItemListScroller() override;

    const std::vector<ItemPtr>& Items() const { return items; }
    // Stores the list and redraws, the view kept where it is.
    void SetItems(std::vector<ItemPtr> value);

    const ItemBackgroundColourHandler& BackgroundColourHandler() const { return backgroundColourHandler; }
    void SetBackgroundColourHandler(ItemBackgroundColourHandler value) { backgroundColourHandler = std::move(value); }
    const ItemBackgroundAnimationHandler& BackgroundAnimationHandler() const { return backgroundAnimationHandler; }
    void SetBackgroundAnimationHandler(ItemBackgroundAnimationHandler value)
    {
        backgroundAnimationHandler = std::move(value);
    }
    float BackgroundAnimationDelay() const { return backgroundAnimationDelay; }
    void SetBackgroundAnimationDelay(float value) { backgroundAnimationDelay = value; }
    const ItemForegroundAnimationHandler& ForegroundAnimationHandler() const { return foregroundAnimationHandler; }
    void SetForegroundAnimationHandler(ItemForegroundAnimationHandler value)
    {
        foregroundAnimationHandler = std::move(value);
    }
    float ForegroundAnimationDelay() const { return foregroundAnimationDelay; }
    void SetForegroundAnimationDelay(float value) { foregroundAnimationDelay = value; }
    const ItemLabelTextHandler& LabelTextHandler() const { return labelTextHandler; }
    void SetLabelTextHandler(ItemLabelTextHandler value) { labelTextHandler = std::move(value); }

    // With a scroll bar: back to the top of an empty list, no scroll event.
    void ResetScroll();
    // The first row shown; 0 without a scroll bar.
    int32_t GetScrollIndex() const;
    // Rebuilds every slot from the list. With a delay, a list that became
    // shorter keeps its view (perhaps with empty slots) until the player
    // scrolls or the mouse leaves the list.
    void UpdateItemsDisplay(bool delayScrollUp);

    // --- layout, for the owner and tests ---
    int32_t ListDisplayUnits() const { return listDisplayUnits; }
    int32_t ListWidth() const { return listWidth; }
    int32_t ListDisplayTotal() const { return listDisplayTotal; }
    bool Enhanced() const { return enhanced; }
    Panel* ItemListPanel() const { return itemListPanel.get(); }
    Button* UpButton() const { return itemListUpButton.get(); }
    Button* DownButton() const { return itemListDownButton.get(); }
    VerticalScrollBar* ScrollBar() const { return itemListScrollBar.get(); }
    Button* ItemButton(int32_t slot) const { return itemButtons.at(static_cast<size_t>(slot)).get(); }
    Panel* IconPanel(int32_t slot) const { return itemIconPanels.at(static_cast<size_t>(slot)).get(); }
    Panel* AnimPanel(int32_t slot) const { return itemAnimPanels.at(static_cast<size_t>(slot)).get(); }
    TextLabel* StackLabel(int32_t slot) const { return itemStackLabels.at(static_cast<size_t>(slot)).get(); }
    TextLabel* MiscLabel(int32_t slot) const { return itemMiscLabels.at(static_cast<size_t>(slot)).get(); }
    const std::shared_ptr<Texture2D>& SlotTexture(int32_t slot) const
    {
        return itemListTextures.at(static_cast<size_t>(slot));
    }
    // Which arrow pictures are up: true for green (can scroll that way).
    bool UpArrowGreen() const;
    bool DownArrowGreen() const;

    Event<const ItemPtr&> OnItemClick;
    Event<const ItemPtr&> OnItemRightClick;
    Event<const ItemPtr&> OnItemMiddleClick;
    Event<const ItemPtr&> OnItemHover;

private:
    enum class ClickKind
    {
        Left,
        Right,
        Middle,
    };

    void SetDefaults(km::ToolTip* toolTip);
    void LoadTextures();
    void SetupScrollBar();
    void SetupScrollButtons();
    void SetupItemListPanel();
    void SetupItems(const TextLabel& miscLabelTemplate);
    int32_t GetSafeScrollIndex(bool delayScrollUp);
    void UpdateListScrollerButtons(int32_t index, int32_t rows);
    void Scroll(int32_t step);
    ItemPtr ItemAtSlot(int32_t slot) const;
    void ItemButtonClick(int32_t slot, ClickKind kind);
    void ItemButtonHover(int32_t slot);

    Rect itemListPanelRect{9.0f, 0.0f, 50.0f, 152.0f};
    std::vector<Rect> itemButtonRects;
    Rect upArrowRect{0.0f, 0.0f, 9.0f, 16.0f};
    Rect downArrowRect{0.0f, 136.0f, 9.0f, 16.0f};
    KMSize arrowsFullSize{9, 152};
    std::shared_ptr<Texture2D> redUpArrow, greenUpArrow, redDownArrow, greenDownArrow;

    std::shared_ptr<Panel> itemListPanel;
    std::shared_ptr<Button> itemListUpButton;
    std::shared_ptr<Button> itemListDownButton;
    std::shared_ptr<VerticalScrollBar> itemListScrollBar;
    std::vector<std::shared_ptr<Button>> itemButtons;
    std::vector<std::shared_ptr<Panel>> itemIconPanels;
    std::vector<std::shared_ptr<Panel>> itemAnimPanels;
    std::vector<std::shared_ptr<TextLabel>> itemStackLabels;
    std::vector<std::shared_ptr<TextLabel>> itemMiscLabels;
    std::vector<std::shared_ptr<Texture2D>> itemListTextures;

    int32_t listDisplayUnits = 4;
    int32_t listWidth = 1;
    int32_t listDisplayTotal = 4;
    int32_t itemButtonMargin = 2;
    float textScale = 1.0f;
    bool scroller = true;
    bool enhanced = false;
    int32_t miscLabelOffsetDist = 0;
    int32_t miscLabelOffsetIdx = 0;
    float foregroundAnimationDelay = 0.2f;
    float backgroundAnimationDelay = 0.2f;

    std::vector<ItemPtr> items;
    km::ToolTip* ownerToolTip = nullptr;

    ItemBackgroundColourHandler backgroundColourHandler;
    ItemBackgroundAnimationHandler backgroundAnimationHandler;
    ItemForegroundAnimationHandler foregroundAnimationHandler;
    ItemLabelTextHandler labelTextHandler;
};

} // namespace km
