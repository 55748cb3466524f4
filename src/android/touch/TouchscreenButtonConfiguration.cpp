/*
 * Turns one touch-button record into JSON text and back, and loads the pictures it names. Reading
 * goes from text to FromJson, which checks member types and number ranges, then to Validate, which
 * checks names and colours; Deserialize runs both and returns nothing if either throws. The record
 * keeps enumerations as text, so the typed getters parse on each call and throw for a bad name,
 * while the setters write the name. Image paths are built and checked only when asked for, and
 * they depend on one process-wide layout name that must be set before records without their own
 * parent are resolved.
 */
#include "android/touch/TouchscreenButtonConfiguration.h"

#include "android/canvas/CanvasSprite.h"
#include "android/canvas/SpriteSheets.h"
#include "android/touch/TouchscreenConfigurationFile.h"
#include "core/app/AppPaths.h"
#include "engine/Log.h"
#include "engine/json/JsonText.h"
#include "engine/render/Image.h"
#include "engine/render/StbImage.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <fstream>
#include <iterator>

namespace km {

namespace {

using Json = JsonText::Json;
using Actions = KeyBindings::Actions;

// The one copy of the loaded layout's name, shared by all records. As a function-local static it
// is built on first use, so it does not depend on the start-up order of other statics. The
// reference is writable, and SetLoadedLayoutName assigns through it.
std::string& LoadedLayoutName()
{
    static std::string name;
    return name;
}

// Accepts a decimal integer only if it fills the whole text: "12" and "-3" pass, while "", "12a",
// " 12" and "+12" give nothing, as does a number too large for 32 bits.
std::optional<int32_t> NumberText(std::string_view text)
{
    int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops without an error at the first character it cannot use, so the end pointer
    // has to be compared too: "12a" parses as 12 but ends one character early.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

// Marked noreturn so that the typed getters can end with this call and need no return value after
// it.
[[noreturn]] void BadName(const char* member, const std::string& text)
{
    throw TouchscreenRecordError(fmt::format("\"{0}\" is no value of {1}", text, member));
}

// A file or folder name that stays where it is put: no separators, no "."
// or "..", nothing empty.
bool IsPlainName(std::string_view name)
{
    // The colon is refused along with both slashes, since it can mark a drive in a Windows path. A
    // NUL is refused because system calls taking C strings would cut the path there and open a
    // different name.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// Compares without regard to case, so "Jump.PNG" passes. The name must be longer than the
// extension, so a bare ".png" does not count.
bool HasImageExtension(std::string_view name)
{
    std::string lower(name);
    // The parameter is unsigned char because tolower is undefined for negative values, which bytes
    // of non-ASCII names can be where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (std::string_view ext : {".png", ".jpg", ".jpeg"})
        if (lower.size() > ext.size() && lower.ends_with(ext))
            return true;
    return false;
}

// --- reading members ---

// Whether a number read as a float stays a finite float (a larger one would
// turn infinite, and be written back as null).
bool FitsAFloat(const Json& value)
{
    // Only floating-point values are tested: 1e39 fails, being above the float maximum of about
    // 3.4e38. Integers pass because even the largest 64-bit one is far below that, and non-numbers
    // pass so that the conversion in Member reports them as a wrong type.
    return !value.is_number_float() || (std::isfinite(value.get<double>()) &&
                                        std::abs(value.get<double>()) <= std::numeric_limits<float>::max());
}

// Reads one member as the type of its fallback, so the literal at the call matters: 0.0f reads a
// float, 0 an integer, false a bool. An absent member and an explicit null both give the fallback;
// a present value that does not fit throws instead of being replaced.
template <typename T>
T Member(const Json& json, const char* key, T fallback)
{
    const auto found = json.find(key);
    if (found == json.end() || found->is_null())
        return fallback;
    bool fits = true;
    if constexpr (std::is_same_v<T, float>)
        fits = FitsAFloat(*found);
    // A value that is no array skips the item check, leaving get to throw and the error to name
    // the wrong type, not the range.
    if constexpr (std::is_same_v<T, std::vector<float>>)
        fits = !found->is_array() || std::all_of(found->begin(), found->end(), FitsAFloat);
    if (!fits)
        throw JsonError(fmt::format("The member \"{0}\" holds a number out of range", key));
    // Translates the library's exception into a JsonError that names the member, so the log tells
    // which one is at fault.
    try
    {
        return found->get<T>();
    }
    catch (const nlohmann::json::exception&)
    {
        throw JsonError(fmt::format("The member \"{0}\" has the wrong type", key));
    }
}

// Fixes the type to std::string; with a plain literal as fallback, Member would deduce a character
// pointer.
std::string Text(const Json& json, const char* key, std::string fallback = {})
{
    return Member<std::string>(json, key, std::move(fallback));
}

// Writes however many items the vector holds; the count of four is enforced only in ColorOf.
Json WriteColor(const std::vector<float>& items)
{
    Json array = Json::array();
    for (const float v : items)
        array.push_back(v);
    return array;
}

// Keeps a missing text apart from an empty one: the first becomes null, the second "". FromJson
// reads null back as missing.
Json NullOr(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

} // namespace

std::string_view TouchscreenActionName(Actions action) { return KeyBindings::ActionName(action); }

std::optional<Actions> ParseTouchscreenAction(std::string_view text)
{
    // Walks the values from 0 to ActionCount - 1, which relies on the actions being numbered
    // without gaps. Names are tried before numbers.
    for (int32_t i = 0; i < KeyBindings::ActionCount; ++i)
        if (KeyBindings::ActionName(static_cast<Actions>(i)) == text)
            return static_cast<Actions>(i);
    // The range check comes before the cast, so a stored "-1" or a number equal to ActionCount
    // yields nothing and not an action outside the enumeration.
    if (const auto number = NumberText(text); number && *number >= 0 && *number < KeyBindings::ActionCount)
        return static_cast<Actions>(*number);
    return std::nullopt;
}

std::optional<KeyCode> ParseTouchscreenKeyCode(std::string_view text)
{
    if (const auto key = KeyCodeFromName(text))
        return key;
    // Zero is accepted outright; any other number counts only if KeyCodeName has a name for it, so
    // a number that stands for no key is turned down.
    if (const auto number = NumberText(text))
        if (*number == 0 || !KeyCodeName(static_cast<KeyCode>(*number)).empty())
            return static_cast<KeyCode>(*number);
    return std::nullopt;
}

// Current and default values start out equal: the one position, scale, action, key and enabled
// flag passed in fill both members of each pair. Members without a parameter, such as the colours
// and isDrawerOpen, keep their initialisers from the class.
TouchscreenButtonConfiguration::TouchscreenButtonConfiguration(
    std::string name_, Vector2 defaultPosition, Vector2 defaultScale, TouchscreenButtonType type,
    bool defaultIsEnabled_, bool usesBuiltInTexture_, std::string textureFileName_, std::string spriteName_,
    std::string knobTextureFileName_, std::string knobSpriteName_, Actions defaultAction, KeyCode defaultKeyCode,
    TouchscreenButtonAnchor anchor_, TouchscreenButtonAnchor labelAnchor_, bool canButtonBeEdited_,
    bool canButtonBeRemoved_, bool canButtonBeResized_, std::vector<std::string> buttonsInDrawer_, std::string text_,
    bool isToggleForEditOnScreenControls_, std::string layoutParentName, bool usesBuiltInKnobTexture_,
    float joystickSensitivityHorizontal_, float joystickSensitivityVertical_, int32_t version_)
    : name(std::move(name_)), defaultIsEnabled(defaultIsEnabled_), isEnabled(defaultIsEnabled_),
      canButtonBeEdited(canButtonBeEdited_), canButtonBeRemoved(canButtonBeRemoved_),
      canButtonBeResized(canButtonBeResized_), usesBuiltInTexture(usesBuiltInTexture_),
      usesBuiltInKnobTexture(usesBuiltInKnobTexture_), textureFileName(std::move(textureFileName_)),
      spriteName(std::move(spriteName_)), knobTextureFileName(std::move(knobTextureFileName_)),
      knobSpriteName(std::move(knobSpriteName_)), buttonsInDrawer(std::move(buttonsInDrawer_)),
      text(std::move(text_)), joystickSensitivityHorizontal(joystickSensitivityHorizontal_),
      joystickSensitivityVertical(joystickSensitivityVertical_),
      isToggleForEditOnScreenControls(isToggleForEditOnScreenControls_), version(version_),
      layoutParentName_(std::move(layoutParentName))
{
    SetDefaultPosition(defaultPosition);
    SetPosition(defaultPosition);
    SetDefaultScale(defaultScale);
    SetScale(defaultScale);
    // The enumerations go through the setters so that the stored text is in the form the getters
    // parse.
    SetButtonType(type);
    SetAnchor(anchor_);
    SetLabelAnchor(labelAnchor_);
    SetDefaultActionMapping(defaultAction);
    SetActionMapping(defaultAction);
    SetDefaultKeyCodeMapping(defaultKeyCode);
    SetKeyCodeMapping(defaultKeyCode);
}

// --- typed views ---

TouchscreenButtonType TouchscreenButtonConfiguration::ButtonType() const
{
    if (const auto v = ParseTouchscreenButtonType(buttonType))
        return *v;
    BadName("TouchscreenButtonType", buttonType);
}
void TouchscreenButtonConfiguration::SetButtonType(TouchscreenButtonType v)
{
    buttonType = TouchscreenButtonTypeName(v);
}
TouchscreenButtonAnchor TouchscreenButtonConfiguration::Anchor() const
{
    if (const auto v = ParseTouchscreenButtonAnchor(anchor))
        return *v;
    BadName("TouchscreenButtonAnchor", anchor);
}
void TouchscreenButtonConfiguration::SetAnchor(TouchscreenButtonAnchor v) { anchor = TouchscreenButtonAnchorName(v); }
TouchscreenButtonAnchor TouchscreenButtonConfiguration::LabelAnchor() const
{
    if (const auto v = ParseTouchscreenButtonAnchor(labelAnchor))
        return *v;
    BadName("TouchscreenButtonAnchor", labelAnchor);
}
void TouchscreenButtonConfiguration::SetLabelAnchor(TouchscreenButtonAnchor v)
{
    labelAnchor = TouchscreenButtonAnchorName(v);
}
// Accepts a number as text as well as a name, because ParseTouchscreenAction does. The stored text
// stays as it was read, so saving the record writes the number back until SetActionMapping is
// called.
Actions TouchscreenButtonConfiguration::ActionMapping() const
{
    if (const auto v = ParseTouchscreenAction(actionMapping))
        return *v;
    BadName("Actions", actionMapping);
}
void TouchscreenButtonConfiguration::SetActionMapping(Actions v) { actionMapping = TouchscreenActionName(v); }
Actions TouchscreenButtonConfiguration::DefaultActionMapping() const
{
    if (const auto v = ParseTouchscreenAction(defaultActionMapping))
        return *v;
    BadName("Actions", defaultActionMapping);
}
void TouchscreenButtonConfiguration::SetDefaultActionMapping(Actions v)
{
    defaultActionMapping = TouchscreenActionName(v);
}
KeyCode TouchscreenButtonConfiguration::KeyCodeMapping() const
{
    if (const auto v = ParseTouchscreenKeyCode(keyCodeMapping))
        return *v;
    BadName("KeyCode", keyCodeMapping);
}
void TouchscreenButtonConfiguration::SetKeyCodeMapping(KeyCode v)
{
    // None is written as a literal, the same text the class uses as its initial value, so this
    // does not depend on what KeyCodeName returns for it.
    keyCodeMapping = v == KeyCode::None ? std::string("None") : std::string(KeyCodeName(v));
}
KeyCode TouchscreenButtonConfiguration::DefaultKeyCodeMapping() const
{
    if (const auto v = ParseTouchscreenKeyCode(defaultKeyCodeMapping))
        return *v;
    BadName("KeyCode", defaultKeyCodeMapping);
}
void TouchscreenButtonConfiguration::SetDefaultKeyCodeMapping(KeyCode v)
{
    defaultKeyCodeMapping = v == KeyCode::None ? std::string("None") : std::string(KeyCodeName(v));
}

// The count is checked before indexing, because the vector comes from the file at whatever length
// it had. Three items in textColor throw "textColor holds 3 numbers, not 4".
Color TouchscreenButtonConfiguration::ColorOf(const std::vector<float>& items, const char* member)
{
    if (items.size() != 4)
        throw TouchscreenRecordError(fmt::format("{0} holds {1} numbers, not 4", member, items.size()));
    return {items[0], items[1], items[2], items[3]};
}

// The results are dropped; the calls matter only for what they throw. A new typed member needs a
// call here, or a bad value in it will pass Deserialize and throw later at its first use. Image
// names are not covered: they are checked in PathOf, so a record with a bad one still loads.
void TouchscreenButtonConfiguration::Validate() const
{
    ButtonType();
    Anchor();
    LabelAnchor();
    ActionMapping();
    DefaultActionMapping();
    KeyCodeMapping();
    DefaultKeyCodeMapping();
    TextColor();
    SpriteColor();
    KnobSpriteColor();
    DrawerClosedColor();
}

// --- images ---

std::string TouchscreenButtonConfiguration::LayoutParentName() const
{
    if (!layoutParentName_.empty())
        return layoutParentName_;
    if (!LoadedLayoutName().empty())
        return LoadedLayoutName();
    return "default-layout";
}

void TouchscreenButtonConfiguration::SetLoadedLayoutName(std::string layoutName)
{
    LoadedLayoutName() = std::move(layoutName);
}

// A built-in name is a sheet name and is returned unchecked, even when empty. For an image file
// both the file name and the parent come from text, so both must be plain names: "jump.png" in
// layout "mine" gives mine/textures/jump.png under the layouts folder, while "../jump.png" throws.
std::string TouchscreenButtonConfiguration::PathOf(bool builtIn, const std::string& fileName) const
{
    if (builtIn)
        return fileName;
    if (!IsPlainName(fileName) || !HasImageExtension(fileName))
        throw TouchscreenRecordError("\"" + fileName + "\" is no .png, .jpg or .jpeg file name");
    const std::string parent = LayoutParentName();
    if (!IsPlainName(parent))
        throw TouchscreenRecordError("\"" + parent + "\" is no layout name");
    return (AppPaths::LayoutsPath() / parent / "textures" / fileName).string();
}

// Works in two steps: find the path, then load either an image file or a sprite of a built-in
// sheet. Failures are handled differently: a name that PathOf refuses falls back to the blank
// built-in sprite, whereas a well-formed name whose file is missing, too large or undecodable
// gives no sprite.
std::optional<CanvasSprite> TouchscreenButtonConfiguration::LoadSprite(bool isKnob) const
{
    bool builtIn = isKnob ? usesBuiltInKnobTexture : usesBuiltInTexture;
    std::string imageName = isKnob ? knobSpriteName : spriteName;
    std::string path;
    try
    {
        path = isKnob ? KnobTextureFilePath() : TextureFilePath();
    }
    catch (const std::exception& e)
    {
        Log::Message(fmt::format("Failed to load sprite due to error {0}", e.what()));
        Log::Message(fmt::format("{0} {1} {2}", AppPaths::LayoutsPath().string(), LayoutParentName(),
                                 isKnob ? knobTextureFileName : textureFileName));
        // All three values have to change together: with builtIn left false, the sheet name would
        // be looked up as a file on disk.
        builtIn = true;
        path = BuiltInSheet;
        imageName = BlankSprite;
    }
    // The normal case for a button without a knob, whose knob name is empty by default, so nothing
    // is logged.
    if (builtIn && path.empty())
        return std::nullopt; // no picture named
    if (!builtIn)
    {
        std::error_code error;
        // The error_code overloads report a failure without throwing, which matters because this
        // branch lies outside both try blocks. A folder with an image's name is refused here too.
        if (!std::filesystem::is_regular_file(path, error))
        {
            Log::Message("Image file does not exist: " + path);
            return std::nullopt;
        }
        // The size is checked before the file is read into memory. A file of exactly
        // MaxImageFileBytes is still accepted.
        const auto size = std::filesystem::file_size(path, error);
        if (error || size > MaxImageFileBytes)
        {
            Log::Message("Failed to load image from path: " + path);
            return std::nullopt;
        }
        std::ifstream file(path, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        int width = 0, height = 0, channels = 0;
        std::string decodeError;
        std::optional<Image> image;
        // The dimensions are read from the header before decoding, because a small compressed file
        // can expand to a huge pixel buffer. An image of 4096 by 4096 passes; one of 4097 by 10 is
        // never decoded.
        if (stb::ImageInfo(bytes, width, height, channels) && width <= MaxImageSide && height <= MaxImageSide)
            image = Image::Decode(bytes, decodeError);
        if (!image)
        {
            Log::Message("Failed to load image from path: " + path);
            return std::nullopt;
        }
        // Only the pixels are moved out, so the width and height of the image are still valid for
        // the rectangle below.
        auto texture = std::make_shared<Texture2D>(image->width, image->height, std::move(image->pixels));
        const Rect rect(0, 0, static_cast<float>(image->width), static_cast<float>(image->height));
        // The sprite spans the whole image and is named after the file, extension included; the
        // record's sprite name is not used for image files.
        return CanvasSprite{std::filesystem::path(path).filename().string(), std::move(texture), rect, {0.5f, 0.5f}};
    }
    try
    {
        // An empty sprite name means the sheet is taken as a single picture; otherwise the first
        // sprite whose name matches exactly is returned.
        if (imageName.empty())
            return SpriteSheets::LoadSingle(path);
        for (const auto& sprite : SpriteSheets::LoadAll(path))
            if (sprite.name == imageName)
                return sprite;
        return std::nullopt;
    }
    catch (const std::exception& e)
    {
        Log::Message(fmt::format("{0}: {1}", path, e.what()));
        return std::nullopt;
    }
}

// --- text ---

Json TouchscreenButtonConfiguration::ToJson() const
{
    Json json = Json::object();
    json["name"] = name;
    json["buttonType"] = buttonType;
    json["defaultIsEnabled"] = defaultIsEnabled;
    json["isEnabled"] = isEnabled;
    json["canButtonBeEdited"] = canButtonBeEdited;
    json["canButtonBeRemoved"] = canButtonBeRemoved;
    json["canButtonBeResized"] = canButtonBeResized;
    json["defaultPositionX"] = defaultPositionX;
    json["defaultPositionY"] = defaultPositionY;
    json["positionX"] = positionX;
    json["positionY"] = positionY;
    json["defaultScaleX"] = defaultScaleX;
    json["defaultScaleY"] = defaultScaleY;
    json["scaleX"] = scaleX;
    json["scaleY"] = scaleY;
    json["anchor"] = anchor;
    json["labelAnchor"] = labelAnchor;
    json["defaultActionMapping"] = defaultActionMapping;
    json["defaultKeyCodeMapping"] = defaultKeyCodeMapping;
    json["actionMapping"] = actionMapping;
    json["keyCodeMapping"] = keyCodeMapping;
    json["usesBuiltInTexture"] = usesBuiltInTexture;
    json["usesBuiltInKnobTexture"] = usesBuiltInKnobTexture;
    json["textureFileName"] = textureFileName;
    json["spriteName"] = spriteName;
    json["knobTextureFileName"] = knobTextureFileName;
    json["knobSpriteName"] = knobSpriteName;
    json["buttonsInDrawer"] = buttonsInDrawer;
    json["text"] = text;
    json["joystickSensitivityHorizontal"] = joystickSensitivityHorizontal;
    json["joystickSensitivityVertical"] = joystickSensitivityVertical;
    json["isToggleForEditOnScreenControls"] = isToggleForEditOnScreenControls;
    json["isDrawerOpen"] = isDrawerOpen;
    json["version"] = version;
    json["textColor"] = WriteColor(textColor);
    json["spriteColor"] = WriteColor(spriteColor);
    json["knobSpriteColor"] = WriteColor(knobSpriteColor);
    json["drawerClosedColor"] = WriteColor(drawerClosedColor);
    json["textureFilePath"] = NullOr(textureFilePath);
    json["knobTextureFilePath"] = NullOr(knobTextureFilePath);
    return json;
}

// Absent members do not take the class's initial values: a record of just {"name": "A"} is not
// editable, removable or resizable, sits at 0, 0 with scale 0, and maps to "Escape", where a newly
// built one would have "Unknown". Unknown members are ignored. Names and colour lengths are not
// checked here; that is left to Validate.
TouchscreenButtonConfiguration TouchscreenButtonConfiguration::FromJson(const Json& json)
{
    if (!json.is_object())
        throw JsonError("a button record is a JSON object");
    TouchscreenButtonConfiguration b;
    b.name = Text(json, "name");
    b.buttonType = Text(json, "buttonType", "Button");
    b.defaultIsEnabled = Member(json, "defaultIsEnabled", false);
    // Falls back to the default flag read just above, so that one must be read first.
    b.isEnabled = Member(json, "isEnabled", b.defaultIsEnabled);
    b.canButtonBeEdited = Member(json, "canButtonBeEdited", false);
    b.canButtonBeRemoved = Member(json, "canButtonBeRemoved", false);
    b.canButtonBeResized = Member(json, "canButtonBeResized", false);
    b.defaultPositionX = Member(json, "defaultPositionX", 0.0f);
    b.defaultPositionY = Member(json, "defaultPositionY", 0.0f);
    b.positionX = Member(json, "positionX", 0.0f);
    b.positionY = Member(json, "positionY", 0.0f);
    b.defaultScaleX = Member(json, "defaultScaleX", 0.0f);
    b.defaultScaleY = Member(json, "defaultScaleY", 0.0f);
    b.scaleX = Member(json, "scaleX", 0.0f);
    b.scaleY = Member(json, "scaleY", 0.0f);
    b.anchor = Text(json, "anchor", "TopLeft");
    b.labelAnchor = Text(json, "labelAnchor", "TopLeft");
    b.defaultActionMapping = Text(json, "defaultActionMapping", "Escape");
    b.defaultKeyCodeMapping = Text(json, "defaultKeyCodeMapping", "None");
    // Both mappings fall back to their defaults, which must already be read: with only
    // defaultKeyCodeMapping in the file, keyCodeMapping takes the same text.
    b.actionMapping = Text(json, "actionMapping", b.defaultActionMapping);
    b.keyCodeMapping = Text(json, "keyCodeMapping", b.defaultKeyCodeMapping);
    b.usesBuiltInTexture = Member(json, "usesBuiltInTexture", false);
    b.usesBuiltInKnobTexture = Member(json, "usesBuiltInKnobTexture", false);
    b.textureFileName = Text(json, "textureFileName");
    b.spriteName = Text(json, "spriteName");
    b.knobTextureFileName = Text(json, "knobTextureFileName");
    b.knobSpriteName = Text(json, "knobSpriteName");
    b.buttonsInDrawer = Member(json, "buttonsInDrawer", std::vector<std::string>{});
    b.text = Text(json, "text");
    b.joystickSensitivityHorizontal = Member(json, "joystickSensitivityHorizontal", 0.0f);
    b.joystickSensitivityVertical = Member(json, "joystickSensitivityVertical", 0.0f);
    b.isToggleForEditOnScreenControls = Member(json, "isToggleForEditOnScreenControls", false);
    b.isDrawerOpen = Member(json, "isDrawerOpen", true);
    // A record without a version counts as version 0, not as LatestVersion, which marks it as one
    // in the old form.
    b.version = Member(json, "version", 0);
    // The colours are the exception: b still holds its initial values here, so an absent colour
    // keeps the class's own, such as the grey of drawerClosedColor.
    b.textColor = Member(json, "textColor", b.textColor);
    b.spriteColor = Member(json, "spriteColor", b.spriteColor);
    b.knobSpriteColor = Member(json, "knobSpriteColor", b.knobSpriteColor);
    b.drawerClosedColor = Member(json, "drawerClosedColor", b.drawerClosedColor);
    // The test is needed because Text would return an empty string for an absent member, and the
    // optional would then hold "" where it should hold nothing.
    if (const auto found = json.find("textureFilePath"); found != json.end() && !found->is_null())
        b.textureFilePath = Text(json, "textureFilePath");
    if (const auto found = json.find("knobTextureFilePath"); found != json.end() && !found->is_null())
        b.knobTextureFilePath = Text(json, "knobTextureFilePath");
    return b;
}

// An empty string means failure, since even a record of empty members gives a JSON object. One
// cause is text that is not valid UTF-8, for which dump throws.
std::string TouchscreenButtonConfiguration::Serialize(const TouchscreenButtonConfiguration& button)
{
    try
    {
        return button.ToJson().dump(2);
    }
    catch (const std::exception& e)
    {
        Log::Message(fmt::format("Failed to serialize button {0} due to error {1}", button.name, e.what()));
        return {};
    }
}

// All or nothing: a syntax error, a wrong member type, an unknown name or a colour of the wrong
// length each discards the whole record, with the reason logged.
std::optional<TouchscreenButtonConfiguration> TouchscreenButtonConfiguration::Deserialize(std::string_view json)
{
    try
    {
        auto button = FromJson(JsonText::ParseValue<Json>(json));
        button.Validate();
        return button;
    }
    catch (const std::exception& e)
    {
        TouchscreenConfigurationFile::LogUnreadable("TouchscreenButtonSerializable", e.what());
        return std::nullopt;
    }
}

void TouchscreenButtonConfiguration::WriteToPath(const TouchscreenButtonConfiguration& button, const std::filesystem::path& path)
{
    TouchscreenConfigurationFile::Write(button, path, "button");
}

std::optional<TouchscreenButtonConfiguration> TouchscreenButtonConfiguration::ReadFromPath(const std::filesystem::path& path)
{
    return TouchscreenConfigurationFile::Read<TouchscreenButtonConfiguration>(path);
}

} // namespace km
