/*
 * Builds the layout editor's two panels as stacks of rows, each control getting its place from a
 * running row number. The constructor fills the settings panel under the edit root first, then
 * starts the rows again for the edited button's panel under the options rectangle. The sliders are
 * tied to the caption drivers while they are built, so UpdateCaptions has something to work on
 * from then on. GiveBlankPictures is a separate pass over a finished tree, run once the controls
 * exist.
 */
#include "android/layouts/TouchscreenLayoutsPanel.h"

#include "android/canvas/Canvas.h"
#include "android/canvas/CanvasRect.h"
#include "android/canvas/SpriteSheets.h"
#include "android/touch/TouchscreenButtonConfiguration.h"
#include "engine/Log.h"

namespace km {

namespace {

// The distance from one row to the next, not a control's height: PlaceRow makes controls 2 units
// lower than this, which leaves the gap between rows.
constexpr float RowHeight = 27.0f;
constexpr float ControlWidth = 300.0f;

// Panels sit at mid height, clear of the built-in layouts' buttons along the
// top and in the bottom corners (which lie above them for presses).
CanvasRect* MakePanel(CanvasRect& parent, const char* name, float anchorX)
{
    CanvasRect* panel = parent.AddChild(name);
    panel->SetAnchorAndPivot({anchorX, 0.5f});
    // Only a panel anchored near the left edge is moved 10 units inwards; one anchored at 0.5
    // stays centred.
    panel->anchoredPosition = {anchorX < 0.25f ? 10.0f : 0.0f, 0};
    panel->sizeDelta = {ControlWidth + 20, 329};
    panel->showImage = true;
    panel->color = {0, 0, 0, 0.7f};
    panel->raycastTarget = true;
    return panel;
}

// Places a control on its panel's row (from the top) and gives it its size.
void PlaceRow(CanvasRect& rect, int row)
{
    // Anchored at the panel's top left corner, so rows go down with negative y: row 0 starts at
    // -6, row 3 at -6 - 81 = -87. The 10 units on the left match those left over on the right by
    // the panel's width of ControlWidth + 20.
    rect.SetAnchorAndPivot({0, 1});
    rect.anchoredPosition = {10, -6 - RowHeight * static_cast<float>(row)};
    rect.sizeDelta = {ControlWidth, RowHeight - 2};
}

// A group: a row holding a caption and one slider.
CanvasRect* MakeGroup(CanvasRect& panel, const char* name, int row)
{
    CanvasRect* group = panel.AddChild(name);
    PlaceRow(*group, row);
    return group;
}

// Splits a group's 300 units into a caption of 120 at the left and a slider of 170 at the right,
// with 10 between them. The driver keeps plain pointers to the slider and its rectangle, so the
// caller must keep the returned slider alive for as long as the driver is updated.
std::unique_ptr<CanvasSlider> SliderIn(Canvas& canvas, CanvasRect& group, const char* caption, float min, float max,
                                       SliderTextDriver& driver)
{
    CanvasRect* label = group.AddChild("Caption");
    label->SetAnchorAndPivot({0, 0.5f});
    label->sizeDelta = {120, RowHeight - 2};
    label->text = caption;
    auto slider = std::make_unique<CanvasSlider>(canvas, group, "Slider", min, max);
    slider->rect->SetAnchorAndPivot({1, 0.5f});
    slider->rect->sizeDelta = {ControlWidth - 130, RowHeight - 8};
    driver.slider = slider.get();
    driver.text = slider->rect;
    return slider;
}

} // namespace

TouchscreenLayoutsPanel::TouchscreenLayoutsPanel(Canvas& canvas, CanvasRect& editRoot,
                                                 CanvasRect& selectedButtonOptions)
{
    configPanel = MakePanel(editRoot, "LayoutSettingsPanel", 0);
    int row = 0;
    // Takes the next row and moves on by one. The counter is captured by reference, so code that
    // puts several controls on one row calls PlaceRow itself and must raise the counter exactly
    // once.
    auto place = [&row](CanvasRect* rect) { PlaceRow(*rect, row++); };
    layoutsDropdown = std::make_unique<CanvasDropdown>(canvas, *configPanel, "LayoutsDropdown");
    place(layoutsDropdown->rect);
    layoutNameField = std::make_unique<CanvasTextField>(*configPanel, "LayoutNameField");
    place(layoutNameField->rect);
    deleteLayoutButton = std::make_unique<CanvasButton>(*configPanel, "DeleteLayout", "Delete layout");
    place(deleteLayoutButton->rect);
    // Three to a row: importing and exporting layouts, and importing a button image.
    importLayoutButton = std::make_unique<CanvasButton>(*configPanel, "ImportLayout", "Import");
    exportLayoutButton = std::make_unique<CanvasButton>(*configPanel, "ExportLayout", "Export");
    importButtonImageButton = std::make_unique<CanvasButton>(*configPanel, "ImportButtonImage", "Image");
    int column = 0;
    for (CanvasButton* button : {importLayoutButton.get(), exportLayoutButton.get(), importButtonImageButton.get()})
    {
        // PlaceRow sets the full width and the left edge, so both are adjusted after it. Each
        // button is 96 wide and the three start at x 10, 110 and 210, which leaves 4 units between
        // neighbours.
        PlaceRow(*button->rect, row);
        button->rect->sizeDelta.x = ControlWidth / 3 - 4;
        button->rect->anchoredPosition.x += static_cast<float>(column++) * ControlWidth / 3;
    }
    ++row;
    resetTransformsButton = std::make_unique<CanvasButton>(*configPanel, "ResetPlaces", "Reset places and sizes");
    place(resetTransformsButton->rect);
    resetMappingsButton = std::make_unique<CanvasButton>(*configPanel, "ResetActions", "Reset actions and keys");
    place(resetMappingsButton->rect);
    CanvasRect* opacityGroup = MakeGroup(*configPanel, "OpacityGroup", row++);
    opacitySlider = SliderIn(canvas, *opacityGroup, "Opacity", MinimumOpacity, 1.0f, captions[0]);
    snapToggle = std::make_unique<CanvasToggle>(*configPanel, "SnapToggle", "Snap to grid");
    place(snapToggle->rect);
    tapsToggle = std::make_unique<CanvasToggle>(*configPanel, "TapsToggle", "Taps activate");
    place(tapsToggle->rect);
    leftJoystickToggle = std::make_unique<CanvasToggle>(*configPanel, "LeftJoystickToggle", "Left stick");
    place(leftJoystickToggle->rect);
    rightJoystickToggle = std::make_unique<CanvasToggle>(*configPanel, "RightJoystickToggle", "Right stick");
    place(rightJoystickToggle->rect);
    // The add list of hidden buttons shares its row with the new-button command.
    addButtonDropdown = std::make_unique<CanvasDropdown>(canvas, *configPanel, "AddButtonDropdown");
    PlaceRow(*addButtonDropdown->rect, row);
    addButtonDropdown->rect->sizeDelta.x = ControlWidth * 0.6f;
    createNewButtonButton = std::make_unique<CanvasButton>(*configPanel, "CreateNewButton", "New button");
    PlaceRow(*createNewButtonButton->rect, row++);
    // The list covers 180 units from x 10 to 190; the button starts at 10 + 186 = 196 and is 114
    // wide, so it ends at 310 like the full-width controls.
    createNewButtonButton->rect->anchoredPosition.x += ControlWidth * 0.62f;
    createNewButtonButton->rect->sizeDelta.x = ControlWidth * 0.38f;
    touchSensitivityGroup = MakeGroup(*configPanel, "TouchSensitivityGroup", row++);
    touchSensitivitySlider = SliderIn(canvas, *touchSensitivityGroup, "Look speed", 0.1f, 3.0f, captions[1]);

    selectedButtonPanel = MakePanel(selectedButtonOptions, "SelectedButtonPanel", 0.5f);
    // The lambda above sees this reset, so the second panel's rows start at its top again.
    row = 0;
    buttonNameField = std::make_unique<CanvasTextField>(*selectedButtonPanel, "ButtonNameField");
    place(buttonNameField->rect);
    // The order of this list is the order of the rows on the panel. All six are created under one
    // common name and get their own names below.
    for (auto* list : {&actionDropdown, &keyDropdown, &typeDropdown, &anchorDropdown, &labelAnchorDropdown,
                       &faceDropdown})
    {
        *list = std::make_unique<CanvasDropdown>(canvas, *selectedButtonPanel, "List");
        place((*list)->rect);
    }
    actionDropdown->rect->name = "ActionDropdown";
    keyDropdown->rect->name = "KeyDropdown";
    typeDropdown->rect->name = "TypeDropdown";
    anchorDropdown->rect->name = "AnchorDropdown";
    labelAnchorDropdown->rect->name = "LabelAnchorDropdown";
    faceDropdown->rect->name = "FaceDropdown";
    removeButton = std::make_unique<CanvasButton>(*selectedButtonPanel, "RemoveButton", "Hide button");
    deleteSelectedButton = std::make_unique<CanvasButton>(*selectedButtonPanel, "DeleteSelectedButton", "Delete");
    PlaceRow(*removeButton->rect, row);
    removeButton->rect->sizeDelta.x = ControlWidth * 0.49f;
    PlaceRow(*deleteSelectedButton->rect, row++);
    // Two halves of 147 units, the second starting 153 to the right of the first, so 6 units stay
    // free between them.
    deleteSelectedButton->rect->anchoredPosition.x += ControlWidth * 0.51f;
    deleteSelectedButton->rect->sizeDelta.x = ControlWidth * 0.49f;
    knobDropdown = std::make_unique<CanvasDropdown>(canvas, *selectedButtonPanel, "KnobDropdown");
    place(knobDropdown->rect);
    horizontalSensitivityGroup = MakeGroup(*selectedButtonPanel, "HorizontalSensitivityGroup", row++);
    horizontalSensitivitySlider =
        SliderIn(canvas, *horizontalSensitivityGroup, "Across", 0.1f, 3.0f, captions[2]);
    verticalSensitivityGroup = MakeGroup(*selectedButtonPanel, "VerticalSensitivityGroup", row++);
    verticalSensitivitySlider = SliderIn(canvas, *verticalSensitivityGroup, "Up and down", 0.1f, 3.0f, captions[3]);
}

// Walks the tree with its own stack instead of recursion. Rectangles that already have a sprite
// keep it, so another call changes nothing on them; rectangles added under the root afterwards are
// reached only by another call.
void TouchscreenLayoutsPanel::GiveBlankPictures(CanvasRect& root)
{
    std::optional<CanvasSprite> blank;
    // A sheet that fails to load costs the panels their pictures but does not stop the editor: the
    // error is logged and the function returns below without touching any rectangle.
    try
    {
        for (const auto& sprite : SpriteSheets::LoadAll(TouchscreenButtonConfiguration::BuiltInSheet))
            if (sprite.name == TouchscreenButtonConfiguration::BlankSprite)
                blank = sprite;
    }
    catch (const std::exception& e)
    {
        Log::Message(std::string("The editor's panels without pictures: ") + e.what());
    }
    if (!blank)
        return;
    std::vector<CanvasRect*> open{&root};
    while (!open.empty())
    {
        CanvasRect* rect = open.back();
        open.pop_back();
        if (rect->showImage && !rect->sprite)
            rect->sprite = blank;
        for (CanvasRect* child : rect->children())
            open.push_back(child);
    }
}

// Entries 0 and 1 belong to the settings panel's opacity and look speed, 2 and 3 to the edited
// button's two sensitivities. A new slider with a caption needs its own entry in the array.
void TouchscreenLayoutsPanel::UpdateCaptions()
{
    for (SliderTextDriver& caption : captions)
        caption.Update();
}

} // namespace km
