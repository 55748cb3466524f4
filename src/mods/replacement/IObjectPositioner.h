#pragma once

namespace km {

// A component that places a replacement flat by itself: it tells whether
// the flat may still get the random yaw of its layout.
class IObjectPositioner
{
public:
    virtual ~IObjectPositioner() = default;
    virtual bool AllowFlatRotation() const = 0;
};

} // namespace km
