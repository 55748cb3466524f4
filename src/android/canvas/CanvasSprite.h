#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <string>

namespace km {

// A picture for the touch canvases: a rectangle of a texture in pixels
// (bottom-left origin, as textures keep their rows) with its pivot.
struct CanvasSprite
{
    std::string name;
    std::shared_ptr<Texture2D> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
};

} // namespace km
