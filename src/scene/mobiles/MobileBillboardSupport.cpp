/*
 * Holds the stateless helpers behind camera-facing mobile sprites: reading record sizes, choosing
 * a material, building the quad and finding the view direction. Sizes come either from the texture
 * archive or from replacement textures, and both go through the same scaling, so callers can use
 * them alike. LoadMaterial decides which kind of texture is drawn, and that in turn decides
 * whether SetAtlasUVs or SetWholeUVs fits. Each frame FaceCamera should run first, since the
 * camera position it returns is what ViewOrientation needs.
 */
#include "scene/mobiles/MobileBillboardSupport.h"

#include "classic_data/images/TextureFile.h"
#include "core/content/KorvanmereCore.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Transform.h"
#include "scene/mobiles/MobileServices.h"
#include "scene/readers/MaterialReader.h"
#include "scene/readers/TextureReplacement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

namespace km {

namespace {

// Turns a size in pixels into scene units, with the scale set for this archive and record applied
// to each axis.
Vector2 Scaled(const Vector2& size, int32_t archive, int32_t record)
{
    const Vector2 scale = MobileServices::ScaleOf(archive, record);
    return Vector2(size.x * scale.x, size.y * scale.y) * MobileBillboardSupport::sceneScale;
}

} // namespace

// Fills one size and one frame count per record. Both results are built aside and moved out at the
// end, so when false is returned the caller's vectors are unchanged.
bool MobileBillboardSupport::ReadRecordSizes(const std::string& vessa2Path, int32_t archive,
                                             std::vector<Vector2>& sizes, std::vector<int32_t>& frames)
{
    TextureFile file;
    const std::string path = (std::filesystem::path(vessa2Path) / TextureFile::IndexToFileName(archive)).string();
    if (vessa2Path.empty() || !file.Load(path, FileUsage::UseMemory, true))
        return false;
    const int32_t count = file.RecordCount();
    // A negative count is treated as no records; the loop below then does not run and both vectors
    // come out empty.
    std::vector<Vector2> newSizes(static_cast<size_t>(std::max(count, 0)));
    std::vector<int32_t> newFrames(newSizes.size());
    for (int32_t r = 0; r < count; ++r)
    {
        const KMSize size = file.GetSize(r);
        const KMSize scale = file.GetScale(r);
        // The file's scale is an addition in 256ths of the size, not a factor. A width of 64 with
        // scale 128 gives 64 + 32 = 96, with -64 it gives 64 - 16 = 48, and 0 leaves it as it is.
        // The added part is cut to whole pixels.
        const int32_t width = size.Width + static_cast<int32_t>(scale.Width / 256.0f * static_cast<float>(size.Width));
        const int32_t height =
            size.Height + static_cast<int32_t>(scale.Height / 256.0f * static_cast<float>(size.Height));
        newSizes[static_cast<size_t>(r)] =
            Scaled(Vector2(static_cast<float>(width), static_cast<float>(height)), archive, r);
        newFrames[static_cast<size_t>(r)] = file.GetFrameCount(r);
    }
    sizes = std::move(newSizes);
    frames = std::move(newFrames);
    return true;
}

void MobileBillboardSupport::SizesFromImported(int32_t archive, const MobileBillboardImportedTextures& imported,
                                               std::vector<Vector2>& sizes, std::vector<int32_t>& frames)
{
    sizes.clear();
    frames.clear();
    for (size_t r = 0; r < imported.Albedo.size(); ++r)
    {
        const auto& recordFrames = imported.Albedo[r];
        // The first frame stands for the whole record. A record without frames still gets an
        // entry, with size zero and count 0, so that indices keep matching the record numbers.
        const Texture2D* first = recordFrames.empty() ? nullptr : recordFrames.front().get();
        const Vector2 size = first ? Vector2(static_cast<float>(first->width()), static_cast<float>(first->height()))
                                   : Vector2();
        sizes.push_back(Scaled(size, archive, static_cast<int32_t>(r)));
        frames.push_back(static_cast<int32_t>(recordFrames.size()));
    }
}

// With replacement textures only imported is written, otherwise only rects and indices. The caller
// should reset imported beforehand and look at HasImportedTextures to know which of them belong to
// the returned material.
std::shared_ptr<Material> MobileBillboardSupport::LoadMaterial(KorvanmereCore& kmCore, int32_t archive,
                                                               MobileBillboardImportedTextures& imported,
                                                               std::vector<Rect>& rects,
                                                               std::vector<RecordIndex>& indices)
{
    MobileBillboardImportedTextures found;
    if (std::shared_ptr<Material> material = TextureReplacement::GetMobileBillboardMaterial(archive, nullptr, found))
    {
        imported = std::move(found);
        return material;
    }
    return kmCore.MaterialReader().GetMaterialAtlas(archive, 0, 4, 1024, rects, indices, 4, true, 0, false, true);
}

// Components already on the object are reused, so calling this again does not add a second pair.
void MobileBillboardSupport::TakeQuadComponents(SceneObject& object, Handle<MeshFilter>& filter,
                                                Handle<MeshRenderer>& renderer)
{
    filter = object.GetComponent<MeshFilter>();
    if (!filter)
        filter = object.AddComponent<MeshFilter>();
    renderer = object.GetComponent<MeshRenderer>();
    if (!renderer)
        renderer = object.AddComponent<MeshRenderer>();
}

// Null when no object carries the tag or the tagged one has no Camera.
Camera* MobileBillboardSupport::FindMainCamera()
{
    SceneObject* cameraObject = SceneObject::FindWithTag("MainCamera");
    return cameraObject ? cameraObject->GetComponent<Camera>() : nullptr;
}

std::shared_ptr<Mesh> MobileBillboardSupport::CreateQuad(const std::string& name)
{
    auto quad = std::make_shared<Mesh>();
    quad->SetName(name);
    // One unit wide and high and centred on the origin, so the sprite's local scale is directly
    // its size in scene units. The order is upper +x, upper -x, lower +x, lower -x, and
    // SetAtlasUVs relies on it.
    const std::array<Vector3, 4> vertices = {Vector3(0.5f, 0.5f, 0.0f), Vector3(-0.5f, 0.5f, 0.0f),
                                             Vector3(0.5f, -0.5f, 0.0f), Vector3(-0.5f, -0.5f, 0.0f)};
    // The four corners share one normal, halfway between up and forward, so light does not vary
    // across the sprite through its normals.
    const Vector3 normal = (Vector3::up() + Vector3::forward()).normalized();
    const std::array<Vector3, 4> normals = {normal, normal, normal, normal};
    // The two triangles share the edge between corners 1 and 2 and wind the same way; reversing
    // one would turn it away from the viewer.
    const std::array<int32_t, 6> triangles = {0, 1, 2, 3, 2, 1};
    quad->SetVertices(vertices);
    quad->SetNormals(normals);
    SetWholeUVs(*quad, false);
    quad->SetTriangles(triangles, 0);
    return quad;
}

// Turns the sprite against the camera's viewing direction rather than towards its position, so
// sprites at the edge of the picture stand parallel to those in the middle. Dropping the y part
// keeps them upright when the camera looks up or down.
Vector3 MobileBillboardSupport::FaceCamera(Transform& sprite, const Camera& camera)
{
    const Vector3 f = camera.transform().forward();
    const Vector3 facing(f.x, 0.0f, f.z);
    // A camera looking straight down gives no direction: keep the last one.
    if (facing.sqrMagnitude() > 1e-8f && std::isfinite(facing.sqrMagnitude()))
        sprite.SetRotation(Quaternion::LookRotation(-facing));
    return camera.transform().position();
}

// Turns a signed angle in degrees into a view index that counts against the angle. With eight
// views of 45 degrees, 90 gives n = 2 and view 6, -90 gives view 2, and both 180 and -180 give
// view 4. The second remainder brings a negative first one back into range.
int32_t MobileBillboardSupport::OrientationOfAngle(float angle)
{
    const auto n = static_cast<int32_t>(RoundToEven(angle / anglePerOrientation));
    return ((numberOrientations - n) % numberOrientations + numberOrientations) % numberOrientations;
}

// Compares the direction to the camera with the parent's forward, because the sprite's own
// rotation follows the camera. Heights are left out on both sides.
std::optional<int32_t> MobileBillboardSupport::ViewOrientation(const Transform& sprite, const Vector3& cameraPosition)
{
    const Transform* parent = sprite.parent();
    if (!parent)
        return std::nullopt;
    const Vector3 position = sprite.position();
    Vector3 d(cameraPosition.x - position.x, 0.0f, cameraPosition.z - position.z);
    // A camera directly above or below the sprite gives a zero vector; the angle then stays 0 and
    // the result is view 0.
    d = d.magnitude() < 0.00001f ? Vector3() : d.normalized();
    const Vector3 forward = parent->forward();
    const Vector3 f(forward.x, 0.0f, forward.z);
    float angle = 0.0f;
    const float lengths = d.magnitude() * f.magnitude();
    if (lengths >= 1e-15f)
    {
        // Rounding can push the quotient slightly past 1, for which acos would return NaN.
        const float cosine = std::clamp(Vector3::Dot(d, f) / lengths, -1.0f, 1.0f);
        angle = std::acos(cosine) * (180.0f / 3.14159265358979f);
    }
    // The arc cosine has no sign, so the cross product tells the sides apart. With the parent
    // facing +z, a camera towards +x gives -1, keeps +90 and leads to view 6; one towards -x gives
    // -90 and view 2.
    if (d.z * f.x - d.x * f.z >= 0.0f)
        angle = -angle;
    return OrientationOfAngle(angle);
}

void MobileBillboardSupport::SetAtlasUVs(Mesh& quad, const Rect& rect, bool mirrored)
{
    const float x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    // The +x corners get the left edge of the rect: FaceCamera turns the sprite against the
    // camera, so its +x side appears on the viewer's left. The mirrored set swaps left and right
    // and keeps the heights.
    const std::array<Vector2, 4> plain = {Vector2(x, y + h), Vector2(x + w, y + h), Vector2(x, y), Vector2(x + w, y)};
    const std::array<Vector2, 4> flipped = {Vector2(x + w, y + h), Vector2(x, y + h), Vector2(x + w, y),
                                            Vector2(x, y)};
    quad.SetUVs(mirrored ? flipped : plain);
}

void MobileBillboardSupport::SetWholeUVs(Mesh& quad, bool mirrored)
{
    // A single image is treated as an atlas with one rect over the full texture, so mirroring
    // works the same for both kinds.
    SetAtlasUVs(quad, Rect(0.0f, 0.0f, 1.0f, 1.0f), mirrored);
}

} // namespace km
