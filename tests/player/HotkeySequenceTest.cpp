/*
 * Tests key sequences such as "Ctrl-S" in three stages: reading the text and writing it back,
 * comparing modifiers, and following live input. The first two use static functions and literal
 * values; the last needs an InputManager and a frame after each change of keys. A modifier for one
 * side also sets the general bit of its kind, and both the written form and the matching rely on
 * that.
 */
#include "PlayerInputFixture.h"

#include "fixtures/LogCapture.h"
#include "player/HotkeySequence.h"

namespace km {
namespace {

using KeyModifiers = HotkeySequence::KeyModifiers;

class HotkeySequenceTest : public fixtures::PlayerInputFixture
{
};

TEST_F(HotkeySequenceTest, TextsReadAndWriteBack)
{
    struct Case
    {
        const char* text;
        int32_t key;
        KeyModifiers modifiers;
        const char* written;
    };
    // Modifiers are written in the order Ctrl, Alt, Shift, whatever order they were read in. Both
    // sides of one kind merge into the general name, so "LeftCtrl-RightCtrl-Minus" is written as
    // "Ctrl-Minus".
    const Case cases[] = {
        {"ctrl-s", ToCode(KeyCode::S), KeyModifiers::Ctrl, "Ctrl-S"},
        {"LeftShift-F5", ToCode(KeyCode::F5), KeyModifiers::LeftShift | KeyModifiers::Shift, "LeftShift-F5"},
        {"Shift-RightAlt-LeftCtrl-Return", ToCode(KeyCode::Return),
         KeyModifiers::Shift | KeyModifiers::RightAlt | KeyModifiers::Alt | KeyModifiers::LeftCtrl | KeyModifiers::Ctrl,
         "LeftCtrl-RightAlt-Shift-Return"},
        {"LeftCtrl-RightCtrl-Minus", ToCode(KeyCode::Minus),
         KeyModifiers::LeftCtrl | KeyModifiers::RightCtrl | KeyModifiers::Ctrl, "Ctrl-Minus"},
        {"None", 0, KeyModifiers::None, "None"},
        {"64-115", ToCode(KeyCode::S), KeyModifiers::Ctrl, "Ctrl-S"}, // decimals of a modifier and of a key code
        {"Alt-Joystick2Button3", 373, KeyModifiers::Alt, "Alt-Joystick2Button3"},
    };
    for (const Case& c : cases)
    {
        const HotkeySequence sequence = HotkeySequence::FromString(c.text);
        EXPECT_EQ(sequence.keyCode(), c.key) << c.text;
        EXPECT_EQ(sequence.modifiers(), c.modifiers) << c.text;
        EXPECT_FALSE(sequence.useSecondary()) << c.text;
        EXPECT_EQ(sequence.ToString(), c.written) << c.text;
        // The second round compares texts, not modifiers: "Ctrl-Minus" reads back with the general
        // bit alone, without the two side bits of the first sequence, yet is written the same.
        EXPECT_EQ(HotkeySequence::FromString(sequence.ToString()).ToString(), c.written) << c.text;
    }
}

TEST_F(HotkeySequenceTest, ATextThatDoesNotReadLogsAndGivesNone)
{
    // The texts fail in different places: an empty text, an unknown modifier, a missing or unknown
    // key, and numbers that are not accepted where they stand, although "64-115" reads well above.
    for (const char* text : {"", "Foo-S", "Ctrl-", "Ctrl-Banana", "9999", "314", "Ctrl-600-S", "1024-S"})
    {
        // A fresh capture for each text makes sure that the message found belongs to this text and
        // not to an earlier one. The log matters because "None" is itself a valid text, so the
        // result alone does not tell of a failure.
        fixtures::LogCapture log;
        EXPECT_EQ(HotkeySequence::FromString(text), HotkeySequence::None) << text;
        EXPECT_TRUE(log.Contains(std::string("Failed parsing hotkey ") + text + ", expected " +
                                 HotkeySequence::expectedSyntax))
            << text;
    }
}

TEST_F(HotkeySequenceTest, ModifiersMatchBySideAndBlockWhenNotAsked)
{
    const auto held = [](bool lc, bool rc, bool ls, bool rs, bool la, bool ra) {
        return HotkeySequence::GetKeyModifiers(lc, rc, ls, rs, la, ra);
    };
    struct Case
    {
        const char* sequence;
        KeyModifiers pressed;
        bool matches;
    };
    // "Ctrl" accepts either side. "LeftCtrl" needs the left key but is not blocked when the right
    // one is held too, as that is the same kind. A held kind that the sequence does not name
    // blocks it, so a plain "S" fails with right Alt down.
    const Case cases[] = {
        {"Ctrl-S", held(true, false, false, false, false, false), true},
        {"Ctrl-S", held(false, true, false, false, false, false), true},
        {"Ctrl-S", held(true, false, true, false, false, false), false}, // Shift blocks
        {"Ctrl-S", held(false, false, false, false, false, false), false},
        {"LeftCtrl-S", held(false, true, false, false, false, false), false},
        {"LeftCtrl-S", held(true, true, false, false, false, false), true},
        {"S", held(false, false, false, false, false, true), false},
        {"S", held(false, false, false, false, false, false), true},
        {"Ctrl-Shift-S", held(false, true, true, false, false, false), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HotkeySequence::CheckSetModifiers(c.pressed, HotkeySequence::FromString(c.sequence).modifiers()),
                  c.matches)
            << c.sequence << " with " << static_cast<int32_t>(c.pressed);
}

TEST_F(HotkeySequenceTest, ASequenceFollowsThePolledKeysAndTheHeldModifiers)
{
    InputManager* input = StartInput();
    const HotkeySequence save = HotkeySequence::FromString("Ctrl-K");
    // Only the key changes in the result; the Ctrl modifier is carried over and `save` stays on K.
    const HotkeySequence plain = save.WithKeyCode(ToCode(KeyCode::J));
    EXPECT_EQ(plain.modifiers(), KeyModifiers::Ctrl);
    // The right key is enough, since the sequence asks for Ctrl without a side.
    Hold(KeyCode::RightControl);
    Frame();
    Hold(KeyCode::K);
    Frame();
    EXPECT_TRUE(save.IsDown());
    EXPECT_TRUE(save.IsPressed());
    // K is still down and Ctrl still held, but the added Shift ends the match in the middle of the
    // press.
    Hold(KeyCode::LeftShift);
    Frame();
    EXPECT_FALSE(save.IsPressed());
    Release(KeyCode::LeftShift);
    Release(KeyCode::K);
    Frame();
    // Right Ctrl is still held in the frame that sees K go up. Shift was let go in that same frame
    // and does not block.
    EXPECT_TRUE(save.IsUp());

    // With the partner binding: Jump on Space and, as secondary, on K.
    input->SetBinding(ToCode(KeyCode::K), InputManager::Actions::Jump, false);
    input->SaveKeyBinds();
    // Ctrl has to go first, because the sequences below ask for no modifier and a held one would
    // block them.
    Release(KeyCode::RightControl);
    Hold(KeyCode::K);
    Frame();
    // Space is not held at all: with the third argument true, K answers for it because both are
    // bound to Jump. With false only Space itself counts.
    EXPECT_TRUE(HotkeySequence(ToCode(KeyCode::Space), KeyModifiers::None, true).IsPressed());
    EXPECT_FALSE(HotkeySequence(ToCode(KeyCode::Space), KeyModifiers::None, false).IsPressed());
}

} // namespace
} // namespace km
