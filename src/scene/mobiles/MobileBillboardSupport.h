#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"
#include "scene/mobiles/MobileBillboardImportedTextures.h"
#include "scene/readers/RecordIndex.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km {

class Camera;
class KorvanmereCore;
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class SceneObject;
class Transform;

// What the enemy and townsperson sprites share: the sizes of an archive's
// records, their material, the quad they draw on, the camera-facing turn,
// the view direction and the frame's texture coordinates.
struct MobileBillboardSupport
{
    static constexpr int32_t numberOrientations = 8;
    static constexpr float anglePerOrientation = 45.0f;
    static constexpr float sceneScale = 0.025f;

    // Each record's size in scene units (grown by its classic scale and the
    // replacement scale) and frame count; false, leaving both as they were,
    // when the archive cannot be opened.
    static bool ReadRecordSizes(const std::string& vessa2Path, int32_t archive, std::vector<Vector2>& sizes,
                                std::vector<int32_t>& frames);
    // Sizes and frame counts from replacement textures: the first frame's
    // size per record, the replacement scale, the number of frames.
    static void SizesFromImported(int32_t archive, const MobileBillboardImportedTextures& imported,
                                  std::vector<Vector2>& sizes, std::vector<int32_t>& frames);
    // The replacement material of the archive (filling `imported`), else
    // its sprite atlas (filling the rectangles and indices); null when
    // neither can be made.
    static std::shared_ptr<Material> LoadMaterial(KorvanmereCore& kmCore, int32_t archive,
                                                  MobileBillboardImportedTextures& imported, std::vector<Rect>& rects,
                                                  std::vector<RecordIndex>& indices);
    // The sprite object's mesh filter and renderer, added when missing.
    static void TakeQuadComponents(SceneObject& object, Handle<MeshFilter>& filter, Handle<MeshRenderer>& renderer);
    // The camera of the object tagged "MainCamera", or null.
    static Camera* FindMainCamera();

    // The unit quad the sprites scale to each record's size.
    static std::shared_ptr<Mesh> CreateQuad(const std::string& name);

    // Turns the sprite about the vertical axis so that it faces the camera;
    // returns the camera's position.
    static Vector3 FaceCamera(Transform& sprite, const Camera& camera);
    // The view direction (0 front ... 4 back) in which the camera sees the
    // sprite's parent; none without a parent.
    static std::optional<int32_t> ViewOrientation(const Transform& sprite, const Vector3& cameraPosition);
    // The orientation of an angle (degrees) between the parent's facing
    // and the direction to the camera.
    static int32_t OrientationOfAngle(float angle);

    // Texture coordinates of an atlas rectangle, or of a whole texture.
    static void SetAtlasUVs(Mesh& quad, const Rect& rect, bool mirrored);
    static void SetWholeUVs(Mesh& quad, bool mirrored);
};

} // namespace km
