/*
 * Loads four mode pictures once, at construction, and on each enabled update shows the one for the
 * current mode. The setting fixes both the picture set and the place: either this element's own
 * background, sized and positioned here, or the texture and size fields of the crosshair, which
 * are overwritten in place. In the second case the crosshair's own picture is kept aside so that
 * grab mode can put it back. A changed setting takes a new icon element to show.
 */
#include "ui/hud/HUDInteractionModeIcon.h"

#include "core/app/AScreen.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/render/Texture2D.h"
#include "ui/hud/HUDCrosshair.h"
#include "ui/hud/HUDServices.h"
#include "ui/root/KorvanmereUI.h"

#include <algorithm>
#include <cctype>

namespace km {

namespace {

std::string Lower(std::string text)
{
    // The unsigned char parameter keeps tolower defined for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool EndsWith(const std::string& text, std::string_view suffix)
{
    // The size test comes first because the subtraction would wrap for a text shorter than the
    // suffix.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

HUDInteractionModeIcon::PictureSet HUDInteractionModeIcon::PictureSetOf(const std::string& setting)
{
    const std::string value = Lower(setting);
    if (value == "classic" || value == "classicxhair")
        return {"classic", 3.0f};
    if (value == "monochrome")
        return {"mono", 0.8f};
    if (value == "colour" || value == "colourxhair")
        return {"colour", 1.0f};
    if (value == "minimal")
        return {"icon", 0.5f};
    // An unknown value falls back to the icon set.
    return {"icon", 0.8f};
}

HUDInteractionModeIcon::HUDInteractionModeIcon(HUDCrosshair* crosshairElement) : hudCrosshair(crosshairElement)
{
    const std::string setting = KorvanmereCore::Settings().InteractionModeIcon();
    const PictureSet set = PictureSetOf(setting);
    displayScale = set.displayScale;
    crosshair = EndsWith(Lower(setting), "xhair");
    const auto load = [&](const char* mode, std::shared_ptr<Texture2D>& texture, Vector2& size) {
        // With "monochrome" the steal picture is "Icons/mono-steal".
        texture = KorvanmereUI::GetTextureFromResources("Icons/" + set.prefix + "-" + mode, size);
    };
    load("steal", StealTexture, stealSize);
    load("grab", GrabTexture, grabSize);
    load("info", InfoTexture, infoSize);
    load("talk", TalkTexture, talkSize);
}

HUDInteractionModeIcon::~HUDInteractionModeIcon() = default;

void HUDInteractionModeIcon::Picture(PlayerActivateModes mode, std::shared_ptr<Texture2D>& texture,
                                     Vector2& size) const
{
    switch (mode)
    {
    case PlayerActivateModes::Steal:
        texture = StealTexture, size = stealSize;
        return;
    case PlayerActivateModes::Grab:
        texture = GrabTexture, size = grabSize;
        return;
    case PlayerActivateModes::Info:
        texture = InfoTexture, size = infoSize;
        return;
    case PlayerActivateModes::Talk:
        texture = TalkTexture, size = talkSize;
        return;
    }
    texture = nullptr, size = Vector2();
}

void HUDInteractionModeIcon::Update()
{
    if (!Enabled())
        return;
    const PlayerActivateModes mode = HUDServices::CurrentInteractionMode();
    std::shared_ptr<Texture2D> picture;
    Vector2 pictureSize;
    Picture(mode, picture, pictureSize);
    if (crosshair)
    {
        SetBackgroundTexture(nullptr);
        if (HUDCrosshair* cross = hudCrosshair.Get())
        {
            if (!crosshairRemembered)
            {
                // Saved once, before the first swap; a later save would take a mode picture for
                // the cross.
                crosshairTexture = cross->CrosshairTexture;
                crosshairSize = cross->crosshairSize;
                crosshairRemembered = true;
            }
            if (mode == PlayerActivateModes::Grab)
            {
                cross->CrosshairTexture = crosshairTexture;
                cross->crosshairSize = crosshairSize;
            }
            else
            {
                cross->CrosshairTexture = picture;
                cross->crosshairSize = pictureSize * displayScale;
            }
        }
    }
    else
    {
        const float s = Scale().x;
        // Shrinks the icon below a scale of 3: at 1.5 the divisor is 2 and halves the size, from 3
        // up it is 1.
        const float k = s > 3.0f ? 1.0f : 3.0f / s;
        SetBackgroundTexture(picture);
        SetSize(pictureSize * displayScale / k);
        // Needs the size set just above: at the bottom the icon's own height is subtracted to
        // leave a gap of 10 pixels.
        const float y = KorvanmereCore::Settings().HUDGoesOnTop()
                            ? 10.0f
                            : static_cast<float>(AScreen::height()) - 10.0f - Size().y;
        SetPosition(Vector2(s * 4.0f * 5.0f + 20.0f, y));
    }
    BaseScreenComponent::Update();
}

} // namespace km
