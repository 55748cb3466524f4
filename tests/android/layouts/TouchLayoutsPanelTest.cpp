/*
 * Works the layout panel's lists, sliders, fields and buttons, then checks the result in the
 * panel, on the live touch button and in the layout's JSON file. The setup calls ToggleEdit and
 * looks up the jump button. A button has to be handed to EditTouchscreenButton before the panel's
 * lists act on it. No test calls a save step, so a record read from disk shows that the panel
 * change itself wrote the file. Changes to names and layouts may pass through the shared popup,
 * which is answered or closed before the next step.
 */
#include "../touch/TouchSceneFixture.h"

#include "android/layouts/TouchscreenLayoutsPanel.h"
#include "android/touch/TouchscreenCanvasUXController.h"
#include "core/app/AppPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace km {
namespace {

class TouchLayoutsPanelTest : public fixtures::TouchSceneFixture
{
protected:
    TouchLayoutsPanelTest()
    {
        ToggleEdit();
        jump = &ButtonNamed("jump");
    }
    TouchscreenLayoutsManager& Layouts() { return manager->Layouts(); }
    TouchscreenLayoutsPanel& Panel() { return *Layouts().Panel(); }
    // Reads the file anew and returns the record by value, so the result is a snapshot: a test
    // that changes the button again has to call this again. A missing file or record throws, which
    // ends the test with a message instead of comparing against a default record.
    static TouchscreenButtonConfiguration OnDisk(const std::string& layout, const std::string& button)
    {
        const auto read = TouchscreenLayoutConfiguration::ReadFromPath(AppPaths::LayoutsPath() / layout / (layout + ".json"));
        if (!read)
            throw std::runtime_error("no layout file " + layout);
        for (const auto& record : read->buttons)
            if (record.name == button)
                return record;
        throw std::runtime_error("no record " + button);
    }
    // Chooses an entry by its visible text, as a user would. The ASSERT needs a void function and
    // leaves only this helper, so after an unknown text the calling test still runs on. Where a
    // text occurs twice in a list, set the index directly instead.
    static void Select(CanvasDropdown& list, const std::string& text)
    {
        const int index = list.IndexOf(text);
        ASSERT_GE(index, 0) << text;
        list.SetValue(index);
    }
    TouchscreenButton* jump = nullptr;
};

TEST_F(TouchLayoutsPanelTest, TheKeyListLeavesOutModifiersAndNumberedControllers)
{
    // An empty map would let the loop below pass without checking anything.
    ASSERT_FALSE(Layouts().AcceptedKeyCodes().empty());
    for (const auto& [name, key] : Layouts().AcceptedKeyCodes())
    {
        const auto value = static_cast<int32_t>(key);
        // Both ends belong to the excluded range: 303 and 313 fail here, while 302 and 314 pass.
        // The next check makes 349 the highest value accepted.
        EXPECT_FALSE(value >= 303 && value <= 313) << name;
        EXPECT_LE(value, 349) << name;
    }
    EXPECT_GE(Panel().keyDropdown->IndexOf("F"), 0);
    // IndexOf answers -1 for a text that is not in the list.
    EXPECT_EQ(Panel().keyDropdown->IndexOf("LeftShift"), -1);
    // One entry per action lets the tests use the numeric value of an action as its list index.
    EXPECT_EQ(Panel().actionDropdown->options().size(), static_cast<size_t>(KeyBindings::ActionCount));
}

TEST_F(TouchLayoutsPanelTest, TheListsAndSlidersRemapTheEditedButtonAndWriteTheLayout)
{
    Select(*Panel().keyDropdown, "F"); // nothing edited: nothing happens
    EXPECT_NE(jump->myKey, KeyCode::F);

    manager->EditTouchscreenButton(jump);
    EXPECT_EQ(Panel().actionDropdown->value(), static_cast<int>(KeyBindings::Actions::Jump)) << "shows the button";
    EXPECT_EQ(Panel().anchorDropdown->Text(), "BottomRight");
    // Measured before the anchor goes from BottomRight to TopLeft. The anchored position has to be
    // recalculated for the new corner, or the button would jump across the screen, so the screen
    // position is what gets compared.
    const Vector2 placeBefore = manager->buttonsCanvas.ScreenRect(*jump->rect).position();
    Select(*Panel().keyDropdown, "F");
    Panel().actionDropdown->SetValue(static_cast<int>(KeyBindings::Actions::Crouch));
    Select(*Panel().anchorDropdown, "TopLeft");
    Select(*Panel().labelAnchorDropdown, "MiddleLeft");
    Select(*Panel().typeDropdown, "Joystick");
    Panel().horizontalSensitivitySlider->SetValue(2.0f);
    Panel().verticalSensitivitySlider->SetValue(0.5f);

    // Read once after all seven changes, so this also shows that a later write does not drop an
    // earlier one.
    const TouchscreenButtonConfiguration record = OnDisk("default-layout", "jump");
    EXPECT_EQ(record.KeyCodeMapping(), KeyCode::F);
    EXPECT_EQ(record.ActionMapping(), KeyBindings::Actions::Crouch);
    EXPECT_EQ(record.Anchor(), TouchscreenButtonAnchor::TopLeft);
    EXPECT_EQ(record.LabelAnchor(), TouchscreenButtonAnchor::MiddleLeft);
    EXPECT_EQ(record.ButtonType(), TouchscreenButtonType::Joystick);
    EXPECT_FLOAT_EQ(record.joystickSensitivityHorizontal, 2.0f);
    EXPECT_FLOAT_EQ(record.joystickSensitivityVertical, 0.5f);
    EXPECT_EQ(manager->buttonsCanvas.ScreenRect(*jump->rect).position(), placeBefore) << "a new anchor keeps the place";

    // Showing a button whose key the list leaves out keeps its key.
    TouchscreenButton& escape = ButtonNamed("escape");
    // The key list has no entry for LeftShift, so it cannot display this key. Filling the panel
    // must not send the list's own entry back to the button, or merely selecting the button would
    // remap it.
    escape.myKey = KeyCode::LeftShift;
    manager->EditTouchscreenButton(&escape);
    EXPECT_EQ(escape.myKey, KeyCode::LeftShift);
    // Escape was shown in between, so F and 2.0 have to come from the jump button again and not
    // from what the widgets last held.
    manager->EditTouchscreenButton(jump);
    EXPECT_EQ(Panel().keyDropdown->Text(), "F");
    EXPECT_FLOAT_EQ(Panel().horizontalSensitivitySlider->value(), 2.0f);
}

TEST_F(TouchLayoutsPanelTest, TheControllerGrowsThePanelsForSticksAndLookingHalves)
{
    TouchscreenCanvasUXController& ux = *Layouts().UXController();
    manager->EditTouchscreenButton(jump);
    // Each row gives the type and the two toggles to set, then the expected panel heights and
    // visible groups. For example, DPad with left on and right off expects the stick controls and
    // the look speed to show, and the right joystick to be in mouse look mode because its toggle
    // is off.
    const struct
    {
        const char* type;
        bool left, right;
        float buttonPanel, configPanel;
        bool stickControls, lookSpeed;
    } cases[] = {
        {"Button", true, true, ux.selectedButtonAdvancedUnexpandedHeight, ux.configPanelUnexpandedHeight, false, false},
        {"DPad", true, false, ux.selectedButtonAdvancedExpanded2Height, ux.configPanelExpandedHeight, true, true},
        {"CameraJoystick", false, true, 490.0f, 383.4f, true, true},
        {"Drawer", true, true, 329.0f, 334.3f, false, false},
    };
    for (const auto& c : cases)
    {
        Select(*Panel().typeDropdown, c.type);
        // Both toggles are set in each round because they keep their state between rows: Drawer
        // needs the left one on again after CameraJoystick turned it off.
        Panel().leftJoystickToggle->SetIsOn(c.left);
        Panel().rightJoystickToggle->SetIsOn(c.right);
        EXPECT_FLOAT_EQ(Panel().selectedButtonPanel->sizeDelta.y, c.buttonPanel) << c.type;
        EXPECT_FLOAT_EQ(Panel().configPanel->sizeDelta.y, c.configPanel) << c.type;
        EXPECT_EQ(Panel().knobDropdown->rect->active, c.stickControls) << c.type;
        // This group is checked by its alpha, 1 for shown and 0 for hidden, while the knob list
        // and the look speed group are checked by their active flag.
        EXPECT_EQ(Panel().horizontalSensitivityGroup->groupAlpha, c.stickControls ? 1.0f : 0.0f) << c.type;
        EXPECT_EQ(Panel().touchSensitivityGroup->active, c.lookSpeed) << c.type;
        EXPECT_EQ(manager->rightJoystick.isInMouseLookMode, !c.right) << c.type;
    }
    EXPECT_TRUE(Panel().removeButton->rect->active);
    // Passing null clears the selection, and the remove button has to disappear with it.
    manager->EditTouchscreenButton(nullptr);
    EXPECT_FALSE(Panel().removeButton->rect->active) << "nothing selected: nothing to hide";

    manager->EditTouchscreenButton(jump);
    // Removing only disables the button, so the jump pointer stays usable. The name moves to the
    // add list, and choosing it there enables the button again and takes the name off the list.
    Panel().removeButton->onClick.Raise();
    EXPECT_FALSE(jump->IsEnabled());
    EXPECT_EQ(Panel().addButtonDropdown->options(), (std::vector<std::string>{"", "jump"}));
    Select(*Panel().addButtonDropdown, "jump");
    EXPECT_TRUE(jump->IsEnabled());
    EXPECT_EQ(Panel().addButtonDropdown->options(), std::vector<std::string>{""});
}

TEST_F(TouchLayoutsPanelTest, TheOpacityRunsFromTheLeastVisibleToOpaqueAndTheSliderFollowsIt)
{
    CanvasSlider& slider = *Panel().opacitySlider;
    EXPECT_FLOAT_EQ(slider.minValue, 0.15f);
    EXPECT_FLOAT_EQ(slider.maxValue, 1.0f);
    // The rows cover both directions, manager to slider and slider to manager. Values outside the
    // range are clamped: 0 becomes 0.15 and 2 becomes 1.0. The callable in a row makes the change,
    // so a single loop can check both sides after it.
    const struct
    {
        const char* how;
        std::function<void()> set;
        float opacity;
    } cases[] = {
        {"SetUIAlpha(0.5)", [this] { manager->SetUIAlpha(0.5f); }, 0.5f},
        {"SetUIAlpha(0)", [this] { manager->SetUIAlpha(0.0f); }, 0.15f},
        {"SetUIAlpha(2)", [this] { manager->SetUIAlpha(2.0f); }, 1.0f},
        {"slider to 0.7", [&slider] { slider.SetValue(0.7f); }, 0.7f},
        {"slider to 0", [&slider] { slider.SetValue(0.0f); }, 0.15f},
    };
    for (const auto& c : cases)
    {
        c.set();
        // Manager and slider must agree whichever of them was set; checking one alone would miss a
        // value that was clamped on one side only.
        EXPECT_FLOAT_EQ(manager->UIAlpha(), c.opacity) << c.how;
        EXPECT_FLOAT_EQ(slider.value(), c.opacity) << c.how;
    }

    // A layout written with the controls faded out comes back findable.
    TouchscreenLayoutConfiguration faded = Layouts().GetCurrentLayoutConfig();
    // The configuration is a copy of the current one, so opacity is the only thing that differs.
    // Loading has to apply the same lower limit as SetUIAlpha, turning 0 into 0.15.
    faded.defaultUIAlpha = 0.0f;
    Layouts().LoadLayout(faded);
    EXPECT_FLOAT_EQ(manager->UIAlpha(), 0.15f);
    EXPECT_FLOAT_EQ(slider.value(), 0.15f);
}

TEST_F(TouchLayoutsPanelTest, TheCreateEntryAsksForANameAndCancelKeepsTheLayout)
{
    CanvasDropdown& list = *Panel().layoutsDropdown;
    EXPECT_EQ(list.Text(), "default-layout");
    // The create entry sits in the same list as the layouts, but choosing it opens the popup
    // instead of loading anything. After a cancel the list must return to the layout still in use,
    // or it would go on showing the create entry.
    Select(list, "<Create New Layout>");
    ASSERT_TRUE(Layouts().Popup().IsOpen());
    EXPECT_EQ(Layouts().Popup().Text(), "Enter name for new layout:");
    EXPECT_EQ(Layouts().Popup().YesCaption(), "Create");
    EXPECT_TRUE(Layouts().Popup().IsInputFieldShown());
    AnswerPopup(false);
    EXPECT_EQ(list.Text(), "default-layout");
    EXPECT_EQ(Layouts().CurrentLayout()->name, "default-layout");

    Select(list, "<Create New Layout>");
    // The text is reported first, a frame is run to deliver it to the open popup, and only then is
    // the popup answered. Answering before the frame would confirm without the typed name.
    Input::ReportText("thumbs");
    Frame();
    AnswerPopup(true);
    EXPECT_EQ(Layouts().CurrentLayout()->name, "thumbs");
    EXPECT_EQ(list.Text(), "thumbs");
    EXPECT_EQ(Panel().layoutNameField->text(), "thumbs");
    EXPECT_TRUE(fs::is_regular_file(AppPaths::LayoutsPath() / "thumbs" / "thumbs.json"));

    Select(list, "default-layout");
    EXPECT_EQ(Layouts().CurrentLayout()->name, "default-layout");
    // Setting the text does not finish the edit; raising onEndEdit with that text is what triggers
    // the rename.
    Panel().layoutNameField->SetText("mine");
    Panel().layoutNameField->onEndEdit.Raise(Panel().layoutNameField->text());
    EXPECT_EQ(Layouts().CurrentLayout()->name, "mine");
    // The layout thumbs was created earlier in this test, so the rename is refused and the field
    // falls back to the name still in force.
    Panel().layoutNameField->onEndEdit.Raise("thumbs"); // in use
    EXPECT_EQ(Panel().layoutNameField->text(), "mine") << "the field shows the name kept";
}

TEST_F(TouchLayoutsPanelTest, TheImageListsOfferTheImagesFolderAndAFileWinsOverABuiltInName)
{
    const fs::path folder = AppPaths::LayoutsPath() / "default-layout";
    fs::create_directories(folder / "textures" / "sub");
    // Only three of the five files belong in the lists. The upper-case extension of face.PNG is
    // accepted and sub is searched too, but anim.gif has the wrong extension and loose.png lies
    // outside textures. Listing goes by file name, so the contents need not be a picture.
    for (const fs::path& file : {folder / "textures" / "face.PNG", folder / "textures" / "sub" / "ring.jpg",
                                 folder / "textures" / "jump.png", folder / "textures" / "anim.gif", folder / "loose.png"})
        std::ofstream(file) << "not really a picture";
    // The files were added behind the manager's back, so the layout is loaded again to rebuild the
    // image lists.
    ASSERT_TRUE(Layouts().LoadLayoutByName("default-layout"));
    manager->EditTouchscreenButton(jump);
    // Indexes 0 to 3 are the built-in pictures and 4 to 6 the files, sorted by name without folder
    // or extension. The name jump therefore occurs twice, at 2 for the built-in picture and at 5
    // for the file.
    const std::vector<std::string> expected{"button_blank", "knob", "jump", "escape", "face", "jump", "ring"};
    EXPECT_EQ(Panel().faceDropdown->options(), expected);
    EXPECT_EQ(Panel().knobDropdown->options(), expected);
    EXPECT_EQ(Panel().faceDropdown->value(), 2) << "its built-in picture";

    // Set by index, because the text jump would not tell the file from the built-in picture.
    Panel().faceDropdown->SetValue(5);
    TouchscreenButtonConfiguration record = OnDisk("default-layout", "jump");
    EXPECT_FALSE(record.usesBuiltInTexture);
    EXPECT_EQ(record.textureFileName, "jump.png");
    EXPECT_EQ(record.spriteName, "");
    // Deselecting and selecting again makes the panel work out the index from the button's stored
    // image, where a search by name alone could stop at 2.
    manager->EditTouchscreenButton(nullptr);
    manager->EditTouchscreenButton(jump);
    EXPECT_EQ(Panel().faceDropdown->value(), 5) << "the file, not the built-in picture of that name";

    // The opposite case, a built-in picture at index 1: the record names both the texture and the
    // sprite within it, and the flag tells that the texture is not a file of the layout.
    Panel().knobDropdown->SetValue(1);
    record = OnDisk("default-layout", "jump");
    EXPECT_TRUE(record.usesBuiltInKnobTexture);
    EXPECT_EQ(record.knobTextureFileName, "linux_buttons");
    EXPECT_EQ(record.knobSpriteName, "knob");
    // A folder that does not exist gives an empty result, not an exception.
    EXPECT_EQ(TouchscreenLayoutsManager::GetImageFilesRecursive(folder / "missing", {".png"}).size(), 0u);
}

TEST_F(TouchLayoutsPanelTest, ThePanelTakesTapsOnTheScreenClearOfTheButtons)
{
    // Sends a touch at a fraction of the widget's width and half its height, with the rectangle
    // converted to screen coordinates by the edit canvas. On a widget 200 wide, 0.9 lands 180 from
    // its left edge. Unlike raising onClick, this also fails if another control covers the spot.
    auto tap = [this](const CanvasRect& rect, float across) {
        const Rect r = manager->editControlsCanvas.ScreenRect(rect);
        Tap(2, {r.x + r.width * across, r.y + r.height * 0.5f});
    };
    // The list steps to a neighbouring layout (not to the create entry at its end).
    CanvasDropdown& list = *Panel().layoutsDropdown;
    // Two layouts plus the create entry, which comes last at index 2.
    ASSERT_EQ(list.options().size(), 3u);
    const bool first = list.value() == 0;
    // The default layout may be at index 0 or 1. From 0 the tap goes to the right end and steps to
    // 1; from 1 it goes to the left end and steps to 0. Either way index 2 is never reached, so no
    // popup opens.
    const std::string neighbour = list.options()[first ? 1 : static_cast<size_t>(list.value() - 1)];
    tap(*list.rect, first ? 0.9f : 0.1f);
    EXPECT_EQ(Layouts().CurrentLayout()->name, neighbour);
    ASSERT_TRUE(Layouts().LoadLayoutByName("default-layout"));
    // Another layout was shown in between, so the button is looked up again by name.
    jump = &ButtonNamed("jump");
    manager->EditTouchscreenButton(jump);
    tap(*Panel().removeButton->rect, 0.5f);
    EXPECT_FALSE(jump->IsEnabled());
    tap(*Panel().deleteLayoutButton->rect, 0.5f);
    EXPECT_EQ(Layouts().Popup().Text(), "Delete the default layout, returning all buttons to their initial values?");
}

TEST_F(TouchLayoutsPanelTest, ButtonsAreCreatedRenamedAndDeletedInTheLayout)
{
    // Reads the names from disk on each call and sorts them, so the order in the file does not
    // matter. A drawer carries its first button in brackets, as in menu[bag], which makes a stale
    // reference show up in the comparison.
    auto names = [] {
        std::vector<std::string> list;
        const auto read = TouchscreenLayoutConfiguration::ReadFromPath(AppPaths::LayoutsPath() / "default-layout" /
                                                                       "default-layout.json");
        for (const auto& record : read.value().buttons)
            list.push_back(record.name + (record.buttonsInDrawer.empty() ? "" : "[" + record.buttonsInDrawer[0] + "]"));
        std::sort(list.begin(), list.end());
        return list;
    };
    // One button is made through the panel and one through the manager; both paths take the next
    // free number, and the newest button becomes the edited one.
    Panel().createNewButtonButton->onClick.Raise();
    Layouts().CreateNewButtonInLayout();
    TouchscreenButton* second = manager->CurrentlyEditingButton();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Name(), "new-button-2");
    EXPECT_EQ(second->GetCurrentButtonType(), TouchscreenButtonType::Button);
    EXPECT_EQ(Panel().buttonNameField->text(), "new-button-2");
    EXPECT_EQ(OnDisk("default-layout", "new-button-1").Anchor(), TouchscreenButtonAnchor::MiddleMiddle);

