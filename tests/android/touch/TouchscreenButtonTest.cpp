/*
 * Plays whole touch scenes: fingers go down on the rects of live buttons, frames run, and the
 * keys, actions, canvas rects and log lines that come out are checked. Held keys and axes are
 * looked at after a Frame(), since that is where a finger's change shows. Buttons are found by
 * their layout name and changed in place, so a test can remap one and press it at once. Edit mode,
 * drawers and popups share the one manager, which is why the order of taps and answers inside a
 * test matters.
 */
#include "TouchSceneFixture.h"

#include "android/touch/TouchscreenLayoutConfiguration.h"
#include "engine/Resources.h"
#include "fixtures/LogCapture.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using Actions = KeyBindings::Actions;

class TouchscreenButtonTest : public fixtures::TouchSceneFixture
{
};

TEST_F(TouchscreenButtonTest, TheDefaultLayoutsButtonsStandOnTheCanvas)
{
    for (const char* name : {"toggle-edit", "jump", "activate", "swing", "escape", "menu", "inventory", "sheet"})
        EXPECT_NE(manager->Layouts().Find(name), nullptr) << name;
    // The offset places the button's own bottom-right corner. On a canvas 1280 wide the right edge
    // is at 1280 - 200 = 1080, so x starts at 1080 - 100 = 980, and the bottom edge is at 160.
    const Rect jump = manager->buttonsCanvas.ScreenRect(*ButtonNamed("jump").rect);
    EXPECT_EQ(jump, Rect(980, 160, 100, 100)) << "bottom-right anchor, (-200, 160), 100 x 100";
    EXPECT_EQ(ButtonNamed("jump").rect->sprite->name, "jump");
    EXPECT_EQ(ButtonNamed("menu").buttonsInDrawer.size(), 2u);
    EXPECT_TRUE(manager->leftJoystick.isInMouseLookMode == false);
    EXPECT_TRUE(manager->rightJoystick.isInMouseLookMode) << "the right half looks";
}

TEST_F(TouchscreenButtonTest, AButtonHoldsItsActionsKeyAndTwoOnOneKeyNeverReleaseEachOther)
{
    const Vector2 jump = CentreOf(*ButtonNamed("jump").rect);
    Finger(0, jump);
    Frame();
    EXPECT_TRUE(Held(KeyCode::Space));
    ButtonNamed("jump").myAction = Actions::Crouch; // a change while held strands nothing
    // This gives Space a second holder beside finger 0 on jump, which is what the releases below
    // take apart one by one.
    ButtonNamed("activate").myKey = KeyCode::Space;
    Finger(1, CentreOf(*ButtonNamed("activate").rect));
    Frame();
    EXPECT_TRUE(Held(KeyCode::Mouse3));
    // Jump is mapped to Crouch by now, yet this release must give up the Space it took when
    // pressed. If it went by the current mapping, Space would still be held at the end.
    Finger(0, jump, false);
    Frame();
    EXPECT_TRUE(Held(KeyCode::Space)) << "activate still holds Space";
    Finger(1, CentreOf(*ButtonNamed("activate").rect), false);
    Frame();
    EXPECT_FALSE(Held(KeyCode::Space));
    EXPECT_FALSE(Held(KeyCode::Mouse3));
}

TEST_F(TouchscreenButtonTest, ACustomActionReachesTheInputManagerOnceOnThePress)
{
    TouchscreenButton& jump = ButtonNamed("jump");
    jump.myAction = Actions::Custom05;
    const Vector2 at = CentreOf(*jump.rect);
    Finger(0, at);
    Frame();
    EXPECT_TRUE(input->HasAction(Actions::Custom05));
    // The finger stays down through this second frame, so the action disappears because it was
    // reported already and not because of a release.
    Frame();
    EXPECT_FALSE(input->HasAction(Actions::Custom05)) << "reported once, not held";
    EXPECT_FALSE(Held(KeyCode::Space));
    Finger(0, at, false);
    Frame();
}

