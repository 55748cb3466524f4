#pragma once

#include "engine/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "ui/windows/KorvanmerePopupWindow.h"
#include "windows/settings/IGameEffectConfigPage.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace km {

class Button;
class ListBox;
class Panel;

// The in-game popup of the post-processing effects: a list of the effect
// pages on the left, the selected page's controls on the right (each change
// applied at once), a Reset button that puts the selected page back to its
// defaults and Done, which closes the window; every close writes the
// settings file. The nine built-in pages come first, in a fixed order, then
// the pages mods add from OnRegisterCustomPages, raised once during the
// first set-up. The UI root keeps one instance for the whole run; each push
// re-reads the settings into every page and places the window at the top
// right with the large HUD on, at the middle right otherwise. The
// selection survives closing and reopening. Main thread only.
class GameEffectsConfigWindow : public KorvanmerePopupWindow
{
public:
    // A registered page and its panel in the window.
    struct ConfigPageEntry
    {
        std::shared_ptr<Panel> panel;
        std::shared_ptr<IGameEffectConfigPage> page;
    };

    static constexpr Vector2 mainPanelSize{210.0f, 150.0f};
    static constexpr Rect effectListPanelRect{2.0f, 2.0f, 60.0f, 137.0f};
    static constexpr Rect effectPanelRect{63.0f, 2.0f, 145.0f, 138.0f};
    static constexpr Rect buttonPanelRect{63.0f, 140.0f, 145.0f, 8.0f};
    static constexpr Rect resetDefaultsButtonRect{2.0f, 140.0f, 60.0f, 8.0f};
    static constexpr Rect doneButtonRect{115.0f, 0.0f, 30.0f, 8.0f};
    static constexpr Color mainPanelBackgroundColor{0.0f, 0.0f, 0.0f, 0.2f};
    static constexpr Color effectListBackgroundColor{0.2f, 0.2f, 0.2f, 0.6f};
    static constexpr Color effectListTextColor{0.8f, 0.8f, 0.8f, 1.0f};
    static constexpr Color effectPanelBackgroundColor{0.2f, 0.2f, 0.2f, 0.6f};
    static constexpr Color buttonBackgroundColor{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr int32_t effectListRows = 16;

    GameEffectsConfigWindow(IUserInterfaceManager* uiManager,
                            std::shared_ptr<IUserInterfaceWindow> previous = nullptr);
    ~GameEffectsConfigWindow() override;

    // Registers a page: its panel, its controls and a list row. Throws
    // std::invalid_argument for a key already registered (that page gets
    // no row).
    void AddConfigPage(std::shared_ptr<IGameEffectConfigPage> page);

    // Raised once, in the first set-up, for mods to add their pages.
    Event<>& OnRegisterCustomPages() { return onRegisterCustomPages; }
    virtual void RaiseOnRegisterCustomPages();

    // --- state (nullptr / empty before set-up) ---
    const std::map<std::string, ConfigPageEntry>& EffectPages() const { return effectPagesDict; }
    // The registered keys in list order.
    std::vector<std::string> PageKeys() const;
    IGameEffectConfigPage* Page(const std::string& key) const;
    // The key of the selected row; empty for none.
    std::string SelectedKey() const;
    // The page shown; nullptr for none.
    IGameEffectConfigPage* ShownPage() const;
    Panel* MainPanel() const { return mainPanel.get(); }
    km::ListBox* EffectList() const { return effectList.get(); }
    Button* ResetDefaultsButton() const { return resetDefaultsButton.get(); }
    Button* DoneButton() const { return doneButton.get(); }

    // The selected page's defaults, shown and applied once.
    void ResetSelectedPage();

    void OnPush() override;
    void OnPop() override;

protected:
    void Setup() override;

private:
    void AddCorePages();
    void RefreshPageSettings();
    void ShowSelectedPage();
    void PlaceMainPanel();

    std::map<std::string, ConfigPageEntry> effectPagesDict;
    std::vector<std::string> pageOrder;
    std::shared_ptr<Panel> mainPanel;
    std::shared_ptr<km::ListBox> effectList;
    std::shared_ptr<Panel> buttonPanel;
    std::shared_ptr<Button> resetDefaultsButton;
    std::shared_ptr<Button> doneButton;
    Event<> onRegisterCustomPages;
};

} // namespace km
