/*
 * Builds the window that edits one mod's settings and carries values between the keys and their
 * controls. The constructor loads the settings, Setup builds the fixed parts, and LayoutSettings
 * lets each key build its control, so the controls start from the user's stored values.
 * SaveSettings moves control values into the keys and on to the file; a reset or preset goes the
 * other way, changing the keys first and then the controls through RefreshControls. LayoutSettings
 * and AddAtNextPosition share the cursor x, y and fill the last entry of pages, so elements must
 * arrive in display order.
 */
#include "mods/settings/ModSettingsWindow.h"

#include "engine/input/Input.h"
#include "mods/core/Mod.h"
#include "mods/core/ModManager.h"
#include "mods/settings/Key.h"
#include "mods/settings/ModSettings.h"
#include "mods/settings/ModSettingsChange.h"
#include "mods/settings/PresetPicker.h"
#include "mods/settings/Section.h"
#include "text/TextManager.h"
#include "ui/elements/Button.h"
#include "ui/elements/Outline.h"
#include "ui/elements/Paginator.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextFit.h"
#include "ui/elements/TextLabel.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"

#include <algorithm>

namespace km {
namespace {

using Align = TextLabel::HorizontalTextAlignmentSetting;

// Units between a button's word and its outline on either side, and between
// a button and the panel's edge.
constexpr float buttonPadding = 2.0f;
constexpr float buttonInset = 2.0f;

// A button at least `minWidth` wide and as wide as its word needs, standing
// `buttonInset` inside the panel's left or right edge, or centred.
std::shared_ptr<Button> AddPanelButton(float y, float minWidth, const std::string& text, const Color& colour,
                                       HorizontalAlignment side, Panel& panel)
{
    // The button is made before its width is known, because the word can only be measured on an
    // existing label. A word 30 wide with a minimum of 30 gives max(30, 30 + 4) = 34; in the 320
    // wide panel that button stands at x 284 on the right, or at 143 when centred.
    std::shared_ptr<Button> button = KorvanmereUI::AddTextButton(Rect(0.0f, y, minWidth, 9.0f), text, &panel);
    button->SetBackgroundColor(colour);
    const float width = std::max(minWidth, button->Label().Size().x + 2.0f * buttonPadding);
    const float room = panel.Size().x;
    const float x = side == HorizontalAlignment::Left    ? buttonInset
                    : side == HorizontalAlignment::Right ? room - buttonInset - width
                                                         : (room - width) / 2.0f;
    button->SetPosition(Vector2(x, y));
    button->SetSize(Vector2(width, 9.0f));
    return button;
}

} // namespace

ModSettingsWindow::ModSettingsWindow(IUserInterfaceManager* manager, Mod& mod, bool liveChange)
    : KorvanmerePopupWindow(manager), mod(&mod), liveChange(liveChange),
      settings(std::make_shared<ModSettingsData>(ModSettingsData::Make(mod)))
{
    // The defaults must be taken before the local values are merged in. In the other order a reset
    // would bring back the user's stored values instead of those of the definition.
    settings->SaveDefaults();
    settings->LoadLocalValues();
}

ModSettingsWindow::~ModSettingsWindow() = default;

// Gives nullptr both for a key the settings do not have and for one that built no control, since
// LayoutSettings stores null controls too. The map is keyed by the address of the Key, so it works
// only while the settings keep the same Key objects that were laid out.
BaseScreenComponent* ModSettingsWindow::Control(const std::string& section, const std::string& key) const
{
    std::shared_ptr<Key> found;
    if (!settings->TryGetKey(section, key, found))
        return nullptr;
    const auto it = uiControls.find(found.get());
    return it == uiControls.end() ? nullptr : it->second.get();
}

TextLabel* ModSettingsWindow::KeyLabel(const std::string& section, const std::string& key) const
{
    const auto it = keyLabels.find(section + "." + key);
    return it == keyLabels.end() ? nullptr : it->second.get();
}

std::string ModSettingsWindow::Localized(const std::string& key, const std::string& fallback) const
{
    // A text the mod does not localize falls back to what the caller passes, here the name or
    // description from the definition.
    return mod->TryLocalize(key).value_or(fallback);
}

void ModSettingsWindow::Setup()
{
    ParentPanel()->SetBackgroundColor(Color::clear());
    mainPanel = KorvanmereUI::AddPanel(Rect(0.0f, 8.0f, 320.0f, 175.0f), NativePanel());
    mainPanel->SetHorizontalAlignment(HorizontalAlignment::Center);
    mainPanel->SetBackgroundColor(panelBackgroundColor);
    mainPanel->Outline().SetEnabled(true);

    titleLabel = KorvanmereUI::AddTextLabel(KorvanmereUI::TitleFont(), Vector2(0.0f, 3.0f), mod->Title(),
                                            mainPanel.get());
    titleLabel->SetHorizontalAlignment(HorizontalAlignment::Center);
    titleLabel->SetTextScale(0.75f);

    if (liveChange)
    {
        // Without a text manager the note shows the lookup key itself.
        const std::string note = TextManager::Instance()
            ? TextManager::Instance()->GetLocalizedText("settingsNotApplied", TextCollections::Internal, false)
            : std::string("settingsNotApplied");
        // Below the panel, clear of its buttons.
        const float below = mainPanel->Position().y + mainPanel->Size().y + noteGap;
        // The panel starts at y 8 and is 175 high, so the note stands at 8 + 175 + 2 = 185. That
        // is measured in the native panel, which is therefore its parent, not mainPanel.
        liveChangeNote = KorvanmereUI::AddTextLabel(nullptr, Vector2(0.0f, below), note, NativePanel());
        liveChangeNote->SetHorizontalAlignment(HorizontalAlignment::Center);
        liveChangeNote->SetTextScale(0.85f);
        liveChangeNote->SetShadowPosition(Vector2(0.0f, 0.0f));
        liveChangeNote->SetTextColor(Color(0.8f, 0.8f, 0.8f, 1.0f));
    }

    // The buttons stand inside the panel, so that each shows its whole
    // outline and word.
    const float bottom = 175.0f - 9.0f - buttonInset;
    // The buttons' top is 175 - 9 - 2 = 164, the lowest point a row may reach under columnHeight.
    // Changing the button height or inset means checking columnHeight as well.
    resetButton = AddPanelButton(bottom, 30.0f, ModManager::GetText("reset"), resetButtonColor,
                                 HorizontalAlignment::Left, *mainPanel);
    resetButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { ResetButton_OnMouseClick(); }).Release();
    saveButton = AddPanelButton(bottom, 30.0f, ModManager::GetText("save"), saveButtonColor,
                                HorizontalAlignment::Center, *mainPanel);
    saveButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { SaveButton_OnMouseClick(); }).Release();
    cancelButton = AddPanelButton(bottom, 30.0f, ModManager::GetText("cancel"), cancelButtonColor,
                                  HorizontalAlignment::Right, *mainPanel);
    cancelButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { CancelButton_OnMouseClick(); }).Release();
    presetsButton = AddPanelButton(2.0f, 35.0f, ModManager::GetText("presets"), saveButtonColor,
                                   HorizontalAlignment::Right, *mainPanel);
    presetsButton->OnMouseClick.Add([this](BaseScreenComponent*, Vector2) { PresetButton_OnMouseClick(); }).Release();

    LayoutSettings();
}

