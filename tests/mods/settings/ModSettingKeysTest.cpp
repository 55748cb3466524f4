/*
 * Takes the setting keys through their three forms: plain text, JSON and window controls. Small
 * factory functions make a key with known values, so a refused input shows up as the starting
 * value. For controls, OnWindow builds one from the key and OnSaveWindow copies its state back, so
 * the two are called in that order on the same control.
 */
#include "fixtures/LogCapture.h"
#include "mods/settings/ColorKey.h"
#include "mods/settings/IModSettingsWindow.h"
#include "mods/settings/MultipleChoiceKey.h"
#include "mods/settings/SliderFloatKey.h"
#include "mods/settings/SliderIntKey.h"
#include "mods/settings/TextKey.h"
#include "mods/settings/ToggleKey.h"
#include "mods/settings/TupleFloatKey.h"
#include "mods/settings/TupleIntKey.h"
#include "ui/elements/Checkbox.h"
#include "ui/elements/HorizontalSlider.h"
#include "ui/elements/MultiTextBox.h"
#include "ui/elements/TextBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace km {
namespace {

// A key made by `make`, given `text`, shows `expected` as its text form;
// `logs` says whether the failed split is logged.
struct TextCase
{
    const char* what;
    // A factory rather than a key, so every case starts from fresh values.
    std::function<std::shared_ptr<Key>()> make;
    std::string text;
    std::string expected;
    bool logs = false;
};

// Starts in the middle of the three options, so clamping to either end is visible.
std::shared_ptr<Key> Choice()
{
    auto key = std::make_shared<MultipleChoiceKey>();
    key->Options = {"one", "two", "three"};
    key->Value = 1;
    return key;
}
// Starts at 50, away from both limits, so a clamped value cannot be confused with an untouched
// one.
std::shared_ptr<Key> SliderInt()
{
    auto key = std::make_shared<SliderIntKey>();
    key->Min = 0;
    key->Max = 100;
    key->Value = 50;
    return key;
}
// Starts at 1, which is what the float slider cases show when the text is refused.
std::shared_ptr<Key> SliderFloat()
{
    auto key = std::make_shared<SliderFloatKey>();
    key->Min = 0.0f;
    key->Max = 2.0f;
    key->Value = 1.0f;
    return key;
}
std::shared_ptr<Key> IntPairKey()
{
    auto key = std::make_shared<TupleIntKey>();
    key->Value = IntPair(1, 2);
    return key;
}
std::shared_ptr<Key> FloatPairKey()
{
    auto key = std::make_shared<TupleFloatKey>();
    key->Value = FloatPair(0.5f, 1.25f);
    return key;
}
// Four different small channels read as "01020304", which makes an untouched colour easy to tell.
std::shared_ptr<Key> Colour()
{
    auto key = std::make_shared<ColorKey>();
    key->Value = Color32(1, 2, 3, 4);
    return key;
}
std::shared_ptr<Key> Toggle() { return std::make_shared<ToggleKey>(); }

TEST(ModSettingKeysTest, TextFormsParseAndLeaveBadTextsAlone)
{
    // Numbers out of range are clamped: choice 7 becomes the last index 2, and 1e3 becomes the
    // slider's maximum 2. Unreadable text keeps the old value. A comma is refused by the float
    // slider, as "0,5" leaves 1, but the float pair splits at the first comma and reads the rest
    // as grouped digits, so "1.5,2,5" gives 1.5 and 25. Short colours double each digit: F00 is
    // FF0000 with full alpha, and f008 is FF000088.
    const std::vector<TextCase> cases = {
        {"choice above the list", Choice, "7", "2"},
        {"choice below the list", Choice, "-1", "0"},
        {"choice not a number", Choice, "x", "1"},
        {"choice with spaces and sign", Choice, " +1 ", "1"},
        {"slider above Max", SliderInt, "150", "100"},
        {"float slider", SliderFloat, "0.25", "0.25"},
        {"float slider with a group separator", SliderFloat, "0,5", "1"},
        {"float slider above Max", SliderFloat, "1e3", "2"},
        {"int pair", IntPairKey, "3,4", "3,4"},
        {"int pair with spaces", IntPairKey, " 3 , 4 ", "3,4"},
        {"int pair of three", IntPairKey, "3,4,5", "1,2", true},
        {"int pair of one", IntPairKey, "3", "1,2", true},
        {"float pair with a group separator", FloatPairKey, "1.5,2,5", "1.5,25"},
        {"colour with alpha", Colour, "FF000080", "FF000080"},
        {"short colour", Colour, "F00", "FF0000FF"},
        {"short colour with alpha", Colour, "f008", "FF000088"},
        {"colour name", Colour, "red", "01020304"},
        {"toggle lower case", Toggle, "true", "True"},
        {"toggle with spaces", Toggle, " False ", "False"},
        {"toggle yes", Toggle, "yes", "False"},
    };
    for (const TextCase& c : cases)
    {
        // Captured anew for each case, so a split message from an earlier case does not count for
        // a later one.
        fixtures::LogCapture log;
        const std::shared_ptr<Key> key = c.make();
        key->SetTextValue(c.text);
        EXPECT_EQ(key->TextValue(), c.expected) << c.what;
        // Compares both ways: the message must be absent where no split fails, including for other
        // bad texts such as "x".
        EXPECT_EQ(log.Contains("Failed to split values from " + c.text), c.logs) << c.what;
    }
    // A new toggle is already false, so the table cannot tell "ignored" from "read as false".
    // Setting it to true first can.
    auto toggled = std::make_shared<ToggleKey>();
    toggled->SetTextValue("true");
    toggled->SetTextValue("yes");
    EXPECT_EQ(toggled->TextValue(), "True") << "yes leaves a set toggle set";

    TextKey text;
    EXPECT_EQ(text.TextValue(), "") << "no text has the empty text form";
    auto choices = std::make_shared<MultipleChoiceKey>();
    choices->SetTextValue("3");
    // With an empty list there is no last index to clamp to, and the value stays at 0 instead of
    // going to 3 or below zero.
    EXPECT_EQ(choices->Value, 0) << "no options";
}

TEST(ModSettingKeysTest, MakeNamesEveryKindAndRefusesOthers)
{
    // The kinds are numbered 0 to 7 without gaps, and each made key must report the number it was
    // made from. A new kind needs this bound raised, along with the 8 used below.
    for (int32_t kind = 0; kind < 8; ++kind)
        EXPECT_EQ(static_cast<int32_t>(Key::Make(static_cast<KeyType>(kind))->KeyType()), kind);
    // Written as try and catch because the message is compared too. FAIL is reached if nothing was
    // thrown.
    try
    {
        Key::Make(static_cast<KeyType>(8));
        FAIL() << "8 is no kind";
    }
    catch (const std::invalid_argument& error)
    {
        EXPECT_STREQ(error.what(), "KeyType 8 is not defined!");
    }
}

TEST(ModSettingKeysTest, EveryKindWritesAndReadsItsJsonForm)
{
    JsonText::Json json;
    // Text keys are missing from this list; their JSON form is read back in
    // KeyedCollectionTest.cpp.
    const std::vector<std::shared_ptr<Key>> keys = {Toggle(), Choice(), SliderInt(), SliderFloat(),
                                                    IntPairKey(), FloatPairKey(), Colour()};
    for (const std::shared_ptr<Key>& key : keys)
    {
        key->SetName("k");
        ASSERT_TRUE(SerializeItem(key, json).Succeeded);
        // Starts null: the reader has to create the key of the right kind from the JSON alone.
        std::shared_ptr<Key> read;
        ASSERT_TRUE(DeserializeItem(json, read).Succeeded) << json.dump();
        EXPECT_EQ(read->KeyType(), key->KeyType());
        EXPECT_EQ(read->TextValue(), key->TextValue()) << json.dump();
    }
    SerializeItem(Colour(), json);
    // Channels are written as whole numbers from 0 to 255, not as the hexadecimal text form.
    EXPECT_EQ(json["Value"], JsonText::Parse(R"({"r": 1, "g": 2, "b": 3, "a": 4})"));
    SerializeItem(FloatPairKey(), json);
    EXPECT_EQ(json["Value"], JsonText::Parse(R"({"First": 0.5, "Second": 1.25})"));
    SerializeItem(SliderFloat(), json);
    // Compared as text because 0 and 0.0 are equal as numbers. The ".0" must be written for whole
    // floats.
    EXPECT_EQ(JsonText::Write(json["Min"]), "0.0");
}

// The settings window as the controls see it.
class StandInWindow : public IModSettingsWindow
{
public:
    // Null is enough here, as the controls are built and read without opening another window.
    IUserInterfaceManager* UiManager() const override { return nullptr; }
    float TextScale() const override { return 1.0f; }
    float LineWidth() const override { return 140.0f; }
    std::shared_ptr<IUserInterfaceWindow> AsPreviousWindow() override { return nullptr; }
};

TEST(ModSettingKeysTest, ControlsShowTheValueAndReadItBack)
{
    StandInWindow window;

    ToggleKey toggle;
    toggle.Value = true;
    // Passed by reference: a control that needs more room adds to it. The toggle leaves it at 6,
    // while the choice slider and the text box below raise it to 12.
    int32_t height = 6;
    auto box = toggle.OnWindow(window, 10, 20, height);
    EXPECT_EQ(height, 6);
    EXPECT_EQ(box->Position(), Vector2(105, 20));
    static_cast<Checkbox&>(*box).SetIsChecked(false);
    bool changed = false;
    toggle.OnSaveWindow(*box, changed);
    EXPECT_TRUE(changed);
    EXPECT_FALSE(toggle.Value);
    // The flag is written on every save, not just set: it was true and goes back to false when box
    // and key agree.
    toggle.OnSaveWindow(*box, changed);
    EXPECT_FALSE(changed) << "the box still shows the saved value";

    auto choice = std::static_pointer_cast<MultipleChoiceKey>(Choice());
    height = 6;
    auto slider = choice->OnWindow(window, 10, 20, height);
    EXPECT_EQ(height, 12);
    EXPECT_EQ(static_cast<HorizontalSlider&>(*slider).IndicatorText(), "two");
    // The slider works on the option index, so 2 stands for "three", while its indicator shows the
    // option's name.
    static_cast<HorizontalSlider&>(*slider).SetValue(2);
    choice->OnSaveWindow(*slider);
    EXPECT_EQ(choice->Value, 2);

    // Tenths: 0.25 shows as 0.2 (half to even) and is saved as 0.2.
    auto brightness = std::static_pointer_cast<SliderFloatKey>(SliderFloat());
    brightness->Value = 0.25f;
    height = 6;
    auto floatSlider = brightness->OnWindow(window, 0, 0, height);
    // Nobody moved the slider, yet this counts as a change because showing the value already
    // rounded it. The second save compares 0.2 with 0.2 and reports none.
    brightness->OnSaveWindow(*floatSlider, changed);
    EXPECT_TRUE(changed);
    EXPECT_FLOAT_EQ(brightness->Value, 0.2f);
    brightness->OnSaveWindow(*floatSlider, changed);
    EXPECT_FALSE(changed);

    auto pair = std::static_pointer_cast<TupleIntKey>(IntPairKey());
    auto row = pair->OnWindow(window, 0, 0, height);
    auto& boxes = static_cast<MultiTextBox&>(*row);
    ASSERT_EQ(boxes.TextBoxes().size(), 2u);
    // Editing just the second box shows that the first was filled from the key: its 1 survives the
    // save.
    boxes.TextBoxes()[1]->SetText("9");
    pair->OnSaveWindow(*row);
    EXPECT_EQ(pair->TextValue(), "1,9");

    TextKey greeting;
    greeting.Value = "Hello";
    height = 6;
    auto textBox = greeting.OnWindow(window, 0, 0, height);
    EXPECT_EQ(height, 12);
    greeting.OnSaveWindow(*textBox, changed);
    EXPECT_FALSE(changed) << "an empty text box keeps the old text";
    EXPECT_EQ(greeting.Value, "Hello");

    auto colour = std::static_pointer_cast<ColorKey>(Colour());
    auto button = colour->OnWindow(window, 0, 0, height);
    // The button's background is what carries the colour back. Half green is 0.5 * 255 = 127.5,
    // rounded to 128, which is 80 in hexadecimal, hence "FF8000FF".
    button->SetBackgroundColor(Color(1.0f, 0.5f, 0.0f, 1.0f));
    colour->OnSaveWindow(*button);
    EXPECT_EQ(colour->TextValue(), "FF8000FF");
}

} // namespace
} // namespace km
