#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <vector>

namespace km {

class SceneObject;

// On the root of every dungeon block: the block's start and enter markers
// (the editor flats that say where the player comes in). The root registers
// itself with the live-object registry as a dungeon block when the
// component is added.
class KorvanmereRDBBlock : public Component
{
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<KorvanmereRDBBlock>(*this); }

    // Left at their defaults by the layout.
    Vector2 RDBPosition;
    Bounds RDBBounds;

    const std::vector<Handle<SceneObject>>& StartMarkers() const { return startMarkers; }
    const std::vector<Handle<SceneObject>>& EnterMarkers() const { return enterMarkers; }
    void SetMarkers(std::vector<Handle<SceneObject>> start, std::vector<Handle<SceneObject>> enter)
    {
        startMarkers = std::move(start);
        enterMarkers = std::move(enter);
    }

protected:
    void Awake() override;

private:
    std::vector<Handle<SceneObject>> startMarkers;
    std::vector<Handle<SceneObject>> enterMarkers;
};

} // namespace km
