/*
 * Collects textures under packed integer keys, then lays them all out in one atlas and records the
 * rectangle of each. Items are held in a map for lookup and in a separate key list, because the
 * map has no order and rectangles are matched to items by position. Rebuild reads both, replaces
 * the atlas and the placed items, and makes the material. GetAtlasItem reads the placed items
 * alone, so an item added since the last rebuild is not found until the next one.
 */
#include "scene/readers/TextureAtlasBuilder.h"

#include "core/content/KorvanmereCore.h"
#include "engine/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RectPacker.h"
#include "engine/render/Texture2D.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace km {

void TextureAtlasBuilder::AddTextureItem(std::shared_ptr<Texture2D> texture, int32_t archive, int32_t record,
                                         int32_t frame, int32_t frameCount, Vector2 size, Vector2 scale)
{
    const int32_t key = MakeTextureKey(archive, record, frame);
    // Tested before anything is stored, so a refused key leaves the map and the order list in
    // step.
    if (textureItems.contains(key))
        throw std::invalid_argument(fmt::format("An item with the same key has already been added. Key: {0}", key));
    textureItems.emplace(key, TextureItem{key, archive, record, frame, frameCount, size, scale, std::move(texture)});
    itemOrder.push_back(key);
}

void TextureAtlasBuilder::Rebuild(int32_t borderSize)
{
    // A refused atlas leaves nothing behind: no texture, no placed items.
    const auto refuse = [this](const std::string& reason) {
        Log::Error("TextureAtlasBuilder: " + reason + "; no atlas is made.");
        atlasTexture.reset();
        atlasMaterial.reset();
        atlasItems.clear();
    };
    if (maxAtlasDim < 1 || maxAtlasDim > Texture::MaxSide)
    {
        refuse(fmt::format("an atlas of {0} pixels a side cannot be made (1 to {1})", maxAtlasDim, Texture::MaxSide));
        return;
    }
    std::vector<std::shared_ptr<Texture2D>> textures;
    textures.reserve(itemOrder.size());
    for (int32_t key : itemOrder)
        textures.push_back(textureItems.at(key).texture);

    atlasTexture = stayReadable ? std::make_shared<Texture2D>(maxAtlasDim, maxAtlasDim, TextureFormat::ARGB32, mipMaps)
                                : Texture2D::DeviceOnly(maxAtlasDim, maxAtlasDim, TextureFormat::ARGB32, mipMaps);
    std::vector<Rect> rects = RectPacker::PackTextures(*atlasTexture, textures, padding, maxAtlasDim, !stayReadable);
    if (borderSize > 0)
    {
        // The border becomes a fraction of the atlas: 16 pixels of 2048 are 0.0078125, taken off
        // at both ends, so a width loses twice that.
        const float dx = static_cast<float>(borderSize) / static_cast<float>(atlasTexture->width());
        const float dy = static_cast<float>(borderSize) / static_cast<float>(atlasTexture->height());
        for (Rect& rect : rects)
            rect = Rect(rect.x + dx, rect.y + dy, rect.width - 2 * dx, rect.height - 2 * dy);
    }
    // A 32 pixel rectangle with a border of 16 is left with width 0, and one such rectangle
    // refuses the whole atlas.
    if (std::any_of(rects.begin(), rects.end(), [](const Rect& r) { return r.width <= 0.0f || r.height <= 0.0f; }))
    {
        refuse(fmt::format("{0} textures with a border of {1} do not fit an atlas of {2} pixels", itemOrder.size(),
                           borderSize, maxAtlasDim));
        return;
    }

    atlasItems.clear();
    for (size_t i = 0; i < itemOrder.size(); ++i)
    {
        const TextureItem& item = textureItems.at(itemOrder[i]);
        // rects[i] belongs to itemOrder[i] because the textures were gathered in that same order
        // above.
        atlasItems.emplace(item.key, AtlasItem{item.key, rects[i], item});
    }
    // Runs after the new atlas is in place, since the material takes whatever atlasTexture holds
    // at this moment.
    GetMaterial(MaterialReader::CustomBlendMode::Cutout);
}

TextureAtlasBuilder::AtlasItem TextureAtlasBuilder::GetAtlasItem(int32_t archive, int32_t record, int32_t frame) const
{
    return GetAtlasItem(MakeTextureKey(archive, record, frame));
}

TextureAtlasBuilder::AtlasItem TextureAtlasBuilder::GetAtlasItem(int32_t key) const
{
    const auto it = atlasItems.find(key);
    return it == atlasItems.end() ? AtlasItem() : it->second;
}

int32_t TextureAtlasBuilder::GetFrameCount(int32_t archive, int32_t record) const
{
    const auto it = textureItems.find(MakeTextureKey(archive, record, 0));
    // The count is read from frame 0, so a record added without its frame 0 reports 0 frames.
    return it == textureItems.end() ? 0 : it->second.frameCount;
}

const std::shared_ptr<Material>& TextureAtlasBuilder::AtlasMaterial()
{
    if (!atlasMaterial)
        GetMaterial(MaterialReader::CustomBlendMode::Cutout);
    return atlasMaterial;
}

std::shared_ptr<Material> TextureAtlasBuilder::GetMaterial(MaterialReader::CustomBlendMode blendMode)
{
    std::shared_ptr<Material> material = blendMode == MaterialReader::CustomBlendMode::Cutout
                                             ? MaterialReader::CreateBillboardMaterial()
                                             : MaterialReader::CreateDefaultMaterial();
    material->SetName("SuperAtlas Material");
    // Without an atlas the material is still made and stored, only with no main texture set.
    if (atlasTexture)
    {
        atlasTexture->SetFilterMode(KorvanmereCore::Instance()->MaterialReader().MainFilterMode);
        material->Set(MaterialReader::Uniforms::MainTex, std::shared_ptr<Texture>(atlasTexture));
    }
    atlasMaterial = material;
    return material;
}

void TextureAtlasBuilder::Clear()
{
    textureItems.clear();
    itemOrder.clear();
    atlasItems.clear();
    atlasTexture.reset();
    atlasMaterial.reset();
}

int32_t TextureAtlasBuilder::MakeTextureKey(int32_t archive, int32_t record, int32_t frame)
{
    // Archive 357, record 2, frame 1 gives 23396865. Only the low 8 bits of record and frame are
    // kept, so they must lie in 0 to 255 for keys to stay distinct.
    return static_cast<int32_t>(static_cast<uint32_t>(archive) << 16 | (static_cast<uint32_t>(record) & 0xFFu) << 8 |
                                (static_cast<uint32_t>(frame) & 0xFFu));
}

void TextureAtlasBuilder::ReverseTextureKey(int32_t key, int32_t& archive, int32_t& record, int32_t& frame)
{
    // The signed shift brings back an archive that fits 16 signed bits.
    archive = key >> 16;
    record = (key >> 8) & 0xFF;
    frame = key & 0xFF;
}

} // namespace km
