/*
 * Exercises the manager that stands between the controls windows and the real key bindings. It
 * keeps an unsaved text per action for a primary and a secondary set: ResetUnsavedKeybinds fills
 * them from the input manager, SetUnsavedBinding edits them, and SetAllKeyBindValues writes the
 * differences back. The tests follow that path and also cover the texts shown on buttons, the
 * search for keys used twice, and the prompt that removes a key. Buttons here stand alone without
 * a window, and the manager ties them to actions by name.
 */
#include "SettingsFixture.h"

#include "fixtures/LogCapture.h"
#include "ui/root/KorvanmereUI.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace km {
namespace {

using Actions = KeyBindings::Actions;
using UnaryBindings = ControlsConfigManager::UnaryBindings;

// Packs two keys into one code, the first in the upper 16 bits: UpArrow (273) followed by a key of
// code 1 would be 273 x 65536 + 1 = 17891329. The order counts, so swapping the keys gives another
// code. The second must stay below 65536 and the first below 32768 to fit an int32_t.
constexpr int32_t Combo(KeyCode a, KeyCode b) { return ToCode(a) * 65536 + ToCode(b); }

class ControlsConfigManagerTest : public fixtures::SettingsFixture
{
protected:
    // A binding button as the controls windows make them: named after its action.
    static std::shared_ptr<Button> BindingButton(Actions action, const std::string& label)
    {
        auto button = std::make_shared<Button>();
        // The duplicate check and the removal prompt are handed only buttons, so the name is what
        // leads them to the action.
        button->SetName(std::string(KeyBindings::ActionName(action)));
        button->Label().SetText(label);
        return button;
    }
};

TEST_F(ControlsConfigManagerTest, ButtonTextsFollowTheFontsAndTruncateLongTextsButNotTheirTooltips)
{
    struct Case
    {
        int32_t key;
        const char* classic;
        const char* classicTooltip;
        const char* scalable;
        const char* scalableTooltip;
    };
    // The limits are inclusive. "LSHIFT + W" is 6 + 3 + 1 = 10 characters and still fits with
    // classic fonts, while "L Shift + Keypad0" is 7 + 3 + 7 = 17 and is cut even with scalable
    // ones. A text that is too long is replaced whole by dots, not shortened, and the tooltip then
    // carries the full name.
    const Case cases[] = {
        {0, "NONE", "NONE", "None", "None"},
        {ToCode(KeyCode::Return), "ENTER", "ENTER", "Enter", "Enter"},
        {ToCode(KeyCode::Mouse0), "MOUSE0", "MOUSE0", "Mouse0", "Mouse0"},
        {ToCode(KeyCode::LeftShift), "LSHIFT", "LSHIFT", "L Shift", "L Shift"},
        {ToCode(KeyCode::Alpha1), "A1", "A1", "Alpha1", "Alpha1"},
        {ToCode(KeyCode::Keypad0), "KPAD0", "KPAD0", "Keypad0", "Keypad0"},
        {ToCode(KeyCode::PageUp), "PG UP", "PG UP", "Page Up", "Page Up"},
        {ToCode(KeyCode::UpArrow), "UP", "UP", "Up", "Up"},
        {ToCode(KeyCode::Backslash), "\\", "\\", "\\", "\\"},
        // Generic controller buttons, then the pseudo codes of numbered ones.
        {ToCode(KeyCode::JoystickButton3), "JOY B3", "JOY B3", "Joy B3", "Joy B3"},
        {5000, "JOY1 B0", "JOY1 B0", "Joy1 B0", "Joy1 B0"},
        {5003, "JOY2 B1", "JOY2 B1", "Joy2 B1", "Joy2 B1"},
        // Names longer than the button: 10 characters with classic fonts, 16 with scalable ones.
        {ToCode(KeyCode::RightCommand), "...", "RIGHT COMMAND", "Right Command", "Right Command"},
        {Combo(KeyCode::LeftShift, KeyCode::W), "LSHIFT + W", "LSHIFT + W", "L Shift + W", "L Shift + W"},
        {Combo(KeyCode::LeftShift, KeyCode::Keypad0), "...", "LSHIFT + KPAD0", "...", "L Shift + Keypad0"},
    };
    SettingsManager& settings = KorvanmereCore::Settings();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        // GetButtonText takes the font kind from the settings and not as an argument, so it has to
        // be switched before each pair of reads.
        settings.SetSDFFontRendering(false);
        EXPECT_EQ(ControlsConfigManager::GetButtonText(c.key, false), c.classic);
        EXPECT_EQ(ControlsConfigManager::GetButtonText(c.key, true), c.classicTooltip);
        settings.SetSDFFontRendering(true);
        EXPECT_EQ(ControlsConfigManager::GetButtonText(c.key, false), c.scalable);
        EXPECT_EQ(ControlsConfigManager::GetButtonText(c.key, true), c.scalableTooltip);
    }
    // Words of a name are spaced apart; what is not a small letter before a capital stays.
    EXPECT_EQ(ControlsConfigManager::FormatButtonText("JoystickButton3", true), "Joystick Button3");
    // The outer blanks are trimmed before the words are spaced; with the flag false the result has
    // no upper-casing either.
    EXPECT_EQ(ControlsConfigManager::FormatButtonText(" LeftShift ", false), "Left Shift");
    EXPECT_EQ(ControlsConfigManager::SpaceWords("MoveForwards"), "Move Forwards");
}

