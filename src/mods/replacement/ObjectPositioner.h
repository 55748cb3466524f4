#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "mods/replacement/IObjectPositioner.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>

namespace km {

class MeshRenderer;
class SceneObject;

// A prop that moves until its chosen side touches the surface next to it
// (within one metre), judged by its renderer's bounds. Acts once, when it
// starts. Main thread only.
class ObjectPositioner : public Component, public IObjectPositioner
{
public:
    enum class Direction : int32_t
    {
        None = 0,
        Up = 1,
        Down = 2,
        Forward = 3,
        Back = 4,
        Left = 5,
        Right = 6,
    };

    static constexpr float maxDistance = 1.0f;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<ObjectPositioner>(*this); }
    bool AllowFlatRotation() const override { return true; }

    Direction direction = Direction::None;
    // The renderer whose bounds count; the object's own when unset.
    Handle<MeshRenderer> renderer;

    // The unit local vector of a side; zero for None.
    static Vector3 GetDirection(Direction direction);
    virtual void PerformPositioning(const Vector3& localDirection);

    // Adds one to `object` from a template's fields ("Direction": a side's name or number).
    static void ReadTemplate(SceneObject& object, const nlohmann::json& fields);
    // Sets the fields of any positioner from a template's; throws
    // std::runtime_error for an unknown side.
    static void ReadFields(ObjectPositioner& positioner, const nlohmann::json& fields);

protected:
    void Start() override;
    // Moves the bounds' side along the world form of `localDirection` to the hit.
    void Move(const Vector3& localDirection);
};

} // namespace km
