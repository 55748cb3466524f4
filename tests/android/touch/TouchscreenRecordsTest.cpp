/*
 * Checks how touch buttons and layouts are kept as JSON: what is written, what reading fills in or
 * refuses, how buttons are ordered, how old records are upgraded and where their images are found.
 * A single record is read with FromJson, while a whole layout goes through Deserialize, which
 * answers bad input with an empty optional and a log line. Image lookup depends on the sprite
 * sheets and on the loaded layout name; both are static, so the fixture resets them before and
 * after each test. Tests that need files write them under the fixture's content root, except the
 * last, which reads the app's own assets.
 */
#include "core/content/ContentRootFixture.h"

#include "TouchFixtures.h"
#include "android/canvas/SpriteSheets.h"
#include "android/touch/TouchscreenButton.h"
#include "android/touch/TouchscreenButtonConfigurationComparer.h"
#include "android/touch/TouchscreenLayoutConfiguration.h"
#include "core/app/AppPaths.h"
#include "fixtures/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace km {
namespace {

using Button = TouchscreenButtonConfiguration;
using Layout = TouchscreenLayoutConfiguration;
using Json = JsonText::Json;

class TouchscreenRecordsTest : public fixtures::ContentRootFixture
{
protected:
    TouchscreenRecordsTest()
    {
        SpriteSheets::Reset();
        fixtures::RegisterTouchSheet();
        // The loaded name decides the folder of every button without a parent layout name, so one
        // left over from another test would change the paths expected here.
        Button::SetLoadedLayoutName({});
    }
    ~TouchscreenRecordsTest() override
    {
        SpriteSheets::Reset();
        Button::SetLoadedLayoutName({});
    }

