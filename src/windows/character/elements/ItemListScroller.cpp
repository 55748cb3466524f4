/*
 * Shows a list of items in a fixed set of slots, a window over `items` that moves by whole rows.
 * The constructors choose the layout, load the textures and build the controls and slots once;
 * after that UpdateItemsDisplay refills the same slots when the list is set, the bar moves or the
 * mouse leaves the panel. A slot stands for the item at slot + scroll index * listWidth, and
 * drawing, clicks and hovers all rely on that sum. Clicks and hovers reach the owner as events
 * carrying the item.
 */
#include "windows/character/elements/ItemListScroller.h"
#include "windows/character/elements/ItemPictures.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/render/Texture2D.h"
#include "rules/items/ItemHelper.h"
#include "scene/readers/ImageReader.h"
#include "sound/SoundClips.h"
#include "ui/elements/Button.h"
#include "ui/elements/TextLabel.h"
#include "ui/elements/VerticalScrollBar.h"
#include "ui/root/KorvanmereUI.h"

#include <stdexcept>

namespace km {

namespace {

constexpr Rect Slot4(float y) { return Rect(0.0f, y, 50.0f, 38.0f); }
constexpr Rect Slot16(float x, float y) { return Rect(x, y, 25.0f, 19.0f); }
constexpr Rect Cutout(float x, float y) { return Rect(x, y, 23.0f, 22.0f); }

void PlayClick()
{
    if (KorvanmereUI::HasInstance())
        KorvanmereUI::Instance()->PlayOneShot(SoundClips::ButtonClick);
}

} // namespace

// One column: a slot is 38 high and starts where the one above it ends, 152 units in all.
const std::array<Rect, 4> ItemListScroller::itemButtonRects4 = {Slot4(0.0f), Slot4(38.0f), Slot4(76.0f),
                                                                 Slot4(114.0f)};

// Two columns of eight, listed row by row, so slot i sits in row i / 2 and column i % 2: slot 5 is
// at x = 25, y = 38. The display code counts slots in the same order.
const std::array<Rect, 16> ItemListScroller::itemButtonRects16 = {
    Slot16(0, 0),   Slot16(25, 0),   Slot16(0, 19),  Slot16(25, 19),  Slot16(0, 38),  Slot16(25, 38),
    Slot16(0, 57),  Slot16(25, 57),  Slot16(0, 76),  Slot16(25, 76),  Slot16(0, 95),  Slot16(25, 95),
    Slot16(0, 114), Slot16(25, 114), Slot16(0, 133), Slot16(25, 133),
};

// Slots 0 and 5 share a cut-out, and slots 12 to 15 repeat those of 5, 2, 3
// and 6: the classic screen has only eleven distinct slot backgrounds.
const std::array<Rect, 16> ItemListScroller::itemCutoutRects16 = {
    Cutout(23, 72), Cutout(23, 10), Cutout(0, 41),  Cutout(23, 41), Cutout(0, 72),   Cutout(23, 72),
    Cutout(0, 103), Cutout(23, 103), Cutout(0, 134), Cutout(23, 134), Cutout(0, 165), Cutout(23, 165),
    Cutout(23, 72), Cutout(0, 41),  Cutout(23, 41), Cutout(0, 103),
};

ItemListScroller::ItemListScroller(km::ToolTip* toolTip, bool disableEnhanced)
{
    SetDefaults(toolTip);
    // The setting is read just when the caller allows the enhanced list. SetDefaults has already
    // put in the four-slot layout, which the block below replaces with sixteen slots, 8 rows of 2.
    enhanced = !disableEnhanced && KorvanmereCore::Settings().EnableEnhancedItemLists();
    if (enhanced)
    {
        listDisplayUnits = 8;
        listWidth = 2;
        itemButtonRects.assign(itemButtonRects16.begin(), itemButtonRects16.end());
        itemButtonMargin = 1;
        textScale = 0.75f;
    }
    listDisplayTotal = listDisplayUnits * listWidth;

    // Without a font of its own the label takes the default font when laid out.
    TextLabel miscLabelTemplate;
    miscLabelTemplate.SetPosition(Vector2(0.0f, 0.0f));
    miscLabelTemplate.SetHorizontalAlignment(HorizontalAlignment::Left);
    miscLabelTemplate.SetVerticalAlignment(VerticalAlignment::Top);
    miscLabelTemplate.SetTextScale(textScale);

    // The order matters: the arrow buttons and slot backgrounds take the textures loaded here, and
    // SetupItems adds its buttons to the panel made by SetupItemListPanel.
    LoadTextures();
    SetupScrollBar();
    SetupScrollButtons();
    SetupItemListPanel();
    SetupItems(miscLabelTemplate);
}

ItemListScroller::ItemListScroller(int32_t listRows, int32_t listCols, const Rect& itemListRect,
                                   const std::vector<Rect>& itemsRects, const TextLabel& miscLabelTemplate,
                                   km::ToolTip* toolTip, int32_t itemMarginSize, float textScale_, bool scroll,
                                   int32_t miscLabelOffsetDist_, int32_t miscLabelOffsetIdx_)
{
    SetDefaults(toolTip);
    // Each slot needs its own rectangle, because SetupItems indexes itemButtonRects up to
    // listDisplayTotal. A 4 x 2 list given 7 rectangles throws here, before textures are loaded or
    // children are added.
    if (listRows * listCols != static_cast<int32_t>(itemsRects.size()))
        throw std::invalid_argument("Item list of " + std::to_string(listRows) + " x " + std::to_string(listCols) +
                                    " slots given " + std::to_string(itemsRects.size()) + " rectangles");
    listDisplayUnits = listRows;
    listWidth = listCols;
    listDisplayTotal = listRows * listCols;
    itemListPanelRect = itemListRect;
    itemButtonRects = itemsRects;
    itemButtonMargin = itemMarginSize;
    textScale = textScale_;
    scroller = scroll;
    miscLabelOffsetDist = miscLabelOffsetDist_;
    miscLabelOffsetIdx = miscLabelOffsetIdx_;

    LoadTextures();
    // Without a scroller there is no bar and there are no arrows, so code that uses them checks
    // `scroller` or the pointer first. The list then shows just its first listDisplayTotal items.
    if (scroller)
    {
        SetupScrollBar();
        SetupScrollButtons();
    }
    SetupItemListPanel();
    SetupItems(miscLabelTemplate);
}

ItemListScroller::~ItemListScroller() = default;

// Runs first in both constructors, so whatever they set afterwards replaces these values.
void ItemListScroller::SetDefaults(km::ToolTip* toolTip_)
{
    itemButtonRects.assign(itemButtonRects4.begin(), itemButtonRects4.end());
    listDisplayUnits = 4;
    listWidth = 1;
    itemButtonMargin = 2;
    textScale = 1.0f;
    scroller = true;
    foregroundAnimationDelay = 0.2f;
    backgroundAnimationDelay = 0.2f;
    items.clear();
    ownerToolTip = toolTip_;
}

void ItemListScroller::LoadTextures()
{
    if (scroller)
    {
        const std::shared_ptr<Texture2D> red = KorvanmereUI::GetTextureFromImg(redArrowsTextureName);
        if (red)
        {
            redUpArrow = ImageReader::GetSubTexture(red, upArrowRect, arrowsFullSize);
            redDownArrow = ImageReader::GetSubTexture(red, downArrowRect, arrowsFullSize);
        }
        const std::shared_ptr<Texture2D> green = KorvanmereUI::GetTextureFromImg(greenArrowsTextureName);
        if (green)
        {
            greenUpArrow = ImageReader::GetSubTexture(green, upArrowRect, arrowsFullSize);
            greenDownArrow = ImageReader::GetSubTexture(green, downArrowRect, arrowsFullSize);
        }
    }
    if (enhanced)
    {
        // Filled with nulls first, so that a missing base image still leaves one entry per slot
        // for SetupItems to index.
        itemListTextures.assign(static_cast<size_t>(listDisplayTotal), nullptr);
        const std::shared_ptr<Texture2D> base = KorvanmereUI::GetTextureFromImg(baseInvTextureName);
        if (!base)
            return;
        for (int32_t i = 0; i < listDisplayTotal; ++i)
            itemListTextures[static_cast<size_t>(i)] =
                ImageReader::GetSubTexture(base, itemCutoutRects16[static_cast<size_t>(i)], KMSize(320, 200));
    }
}

void ItemListScroller::SetupScrollBar()
{
    itemListScrollBar = std::make_shared<VerticalScrollBar>();
    // The bar fits between the two arrows, which are 16 high: with a panel height of 152 it is 152
    // - 35 = 117 long and runs from 18 to 135, and the down arrow starts at 136.
    itemListScrollBar->SetPosition(Vector2(1.0f, 18.0f));
    itemListScrollBar->SetSize(Vector2(6.0f, itemListPanelRect.height - 35.0f));
    itemListScrollBar->SetDisplayUnits(listDisplayUnits);
    itemListScrollBar->OnScroll.Add([this] { UpdateItemsDisplay(false); }).Release();
    Components().Add(itemListScrollBar);
}

void ItemListScroller::SetupScrollButtons()
{
    itemListUpButton = KorvanmereUI::AddButton(Rect(0.0f, 0.0f, 9.0f, 16.0f), this);
    itemListUpButton->SetBackgroundTexture(redUpArrow);
    itemListUpButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) {
        Scroll(-1);
        PlayClick();
    }).Release();
    itemListDownButton = KorvanmereUI::AddButton(Rect(0.0f, itemListPanelRect.height - 16.0f, 9.0f, 16.0f), this);
    itemListDownButton->SetBackgroundTexture(redDownArrow);
    itemListDownButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) {
        Scroll(1);
        PlayClick();
    }).Release();
}

