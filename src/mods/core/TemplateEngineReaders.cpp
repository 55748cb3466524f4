/*
 * Turns the JSON fields of a template into engine components on a SceneObject. Readers() maps a
 * component's name to the function that adds and fills it; the functions share the small vector
 * parsers and AddCollider. They keep no state, but their order on one object matters:
 * ReadMeshCollider takes its triangles from the MeshFilter that ReadMeshFilter has put there.
 * Malformed values are reported by throwing.
 */
#include "mods/core/TemplateEngineReaders.h"

#include "engine/Log.h"
#include "engine/math/Vector2.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/physics/colliders/CapsuleCollider.h"
#include "engine/physics/colliders/CollisionMesh.h"
#include "engine/physics/colliders/MeshCollider.h"
#include "engine/physics/colliders/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "mods/core/Mod.h"

#include <fmt/format.h>

#include <stdexcept>
#include <vector>

namespace km {
namespace {

Vector3 ToVector3(const nlohmann::json& value)
{
    if (!value.is_array() || value.size() != 3)
        throw std::runtime_error("a vector must be three numbers");
    return Vector3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
}

// Null counts as absent here, unlike with fields.value(), which takes its default only when the
// key is missing.
Vector3 Vector3Or(const nlohmann::json& fields, const char* key, const Vector3& fallback)
{
    const auto found = fields.find(key);
    return found == fields.end() || found->is_null() ? fallback : ToVector3(*found);
}

// An absent or null key gives an empty list, which ReadMeshFilter takes as "not supplied" for the
// normals.
std::vector<Vector3> Vectors3(const nlohmann::json& fields, const char* key)
{
    std::vector<Vector3> vectors;
    if (const auto found = fields.find(key); found != fields.end() && !found->is_null())
        for (const nlohmann::json& value : *found)
            vectors.push_back(ToVector3(value));
    return vectors;
}

// The mesh is built and checked completely before the MeshFilter is added, so fields that throw
// leave the object without one.
void ReadMeshFilter(Mod&, SceneObject& object, const nlohmann::json& fields)
{
    auto mesh = std::make_shared<Mesh>();
    const std::vector<Vector3> vertices = Vectors3(fields, "Vertices");
    const std::vector<Vector3> normals = Vectors3(fields, "Normals");
    std::vector<Vector2> uv;
    if (const auto found = fields.find("UV"); found != fields.end() && !found->is_null())
        for (const nlohmann::json& value : *found)
        {
            if (!value.is_array() || value.size() != 2)
                throw std::runtime_error("a UV must be two numbers");
            uv.emplace_back(value[0].get<float>(), value[1].get<float>());
        }
    // Empty lists pass because both are optional; otherwise the entries pair up with the vertices
    // by position. With 4 vertices, 4 normals or none are accepted, but 3 are not.
    if ((!normals.empty() && normals.size() != vertices.size()) || (!uv.empty() && uv.size() != vertices.size()))
        throw std::runtime_error("\"Normals\" and \"UV\" need one entry per vertex");
    mesh->SetVertices(vertices);
    if (!normals.empty())
        mesh->SetNormals(normals);
    if (!uv.empty())
        mesh->SetUVs(uv);
    const nlohmann::json triangles = fields.value("Triangles", nlohmann::json::array());
    // The count is set before the loop so that each SetTriangles call addresses a sub-mesh that
    // exists. Without "Triangles" it is 0 and the loop does not run.
    mesh->SetSubMeshCount(static_cast<int32_t>(triangles.size()));
    for (size_t subMesh = 0; subMesh < triangles.size(); ++subMesh)
    {
        const auto indices = triangles[subMesh].get<std::vector<int32_t>>();
        if (indices.size() % 3 != 0)
            throw std::runtime_error("a sub-mesh needs three indices per triangle");
        // Indices count from 0 over the whole vertex list, whichever sub-mesh they belong to: with
        // 4 vertices, 0 to 3 are valid. The sign is tested first, since a negative index would
        // turn into a huge number in the cast.
        for (const int32_t index : indices)
            if (index < 0 || static_cast<size_t>(index) >= vertices.size())
                throw std::runtime_error(fmt::format("vertex index {0} is out of range", index));
        mesh->SetTriangles(indices, static_cast<int32_t>(subMesh));
    }
    object.AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
}

void ReadMeshRenderer(Mod& mod, SceneObject& object, const nlohmann::json& fields)
{
    std::vector<std::shared_ptr<Material>> materials;
    if (const auto found = fields.find("Materials"); found != fields.end() && !found->is_null())
        for (const nlohmann::json& name : *found)
        {
            std::shared_ptr<Material> material;
            // A null name asks for an empty slot on purpose, so it gives no warning; only a name
            // the mod cannot resolve does.
            if (!name.is_null())
            {
                material = mod.GetAsset<Material>(name.get<std::string>());
                if (!material)
                    Log::Warning(fmt::format("Template {0}: mod {1} has no material \"{2}\"", object.name(),
                                             mod.Title(), name.get<std::string>()));
            }
            // The pointer is added even when it is empty, so that later materials keep their
            // slots: a list whose second name is missing still gives the third material slot 2,
            // counted from 0.
            materials.push_back(std::move(material));
        }
    object.AddComponent<MeshRenderer>()->SetSharedMaterials(std::move(materials));
}

// Adds the collider and sets the one field that all collider kinds share; T needs a SetIsTrigger
// method. The caller sets the shape through the returned pointer.
template <typename T>
T* AddCollider(SceneObject& object, const nlohmann::json& fields)
{
    T* collider = object.AddComponent<T>();
    collider->SetIsTrigger(fields.value("IsTrigger", false));
    return collider;
}

void ReadBoxCollider(Mod&, SceneObject& object, const nlohmann::json& fields)
{
    auto* box = AddCollider<BoxCollider>(object, fields);
    box->SetCenter(Vector3Or(fields, "Center", Vector3::zero()));
    // Without a "Size" the box is a unit cube.
    box->SetSize(Vector3Or(fields, "Size", Vector3(1, 1, 1)));
}

void ReadSphereCollider(Mod&, SceneObject& object, const nlohmann::json& fields)
{
    auto* sphere = AddCollider<SphereCollider>(object, fields);
    sphere->SetCenter(Vector3Or(fields, "Center", Vector3::zero()));
    sphere->SetRadius(fields.value("Radius", 0.5f));
}

void ReadCapsuleCollider(Mod&, SceneObject& object, const nlohmann::json& fields)
{
    const int32_t direction = fields.value("Direction", 1);
    // Checked before the collider is added, so a bad direction leaves no capsule behind on the
    // object.
    if (direction < 0 || direction > 2)
        throw std::runtime_error("\"Direction\" is 0, 1 or 2");
    auto* capsule = AddCollider<CapsuleCollider>(object, fields);
    capsule->SetCenter(Vector3Or(fields, "Center", Vector3::zero()));
    capsule->SetRadius(fields.value("Radius", 0.5f));
    capsule->SetHeight(fields.value("Height", 2.0f));
    capsule->SetDirection(direction);
}

void ReadMeshCollider(Mod&, SceneObject& object, const nlohmann::json& fields)
{
    const MeshFilter* filter = object.GetComponent<MeshFilter>();
    // The collider has no vertex fields of its own. The template must list the MeshFilter earlier,
    // or there is nothing to take the shape from.
    if (!filter || !filter->sharedMesh())
        throw std::runtime_error("a MeshCollider needs the object's MeshFilter before it");
    const Mesh& mesh = *filter->sharedMesh();
    std::vector<int32_t> indices;
    // Sub-meshes only divide the triangles by material, and all index the same vertices, so their
    // lists can be joined unchanged: {0, 1, 2} and {2, 3, 0} become {0, 1, 2, 2, 3, 0}.
    for (int32_t subMesh = 0; subMesh < mesh.subMeshCount(); ++subMesh)
        for (const int32_t index : mesh.GetTriangles(subMesh))
            indices.push_back(index);
    auto* collider = AddCollider<MeshCollider>(object, fields);
    collider->SetConvex(fields.value("Convex", false));
    collider->SetSharedMesh(std::make_shared<const CollisionMesh>(mesh.vertices(), std::move(indices)));
}

} // namespace

const std::map<std::string, ModTemplateReader::ComponentReader>& TemplateEngineReaders::Readers()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. A new component kind needs its reader function and an entry here; the key is the
    // name that templates use.
    static const std::map<std::string, ModTemplateReader::ComponentReader> readers = {
        {"MeshFilter", &ReadMeshFilter},         {"MeshRenderer", &ReadMeshRenderer},
        {"BoxCollider", &ReadBoxCollider},       {"SphereCollider", &ReadSphereCollider},
        {"CapsuleCollider", &ReadCapsuleCollider}, {"MeshCollider", &ReadMeshCollider},
    };
    return readers;
}

} // namespace km
