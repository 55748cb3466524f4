#pragma once

#include "scene/readers/GetTextureResults.h"
#include "scene/readers/ITextureReplacement.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km {

// The readers' entry to texture and material replacement: each call goes to
// the registered ITextureReplacement. With none registered every import and
// loose-file test answers false and CustomizeMaterial does nothing. The
// pure helpers (IsLinearTextureMap, FileNameToArchive) and the ones built
// only on the readers (MakeResults, AssignFiltermode) work without one.
class TextureReplacement
{
public:
    static void Register(std::shared_ptr<ITextureReplacement> replacement);
    // The registered replacement, or nullptr.
    static ITextureReplacement* Current();
    // Unregisters (used between tests).
    static void Reset();

    // False at once, asking nothing, for TextureImport::None.
    static bool TryImportTexture(int32_t archive, int32_t record, int32_t frame, TextureMap textureMap,
                                 TextureImport textureImport, bool readOnly, std::shared_ptr<Texture2D>& tex);
    static bool TryImportTexture(int32_t archive, int32_t record, int32_t frame, std::shared_ptr<Texture2D>& tex);
    static bool TryImportTexture(int32_t archive, int32_t record, std::vector<std::shared_ptr<Texture2D>>& frames);
    static bool TryImportImage(const std::string& name, bool readOnly, std::shared_ptr<Texture2D>& tex);
    static bool TryImportTexture(const std::string& name, bool readOnly, std::shared_ptr<Texture2D>& tex);
    static bool TryImportCifRci(const std::string& name, int32_t record, int32_t frame, bool readOnly,
                                std::shared_ptr<Texture2D>& tex);
    // The size a replacement declares for itself; false (size untouched) when none does.
    static bool TryGetSize(const std::string& name, Vector2& size);
    // The layout size of an interface picture; with nothing registered the
    // texture's own size (the classic picture's, since nothing replaces it).
    static Vector2 GetSize(const Texture2D& texture, const std::string& name, bool allowXml = true);
    static Vector2 GetSize(const Texture2D& texture, const std::string& name, int32_t record, int32_t frame);
    static bool TryImportTextureArray(int32_t archive, int32_t depth, TextureMap textureMap,
                                      std::optional<Color> fallbackColor, std::shared_ptr<TextureArray>& array);
    static bool TextureExistsAmongLooseFiles(int32_t archive, int32_t record, int32_t frame, TextureMap textureMap);
    static bool TryImportMaterial(int32_t archive, int32_t record, int32_t frame, std::shared_ptr<Material>& material);
    static void CustomizeMaterial(int32_t archive, int32_t record, int32_t frame, Material& material);
    // Null, with the scale (1, 1), when nothing is registered.
    static std::shared_ptr<Material> GetStaticBillboardMaterial(SceneObject& object, int32_t archive, int32_t record,
                                                                BillboardSummary& summary, Vector2& scale);
    // Null (imported untouched) when nothing is registered.
    static std::shared_ptr<Material> GetMobileBillboardMaterial(int32_t archive, MeshFilter* meshFilter,
                                                                MobileBillboardImportedTextures& imported);
    // The size stays when nothing is registered.
    static void SetBillboardScale(int32_t archive, int32_t record, Vector2& size);

    // True for Normal, Height and MetallicGloss: maps read in linear colour space.
    static bool IsLinearTextureMap(TextureMap textureMap);
    // The number after the first eight characters of an archive's file name
    // ("TEXTURE.012" gives 12); -1 when none follows.
    static int32_t FileNameToArchive(const std::string& filename);

    // The texture set of a mod material: its "_MainTex", "_BumpMap" and
    // "_EmissionMap" (null where the shader lacks the property or the
    // value is no 2D texture), the whole texture as singleRect, isWindow of
    // the climate rules, isEmissive when the shader has "_EmissionMap", and
    // the archive opened read-only from the texture reader's data folder
    // (null without a ready material reader or when it cannot be loaded).
    static GetTextureResults MakeResults(const Material& material, int32_t archive, int32_t record);
    // Sets the material reader's MainFilterMode on every texture of the
    // material among the properties of MaterialReader::Uniforms::Textures
    // that its shader has.
    static void AssignFiltermode(Material& material);
};

} // namespace km
