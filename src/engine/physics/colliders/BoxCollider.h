#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/colliders/Collider.h"

namespace km {

// A box around `center` (object space) of `size`, turned and scaled with its object.
class BoxCollider : public Collider
{
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<BoxCollider>(*this); }

    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& size);

private:
    std::unique_ptr<ColliderShape> BuildShape(const Vector3& worldScale) const override;

    Vector3 center_;
    Vector3 size_ = Vector3::one();
};

} // namespace km