void ModSettingsWindow::LayoutSettings()
{
    // A page must exist before the first element is placed, because AddAtNextPosition adds to
    // pages.back(). Only this one starts enabled.
    AddPage(true);
    for (const std::shared_ptr<Section>& section : settings->Sections)
    {
        const std::string sectionKey = "Settings." + section->Name();
        // Made without a parent, as are the description panels and key labels below: which page
        // takes an element is settled only when AddAtNextPosition knows its height.
        std::shared_ptr<Panel> titlePanel =
            KorvanmereUI::AddPanel(Rect(static_cast<float>(x), static_cast<float>(y) - 0.5f, 140.0f, 6.5f));
        std::shared_ptr<TextLabel> title = KorvanmereUI::AddTextLabel(
            nullptr, Vector2(0.0f, 0.5f),
            ModSettingsData::FormattedName(Localized(sectionKey + ".Name", section->Name())), titlePanel.get());
        title->SetHorizontalAlignment(HorizontalAlignment::Center);
        title->SetTextScale(0.9f);
        title->SetTextColor(section->IsAdvanced ? sectionTitleAdvColor : sectionTitleColor);
        title->SetShadowColor(section->IsAdvanced ? sectionTitleAdvShadow : sectionTitleShadow);
        sectionTitles.push_back(title);
        AddAtNextPosition(6, {titlePanel});

        if (!section->Description.empty())
        {
            std::shared_ptr<Panel> panel =
                KorvanmereUI::AddPanel(Rect(static_cast<float>(x + 1), static_cast<float>(y), 138.0f, 0.0f));
            std::shared_ptr<TextLabel> text = KorvanmereUI::AddTextLabel(
                nullptr, Vector2(2.0f, 1.0f), "", panel.get());
            text->SetTextScale(0.5f);
            text->SetTextColor(sectionTitleColor);
            text->SetShadowPosition(Vector2(0.0f, 0.0f));
            text->SetWrapText(true);
            text->SetWrapWords(true);
            text->SetMaxWidth(136);
            // The text is set after the wrapping and width, so that TextHeight measures the
            // wrapped lines. A text 12 high gives a panel of 14, with one unit free above and
            // below, and the cursor then moves on by 16.
            text->SetText(Localized(sectionKey + ".Description", section->Description));
            const int32_t height = text->TextHeight() + 2;
            panel->SetSize(Vector2(138.0f, static_cast<float>(height)));
            panel->SetBackgroundColor(sectionDescriptionBackgroundColor);
            panel->Outline().SetEnabled(true);
            panel->Outline().SetThickness(1);
            panel->Outline().SetColor(sectionDescriptionOutlineColor);
            AddAtNextPosition(height, {panel});
        }

        for (const std::shared_ptr<Key>& key : section->Keys())
        {
            // Key "EnableHUD" in section "Video" is looked up as "Settings.Video.EnableHUD.Name".
            // If the mod has no such text, the label reads "Enable H U D"; a localized name goes
            // through FormattedName as well.
            const std::string keyPath = sectionKey + "." + key->Name();
            int32_t height = 6;
            std::shared_ptr<TextLabel> label = KorvanmereUI::AddTextLabel(
                nullptr, Vector2(static_cast<float>(x), static_cast<float>(y)),
                ModSettingsData::FormattedName(Localized(keyPath + ".Name", key->Name())));
            label->SetTextScale(textScale);
            label->SetShadowPosition(Vector2(0.0f, 0.0f));
            label->SetPosition(Vector2(static_cast<float>(x),
                                       static_cast<float>(y) + (6.0f - static_cast<float>(label->TextHeight())) / 2.0f));
            label->SetToolTip(DefaultToolTip());
            label->SetToolTipText(Localized(keyPath + ".Description", key->Description));
            // The key places its control at the current cursor and raises height when the label's
            // 6 units are not enough; a multiple choice returns with 12. The position is
            // provisional, since AddAtNextPosition may still move the label and control together.
            std::shared_ptr<BaseScreenComponent> control =
                key->OnWindow(*this, static_cast<float>(x), static_cast<float>(y), height);
            // A control on the label's own row (a check box, a colour, a
            // pair of numbers) leaves the label the width before it.
            if (control && control->Position().x > static_cast<float>(x) &&
                control->Position().y < static_cast<float>(y) + 6.0f)
            {
                // Two units stay free before the control: one that starts 100 units right of the
                // label leaves it 98. The label is centred again afterwards because smaller text
                // is also lower.
                const float room = control->Position().x - static_cast<float>(x) - 2.0f;
                ShrinkTextToFit(*label, Vector2(room, label->Size().y), textScale);
                label->SetPosition(Vector2(
                    static_cast<float>(x), static_cast<float>(y) + (6.0f - static_cast<float>(label->TextHeight())) / 2.0f));
            }
            uiControls[key.get()] = control;
            keyLabels[section->Name() + "." + key->Name()] = label;
            std::vector<std::shared_ptr<BaseScreenComponent>> row{label};
            if (control)
                row.push_back(control);
            AddAtNextPosition(height, row);
        }
    }
}

