/*
 * Builds a scrolling grid of spell icons and turns the pointer's position into a selection. Setup
 * lays out the panels and lets AddIconPacks fill the grid, where each icon panel carries its
 * SpellIcon as a tag. Scrolling goes from the wheel to the scroll bar's index and from there,
 * through Scroller_OnScroll, to the grid's index. Children keep their unscrolled positions;
 * drawing and hit testing both subtract the same scroll offset, so the two must change together.
 */
#include "windows/services/spells/SpellIconPickerWindow.h"

#include "engine/render/Texture2D.h"
#include "text/TextManager.h"
#include "ui/elements/Outline.h"
#include "ui/elements/TextLabel.h"
#include "ui/elements/VerticalScrollBar.h"
#include "ui/root/KorvanmereUI.h"
#include "windows/services/spells/SpellIconCollection.h"

#include <algorithm>

namespace km {

// ---------------------------------------------------------------- the grid's panel

void SpellIconPickerWindow::ScrollingPanel::SetScrollIndex(int32_t value)
{
    // scrollSteps is stored unchecked, and std::clamp needs its upper bound to be no less than its
    // lower one, hence the inner max.
    scrollIndex = std::clamp(value, 0, std::max(scrollSteps, 0));
}

void SpellIconPickerWindow::ScrollingPanel::Draw()
{
    if (!Enabled())
        return;
    // Calls the base component's Draw directly rather than Panel's, because the loop below draws
    // the children itself at their scrolled places.
    BaseScreenComponent::Draw();
    const Vector2 own = Position();
    const Vector2 size = Size();
    for (int32_t i = 0; i < Components().Count(); ++i)
    {
        BaseScreenComponent& child = *Components()[i];
        if (!child.Enabled())
            continue;
        // Children are drawn whole when their moved corner is inside; nothing is clipped.
        const Vector2 kept = child.Position();
        // With a scroll index of 2 and a step of 22 the offset is 44, so a child laid out at y 46
        // is drawn at y 2, while one at y 24 lands at -20 and is skipped.
        const Vector2 moved(kept.x, kept.y - ScrollOffset());
        if (moved.x >= own.x && moved.x < own.x + size.x && moved.y >= own.y && moved.y < own.y + size.y)
        {
            // The position is changed only for the length of the draw. Without putting it back the
            // offset would add up frame after frame, and UpdateSelectedIcon would test the wrong
            // places.
            child.SetPosition(moved);
            child.Draw();
            child.SetPosition(kept);
        }
    }
}

// ---------------------------------------------------------------- the window

SpellIconPickerWindow::SpellIconPickerWindow(IUserInterfaceManager* uiManager,
                                             std::shared_ptr<IUserInterfaceWindow> previous)
    : KorvanmerePopupWindow(uiManager, std::move(previous))
{
    // The widgets are made here rather than in Setup, so MainPanel, Grid and Scroller have
    // something to refer to before the window is first shown.
    mainPanel = std::make_shared<Panel>();
    scrollingPanel = std::make_shared<ScrollingPanel>();
    scroller = std::make_shared<VerticalScrollBar>();
}

SpellIconPickerWindow::~SpellIconPickerWindow() = default;

void SpellIconPickerWindow::OnPush() { KorvanmerePopupWindow::OnPush(); }

void SpellIconPickerWindow::Setup()
{
    mainPanel->SetSize(Vector2(274, 180));
    mainPanel->SetHorizontalAlignment(HorizontalAlignment::Center);
    mainPanel->SetVerticalAlignment(VerticalAlignment::Middle);
    mainPanel->SetBackgroundColor(Color::black());
    mainPanel->Outline().SetColor(Color::white());
    mainPanel->Outline().SetEnabled(true);
    NativePanel()->Components().Add(mainPanel);

    scrollingPanel->SetPosition(Vector2(2, 2));
    // The height of 176 is exactly 8 rows of 22. Twelve icons starting at x 2 end at 2 + 11 * 22 +
    // 16 = 260, inside the width of 262.
    scrollingPanel->SetSize(Vector2(262, 176));
    scrollingPanel->SetBackgroundColor(Color(0.5f, 0.5f, 0.5f, 0.2f));
    // One scroll step moves the content by one grid row, so rows stay aligned with the panel's top
    // edge.
    scrollingPanel->SetScrollTransform(iconSpacing);
    // The handlers are reached through virtual methods, so a subclass can override them without
    // subscribing again.
    scrollingPanel->OnMouseScrollUp.Add([this](BaseScreenComponent*) { ScrollingPanel_OnMouseScrollUp(); }).Release();
    scrollingPanel->OnMouseScrollDown.Add([this](BaseScreenComponent*) { ScrollingPanel_OnMouseScrollDown(); })
        .Release();
    scrollingPanel->OnMouseMove.Add([this](int32_t, int32_t) { ScrollingPanel_OnMouseMove(); }).Release();
    scrollingPanel->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { ScrollingPanel_OnMouseClick(); })
        .Release();
    mainPanel->Components().Add(scrollingPanel);

