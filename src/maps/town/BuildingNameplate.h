#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <memory>
#include <string>

namespace km {

class SceneObject;
class TextLabel;

// One building's name plate on the town map: where the building lies in the
// layout image, the name the game knows and the player's own name for it,
// the label that shows it, and the lay-out data that the window fills in
// panel units and the overlap solver completes. A value: the solver's tests
// take copies, only the solver writes results back into the plate list.
struct BuildingNameplate
{
    // Layout-image pixels: x from the image's left edge, y from its bottom edge.
    Vector2 anchorPoint;
    std::string name;
    // Empty when the player gave the building no name.
    std::string customName;
    // 0, 1, 2, ... in creation order; identifies the plate in the solver.
    int32_t uniqueIndex = 0;
    std::shared_ptr<km::TextLabel> textLabel;
    // An empty object under "building name plates", turned with the camera.
    Handle<SceneObject> gameObject;
    float scale = 1.0f;

    // --- lay-out (window) ---
    // The label's laid-out position in panel units (before the offset).
    Vector2 labelPosition;
    float width = 0.0f;
    float height = 0.0f;
    Vector2 upperLeftCorner, upperRightCorner, lowerLeftCorner, lowerRightCorner;

    // --- solver ---
    // The label's displacement from its laid-out position, in panel units.
    Vector2 offset;
    int32_t numCollisionsDetected = 0;
    bool placed = false;
    // No free place was found: the window shows "*" instead of the text.
    bool nameplateReplaced = false;
};

} // namespace km
