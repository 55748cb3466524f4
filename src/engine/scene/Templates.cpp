/*
 * Keeps builder functions in one map keyed by name and runs them to fill new scene objects.
 * Register and Append only change that map; Instantiate looks a builder up, creates and places an
 * object, then runs the builder on it. Later changes to the map leave objects already built as
 * they are.
 */
#include "engine/scene/Templates.h"

#include "engine/scene/SceneObject.h"

#include <map>

namespace km {

namespace {

std::map<std::string, Templates::Builder, std::less<>>& Registry()
{
    // Constructed on the first call, so a registration made during static initialization finds a
    // ready map.
    static std::map<std::string, Templates::Builder, std::less<>> builders;
    return builders;
}

} // namespace

void Templates::Register(std::string name, Builder builder) { Registry()[std::move(name)] = std::move(builder); }

void Templates::Append(std::string_view name, Builder step)
{
    auto found = Registry().find(name);
    if (found == Registry().end() || !found->second)
    {
        Registry()[std::string(name)] = std::move(step);
        return;
    }
    // The old builder moves into the new one, so appending b and then c to a runs a, b, c.
    found->second = [first = std::move(found->second), step = std::move(step)](SceneObject& root) {
        first(root);
        step(root);
    };
}

bool Templates::Has(std::string_view name) { return Registry().find(name) != Registry().end(); }

SceneObject* Templates::Instantiate(std::string_view name, Transform* parent, const Vector3& position,
                                    const Quaternion& rotation)
{
    const auto found = Registry().find(name);
    if (found == Registry().end() || !found->second)
        return nullptr;
    const Builder builder = found->second; // a builder may register templates itself
    SceneObject* object = SceneObject::Create(std::string(name), parent);
    object->transform().SetPositionAndRotation(position, rotation);
    try
    {
        builder(*object);
    }
    catch (...)
    {
        Object::DestroyImmediate(object);
        throw;
    }
    return object;
}

void Templates::Reset() { Registry().clear(); }

} // namespace km
