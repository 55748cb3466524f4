/*
 * Builds a toggle button with a hidden list beneath it and runs an action when a row is chosen.
 * The constructor does the whole build: each entry adds a row and a handler at the same index, and
 * the entries' text widths set the width of the list and its panel. A click on the button flips
 * the panel, and a choice in the list finds its handler by the selected index; the two built-in
 * handlers push a window on the manager. Update recomputes the layout from the current scale, so
 * the sizes given in Setup are starting values.
 */
#include "windows/settings/PauseOptionsDropdown.h"

#include "engine/Log.h"
#include "engine/render/Texture2D.h"
#include "scene/readers/TextureReplacement.h"
#include "text/TextManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/Outline.h"
#include "ui/elements/TextLabel.h"
#include "ui/elements/VerticalScrollBar.h"
#include "ui/hud/HUDActiveSpells.h"
#include "ui/hud/KorvanmereHUD.h"
#include "ui/root/IUserInterfaceManager.h"
#include "ui/root/KorvanmereShortcut.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereListPickerWindow.h"
#include "windows/WindowsServices.h"

#include <algorithm>

namespace km {

namespace {

constexpr Color toggleButtonBackgroundColor{0.2f, 0.2f, 0.2f, 0.5f};
// Room for the scroll bar beside the list, and under it.
constexpr float panelExtraWidth = 6.0f;
constexpr float panelExtraHeight = 3.0f;
constexpr float listMargin = 2.0f;
constexpr float scrollerWidth = 5.0f;
// The list's width before its entries are measured: wide enough for any of them.
constexpr float measuringWidth = 320.0f;

std::string InternalText(const std::string& key)
{
    return TextManager::Instance()->GetLocalizedText(key, TextCollections::Internal, false);
}

// Asks the service anew at each call and gives an empty list when none is set, so callers need no
// check of their own.
std::vector<std::string> LiveSettingsModTitles()
{
    return WindowsServices::LiveSettingsMods ? WindowsServices::LiveSettingsMods() : std::vector<std::string>();
}

} // namespace

PauseOptionsDropdown::PauseOptionsDropdown(IUserInterfaceManager* manager) : uiManager(manager) { Setup(); }

PauseOptionsDropdown::~PauseOptionsDropdown() = default;

// The order matters: entries are added before the list and panel are sized, because maxTextWidth
// and the content height come from them. The scroll bar comes last, because it takes its height
// from the panel and its total from the list.
void PauseOptionsDropdown::Setup()
{
    closedMenuIcon = KorvanmereUI::GetTextureFromResources(menuIconName);
    openMenuIcon = closedMenuIcon;

    const auto side = static_cast<float>(dropDownToggleButtonSize);
    dropDownToggleButton = KorvanmereUI::AddButton(Rect(130.0f, 0.0f, side, side), this);
    dropDownToggleButton->SetBackgroundColor(toggleButtonBackgroundColor);
    dropDownToggleButton->SetBackgroundTexture(closedMenuIcon);
    dropDownToggleButton->SetHotkey(KorvanmereShortcut::GetBinding(KorvanmereShortcut::Buttons::OptionsDropdown));
    dropDownToggleButton->OnMouseClick
        .Add([this](BaseScreenComponent*, Vector2) { SetDropdownExpand(!dropdownPanel->Enabled()); })
        .Release();

    dropdownPanel = KorvanmereUI::AddPanel(Rect(130.0f, side, 50.0f, 30.0f), this);
    dropdownPanel->SetBackgroundColor(Color::black());
    dropdownPanel->Outline().SetEnabled(true);
    dropdownPanel->SetEnabled(false);

    dropdownList = std::make_shared<km::ListBox>();
    dropdownList->SetPosition(Vector2(listMargin, listMargin));
    dropdownList->SetSize(Vector2(measuringWidth, 0.0f));
    dropdownList->SetShadowPosition(Vector2(0.0f, 0.0f));
    dropdownList->SetSelectedShadowPosition(Vector2(0.0f, 0.0f));
    dropdownList->SetRowsDisplayed(unitsDisplayed);
    std::shared_ptr<Texture2D> listBackground;
    if (TextureReplacement::TryImportTexture(listBackgroundTextureName, true, listBackground))
        dropdownList->SetBackgroundTexture(std::move(listBackground));
    else
        dropdownList->SetBackgroundColor(Color::black());
    dropdownList->SetSelectedTextColor(dropdownList->TextColor());
    dropdownList->OnSelectItem.Add([this] { DropdownList_OnUseSelectedItem(); }).Release();
    // List and scroll bar follow each other. This direction moves the bar without raising its
    // event, which would call back into the list. The bar does not exist yet while the entries are
    // added, hence the null test.
    dropdownList->OnScroll
        .Add([this] {
            if (dropdownScroller)
                dropdownScroller->SetScrollIndexWithoutRaisingScrollEvent(dropdownList->ScrollIndex());
        })
        .Release();
    dropdownPanel->Components().Add(dropdownList);

    AddOptions();

    // Content 40 high gives a list of 40; content 120 high is held to 70 and the rest is reached
    // by scrolling.
    const float listHeight = std::min(static_cast<float>(dropdownList->HeightContent()), maxListHeight);
    dropdownList->SetSize(Vector2(static_cast<float>(maxTextWidth), listHeight));
    dropdownPanel->SetSize(Vector2(dropdownList->Size().x + panelExtraWidth, dropdownList->Size().y + panelExtraHeight));

    dropdownScroller = std::make_shared<VerticalScrollBar>();
    // With a maxTextWidth of 68 the list spans 2 to 70, the bar 68 to 73, and the panel is 74
    // wide.
    dropdownScroller->SetPosition(Vector2(static_cast<float>(maxTextWidth), listMargin));
    dropdownScroller->SetSize(Vector2(scrollerWidth, dropdownPanel->Size().y - panelExtraHeight));
    dropdownScroller->SetDisplayUnits(unitsDisplayed);
    dropdownScroller->SetTotalUnits(dropdownList->Count());
    dropdownScroller->OnScroll.Add([this] { dropdownList->SetScrollIndex(dropdownScroller->ScrollIndex()); }).Release();
    dropdownPanel->Components().Add(dropdownScroller);
}

// Whether the mod entry is enabled is decided once, here. Without a current UI root the list holds
// just the two built-in entries.
void PauseOptionsDropdown::AddOptions()
{
    AddOption(InternalText("modSettings"), HasApplicableMods(), [this] { ModSettingsWindowOption_OnClick(); });
    AddOption(InternalText("gameEffectsSettings"), true, [this] { GameEffectsWindowOption_OnClick(); });
    if (const KorvanmereUI* root = KorvanmereUI::Current())
        for (const auto& [text, action] : root->GetPauseOptionsDropdownItems())
            AddOption(text, true, action);
    listItems = dropdownList->ListItems();
    dropdownList->SelectNone();
}

// The handler of a disabled entry is stored too: rows and handlers are matched by index, so
// leaving one out would give later rows the wrong action.
void PauseOptionsDropdown::AddOption(const std::string& text, bool enabled, std::function<void()> action)
{
    const km::ListBox::ListItemPtr item = dropdownList->AddItem(text);
    item->SetEnabled(enabled);
    clickHandlers.push_back(std::move(action));
    UpdateMaxWidth(item->textLabel->TextWidth());
}

// A new width is compared with the maximum that already includes the 8 units of room: 60 gives 68,
// a following 65 changes nothing, and 70 then gives 78.
void PauseOptionsDropdown::UpdateMaxWidth(int32_t width)
{
    if (width > maxTextWidth)
        maxTextWidth = width + 8;
}

bool PauseOptionsDropdown::HasApplicableMods() { return !LiveSettingsModTitles().empty(); }

bool PauseOptionsDropdown::Expanded() const { return dropdownPanel->Enabled(); }

// The panel's enabled state is the open state itself, read by Expanded and by the toggle button;
// there is no separate flag to keep in step.
void PauseOptionsDropdown::SetDropdownExpand(bool expand)
{
    dropdownPanel->SetEnabled(expand);
    dropDownToggleButton->SetBackgroundTexture(expand ? openMenuIcon : closedMenuIcon);
    // The list lies over the active-spell icons.
    if (const KorvanmereUI* root = KorvanmereUI::Current())
        if (auto* hud = dynamic_cast<km::KorvanmereHUD*>(root->KorvanmereHUD()))
            if (HUDActiveSpells* spells = hud->ActiveSpells())
                spells->SetEnabled(!expand);
}

void PauseOptionsDropdown::DropdownList_OnUseSelectedItem()
{
    const int32_t index = dropdownList->SelectedIndex();
    if (index < 0)
        return;
    // The index is copied and the selection cleared before the action runs, so the choice is also
    // dropped for a disabled entry.
    dropdownList->SelectNone();
    // The bound on listItems serves clickHandlers as well, since AddOption adds to both together.
    if (index < static_cast<int32_t>(listItems.size()) && listItems[static_cast<size_t>(index)]->Enabled() &&
        clickHandlers[static_cast<size_t>(index)])
        clickHandlers[static_cast<size_t>(index)]();
}

void PauseOptionsDropdown::ModSettingsWindowOption_OnClick()
{
    if (!uiManager)
        return;
    auto picker = std::make_shared<KorvanmereListPickerWindow>(uiManager, nullptr);
    picker->ListBox().AddItems(LiveSettingsModTitles());
    // The handler belongs to the picker, so it captures a plain pointer; a shared one would make
    // the picker keep itself alive.
    KorvanmereListPickerWindow* raw = picker.get();
    picker->OnItemPicked()
        .Add([raw](int32_t, const std::string& title) {
            raw->CloseWindow();
            if (WindowsServices::OpenModSettings)
                WindowsServices::OpenModSettings(title);
        })
        .Release();
    uiManager->PushWindow(std::move(picker));
}

// The window comes from the UI root instead of being made here; without it, or without a manager,
// a warning is logged and the menu stays as it is.
void PauseOptionsDropdown::GameEffectsWindowOption_OnClick()
{
    KorvanmereUI* root = KorvanmereUI::Current();
    std::shared_ptr<IUserInterfaceWindow> window = root ? root->GameEffectsConfigWindow() : nullptr;
    if (!window || !uiManager)
    {
        Log::Warning("The effects settings window is not available; nothing opens.");
        return;
    }
    uiManager->PushWindow(std::move(window));
}

// Sizes are worked out from the unscaled constants each time, so the scale does not build up over
// frames. The layout also runs while the dropdown is disabled; just the panel's own update is
// skipped.
void PauseOptionsDropdown::Update()
{
    const Vector2 s = Scale();
    if (Enabled())
        Panel::Update();
    const float side = static_cast<float>(dropDownToggleButtonSize);
    dropDownToggleButton->SetSize(Vector2(side * s.x, side * s.y));
    dropdownList->SetScale(s);
    // The cap is multiplied by the scale but the content height is taken as the list reports it:
    // at a scale of 4 the cap is 280, so content 120 high gives a list of 120.
    dropdownList->SetSize(Vector2(s.x * static_cast<float>(maxTextWidth),
                                  std::min(s.y * maxListHeight, static_cast<float>(dropdownList->HeightContent()))));
    dropdownList->SetPosition(Vector2(s.x * listMargin, s.y * listMargin));
    const Vector2 button = dropDownToggleButton->Position();
    dropdownPanel->SetPosition(Vector2(button.x, button.y + dropDownToggleButton->Size().y));
    dropdownPanel->SetSize(Vector2(dropdownList->Size().x + s.x * panelExtraWidth,
                                   dropdownList->Size().y + s.y * panelExtraHeight));
    // Taking the extra height off the panel again leaves exactly the list's height.
    dropdownScroller->SetSize(Vector2(s.x * scrollerWidth, dropdownPanel->Size().y - s.y * panelExtraHeight));
    dropdownScroller->SetPosition(Vector2(s.x * static_cast<float>(maxTextWidth), s.y * listMargin));
    for (const km::ListBox::ListItemPtr& item : listItems)
        item->textLabel->SetTextScale(s.x);
}

} // namespace km