    static Button Drawer(std::string name, std::vector<std::string> members)
    {
        Button b(std::move(name), {0, 0}, {70, 70}, TouchscreenButtonType::Drawer);
        b.buttonsInDrawer = std::move(members);
        return b;
    }
    static std::vector<std::string> Names(const std::vector<Button>& buttons)
    {
        std::vector<std::string> names;
        for (const auto& b : buttons)
            names.push_back(b.name);
        return names;
    }
    // Wraps one button record in a layout and reads it back from text, so a member that cannot be
    // read shows as an empty optional for the whole layout.
    static std::optional<Layout> LayoutWith(const Json& button)
    {
        Json layout = {{"name", "l"}, {"buttons", Json::array({button})}};
        return Layout::Deserialize(layout.dump());
    }
    // Creates the folder on demand, because an image can be written only once its folder exists.
    // Calling it again for the same layout does no harm.
    std::filesystem::path Textures(const std::string& layout) const
    {
        auto folder = AppPaths::LayoutsPath() / layout / "textures";
        std::filesystem::create_directories(folder);
        return folder;
    }
};

TEST_F(TouchscreenRecordsTest, ANewButtonIsWrittenAsTheFortyMembersInOrder)
{
    const std::string text = Button::Serialize(Button("new-button-1", {70, -100}, {70, 70}));
    EXPECT_NE(text.find("{\n  \"name\": \"new-button-1\",\n  \"buttonType\": \"Button\""), std::string::npos)
        << "two spaces a level, one member a line";
    const Json json = Json::parse(text);
    std::vector<std::string> keys;
    // The keys are compared by position, so Json has to keep the order of insertion. A type that
    // sorts its keys would fail here even with all forty present.
    for (const auto& [key, value] : json.items())
        keys.push_back(key);
    const std::vector<std::string> expected{
        "name", "buttonType", "defaultIsEnabled", "isEnabled", "canButtonBeEdited", "canButtonBeRemoved",
        "canButtonBeResized", "defaultPositionX", "defaultPositionY", "positionX", "positionY", "defaultScaleX",
        "defaultScaleY", "scaleX", "scaleY", "anchor", "labelAnchor", "defaultActionMapping", "defaultKeyCodeMapping",
        "actionMapping", "keyCodeMapping", "usesBuiltInTexture", "usesBuiltInKnobTexture", "textureFileName",
        "spriteName", "knobTextureFileName", "knobSpriteName", "buttonsInDrawer", "text",
        "joystickSensitivityHorizontal", "joystickSensitivityVertical", "isToggleForEditOnScreenControls",
        "isDrawerOpen", "version", "textColor", "spriteColor", "knobSpriteColor", "drawerClosedColor",
        "textureFilePath", "knobTextureFilePath"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(json["version"], 1);
    // A path that is not set still has its key, with null as the value, so the list of members is
    // the same for every record.
    EXPECT_TRUE(json["textureFilePath"].is_null());
    EXPECT_TRUE(json["knobTextureFilePath"].is_null());
    EXPECT_EQ(json["anchor"], "MiddleMiddle");
    EXPECT_FLOAT_EQ(json["drawerClosedColor"][0].get<float>(), 0.6f);
}

TEST_F(TouchscreenRecordsTest, AbsentMembersTakeTheReadingDefaultsAndUnknownOnesAreIgnored)
{
    // The reading defaults are not those of a new button: a new one has the anchor MiddleMiddle
    // and version 1, while an absent anchor reads as TopLeft and an absent version as 0. The 0 is
    // what marks a record as old for the upgrade, so it must not become 1.
    const Button empty = Button::FromJson(Json::parse(R"({"someday": 3})"));
    EXPECT_EQ(empty.name, "");
    EXPECT_EQ(empty.ButtonType(), TouchscreenButtonType::Button);
    EXPECT_EQ(empty.Anchor(), TouchscreenButtonAnchor::TopLeft);
    EXPECT_EQ(empty.DefaultActionMapping(), KeyBindings::Actions::Escape);
    EXPECT_EQ(empty.ActionMapping(), KeyBindings::Actions::Escape);
    EXPECT_EQ(empty.KeyCodeMapping(), KeyCode::None);
    EXPECT_FALSE(empty.isEnabled);
    EXPECT_FALSE(empty.usesBuiltInTexture);
    EXPECT_TRUE(empty.isDrawerOpen);
    EXPECT_EQ(empty.version, 0);
    EXPECT_EQ(empty.DrawerClosedColor().r, 0.6f);
    EXPECT_FALSE(empty.textureFilePath.has_value());

    // Neither isEnabled nor actionMapping is given, so each takes the value of its default member:
    // true and Jump.
    const Button b = Button::FromJson(Json::parse(R"({"defaultIsEnabled": true, "defaultActionMapping": "Jump"})"));
    EXPECT_TRUE(b.isEnabled);
    EXPECT_EQ(b.ActionMapping(), KeyBindings::Actions::Jump);

    const auto layout = Layout::Deserialize(R"({"name": "mine", "futureMember": [1, 2], "defaultUIAlpha": 0.5})");
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->name, "mine");
    EXPECT_EQ(layout->defaultUIAlpha, 0.5f);
    EXPECT_TRUE(layout->leftJoystickEnabled);
    EXPECT_TRUE(layout->buttons.empty());
}

TEST_F(TouchscreenRecordsTest, NamesAndNumbersAsTextAreReadAndABadOneRefusesTheWholeLayout)
{
    struct Case
    {
        const char* member;
        Json value;
        bool accepted;
    };
    // An enum member may be a name or a number written as text, so "Mouse0" and "32" both pass as
    // a key. Names are matched with their case, which refuses "button", and a number outside the
    // enum is refused too, as "6" is for buttonType. A colour needs exactly four numbers. The
    // largest float is about 3.4e38, so 1e38 passes and 1e40 does not.
    const Case cases[] = {
        {"buttonType", "3", true},          {"anchor", "8", true},           {"actionMapping", "10", true},
        {"keyCodeMapping", "32", true},     {"keyCodeMapping", "Mouse0", true}, {"buttonType", "button", false},
        {"buttonType", "6", false},         {"anchor", "Centre", false},     {"actionMapping", "Fly", false},
        {"defaultKeyCodeMapping", "NoKey", false}, {"spriteColor", Json::parse("[1, 1, 1]"), false},
        {"textColor", Json::parse("[1, 1, 1, 1, 1]"), false}, {"positionX", "far", false},
        // A number beyond any float would turn infinite and be written back as null.
        {"textColor", Json::parse("[1, 1, 1, 1e92]"), false}, {"positionY", 1e40, false},
        {"scaleX", 1e38, true},
    };
    for (const Case& c : cases)
    {
        // A fresh capture for each case, so the message of an earlier refusal cannot satisfy a
        // later check.
        fixtures::LogCapture log;
        // The record starts out valid, which leaves the one replaced member as the only reason for
        // a refusal.
        Json button = Button("b", {0, 0}, {70, 70}).ToJson();
        button[c.member] = c.value;
        const auto layout = LayoutWith(button);
        EXPECT_EQ(layout.has_value(), c.accepted) << c.member << " = " << c.value.dump();
        if (!c.accepted)
            EXPECT_TRUE(log.Contains("Failed to deserialize json string into a TouchscreenLayoutConfiguration"));
    }
    // Being accepted does not show what a number became, so three are followed to their values:
    // "3" to CameraJoystick, "10" to Jump and "32" to Space.
    const auto read = LayoutWith([] {
        Json b = Button("b", {0, 0}, {70, 70}).ToJson();
        b["buttonType"] = "3";
        b["actionMapping"] = "10";
        b["keyCodeMapping"] = "32";
        return b;
    }());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->buttons[0].ButtonType(), TouchscreenButtonType::CameraJoystick);
    EXPECT_EQ(read->buttons[0].ActionMapping(), KeyBindings::Actions::Jump);
    EXPECT_EQ(read->buttons[0].KeyCodeMapping(), KeyCode::Space);
}

