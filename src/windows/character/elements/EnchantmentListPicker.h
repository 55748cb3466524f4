#pragma once

#include "engine/Connection.h"
#include "engine/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "rules/records/EnchantmentSettings.h"
#include "ui/elements/Panel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace km {

class TextLabel;
class VerticalScrollBar;

// The enchantments chosen for an item as a column of small text panels
// (the primary name, and the secondary name on a second line), scrolled by
// a bar once more than seven are listed. A click removes a panel, unless
// its enchantment was forced onto the item by another (those show in their
// own colour). Sizes are native units. Main thread only.
class EnchantmentListPicker : public Panel
{
public:
    static constexpr int32_t panelSpacing = 5;
    static constexpr int32_t visiblePanels = 7;
    static constexpr int32_t scrollerWidth = 4;
    static constexpr int32_t scrollerStep = 8;
    static constexpr int32_t panelPosVerticalStartingOffset = 2;
    static constexpr const char* secondarySpacing = "  ";

    // One enchantment's two lines.
    class EnchantmentPanel : public Panel
    {
    public:
        static constexpr int32_t panelWidthWithoutScroller = 75;
        static constexpr int32_t panelWidthWithScroller = 71;
        static constexpr int32_t panelHeightWithoutSecondary = 7;
        static constexpr int32_t panelHeightWithSecondary = 12;
        static constexpr Vector2 primaryLabelPos{0.0f, 2.0f};
        static constexpr Vector2 secondaryLabelPos{0.0f, 8.0f};

        EnchantmentPanel(const EnchantmentSettings& settings, const Rect& renderArea);
        ~EnchantmentPanel() override;

        void Update() override;

        bool FitToScroller() const { return fitToScroller; }
        void SetFitToScroller(bool value) { fitToScroller = value; }
        const EnchantmentSettings& Enchantment() const { return enchantment; }
        const Rect& RenderArea() const { return renderArea; }
        const Color& TextColor() const { return textColor; }
        void SetTextColor(const Color& value);
        const Color& HighlightedTextColor() const { return highlightedTextColor; }
        void SetHighlightedTextColor(const Color& value) { highlightedTextColor = value; }
        TextLabel& PrimaryLabel() const { return *primaryLabel; }
        TextLabel& SecondaryLabel() const { return *secondaryLabel; }
        bool IsForced() const { return enchantment.ParentEnchantment != 0; }

    private:
        bool InRenderArea();

        EnchantmentSettings enchantment;
        Rect renderArea;
        std::shared_ptr<TextLabel> primaryLabel, secondaryLabel;
        Color textColor;
        Color highlightedTextColor;
        bool fitToScroller = false;
        bool lastFitToScroller = false;
    };

    EnchantmentListPicker();
    ~EnchantmentListPicker() override;

    void Update() override;
    void MouseScrollUp() override;
    void MouseScrollDown() override;

    void AddEnchantment(const EnchantmentSettings& settings);
    // Adds them in order, without click removal; one layout at the end.
    void AddEnchantments(const std::vector<EnchantmentSettings>& settings);
    // Empties the list; the layout stays until the next refresh.
    void ClearEnchantments();
    void RemoveForcedEnchantments(int32_t parentHash);
    std::vector<EnchantmentSettings> GetEnchantments() const;
    bool ContainsEnchantment(const EnchantmentSettings& other) const;
    bool ContainsEnchantmentKey(const std::string& effectKey) const;
    int32_t GetTotalEnchantmentCost(bool countForcedEnchantments) const;
    int32_t EnchantmentCount() const { return static_cast<int32_t>(enchantmentPanels.size()); }

    // A click on a panel: removes it unless it is forced or the mouse is
    // elsewhere.
    void EnchantmentPanel_OnMouseClick(EnchantmentPanel& panel);

    const std::vector<std::shared_ptr<EnchantmentPanel>>& Panels() const { return enchantmentPanels; }
    VerticalScrollBar& Scroller() const { return *scroller; }
    Panel& ListPanel() const { return *listPanel; }

    Event<EnchantmentListPicker*> OnRefreshList;
    Event<EnchantmentPanel*> OnRemoveItem;

private:
    std::shared_ptr<EnchantmentPanel> MakePanel(const EnchantmentSettings& settings);
    void RemoveEnchantment(EnchantmentPanel* panel);
    void RefreshPanelLayout();
    void ScrollPanels();
    bool ScrollerShown() const { return EnchantmentCount() > visiblePanels; }
    int32_t RenderWidth() const;
    bool Overlaps(BaseScreenComponent& component);

    std::shared_ptr<Panel> listPanel;
    std::vector<std::shared_ptr<EnchantmentPanel>> enchantmentPanels;
    std::vector<std::pair<EnchantmentPanel*, Connection>> clickConnections;
    std::shared_ptr<VerticalScrollBar> scroller;
};

} // namespace km
