#pragma once

#include "engine/math/Vector2.h"
#include "player/PlayerActivateModes.h"
#include "ui/elements/BaseScreenComponent.h"
#include "ui/elements/ElementRef.h"

#include <memory>
#include <string>

namespace km {

class HUDCrosshair;
class Texture2D;

// A picture of the current interaction mode (steal, grab, info, talk), in
// the picture set of the setting InteractionModeIcon (read at
// construction): just right of the vitals bars, growing with the HUD's
// scale up to a scale of 3; or, with a setting ending in "xhair", in place
// of the crosshair (grab mode keeps the cross). Main thread only.
class HUDInteractionModeIcon : public BaseScreenComponent
{
public:
    struct PictureSet
    {
        std::string prefix; // "classic", "mono", "colour", "icon"
        float displayScale = 0.8f;
    };
    // The set of a setting value (any letter case).
    static PictureSet PictureSetOf(const std::string& setting);

    explicit HUDInteractionModeIcon(HUDCrosshair* hudCrosshair);
    ~HUDInteractionModeIcon() override;

    std::shared_ptr<Texture2D> StealTexture, GrabTexture, InfoTexture, TalkTexture;
    Vector2 stealSize, grabSize, infoSize, talkSize;
    float displayScale = 0.8f;
    // Shows the mode in place of the crosshair.
    bool crosshair = false;

    // While enabled: the mode's picture (on the icon or the crosshair), then
    // the element update.
    void Update() override;

private:
    void Picture(PlayerActivateModes mode, std::shared_ptr<Texture2D>& texture, Vector2& size) const;

    ElementRef<HUDCrosshair> hudCrosshair;
    std::shared_ptr<Texture2D> crosshairTexture;
    Vector2 crosshairSize;
    bool crosshairRemembered = false;
};

} // namespace km
