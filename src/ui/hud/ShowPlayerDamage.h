#pragma once

#include "engine/Connection.h"
#include "engine/scene/Component.h"

#include <memory>

namespace km {

class Texture;

// Flashes the whole screen red when the player is hurt: a flash starts at
// alpha 0.4 and fades by fadeSpeed a second (about 0.57 s); a new flash
// starts again at 0.4. It flashes on Flash() and whenever the player's
// health component on the same object removes health. On the player's
// object; drawn in its own pass. Main thread only.
class ShowPlayerDamage : public Component
{
public:
    static constexpr float flashAlpha = 0.4f;

    // The picture stretched over the screen; one opaque red pixel made at
    // start when the scene gives none.
    std::shared_ptr<Texture> damageTexture;
    // Alpha lost per second.
    float fadeSpeed = 0.7f;

    void Flash();

    bool FadingOut() const { return fadingOut; }
    float AlphaFadeValue() const { return alphaFadeValue; }

protected:
    void Start() override;
    // In each repaint while fading.
    void OnDrawGui() override;

private:
    bool fadingOut = false;
    float alphaFadeValue = 0.0f;
    Connection onHealthRemoved;
};

} // namespace km
