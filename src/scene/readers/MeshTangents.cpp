/*
 * Works out one tangent per vertex in two passes: the first sums the texture directions of the
 * triangles at each vertex, the second turns each sum into a unit tangent with its handedness.
 * AnyPerpendicular supplies the direction where the sums give none. No state is kept between
 * calls.
 */
#include "scene/readers/MeshTangents.h"

#include <cmath>

namespace km {

Vector3 MeshTangents::AnyPerpendicular(const Vector3& normal)
{
    // Crossed with the axis least in line with the normal.
    const float ax = std::fabs(normal.x), ay = std::fabs(normal.y), az = std::fabs(normal.z);
    // For the normal (0, 1, 0) the x axis is chosen, and the cross product is (0, 0, −1). The
    // least aligned axis keeps the product well away from zero.
    const Vector3 axis = ax <= ay && ax <= az ? Vector3::right() : (ay <= az ? Vector3::up() : Vector3::forward());
    const Vector3 perpendicular = Vector3::Cross(normal, axis).normalized();
    return perpendicular.sqrMagnitude() > 0.0f ? perpendicular : Vector3::right();
}

std::vector<Vector4> MeshTangents::Solve(std::span<const Vector3> vertices, std::span<const Vector3> normals,
                                         std::span<const Vector2> uvs, std::span<const int32_t> indices)
{
    const size_t count = vertices.size();
    std::vector<Vector3> sdirs(count), tdirs(count);
    // With fewer texture coordinates than vertices no triangle is read, and each vertex takes the
    // fallback.
    const bool hasUVs = uvs.size() >= count;
    if (hasUVs)
    {
        for (size_t i = 0; i + 2 < indices.size(); i += 3)
        {
            const auto a = static_cast<size_t>(indices[i]);
            const auto b = static_cast<size_t>(indices[i + 1]);
            const auto c = static_cast<size_t>(indices[i + 2]);
            // (Negative indices wrap to huge values and fail here too.)
            if (a >= count || b >= count || c >= count)
                continue;
            const Vector3 e1 = vertices[b] - vertices[a];
            const Vector3 e2 = vertices[c] - vertices[a];
            const float s1 = uvs[b].x - uvs[a].x, t1 = uvs[b].y - uvs[a].y;
            const float s2 = uvs[c].x - uvs[a].x, t2 = uvs[c].y - uvs[a].y;
            const float area = s1 * t2 - s2 * t1;
            // Written as a negated >= so that a NaN area is skipped too, as comparisons with NaN
            // are false.
            if (!(std::fabs(area) >= 1e-12f))
                continue;
            const float r = 1.0f / area;
            const Vector3 sdir((t2 * e1.x - t1 * e2.x) * r, (t2 * e1.y - t1 * e2.y) * r, (t2 * e1.z - t1 * e2.z) * r);
            const Vector3 tdir((s1 * e2.x - s2 * e1.x) * r, (s1 * e2.y - s2 * e1.y) * r, (s1 * e2.z - s2 * e1.z) * r);
            for (size_t v : {a, b, c})
            {
                sdirs[v] += sdir;
                tdirs[v] += tdir;
            }
        }
    }

    std::vector<Vector4> tangents(count);
    for (size_t v = 0; v < count; ++v)
    {
        const Vector3 n = v < normals.size() ? normals[v] : Vector3();
        const Vector3 t = sdirs[v];
        // Removes the part of the sum along the normal: with n (0, 0, 1) and t (3, 0, 4), (3, 0,
        // 0) is left and becomes (1, 0, 0).
        Vector3 tangent = (t - n * Vector3::Dot(n, t)).normalized();
        float w = 1.0f;
        // w is −1 where the texture is mirrored, that is, where the summed t direction runs
        // against the cross product of normal and tangent.
        if (tangent.sqrMagnitude() > 0.0f && std::isfinite(tangent.x) && std::isfinite(tangent.y) &&
            std::isfinite(tangent.z))
            w = Vector3::Dot(Vector3::Cross(n, tangent), tdirs[v]) < 0.0f ? -1.0f : 1.0f;
        else
            tangent = AnyPerpendicular(n);
        tangents[v] = Vector4(tangent.x, tangent.y, tangent.z, w);
    }
    return tangents;
}

} // namespace km