TEST_F(TouchscreenButtonTest, CaptionsNameTheMapping)
{
    TouchscreenButton& b = ButtonNamed("swing");
    struct Case
    {
        Actions action;
        KeyCode key;
        const char* caption;
    };
    // Unknown and None each drop out of the caption. The plus sign stands only between two real
    // parts, and with neither part the text is empty.
    for (const Case& c : {Case{Actions::Jump, KeyCode::Q, "Jump + Q"}, Case{Actions::Unknown, KeyCode::Q, "Q"},
                          Case{Actions::Unknown, KeyCode::None, ""}, Case{Actions::SwingWeapon, KeyCode::None, "SwingWeapon"}})
    {
        b.myAction = c.action;
        b.myKey = c.key;
        EXPECT_EQ(b.CaptionText(), c.caption);
    }
    EXPECT_EQ(ButtonNamed("toggle-edit").CaptionText(), "Toggle Edit Mode");
    Frame();
    EXPECT_FALSE(b.label->active) << "captions show in edit mode only";
    ToggleEdit();
    EXPECT_TRUE(b.label->active);
}

TEST_F(TouchscreenButtonTest, ATapFlipsADrawerAndEditModeOpensEveryDrawer)
{
    TouchscreenButton& menu = ButtonNamed("menu");
    EXPECT_FALSE(menu.isDrawerOpen) << "closed as the layout keeps it";
    EXPECT_FALSE(ButtonNamed("inventory").rect->activeInHierarchy());
    fixtures::LogCapture log;
    Tap(0, CentreOf(*menu.rect));
    EXPECT_TRUE(menu.isDrawerOpen);
    EXPECT_TRUE(ButtonNamed("inventory").rect->activeInHierarchy());
    // Whether a drawer is open belongs to the saved layout, so a tap on it also writes the layout
    // out.
    EXPECT_TRUE(log.Contains("TouchscreenLayoutsManager: Writing default-layout"));
    Tap(0, CentreOf(*menu.rect));
    EXPECT_FALSE(menu.isDrawerOpen);
    EXPECT_EQ(menu.rect->color, Color(0.6f, 0.6f, 0.6f, 1));
    // The second tap left the drawer closed. Edit mode shows it open without replacing that
    // remembered state, so leaving edit mode closes it again.
    ToggleEdit();
    EXPECT_TRUE(menu.isDrawerOpen);
    ToggleEdit();
    EXPECT_FALSE(menu.isDrawerOpen) << "back to the remembered state";
    // A member sits at the same place inside the drawer as the layout put it.
    const Rect inventory = manager->buttonsCanvas.ScreenRect(*ButtonNamed("inventory").rect);
    // The drawer is shut again here, so the place is worked out for an inactive button.
    EXPECT_EQ(inventory, Rect(1140, 540, 100, 60));
}

TEST_F(TouchscreenButtonTest, DrawerModesAddAndRemoveWithTheNextPressAndRefuseTheEditToggle)
{
    ToggleEdit();
    TouchscreenButton& menu = ButtonNamed("menu");
    TouchscreenButton& jump = ButtonNamed("jump");
    fixtures::LogCapture log;
    menu.OnAddToDrawerClicked();
    EXPECT_TRUE(log.Contains("Touch question: Tap on the button you would like to add to the drawer."));
    EXPECT_EQ(manager->Layouts().Popup().NoCaption(), "Cancel");
    EXPECT_EQ(jump.rect->color.a, 1.0f) << "nothing starts before the answer";
    // The mode starts with this answer, not with the menu command, so a tap on jump before it
    // would be an ordinary press.
    AnswerPopup(true);
    EXPECT_EQ(jump.rect->color.a, 0.5f) << "candidates dimmed";
    const Rect before = manager->buttonsCanvas.ScreenRect(*jump.rect);
    Tap(0, CentreOf(*jump.rect));
    EXPECT_EQ(menu.buttonsInDrawer.size(), 3u);
    EXPECT_EQ(jump.rect->parent(), menu.buttonDrawerParent);
    EXPECT_EQ(manager->buttonsCanvas.ScreenRect(*jump.rect), before) << "the place stays";
    EXPECT_EQ(jump.rect->color.a, 1.0f);
    // One added button ends the mode. The pointer is static, so it is one state for all buttons,
    // and the next button needs the command again.
    EXPECT_EQ(TouchscreenButton::s_drawerCurrentlyAddingTo, nullptr);

    // With the question already answered in this run, the mode starts at once and there is no
    // popup to answer before the next press.
    menu.OnAddToDrawerClicked();
    EXPECT_EQ(log.Count("Touch question: Tap on the button you would like to add"), 1) << "asked once a run";
    ToggleEdit();
    EXPECT_TRUE(log.Contains("Touch question: You cannot add the Edit Controls button to a drawer."));
    EXPECT_TRUE(manager->IsEditingControls()) << "the refused press does not toggle";
    // The refusal is a statement with a single button, and it has to be answered before the test
    // goes on.
    EXPECT_FALSE(manager->Layouts().Popup().IsNoButtonShown());
    AnswerPopup(true);

    menu.OnRemoveFromDrawerClicked();
    AnswerPopup(true);
    Tap(0, CentreOf(*menu.rect));
    EXPECT_EQ(menu.buttonsInDrawer.size(), 3u) << "a press on the drawer itself only ends the mode";
    // The press on the drawer ended the mode, so removing is started anew, this time without a
    // question.
    menu.OnRemoveFromDrawerClicked();
    Tap(0, CentreOf(*jump.rect));
    EXPECT_EQ(menu.buttonsInDrawer.size(), 2u);
    EXPECT_EQ(jump.rect->parent(), manager->buttonsParent);
}

