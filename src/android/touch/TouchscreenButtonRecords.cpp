/*
 * Moves a button's state between the live object and its layout record. ApplyConfiguration
 * upgrades a copy of the record and then spreads it over the button's fields, rectangles and
 * sprites; GetCurrentConfiguration gathers them into a record of the latest version. Both carry
 * two sets of values, the defaults that a reset returns to and the current ones, and the two must
 * not be mixed up.
 */
#include "android/touch/TouchscreenButton.h"

#include "android/canvas/CanvasRect.h"
#include "android/touch/TouchscreenInputManagerBehaviour.h"
#include "engine/Log.h"

#include <cmath>
#include <filesystem>

namespace km {

namespace {

// Compares within 0.0001 on each axis, so small float rounding does not hide a match.
bool Near(Vector2 a, Vector2 b) { return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f; }

std::string FileNamePart(const std::string& name)
{
    return name.empty() ? name : std::filesystem::path(name).filename().string();
}

} // namespace

// Upgrades the record in place and returns the same object. The version is the only test, so a
// record that already has the latest one passes through untouched, even if its old path fields are
// filled.
TouchscreenButtonConfiguration& TouchscreenButton::ConvertButtonConfigToLatestVersion(
    TouchscreenButtonConfiguration& config)
{
    constexpr int32_t Latest = TouchscreenButtonConfiguration::LatestVersion;
    if (config.version == Latest)
        return config;
    Log::Message("Upgrading button " + config.name + " from version " + std::to_string(config.version) + " to " +
                 std::to_string(Latest));
    config.version = Latest;
    // Moves the old path field into the name field and empties it. A whole path may land there;
    // GetCurrentConfiguration cuts it to the file name when the button is next recorded, so
    // "a/b.png" becomes "b.png".
    if (config.textureFilePath && !config.textureFilePath->empty())
    {
        config.textureFileName = *config.textureFilePath;
        config.textureFilePath = std::string();
    }
    if (config.knobTextureFilePath && !config.knobTextureFilePath->empty())
    {
        config.knobTextureFileName = *config.knobTextureFilePath;
        config.knobTextureFilePath = std::string();
    }
    // Must follow the moves above, since it tests the name they may have just filled in. It
    // replaces the knob picture as well as the button's own.
    if (config.usesBuiltInTexture && config.textureFileName == "linux_buttons_sheet")
    {
        config.textureFileName = TouchscreenButtonConfiguration::BuiltInSheet;
        config.spriteName = TouchscreenButtonConfiguration::BlankSprite;
        config.knobTextureFileName = TouchscreenButtonConfiguration::BuiltInSheet;
        config.knobSpriteName = TouchscreenButtonConfiguration::KnobSprite;
    }
    const Vector2 position = config.DefaultPosition(), scale = config.DefaultScale();
    // Position and scale must both match one of the two pairs to count as unset defaults; the
    // current values then take their place. With defaults (0,0) and (0,0), position (120,-80) and
    // scale (90,90), the defaults become (120,-80) and (90,90). A default position of (0,0) with
    // scale (70,70) is kept.
    if ((Near(position, {0, 0}) && Near(scale, {0, 0})) || (Near(position, {70, -100}) && Near(scale, {70, -100})))
    {
        config.SetDefaultPosition(config.Position());
        config.SetDefaultScale(config.Scale());
    }
    return config;
}

// Takes the record by value, so the upgrade changes only this copy and the caller's record keeps
// its old version.
void TouchscreenButton::ApplyConfiguration(TouchscreenButtonConfiguration config)
{
    ConvertButtonConfigToLatestVersion(config);
    // The anchor goes first because the position set below is measured from it.
    SetButtonAnchor(config.Anchor(), false);
    SetLabelAnchor(config.LabelAnchor());
    rect->anchoredPosition = config.Position();
    SetButtonType(config.ButtonType(), &config.buttonsInDrawer);
    defaultAction = config.DefaultActionMapping();
    defaultKeyCode = config.DefaultKeyCodeMapping();
    myAction = config.ActionMapping();
    myKey = config.KeyCodeMapping();
    layoutParentName = config.LayoutParentName();
    defaultIsEnabled = config.defaultIsEnabled;
    defaultButtonPosition = config.DefaultPosition();
    defaultButtonSizeDelta = config.DefaultScale();
    rect->sizeDelta = config.Scale();
    canButtonBeRemoved = config.canButtonBeRemoved;
    canActionBeEdited = config.canButtonBeEdited;
    canButtonBeResized = config.canButtonBeResized;
    SetName(config.name);
    isUsingBuiltInTextures = config.usesBuiltInTexture;
    isUsingBuiltInKnobTexture = config.usesBuiltInKnobTexture;
    shouldDrawerBeOpen = config.isDrawerOpen;
    textureFileName = config.textureFileName;
    spriteName = config.spriteName;
    knobFileName = config.knobTextureFileName;
    knobSpriteName = config.knobSpriteName;
    joystickSensitivityHorizontal = config.joystickSensitivityHorizontal;
    joystickSensitivityVertical = config.joystickSensitivityVertical;
    rect->sprite = config.LoadSprite(false);
    knobRect->sprite = config.LoadSprite(true);
    SetEnabled(config.isEnabled);
    // The colour is kept apart from the rectangle's, which the drawer picking overwrites with
    // white; records are written from spriteColor.
    spriteColor = config.SpriteColor();
    rect->color = spriteColor;
    knobRect->color = config.KnobSpriteColor();
    drawerClosedColor = config.DrawerClosedColor();
    textColor_ = config.TextColor();
    text->text = config.text;
    text->textColor = textColor_;
    text->active = !config.text.empty();
    SetResizeButtonActive();
    isToggleForEditOnScreenControls = config.isToggleForEditOnScreenControls;
    RefreshCaption();
    // Needs shouldDrawerBeOpen, which was taken from the record above.
    SetDrawerOpenBasedOnEditMode();
    // Done last, when the rectangle already has its final size.
    if (joystick.enabled)
        joystick.SetJoystickRadius();
}

// Builds the record from the live button. A given parentName replaces the button's own layout
// parent in the record without changing the button.
TouchscreenButtonConfiguration TouchscreenButton::GetCurrentConfiguration(const std::string* parentName) const
{
    auto* self = const_cast<TouchscreenButton*>(this);
    // While the button counts as newly created, each call makes its present state the default, so
    // a reset returns to the state last recorded. The const_cast is needed because this const
    // method updates those fields.
    if (isNewlyCreated_)
    {
        self->defaultButtonPosition = rect->anchoredPosition;
        self->defaultButtonSizeDelta = rect->sizeDelta;
        self->defaultIsEnabled = IsEnabled();
        self->defaultAction = myAction;
        self->defaultKeyCode = myKey;
    }
    std::vector<std::string> members;
    // Members are stored by name, so a drawer's record depends on the names its members have at
    // this moment.
    for (const TouchscreenButton* member : buttonsInDrawer)
        members.push_back(member->Name());
    TouchscreenButtonConfiguration c(
        Name(), defaultButtonPosition, defaultButtonSizeDelta, GetCurrentButtonType(), defaultIsEnabled,
        isUsingBuiltInTextures, FileNamePart(textureFileName), spriteName, FileNamePart(knobFileName), knobSpriteName,
        defaultAction, defaultKeyCode, GetAnchorType(rect->anchorMin), GetAnchorType(label->anchorMin),
        canActionBeEdited, canButtonBeRemoved, canButtonBeResized, members, text->text,
        isToggleForEditOnScreenControls, parentName ? *parentName : layoutParentName, isUsingBuiltInKnobTexture,
        joystickSensitivityHorizontal, joystickSensitivityVertical, TouchscreenButtonConfiguration::LatestVersion);
    // The constructor was given the defaults; from here the current values are set. A button moved
    // from (100,-50) to (200,-50) keeps the first as its default and the second as its position.
    c.isEnabled = IsEnabled();
    // A drawer's member sits under the drawer's container, so its own anchored position would be
    // measured from the wrong parent.
    c.SetPosition(GetAnchoredPositionRelativeToButtonsParent());
    c.SetScale(rect->sizeDelta);
    c.SetActionMapping(myAction);
    c.SetKeyCodeMapping(myKey);
    c.SetSpriteColor(spriteColor);
    c.SetDrawerClosedColor(drawerClosedColor);
    c.SetKnobSpriteColor(knobRect->color);
    c.SetTextColor(textColor_);
    // Stores the state the player chose, not isDrawerOpen, which can differ while the edit mode
    // decides what is open.
    c.isDrawerOpen = shouldDrawerBeOpen;
    return c;
}

} // namespace km