void ItemListScroller::SetupItemListPanel()
{
    itemListPanel = KorvanmereUI::AddPanel(itemListPanelRect, this);
    itemListPanel->OnMouseScrollUp.Add([this](BaseScreenComponent*) { Scroll(-1); }).Release();
    itemListPanel->OnMouseScrollDown.Add([this](BaseScreenComponent*) { Scroll(1); }).Release();
    // SetItems may leave blank rows at the end of the view; when the mouse leaves the panel, this
    // redraw with false closes the gap.
    itemListPanel->OnMouseLeave.Add([this](BaseScreenComponent*) { UpdateItemsDisplay(false); }).Release();
}

void ItemListScroller::SetupItems(const TextLabel& miscLabelTemplate)
{
    const auto count = static_cast<size_t>(listDisplayTotal);
    itemButtons.resize(count);
    itemIconPanels.resize(count);
    itemAnimPanels.resize(count);
    itemStackLabels.resize(count);
    itemMiscLabels.resize(count);
    const std::shared_ptr<KorvanmereFont> stackFont =
        KorvanmereUI::HasInstance() ? KorvanmereUI::Instance()->Font4() : nullptr;

    for (int32_t i = 0; i < listDisplayTotal; ++i)
    {
        const auto s = static_cast<size_t>(i);
        const Rect& rect = itemButtonRects[s];
        if (enhanced)
        {
            std::shared_ptr<Panel> background = KorvanmereUI::AddPanel(rect, itemListPanel.get());
            background->SetBackgroundTexture(itemListTextures[s]);
        }

        std::shared_ptr<Button> button = KorvanmereUI::AddButton(rect, itemListPanel.get());
        button->SetMargins(Margins::All, itemButtonMargin);
        button->SetToolTip(ownerToolTip);
        button->SetTag(i);
        // The slot number is captured by value and stays fixed; the item is looked up at click
        // time, as scrolling changes what the slot shows.
        button->OnMouseClick.Add([this, i](BaseScreenComponent*, Vector2) {
            ItemButtonClick(i, ClickKind::Left);
        }).Release();
        button->OnRightMouseClick.Add([this, i](BaseScreenComponent*, Vector2) {
            ItemButtonClick(i, ClickKind::Right);
        }).Release();
        button->OnMiddleMouseClick.Add([this, i](BaseScreenComponent*, Vector2) {
            ItemButtonClick(i, ClickKind::Middle);
        }).Release();
        button->OnMouseEnter.Add([this, i](BaseScreenComponent*) { ItemButtonHover(i); }).Release();
        // A turn of the wheel can put another item under a mouse that has not moved, so it is
        // reported as a hover too.
        button->OnMouseScrollUp.Add([this, i](BaseScreenComponent*) { ItemButtonHover(i); }).Release();
        button->OnMouseScrollDown.Add([this, i](BaseScreenComponent*) { ItemButtonHover(i); }).Release();
        itemButtons[s] = button;

        // Added after the button so that it draws over it.
        std::shared_ptr<Panel> anim = KorvanmereUI::AddPanel(rect, itemListPanel.get());
        anim->SetAnimationDelayInSeconds(foregroundAnimationDelay);
        itemAnimPanels[s] = anim;

        // Pictures shrink to fit the slot but never grow.
        std::shared_ptr<Panel> icon = KorvanmereUI::AddPanel(button.get(), AutoSizeModes::ScaleToFit);
        icon->SetHorizontalAlignment(HorizontalAlignment::Center);
        icon->SetVerticalAlignment(VerticalAlignment::Middle);
        icon->SetMaxAutoScale(1.0f);
        itemIconPanels[s] = icon;

        std::shared_ptr<TextLabel> stack = KorvanmereUI::AddTextLabel(stackFont, Vector2(0.0f, 0.0f), "", button.get());
        stack->SetHorizontalAlignment(HorizontalAlignment::Right);
        stack->SetVerticalAlignment(VerticalAlignment::Bottom);
        stack->SetShadowPosition(Vector2(0.0f, 0.0f));
        stack->SetTextScale(textScale);
        stack->SetTextColor(KorvanmereUI::KorvanmereCoreDefaultToolTipTextColor);
        itemStackLabels[s] = stack;

        Vector2 miscPosition = miscLabelTemplate.Position();
        // Shifts the label in one column, from slot miscLabelOffsetIdx on: with listWidth 4 and an
        // index of 1, slots 1, 5, 9 and so on get miscLabelOffsetDist added to y. A distance of 0
        // turns this off.
        if (miscLabelOffsetDist != 0 && i >= miscLabelOffsetIdx && (i - miscLabelOffsetIdx) % listWidth == 0)
            miscPosition.y += static_cast<float>(miscLabelOffsetDist);
        std::shared_ptr<TextLabel> misc =
            KorvanmereUI::AddTextLabel(miscLabelTemplate.Font(), miscPosition, "", button.get());
        misc->SetHorizontalAlignment(miscLabelTemplate.HorizontalAlignment());
        misc->SetVerticalAlignment(miscLabelTemplate.VerticalAlignment());
        misc->SetTextScale(miscLabelTemplate.TextScale());
        itemMiscLabels[s] = misc;
    }
}