TEST_F(TouchscreenRecordsTest, ALayoutComesBackWholeWithItsButtonsInTheComparersOrder)
{
    Layout layout;
    layout.name = "mine";
    layout.defaultUIAlpha = 0.4f;
    layout.rightJoystickEnabled = false;
    layout.touchscreenSensitivity = 2.5f;
    Button jump("jump", {-200, 160}, {100, 100}, TouchscreenButtonType::Button, true, true, "linux_buttons", "jump",
                "", "", KeyBindings::Actions::Jump, KeyCode::None, TouchscreenButtonAnchor::BottomRight);
    // Moves the button off its default place, so that a mix-up of position and default position
    // would show after reading.
    jump.SetPosition({-180, 140});
    jump.SetSpriteColor({0.5f, 0.25f, 1, 0.75f});
    layout.buttons = {Drawer("outer", {"inner"}), jump, Drawer("inner", {"Alpha"}),
                      Button("Alpha", {0, 0}, {70, 70}, TouchscreenButtonType::DPad), Button("beta", {1, 2}, {3, 4})};
    const std::string text = Layout::Serialize(layout);
    const auto back = Layout::Deserialize(text);
    ASSERT_TRUE(back.has_value());
    // Type counts before name, which puts the DPad "Alpha" behind "beta" and "jump". Drawers come
    // last, and "inner" stands before "outer", which holds it.
    EXPECT_EQ(Names(back->buttons), (std::vector<std::string>{"beta", "jump", "Alpha", "inner", "outer"}));
    // The layout went in unsorted and comes back sorted, so equal texts mean that the buttons are
    // already put in order on writing.
    EXPECT_EQ(Layout::Serialize(*back), text);
    // Binary cannot hold 0.4 exactly, so this equality needs the text to carry enough digits to
    // give the same float back.
    EXPECT_EQ(back->defaultUIAlpha, 0.4f);
    EXPECT_FALSE(back->rightJoystickEnabled);
    const auto& readJump = back->buttons[1];
    EXPECT_EQ(readJump.Position(), Vector2(-180, 140));
    EXPECT_EQ(readJump.DefaultPosition(), Vector2(-200, 160));
    EXPECT_EQ(readJump.Anchor(), TouchscreenButtonAnchor::BottomRight);
    EXPECT_EQ(readJump.SpriteColor().g, 0.25f);

    const auto path = Base() / "mine.json";
    Layout::WriteToPath(layout, path);
    ASSERT_TRUE(Layout::ReadFromPath(path).has_value());
    fixtures::LogCapture log;
    // A missing file gives an empty optional and a log line, not an exception, so callers have to
    // test the result.
    EXPECT_FALSE(Layout::ReadFromPath(Base() / "none.json").has_value());
    EXPECT_TRUE(log.Contains("TouchscreenButtonSerializable file path"));
}

