/*
 * Turns models from the mesh reader into scene objects: a single model by ID, a merged set from a
 * combiner, or a new model put on an object that already exists. One reader call yields the mesh,
 * its materials, its texture keys and an animation flag, and the two creating methods hand these
 * to ShowMesh, which spreads them over the object's components. Collision comes as a separate mesh
 * and depends on the core's Option_AddMeshColliders. The two material helpers at the end turn the
 * reader's cached materials into frame animations and into the list that a renderer takes.
 */
#include "scene/factory/SceneObjectHelper.h"

#include "core/content/KorvanmereCore.h"
#include "engine/physics/colliders/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "scene/factory/KorvanmereMesh.h"
#include "scene/readers/AnimatedMaterial.h"
#include "scene/readers/MaterialReader.h"
#include "scene/readers/MeshReader.h"
#include "scene/readers/ModelCombiner.h"

namespace km {

namespace {

// Reuses a component that is already there, so that an existing object passed in for a new model
// does not end up with two of a kind.
template <typename T>
T* GetOrAdd(SceneObject& object)
{
    if (T* existing = object.GetComponent<T>())
        return existing;
    return object.AddComponent<T>();
}

// Mesh, materials and texture keys of a model or merged model on its object.
void ShowMesh(SceneObject& object, KorvanmereMesh& korvanmereMesh, std::shared_ptr<Mesh> mesh,
              const std::vector<CachedMaterial>& materials, const std::vector<int32_t>& keys, bool hasAnimations)
{
    // Stands before the mesh test, so animations are set up even when the reader returned no mesh.
    if (hasAnimations)
        SceneObjectHelper::AssignAnimatedMaterialComponent(materials, object);
    // Without a mesh the filter, the renderer and the texture keys stay as they were.
    if (!mesh)
        return;
    GetOrAdd<MeshFilter>(object)->SetSharedMesh(std::move(mesh));
    GetOrAdd<MeshRenderer>(object)->SetSharedMaterials(SceneObjectHelper::GetMaterialArray(materials));
    korvanmereMesh.SetDefaultTextures(keys);
}

} // namespace

// Without useExistingObject a new object is made under the parent. An existing one is renamed and
// reused, and moves only when a parent is given, so a null parent leaves it where it is.
SceneObject* SceneObjectHelper::CreateKorvanmereMeshSceneObject(uint32_t modelID, Transform* parent,
                                                                bool makeStatic, SceneObject* useExistingObject,
                                                                bool ignoreCollider, bool convexCollider)
{
    SceneObject* object = useExistingObject ? useExistingObject : SceneObject::Create(GetGoModelName(modelID), parent);
    if (useExistingObject && parent)
        object->transform().SetParent(parent);
    object->SetName(GetGoModelName(modelID));

    KorvanmereCore* root = KorvanmereCore::Instance();
    KorvanmereMesh* korvanmereMesh = GetOrAdd<KorvanmereMesh>(*object);
    // Filter and renderer are ensured here because ShowMesh returns before adding them when there
    // is no mesh.
    GetOrAdd<MeshFilter>(*object);
    GetOrAdd<MeshRenderer>(*object);

    MeshReader& reader = root->MeshReader();
    std::vector<CachedMaterial> materials;
    std::vector<int32_t> keys;
    bool hasAnimations = false;
    std::shared_ptr<Mesh> mesh =
        reader.GetSharedMesh(root, modelID, materials, keys, hasAnimations, reader.AddMeshTangents);
    ShowMesh(*object, *korvanmereMesh, std::move(mesh), materials, keys, hasAnimations);

    if (root->Option_AddMeshColliders && !ignoreCollider)
    {
        // The collision mesh is looked up by model ID, independent of the mesh shown, so the
        // collider is filled even if no mesh was shown.
        MeshCollider* collider = GetOrAdd<MeshCollider>(*object);
        collider->SetSharedMesh(reader.GetSharedCollisionMesh(modelID));
        collider->SetConvex(convexCollider);
    }
    if (makeStatic)
        object->SetTag(TagStaticGeometry);
    return object;
}

// Swaps the model in place and adds no components: what the object lacks stays lacking.
void SceneObjectHelper::ChangeKorvanmereMeshSceneObject(KorvanmereMesh& korvanmereMesh, uint32_t modelID)
{
    KorvanmereCore* root = KorvanmereCore::Instance();
    MeshReader& reader = root->MeshReader();
    std::vector<CachedMaterial> materials;
    std::vector<int32_t> keys;
    bool hasAnimations = false;
    std::shared_ptr<Mesh> mesh =
        reader.GetSharedMesh(root, modelID, materials, keys, hasAnimations, reader.AddMeshTangents);
    SceneObject& object = korvanmereMesh.sceneObject();
    MeshFilter* filter = object.GetComponent<MeshFilter>();
    MeshRenderer* renderer = object.GetComponent<MeshRenderer>();
    // Mesh and materials change together or not at all, so a new mesh is not drawn with the old
    // model's materials.
    if (mesh && filter && renderer)
    {
        filter->SetSharedMesh(mesh);
        renderer->SetSharedMaterials(GetMaterialArray(materials));
    }
    // Whether the object collides was settled when it was made; the option is not asked again, and
    // a collider that exists follows the new model.
    if (MeshCollider* collider = object.GetComponent<MeshCollider>())
        collider->SetSharedMesh(reader.GetSharedCollisionMesh(modelID));
    object.SetName(GetGoModelName(modelID));
}

// Merges what the combiner holds into one object. The name comes from the caller, since a merged
// mesh has no model ID to derive it from.
SceneObject* SceneObjectHelper::CreateCombinedMeshSceneObject(const ModelCombiner& combiner, const std::string& name,
                                                              Transform* parent, bool makeStatic)
{
    SceneObject* object = SceneObject::Create(name, parent);
    KorvanmereMesh* korvanmereMesh = object->AddComponent<KorvanmereMesh>();
    KorvanmereCore* root = KorvanmereCore::Instance();
    MeshReader& reader = root->MeshReader();
    std::vector<CachedMaterial> materials;
    std::vector<int32_t> keys;
    bool hasAnimations = false;
    std::shared_ptr<Mesh> mesh =
        reader.GetCombinedMesh(root, combiner, materials, keys, hasAnimations, reader.AddMeshTangents);
    // Must be built before ShowMesh, which takes the mesh by move and leaves this pointer null.
    std::shared_ptr<const CollisionMesh> collisionMesh;
    if (mesh && root->Option_AddMeshColliders)
        collisionMesh = MeshReader::MakeCollisionMesh(*mesh);
    ShowMesh(*object, *korvanmereMesh, std::move(mesh), materials, keys, hasAnimations);
    if (root->Option_AddMeshColliders)
        object->AddComponent<MeshCollider>()->SetSharedMesh(std::move(collisionMesh));
    if (makeStatic)
        object->SetTag(TagStaticGeometry);
    return object;
}

// Adds one AnimatedMaterial for each cached material with two or more frames, so one object can
// carry several.
void SceneObjectHelper::AssignAnimatedMaterialComponent(std::span<const CachedMaterial> cachedMaterials,
                                                        SceneObject& object)
{
    MaterialReader& reader = KorvanmereCore::Instance()->MaterialReader();
    for (const CachedMaterial& cached : cachedMaterials)
    {
        if (cached.singleFrameCount <= 1)
            continue;
        int32_t archive = 0, record = 0, frame = 0;
        // The key gives back archive and record. The decoded frame is not used, as the loop
        // fetches the frames from 0 up: a count of 4 fills slots 0 to 3.
        MaterialReader::ReverseTextureKey(cached.key, archive, record, frame, cached.keyGroup);
        auto* animation = object.AddComponent<AnimatedMaterial>();
        animation->AnimationFrames.resize(static_cast<size_t>(cached.singleFrameCount));
        for (int32_t f = 0; f < cached.singleFrameCount; ++f)
            reader.GetCachedMaterial(archive, record, f, animation->AnimationFrames[static_cast<size_t>(f)], -1);
        animation->TargetMaterial = cached.material;
        // A rate of zero or less leaves the component's own default speed.
        if (cached.framesPerSecond > 0)
            animation->FramesPerSecond = static_cast<float>(cached.framesPerSecond);
    }
}

// Keeps the order and any repeats of the cached list, so entry i of the result belongs to cached
// material i.
std::vector<std::shared_ptr<Material>> SceneObjectHelper::GetMaterialArray(
    std::span<const CachedMaterial> cachedMaterials)
{
    std::vector<std::shared_ptr<Material>> materials;
    materials.reserve(cachedMaterials.size());
    for (const CachedMaterial& cached : cachedMaterials)
        materials.push_back(cached.material);
    return materials;
}

} // namespace km
