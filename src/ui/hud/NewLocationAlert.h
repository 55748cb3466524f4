#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <memory>
#include <string>

namespace km {

class Panel;
class PlayerGPS;
class TextLabel;

// Shows the name and region of a location for a few seconds when the player
// walks into its rectangle: the text fades in over a second, stays until
// five seconds have passed, then fades out over a second; it can show again
// once that fade-out has had its five seconds. Moving to another location
// resets it at once. The text ("Harrowgate" over "(Ilessan Hills)") is drawn
// in this component's own pass, centred in the upper part of the screen in
// the interface's default font. On the player's object, with the player's
// position tracker. Main thread only.
class NewLocationAlert : public Component
{
public:
    static constexpr float fadeDuration = 1.0f;
    static constexpr float fadeTextWaitTime = 5.0f;
    // Native units (of a 320 x 200 screen) from the top of the two lines.
    static constexpr float firstLineY = 40.0f;

    NewLocationAlert();
    ~NewLocationAlert() override;

    // The text shown or last shown ("name\n(region)"); empty before.
    const std::string& Text() const { return text; }
    // The text's alpha now (0 hidden, 1 fully shown).
    float TextAlpha() const { return alpha; }
    bool IsShowing() const { return showText; }
    bool IsFading() const { return fadingText; }

protected:
    void Start() override;
    void Update() override;
    void OnDrawGui() override;

private:
    void Reset();
    void Show(std::string value);
    void Hide();
    void StepAlpha();

    Handle<PlayerGPS> positionTracker;
    int32_t lastRegionIndex = -1;
    int32_t lastLocationIndex = -1;
    bool isInLocationRect = false;
    bool fadingText = false;
    bool showText = false;
    float fadeTextTimer = 0.0f;
    std::string text;
    float alpha = 0.0f;
    float alphaFrom = 0.0f;
    float alphaTarget = 0.0f;
    float alphaTime = 0.0f;
    std::shared_ptr<Panel> textRoot;
    std::shared_ptr<TextLabel> firstLine, secondLine;
};

} // namespace km
