// The editor's panel: its connections, its lists and showing the edited button.
#include "android/canvas/SpriteSheets.h"
#include "android/layouts/TouchscreenLayoutNames.h"
#include "android/layouts/TouchscreenLayoutsManager.h"
#include "android/layouts/TouchscreenLayoutsPanel.h"
#include "android/touch/TouchscreenButton.h"
#include "android/touch/TouchscreenButtonEnableDisableManager.h"
#include "android/touch/TouchscreenCanvasUXController.h"
#include "android/touch/TouchscreenInputManagerBehaviour.h"
#include "android/touch/VirtualJoystick.h"
#include "engine/Log.h"
#include "player/TouchscreenInputManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace fs = std::filesystem;

namespace km {

namespace {

// Lower case and with the dot, because GetImageFilesRecursive lowers a file's extension and then
// compares it exactly; "A.PNG" is found through ".png".
const std::vector<std::string> ImageExtensions{".png", ".jpg", ".jpeg"};

// Shift, control, alt, command, Windows and AltGr; above: the numbered controllers' buttons.
bool IsOfferedKey(KeyCode key)
{
    // Both ends of the excluded range are excluded themselves: 302 and 314 pass, 303 and 313 do
    // not. 349 is the last value offered.
    const auto value = static_cast<int32_t>(key);
    return !(value >= 303 && value <= 313) && value <= 349;
}

// The list position is the enumerator's value, which the type list's handler casts straight back.
// This needs the values to run from 0 to Drawer without gaps, and a type added after Drawer would
// not be offered until the loop's end is moved.
std::vector<std::string> TypeNames()
{
    std::vector<std::string> names;
    for (int i = 0; i <= static_cast<int>(TouchscreenButtonType::Drawer); ++i)
        names.emplace_back(TouchscreenButtonTypeName(static_cast<TouchscreenButtonType>(i)));
    return names;
}

// Fills both the button anchor list and the label anchor list; as with the types, position and
// enumerator value must stay equal.
std::vector<std::string> AnchorNames()
{
    std::vector<std::string> names;
    for (int i = 0; i <= static_cast<int>(TouchscreenButtonAnchor::BottomRight); ++i)
        names.emplace_back(TouchscreenButtonAnchorName(static_cast<TouchscreenButtonAnchor>(i)));
    return names;
}

// Cuts the extension off a stored file name so that it can be compared with the list entries,
// which LoadSpriteDropdown also builds from stems.
std::string Stem(const std::string& fileName) { return fs::path(fileName).stem().string(); }

} // namespace

// The order matters: the UX controller takes the finished panel, SetupUI reads the key list filled
// here, and showing a layout needs the built-in pictures. A second call returns at once, so
// neither the lists nor the connections are doubled.
void TouchscreenLayoutsManager::BuildPanel(Canvas& editCanvas, CanvasRect& editRoot, CanvasRect& selectedButtonOptions)
{
    if (panel_)
        return;
    panel_ = std::make_unique<TouchscreenLayoutsPanel>(editCanvas, editRoot, selectedButtonOptions);
    ux_ = std::make_unique<TouchscreenCanvasUXController>(manager_, *panel_);
    for (const KeyCode key : AllKeyCodes())
        if (IsOfferedKey(key))
            acceptedKeyCodes_.emplace_back(std::string(KeyCodeName(key)), key);
    // Without the sheet the two picture lists offer only the layout's own image files; the rest of
    // the panel still works.
    try
    {
        for (const auto& sprite : SpriteSheets::LoadAll(TouchscreenButtonConfiguration::BuiltInSheet))
        {
            builtInSprites_.push_back({TouchscreenButtonConfiguration::BuiltInSheet, sprite.name});
            builtInKnobSprites_.push_back({TouchscreenButtonConfiguration::BuiltInSheet, sprite.name});
        }
    }
    catch (const std::exception& e)
    {
        Log::Message(std::string("The image lists have no built-in pictures: ") + e.what());
    }
    layoutNameField_ = TouchscreenLayoutNames::DefaultLayout;
    panel_->layoutNameField->SetTextWithoutNotify(layoutNameField_);
    TouchscreenLayoutsPanel::GiveBlankPictures(*panel_->configPanel);
    TouchscreenLayoutsPanel::GiveBlankPictures(*panel_->selectedButtonPanel);
    TouchscreenLayoutsPanel::GiveBlankPictures(popup_.canvas.root());
    ConnectPanel();
    SetupUI();
    // The values are put into the controls before the UX controller refreshes. For a null button
    // the first call does nothing and only the refresh runs.
    panelConnections_.push_back(manager_.onCurrentlyEditingButtonChanged.Add([this](TouchscreenButton* button) {
        SetupUIBasedOnCurrentlyEditingTouchscreenButton(button);
        ux_->UpdateUIUX();
    }));
    TouchscreenButtonEnableDisableManager& pool = manager_.ButtonPool();
    // The pool gets plain pointers to controls the panel owns, so they hold only while panel_
    // lives. They are set before the two calls that follow, which bring these controls in line
    // with the pool.
    pool.enableNewButtonDropdown = panel_->addButtonDropdown.get();
    pool.leftJoystickToggle = panel_->leftJoystickToggle.get();
    pool.rightJoystickToggle = panel_->rightJoystickToggle.get();
    pool.UpdateEnableNewButtonDropdown();
    pool.ApplyJoystickModes();
    // A layout loaded before the panel existed could not be shown then, because
    // ShowLoadedLayoutInPanel returns without a panel; this catches up.
    if (currentlyLoadedLayout_)
        ShowLoadedLayoutInPanel();
    ux_->UpdateUIUX();
}

// The common path for edits to the selected button: apply the change, then write the whole layout
// to disk. With no button selected it does neither. The edit runs before this returns, and a
// slider connected through here writes the file on each value change it reports.
void TouchscreenLayoutsManager::WriteAfterEdit(const std::function<void(TouchscreenButton&)>& edit)
{
    TouchscreenButton* button = manager_.CurrentlyEditingButton();
    if (!button)
        return;
    edit(*button);
    WriteCurrentLayoutToPath();
}

// Connects each control once. Edits to the selected button mostly go through WriteAfterEdit and
// reach the disk at once, the layout-wide settings go to the touch manager or to static state, and
// showing, hiding and the stick modes go to the button pool.
void TouchscreenLayoutsManager::ConnectPanel()
{
    TouchscreenLayoutsPanel& p = *panel_;
    auto& c = panelConnections_;
    // Several handlers keep a reference to this pool after the function has returned, so it must
    // live as long as the connections do. The handlers reach the panel through the member instead.
    TouchscreenButtonEnableDisableManager& pool = manager_.ButtonPool();
    c.push_back(p.deleteLayoutButton->onClick.Add([this] { DeleteCurrentLayout(); }));
    c.push_back(p.importLayoutButton->onClick.Add([this] { ImportNewLayout(); }));
    c.push_back(p.exportLayoutButton->onClick.Add([this] { ExportCurrentLayout(); }));
    c.push_back(p.importButtonImageButton->onClick.Add([this] { ImportNewButtonTexture(); }));
    c.push_back(p.resetTransformsButton->onClick.Add([this] { manager_.ResetButtonTransforms(); }));
    c.push_back(p.resetMappingsButton->onClick.Add([this] { manager_.ResetButtonMappings(); }));
    // Whatever came of the renaming, the field is set back to the name the manager holds, so typed
    // text that was not taken over does not stay on screen.
    c.push_back(p.layoutNameField->onEndEdit.Add([this](const std::string& text) {
        AttemptRenamingLayout(text);
        panel_->layoutNameField->SetTextWithoutNotify(layoutNameField_);
    }));
    c.push_back(p.layoutsDropdown->onValueChanged.Add([this](int index) { OnLayoutsDropdownValueChanged(index); }));
    // The cast is valid because SetupUI adds the actions in enumerator order starting at 0.
    c.push_back(p.actionDropdown->onValueChanged.Add([this](int index) {
        WriteAfterEdit([index](TouchscreenButton& b) { b.myAction = static_cast<KeyBindings::Actions>(index); });
    }));
    c.push_back(p.keyDropdown->onValueChanged.Add([this](int index) {
        // Keys are not contiguous, so the position is looked up in the offered keys instead of
        // being cast. A position outside that list leaves the key alone, though the layout is
        // still written.
        WriteAfterEdit([this, index](TouchscreenButton& b) {
            if (index >= 0 && static_cast<size_t>(index) < acceptedKeyCodes_.size())
                b.myKey = acceptedKeyCodes_[static_cast<size_t>(index)].second;
        });
    }));
    // The refresh comes after the edit so that the UX controller sees the new type.
    c.push_back(p.typeDropdown->onValueChanged.Add([this](int index) {
        WriteAfterEdit(
            [index](TouchscreenButton& b) { b.SetButtonType(static_cast<TouchscreenButtonType>(index), nullptr); });
        ux_->UpdateUIUX();
    }));
    c.push_back(p.anchorDropdown->onValueChanged.Add([this](int index) {
        WriteAfterEdit(
            [index](TouchscreenButton& b) { b.SetButtonAnchor(static_cast<TouchscreenButtonAnchor>(index), true); });
    }));
    c.push_back(p.labelAnchorDropdown->onValueChanged.Add([this](int index) {
        WriteAfterEdit([index](TouchscreenButton& b) { b.SetLabelAnchor(static_cast<TouchscreenButtonAnchor>(index)); });
    }));
    c.push_back(p.horizontalSensitivitySlider->onValueChanged.Add([this](float v) {
        WriteAfterEdit([v](TouchscreenButton& b) { b.SetJoystickHorizontalSensitivity(v); });
    }));
    c.push_back(p.verticalSensitivitySlider->onValueChanged.Add([this](float v) {
        WriteAfterEdit([v](TouchscreenButton& b) { b.SetJoystickVerticalSensitivity(v); });
    }));
    // The layout's own settings: kept when edit mode ends.
    c.push_back(p.opacitySlider->onValueChanged.Add([this](float v) { manager_.SetUIAlpha(v); }));
    c.push_back(p.touchSensitivitySlider->onValueChanged.Add([this](float v) { manager_.SetTouchscreenSensitivity(v); }));
    c.push_back(p.snapToggle->onValueChanged.Add([](bool v) { TouchscreenButton::SetButtonsAreSnappedToGrid(v); }));
    c.push_back(p.tapsToggle->onValueChanged.Add(
        [this](bool v) { manager_.SetJoystickTapsShouldActivateCenterObject(v); }));
    c.push_back(p.leftJoystickToggle->onValueChanged.Add([this, &pool](bool v) {
        pool.OnLeftJoystickToggleValueChanged(v);
        ux_->UpdateUIUX();
    }));
    c.push_back(p.rightJoystickToggle->onValueChanged.Add([this, &pool](bool v) {
        pool.OnRightJoystickToggleValueChanged(v);
        ux_->UpdateUIUX();
    }));
    c.push_back(p.addButtonDropdown->onValueChanged.Add([&pool](int index) { pool.EnableNewButtonFromDropdown(index); }));
    c.push_back(p.removeButton->onClick.Add([&pool] { pool.DisableCurrentlyEditingButton(); }));
    c.push_back(p.createNewButtonButton->onClick.Add([this] { CreateNewButtonInLayout(); }));
    c.push_back(p.deleteSelectedButton->onClick.Add([this] { DeleteCurrentlySelectedButtonFromLayout(); }));
    c.push_back(p.buttonNameField->onEndEdit.Add([this](const std::string& text) { AttemptRenamingButton(text); }));
}

// Needs the panel and the filled key list. Each list is cleared before it is filled, so calling
// this again does not double the entries, and the handlers rely on the order in which entries are
// added here.
void TouchscreenLayoutsManager::SetupUI()
{
    UpdateLayoutsDropdown();
    TouchscreenLayoutsPanel& p = *panel_;
    std::vector<std::string> actions;
    for (int i = 0; i < KeyBindings::ActionCount; ++i)
        actions.emplace_back(KeyBindings::ActionName(static_cast<KeyBindings::Actions>(i)));
    p.actionDropdown->ClearOptions();
    p.actionDropdown->AddOptions(actions);
    std::vector<std::string> keys;
    for (const auto& [name, key] : acceptedKeyCodes_)
        keys.push_back(name);
    p.keyDropdown->ClearOptions();
    p.keyDropdown->AddOptions(keys);
    p.typeDropdown->ClearOptions();
    p.typeDropdown->AddOptions(TypeNames());
    p.anchorDropdown->ClearOptions();
    p.anchorDropdown->AddOptions(AnchorNames());
    p.labelAnchorDropdown->ClearOptions();
    p.labelAnchorDropdown->AddOptions(AnchorNames());
}

// Refills the list but does not choose an entry, so a caller that wants the loaded layout shown
// must call SelectDropdownValueForLayoutName afterwards. Does nothing before the panel is built.
void TouchscreenLayoutsManager::UpdateLayoutsDropdown()
{
    if (!panel_)
        return;
    panel_->layoutsDropdown->ClearOptions();
    panel_->layoutsDropdown->AddOptions(LayoutList());
}

void TouchscreenLayoutsManager::SelectDropdownValueForLayoutName(const std::string& name)
{
    if (!panel_)
        return;
    const int index = panel_->layoutsDropdown->IndexOf(name);
    if (index < 0)
    {
        Log::Message("Couldn't find layouts dropdown index for " + name);
        return;
    }
    // Set without notifying, since the list's handler would otherwise take this for the user's
    // choice and load the layout again. A name that is not in the list has already returned above
    // with the selection unchanged.
    panel_->layoutsDropdown->SetValueWithoutNotify(index);
}

// Loads the chosen layout, or asks for a name when the create entry was picked. The choice is
// recognised by its text, so the create entry may stand at any position; an index outside the list
// does nothing.
void TouchscreenLayoutsManager::OnLayoutsDropdownValueChanged(int index)
{
    CanvasDropdown& list = *panel_->layoutsDropdown;
    const std::string entry = index >= 0 && static_cast<size_t>(index) < list.options().size()
                                  ? list.options()[static_cast<size_t>(index)]
                                  : std::string();
    if (entry != TouchscreenLayoutNames::CreateNewEntry)
    {
        if (!entry.empty())
            LoadLayoutByName(entry);
        return;
    }
    const std::string current = currentlyLoadedLayout_ ? currentlyLoadedLayout_->name : TouchscreenLayoutNames::DefaultLayout;
    // The list now stands on the create entry, so the loaded layout's position is kept for both
    // answers. It is a member because the popup answers after this function has returned. A layout
    // missing from the list gives a negative index, which becomes 0.
    rememberedLayoutEntry_ = std::max(0, list.IndexOf(current));
    popup_.Open(
        "Enter name for new layout:", {},
        [this] { panel_->layoutsDropdown->SetValueWithoutNotify(rememberedLayoutEntry_); }, "Create", "Cancel", true,
        [this](const std::string& typed) {
            // A refused name leaves the list on the layout still loaded.
            panel_->layoutsDropdown->SetValueWithoutNotify(rememberedLayoutEntry_);
            // Called after the list is put back: in the opposite order, an entry selected while
            // the new layout is created would be overwritten with the old one.
            CreateNewLayout(typed);
        });
}

// Brings the settings panel in line with the loaded layout. The list is refilled before its entry
// is selected, and the controls are set without notifying, so that showing a value neither loads
// nor changes anything.
void TouchscreenLayoutsManager::ShowLoadedLayoutInPanel()
{
    if (!panel_ || !currentlyLoadedLayout_)
        return;
    TouchscreenLayoutsPanel& p = *panel_;
    UpdateLayoutsDropdown();
    SelectDropdownValueForLayoutName(currentlyLoadedLayout_->name);
    p.layoutNameField->SetTextWithoutNotify(currentlyLoadedLayout_->name);
    // These four values come from the live settings, not from the layout record, so the layout
    // must have been applied before this runs.
    p.opacitySlider->SetValueWithoutNotify(manager_.UIAlpha());
    p.touchSensitivitySlider->SetValueWithoutNotify(TouchscreenInputManager::TouchscreenSensitivity());
    p.snapToggle->SetIsOnWithoutNotify(TouchscreenButton::ButtonsAreSnappedToGrid());
    p.tapsToggle->SetIsOnWithoutNotify(VirtualJoystick::JoystickTapsShouldActivateCenterObject());
    // The picture lists belong to the layout, because part of their entries are files from its
    // folder; both are rebuilt for each load.
    LoadSpriteDropdown(false);
    LoadSpriteDropdown(true);
    ux_->UpdateUIUX();
}

// A folder holding "b.png", "a.jpg" and "sub/c.PNG" gives a.jpg, b.png, sub/c.PNG. A missing
// folder gives an empty result without a log entry. Errors are caught at each level, so a
// subfolder that cannot be read does not cost the files already found or those of its siblings.
std::vector<fs::path> TouchscreenLayoutsManager::GetImageFilesRecursive(const fs::path& folder,
                                                                        const std::vector<std::string>& extensions)
{
    std::vector<fs::path> found;
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return found;
    try
    {
        std::vector<fs::path> files, folders;
        for (const auto& entry : fs::directory_iterator(folder))
        {
            if (entry.is_directory())
                folders.push_back(entry.path());
            else if (entry.is_regular_file())
            {
                std::string ext = entry.path().extension().string();
                // The character goes through unsigned char because tolower is undefined for
                // negative values, which bytes of non-ASCII names can have.
                std::transform(ext.begin(), ext.end(), ext.begin(),
                               [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
                if (std::find(extensions.begin(), extensions.end(), ext) != extensions.end())
                    files.push_back(entry.path());
            }
        }
        // A directory iterator promises no order, and the list positions are built from this
        // result, so it is sorted.
        std::sort(files.begin(), files.end());
        std::sort(folders.begin(), folders.end());
        found = std::move(files);
        for (const fs::path& sub : folders)
            for (fs::path& file : GetImageFilesRecursive(sub, extensions))
                found.push_back(std::move(file));
    }
    catch (const std::exception& e)
    {
        Log::Message(fmt::format("Error enumerating files: {0}", e.what()));
    }
    return found;
}

// Puts the built-in pictures first and the files after them. With 3 built-in pictures and 2 files,
// positions 0 to 2 are built-in and 3 and 4 are paths 0 and 1; ChangeCurrentButtonSprite undoes
// exactly this, so the two must change together.
void TouchscreenLayoutsManager::LoadSpriteDropdown(bool isKnob)
{
    if (!panel_ || !currentlyLoadedLayout_)
        return;
    CanvasDropdown& list = isKnob ? *panel_->knobDropdown : *panel_->faceDropdown;
    auto& paths = cachedSpritePaths_[isKnob ? 1 : 0];
    list.ClearOptions();
    // Emptied before the folder is looked up, so that a layout without a folder does not keep the
    // previous layout's files.
    paths.clear();
    Log::Message("Loading " + currentlyLoadedLayout_->name);
    // Only the images folder: a button finds its picture there and nowhere else.
    if (const auto folder = FolderOf(currentlyLoadedLayout_->name))
        paths = GetImageFilesRecursive(*folder / "textures", ImageExtensions);
    // The handler is off while the entries and the selection change and comes back at the end; a
    // notification in between would give the selected button another picture and write it to disk.
    spriteHandlers_[isKnob ? 1 : 0].Disconnect();
    std::vector<std::string> options;
    for (const SpriteEntry& entry : isKnob ? builtInKnobSprites_ : builtInSprites_)
        options.push_back(entry.spriteName);
    for (const fs::path& path : paths)
        options.push_back(path.stem().string());
    list.AddOptions(options);
    SyncSpriteDropdownValueToCurrentButtonSprite(isKnob);
    AttachSpriteHandler(isKnob);
}

// Expects the list's earlier handler to be disconnected, as both callers do. The handler ignores
// choices made while no button is selected; otherwise it changes the picture and then writes the
// layout.
void TouchscreenLayoutsManager::AttachSpriteHandler(bool isKnob)
{
    CanvasDropdown& list = isKnob ? *panel_->knobDropdown : *panel_->faceDropdown;
    spriteHandlers_[isKnob ? 1 : 0] = list.onValueChanged.Add([this, isKnob](int position) {
        if (!manager_.CurrentlyEditingButton())
            return;
        ChangeCurrentButtonSprite(position, isKnob);
        WriteCurrentLayoutToPath();
    });
}

// Finds the selected button's record by name and selects the picture it uses, without notifying.
// When no record or no entry matches, the list stays where it is.
void TouchscreenLayoutsManager::SyncSpriteDropdownValueToCurrentButtonSprite(bool isKnob)
{
    TouchscreenButton* button = manager_.CurrentlyEditingButton();
    if (!panel_ || !button || !currentlyLoadedLayout_)
        return;
    CanvasDropdown& list = isKnob ? *panel_->knobDropdown : *panel_->faceDropdown;
    for (const auto& record : currentlyLoadedLayout_->buttons)
    {
        if (record.name != button->Name())
            continue;
        const bool builtIn = isKnob ? record.usesBuiltInKnobTexture : record.usesBuiltInTexture;
        const size_t builtIns = (isKnob ? builtInKnobSprites_ : builtInSprites_).size();
        const auto& options = list.options();
        if (builtIn)
        {
            const std::string& sprite = isKnob ? record.knobSpriteName : record.spriteName;
            // Only the built-in part is searched. With built-in "circle" and "square" and a file
            // "circle.png", a built-in "circle" selects position 0, while a record using the file
            // selects position 2 through the backward search below.
            for (size_t i = 0; i < builtIns && i < options.size(); ++i)
                if (options[i] == sprite)
                {
                    list.SetValueWithoutNotify(static_cast<int>(i));
                    return;
                }
            return;
        }
        // The last entry of that name: an image file wins over a built-in picture.
        const std::string stem = Stem(isKnob ? record.knobTextureFileName : record.textureFileName);
        // Counts down with an unsigned index: the test comes before the decrement takes effect in
        // the body, so the loop visits the last entry down to 0 and is skipped for an empty list.
        for (size_t i = options.size(); i-- > 0;)
            if (options[i] == stem)
            {
                list.SetValueWithoutNotify(static_cast<int>(i));
                return;
            }
        return;
    }
}

// Turns a list position into a picture for the selected button, in both the layout's record and
// the button itself. Writing to disk is left to the handler that calls it.
void TouchscreenLayoutsManager::ChangeCurrentButtonSprite(int position, bool isKnob)
{
    TouchscreenButton* button = manager_.CurrentlyEditingButton();
    if (!button || !currentlyLoadedLayout_ || position < 0)
        return;
    auto& records = currentlyLoadedLayout_->buttons;
    const auto found = std::find_if(records.begin(), records.end(),
                                    [button](const auto& record) { return record.name == button->Name(); });
    if (found == records.end())
        return;
    const std::string parent = found->LayoutParentName();
    // Starts from the button's live state, not its stored record, so that applying the result does
    // not bring back older values. The parent's name is taken from the stored record and passed
    // in.
    TouchscreenButtonConfiguration record = button->GetCurrentConfiguration(&parent);
    const auto& builtIns = isKnob ? builtInKnobSprites_ : builtInSprites_;
    const auto& paths = cachedSpritePaths_[isKnob ? 1 : 0];
    const auto index = static_cast<size_t>(position);
    // For an image file the sprite name stays empty and only the file name is kept, without its
    // folder. With 3 built-in pictures, position 4 means paths[1]; a position past the last file
    // changes nothing.
    std::string fileName, spriteName;
    const bool builtIn = index < builtIns.size();
    if (builtIn)
    {
        fileName = builtIns[index].textureName;
        spriteName = builtIns[index].spriteName;
    }
    else if (index - builtIns.size() < paths.size())
        fileName = paths[index - builtIns.size()].filename().string();
    else
        return;
    if (isKnob)
    {
        record.usesBuiltInKnobTexture = builtIn;
        record.knobTextureFileName = fileName;
        record.knobSpriteName = spriteName;
    }
    else
    {
        record.usesBuiltInTexture = builtIn;
        record.textureFileName = fileName;
        record.spriteName = spriteName;
    }
    *found = record;
    button->ApplyConfiguration(record);
}

// Copies the selected button's values into its panel. A null button leaves the panel as it was.
void TouchscreenLayoutsManager::SetupUIBasedOnCurrentlyEditingTouchscreenButton(TouchscreenButton* button)
{
    if (!panel_ || !button)
        return;
    // Showing a button's values changes nothing on it: the lists and sliders move without their handlers.
    TouchscreenLayoutsPanel& p = *panel_;
    const TouchscreenButtonConfiguration record = button->GetCurrentConfiguration(nullptr);
    // A button that may not be edited locks only its action and key lists; the values are still
    // shown.
    p.actionDropdown->interactable = record.canButtonBeEdited;
    p.keyDropdown->interactable = record.canButtonBeEdited;
    p.actionDropdown->SetValueWithoutNotify(static_cast<int>(button->myAction));
    // The key is looked up by name among the offered ones. A key that is not offered, such as a
    // modifier, matches nothing and leaves the list on its previous entry.
    const std::string_view keyName = KeyCodeName(button->myKey);
    for (size_t i = 0; i < acceptedKeyCodes_.size(); ++i)
        if (acceptedKeyCodes_[i].first == keyName)
        {
            p.keyDropdown->SetValueWithoutNotify(static_cast<int>(i));
            break;
        }
    // A text that is not in the list leaves the selection alone instead of passing a negative
    // index on.
    auto select = [](CanvasDropdown& list, std::string_view text) {
        const int index = list.IndexOf(std::string(text));
        if (index >= 0)
            list.SetValueWithoutNotify(index);
    };
    p.buttonNameField->SetTextWithoutNotify(record.name);
    select(*p.typeDropdown, TouchscreenButtonTypeName(record.ButtonType()));
    select(*p.anchorDropdown, TouchscreenButtonAnchorName(record.Anchor()));
    select(*p.labelAnchorDropdown, TouchscreenButtonAnchorName(record.LabelAnchor()));
    // Both picture handlers are taken off before the lists move and attached again afterwards,
    // which also keeps each list at a single handler however often a button is selected.
    spriteHandlers_[0].Disconnect();
    spriteHandlers_[1].Disconnect();
    SyncSpriteDropdownValueToCurrentButtonSprite(true);
    SyncSpriteDropdownValueToCurrentButtonSprite(false);
    AttachSpriteHandler(true);
    AttachSpriteHandler(false);
    p.horizontalSensitivitySlider->SetValueWithoutNotify(record.joystickSensitivityHorizontal);
    p.verticalSensitivitySlider->SetValueWithoutNotify(record.joystickSensitivityVertical);
}

} // namespace km