    scroller->SetPosition(Vector2(265, 2));
    scroller->SetSize(Vector2(8, 176));
    scroller->OnScroll.Add([this] { Scroller_OnScroll(); }).Release();
    mainPanel->Components().Add(scroller);

    AddIconPacks(*scrollingPanel, 2, 2);
}

void SpellIconPickerWindow::AddIconPacks(Panel& parent, int32_t x, int32_t y)
{
    // Without a collection of this type the window still opens, with just the classic header in
    // the grid.
    const auto* collection = dynamic_cast<const SpellIconCollection*>(KorvanmereUI::SpellIconCollection());
    const int32_t startX = x;
    int32_t rowCount = 0;
    if (collection)
    {
        for (const auto& [key, pack] : collection->SpellIconPacks())
        {
            if (!pack.icons || pack.iconCount == 0)
                continue;
            AddHeaderLabel(parent, pack.displayName, x, y);
            rowCount = 0;
            for (int32_t i = 0; i < pack.iconCount; ++i)
                AddIcon(*collection, &key, i, parent, rowCount, startX, x, y);
            // Starts the next header on a fresh row. A pack of 14 icons with its header at y 2 has
            // icon rows at 24 and 46, and the next header goes to 68.
            x = startX;
            y += iconSpacing;
        }
    }
    AddHeaderLabel(parent, TextManager::Instance()->GetLocalizedText("classicIcons", TextCollections::Internal, false),
                   x, y);
    rowCount = 0;
    if (collection)
        for (int32_t i = 0; i < collection->SpellIconCount(); ++i)
            AddIcon(*collection, nullptr, i, parent, rowCount, startX, x, y);

    // Counts the rows from the last y: 90 / 22 + 1 = 5, for rows at 2, 24, 46, 68 and 90. The
    // scroll bar's total is read back from this value, so it must be set first.
    scrollingPanel->SetScrollSteps(y / iconSpacing + 1);
    const auto height = static_cast<int32_t>(scrollingPanel->Size().y);
    scroller->SetDisplayUnits(height / iconSpacing);
    scroller->SetTotalUnits(scrollingPanel->ScrollSteps());
}

void SpellIconPickerWindow::AddIcon(const SpellIconCollection& collection, const std::string* key, int32_t index,
                                    Panel& parent, int32_t& rowCount, int32_t startX, int32_t& x, int32_t& y)
{
    SpellIcon icon;
    // A classic icon is told from a pack's icon by its key, which is left at its default here.
    icon.index = index;
    std::shared_ptr<Texture2D> texture;
    if (key)
    {
        icon.key = *key;
        texture = collection.GetSpellIcon(icon);
    }
    else
        texture = collection.GetSpellIcon(index);
    std::shared_ptr<Panel> panel = KorvanmereUI::AddPanel(
        Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(iconSize), static_cast<float>(iconSize)),
        &parent);
    panel->SetBackgroundTexture(texture);
    panel->Outline().SetColor(Color::white());
    panel->Outline().SetEnabled(false);
    // The tag is what UpdateSelectedIcon recognises an icon by and reads the selection from; it
    // must hold a SpellIcon, or the any_cast there throws.
    panel->SetTag(icon);
    // x, y and rowCount are the caller's layout cursor. After the twelfth icon, at x 244, the
    // cursor returns to startX one row lower.
    x += iconSpacing;
    if (++rowCount == iconsPerRow)
    {
        x = startX;
        y += iconSpacing;
        rowCount = 0;
    }
}

