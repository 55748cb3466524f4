/*
 * Lists enchantments as stacked panels and keeps the scroll bar, the click listeners and the
 * layout in step with that list. enchantmentPanels holds the panels in order; listPanel is
 * refilled from it by RefreshPanelLayout after panels are added or removed. Scrolling takes the
 * shorter path through ScrollPanels, which moves the same panels without rebuilding the list. A
 * click on a panel leads through EnchantmentPanel_OnMouseClick to RemoveEnchantment, and then
 * OnRemoveItem is raised.
 */
#include "windows/character/elements/EnchantmentListPicker.h"

#include "sound/SoundClips.h"
#include "ui/elements/TextLabel.h"
#include "ui/elements/VerticalScrollBar.h"
#include "ui/root/KorvanmereUI.h"

#include <algorithm>

namespace km {

// --- one panel ---

EnchantmentListPicker::EnchantmentPanel::EnchantmentPanel(const EnchantmentSettings& settings, const Rect& renderArea)
    : enchantment(settings), renderArea(renderArea), textColor(KorvanmereUI::KorvanmereDefaultTextColor),
      highlightedTextColor(KorvanmereUI::KorvanmereAlternateHighlightTextColor)
{
    const bool secondary = !settings.SecondaryDisplayName.empty();
    SetSize(Vector2(static_cast<float>(panelWidthWithoutScroller),
                    static_cast<float>(secondary ? panelHeightWithSecondary : panelHeightWithoutSecondary)));
    primaryLabel = KorvanmereUI::AddTextLabel(KorvanmereUI::SmallFont(), primaryLabelPos, settings.PrimaryDisplayName,
                                              this);
    // Made even when there is no secondary name, and then disabled, so that the colour changes and
    // SecondaryLabel() can use it without a check.
    secondaryLabel = KorvanmereUI::AddTextLabel(KorvanmereUI::SmallFont(), secondaryLabelPos,
                                                secondarySpacing + settings.SecondaryDisplayName, this);
    secondaryLabel->SetEnabled(secondary);
    SetTextColor(textColor);
    OnMouseEnter.Add([this](BaseScreenComponent*) {
        if (InRenderArea())
        {
            primaryLabel->SetTextColor(highlightedTextColor);
            secondaryLabel->SetTextColor(highlightedTextColor);
        }
    }).Release();
    OnMouseLeave.Add([this](BaseScreenComponent*) {
        if (InRenderArea())
        {
            primaryLabel->SetTextColor(textColor);
            secondaryLabel->SetTextColor(textColor);
        }
    }).Release();
}

EnchantmentListPicker::EnchantmentPanel::~EnchantmentPanel() = default;

void EnchantmentListPicker::EnchantmentPanel::SetTextColor(const Color& value)
{
    textColor = value;
    primaryLabel->SetTextColor(value);
    secondaryLabel->SetTextColor(value);
}

// Panels are positioned within the list and renderArea starts at 0, 0, so both are in the list's
// own units. A panel scrolled wholly out of view does not change colour under the mouse.
bool EnchantmentListPicker::EnchantmentPanel::InRenderArea()
{
    const Rect own(Position().x, Position().y, Size().x, Size().y);
    return own.Overlaps(renderArea);
}

void EnchantmentListPicker::EnchantmentPanel::Update()
{
    Panel::Update();
    // A change of fitToScroller takes effect here, at the next update, not in the setter. Both
    // flags start false, which matches the width of 75 set by the constructor; with the bar shown
    // the width drops to 71, leaving the bar its 4 units.
    if (fitToScroller != lastFitToScroller)
    {
        const float width = static_cast<float>(fitToScroller ? panelWidthWithScroller : panelWidthWithoutScroller);
        SetSize(Vector2(width, Size().y));
        lastFitToScroller = fitToScroller;
    }
}

// --- the picker ---

EnchantmentListPicker::EnchantmentListPicker()
{
    listPanel = std::make_shared<Panel>();
    scroller = std::make_shared<VerticalScrollBar>();
    Components().Add(listPanel);
    Components().Add(scroller);
    scroller->OnScroll.Add([this] { ScrollPanels(); }).Release();
}

EnchantmentListPicker::~EnchantmentListPicker() = default;

void EnchantmentListPicker::Update()
{
    Panel::Update();
    listPanel->SetSize(Size());
}

// With an interior 75 wide, eight enchantments leave 71 for the text and seven leave all 75.
int32_t EnchantmentListPicker::RenderWidth() const
{
    return InteriorWidth() - (ScrollerShown() ? scrollerWidth : 0);
}

bool EnchantmentListPicker::Overlaps(BaseScreenComponent& component)
{
    return component.Rectangle().Overlaps(Rectangle());
}

std::shared_ptr<EnchantmentListPicker::EnchantmentPanel> EnchantmentListPicker::MakePanel(
    const EnchantmentSettings& settings)
{
    const Rect area(0.0f, 0.0f, static_cast<float>(RenderWidth()), static_cast<float>(InteriorHeight()));
    auto panel = std::make_shared<EnchantmentPanel>(settings, area);
    if (panel->IsForced())
    {
        // Both colours are set, so a forced enchantment looks the same under the mouse.
        panel->SetTextColor(KorvanmereUI::KorvanmereForcedEnchantmentTextColor);
        panel->SetHighlightedTextColor(KorvanmereUI::KorvanmereForcedEnchantmentTextColor);
    }
    for (TextLabel* label : {&panel->PrimaryLabel(), &panel->SecondaryLabel()})
    {
        // The labels are clipped to the picker rather than to their own panel, so a panel partly
        // scrolled out shows just the part inside.
        label->SetRestrictedRenderAreaCoordinateType(RestrictedRenderArea_CoordinateType::CustomParent);
        label->SetRestrictedRenderAreaCustomParent(this);
    }
    return panel;
}

void EnchantmentListPicker::AddEnchantment(const EnchantmentSettings& settings)
{
    std::shared_ptr<EnchantmentPanel> panel = MakePanel(settings);
    EnchantmentPanel* raw = panel.get();
    // The connection is kept beside the panel's address so that RemoveEnchantment can find and
    // drop it. The listener captures a raw pointer, because a shared one held by the panel's own
    // event would keep the panel alive in a cycle.
    clickConnections.emplace_back(raw, panel->OnMouseClick.Add([this, raw](BaseScreenComponent*, Vector2) {
        EnchantmentPanel_OnMouseClick(*raw);
    }));
    enchantmentPanels.push_back(std::move(panel));
    RefreshPanelLayout();
}

void EnchantmentListPicker::AddEnchantments(const std::vector<EnchantmentSettings>& settings)
{
    for (const EnchantmentSettings& one : settings)
        enchantmentPanels.push_back(MakePanel(one));
    RefreshPanelLayout();
}

void EnchantmentListPicker::ClearEnchantments()
{
    clickConnections.clear();
    enchantmentPanels.clear();
    listPanel->Components().Clear();
    scroller->SetScrollIndex(0);
}

void EnchantmentListPicker::RemoveForcedEnchantments(int32_t parentHash)
{
    // Collected first, because RemoveEnchantment erases from enchantmentPanels and would spoil a
    // loop over it. A parentHash of 0 would match the enchantments that are not forced.
    std::vector<EnchantmentPanel*> forced;
    for (const std::shared_ptr<EnchantmentPanel>& panel : enchantmentPanels)
        if (panel->Enchantment().ParentEnchantment == parentHash)
            forced.push_back(panel.get());
    for (EnchantmentPanel* panel : forced)
        RemoveEnchantment(panel);
}

std::vector<EnchantmentSettings> EnchantmentListPicker::GetEnchantments() const
{
    std::vector<EnchantmentSettings> settings;
    for (const std::shared_ptr<EnchantmentPanel>& panel : enchantmentPanels)
        settings.push_back(panel->Enchantment());
    return settings;
}

bool EnchantmentListPicker::ContainsEnchantment(const EnchantmentSettings& other) const
{
    return std::any_of(enchantmentPanels.begin(), enchantmentPanels.end(),
                       [&](const auto& panel) { return panel->Enchantment() == other; });
}

bool EnchantmentListPicker::ContainsEnchantmentKey(const std::string& effectKey) const
{
    return std::any_of(enchantmentPanels.begin(), enchantmentPanels.end(),
                       [&](const auto& panel) { return panel->Enchantment().EffectKey == effectKey; });
}

// With one enchantment costing 100 and a forced one costing 50, the total is 150 when forced ones
// count and 100 otherwise.
int32_t EnchantmentListPicker::GetTotalEnchantmentCost(bool countForcedEnchantments) const
{
    int32_t total = 0;
    for (const std::shared_ptr<EnchantmentPanel>& panel : enchantmentPanels)
        if (countForcedEnchantments || !panel->IsForced())
            total += panel->Enchantment().EnchantCost;
    return total;
}

void EnchantmentListPicker::EnchantmentPanel_OnMouseClick(EnchantmentPanel& panel)
{
    if (!MouseOverComponent() || panel.IsForced())
        return;
    // The removed panel stays alive for the listeners.
    std::shared_ptr<EnchantmentPanel> held;
    for (const std::shared_ptr<EnchantmentPanel>& one : enchantmentPanels)
        if (one.get() == &panel)
            held = one;
    RemoveEnchantment(&panel);
    OnRemoveItem.Raise(held.get());
}

void EnchantmentListPicker::RemoveEnchantment(EnchantmentPanel* panel)
{
    const auto connection = std::find_if(clickConnections.begin(), clickConnections.end(),
                                         [panel](const auto& entry) { return entry.first == panel; });
    // Panels from AddEnchantments have no entry here, so finding none is normal.
    if (connection != clickConnections.end())
        clickConnections.erase(connection);
    const auto held = std::find_if(enchantmentPanels.begin(), enchantmentPanels.end(),
                                   [panel](const auto& one) { return one.get() == panel; });
    if (held == enchantmentPanels.end())
        return;
    // Keeps the panel alive until the layout has been rebuilt, after its place in the list is
    // gone.
    const std::shared_ptr<EnchantmentPanel> keep = *held;
    enchantmentPanels.erase(held);
    // RefreshPanelLayout places the panels from the top without reading the scroll index, so the
    // bar has to return to 0 as well.
    scroller->SetScrollIndex(0);
    if (KorvanmereUI* root = KorvanmereUI::Current())
        root->PlayOneShot(SoundClips::ButtonClick);
    RefreshPanelLayout();
}

void EnchantmentListPicker::RefreshPanelLayout()
{
    listPanel->Components().Clear();
    // The bar is switched on or off before the loop, which passes its state on to the panels.
    const bool shown = ScrollerShown();
    if (shown)
    {
        scroller->SetEnabled(true);
        scroller->SetPosition(Vector2(static_cast<float>(InteriorWidth() - scrollerWidth), 0.0f));
        scroller->SetSize(Vector2(static_cast<float>(scrollerWidth), static_cast<float>(InteriorHeight())));
        scroller->SetDisplayUnits(InteriorHeight());
    }
    else
        scroller->SetEnabled(false);

    float y = static_cast<float>(panelPosVerticalStartingOffset);
    int32_t total = 0;
    for (const std::shared_ptr<EnchantmentPanel>& panel : enchantmentPanels)
    {
        listPanel->Components().Add(panel);
        panel->SetPosition(Vector2(0.0f, y));
        panel->SetFitToScroller(scroller->Enabled());
        panel->SetEnabled(Overlaps(*panel));
        // A one-line panel takes 7 + 5 = 12 units and a two-line one 12 + 5 = 17. One of each, in
        // that order, gives y = 2 and y = 14 and a total of 29; the starting offset is not
        // counted.
        const float step = panel->Size().y + static_cast<float>(panelSpacing);
        total += static_cast<int32_t>(step);
        y += step;
    }
    scroller->SetTotalUnits(total);
    OnRefreshList.Raise(this);
}

void EnchantmentListPicker::ScrollPanels()
{
    if (!scroller->Enabled())
        return;
    // At scroll index 8 the first panel starts at 2 - 8 = -6; being at least 7 high, it still
    // reaches into view and stays enabled. At 16 a one-line panel ends at -7 and is disabled.
    float y = static_cast<float>(panelPosVerticalStartingOffset - scroller->ScrollIndex());
    for (const std::shared_ptr<EnchantmentPanel>& panel : enchantmentPanels)
    {
        panel->SetPosition(Vector2(0.0f, y));
        panel->SetEnabled(Overlaps(*panel));
        y += panel->Size().y + static_cast<float>(panelSpacing);
    }
}

void EnchantmentListPicker::MouseScrollUp()
{
    // The base class handles the wheel first; the picker then moves its bar by 8 units, less than
    // one panel's step of 12 or 17.
    Panel::MouseScrollUp();
    if (scroller->Enabled())
        scroller->SetScrollIndex(scroller->ScrollIndex() - scrollerStep);
}

void EnchantmentListPicker::MouseScrollDown()
{
    Panel::MouseScrollDown();
    if (scroller->Enabled())
        scroller->SetScrollIndex(scroller->ScrollIndex() + scrollerStep);
}

} // namespace km