TEST_F(TouchscreenRecordsTest, TheOrderIsTrueThroughNestedDrawersAndCycles)
{
    // "a" holds "m" which holds "z": by name "a" would come first, by
    // containment last. "x" and "y" hold each other: by name.
    std::vector<Button> buttons{Drawer("a", {"m"}), Drawer("m", {"z"}), Drawer("z", {}), Drawer("b", {}),
                                Drawer("y", {"x"}), Drawer("x", {"y"}), Button("k", {0, 0}, {1, 1})};
    // Sort reorders its argument, and the unsorted list is needed again below for the comparer.
    std::vector<Button> sorted = buttons;
    TouchscreenButtonConfigurationComparer::Sort(sorted);
    const auto names = Names(sorted);
    // Gives the index of a name in the sorted list; a name that is not there gives the length of
    // the list.
    auto at = [&](const char* n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    EXPECT_EQ(names.front(), "k") << "buttons before drawers";
    EXPECT_LT(at("z"), at("m"));
    EXPECT_LT(at("m"), at("a"));
    EXPECT_LT(at("x"), at("y"));
    // A true order: antisymmetric and transitive over every triple.
    const TouchscreenButtonConfigurationComparer compare(buttons);
    for (const auto& p : buttons)
        for (const auto& q : buttons)
        {
            // When p and q are the same button both sides must be false, so this also proves that
            // a button compares equal to itself.
            EXPECT_EQ(compare.Compare(p, q) < 0, compare.Compare(q, p) > 0) << p.name << " " << q.name;
            // An order that contradicts itself can leave a list half sorted, and with std::sort it
            // is undefined behaviour. Drawers that hold each other, like "x" and "y", are where
            // containment alone would give such an order.
            for (const auto& r : buttons)
                if (compare.Compare(p, q) < 0 && compare.Compare(q, r) < 0)
                    EXPECT_LT(compare.Compare(p, r), 0) << p.name << " " << q.name << " " << r.name;
        }
}

TEST_F(TouchscreenRecordsTest, ALayoutOfMoreButtonsThanAScreenHoldsReadsTheFirstOnesAndSaysSoOnce)
{
    Json buttons = Json::array();
    // The limit is 1024, so this makes 1100 buttons, "b0" to "b1099", and the last one kept is
    // "b1023".
    for (size_t i = 0; i < Layout::MaxButtons + 76; ++i)
        buttons.push_back(Button("b" + std::to_string(i), {0, 0}, {70, 70}).ToJson());
    fixtures::LogCapture log;
    const auto layout = Layout::Deserialize(Json{{"name", "crowd"}, {"buttons", buttons}}.dump());
    ASSERT_TRUE(layout.has_value());
    ASSERT_EQ(layout->buttons.size(), Layout::MaxButtons);
    EXPECT_EQ(layout->buttons.back().name, "b1023");
    // The line gives the full count of 1100 and appears once, not once for each of the 76 buttons
    // left out.
    EXPECT_EQ(log.Count("The touch layout crowd holds 1100 buttons; only the first 1024 are read."), 1);
}

TEST_F(TouchscreenRecordsTest, AVersionZeroRecordIsUpgraded)
{
    fixtures::LogCapture log;
    // No version is given, so the record reads as version 0 and the upgrade applies to it.
    Button old = Button::FromJson(Json::parse(R"({"name": "old", "positionX": 30, "positionY": 40,
        "scaleX": 80, "scaleY": 90, "usesBuiltInTexture": false, "textureFilePath": "face.png",
        "knobTextureFilePath": ""})"));
    TouchscreenButton::ConvertButtonConfigToLatestVersion(old);
    EXPECT_TRUE(log.Contains("Upgrading button old from version 0 to 1"));
    EXPECT_EQ(old.version, 1);
    // The old path member moves into textureFileName and is then left as an empty string, which is
    // set and therefore not the same as null.
    EXPECT_EQ(old.textureFileName, "face.png");
    EXPECT_EQ(old.textureFilePath, std::optional<std::string>(""));
    // The record has no default place or size, so the upgrade takes them from the current ones;
    // otherwise they would stay at zero.
    EXPECT_EQ(old.DefaultPosition(), Vector2(30, 40));
    EXPECT_EQ(old.DefaultScale(), Vector2(80, 90));

    // This record covers the built-in side: the old sheet name is replaced, and the absent sprite
    // and knob names are filled in.
    Button sheet = Button::FromJson(Json::parse(R"({"name": "s", "usesBuiltInTexture": true,
        "textureFileName": "linux_buttons_sheet", "defaultPositionX": 5})"));
    TouchscreenButton::ConvertButtonConfigToLatestVersion(sheet);
    EXPECT_EQ(sheet.textureFileName, "linux_buttons");
    EXPECT_EQ(sheet.spriteName, "button_blank");
    EXPECT_EQ(sheet.knobTextureFileName, "linux_buttons");
    EXPECT_EQ(sheet.knobSpriteName, "knob");
    // The position is absent and reads as (0, 0), so copying it over the defaults would have lost
    // the 5.
    EXPECT_EQ(sheet.DefaultPosition(), Vector2(5, 0)) << "defaults that are set stay";
}

TEST_F(TouchscreenRecordsTest, ImageFilesLieInTheLayoutsTexturesFolderOnly)
{
    Button b("b", {0, 0}, {70, 70});
    // A built-in texture is named by its sheet, so the result is no file path at all.
    EXPECT_EQ(b.TextureFilePath(), "linux_buttons");
    b.usesBuiltInTexture = false;
    b.textureFileName = "Face.JPEG";
    // The folder is that of the parent layout name if one is set, else of the loaded layout, else
    // of "default-layout". The three checks climb that ladder from the bottom. The extension
    // passes in capitals and keeps its spelling.
    EXPECT_EQ(b.TextureFilePath(), (AppPaths::LayoutsPath() / "default-layout" / "textures" / "Face.JPEG").string());
    Button::SetLoadedLayoutName("loaded");
    EXPECT_EQ(b.TextureFilePath(), (AppPaths::LayoutsPath() / "loaded" / "textures" / "Face.JPEG").string());
    b.SetLayoutParentName("mine");
    EXPECT_EQ(b.TextureFilePath(), (AppPaths::LayoutsPath() / "mine" / "textures" / "Face.JPEG").string());
    // Each name breaks the rule in its own way: a step up, a subfolder, another file type, an
    // extension without a name, a bare parent folder and an absolute path. The last matters
    // because joining an absolute path with std::filesystem drops the folder in front of it.
    for (const char* bad : {"../face.png", "sub/face.png", "face.gif", ".png", "..", "/etc/face.png"})
    {
        b.textureFileName = bad;
        EXPECT_THROW(b.TextureFilePath(), TouchscreenRecordError) << bad;
    }
    // The file name is valid again, so the throw below can only come from the layout name, which
    // goes into the path as well.
    b.textureFileName = "face.png";
    b.SetLayoutParentName("..");
    EXPECT_THROW(b.TextureFilePath(), TouchscreenRecordError);
}

TEST_F(TouchscreenRecordsTest, LoadSpriteReadsFilesAndSheetsAndRefusesWhatItCannotUse)
{
    const auto folder = Textures("mine");
    auto write = [&](const char* name, const std::vector<uint8_t>& bytes) {
        std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                            static_cast<std::streamsize>(bytes.size()));
    };
    write("face.png", Image::EncodePng(6, 4, std::vector<Color32>(24, Color32{1, 2, 3, 255})));
    // This is a proper PNG with few pixels, so what gets it refused is the length of one side.
    write("wide.png", Image::EncodePng(4097, 1, std::vector<Color32>(4097, Color32{1, 2, 3, 255})));
    // The name says PNG but the bytes do not, so the content has to be checked and not just the
    // extension.
    write("text.png", {'n', 'o', 'p', 'e'});
    Button b("b", {0, 0}, {70, 70});
    b.SetLayoutParentName("mine");
    b.usesBuiltInTexture = false;
    b.textureFileName = "face.png";
    const auto face = b.LoadSprite(false);
    ASSERT_TRUE(face.has_value());
    EXPECT_EQ(face->rect.width, 6.0f);
    EXPECT_EQ(face->rect.height, 4.0f);
    EXPECT_EQ(face->pivot, Vector2(0.5f, 0.5f));
    // An image that is too large, unreadable or missing under a permitted name gives no sprite at
    // all, unlike the forbidden name further down, which gets the blank face.
    for (const char* refused : {"wide.png", "text.png", "missing.png"})
    {
        fixtures::LogCapture log;
        b.textureFileName = refused;
        EXPECT_FALSE(b.LoadSprite(false).has_value()) << refused;
    }
    // A name that would leave the folder falls back to the blank face.
    b.textureFileName = "../../face.png";
    fixtures::LogCapture log;
    // TextureFilePath throws for such a name; LoadSprite does not pass that on but logs it and
    // returns the built-in face.
    const auto fallback = b.LoadSprite(false);
    ASSERT_TRUE(fallback.has_value());
    EXPECT_EQ(fallback->name, "button_blank");
    EXPECT_TRUE(log.Contains("Failed to load sprite due to error"));
    // Built-in: a named picture of the sheet; an unknown name gives none.
    Button knob("k", {0, 0}, {70, 70});
    // With true, LoadSprite goes by the knob members, so the face members of this button play no
    // part.
    knob.knobTextureFileName = "linux_buttons";
    knob.knobSpriteName = "knob";
    ASSERT_TRUE(knob.LoadSprite(true).has_value());
    EXPECT_EQ(knob.LoadSprite(true)->rect.x, 8.0f);
    knob.knobSpriteName = "nothing";
    EXPECT_FALSE(knob.LoadSprite(true).has_value());
}

