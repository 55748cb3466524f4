#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <string>
#include <string_view>

namespace km {

class SceneObject;
class Transform;

// Named templates of scene objects. The code that defines a kind of object
// (a town block root, a door, a light) registers a builder under a name at
// start-up; the scene builders instantiate copies by that name.
class Templates
{
public:
    // Fills a fresh object, already named and placed, with its components
    // and children.
    using Builder = std::function<void(SceneObject& root)>;

    // Registers (or replaces) the template of that name.
    static void Register(std::string name, Builder builder);
    static bool Has(std::string_view name);
    // Appends a step to the builder of the template of that name, so that a
    // library above the one that registered it can add its own components
    // (the step alone becomes the builder when none is registered).
    static void Append(std::string_view name, Builder step);

    // A new object named after the template, under `parent` (the scene root
    // when null) at the world position and rotation, built by the template's
    // builder; nullptr when no template has the name. When the builder throws,
    // the half-built object is destroyed and the exception goes on.
    static SceneObject* Instantiate(std::string_view name, Transform* parent, const Vector3& position,
                                    const Quaternion& rotation = Quaternion::identity());

    // Forgets every template (used between tests).
    static void Reset();
};

} // namespace km