void ItemListScroller::SetItems(std::vector<ItemPtr> value)
{
    items = std::move(value);
    // Passing true keeps the scroll position where it can, so the rows do not jump when an item is
    // taken out of the list.
    UpdateItemsDisplay(true);
}

void ItemListScroller::ResetScroll()
{
    if (itemListScrollBar)
        itemListScrollBar->Reset(listDisplayUnits, 0, 0);
}

int32_t ItemListScroller::GetScrollIndex() const
{
    return itemListScrollBar ? itemListScrollBar->ScrollIndex() : 0;
}

bool ItemListScroller::UpArrowGreen() const
{
    // The null check is needed because, with no textures loaded, the background and greenUpArrow
    // would both be null and compare equal.
    return itemListUpButton && itemListUpButton->BackgroundTexture() &&
           itemListUpButton->BackgroundTexture() == greenUpArrow;
}

bool ItemListScroller::DownArrowGreen() const
{
    return itemListDownButton && itemListDownButton->BackgroundTexture() &&
           itemListDownButton->BackgroundTexture() == greenDownArrow;
}

// Steps are rows, not items: with two columns, a step of 1 moves the view by two items. The slots
// are not redrawn here; that is left to the OnScroll listener set in SetupScrollBar.
void ItemListScroller::Scroll(int32_t step)
{
    if (itemListScrollBar)
        itemListScrollBar->SetScrollIndex(itemListScrollBar->ScrollIndex() + step);
}

