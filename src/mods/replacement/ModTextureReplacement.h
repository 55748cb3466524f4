#pragma once

#include "mods/replacement/BillboardReplacement.h"
#include "mods/replacement/LooseTextureIndex.h"
#include "mods/replacement/XMLManager.h"
#include "scene/readers/DyeColors.h"
#include "scene/readers/ITextureReplacement.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace km {

class Button;
class KorvanmereCoreItem;
struct ImageData;
struct Rect;

// The readers' texture replacement: loose PNG files of the "Textures"
// folders under the read-only assets (listed once, at construction) win
// over the enabled mods' textures (last mod first). Everything looked up by
// archive, record, image or name answers "nothing" while the setting
// AssetInjection is off; the imports by explicit path work regardless.
// Keeps no cache: every import reads again. Main thread only.
class ModTextureReplacement : public ITextureReplacement
{
public:
    explicit ModTextureReplacement(const std::filesystem::path& streamingAssets);
    ModTextureReplacement(const ModTextureReplacement&) = delete;
    ModTextureReplacement& operator=(const ModTextureReplacement&) = delete;

    const LooseTextureIndex& Index() const { return index_; }
    void RescanLooseFiles() { index_.Rescan(); }

    // --- ITextureReplacement ---
    bool TryImportTexture(int32_t archive, int32_t record, int32_t frame, TextureMap textureMap,
                          TextureImport textureImport, bool readOnly, std::shared_ptr<Texture2D>& tex) override;
    bool TryImportTexture(int32_t archive, int32_t record, int32_t frame, std::shared_ptr<Texture2D>& tex) override;
    bool TryImportTexture(int32_t archive, int32_t record, std::vector<std::shared_ptr<Texture2D>>& frames) override;
    bool TryImportImage(const std::string& name, bool readOnly, std::shared_ptr<Texture2D>& tex) override;
    bool TryImportTexture(const std::string& name, bool readOnly, std::shared_ptr<Texture2D>& tex) override;
    bool TryImportCifRci(const std::string& name, int32_t record, int32_t frame, bool readOnly,
                         std::shared_ptr<Texture2D>& tex) override;
    bool TryGetSize(const std::string& name, Vector2& size) override;
    Vector2 GetSize(const Texture2D& texture, const std::string& name, bool allowXml) override;
    Vector2 GetSize(const Texture2D& texture, const std::string& name, int32_t record, int32_t frame) override;
    bool TryImportTextureArray(int32_t archive, int32_t depth, TextureMap textureMap,
                               std::optional<Color> fallbackColor, std::shared_ptr<TextureArray>& array) override;
    bool TextureExistsAmongLooseFiles(int32_t archive, int32_t record, int32_t frame, TextureMap textureMap) override;
    bool TryImportMaterial(int32_t archive, int32_t record, int32_t frame, std::shared_ptr<Material>& material) override;
    void CustomizeMaterial(int32_t archive, int32_t record, int32_t frame, Material& material) override;
    std::shared_ptr<Material> GetStaticBillboardMaterial(SceneObject& object, int32_t archive, int32_t record,
                                                         BillboardSummary& summary, Vector2& scale) override;
    std::shared_ptr<Material> GetMobileBillboardMaterial(int32_t archive, MeshFilter* meshFilter,
                                                         MobileBillboardImportedTextures& imported) override;
    void SetBillboardScale(int32_t archive, int32_t record, Vector2& size) override;

    // --- further imports ---
    // A dyed record: colour data whatever the map.
    bool TryImportTexture(int32_t archive, int32_t record, int32_t frame, DyeColors dye, TextureMap textureMap,
                          bool readOnly, std::shared_ptr<Texture2D>& tex);
    bool TryImportCifRci(const std::string& name, int32_t record, int32_t frame, MetalTypes metalType, bool readOnly,
                         std::shared_ptr<Texture2D>& tex);
    // The loose file of a record only, with mipmaps.
    bool TryImportTextureFromLooseFiles(int32_t archive, int32_t record, int32_t frame, TextureMap textureMap,
                                        bool readOnly, std::shared_ptr<Texture2D>& tex);
    // By path, whatever AssetInjection says and never from mods; a path that
    // is not rooted is taken under the "Textures" folder.
    bool TryImportTextureFromDisk(const std::filesystem::path& path, bool mipMaps, bool isLinear, bool readOnly,
                                  std::shared_ptr<Texture2D>& tex);

    // --- interface pictures ---
    // The legacy dressing of a button: the texture of that name (loose, then
    // mods) as its background with the GUI filter mode; its sidecar's
    // "customtext" "true" colours the label from "r", "g", "b", "a" (each
    // missing one kept), "notext" empties it. False without the texture.
    bool TryCustomizeButton(Button& button, const std::string& colorName);
    static void LogLegacyUICustomizationMessage(const std::string& textureName);
    // A replaced paper-doll picture's "rect" from its sidecar (named for the
    // item's dye, Chain without an item), scaled to `paperdollScale`;
    // `rect` stays without one or while AssetInjection is off.
    void OverridePaperdollItemRect(const KorvanmereCoreItem* item, const ImageData& imageData, float paperdollScale,
                                   Rect& rect) const;
    // The folder and name of a picture's sidecar by its image type; false
    // for types that have none (CFA, BSS, GFX, none).
    bool MakeName(const ImageData& imageData, DyeColors dye, std::filesystem::path& folder, std::string& name) const;

    // The sidecar of `name` in `folder` (loose, then mods when `askMods`);
    // a malformed one is logged with its file and counts as absent.
    std::optional<XMLManager> ReadSidecar(const std::filesystem::path& folder, const std::string& name,
                                          bool askMods = true) const;

    static bool AssetInjection();

private:
    // Loose file folder/name (".png" added), then a mod texture of that name.
    bool Import(const std::filesystem::path& folder, const std::string& name, bool isLinear, bool readOnly,
                std::shared_ptr<Texture2D>& tex) const;
    bool ImportLoose(const std::filesystem::path& folder, const std::string& name, bool mipMaps, bool isLinear,
                     bool readOnly, std::shared_ptr<Texture2D>& tex) const;
    bool MakeArrayFromTextures(int32_t archive, int32_t depth, TextureMap textureMap,
                               std::optional<Color> fallbackColor, std::shared_ptr<TextureArray>& array);

    LooseTextureIndex index_;
    BillboardReplacement billboards_{*this};
};

} // namespace km