// The app's two layouts read whole, and every picture they name is on the built sheet.
TEST_F(TouchscreenRecordsTest, TheBuiltInLayoutsReadAndNameOnlyPicturesOfTheSheet)
{
    const char* assets = std::getenv("KM_ASSETS_DIR");
    // Without the variable the test fails instead of being skipped, and the assert stops it before
    // a null pointer becomes a path.
    ASSERT_NE(assets, nullptr) << "the tests run with the built assets";
    const auto sheet =
        Json::parse(ReadFile(std::filesystem::path(assets) / "Resources" / "linux_buttons.json")).at("sprites");
    for (const char* name : {"default-layout", "gamepad-layout"})
    {
        const auto layout =
            Layout::Deserialize(ReadFile(SourceAsset("Resources/TouchscreenLayouts") / (std::string(name) + ".json")));
        ASSERT_TRUE(layout.has_value()) << name;
        EXPECT_EQ(layout->name, name);
        int32_t toggles = 0;
        for (const auto& button : layout->buttons)
        {
            // The built-in layouts are already at the current version, so none of their buttons
            // depends on the upgrade.
            EXPECT_EQ(button.version, 1) << button.name;
            EXPECT_TRUE(sheet.contains(button.spriteName)) << name << ": " << button.spriteName;
            // A button may go without a knob picture, so an empty name is allowed here, while
            // spriteName must always be on the sheet.
            EXPECT_TRUE(button.knobSpriteName.empty() || sheet.contains(button.knobSpriteName)) << button.name;
            toggles += button.isToggleForEditOnScreenControls ? 1 : 0;
        }
        // With none there would be no button to switch edit mode, so a layout that loses its
        // toggle fails here.
        EXPECT_EQ(toggles, 1) << name << " has one edit toggle";
    }
}

} // namespace
} // namespace km