// Returns a scroll index that fits the list, and writes one that was too high back to the bar so
// that ItemAtSlot agrees with what is drawn. With 4 rows shown, 8 in the list and the bar at 6, a
// delayed call keeps 6 and shows two rows and two blank ones; otherwise 6 + 4 > 8 moves it to 4. A
// delayed call pulls back just an index of 8 or more, where nothing would show.
int32_t ItemListScroller::GetSafeScrollIndex(bool delayScrollUp)
{
    VerticalScrollBar& bar = *itemListScrollBar;
    const int32_t display = bar.DisplayUnits();
    const int32_t total = bar.TotalUnits();
    int32_t index = bar.ScrollIndex() < 0 ? 0 : bar.ScrollIndex();
    const bool past = delayScrollUp ? index >= total : index + display > total;
    if (past)
    {
        // A list shorter than the view gives a negative difference, so the index becomes 0.
        index = total - display > 0 ? total - display : 0;
        bar.Reset(display, total, index);
    }
    return index;
}

// Turns arrows green but not back to red, so UpdateItemsDisplay makes both red first. With 10 rows
// and 4 shown, index 0 lights just the down arrow, 3 lights both, and 6 just the up arrow.
void ItemListScroller::UpdateListScrollerButtons(int32_t index, int32_t rows)
{
    if (listDisplayUnits >= rows)
        return; // both stay red
    if (index > 0)
        itemListUpButton->SetBackgroundTexture(greenUpArrow);
    if (index < rows - listDisplayUnits)
        itemListDownButton->SetBackgroundTexture(greenDownArrow);
}

