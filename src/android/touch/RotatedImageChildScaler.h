#pragma once

namespace km {

class CanvasRect;

// Sizes a turned picture to fill its parent: upright or upside down it takes
// the parent's width and height, turned a quarter either way the two
// swapped; at any other angle its size is left alone. Run once a frame.
class RotatedImageChildScaler
{
public:
    CanvasRect* image = nullptr;

    void Update();
};

} // namespace km
