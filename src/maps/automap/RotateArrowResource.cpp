/*
 * Builds a flat curved arrow once and hands out scene objects that show it. CurvedArrowMesh lists
 * the triangles of the top face, copies them turned over for the bottom and keeps the finished
 * mesh in a function-local static; Instantiate puts that shared mesh on a child under a new root.
 * A change made to the mesh through one instance therefore shows in the others.
 */
#include "maps/automap/RotateArrowResource.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

#include <cmath>
#include <vector>

namespace km {

namespace {

// Sizes in mesh units: the pivot beacon's arrows are scaled down by their
// parents to about two world units across.
constexpr float innerRadius = 50.0f;
constexpr float outerRadius = 70.0f;
constexpr float headOverhang = 12.0f;
constexpr float thickness = 10.0f;
constexpr int32_t segments = 12;
constexpr float arcDegrees = 90.0f;
constexpr float headDegrees = 20.0f;

Vector3 OnRing(float radius, float degrees, float y)
{
    const float r = degrees * 3.14159265f / 180.0f;
    return Vector3(radius * std::cos(r), y, radius * std::sin(r));
}

} // namespace

const std::shared_ptr<Mesh>& RotateArrowResource::CurvedArrowMesh()
{
    // Built on the first call and held by the static until the program ends, so the returned
    // reference stays valid.
    static const std::shared_ptr<Mesh> mesh = [] {
        // The top outline as triangles (counter-clockwise seen from above).
        std::vector<Vector3> top;
        const float half = thickness * 0.5f;
        for (int32_t i = 0; i < segments; ++i)
        {
            const float a0 = arcDegrees * static_cast<float>(i) / segments;
            const float a1 = arcDegrees * static_cast<float>(i + 1) / segments;
            const Vector3 i0 = OnRing(innerRadius, a0, half), o0 = OnRing(outerRadius, a0, half);
            const Vector3 i1 = OnRing(innerRadius, a1, half), o1 = OnRing(outerRadius, a1, half);
            // Each step of 90 / 12 = 7.5 degrees gives two triangles. Corners are not shared
            // between triangles, so the index list below can simply count up.
            top.insert(top.end(), {i0, i1, o0, o0, i1, o1});
        }
        const float middle = (innerRadius + outerRadius) * 0.5f;
        // The head runs from radius 50 - 12 = 38 to 70 + 12 = 82 at 90 degrees, with its tip at
        // radius 60 and 110 degrees.
        top.insert(top.end(), {OnRing(innerRadius - headOverhang, arcDegrees, half),
                               OnRing(middle, arcDegrees + headDegrees, half),
                               OnRing(outerRadius + headOverhang, arcDegrees, half)});
        std::vector<Vector3> vertices = top, normals(top.size(), Vector3::up());
        // The bottom: the same triangles turned over, one thickness lower.
        for (size_t i = 0; i < top.size(); i += 3)
            for (size_t corner : {i, i + 2, i + 1})
            {
                // Taking the corners as i, i + 2, i + 1 reverses the winding, so the face looks
                // down.
                vertices.push_back(Vector3(top[corner].x, -half, top[corner].z));
                normals.push_back(Vector3::down());
            }
        std::vector<int32_t> triangles(vertices.size());
        for (size_t i = 0; i < triangles.size(); ++i)
            triangles[i] = static_cast<int32_t>(i);
        auto built = std::make_shared<Mesh>();
        built->SetVertices(vertices);
        built->SetTriangles(triangles, 0);
        built->SetNormals(normals);
        built->RecalculateBounds();
        return built;
    }();
    return mesh;
}

SceneObject* RotateArrowResource::Instantiate(Transform* parent)
{
    SceneObject* root = SceneObject::Create(resourceName, parent);
    SceneObject* arrow = SceneObject::Create("CurvedArrow", &root->transform());
    arrow->AddComponent<MeshFilter>()->SetSharedMesh(CurvedArrowMesh());
    arrow->AddComponent<MeshRenderer>();
    return root;
}

} // namespace km