void ItemListScroller::UpdateItemsDisplay(bool delayScrollUp)
{
    // Every slot is emptied first, because the filling loop below skips null items and stops at
    // the end of the list, leaving those slots as they are.
    for (int32_t i = 0; i < listDisplayTotal; ++i)
    {
        const auto s = static_cast<size_t>(i);
        itemStackLabels[s]->SetText("");
        itemMiscLabels[s]->SetText("");
        itemButtons[s]->SetToolTipText("");
        itemIconPanels[s]->SetBackgroundTexture(nullptr);
        itemButtons[s]->SetBackgroundColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
        itemButtons[s]->SetAnimatedBackgroundTextures({});
        itemIconPanels[s]->SetAnimatedBackgroundTextures({});
        itemAnimPanels[s]->SetAnimatedBackgroundTextures({});
    }
    if (scroller)
    {
        itemListUpButton->SetBackgroundTexture(redUpArrow);
        itemListDownButton->SetBackgroundTexture(redDownArrow);
    }
    if (items.empty())
    {
        // An empty list still brings the bar back to its start.
        if (scroller)
            itemListScrollBar->Reset(listDisplayUnits, 0, 0);
        return;
    }

    int32_t first = 0;
    if (scroller)
    {
        const auto count = static_cast<int32_t>(items.size());
        // Rounds up, so a part-filled last row counts: 7 items in two columns make (7 + 1) / 2 = 4
        // rows.
        const int32_t rows = (count + listWidth - 1) / listWidth;
        // The total must be set before GetSafeScrollIndex, which reads it back from the bar.
        itemListScrollBar->SetTotalUnits(rows);
        const int32_t index = GetSafeScrollIndex(delayScrollUp);
        UpdateListScrollerButtons(index, rows);
        first = index * listWidth;
    }

    ItemHelper& helper = KorvanmereCore::ItemHelper();
    for (int32_t i = 0; i < listDisplayTotal; ++i)
    {
        const size_t n = static_cast<size_t>(first + i);
        if (n >= items.size())
            break;
        const ItemPtr& item = items[n];
        // A null entry keeps its place in the list as an empty slot.
        if (!item)
            continue;
        const auto s = static_cast<size_t>(i);

        const ImageData image = InventoryPictureOrNone(*item);
        Panel& icon = *itemIconPanels[s];
        if (!image.animatedTextures.empty())
            icon.SetAnimatedBackgroundTextures(
                std::vector<std::shared_ptr<Texture>>(image.animatedTextures.begin(), image.animatedTextures.end()));
        icon.SetBackgroundTexture(image.texture);
        // The size given with the image is used if both parts are non-zero, otherwise the
        // texture's own size.
        if (image.width != 0 && image.height != 0)
            icon.SetSize(Vector2(static_cast<float>(image.width), static_cast<float>(image.height)));
        else if (image.texture)
            icon.SetSize(Vector2(static_cast<float>(image.texture->width()), static_cast<float>(image.texture->height())));

        if (item->stackCount > 1)
            itemStackLabels[s]->SetText(std::to_string(item->stackCount));
        // The handlers are optional; without one, that part of the slot keeps the cleared state
        // from the first loop.
        if (backgroundColourHandler)
            itemButtons[s]->SetBackgroundColor(backgroundColourHandler(item));
        if (backgroundAnimationHandler)
        {
            itemButtons[s]->SetAnimationDelayInSeconds(backgroundAnimationDelay);
            itemButtons[s]->SetAnimatedBackgroundTextures(backgroundAnimationHandler(item));
        }
        if (foregroundAnimationHandler)
        {
            itemAnimPanels[s]->SetAnimationDelayInSeconds(foregroundAnimationDelay);
            itemAnimPanels[s]->SetAnimatedBackgroundTextures(foregroundAnimationHandler(item));
        }
        if (labelTextHandler)
            itemMiscLabels[s]->SetText(labelTextHandler(item));

        if (item->ItemGroup() == ItemGroups::Books && !item->IsArtifact())
            itemButtons[s]->SetToolTipText(helper.GetBookTitle(item->message, item->LongName()));
        else
            itemButtons[s]->SetToolTipText(item->LongName());
    }
}

