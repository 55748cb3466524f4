/*
 * Runs two popup windows over one mod's presets: a picker that lists, loads, overwrites, deletes
 * and exports them, and a creator that collects the texts for a new one. The picker keeps three
 * sequences in step by index: the presets held by the settings object, the rows of the list box
 * and the shown texts, so an addition or removal has to touch all three. Selecting a row leads to
 * ShowSelected, which fills the labels and switches the buttons; each click handler then looks the
 * preset up again through the selection. Creating, saving and deleting change memory and raise a
 * flag, and OnPop turns that flag into one write. Export writes its own file once its message box
 * is answered.
 */
#include "mods/settings/PresetPicker.h"

#include "core/settings/SettingsManager.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/json/JsonRecord.h"
#include "engine/json/JsonText.h"
#include "mods/core/Mod.h"
#include "mods/core/ModManager.h"
#include "mods/settings/ModSettingsData.h"
#include "mods/settings/Preset.h"
#include "ui/elements/Button.h"
#include "ui/elements/ListBox.h"
#include "ui/elements/Outline.h"
#include "ui/elements/Panel.h"
#include "ui/elements/TextBox.h"
#include "ui/elements/TextLabel.h"
#include "ui/elements/VerticalScrollBar.h"
#include "ui/root/KorvanmereUI.h"
#include "ui/windows/KorvanmereMessageBox.h"

#include <fmt/format.h>

#include <stdexcept>