TEST_F(TouchscreenButtonTest, WhenTheControlsGoInactiveEverythingIsLetGo)
{
    Finger(0, CentreOf(*ButtonNamed("jump").rect));
    // This finger lands on the left half, away from the buttons, and the left joystick takes it.
    // The frame before the move fixes where the touch began, so going up by 40 pushes the vertical
    // axis past 0.5.
    Finger(1, {300, 300});
    Frame();
    Finger(1, {300, 340});
    Frame();
    ASSERT_TRUE(Held(KeyCode::Space));
    ASSERT_GT(Axis(KeyBindings::AxisActions::MovementVertical), 0.5f);
    // Both fingers are still down, so no release will come from them; the controls have to let go
    // of the key and the axis themselves.
    TouchscreenInputManager::SetIsTouchscreenInputEnabled(false);
    Frame();
    EXPECT_FALSE(Held(KeyCode::Space));
    EXPECT_EQ(Axis(KeyBindings::AxisActions::MovementVertical), 0.0f);
    EXPECT_FALSE(manager->buttonsCanvas.enabled);
    EXPECT_FALSE(manager->leftJoystick.isTouching);
}

TEST_F(TouchscreenButtonTest, DrawersHoldingEachOtherOrTheSameButtonLoadAsATree)
{
    auto drawer = [](const char* name, std::vector<std::string> members) {
        TouchscreenButtonConfiguration b(name, {0, 0}, {70, 70}, TouchscreenButtonType::Drawer);
        b.buttonsInDrawer = std::move(members);
        return b;
    };
    TouchscreenLayoutConfiguration layout;
    layout.buttons = {drawer("a", {"b", "x"}), drawer("b", {"a", "x"}),
                      TouchscreenButtonConfiguration("x", {10, 10}, {70, 70})};
    // Registering comes first because regenerating takes the layout from this text, which is how
    // "a", "b" and "x" come to stand in the scene.
    Resources::RegisterText("TouchscreenLayouts/default-layout", TouchscreenLayoutConfiguration::Serialize(layout));
    manager->Layouts().RegenerateBrokenDefaultLayout("default-layout", false);
    TouchscreenButton& a = ButtonNamed("a");
    TouchscreenButton& b = ButtonNamed("b");
    // "a" comes first (by name) and takes "x"; "b" then takes "a" and "x" from it.
    EXPECT_EQ(a.rect->parent(), b.buttonDrawerParent);
    EXPECT_TRUE(b.buttonsInDrawer.size() == 2u);
    EXPECT_TRUE(a.buttonsInDrawer.empty()) << "x belongs to one drawer only";
    EXPECT_EQ(ButtonNamed("x").Drawer(), &b);
    b.AddButtonToDrawer(&b);
    // "a" already sits inside "b", so taking "b" in would close a loop of parents.
    a.AddButtonToDrawer(&b);
    EXPECT_EQ(b.rect->parent(), manager->buttonsParent) << "never into itself or its own member";
    Frame();
}

} // namespace
} // namespace km
