#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/colliders/Collider.h"

#include <cstdint>

namespace km {

// A capsule around `center` (object space) along one of the object's axes
// (`direction` 0 x, 1 y, 2 z): `height` from end to end, at least twice the
// radius. The axis scale factor scales the height, the larger of the other
// two the radius.
class CapsuleCollider : public Collider
{
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<CapsuleCollider>(*this); }

    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int32_t direction() const { return direction_; }
    // Values other than 0, 1 and 2 are ignored.
    void SetDirection(int32_t direction);

private:
    std::unique_ptr<ColliderShape> BuildShape(const Vector3& worldScale) const override;

    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int32_t direction_ = 1;
};

} // namespace km