void SpellIconPickerWindow::AddHeaderLabel(Panel& parent, const std::string& text, int32_t x, int32_t& y)
{
    std::shared_ptr<TextLabel> label = KorvanmereUI::AddTextLabel(
        KorvanmereUI::LargeFont(), Vector2(static_cast<float>(x), static_cast<float>(y + 4)), text, &parent);
    label->SetTextColor(KorvanmereUI::KorvanmereDefaultTextColor);
    label->SetShadowColor(KorvanmereUI::KorvanmereDefaultShadowColor);
    label->SetShadowPosition(KorvanmereUI::KorvanmereDefaultShadowPos);
    label->SetSize(Vector2(0, static_cast<float>(iconSpacing)));
    // A header takes a full row of 22, which keeps the icons below it in step with the scroll.
    y += iconSpacing;
}

void SpellIconPickerWindow::ResetScrollPosition() { scroller->SetScrollIndex(0); }

void SpellIconPickerWindow::CancelWindow()
{
    // Cleared before the base class closes the window, so the opener finds no icon when the close
    // event arrives.
    selectedIcon.reset();
    KorvanmerePopupWindow::CancelWindow();
}

// ---------------------------------------------------------------- pointer

void SpellIconPickerWindow::UpdateSelectedIcon()
{
    const Vector2 pointer = scrollingPanel->ScaledMousePosition();
    const float offset = scrollingPanel->ScrollOffset();
    bool found = false;
    for (int32_t i = 0; i < scrollingPanel->Components().Count(); ++i)
    {
        auto* icon = dynamic_cast<Panel*>(scrollingPanel->Components()[i].get());
        // Header labels are not tagged panels and are passed over.
        if (!icon || !icon->Tag().has_value())
            continue;
        const Vector2 corner(icon->Position().x, icon->Position().y - offset);
        const Vector2 size = icon->Size();
        // Right and bottom edges are excluded: an icon at x 24 covers 24 up to but not including
        // 40, and the 6 units before the next icon select nothing. The loop runs on after a hit,
        // because it also has to switch off the outline of the icon left behind.
        const bool inside = pointer.x >= corner.x && pointer.x < corner.x + size.x && pointer.y >= corner.y &&
                            pointer.y < corner.y + size.y;
        icon->Outline().SetEnabled(inside);
        if (inside)
        {
            selectedIcon = std::any_cast<SpellIcon>(icon->Tag());
            found = true;
        }
    }
    if (!found)
        selectedIcon.reset();
}

void SpellIconPickerWindow::Scroller_OnScroll()
{
    scrollingPanel->SetScrollIndex(scroller->ScrollIndex());
    UpdateSelectedIcon();
}

void SpellIconPickerWindow::ScrollingPanel_OnMouseScrollDown()
{
    scroller->SetScrollIndex(scroller->ScrollIndex() + 1);
    // Scrolling moves the content under a still pointer, so the selection is worked out again
    // without a mouse move.
    UpdateSelectedIcon();
}

void SpellIconPickerWindow::ScrollingPanel_OnMouseScrollUp()
{
    scroller->SetScrollIndex(scroller->ScrollIndex() - 1);
    UpdateSelectedIcon();
}

void SpellIconPickerWindow::ScrollingPanel_OnMouseMove() { UpdateSelectedIcon(); }

void SpellIconPickerWindow::ScrollingPanel_OnMouseClick()
{
    // Tests the pointer afresh instead of relying on the last move. A click on a header or a gap
    // clears the selection and leaves the window open.
    UpdateSelectedIcon();
    if (selectedIcon)
        CloseWindow();
}

} // namespace km