namespace km {
namespace {

namespace fs = std::filesystem;
using Align = TextLabel::HorizontalTextAlignmentSetting;

// Both windows build on this panel, so they share width, colour and outline. The native panel is
// its parent and the caller gets shared ownership.
std::shared_ptr<Panel> MakeMainPanel(Panel& native)
{
    std::shared_ptr<Panel> panel = KorvanmereUI::AddPanel(Rect(0.0f, 0.0f, PresetPicker::windowWidth, 130.0f), &native);
    panel->SetHorizontalAlignment(HorizontalAlignment::Center);
    panel->SetVerticalAlignment(VerticalAlignment::Middle);
    panel->SetBackgroundColor(PresetPicker::mainBackgroundColor);
    panel->Outline().SetEnabled(true);
    return panel;
}

void MakeTitleLabel(const std::string& textKey, Panel& panel)
{
    std::shared_ptr<TextLabel> label =
        KorvanmereUI::AddTextLabel(nullptr, Vector2(0.0f, 5.0f), ModManager::GetText(textKey), &panel);
    label->SetHorizontalAlignment(HorizontalAlignment::Center);
    label->SetHorizontalTextAlignment(Align::Center);
}

// The text names the window that the click returns to, as in "< " plus the translated "settings".
// The click pops whatever window is on top of the manager's stack, which is this one as long as
// nothing has been pushed over it.
void MakeCancelButton(IUserInterfaceManager* manager, const std::string& textKey, Panel& panel)
{
    std::shared_ptr<Button> button = KorvanmereUI::AddButton(Rect(0.0f, 0.0f, 20.0f, 10.0f), &panel);
    button->Label().SetFont(KorvanmereUI::SmallFont());
    button->Label().SetText("< " + ModManager::GetText(textKey));
    button->Label().SetTextColor(Color(0.5f, 0.5f, 0.5f, 1.0f));
    button->Label().SetShadowPosition(Vector2(0.0f, 0.0f));
    button->Label().SetTextScale(0.8f);
    button->OnMouseClick.Add([manager](BaseScreenComponent*, Vector2) { manager->PopWindow(); }).Release();
}

// A null toolTip leaves the button without a tip, and toolTipKey is then not looked up. The button
// gets no tag here, so IsOn reports false for it until ToggleButtons has run.
std::shared_ptr<Button> MakeSimpleButton(const std::string& textKey, ToolTip* toolTip, const std::string& toolTipKey,
                                         Vector2 position, std::function<void()> onClick, Panel& panel)
{
    std::shared_ptr<Button> button =
        KorvanmereUI::AddTextButton(Rect(position.x, position.y, 40.0f, 12.0f), ModManager::GetText(textKey), &panel);
    button->SetHorizontalAlignment(HorizontalAlignment::Center);
    button->SetBackgroundColor(Color(0.0f, 0.5f, 0.0f, 0.4f));
    if (toolTip)
    {
        button->SetToolTip(toolTip);
        button->SetToolTipText(ModManager::GetText(toolTipKey));
    }
    button->OnMouseClick.Add([onClick = std::move(onClick)](BaseScreenComponent*, Vector2) { onClick(); }).Release();
    return button;
}

// Takes an unsigned char because bytes from 128 up would be negative in a signed char and count as
// below 32. As it stands, the bytes of multi-byte UTF-8 characters pass and accented titles keep
// their letters.
bool IsForbiddenInFileName(unsigned char c)
{
    return c < 32 || c == 127 || std::string_view("<>:\"/\\|?*").find(static_cast<char>(c)) != std::string_view::npos;
}

} // namespace

// --------------------------------------------------------------- creator

PresetPicker::PresetCreator::PresetCreator(IUserInterfaceManager* manager, Callback callback)
    : KorvanmerePopupWindow(manager), createPresetCallback(std::move(callback))
{
    // Tests the member, since the parameter has already been moved from. Rejecting an empty
    // callback here lets the OK handler call it without a check.
    if (!createPresetCallback)
        throw std::invalid_argument("Value cannot be null. (Parameter 'createPresetCallback')");
}

void PresetPicker::PresetCreator::Setup()
{
    ParentPanel()->SetBackgroundColor(Color::clear());
    std::shared_ptr<Panel> main = MakeMainPanel(*NativePanel());
    MakeCancelButton(UIManager(), "presets", *main);
    MakeTitleLabel("presetCreator", *main);
    std::shared_ptr<Panel> inner = KorvanmereUI::AddPanel(Rect(0.0f, 0.0f, 140.0f, 60.0f), main.get());
    inner->SetHorizontalAlignment(HorizontalAlignment::Center);
    inner->SetVerticalAlignment(VerticalAlignment::Middle);
    // Builds one labelled row of 140 units: the label sits at the left and the 100-unit box at the
    // right, which leaves 40 units for the label. The three rows of 15 units take top, middle and
    // bottom of the 60-unit inner panel.
    const auto field = [&](const char* key, VerticalAlignment alignment) {
        std::shared_ptr<Panel> row = KorvanmereUI::AddPanel(Rect(0.0f, 0.0f, 140.0f, 15.0f), inner.get());
        row->SetHorizontalAlignment(HorizontalAlignment::Center);
        row->SetVerticalAlignment(alignment);
        std::shared_ptr<TextLabel> label =
            KorvanmereUI::AddTextLabel(nullptr, Vector2(0.0f, 0.0f), ModManager::GetText(key), row.get());
        label->SetHorizontalAlignment(HorizontalAlignment::Left);
        label->SetVerticalAlignment(VerticalAlignment::Middle);
        label->SetTextScale(0.7f);
        label->SetShadowPosition(Vector2(0.0f, 0.0f));
        std::shared_ptr<TextBox> box =
            KorvanmereUI::AddTextBoxWithFocus(Rect(0.0f, 0.0f, 100.0f, 10.0f), "", row.get());
        box->SetHorizontalAlignment(HorizontalAlignment::Right);
        box->SetVerticalAlignment(VerticalAlignment::Middle);
        return box;
    };
    // Made before setup too, so that callers can type into them at once.
    std::shared_ptr<TextBox> title = field("title", VerticalAlignment::Top);
    std::shared_ptr<TextBox> description = field("description", VerticalAlignment::Middle);
    std::shared_ptr<TextBox> author = field("author", VerticalAlignment::Bottom);
    // When boxes already exist, their texts move into the new ones, so nothing typed so far is
    // lost. The three pointers are set together, so testing the title box covers the other two.
    if (titleTextBox)
    {
        title->SetText(titleTextBox->Text());
        description->SetText(descriptionTextBox->Text());
        author->SetText(authorTextBox->Text());
    }
    // Replaced only after the copy above, which still reads the old boxes through these members.
    titleTextBox = title;
    descriptionTextBox = description;
    authorTextBox = author;
    MakeSimpleButton("ok", nullptr, "", Vector2(0.0f, 110.0f), [this] { OkButton_OnMouseClick(); }, *main);
}

void PresetPicker::PresetCreator::OkButton_OnMouseClick()
{
    // Boxes that have not been made yet count as empty text, so a click handled before setup ends
    // in the message box instead of dereferencing null.
    const std::string title = titleTextBox ? titleTextBox->Text() : std::string();
    const std::string description = descriptionTextBox ? descriptionTextBox->Text() : std::string();
    if (title.empty() || description.empty())
    {
        // The creator stays open beneath the message, with its texts intact. shared_from_this
        // needs the creator to be owned by a shared_ptr and throws std::bad_weak_ptr otherwise.
        auto box = std::make_shared<KorvanmereMessageBox>(UIManager(), shared_from_this());
        box->SetText(ModManager::GetText("titleOrDescriptionMissing"));
        box->ClickAnywhereToClose = true;
        box->Show();
        return;
    }
    // An empty author is passed on as it is, and CreatePreset turns it into no author. The
    // callback runs before the pop, so the new preset is already in the list when the creator
    // closes.
    createPresetCallback(title, description, authorTextBox ? authorTextBox->Text() : std::string());
    UIManager()->PopWindow();
}

// --------------------------------------------------------------- picker

PresetPicker::PresetPicker(IUserInterfaceManager* manager, Mod& mod, ModSettingsData& settings)
    : KorvanmerePopupWindow(manager), mod(&mod), settings(&settings), listBox(std::make_shared<km::ListBox>()),
      scrollBar(std::make_shared<VerticalScrollBar>()), descriptionLabel(std::make_shared<TextLabel>()),
      authorLabel(std::make_shared<TextLabel>()), versionLabel(std::make_shared<TextLabel>())
{
}

PresetPicker::~PresetPicker() = default;

// The pointer goes straight into the settings' vector, so adding or erasing a preset can
// invalidate it; fetch it again after such a change. No selection (a negative index) and an index
// past the end both give nullptr.
Preset* PresetPicker::SelectedPreset() const
{
    const int32_t index = listBox->SelectedIndex();
    std::vector<Preset>& presets = settings->Presets();
    if (index < 0 || index >= static_cast<int32_t>(presets.size()))
        return nullptr;
    return &presets[static_cast<size_t>(index)];
}

void PresetPicker::OnPush()
{
    KorvanmerePopupWindow::OnPush();
    // Rows are added on the first push only. Without this guard another push would append every
    // preset a second time, and the row indexes would no longer match the presets.
    if (registered)
        return;
    registered = true;
    for (const Preset& preset : settings->Presets())
        RegisterPreset(preset);
    scrollBar->SetTotalUnits(listBox->Count());
}

void PresetPicker::OnPop()
{
    KorvanmerePopupWindow::OnPop();
    if (!writeToDiskFlag)
        return;
    // Lowered before saving, so a later pop without new changes does not write again.
    writeToDiskFlag = false;
    settings->SavePresets();
}

// Appends one row and one shown entry, so it must be called in the order of the presets and once
// for each. Translations are looked up under the preset's own title: "Hard" uses
// "Presets.Hard.Title" and "Presets.Hard.Description", and falls back to the preset's own text
// when there is no translation.
void PresetPicker::RegisterPreset(const Preset& preset)
{
    ShownTexts texts;
    texts.title = preset.Title.empty() ? ModManager::GetText("missingTitle")
                                       : mod->TryLocalize("Presets." + preset.Title + ".Title").value_or(preset.Title);
    texts.description = preset.Description.empty()
        ? ModManager::GetText("missingDescription")
        : mod->TryLocalize("Presets." + preset.Title + ".Description").value_or(preset.Description);
    ListBox::ListItemPtr item = listBox->AddItem(texts.title);
    // Compatibility is judged once, when the row is made; ShowSelected asks again for the version
    // label.
    item->textColor = settings->IsCompatible(preset) ? titleColor : warningColor;
    item->selectedTextColor = selectedTitleColor;
    item->shadowColor = Color::clear();
    shown.push_back(std::move(texts));
}

void PresetPicker::Setup()
{
    ParentPanel()->SetBackgroundColor(Color::clear());
    mainPanel = MakeMainPanel(*NativePanel());
    MakeTitleLabel("presets", *mainPanel);
    MakeCancelButton(UIManager(), "settings", *mainPanel);

    listBox->SetPosition(Vector2(5.0f, 12.0f));
    listBox->SetSize(Vector2(90.0f, 80.0f));
    listBox->SetBackgroundColor(Color(0.1f, 0.1f, 0.1f, 0.5f));
    // The list and the bar drive each other. This direction uses the setter that raises no scroll
    // event, which stops a scroll from echoing back and forth between the two handlers.
    listBox->OnScroll.Add([this] { scrollBar->SetScrollIndexWithoutRaisingScrollEvent(listBox->ScrollIndex()); })
        .Release();
    listBox->OnSelectItem.Add([this] { ShowSelected(); }).Release();
    mainPanel->Components().Add(listBox);

    scrollBar->SetPosition(Vector2(95.0f, 12.0f));
    scrollBar->SetSize(Vector2(5.0f, 80.0f));
    scrollBar->SetBackgroundColor(Color(0.5f, 0.5f, 0.5f, 1.0f));
    scrollBar->SetDisplayUnits(9);
    scrollBar->OnScroll.Add([this] { listBox->SetScrollIndex(scrollBar->ScrollIndex()); }).Release();
    mainPanel->Components().Add(scrollBar);

    std::shared_ptr<Panel> info = KorvanmereUI::AddPanel(Rect(5.0f, 100.0f, 140.0f, 20.0f), mainPanel.get());
    info->SetHorizontalAlignment(HorizontalAlignment::Center);
    info->SetBackgroundColor(infoBackgroundColor);
    info->SetTopMargin(1);
    info->SetBottomMargin(1);
    info->SetLeftMargin(3);
    info->SetRightMargin(3);
    // The detail labels exist since construction, so this only places and styles them; texts set
    // earlier are kept.
    const auto detail = [&](TextLabel& label, Vector2 position, HorizontalAlignment alignment, float scale,
                            int32_t maxWidth) {
        label.SetPosition(position);
        label.SetHorizontalAlignment(alignment);
        label.SetTextScale(scale);
        label.SetMaxWidth(maxWidth);
        label.SetShadowPosition(Vector2(0.0f, 0.0f));
    };
    detail(*authorLabel, Vector2(0.0f, 1.0f), HorizontalAlignment::Left, 0.6f, 75);
    detail(*versionLabel, Vector2(0.0f, 1.0f), HorizontalAlignment::Right, 0.6f, 75);
    versionLabel->SetBackgroundColor(warningColor);
    detail(*descriptionLabel, Vector2(0.0f, 10.0f), HorizontalAlignment::Center, 0.7f, 140);
    descriptionLabel->SetVerticalAlignment(VerticalAlignment::Middle);
    for (const std::shared_ptr<TextLabel>& label : {authorLabel, versionLabel, descriptionLabel})
        info->Components().Add(label);

    sideBarPanel = KorvanmereUI::AddPanel(Rect(0.0f, 12.0f, 50.0f, 80.0f), mainPanel.get());
    sideBarPanel->SetHorizontalAlignment(HorizontalAlignment::Right);
    sideBarPanel->SetBackgroundColor(Color::clear());
    // Five slots share the 80-unit side bar, so a step is 16 and the buttons start at 0, 16, 32,
    // 48 and 64. With a height of 12 each, 4 units remain between neighbours.
    const float step = 80.0f / 5.0f;
    ToolTip* tip = DefaultToolTip();
    newPresetButton = MakeSimpleButton("new", tip, "presetNewInfo", Vector2(0.0f, 0.0f),
                                       [this] { NewButton_OnMouseClick(); }, *sideBarPanel);
    loadButton = MakeSimpleButton("load", tip, "presetLoadInfo", Vector2(0.0f, step),
                                  [this] { LoadButton_OnMouseClick(); }, *sideBarPanel);
    saveButton = MakeSimpleButton("save", tip, "presetSaveInfo", Vector2(0.0f, step * 2.0f),
                                  [this] { SaveButton_OnMouseClick(); }, *sideBarPanel);
    deleteButton = MakeSimpleButton("delete", tip, "presetDeleteInfo", Vector2(0.0f, step * 3.0f),
                                    [this] { DeleteButton_OnMouseClick(); }, *sideBarPanel);
    // Export is not kept in a member because it is never toggled; its handler checks only that a
    // preset is selected.
    MakeSimpleButton("export", tip, "presetExportInfo", Vector2(0.0f, step * 4.0f),
                     [this] { ExportButton_OnMouseClick(); }, *sideBarPanel);

    // The state for no selection: only a new preset can be made. ShowSelected below overrides it
    // when a row is selected and changes nothing otherwise.
    ToggleButtons(true, {newPresetButton.get()});
    ToggleButtons(false, {loadButton.get(), saveButton.get(), deleteButton.get()});
    if (listBox->Count() > 0)
        ShowSelected();
}

// The tag is what the click handlers test through IsOn, and the colour only shows it. Changing one
// without the other would make a button look different from how it acts.
void PresetPicker::ToggleButtons(bool state, const std::vector<Button*>& buttons)
{
    for (Button* button : buttons)
    {
        button->SetBackgroundColor(state ? enabledButtonColor : disabledButtonColor);
        button->SetTag(state);
    }
}

bool PresetPicker::IsOn(const Button& button)
{
    // The pointer form of any_cast returns null for an empty tag or another type instead of
    // throwing, so an untagged button counts as off.
    const bool* state = std::any_cast<bool>(&button.Tag());
    return state && *state;
}

void PresetPicker::ShowSelected()
{
    const Preset* preset = SelectedPreset();
    if (!preset)
        return;
    // SelectedPreset has checked this index against the presets, and the shown texts are kept at
    // the same length, so it fits them too.
    const size_t index = static_cast<size_t>(listBox->SelectedIndex());
    descriptionLabel->SetText(shown[index].description);
    // An absent author and an empty one both blank the label; otherwise the previous preset's
    // author would stay visible.
    authorLabel->SetText(preset->Author && !preset->Author->empty()
                             ? fmt::format("{0}: {1}", ModManager::GetText("author"), *preset->Author)
                             : std::string());
    // The preset's version comes first and the settings' second: a preset of "1.0" under settings
    // of "1.2" ends in "(1.0/1.2)". An absent version shows as nothing on its side of the slash.
    versionLabel->SetText(settings->IsCompatible(*preset)
                              ? std::string()
                              : fmt::format("{0} ({1}/{2})", ModManager::GetText("versionMismatch"),
                                            preset->SettingsVersion.value_or(""), settings->Version.value_or("")));
    // The buttons are null until Setup has made them, while the labels can be filled earlier. Save
    // and delete follow IsLocal, so they switch off when the selection moves to a preset that is
    // not the user's own.
    if (newPresetButton)
    {
        ToggleButtons(true, {newPresetButton.get(), loadButton.get()});
        ToggleButtons(preset->IsLocal, {saveButton.get(), deleteButton.get()});
    }
}

void PresetPicker::NewButton_OnMouseClick()
{
    if (!IsOn(*newPresetButton))
        return;
    // The callback holds the picker by plain pointer, so the picker has to outlive the creator's
    // use of it.
    UIManager()->PushWindow(std::make_shared<PresetCreator>(
        UIManager(), [this](const std::string& title, const std::string& description, const std::string& author) {
            CreatePreset(title, description, author);
        }));
}

void PresetPicker::CreatePreset(const std::string& title, const std::string& description, const std::string& author)
{
    // Repeats the creator's check because this method is public and can be called without that
    // window.
    if (title.empty() || description.empty())
        return;
    Preset preset;
    preset.Title = title;
    preset.Description = description;
    if (!author.empty())
        preset.Author = author;
    // Takes the current settings version, so the version stored with the preset belongs to the
    // values filled in below.
    preset.SettingsVersion = settings->Version;
    preset.IsLocal = true;
    settings->FillPreset(preset, true);
    settings->Presets().push_back(preset);
    // Registered from the stored element right after the push, which gives the new row the same
    // last index as the new preset. The row must exist before it can be selected and shown.
    RegisterPreset(settings->Presets().back());
    scrollBar->SetTotalUnits(listBox->Count());
    listBox->SelectIndex(listBox->Count() - 1);
    listBox->ScrollToSelected();
    ShowSelected();
    writeToDiskFlag = true;
}

void PresetPicker::LoadButton_OnMouseClick()
{
    Preset* preset = SelectedPreset();
    if (!IsOn(*loadButton) || !preset)
        return;
    // The values go in before the callback, so a window that refreshes in it reads the loaded
    // ones. The callback is optional, and the picker closes either way.
    settings->ApplyPreset(*preset);
    if (applyChangesCallback)
        applyChangesCallback();
    UIManager()->PopWindow();
}

void PresetPicker::SaveButton_OnMouseClick()
{
    Preset* preset = SelectedPreset();
    // Checks IsLocal on the preset itself besides the button's tag, since the tag only reflects
    // the last call that toggled the buttons.
    if (!IsOn(*saveButton) || !preset || !preset->IsLocal)
        return;
    settings->FillPreset(*preset, true);
    writeToDiskFlag = true;
}

void PresetPicker::DeleteButton_OnMouseClick()
{
    Preset* preset = SelectedPreset();
    if (!IsOn(*deleteButton) || !preset || !preset->IsLocal)
        return;
    // Read before the row is removed, so that all three removals use the same index whatever the
    // list does to its selection. Later it is capped to the new last row: deleting index 2 of
    // three presets selects min(2, 1) = 1, and deleting index 0 keeps 0.
    const int32_t index = listBox->SelectedIndex();
    listBox->RemoveItem(index);
    scrollBar->SetTotalUnits(scrollBar->TotalUnits() - 1);
    // From here on the preset pointer fetched above must not be used, since the erase shifts or
    // destroys the element it points to.
    settings->Presets().erase(settings->Presets().begin() + index);
    shown.erase(shown.begin() + index);
    writeToDiskFlag = true;
    if (listBox->Count() == 0)
    {
        // ShowSelected returns early without a preset and would leave the deleted one's texts and
        // button states in place, so they are reset here.
        listBox->SelectNone();
        descriptionLabel->SetText("");
        authorLabel->SetText("");
        versionLabel->SetText("");
        ToggleButtons(true, {newPresetButton.get()});
        ToggleButtons(false, {loadButton.get(), saveButton.get(), deleteButton.get()});
        return;
    }
    // The selection stays, or moves to the new last row when the last was deleted.
    listBox->SelectIndex(std::min(index, listBox->Count() - 1));
    ShowSelected();
}

// Each forbidden byte becomes one "_", so "a/b:c" gives "a_b_c.json" and "a<>b" gives "a__b.json".
// Separators are replaced as well, which keeps title and mod name to one path component each.
fs::path PresetPicker::ExportPath(const std::string& title, const std::string& modFileName,
                                  const std::string& missingTitle)
{
    std::string name;
    for (const char c : title)
        name += IsForbiddenInFileName(static_cast<unsigned char>(c)) ? '_' : c;
    // A title of "." or ".." is dropped in favour of the missing-title text, which goes through
    // the same replacement. If that is unusable too, the name becomes "_".
    if (name.empty() || name == "." || name == "..")
        name.clear();
    if (name.empty())
        for (const char c : missingTitle)
            name += IsForbiddenInFileName(static_cast<unsigned char>(c)) ? '_' : c;
    if (name.empty() || name == "." || name == "..")
        name = "_";
    std::string folderName;
    for (const char c : modFileName)
        folderName += IsForbiddenInFileName(static_cast<unsigned char>(c)) ? '_' : c;
    // A folder of ".." would lead out of "ExportedPresets", and an empty one would put the file
    // directly into it, so both become "_".
    if (folderName.empty() || folderName == "." || folderName == "..")
        folderName = "_";
    return SettingsManager::PersistentDataPath() / "Mods" / "ExportedPresets" / folderName / (name + ".json");
}

void PresetPicker::ExportButton_OnMouseClick()
{
    const Preset* preset = SelectedPreset();
    if (!preset)
        return;
    // The file is named after the translated title the user sees, while the JSON written below
    // holds the preset's own texts.
    const std::string title = shown[static_cast<size_t>(listBox->SelectedIndex())].title;
    const fs::path path = ExportPath(title, mod->FileName(), ModManager::GetText("missingTitle"));
    // The click handler runs later and may outlast the preset's place in the vector, so it owns
    // copies of preset and path.
    const Preset copy = *preset;
    auto box = std::make_shared<KorvanmereMessageBox>(UIManager(), shared_from_this(), true);
    std::string text;
    try
    {
        // The pattern is a translation known only at run time, so a bad placeholder surfaces as
        // format_error. The message is then shown unformatted, and the export can still go on.
        text = fmt::format(fmt::runtime(ModManager::GetText("exportMessage")), title, path.string());
    }
    catch (const fmt::format_error&)
    {
        text = ModManager::GetText("exportMessage");
    }
    box->SetText(text);
    box->AddButton(MessageBoxButtons::OK, true);
    box->OnButtonClick().Add([copy, path](KorvanmereMessageBox* sender, MessageBoxButtons) {
        // A failed write is logged and does not leave the handler, so the box closes in either
        // case.
        try
        {
            JsonText::Json json;
            WriteJson(json, copy);
            AtomicFile::Write(path, JsonText::Write(json, true));
        }
        catch (const std::exception& error)
        {
            Log::Error(fmt::format("Failed to export preset to {0}: {1}", path.string(), error.what()));
        }
        sender->CloseWindow();
    }).Release();
    box->Show();
}

} // namespace km
