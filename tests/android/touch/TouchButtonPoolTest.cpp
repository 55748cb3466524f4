/*
 * Checks how the button pool hides, reuses and deletes touch buttons while layouts change. Hiding
 * keeps a button in the layout and offers it in the add list; returning it to the pool takes it
 * out of the layout but keeps the object for a later load; deleting removes it for good. Drawers
 * are followed through all of this, since their members are found by name and have to get the
 * canvas back as parent when they leave. The last test turns to the joystick switches, which the
 * pool also holds and which a layout load sets again.
 */
#include "TouchSceneFixture.h"

#include "android/touch/TouchscreenButtonEnableDisableManager.h"
#include "core/app/AppPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace km {
namespace {

class TouchButtonPoolTest : public fixtures::TouchSceneFixture
{
protected:
    TouchscreenButtonEnableDisableManager& Pool() { return manager->ButtonPool(); }
    // Reads the layout file afresh on each call instead of asking the loaded layout, so it proves
    // that a change was written. A missing file or record throws, because returning false would
    // look like a button stored as disabled.
    static bool EnabledOnDisk(const std::string& button)
    {
        const auto layout = TouchscreenLayoutConfiguration::ReadFromPath(AppPaths::LayoutsPath() / "default-layout" /
                                                                         "default-layout.json");
        if (!layout)
            throw std::runtime_error("no default layout file");
        for (const auto& record : layout->buttons)
            if (record.name == button)
                return record.isEnabled;
        throw std::runtime_error("no record " + button);
    }
    // The position depends on which buttons are hidden at the moment, so look it up right before
    // using it. A name that is not offered gives -1.
    int AddListIndexOf(const std::string& name)
    {
        const auto& options = Pool().EnableNewButtonOptions();
        const auto at = std::find(options.begin(), options.end(), name);
        return at == options.end() ? -1 : static_cast<int>(at - options.begin());
    }
};

TEST_F(TouchButtonPoolTest, RemovingTheEditedButtonHidesItInTheLayoutAndTheAddListBringsItBack)
{
    EXPECT_EQ(Pool().EnableNewButtonOptions(), std::vector<std::string>{""}) << "all shown: only the empty entry";
    Pool().DisableCurrentlyEditingButton(); // nothing selected: nothing happens
    EXPECT_EQ(Pool().GetAllEnabledButtons().size(), Pool().GetAllButtons().size());

    ToggleEdit();
    TouchscreenButton& jump = ButtonNamed("jump");
    manager->EditTouchscreenButton(&jump);
    ASSERT_EQ(manager->CurrentlyEditingButton(), &jump);
    Pool().DisableCurrentlyEditingButton();
    EXPECT_FALSE(jump.IsEnabled());
    EXPECT_EQ(manager->CurrentlyEditingButton(), nullptr);
    EXPECT_FALSE(EnabledOnDisk("jump")) << "the hidden state is written";
    EXPECT_EQ(Pool().GetButtonBehaviour("jump"), &jump) << "still in the layout";
    EXPECT_EQ(Pool().EnableNewButtonOptions(), (std::vector<std::string>{"", "jump"}));

    Pool().EnableNewButtonFromDropdown(0); // the empty entry matches no button
    // The list holds two entries here, the empty one and "jump", so 7 lies past its end and must
    // change nothing.
    Pool().EnableNewButtonFromDropdown(7);
    EXPECT_FALSE(jump.IsEnabled());
    Pool().EnableNewButtonFromDropdown(AddListIndexOf("jump"));
    EXPECT_TRUE(jump.IsEnabled());
    EXPECT_TRUE(EnabledOnDisk("jump"));
    EXPECT_EQ(Pool().EnableNewButtonOptions(), std::vector<std::string>{""});
}

TEST_F(TouchButtonPoolTest, ASmallerLayoutPoolsTheSurplusAndALargerOneReusesItUnchanged)
{
    // The serialized text stands for the whole state of the layout. Comparing it after the round
    // trip catches a leftover in any value that is written out, without naming each one.
    const std::string before = TouchscreenLayoutConfiguration::Serialize(manager->Layouts().GetCurrentLayoutConfig());
    std::set<TouchscreenButton*> made;
    for (const auto& button : Pool().GetAllButtons())
        made.insert(button.get());
    // A drawer and one of its members among the surplus.
    TouchscreenLayoutConfiguration small = manager->Layouts().GetCurrentLayoutConfig();
    // This is a changed copy with its own name, so "default-layout" can still be asked for by name
    // further down.
    small.name = "small";
    small.buttons.erase(std::remove_if(small.buttons.begin(), small.buttons.end(),
                                       [](const auto& r) { return r.name != "jump" && r.name != "toggle-edit"; }),
                        small.buttons.end());
    manager->Layouts().LoadLayout(small);

    ASSERT_EQ(Pool().GetAllButtons().size(), 2u);
    ASSERT_EQ(Pool().PoolSize(), made.size() - 2);
    // The pointers were collected before the smaller layout was loaded. The two buttons still in
    // use are skipped; the rest must have given up sprites, parent and drawer members, or these
    // would show up in the next layout that takes them.
    for (TouchscreenButton* button : made)
    {
        if (!Pool().IsPooled(button))
            continue;
        EXPECT_FALSE(button->IsEnabled()) << button->Name();
        EXPECT_FALSE(button->rect->sprite.has_value()) << button->Name();
        EXPECT_FALSE(button->knobRect->sprite.has_value()) << button->Name();
        EXPECT_EQ(button->rect->parent(), manager->poolParent) << button->Name();
        EXPECT_TRUE(button->buttonsInDrawer.empty()) << button->Name();
    }

    ASSERT_TRUE(manager->Layouts().LoadLayoutByName("default-layout"));
    EXPECT_EQ(Pool().PoolSize(), 0u);
    std::set<TouchscreenButton*> reused;
    for (const auto& button : Pool().GetAllButtons())
        reused.insert(button.get());
    EXPECT_EQ(reused, made) << "the same objects, none made";
    EXPECT_EQ(TouchscreenLayoutConfiguration::Serialize(manager->Layouts().GetCurrentLayoutConfig()), before)
        << "a reused button keeps nothing of its last layout";
    EXPECT_EQ(ButtonNamed("menu").buttonsInDrawer.size(), 2u);
}

TEST_F(TouchButtonPoolTest, DrawersFindTheirMembersByNameInTheListsOrderAlsoAfterARenameAndForANameUsedTwice)
{
    TouchscreenLayoutConfiguration layout = manager->Layouts().GetCurrentLayoutConfig();
    layout.name = "named";
    TouchscreenButtonConfiguration drawer("d", {0, 0}, {70, 70}, TouchscreenButtonType::Drawer);
    // Five names give four members: "missing" matches no button, the second "c" adds nothing, and
    // "b" matches both buttons of that name. The expected order a, b, b, c is neither the order of
    // these names nor that of the records below.
    drawer.buttonsInDrawer = {"c", "b", "missing", "a", "c"};
    layout.buttons = {TouchscreenButtonConfiguration("c", {0, 0}, {70, 70}),
                      TouchscreenButtonConfiguration("b", {0, 0}, {70, 70}),
                      TouchscreenButtonConfiguration("a", {0, 0}, {70, 70}),
                      TouchscreenButtonConfiguration("b", {1, 1}, {70, 70}), drawer};
    manager->Layouts().LoadLayout(layout);
    TouchscreenButton& d = ButtonNamed("d");
    // Captures the drawer by reference, so each call reads its members as they are then. It also
    // checks the link back from member to drawer, which has to agree with the drawer's own list.
    const auto memberNames = [&] {
        std::vector<std::string> names;
        for (const TouchscreenButton* member : d.buttonsInDrawer)
        {
            EXPECT_EQ(member->Drawer(), &d) << member->Name();
            names.push_back(member->Name());
        }
        return names;
    };
    EXPECT_EQ(memberNames(), (std::vector<std::string>{"a", "b", "b", "c"})) << "the list's order, each once";

    // Renamed, "c" is found under its new name only; the drawer takes it by that name.
    TouchscreenButton* c = Pool().GetButtonBehaviour("c");
    ASSERT_NE(c, nullptr);
    c->SetName("e");
    EXPECT_EQ(Pool().GetButtonBehaviour("c"), nullptr);
    EXPECT_EQ(Pool().GetButtonBehaviour("e"), c);
    drawer.buttonsInDrawer = {"e"};
    // Applying the record again replaces the members instead of adding to them: "a" loses its
    // drawer and goes back to the buttons parent.
    d.ApplyConfiguration(drawer);
    EXPECT_EQ(memberNames(), std::vector<std::string>{"e"});
    EXPECT_EQ(Pool().GetButtonBehaviour("a")->Drawer(), nullptr);
    EXPECT_EQ(Pool().GetButtonBehaviour("a")->rect->parent(), manager->buttonsParent);
}

TEST_F(TouchButtonPoolTest, ReturningAndDeletingSingleButtons)
{
    Pool().ReturnButtonToPool(nullptr);
    Pool().DeleteButton(nullptr);
    TouchscreenButton& sheet = ButtonNamed("sheet"); // in the "menu" drawer
    TouchscreenButton& menu = ButtonNamed("menu");
    // The total before any change. Returning "sheet" takes one off; deleting it from the pool
    // takes off nothing more, as it had already left the list; deleting "menu" takes off the
    // second.
    const size_t count = Pool().GetAllButtons().size();
    Pool().ReturnButtonToPool(&sheet);
    EXPECT_TRUE(Pool().IsPooled(&sheet));
    EXPECT_EQ(Pool().GetButtonBehaviour("sheet"), nullptr);
    EXPECT_EQ(menu.buttonsInDrawer.size(), 1u) << "it left its drawer";
    EXPECT_EQ(Pool().GetAllButtons().size(), count - 1);

    Pool().DeleteButton(&sheet);
    EXPECT_EQ(Pool().PoolSize(), 0u);
    // "inventory" is the one member left in this drawer. Deleting the drawer must not take it
    // along, so it is looked up by name afterwards and has to hang on the buttons parent.
    Pool().DeleteButton(&menu);
    EXPECT_EQ(Pool().GetButtonBehaviour("menu"), nullptr);
    EXPECT_EQ(ButtonNamed("inventory").rect->parent(), manager->buttonsParent) << "its member is back on the canvas";
    EXPECT_EQ(Pool().GetAllButtons().size(), count - 2);
}

TEST_F(TouchButtonPoolTest, JoystickSwitchesTurnAHalfIntoLookingAtOnce)
{
    ASSERT_TRUE(Pool().IsLeftJoystickEnabled);
    Pool().OnLeftJoystickToggleValueChanged(false);
    EXPECT_FALSE(Pool().IsLeftJoystickEnabled);
    // The finger lands in the left half and moves 10 pixels right. With the left stick switched
    // off, that drag has to take the look slot and leave the movement axis at zero.
    Finger(0, {300, 300});
    Frame();
    Finger(0, {310, 300});
    Frame();
    EXPECT_EQ(VirtualJoystick::JoystickThatIsCurrentlyMouseLooking(), &manager->leftJoystick);
    EXPECT_EQ(Axis(KeyBindings::AxisActions::MovementHorizontal), 0.0f);
    Finger(0, {310, 300}, false);
    Frame();
    EXPECT_FALSE(manager->Layouts().GetCurrentLayoutConfig().leftJoystickEnabled);

    Pool().OnRightJoystickToggleValueChanged(true);
    EXPECT_FALSE(manager->rightJoystick.isInMouseLookMode);
    ASSERT_TRUE(manager->Layouts().LoadLayoutByName("default-layout"));
    EXPECT_EQ(Pool().IsRightJoystickEnabled, manager->Layouts().CurrentLayout()->rightJoystickEnabled)
        << "a load sets the switches from the layout";
    // The rule that has to hold after a load: a half looks exactly when its joystick is switched
    // off.
    EXPECT_EQ(manager->leftJoystick.isInMouseLookMode, !Pool().IsLeftJoystickEnabled);
}

} // namespace
} // namespace km
