/*
 * Builds the cube, quad and cylinder meshes from code, each call returning a new Mesh. The shapes
 * gather vertices and triangle indices in a MeshData, which Build then hands to the mesh as
 * submesh 0. Triangles run clockwise as seen from the side their normal points to, so a change of
 * vertex order has to keep that winding.
 */
#include "engine/render/Primitives.h"

#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"

#include <cmath>
#include <vector>

namespace km {

namespace {

// The four vertex lists run in parallel: one index means the same vertex in each of them. Adding
// through Add keeps them the same length.
struct MeshData
{
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector4> tangents;
    std::vector<Vector2> uvs;
    std::vector<int32_t> triangles;

    int32_t Add(const Vector3& position, const Vector3& normal, const Vector3& tangent, const Vector2& uv)
    {
        vertices.push_back(position);
        normals.push_back(normal);
        tangents.push_back(Vector4(tangent.x, tangent.y, tangent.z, 1.0f));
        uvs.push_back(uv);
        return static_cast<int32_t>(vertices.size()) - 1;
    }

    // A face seen from outside (against its normal): right and up as the viewer sees them.
    void Face(const Vector3& center, const Vector3& right, const Vector3& up, const Vector3& normal)
    {
        // Corners go bottom left, top left, top right, bottom right, and both triangles start at
        // the first. `right` and `up` are half extents, so a length of 0.5 gives a side of 1.
        const int32_t first = Add(center - right - up, normal, right.normalized(), {0, 0});
        Add(center - right + up, normal, right.normalized(), {0, 1});
        Add(center + right + up, normal, right.normalized(), {1, 1});
        Add(center + right - up, normal, right.normalized(), {1, 0});
        triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }

    std::shared_ptr<Mesh> Build(const char* name) const
    {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetName(name);
        mesh->SetVertices(vertices);
        mesh->SetNormals(normals);
        mesh->SetTangents(tangents);
        mesh->SetUVs(uvs);
        mesh->SetTriangles(triangles, 0);
        return mesh;
    }
};

// Right as seen by a viewer looking against `normal` (left-handed: up x forward).
Vector3 RightOf(const Vector3& normal, const Vector3& up) { return Vector3::Cross(up, -normal); }

} // namespace

std::shared_ptr<Mesh> Primitives::Cube()
{
    MeshData data;
    const Vector3 normals[] = {Vector3::right(), Vector3::left(), Vector3::up(),
                               Vector3::down(),  Vector3::forward(), Vector3::back()};
    for (const Vector3& n : normals)
    {
        // Top and bottom faces can't use world up, which is parallel to their normal and would
        // make the cross product zero. With forward and back instead, right comes out as +x for
        // both.
        const Vector3 up = std::fabs(n.y) > 0.5f ? Vector3::forward() * n.y : Vector3::up();
        data.Face(n * 0.5f, RightOf(n, up) * 0.5f, up * 0.5f, n);
    }
    return data.Build("Cube");
}

std::shared_ptr<Mesh> Primitives::Quad()
{
    MeshData data;
    // Faces back, so it is seen by a viewer looking along forward.
    data.Face(Vector3::zero(), Vector3::right() * 0.5f, Vector3::up() * 0.5f, Vector3::back());
    return data.Build("Quad");
}

std::shared_ptr<Mesh> Primitives::Cylinder()
{
    constexpr int32_t Sides = 24;
    MeshData data;
    // Runs to Sides inclusive: the 25th column repeats the first position with u = 1, so the last
    // side doesn't squeeze the whole texture backwards.
    for (int32_t i = 0; i <= Sides; ++i)
    {
        const float angle = static_cast<float>(i) / Sides * 2.0f * Mathf::PI;
        const Vector3 out(std::sin(angle), 0.0f, std::cos(angle));
        // The direction in which the angle, and with it u, grows around the side.
        const Vector3 along(out.z, 0.0f, -out.x);
        const float u = static_cast<float>(i) / Sides;
        data.Add(out * 0.5f + Vector3(0, -1, 0), out, along, {u, 0});
        data.Add(out * 0.5f + Vector3(0, 1, 0), out, along, {u, 1});
        if (i < Sides)
        {
            // Column i owns vertices 2i (bottom) and 2i + 1 (top), which holds only while the side
            // is added before the caps. The last face uses index 49, the last of the 50 side
            // vertices.
            const int32_t b = i * 2;
            data.triangles.insert(data.triangles.end(), {b + 2, b + 3, b + 1, b + 2, b + 1, b});
        }
    }
    for (const float y : {1.0f, -1.0f})
    {
        const Vector3 normal(0.0f, y, 0.0f);
        // The caps need vertices of their own, since the rim's normals point along y here and
        // outwards on the side. The centres land at indices 50 and 76.
        const int32_t center = data.Add({0.0f, y, 0.0f}, normal, Vector3::right(), {0.5f, 0.5f});
        for (int32_t i = 0; i <= Sides; ++i)
        {
            const float angle = static_cast<float>(i) / Sides * 2.0f * Mathf::PI;
            const float s = std::sin(angle), c = std::cos(angle);
            data.Add({s * 0.5f, y, c * 0.5f}, normal, Vector3::right(), {0.5f + s * 0.5f, 0.5f + c * 0.5f});
        }
        for (int32_t i = 0; i < Sides; ++i)
        {
            // The rim follows its centre directly. The bottom cap swaps a and b to stay clockwise
            // when seen from below.
            const int32_t a = center + 1 + i, b = a + 1;
            if (y > 0.0f)
                data.triangles.insert(data.triangles.end(), {center, a, b});
            else
                data.triangles.insert(data.triangles.end(), {center, b, a});
        }
    }
    return data.Build("Cylinder");
}

} // namespace km