    // All rows act on the same button. An empty name is ignored silently, a name in use is refused
    // with a popup, and a free one is taken. The accepted rename comes last because the earlier
    // rows expect the old name to be shown.
    const struct
    {
        std::string to;
        std::string shown;
        bool refused;
    } renames[] = {{"", "new-button-2", false}, {"jump", "new-button-2", true}, {"thumb", "thumb", false}};
    for (const auto& r : renames)
    {
        // Closed first so that IsOpen reports on this row alone. Closing keeps the text, which is
        // why the refusal from the second row can still be read after the loop.
        Layouts().Popup().Close();
        Panel().buttonNameField->onEndEdit.Raise(r.to);
        EXPECT_EQ(Panel().buttonNameField->text(), r.shown) << r.to;
        EXPECT_EQ(Layouts().Popup().IsOpen(), r.refused) << r.to;
    }
    EXPECT_EQ(Layouts().Popup().Text(), "That button name is already being used in this layout.");
    EXPECT_EQ(OnDisk("default-layout", "thumb").name, "thumb");

    // The drawer menu refers to this button by name, so renaming it has to update the drawer's
    // record as well.
    manager->EditTouchscreenButton(&ButtonNamed("inventory"));
    Layouts().AttemptRenamingButton("bag");
    EXPECT_EQ(names(), (std::vector<std::string>{"activate", "bag", "escape", "jump", "menu[bag]", "new-button-1",
                                                 "sheet", "swing", "thumb", "toggle-edit"}))
        << "the drawer lists the new name";

    // Taken before the delete: the deleted button goes back to the pool for reuse, so the pool
    // must grow by at least one. The layout itself goes from the ten names listed above to nine.
    const size_t pooled = manager->ButtonPool().PoolSize();
    manager->EditTouchscreenButton(&ButtonNamed("thumb"));
    Panel().deleteSelectedButton->onClick.Raise();
    EXPECT_EQ(manager->Layouts().Find("thumb"), nullptr);
    const auto left = names();
    EXPECT_EQ(std::count(left.begin(), left.end(), "thumb"), 0);
    EXPECT_EQ(manager->CurrentlyEditingButton(), nullptr);
    EXPECT_EQ(Layouts().CurrentLayout()->buttons.size(), 9u);
    EXPECT_GE(manager->ButtonPool().PoolSize(), pooled + 1);
}

} // namespace
} // namespace km
