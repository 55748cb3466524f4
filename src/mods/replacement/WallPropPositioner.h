#pragma once

#include "mods/replacement/ObjectPositioner.h"

namespace km {

// A prop hung on a wall: it turns its chosen side toward the first wall
// found (ahead, left, right, behind, within one metre), moves that side
// against it and tilts to lie flat on it. Acts once, when it starts. Main
// thread only.
class WallPropPositioner final : public ObjectPositioner
{
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<WallPropPositioner>(*this); }
    bool AllowFlatRotation() const override { return false; }

    void PerformPositioning(const Vector3& localDirection) override;

    // Adds one to `object` from a template's fields (as ObjectPositioner's).
    static void ReadTemplate(SceneObject& object, const nlohmann::json& fields);

private:
    void Rotate(const Vector3& localDirection);
    void Align(const Vector3& localDirection);
};

} // namespace km
