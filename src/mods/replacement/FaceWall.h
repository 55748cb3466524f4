#pragma once

#include "engine/scene/Component.h"
#include "mods/replacement/IObjectPositioner.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>

namespace km {

class MeshRenderer;
class SceneObject;

// A prop that turns to the nearest wall on its left, right or back, then
// (optionally) moves its facing side against the wall ahead and tilts to
// lie flat on it. Acts once, when it starts. Main thread only.
class FaceWall final : public Component, public IObjectPositioner
{
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<FaceWall>(*this); }
    bool AllowFlatRotation() const override { return false; }

    float MaxDistance = 1.1f;
    bool MoveNearWall = true;
    bool AlignToWall = true;

    // Adds one to `object` from a template's fields ("MaxDistance",
    // "MoveNearWall", "AlignToWall").
    static void ReadTemplate(SceneObject& object, const nlohmann::json& fields);

protected:
    void Awake() override;
    void Start() override;

private:
    void Move();
    void Align();

    MeshRenderer* renderer_ = nullptr;
};

} // namespace km
