#pragma once

#include "scene/SpellIcon.h"
#include "ui/elements/Panel.h"
#include "ui/windows/KorvanmerePopupWindow.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace km {

class SpellIconCollection;
class VerticalScrollBar;

// A popup showing every icon of the spell icon collection in one scrolling
// grid of rows of 12: pack by pack under a header line each, the classic
// icons last. The icon under the pointer is outlined; a click on an icon
// closes the window, and the opener reads SelectedIcon on the close event
// (none after a cancel). The content is laid out once, on the first show.
// Native units; the grid's children sit in the scrolling panel's own units.
// Main thread only.
class SpellIconPickerWindow : public KorvanmerePopupWindow
{
public:
    static constexpr int32_t iconsPerRow = 12;
    static constexpr int32_t iconSize = 16;
    static constexpr int32_t iconSpacing = 22;

    // The panel of the grid: draws each enabled child moved up by the
    // scroll, and only those whose moved top-left corner lies inside it.
    class ScrollingPanel : public Panel
    {
    public:
        int32_t ScrollTransform() const { return scrollTransform; }
        void SetScrollTransform(int32_t value) { scrollTransform = value; }
        int32_t ScrollSteps() const { return scrollSteps; }
        void SetScrollSteps(int32_t value) { scrollSteps = value; }
        int32_t ScrollIndex() const { return scrollIndex; }
        // Clamped to 0 to ScrollSteps.
        void SetScrollIndex(int32_t value);
        // How far up the content is moved, in native units.
        float ScrollOffset() const { return static_cast<float>(scrollIndex * scrollTransform); }
        void Draw() override;

    private:
        int32_t scrollTransform = 16;
        int32_t scrollSteps = 0;
        int32_t scrollIndex = 0;
    };

    SpellIconPickerWindow(IUserInterfaceManager* uiManager, std::shared_ptr<IUserInterfaceWindow> previous = nullptr);
    ~SpellIconPickerWindow() override;

    // The icon clicked, valid after the close event; none after a cancel.
    const std::optional<SpellIcon>& SelectedIcon() const { return selectedIcon; }
    // Scrolls the grid back to its top.
    void ResetScrollPosition();
    void OnPush() override;
    void CancelWindow() override;

    Panel& MainPanel() const { return *mainPanel; }
    ScrollingPanel& Grid() const { return *scrollingPanel; }
    VerticalScrollBar& Scroller() const { return *scroller; }

    // --- handlers (public so tests can drive them with a set pointer) ---
    virtual void UpdateSelectedIcon();
    virtual void Scroller_OnScroll();
    virtual void ScrollingPanel_OnMouseScrollDown();
    virtual void ScrollingPanel_OnMouseScrollUp();
    virtual void ScrollingPanel_OnMouseMove();
    virtual void ScrollingPanel_OnMouseClick();

protected:
    void Setup() override;
    virtual void AddIconPacks(Panel& parent, int32_t x, int32_t y);
    // One icon at (x, y): a pack's (key given) or a classic one (no key).
    virtual void AddIcon(const SpellIconCollection& collection, const std::string* key, int32_t index,
                         Panel& parent, int32_t& rowCount, int32_t startX, int32_t& x, int32_t& y);
    virtual void AddHeaderLabel(Panel& parent, const std::string& text, int32_t x, int32_t& y);

private:
    std::shared_ptr<Panel> mainPanel;
    std::shared_ptr<ScrollingPanel> scrollingPanel;
    std::shared_ptr<VerticalScrollBar> scroller;
    std::optional<SpellIcon> selectedIcon;
};

} // namespace km
