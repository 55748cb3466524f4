#pragma once

#include "android/touch/TouchscreenButtonType.h"
#include "engine/input/KeyCode.h"
#include "engine/json/JsonText.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "player/KeyBindings.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace km {

struct CanvasSprite;

// A stored name of a button record that is no value of its enumeration, a
// colour without four numbers, or an image name that would leave the
// layout's "textures" folder.
class TouchscreenRecordError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One button of a touch layout as its layout file stores it: the 40 members
// below, written in this order (enumerations and key codes by name, colours
// as four numbers), plus the unstored name of the layout it belongs to.
// The typed views parse the stored text and throw TouchscreenRecordError for
// a name that is no value. Main thread only.
class TouchscreenButtonConfiguration
{
public:
    using Actions = KeyBindings::Actions;
    static constexpr int32_t LatestVersion = 1;
    static constexpr const char* BuiltInSheet = "linux_buttons";
    static constexpr const char* BlankSprite = "button_blank";
    static constexpr const char* KnobSprite = "knob";

    // --- stored members, in file order ---
    std::string name;
    std::string buttonType = "Button";
    bool defaultIsEnabled = true;
    bool isEnabled = true;
    bool canButtonBeEdited = true;
    bool canButtonBeRemoved = true;
    bool canButtonBeResized = true;
    float defaultPositionX = 70.0f, defaultPositionY = -100.0f;
    float positionX = 70.0f, positionY = -100.0f;
    float defaultScaleX = 70.0f, defaultScaleY = 70.0f;
    float scaleX = 70.0f, scaleY = 70.0f;
    std::string anchor = "MiddleMiddle";
    std::string labelAnchor = "TopMiddle";
    std::string defaultActionMapping = "Unknown";
    std::string defaultKeyCodeMapping = "None";
    std::string actionMapping = "Unknown";
    std::string keyCodeMapping = "None";
    bool usesBuiltInTexture = true;
    bool usesBuiltInKnobTexture = true;
    std::string textureFileName = BuiltInSheet;
    std::string spriteName = BlankSprite;
    std::string knobTextureFileName;
    std::string knobSpriteName;
    std::vector<std::string> buttonsInDrawer;
    std::string text;
    float joystickSensitivityHorizontal = 1.0f;
    float joystickSensitivityVertical = 1.0f;
    bool isToggleForEditOnScreenControls = false;
    bool isDrawerOpen = true;
    int32_t version = LatestVersion;
    std::vector<float> textColor{1, 1, 1, 1};
    std::vector<float> spriteColor{1, 1, 1, 1};
    std::vector<float> knobSpriteColor{1, 1, 1, 1};
    std::vector<float> drawerClosedColor{0.6f, 0.6f, 0.6f, 1};
    // Legacy members of version-0 records: null once upgraded.
    std::optional<std::string> textureFilePath;
    std::optional<std::string> knobTextureFilePath;

    // A new button's record ("New button" values for everything left out).
    TouchscreenButtonConfiguration() = default;
    TouchscreenButtonConfiguration(std::string name, Vector2 defaultPosition, Vector2 defaultScale,
                                   TouchscreenButtonType type = TouchscreenButtonType::Button,
                                   bool defaultIsEnabled = true, bool usesBuiltInTexture = true,
                                   std::string textureFileName = BuiltInSheet, std::string spriteName = BlankSprite,
                                   std::string knobTextureFileName = {}, std::string knobSpriteName = {},
                                   Actions defaultAction = Actions::Unknown, KeyCode defaultKeyCode = KeyCode::None,
                                   TouchscreenButtonAnchor anchor = TouchscreenButtonAnchor::MiddleMiddle,
                                   TouchscreenButtonAnchor labelAnchor = TouchscreenButtonAnchor::TopMiddle,
                                   bool canButtonBeEdited = true, bool canButtonBeRemoved = true,
                                   bool canButtonBeResized = true, std::vector<std::string> buttonsInDrawer = {},
                                   std::string text = {}, bool isToggleForEditOnScreenControls = false,
                                   std::string layoutParentName = {}, bool usesBuiltInKnobTexture = true,
                                   float joystickSensitivityHorizontal = 1.0f,
                                   float joystickSensitivityVertical = 1.0f, int32_t version = LatestVersion);

