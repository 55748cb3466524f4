#pragma once

#include "engine/math/Vector2.h"

#include <cstdint>
#include <memory>
#include <string>

namespace km {

class Material;
class MeshFilter;
class ModTextureReplacement;
class SceneObject;
class Texture2D;
struct BillboardSummary;
struct MobileBillboardImportedTextures;

// Sprite materials made of replacement textures. A sidecar beside frame 0's
// picture ("renderMode", "emission", "scaleX"/"scaleY", "uvX"/"uvY"), or
// for a mobile sprite the archive's "{archive:000}.xml" in the images
// folder, tunes them. Frames are cached in the material reader's
// custom-sprite cache. Main thread only.
class BillboardReplacement
{
public:
    explicit BillboardReplacement(ModTextureReplacement& textures) : textures_(textures) {}

    // A static sprite's material, or null (summary untouched) when frame 0
    // of the record has no replacement.
    std::shared_ptr<Material> GetStaticBillboardMaterial(SceneObject& object, int32_t archive, int32_t record,
                                                         BillboardSummary& summary, Vector2& scale);
    // A mobile sprite's material, or null when record 0, frame 0 has no
    // replacement; classic frames fill records and frames not replaced.
    // Sets the quad's UVs to the whole texture when a filter is given.
    std::shared_ptr<Material> GetMobileBillboardMaterial(int32_t archive, MeshFilter* meshFilter,
                                                         MobileBillboardImportedTextures& imported);
    // Multiplies `size` by the sidecar's "scaleX" and "scaleY" of the record.
    void SetBillboardScale(int32_t archive, int32_t record, Vector2& size);

    // One frame's albedo and (when allowed) emission map, cached.
    bool LoadFromCacheOrImport(int32_t archive, int32_t record, int32_t frame, bool allowEmissionMap, bool readOnly,
                               std::shared_ptr<Texture2D>& albedo, std::shared_ptr<Texture2D>& emission);
    // A standard material for "Opaque", "Fade" or "Transparent"; the sprite
    // material for anything else (none, "Cutout", an unknown name).
    static std::shared_ptr<Material> MakeBillboardMaterial(const std::string& renderMode);
    static void ToggleEmission(Material& material, bool isEmissive);
    // The quad's UVs: (x, 1 - y), (1 - x, 1 - y), (x, y), (1 - x, y).
    static void SetUv(MeshFilter& meshFilter, float x, float y);

private:
    ModTextureReplacement& textures_;
};

} // namespace km
