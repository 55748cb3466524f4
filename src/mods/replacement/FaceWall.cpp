/*
 * Fits a prop to the walls around it, once, in Start. Awake finds the renderer whose bounds Move
 * and Align measure; without it Start does nothing. The steps build on each other: the turn
 * decides which way is forward, Move then casts along it, and Align tilts the prop from where Move
 * left it.
 */
#include "mods/replacement/FaceWall.h"

#include "engine/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "mods/replacement/WallTilt.h"
#include "utility/KMCLayerMasks.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace km {

void FaceWall::ReadTemplate(SceneObject& object, const nlohmann::json& fields)
{
    FaceWall* face = object.AddComponent<FaceWall>();
    face->MaxDistance = fields.value("MaxDistance", face->MaxDistance);
    face->MoveNearWall = fields.value("MoveNearWall", face->MoveNearWall);
    face->AlignToWall = fields.value("AlignToWall", face->AlignToWall);
}

void FaceWall::Awake()
{
    renderer_ = GetComponent<MeshRenderer>();
    if (!renderer_)
        Log::Error(fmt::format("FaceWall: MeshRenderer not found on {0}.", sceneObject().name()));
}

void FaceWall::Start()
{
    if (!renderer_)
        return;
    const uint32_t mask = KMCLayerMasks::CorporealMask();
    const Vector3 origin = transform().position();
    struct Side
    {
        Vector3 direction;
        float turn;
    };
    // The sides are tried as left, right, back and the first hit wins, even if a later wall is
    // nearer. With no hit the prop keeps its heading.
    for (const Side& side : {Side{-transform().right(), -90.0f}, Side{transform().right(), 90.0f},
                             Side{-transform().forward(), 180.0f}})
        if (Physics::RayHit(origin, side.direction, MaxDistance, mask))
        {
            transform().Rotate(Vector3::up(), side.turn, Space::Self);
            break;
        }
    if (MoveNearWall)
        Move();
    if (AlignToWall)
        Align();
}

void FaceWall::Move()
{
    const std::optional<RaycastHit> hit = Physics::RayHit(transform().position(), transform().forward().normalized(),
                                                          MaxDistance, KMCLayerMasks::CorporealMask());
    // No wall ahead within MaxDistance leaves the prop where it stands.
    if (!hit)
        return;
    const Bounds bounds = renderer_->bounds();
    const Vector3 c = bounds.center, e = bounds.extents;
    const Vector3 n = (c - hit->point).normalized();
    // Brings the box's facing side to the hit point. With the wall hit at z 5, centre z 4 and
    // depth extent 0.25, n is (0, 0, -1), the side lies at 4.25 and the prop moves 0.75 forward.
    transform().Translate(hit->point - (c - Vector3(e.x * n.x, e.y * n.y, e.z * n.z)), Space::World);
}

void FaceWall::Align()
{
    // Without an angle from WallTilt the rotation stays as it is.
    if (const std::optional<float> angle = WallTilt(transform().position(), renderer_->bounds(),
                                                    transform().forward().normalized(), MaxDistance))
        transform().Rotate(-transform().right(), *angle, Space::World);
}

} // namespace km