    // --- typed views ---
    TouchscreenButtonType ButtonType() const;
    void SetButtonType(TouchscreenButtonType value);
    TouchscreenButtonAnchor Anchor() const;
    void SetAnchor(TouchscreenButtonAnchor value);
    TouchscreenButtonAnchor LabelAnchor() const;
    void SetLabelAnchor(TouchscreenButtonAnchor value);
    Actions ActionMapping() const;
    void SetActionMapping(Actions value);
    Actions DefaultActionMapping() const;
    void SetDefaultActionMapping(Actions value);
    KeyCode KeyCodeMapping() const;
    void SetKeyCodeMapping(KeyCode value);
    KeyCode DefaultKeyCodeMapping() const;
    void SetDefaultKeyCodeMapping(KeyCode value);
    Vector2 Position() const { return {positionX, positionY}; }
    void SetPosition(Vector2 v) { positionX = v.x, positionY = v.y; }
    Vector2 DefaultPosition() const { return {defaultPositionX, defaultPositionY}; }
    void SetDefaultPosition(Vector2 v) { defaultPositionX = v.x, defaultPositionY = v.y; }
    Vector2 Scale() const { return {scaleX, scaleY}; }
    void SetScale(Vector2 v) { scaleX = v.x, scaleY = v.y; }
    Vector2 DefaultScale() const { return {defaultScaleX, defaultScaleY}; }
    void SetDefaultScale(Vector2 v) { defaultScaleX = v.x, defaultScaleY = v.y; }
    Color TextColor() const { return ColorOf(textColor, "textColor"); }
    void SetTextColor(Color c) { textColor = {c.r, c.g, c.b, c.a}; }
    Color SpriteColor() const { return ColorOf(spriteColor, "spriteColor"); }
    void SetSpriteColor(Color c) { spriteColor = {c.r, c.g, c.b, c.a}; }
    Color KnobSpriteColor() const { return ColorOf(knobSpriteColor, "knobSpriteColor"); }
    void SetKnobSpriteColor(Color c) { knobSpriteColor = {c.r, c.g, c.b, c.a}; }
    Color DrawerClosedColor() const { return ColorOf(drawerClosedColor, "drawerClosedColor"); }
    void SetDrawerClosedColor(Color c) { drawerClosedColor = {c.r, c.g, c.b, c.a}; }
    // Reads every typed view once: throws for the first bad name or colour.
    void Validate() const;

    // The stored parent name; else the name of the loaded layout (see
    // SetLoadedLayoutName); else "default-layout".
    std::string LayoutParentName() const;
    void SetLayoutParentName(std::string value) { layoutParentName_ = std::move(value); }
    // The name the layouts manager has loaded, for records without a parent
    // name; empty while none is loaded.
    static void SetLoadedLayoutName(std::string layoutName);

    // A built-in image: the sheet's name itself; an image file: the layouts
    // folder / parent layout / "textures" / file name. Throws
    // TouchscreenRecordError for a file name that is no plain ".png",
    // ".jpg" or ".jpeg" base name, or a parent name that is no folder name.
    std::string TextureFilePath() const { return PathOf(usesBuiltInTexture, textureFileName); }
    std::string KnobTextureFilePath() const { return PathOf(usesBuiltInKnobTexture, knobTextureFileName); }
    // The face (or knob) image; none, with a log line, when it cannot be had.
    // Image files over 16 MiB or 4096 pixels a side are refused unread.
    std::optional<CanvasSprite> LoadSprite(bool isKnob) const;

    // --- the file's text ---
    JsonText::Json ToJson() const;
    // Absent members take the reading defaults (see the layout files' rules);
    // throws JsonError for members of the wrong type.
    static TouchscreenButtonConfiguration FromJson(const JsonText::Json& json);
    static std::string Serialize(const TouchscreenButtonConfiguration& button);
    static std::optional<TouchscreenButtonConfiguration> Deserialize(std::string_view json);
    static void WriteToPath(const TouchscreenButtonConfiguration& button, const std::filesystem::path& path);
    static std::optional<TouchscreenButtonConfiguration> ReadFromPath(const std::filesystem::path& path);

    // Largest image file a record may name, and its largest side.
    static constexpr size_t MaxImageFileBytes = 16u * 1024u * 1024u;
    static constexpr int32_t MaxImageSide = 4096;

private:
    static Color ColorOf(const std::vector<float>& items, const char* member);
    std::string PathOf(bool builtIn, const std::string& fileName) const;

    std::string layoutParentName_;
};

// Key and action names as layout files write them, and their reading (the
// exact name, or a number as text that stands for a value).
std::string_view TouchscreenActionName(KeyBindings::Actions action);
std::optional<KeyBindings::Actions> ParseTouchscreenAction(std::string_view text);
std::optional<KeyCode> ParseTouchscreenKeyCode(std::string_view text);

} // namespace km
