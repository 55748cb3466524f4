/*
 * Builds the effects popup and ties list rows, pages and panels together by page key.
 * AddConfigPage stores a page under its key and puts the same key in the row's tag; selecting a
 * row reads the tag back and enables the matching panel. Setup marks the window as set up before
 * it adds pages, because the selection, reset and refresh methods return early until then. Later
 * pushes renew the placement and the controls, and OnPop writes the settings file. The window
 * handles no effect value itself: it asks the pages to read, reset or deploy theirs.
 */
#include "windows/settings/GameEffectsConfigWindow.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "text/TextManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/Outline.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextLabel.h"
#include "ui/hud/HUDLarge.h"
#include "ui/hud/KorvanmereHUD.h"
#include "ui/root/KorvanmereUI.h"
#include "windows/settings/effects/AmbientOcclusionConfigPage.h"
#include "windows/settings/effects/AntialiasingConfigPage.h"
#include "windows/settings/effects/BloomConfigPage.h"
#include "windows/settings/effects/ColorBoostConfigPage.h"
#include "windows/settings/effects/DepthOfFieldConfigPage.h"
#include "windows/settings/effects/DitherConfigPage.h"
#include "windows/settings/effects/MotionBlurConfigPage.h"
#include "windows/settings/effects/RetroModeConfigPage.h"
#include "windows/settings/effects/VignetteConfigPage.h"

#include <any>
#include <stdexcept>

namespace km {

namespace {

constexpr float buttonTextScale = 0.75f;

std::string InternalText(const std::string& key)
{
    return TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false);
}

// False also covers a missing UI root, a HUD of another type and a HUD without a large part;
// PlaceMainPanel then uses the middle right.
bool LargeHUDEnabled()
{
    const KorvanmereUI* root = KorvanmereUI::Current();
    const auto* hud = root ? dynamic_cast<const KorvanmereHUD*>(root->KorvanmereHUD()) : nullptr;
    return hud && hud->LargeHUD() && hud->LargeHUD()->Enabled();
}

std::shared_ptr<Button> AddGreyButton(const Rect& rect, const std::string& text, Panel* parent)
{
    std::shared_ptr<Button> button = KorvanmereUI::AddButton(rect, parent);
    button->SetBackgroundColor(GameEffectsConfigWindow::buttonBackgroundColor);
    button->Label().SetText(text);
    button->Label().SetTextScale(buttonTextScale);
    return button;
}

} // namespace

GameEffectsConfigWindow::GameEffectsConfigWindow(IUserInterfaceManager* manager,
                                                 std::shared_ptr<IUserInterfaceWindow> previous)
    : KorvanmerePopupWindow(manager, std::move(previous))
{
}

GameEffectsConfigWindow::~GameEffectsConfigWindow() = default;

void GameEffectsConfigWindow::Setup()
{
    // Transparent, so the picture behind the popup keeps its colours while the effects are
    // adjusted.
    parentPanel->SetBackgroundColor(Color::clear());

    mainPanel = KorvanmereUI::AddPanel(Rect(0.0f, 0.0f, mainPanelSize.x, mainPanelSize.y), nativePanel.get());
    mainPanel->Outline().SetEnabled(true);
    mainPanel->SetBackgroundColor(mainPanelBackgroundColor);
    PlaceMainPanel();

    effectList = std::make_shared<km::ListBox>();
    effectList->SetPosition(Vector2(effectListPanelRect.x, effectListPanelRect.y));
    effectList->SetSize(Vector2(effectListPanelRect.width, effectListPanelRect.height));
    effectList->SetTextColor(effectListTextColor);
    effectList->SetBackgroundColor(effectListBackgroundColor);
    effectList->SetShadowPosition(Vector2(0.0f, 0.0f));
    effectList->SetSelectedShadowPosition(Vector2(0.0f, 0.0f));
    effectList->SetRowsDisplayed(effectListRows);
    effectList->OnSelectItem.Add([this] { ShowSelectedPage(); }).Release();
    mainPanel->Components().Add(effectList);

    buttonPanel = KorvanmereUI::AddPanel(buttonPanelRect, mainPanel.get());
    buttonPanel->SetBackgroundColor(effectPanelBackgroundColor);

    // The two buttons have different parents, so their rects count from different corners. Reset
    // is placed in the main panel directly. Done sits in buttonPanel, which starts at x 63, so its
    // own x of 115 lands at 63 + 115 = 178 and its right edge at 208, level with the page panel's
    // edge (63 + 145).
    resetDefaultsButton = AddGreyButton(resetDefaultsButtonRect, InternalText("setPageDefaults"), mainPanel.get());
    resetDefaultsButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { ResetSelectedPage(); }).Release();
    doneButton = AddGreyButton(doneButtonRect, InternalText("doneButton"), buttonPanel.get());
    doneButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { CloseWindow(); }).Release();

    // Set up from here on, so that selecting the first row already shows it.
    SetIsSetup(true);
    AddCorePages();
    // Runs after the built-in pages, so a mod page that reuses a built-in key is the one
    // AddConfigPage turns away.
    RaiseOnRegisterCustomPages();
    // Last, so that pages just added by mods are filled from the settings too.
    RefreshPageSettings();
}