void ModSettingsWindow::AddPage(bool enabled)
{
    std::shared_ptr<Panel> page = KorvanmereUI::AddPanel(Rect(0.0f, 0.0f, 320.0f, 175.0f), mainPanel.get());
    page->SetEnabled(enabled);
    pages.push_back(page);
}

void ModSettingsWindow::AddAtNextPosition(int32_t height,
                                          const std::vector<std::shared_ptr<BaseScreenComponent>>& elements)
{
    // Heights are whole units, so a row stays in its column when it ends at 164 or above. At y 155
    // a row of 9 stays, and one of 10 moves on.
    if (y + height >= columnHeight)
    {
        // The elements were already placed for the old cursor, so they are shifted by the
        // difference, which keeps their offsets within the row. From y 155 that is (160, -140) out
        // of the left column and (-160, -140) out of the right one, onto a new page.
        const float across = static_cast<float>(x == startX ? columnsOffset : -columnsOffset);
        const float down = static_cast<float>(startY - y);
        for (const std::shared_ptr<BaseScreenComponent>& element : elements)
            element->SetPosition(element->Position() + Vector2(across, down));
        if (x == startX)
        {
            x = startX + columnsOffset;
        }
        else
        {
            // The right column is full, so a hidden page is opened before x and y return to the
            // start. From here on pages.back() is the new page.
            AddPage(false);
            // The paginator is built once, together with the second page. This branch can't run
            // with fewer than two pages, so the pointer is set by the time SetTotal is called
            // below.
            if (pages.size() == 2)
            {
                paginator = std::make_shared<Paginator>(1);
                paginator->SetTextColor(Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
                paginator->SetArrowColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
                paginator->SetDisabledArrowColor(Color(0.18f, 0.55f, 0.34f, 1.0f));
                paginator->SetPosition(Vector2(13.0f, 3.5f));
                paginator->SetSize(Vector2(35.0f, 6.0f));
                // All pages cover the same area of the main panel, so the one being left must be
                // disabled when another is enabled. Both numbers are used as indexes into pages.
                paginator->OnSelected.Add([this](int32_t previous, int32_t selected) {
                    pages[static_cast<size_t>(previous)]->SetEnabled(false);
                    pages[static_cast<size_t>(selected)]->SetEnabled(true);
                }).Release();
                mainPanel->Components().Add(paginator);
            }
            paginator->SetTotal(static_cast<int32_t>(pages.size()));
            x = startX;
        }
        y = startY;
    }
    for (const std::shared_ptr<BaseScreenComponent>& element : elements)
        pages.back()->Components().Add(element);
    // Leaves a gap of 2 but never takes y past 164. A row of 14 at y 150 moves it by min(16, 14)
    // to 164, from where a row of even one unit goes to the next column.
    y += std::min(height + 2, 164 - y);
}

void ModSettingsWindow::Update()
{
    KorvanmerePopupWindow::Update();
    // A single page has no paginator. The check for the top window keeps the page keys from
    // turning pages here while a message box or the preset picker is open above.
    if (!paginator || UIManager()->TopWindow() != this)
        return;
    if (Input::GetKeyDown(KeyCode::PageDown))
        paginator->Next();
    else if (Input::GetKeyDown(KeyCode::PageUp))
        paginator->Previous();
}

// Runs after a reset or a preset has written into the keys. Without it the controls would still
// hold the old values, and the next save would carry them back over the new ones.
void ModSettingsWindow::RefreshControls()
{
    for (const std::shared_ptr<Section>& section : settings->Sections)
        for (const std::shared_ptr<Key>& key : section->Keys())
            if (BaseScreenComponent* control = Control(section->Name(), key->Name()))
                key->OnRefreshWindow(*control);
    // The controls now match the keys, so comparing them on save would find no change. The flag
    // makes a live save report a general change instead, and nothing sets it back while the window
    // lives.
    hasChangesFromPresets = true;
}

void ModSettingsWindow::SaveSettings(bool writeToDisk, std::set<std::string>* changed)
{
    for (const std::shared_ptr<Section>& section : settings->Sections)
    {
        bool sectionChanged = false;
        for (const std::shared_ptr<Key>& key : section->Keys())
        {
            BaseScreenComponent* control = Control(section->Name(), key->Name());
            // A key without a control keeps the value it has.
            if (!control)
                continue;
            // Without a set to fill, the values are stored with no comparison. With one, a changed
            // key "Shadows" in section "Video" adds "Video.Shadows" and, once its section is done,
            // "Video", so a mod can ask about either.
            if (!changed)
            {
                key->OnSaveWindow(*control);
                continue;
            }
            bool keyChanged = false;
            key->OnSaveWindow(*control, keyChanged);
            if (keyChanged)
            {
                changed->insert(section->Name() + "." + key->Name());
                sectionChanged = true;
            }
        }
        if (sectionChanged)
            changed->insert(section->Name());
    }
    // The file is written after all the keys are up to date, and also when nothing has changed.
    if (writeToDisk)
        settings->Save();
}

void ModSettingsWindow::CloseWindowNow()
{
    // PopWindow is not told which window to close, so this relies on the settings window being on
    // top when a button is clicked. With no manager at all, nothing happens.
    if (IUserInterfaceManager* manager = KorvanmereUI::HasInstance() ? KorvanmereUI::UIManager() : UIManager())
        manager->PopWindow();
}

void ModSettingsWindow::SaveButton_OnMouseClick()
{
    // Without live change the values only go to the file, and the mod's callback is not called.
    if (!liveChange)
    {
        SaveSettings(true, nullptr);
    }
    else if (hasChangesFromPresets)
    {
        // After a reset or preset the callback gets a ModSettingsChange built without a set, just
        // as in Mod::LoadSettings. The callback is tested first because a mod may have none. It is
        // handed this window's own settings object, which already holds the new values.
        SaveSettings(true, nullptr);
        if (mod->LoadSettingsCallback)
            mod->LoadSettingsCallback(ModSettings(*mod, settings), ModSettingsChange());
    }
    else
    {
        std::set<std::string> changed;
        SaveSettings(true, &changed);
        // The file has been written by now; an empty set only spares the mod a callback with
        // nothing to apply.
        if (!changed.empty() && mod->LoadSettingsCallback)
            mod->LoadSettingsCallback(ModSettings(*mod, settings), ModSettingsChange(std::move(changed)));
    }
    CloseWindowNow();
}

void ModSettingsWindow::CancelButton_OnMouseClick() { CloseWindowNow(); }

void ModSettingsWindow::ResetButton_OnMouseClick()
{
    // The box takes this window as its previous one through shared_from_this, which needs the
    // window to be owned by a shared_ptr; otherwise it throws std::bad_weak_ptr.
    auto box = std::make_shared<KorvanmereMessageBox>(UIManager(), shared_from_this());
    box->SetText(ModManager::GetText("resetConfirmation"));
    box->AddButton(MessageBoxButtons::Yes);
    box->AddButton(MessageBoxButtons::Cancel);
    box->OnButtonClick().Add([this](KorvanmereMessageBox* sender, MessageBoxButtons button) {
        if (button == MessageBoxButtons::Yes)
        {
            // Only the keys in memory change here. The values file stays as it is until Save, so
            // Cancel after a reset still leaves the stored values alone.
            settings->RestoreDefaults();
            RefreshControls();
        }
        sender->CloseWindow();
    }).Release();
    box->Show();
}

void ModSettingsWindow::PresetButton_OnMouseClick()
{
    // Presets already loaded are used again from memory when the picker is reopened.
    if (!settings->HasLoadedPresets)
        settings->LoadPresets();
    // The picker works directly on this window's settings, not on a copy. An applied preset
    // therefore lands in the keys here, and the callback brings the controls into line.
    presetPicker = std::make_shared<PresetPicker>(UIManager(), *mod, *settings);
    presetPicker->SetApplyChangesCallback([this] { RefreshControls(); });
    UIManager()->PushWindow(presetPicker);
}

} // namespace km
