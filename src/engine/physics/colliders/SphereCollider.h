#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/colliders/Collider.h"

namespace km {

// A sphere around `center` (object space); the object's largest scale
// factor scales its radius.
class SphereCollider : public Collider
{
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<SphereCollider>(*this); }

    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);

private:
    std::unique_ptr<ColliderShape> BuildShape(const Vector3& worldScale) const override;

    Vector3 center_;
    float radius_ = 0.5f;
};

} // namespace km