void GameEffectsConfigWindow::AddCorePages()
{
    AddConfigPage(std::make_shared<RetroModeConfigPage>());
    AddConfigPage(std::make_shared<ColorBoostConfigPage>());
    AddConfigPage(std::make_shared<AntialiasingConfigPage>());
    AddConfigPage(std::make_shared<AmbientOcclusionConfigPage>());
    AddConfigPage(std::make_shared<BloomConfigPage>());
    AddConfigPage(std::make_shared<MotionBlurConfigPage>());
    AddConfigPage(std::make_shared<VignetteConfigPage>());
    AddConfigPage(std::make_shared<DepthOfFieldConfigPage>());
    AddConfigPage(std::make_shared<DitherConfigPage>());
    // Selecting the row runs ShowSelectedPage, which enables the first page's panel; AddConfigPage
    // leaves panels disabled.
    effectList->SelectIndex(0);
}

// A second raise would have the handlers offer the same keys again, which AddConfigPage answers
// with an exception.
void GameEffectsConfigWindow::RaiseOnRegisterCustomPages() { onRegisterCustomPages.Raise(); }

// The three checks come before anything is built, so a refused page leaves the map, the order and
// the list as they were. The page is entered in them once its own Setup has returned. Its controls
// are not read here: a page added after the window's set-up is filled at the next push.
void GameEffectsConfigWindow::AddConfigPage(std::shared_ptr<IGameEffectConfigPage> page)
{
    if (!page)
        throw std::invalid_argument("AddConfigPage: no page given.");
    if (!mainPanel)
        throw std::logic_error("AddConfigPage: the effects window is not set up yet.");
    const std::string key = page->Key();
    if (effectPagesDict.contains(key))
        throw std::invalid_argument("AddConfigPage: a page with the key \"" + key + "\" is already registered.");
    std::shared_ptr<Panel> panel = KorvanmereUI::AddPanel(effectPanelRect, mainPanel.get());
    panel->SetBackgroundColor(effectPanelBackgroundColor);
    panel->SetEnabled(false);
    panel->SetTag(key);
    page->Setup(panel.get());
    effectPagesDict.emplace(key, ConfigPageEntry{panel, page});
    pageOrder.push_back(key);
    // The tag must hold a std::string, the exact type SelectedKey casts to.
    effectList->AddItem(page->Title(), -1, std::any(key));
}

std::vector<std::string> GameEffectsConfigWindow::PageKeys() const { return pageOrder; }

// The map keeps ownership; callers get a plain pointer to the page.
IGameEffectConfigPage* GameEffectsConfigWindow::Page(const std::string& key) const
{
    const auto found = effectPagesDict.find(key);
    return found == effectPagesDict.end() ? nullptr : found->second.page.get();
}

std::string GameEffectsConfigWindow::SelectedKey() const
{
    if (!effectList || effectList->SelectedIndex() < 0)
        return {};
    const std::any& tag = effectList->GetItem(effectList->SelectedIndex()).tag;
    // The pointer form of any_cast gives nullptr for a tag of another type instead of throwing, so
    // such a row counts as having no key.
    const auto* key = std::any_cast<std::string>(&tag);
    return key ? *key : std::string();
}

// Goes by the panels' enabled flags, not by the list's selection. ShowSelectedPage enables at most
// one panel, so the map's order does not matter.
IGameEffectConfigPage* GameEffectsConfigWindow::ShownPage() const
{
    for (const auto& [key, entry] : effectPagesDict)
        if (entry.panel->Enabled())
            return entry.page.get();
    return nullptr;
}

void GameEffectsConfigWindow::ShowSelectedPage()
{
    if (!IsSetup())
        return;
    const std::string selected = SelectedKey();
    // Sets the flag on every panel, so the page shown before is hidden in the same pass. A key
    // that matches no page hides them all.
    for (const auto& [key, entry] : effectPagesDict)
        entry.panel->SetEnabled(key == selected);
}

void GameEffectsConfigWindow::ResetSelectedPage()
{
    if (!IsSetup())
        return;
    IGameEffectConfigPage* page = Page(SelectedKey());
    if (!page)
        return;
    // The order matters: the defaults go into the settings first, the controls then take them over
    // without writing back, and the deploy at the end applies them once.
    page->SetDefaults();
    page->ReadSettings();
    page->DeploySettings();
}

void GameEffectsConfigWindow::RefreshPageSettings()
{
    if (!IsSetup())
        return;
    // AddConfigPage fills pageOrder and the map together, so at() finds each key.
    for (const std::string& key : pageOrder)
        effectPagesDict.at(key).page->ReadSettings();
}

void GameEffectsConfigWindow::PlaceMainPanel()
{
    if (!mainPanel)
        return;
    // Placed anew on each push, since the large HUD may have been switched while the window was
    // closed.
    mainPanel->SetHorizontalAlignment(HorizontalAlignment::Right);
    mainPanel->SetVerticalAlignment(LargeHUDEnabled() ? VerticalAlignment::Top : VerticalAlignment::Middle);
}

void GameEffectsConfigWindow::OnPush()
{
    KorvanmerePopupWindow::OnPush();
    PlaceMainPanel();
    RefreshPageSettings();
}

void GameEffectsConfigWindow::OnPop()
{
    KorvanmerePopupWindow::OnPop();
    KorvanmereCore::Settings().SaveSettings();
}

} // namespace km
