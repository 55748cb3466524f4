#pragma once

#include "engine/math/Rect.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>

namespace km {

class Texture2D;

// Draws the crosshair texture at its own pixel size in the screen's centre
// at 75 % alpha, at GUI depth 1; nothing without a texture.
class FPSCrosshair : public Component
{
public:
    static constexpr int32_t drawDepth = 1;
    static constexpr float alpha = 0.75f;

    std::shared_ptr<Texture2D> CrosshairTexture;

    // Where the last pass drew it.
    const Rect& Position() const { return position; }
    void OnDrawGui() override;

private:
    Rect position;
};

} // namespace km
