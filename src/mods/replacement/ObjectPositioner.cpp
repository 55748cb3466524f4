/*
 * Moves an object along one of its local axes until the edge of its renderer's bounds meets the
 * surface a ray finds there. The start step resolves the renderer and the direction, and gives up
 * with a logged error if either is missing. It then changes the object's layer for the length of
 * the virtual positioning call and puts it back. The template readers fill in the direction
 * beforehand, from a name or a number.
 */
#include "mods/replacement/ObjectPositioner.h"

#include "engine/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "utility/KMCLayerMasks.h"

#include <nlohmann/json.hpp>

#include <array>
#include <stdexcept>
#include <string>

namespace km {

Vector3 ObjectPositioner::GetDirection(Direction direction)
{
    switch (direction)
    {
    case Direction::Up: return Vector3::up();
    case Direction::Down: return Vector3::down();
    case Direction::Forward: return Vector3::forward();
    case Direction::Back: return Vector3::back();
    case Direction::Left: return Vector3::left();
    case Direction::Right: return Vector3::right();
    case Direction::None: break;
    }
    return Vector3::zero();
}

void ObjectPositioner::Start()
{
    if (!renderer)
        renderer = GetComponent<MeshRenderer>();
    if (!renderer)
    {
        Log::Error("Renderer not found!");
        return;
    }
    const Vector3 local = GetDirection(direction);
    // Zero comes from None and also from a number outside the enum, which the template reader does
    // not check.
    if (local == Vector3::zero())
    {
        Log::Error("Direction is not set!");
        return;
    }
    // Its own colliders are not hit while it looks around.
    const int32_t layer = sceneObject().layer();
    sceneObject().SetLayer(2);
    PerformPositioning(local);
    sceneObject().SetLayer(layer);
}

void ObjectPositioner::PerformPositioning(const Vector3& localDirection) { Move(localDirection); }

void ObjectPositioner::Move(const Vector3& localDirection)
{
    const Bounds bounds = renderer->bounds();
    const Vector3 c = bounds.center, e = bounds.extents;
    // The ray starts at the centre of the bounds, so `maxDistance` includes the object's own half
    // size: with a half height of 0.4, gaps of up to 0.6 are closed.
    const std::optional<RaycastHit> hit = Physics::RayHit(c, transform().TransformDirection(localDirection).normalized(),
                                                          maxDistance, KMCLayerMasks::CorporealMask());
    if (!hit)
        return;
    // `n` points from the hit back to the centre. Facing down with the centre at height 1, half
    // height 0.5 and a hit at 0.2, the lower edge is at 0.5 and the object moves by -0.3. An edge
    // already past the hit is drawn back the same way.
    const Vector3 n = (c - hit->point).normalized();
    transform().Translate(hit->point - (c - Vector3(e.x * n.x, e.y * n.y, e.z * n.z)), Space::World);
}

void ObjectPositioner::ReadTemplate(SceneObject& object, const nlohmann::json& fields)
{
    ReadFields(*object.AddComponent<ObjectPositioner>(), fields);
}

void ObjectPositioner::ReadFields(ObjectPositioner& positioner, const nlohmann::json& fields)
{
    if (!fields.contains("Direction"))
        return;
    const nlohmann::json& value = fields.at("Direction");
    if (value.is_number_integer())
    {
        positioner.direction = static_cast<Direction>(value.get<int32_t>());
        return;
    }
    // The position in this list becomes the enum value ("Left" is 5), so its order must follow
    // Direction.
    static constexpr std::array<const char*, 7> names = {"None", "Up", "Down", "Forward", "Back", "Left", "Right"};
    const std::string text = value.get<std::string>();
    for (size_t i = 0; i < names.size(); ++i)
        if (text == names[i])
        {
            positioner.direction = static_cast<Direction>(i);
            return;
        }
    throw std::runtime_error("Direction has no value " + text);
}

} // namespace km
