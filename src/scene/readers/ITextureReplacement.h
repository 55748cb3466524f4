#pragma once

#include "engine/math/Color.h"
#include "scene/readers/TextureMaps.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace km {

class Material;
class MeshFilter;
class SceneObject;
class Texture2D;
struct BillboardSummary;
struct MobileBillboardImportedTextures;
struct Vector2;
class TextureArray;

// What the mod system offers the readers: loose-file and mod replacements of
// classic textures, images and materials. The mod system registers one with
// TextureReplacement::Register; every method here answers "nothing" unless
// overridden, so an implementation overrides what it supports.
class ITextureReplacement
{
public:
    virtual ~ITextureReplacement() = default;

    // A replacement of one map of (archive, record, frame) from the places
    // `textureImport` allows (never None: that is answered before asking).
    // Loose files are named "{0:000}_{1}-{2}" (archive, record, frame), with
    // "_" and the map's name behind it for maps other than Albedo.
    virtual bool TryImportTexture(int32_t archive, int32_t record, int32_t frame, TextureMap textureMap,
                                  TextureImport textureImport, bool readOnly, std::shared_ptr<Texture2D>& tex);
    // The albedo replacement from a loose file or a mod asset.
    virtual bool TryImportTexture(int32_t archive, int32_t record, int32_t frame, std::shared_ptr<Texture2D>& tex);
    // The replacements of frames 0, 1, 2 ... of a record, as long as each
    // next one exists; false when frame 0 has none.
    virtual bool TryImportTexture(int32_t archive, int32_t record, std::vector<std::shared_ptr<Texture2D>>& frames);
    // A replacement of an image file by its name.
    virtual bool TryImportImage(const std::string& name, bool readOnly, std::shared_ptr<Texture2D>& tex);
    // A replacement texture of a fixed name (the sky's "SKY16_0-5.DAT" and
    // the like), a loose file of the textures folder first, then a mod asset.
    virtual bool TryImportTexture(const std::string& name, bool readOnly, std::shared_ptr<Texture2D>& tex);
    // A replacement of a record and frame of a CIF or RCI file, named
    // "{0}_{1}-{2}" (file name, record, frame).
    virtual bool TryImportCifRci(const std::string& name, int32_t record, int32_t frame, bool readOnly,
                                 std::shared_ptr<Texture2D>& tex);
    // The size a replacement picture of that name declares for its layout.
    virtual bool TryGetSize(const std::string& name, Vector2& size);
    // The size at which an interface picture is laid out: the classic
    // picture's size (the records of an RCI file share one), so a larger
    // replacement keeps the classic layout; `texture` is the picture in use.
    virtual Vector2 GetSize(const Texture2D& texture, const std::string& name, bool allowXml);
    virtual Vector2 GetSize(const Texture2D& texture, const std::string& name, int32_t record, int32_t frame);
    // A texture array of an archive with exactly `depth` layers.
    virtual bool TryImportTextureArray(int32_t archive, int32_t depth, TextureMap textureMap,
                                       std::optional<Color> fallbackColor, std::shared_ptr<TextureArray>& array);
    // Whether the textures folder holds a loose PNG of the texture's map.
    virtual bool TextureExistsAmongLooseFiles(int32_t archive, int32_t record, int32_t frame, TextureMap textureMap);
    // A mod material named "{0:000}_{1}-{2}".
    virtual bool TryImportMaterial(int32_t archive, int32_t record, int32_t frame, std::shared_ptr<Material>& material);
    // Adds loose-file extras (metallic-gloss and height maps, metallic and
    // smoothness values) to a material the reader built.
    virtual void CustomizeMaterial(int32_t archive, int32_t record, int32_t frame, Material& material);
    // A sprite material of a record built from replacement textures (every
    // frame, emission maps too) for the sprite on `object`; fills
    // summary.ImportedTextures and gives the replacement's scale of the
    // classic size. Null when the record has no replacement.
    virtual std::shared_ptr<Material> GetStaticBillboardMaterial(SceneObject& object, int32_t archive, int32_t record,
                                                                 BillboardSummary& summary, Vector2& scale);
    // A mobile sprite's material built from replacement textures of every
    // record and frame of the archive (classic frames where one is missing),
    // filling `imported`; sets the quad's UVs when a filter is given. Null
    // when record 0, frame 0 has no replacement.
    virtual std::shared_ptr<Material> GetMobileBillboardMaterial(int32_t archive, MeshFilter* meshFilter,
                                                                 MobileBillboardImportedTextures& imported);
    // Multiplies a sprite record's size by its replacement's scale.
    virtual void SetBillboardScale(int32_t archive, int32_t record, Vector2& size);
};

} // namespace km
