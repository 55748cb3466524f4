#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "scene/readers/MaterialReader.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace km {

class Material;
class Texture2D;

// Packs ready textures of any mix of archives into one atlas with a sprite
// material named "SuperAtlas Material", and answers where each (archive,
// record, frame) landed. Items accumulate until Clear; every Rebuild makes
// a new atlas and material of all items. Main thread only.
class TextureAtlasBuilder
{
public:
    struct TextureItem
    {
        int32_t key = 0;
        int32_t archive = 0;
        int32_t record = 0;
        int32_t frame = 0;
        int32_t frameCount = 0;
        Vector2 size;
        Vector2 scale;
        std::shared_ptr<Texture2D> texture;
    };

    struct AtlasItem
    {
        int32_t key = -1; // -1: not found
        Rect rect;        // in atlas texture coordinates
        TextureItem textureItem;
    };

    TextureAtlasBuilder() = default;

    // Adds an item under its key; throws std::invalid_argument when the key
    // was added already.
    void AddTextureItem(std::shared_ptr<Texture2D> texture, int32_t archive, int32_t record, int32_t frame,
                        int32_t frameCount, Vector2 size, Vector2 scale);
    // Packs every item, in the order added, into a new atlas of MaxAtlasDim
    // square, pulls each rectangle in by `borderSize` pixels and makes the
    // cut-out sprite material. A MaxAtlasDim outside 1 to 16384, or items
    // that leave a rectangle without pixels once pulled in, make no atlas
    // (logged): no texture, no material and no placed items.
    void Rebuild(int32_t borderSize = 0);
    // The placed item, or one with key -1.
    AtlasItem GetAtlasItem(int32_t archive, int32_t record, int32_t frame = 0) const;
    AtlasItem GetAtlasItem(int32_t key) const;
    // frameCount of the item of (archive, record, frame 0); 0 when absent.
    int32_t GetFrameCount(int32_t archive, int32_t record) const;
    const std::shared_ptr<Texture2D>& AtlasTexture() const { return atlasTexture; }
    // The material, made (cut-out) on first use.
    const std::shared_ptr<Material>& AtlasMaterial();
    // Makes and stores the atlas material: a sprite material for Cutout,
    // else a default one, with the atlas in the material reader's filter.
    std::shared_ptr<Material> GetMaterial(MaterialReader::CustomBlendMode blendMode);
    // Forgets every item, the atlas and the material.
    void Clear();

    int32_t MaxAtlasDim() const { return maxAtlasDim; }
    void SetMaxAtlasDim(int32_t value) { maxAtlasDim = value; }
    bool MipMaps() const { return mipMaps; }
    void SetMipMaps(bool value) { mipMaps = value; }
    int32_t Padding() const { return padding; }
    void SetPadding(int32_t value) { padding = value; }

    // archive << 16 | (record & 0xFF) << 8 | (frame & 0xFF).
    static int32_t MakeTextureKey(int32_t archive, int32_t record, int32_t frame);
    static void ReverseTextureKey(int32_t key, int32_t& archive, int32_t& record, int32_t& frame);

private:
    std::unordered_map<int32_t, TextureItem> textureItems;
    std::vector<int32_t> itemOrder; // keys in the order added
    std::unordered_map<int32_t, AtlasItem> atlasItems;
    std::shared_ptr<Texture2D> atlasTexture;
    std::shared_ptr<Material> atlasMaterial;
    int32_t maxAtlasDim = 2048;
    bool mipMaps = true;
    int32_t padding = 4;
    bool stayReadable = false;
};

} // namespace km