TEST_F(ControlsConfigManagerTest, DuplicatesCountRepeatsAndKeysThatCombinationsShare)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> texts;
        std::set<std::string> duplicates;
    };
    // A text counts when it occurs twice, when a single key is also part of a combination, or when
    // one combination ends in the key another begins with. In the chained case LeftControl is the
    // second half of the first text and the first half of the second, so both are reported. Two
    // combinations that merely begin with the same key do not clash, and "None" is left out
    // however often it occurs.
    const Case cases[] = {
        {"two None", {"None", "W", "None"}, {}},
        {"one key twice", {"W", "A", "W"}, {"W"}},
        {"a key with its combination",
         {"LeftShift + W", "A", "LeftShift", "LeftShift + Q"},
         {"LeftShift", "LeftShift + W", "LeftShift + Q"}},
        {"chained modifiers",
         {"LeftShift + LeftControl", "LeftControl + W", "A"},
         {"LeftShift + LeftControl", "LeftControl + W"}},
        {"a shared modifier", {"LeftControl + A", "LeftControl + B"}, {}},
        {"a combination twice", {"LeftAlt + E", "LeftAlt + E"}, {"LeftAlt + E"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ControlsConfigManager::GetDuplicates(c.texts), c.duplicates) << c.name;
}

TEST_F(ControlsConfigManagerTest, ButtonsAreRedForTheShownSetBlueAcrossTheSetsAndRedWins)
{
    ControlsConfigManager& manager = Manager();
    manager.ResetUnsavedKeybinds();
    // With the secondary set emptied, the two keys given to it below are its only ones, so no
    // default binding can colour a button.
    for (auto& [action, text] : manager.GetUnsavedBindingDictionary(UnaryBindings::Secondary))
        text = "None";
    // W is on two primary actions and on Run in the secondary set, so it clashes both ways and
    // shows which colour wins. Space is used once in each set and clashes only across them.
    manager.SetUnsavedBinding(Actions::MoveForwards, "W", UnaryBindings::Primary);
    manager.SetUnsavedBinding(Actions::MoveBackwards, "W", UnaryBindings::Primary);
    manager.SetUnsavedBinding(Actions::Jump, "Space", UnaryBindings::Primary);
    manager.SetUnsavedBinding(Actions::Crouch, "Space", UnaryBindings::Secondary);
    manager.SetUnsavedBinding(Actions::Run, "W", UnaryBindings::Secondary);
    const auto forwards = BindingButton(Actions::MoveForwards, "W");
    const auto backwards = BindingButton(Actions::MoveBackwards, "W");
    const auto jump = BindingButton(Actions::Jump, "SPACE");
    const auto rest = BindingButton(Actions::Rest, "R");
    std::vector<Button*> buttons{forwards.get(), backwards.get(), jump.get(), rest.get()};

    EXPECT_FALSE(manager.CheckDuplicateKeyCodes(buttons));
    EXPECT_EQ(forwards->Label().TextColor(), manager.internalDupeColor) << "W twice in the shown set, and across";
    EXPECT_EQ(backwards->Label().TextColor(), manager.internalDupeColor);
    EXPECT_EQ(jump->Label().TextColor(), manager.crossDupeColor) << "Space in both sets";
    EXPECT_EQ(rest->Label().TextColor(), KorvanmereUI::KorvanmereDefaultTextColor);
    EXPECT_TRUE(manager.InternalDuplicateKeyCodesExist(UnaryBindings::Primary));
    // The secondary set holds Space and W once each; clashes with the other set are not counted
    // here.
    EXPECT_FALSE(manager.InternalDuplicateKeyCodesExist(UnaryBindings::Secondary));

    // Two actions without a key are no duplicates.
    manager.SetUnsavedBinding(Actions::MoveBackwards, "None", UnaryBindings::Primary);
    // Jump's "None" takes away the partner of Crouch's Space, and Run's "None" that of
    // MoveForwards' W.
    manager.SetUnsavedBinding(Actions::Jump, "None", UnaryBindings::Primary);
    manager.SetUnsavedBinding(Actions::Run, "None", UnaryBindings::Secondary);
    // Both movement buttons are still labelled W, so the result comes from the unsaved texts
    // looked up by action and not from the labels.
    EXPECT_TRUE(manager.CheckDuplicateKeyCodes(buttons));
    EXPECT_EQ(forwards->Label().TextColor(), KorvanmereUI::KorvanmereDefaultTextColor);
}

TEST_F(ControlsConfigManagerTest, ReloadFillsBothSetsForEveryActionAndApplySkipsUnchangedBindings)
{
    ControlsConfigManager& manager = Manager();
    manager.ResetUnsavedKeybinds();
    for (UnaryBindings set : {UnaryBindings::Primary, UnaryBindings::Secondary})
        EXPECT_EQ(manager.GetUnsavedBindingDictionary(set).size(), static_cast<size_t>(KeyBindings::ActionCount));
    EXPECT_EQ(*manager.GetUnsavedBinding(Actions::MoveForwards, UnaryBindings::Primary),
              KeyCodeTexts::GetKeyString(input->GetBinding(Actions::MoveForwards, true)));
    // An action without a key still has an entry, with the text "None"; the pointer is therefore
    // not null.
    EXPECT_EQ(*manager.GetUnsavedBinding(Actions::Custom10, UnaryBindings::Primary), "None");
    EXPECT_EQ(manager.GetUnsavedBindingKeyCode(Actions::Unknown, UnaryBindings::Secondary), 0);

    // Nothing edited: nothing bound again.
    {
        // The block ends this capture before the second one starts, so the two applies are logged
        // apart.
        fixtures::LogCapture log;
        manager.SetAllKeyBindValues();
        EXPECT_FALSE(log.Contains("Bound Action"));
    }

    // A removed primary binding is remembered; a removed secondary one only unbinds.
    const int32_t jumpKey = input->GetBinding(Actions::Jump, true);
    // Jump must have a key to begin with, or taking it away would be no change.
    ASSERT_NE(jumpKey, 0);
    input->SetBinding(ToCode(KeyCode::J), Actions::Crouch, false);
    // Reloading after J is bound levels the unsaved sets with the real bindings, so the three
    // edits below are the only differences to apply.
    manager.ResetUnsavedKeybinds();
    manager.SetUnsavedBinding(Actions::Jump, "None", UnaryBindings::Primary);
    manager.SetUnsavedBinding(Actions::Crouch, "None", UnaryBindings::Secondary);
    manager.SetUnsavedBinding(Actions::MoveForwards, "UpArrow", UnaryBindings::Primary);
    fixtures::LogCapture log;
    manager.SetAllKeyBindValues();
    EXPECT_EQ(input->GetBinding(Actions::Jump, true), 0);
    EXPECT_EQ(input->GetBinding(Actions::Crouch, false), 0);
    EXPECT_EQ(input->GetBinding(Actions::MoveForwards, true), ToCode(KeyCode::UpArrow));
    EXPECT_TRUE(log.Contains("(Primary) Bound Action MoveForwards with Code UpArrow (273)"));
    EXPECT_TRUE(log.Contains("(Secondary) Bound Action Crouch with Code None (0)"));
    const KeyBindData_v1 record = input->MakeKeyBindData();
    ASSERT_TRUE(record.removedPrimaryActions);
    // Crouch lost only a secondary key and MoveForwards swapped one key for another, so neither is
    // listed.
    EXPECT_EQ(*record.removedPrimaryActions, std::vector<std::string>{"Jump"});
}

TEST_F(ControlsConfigManagerTest, ThePrimarySetIsAppliedFirstSoASharedKeyEndsInTheSecondary)
{
    ControlsConfigManager& manager = Manager();
    manager.ResetUnsavedKeybinds();
    manager.SetUnsavedBinding(Actions::Jump, "Q", UnaryBindings::Primary);
    manager.SetUnsavedBinding(Actions::Crouch, "Q", UnaryBindings::Secondary);
    // Q goes to Jump first and is then taken over by Crouch, as a key serves one action at a time.
    // Applied the other way round, Jump would end up with it.
    manager.SetAllKeyBindValues();
    EXPECT_EQ(input->GetBinding(Actions::Crouch, false), ToCode(KeyCode::Q));
    EXPECT_NE(input->GetBinding(Actions::Jump, true), ToCode(KeyCode::Q));
}

TEST_F(ControlsConfigManagerTest, TheRemovalPromptNamesActionAndKeyAndYesUnbinds)
{
    ControlsConfigManager& manager = Manager();
    manager.ResetUnsavedKeybinds();
    manager.SetUnsavedBinding(Actions::MoveForwards, "W", UnaryBindings::Current);
    const auto button = BindingButton(Actions::MoveForwards, "W");
    int checks = 0;

    // An unbound button asks nothing.
    const auto unbound = BindingButton(Actions::Jump, "NONE");
    // The unbound state is recognised in the upper-case spelling of the classic fonts too.
    manager.PromptRemoveKeybindMessage(*unbound, [&] { ++checks; });
    EXPECT_EQ(TopBox(), nullptr);

    // No has to come first: after Yes the button is unbound, and a second prompt would open no
    // box.
    for (const MessageBoxButtons answer : {MessageBoxButtons::No, MessageBoxButtons::Yes})
    {
        manager.PromptRemoveKeybindMessage(*button, [&] { ++checks; });
        const std::shared_ptr<KorvanmereMessageBox> box = TopBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(BoxText(), "Take the key W away from Move Forwards?");
        ASSERT_EQ(box->Buttons().size(), 2u);
        EXPECT_EQ(box->GetDefaultButton(), box->Buttons()[1].get()) << "No is the default";
        // The buttons stand in the order Yes, No. Holding the box in a shared pointer keeps it
        // alive after it closes, so the comparison below is with the same object.
        box->Buttons()[answer == MessageBoxButtons::Yes ? 0 : 1]->TriggerMouseClick();
        EXPECT_NE(TopBox(), box) << "the box closes on either answer";
    }
    EXPECT_EQ(button->Label().Text(), "None");
    EXPECT_EQ(*manager.GetUnsavedBinding(Actions::MoveForwards, UnaryBindings::Current), "None");
    // The callback runs for Yes alone, and it is where a window can check for duplicates again.
    EXPECT_EQ(checks, 1);
}

} // namespace
} // namespace km