// With two columns, scroll index 3 and slot 1 give item 7. A slot past the end of the list gives
// null.
ItemPtr ItemListScroller::ItemAtSlot(int32_t slot) const
{
    const int32_t n = slot + GetScrollIndex() * listWidth;
    if (n < 0 || n >= static_cast<int32_t>(items.size()))
        return nullptr;
    return items[static_cast<size_t>(n)];
}

void ItemListScroller::ItemButtonClick(int32_t slot, ClickKind kind)
{
    const int32_t n = slot + GetScrollIndex() * listWidth;
    if (n < 0 || n >= static_cast<int32_t>(items.size()))
        return;
    // Held by value, since a listener may replace `items` while the event is being raised.
    const ItemPtr item = items[static_cast<size_t>(n)];
    // A right or middle click without a listener of its own acts as a left click.
    if (kind == ClickKind::Middle && OnItemMiddleClick.Count() > 0)
        OnItemMiddleClick.Raise(item);
    else if (kind == ClickKind::Right && OnItemRightClick.Count() > 0)
        OnItemRightClick.Raise(item);
    else if (item && OnItemClick.Count() > 0)
        OnItemClick.Raise(item);
    // The owner may have changed the list: name what now occupies the slot.
    ItemButtonHover(slot);
}

// An empty slot raises nothing, so OnItemHover listeners need no null check.
void ItemListScroller::ItemButtonHover(int32_t slot)
{
    const ItemPtr item = ItemAtSlot(slot);
    if (item && OnItemHover.Count() > 0)
        OnItemHover.Raise(item);
}

} // namespace km
