/*
 * Resolves replacement textures, materials and sizes from a classic archive, record and frame, or
 * from a name. Most imports build a name with ReplacementNames and pass it to Import, which tries
 * a loose PNG and then the mods; a separate loose-only route also makes mipmaps. The file index is
 * shared by these lookups and by the XML sidecars, which supply sizes and material values. Texture
 * arrays are built on top of the single imports: a mod's ready-made array is used if it fits,
 * otherwise the slices are gathered one by one. Billboard requests go on to billboards_.
 */
#include "mods/replacement/ModTextureReplacement.h"

#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureArray.h"
#include "mods/core/ModManager.h"
#include "mods/replacement/PngImport.h"
#include "mods/replacement/ReplacementNames.h"
#include "scene/readers/ImageData.h"
#include "scene/readers/ImageReader.h"
#include "scene/readers/TextureReplacement.h"

#include <fmt/format.h>

#include <algorithm>

namespace km {
namespace {

// Lets callers name a texture with or without its extension: "a" becomes "a.png" and "a.png" stays
// as it is. The test is case-sensitive.
std::string WithPng(std::string name)
{
    if (!name.ends_with(".png"))
        name += ".png";
    return name;
}

// Gives the word used for a map in the array error messages.
const char* MapName(TextureMap textureMap)
{
    switch (textureMap)
    {
    case TextureMap::Normal: return "Normal";
    case TextureMap::Height: return "Height";
    case TextureMap::Emission: return "Emission";
    case TextureMap::MetallicGloss: return "MetallicGloss";
    case TextureMap::Mask: return "Mask";
    case TextureMap::Albedo: break;
    }
    // Reached for Albedo and for a value outside the enum.
    return "Albedo";
}

// The classic size of an image's record and frame, or the texture's own size.
Vector2 ClassicSize(const Texture2D& texture, const std::string& name, int32_t record, int32_t frame)
{
    const ImageData data = ImageReader::GetImageData(name, record, frame, false, false);
    // Both sides must be positive; otherwise the texture's own pixel size is used, so an image
    // that could not be read does not produce a zero size.
    if (data.width > 0 && data.height > 0)
        return Vector2(static_cast<float>(data.width), static_cast<float>(data.height));
    return Vector2(static_cast<float>(texture.width()), static_cast<float>(texture.height()));
}

} // namespace

ModTextureReplacement::ModTextureReplacement(const std::filesystem::path& streamingAssets) : index_(streamingAssets)
{
}

bool ModTextureReplacement::AssetInjection() { return KorvanmereCore::Settings().AssetInjection(); }

// ------------------------------------------------------------------ the import of one texture

bool ModTextureReplacement::ImportLoose(const std::filesystem::path& folder, const std::string& name, bool mipMaps,
                                        bool isLinear, bool readOnly, std::shared_ptr<Texture2D>& tex) const
{
    const std::string fileName = WithPng(name);
    // The index decides whether the file exists, so PngImport is called only for names it lists.
    if (!index_.Contains(folder, fileName))
        return false;
    return PngImport::TryImportTextureFromDisk(folder / fileName, mipMaps, isLinear, readOnly, tex);
}

bool ModTextureReplacement::Import(const std::filesystem::path& folder, const std::string& name, bool isLinear,
                                   bool readOnly, std::shared_ptr<Texture2D>& tex) const
{
    // Cleared before the setting is checked, so a caller's earlier texture does not survive a
    // refused import.
    tex.reset();
    if (!AssetInjection())
        return false;
    // The loose file is made without mipmaps. One that is listed but fails to import does not end
    // the search: the mods are asked next.
    if (ImportLoose(folder, name, false, isLinear, readOnly, tex))
        return true;
    ModManager* manager = ModManager::Instance();
    // Mods are asked for the name as passed in, without the ".png" that the loose lookup adds.
    if (!manager || !manager->TryGetAsset<Texture2D>(name, false, tex))
        return false;
    // Only a warning: the texture is still returned, and a caller that needs its pixels must test
    // isReadable itself, as MakeArrayFromTextures does.
    if (!readOnly && !tex->isReadable())
        Log::Warning("Texture " + name + " is not readable.");
    return true;
}

// ------------------------------------------------------------------ records of texture archives

bool ModTextureReplacement::TryImportTexture(int32_t archive, int32_t record, int32_t frame, TextureMap textureMap,
                                             TextureImport textureImport, bool readOnly,
                                             std::shared_ptr<Texture2D>& tex)
{
    // Done before the switch so that None also leaves the result empty.
    tex.reset();
    switch (textureImport)
    {
    case TextureImport::None: return false;
    case TextureImport::LooseFiles:
        // Besides skipping the mods, this route makes mipmaps, which the AllLocations route does
        // not do for loose files.
        return TryImportTextureFromLooseFiles(archive, record, frame, textureMap, readOnly, tex);
    case TextureImport::AllLocations: break;
    }
    return Import(index_.TexturesPath(), ReplacementNames::GetName(archive, record, frame, textureMap),
                  TextureReplacement::IsLinearTextureMap(textureMap), readOnly, tex);
}

bool ModTextureReplacement::TryImportTexture(int32_t archive, int32_t record, int32_t frame,
                                             std::shared_ptr<Texture2D>& tex)
{
    return Import(index_.TexturesPath(), ReplacementNames::GetName(archive, record, frame), false, false, tex);
}

bool ModTextureReplacement::TryImportTexture(int32_t archive, int32_t record, int32_t frame, DyeColors dye,
                                             TextureMap textureMap, bool readOnly, std::shared_ptr<Texture2D>& tex)
{
    return Import(index_.TexturesPath(), ReplacementNames::GetName(archive, record, frame, textureMap, dye), false,
                  readOnly, tex);
}

bool ModTextureReplacement::TryImportTexture(int32_t archive, int32_t record,
                                             std::vector<std::shared_ptr<Texture2D>>& frames)
{
    frames.clear();
    std::shared_ptr<Texture2D> tex;
    // Frames must be numbered without gaps, as the first one missing ends the loop: with frames 0,
    // 1 and 3 present, two are returned. Moving out of tex is fine because the next import resets
    // it first.
    for (int32_t frame = 0; TryImportTexture(archive, record, frame, tex); ++frame)
        frames.push_back(std::move(tex));
    return !frames.empty();
}

bool ModTextureReplacement::TryImportTextureFromLooseFiles(int32_t archive, int32_t record, int32_t frame,
                                                           TextureMap textureMap, bool readOnly,
                                                           std::shared_ptr<Texture2D>& tex)
{
    tex.reset();
    // Reads the setting itself, so callers such as CustomizeMaterial need no check of their own
    // before calling it.
    return AssetInjection() && ImportLoose(index_.TexturesPath(),
                                           ReplacementNames::GetName(archive, record, frame, textureMap), true,
                                           TextureReplacement::IsLinearTextureMap(textureMap), readOnly, tex);
}

bool ModTextureReplacement::TextureExistsAmongLooseFiles(int32_t archive, int32_t record, int32_t frame,
                                                         TextureMap textureMap)
{
    // Consults the index only and decodes nothing, so true does not promise that the import will
    // succeed.
    return AssetInjection() &&
           index_.Contains(index_.TexturesPath(), WithPng(ReplacementNames::GetName(archive, record, frame, textureMap)));
}

bool ModTextureReplacement::TryImportTextureFromDisk(const std::filesystem::path& path, bool mipMaps, bool isLinear,
                                                     bool readOnly, std::shared_ptr<Texture2D>& tex)
{
    // A relative path is taken from the textures folder. Neither the setting nor the index is
    // consulted on this route.
    const std::filesystem::path full = path.is_absolute() ? path : index_.TexturesPath() / path;
    return PngImport::TryImportTextureFromDisk(full, mipMaps, isLinear, readOnly, tex);
}

// ------------------------------------------------------------------ images and named textures

bool ModTextureReplacement::TryImportImage(const std::string& name, bool readOnly, std::shared_ptr<Texture2D>& tex)
{
    return Import(index_.ImagesPath(), name, false, readOnly, tex);
}

bool ModTextureReplacement::TryImportTexture(const std::string& name, bool readOnly, std::shared_ptr<Texture2D>& tex)
{
    return Import(index_.TexturesPath(), name, false, readOnly, tex);
}

bool ModTextureReplacement::TryImportCifRci(const std::string& name, int32_t record, int32_t frame, bool readOnly,
                                            std::shared_ptr<Texture2D>& tex)
{
    // MetalTypes::None stands for a picture without a metal variant, which keeps the naming in one
    // overload.
    return TryImportCifRci(name, record, frame, MetalTypes::None, readOnly, tex);
}

bool ModTextureReplacement::TryImportCifRci(const std::string& name, int32_t record, int32_t frame,
                                            MetalTypes metalType, bool readOnly, std::shared_ptr<Texture2D>& tex)
{
    return Import(index_.CifRciPath(), ReplacementNames::GetNameCifRci(name, record, frame, metalType), false,
                  readOnly, tex);
}

// ------------------------------------------------------------------ sidecars and sizes

std::optional<XMLManager> ModTextureReplacement::ReadSidecar(const std::filesystem::path& folder,
                                                             const std::string& name, bool askMods) const
{
    std::optional<XMLManager> xml;
    try
    {
        // The optional, not a return value, tells whether XML was found. In the loose-only branch
        // the extension is added to a copy of the name first, and the result of Contains alone
        // decides whether the file is opened.
        if (askMods)
            XMLManager::TryReadXml(folder, name, xml);
        else if (std::string file = name; XMLManager::AddExtensionIfMissing(file), index_.Contains(folder, file))
            xml.emplace(XMLManager(folder / file));
    }
    catch (const std::exception& error)
    {
        // A sidecar that cannot be read is logged and then treated as absent, so a malformed file
        // costs its own settings but does not stop the texture's import.
        Log::Error(fmt::format("Ignoring the XML file of {0}: {1}", (folder / name).generic_string(), error.what()));
        // Discards whatever may have been stored before the exception.
        xml.reset();
    }
    return xml;
}

bool ModTextureReplacement::TryGetSize(const std::string& name, Vector2& size)
{
    size = Vector2(0.0f, 0.0f);
    if (!AssetInjection())
        return false;
    // Passes false for askMods: only a loose XML file can give this size.
    const std::optional<XMLManager> xml = ReadSidecar(index_.TexturesPath(), name, false);
    return xml && xml->TryGetVector2("width", "height", size);
}

Vector2 ModTextureReplacement::GetSize(const Texture2D& texture, const std::string& name, bool allowXml)
{
    // With the setting off the texture is measured directly, and neither XML nor classic image is
    // read.
    if (!AssetInjection())
        return Vector2(static_cast<float>(texture.width()), static_cast<float>(texture.height()));
    Vector2 size;
    // Order of preference: the XML's width and height, then the classic image, then the texture
    // itself. XML that lacks a usable pair falls through to the classic size.
    if (allowXml)
        if (const std::optional<XMLManager> xml = ReadSidecar(index_.ImagesPath(), name);
            xml && xml->TryGetVector2("width", "height", size))
            return size;
    return ClassicSize(texture, name, 0, 0);
}

Vector2 ModTextureReplacement::GetSize(const Texture2D& texture, const std::string& name, int32_t record,
                                       int32_t frame)
{
    if (!AssetInjection())
        return Vector2(static_cast<float>(texture.width()), static_cast<float>(texture.height()));
    // Sidecars are not consulted for a given record and frame.
    return ClassicSize(texture, name, record, frame);
}

// ------------------------------------------------------------------ materials

bool ModTextureReplacement::TryImportMaterial(int32_t archive, int32_t record, int32_t frame,
                                              std::shared_ptr<Material>& material)
{
    material.reset();
    ModManager* manager = ModManager::Instance();
    // Materials come from mods only; there is no loose form. The && order keeps the manager from
    // being used when it is null.
    return AssetInjection() && manager &&
           manager->TryGetAsset<Material>(ReplacementNames::GetName(archive, record, frame), false, material);
}

void ModTextureReplacement::CustomizeMaterial(int32_t archive, int32_t record, int32_t frame, Material& material)
{
    std::shared_ptr<Texture2D> map;
    // Each map is optional and handled on its own. The shader keyword is switched on only together
    // with its texture, so a material without the loose file keeps its previous state.
    if (TryImportTextureFromLooseFiles(archive, record, frame, TextureMap::MetallicGloss, true, map))
    {
        map->SetFilterMode(PngImport::MainFilterMode());
        material.SetKeyword("_METALLICGLOSSMAP", true);
        material.Set("_MetallicGlossMap", std::shared_ptr<Texture>(map));
        // Set only along with a loose metallic map; the XML value read further down goes to
        // _Glossiness instead.
        material.Set("_Smoothness", 0.35f);
    }
    if (TryImportTextureFromLooseFiles(archive, record, frame, TextureMap::Height, true, map))
    {
        map->SetFilterMode(PngImport::MainFilterMode());
        material.SetKeyword("_PARALLAXMAP", true);
        material.Set("_ParallaxMap", std::shared_ptr<Texture>(map));
    }
    // The two map imports above read the setting themselves, but ReadSidecar does not, so it has
    // to be checked here.
    if (!AssetInjection())
        return;
    // The sidecar carries the name of the albedo texture for this frame, whichever maps were found
    // above.
    if (const std::optional<XMLManager> xml =
            ReadSidecar(index_.TexturesPath(), ReplacementNames::GetName(archive, record, frame), false))
    {
        float value = 0.0f;
        // Each value is applied separately, so one that is absent leaves the material's own number
        // in place.
        if (xml->TryGetFloat("metallic", value))
            material.Set("_Metallic", value);
        if (xml->TryGetFloat("smoothness", value))
            material.Set("_Glossiness", value);
    }
}

// ------------------------------------------------------------------ sprites

std::shared_ptr<Material> ModTextureReplacement::GetStaticBillboardMaterial(SceneObject& object, int32_t archive,
                                                                            int32_t record, BillboardSummary& summary,
                                                                            Vector2& scale)
{
    return billboards_.GetStaticBillboardMaterial(object, archive, record, summary, scale);
}

std::shared_ptr<Material> ModTextureReplacement::GetMobileBillboardMaterial(int32_t archive, MeshFilter* meshFilter,
                                                                            MobileBillboardImportedTextures& imported)
{
    return billboards_.GetMobileBillboardMaterial(archive, meshFilter, imported);
}

void ModTextureReplacement::SetBillboardScale(int32_t archive, int32_t record, Vector2& size)
{
    billboards_.SetBillboardScale(archive, record, size);
}

// ------------------------------------------------------------------ texture arrays

bool ModTextureReplacement::TryImportTextureArray(int32_t archive, int32_t depth, TextureMap textureMap,
                                                  std::optional<Color> fallbackColor,
                                                  std::shared_ptr<TextureArray>& array)
{
    array.reset();
    if (!AssetInjection())
        return false;
    ModManager* manager = ModManager::Instance();
    // A loose file for record 0, frame 0 bypasses the mods' ready-made arrays, so that loose files
    // win here as they do for single textures.
    if (manager && !TextureExistsAmongLooseFiles(archive, 0, 0, textureMap))
    {
        // The array's own name first, then that of its first texture; the
        // name asked for is the one a refusal gives.
        for (const std::string& name : {ReplacementNames::GetNameTexArray(archive, textureMap),
                                        ReplacementNames::GetName(archive, 0, 0, textureMap)})
        {
            // Kept apart from the output because MakeArrayFromTextures takes an empty array to
            // mean that no slice has been read yet.
            std::shared_ptr<TextureArray> found;
            if (!manager->TryGetAsset<TextureArray>(name, false, found))
                continue;
            if (found->depth() == depth)
            {
                array = std::move(found);
                return true;
            }
            Log::Error(fmt::format("Texture array {0} has {1} slices where {2} are expected.", name, found->depth(),
                                   depth));
            // An array of the wrong depth ends the search without trying the second name; the
            // slices are then gathered from single textures.
            break;
        }
    }
    return MakeArrayFromTextures(archive, depth, textureMap, fallbackColor, array);
}

bool ModTextureReplacement::MakeArrayFromTextures(int32_t archive, int32_t depth, TextureMap textureMap,
                                                  std::optional<Color> fallbackColor,
                                                  std::shared_ptr<TextureArray>& array)
{
    // The slices are copied on the CPU: the engine's arrays keep their layers in main memory.
    std::vector<Color32> fallback;
    // The first record fixes width, height, format and mipmaps for the whole array, and later ones
    // must match it. If record 0 is 512 x 512 and record 3 is 256 x 256, record 3 is logged and
    // left out while the others are kept.
    for (int32_t record = 0; record < depth; ++record)
    {
        std::shared_ptr<Texture2D> tex;
        // Asks for a texture that is not read-only, since its pixels are copied below.
        if (!TryImportTexture(archive, record, 0, textureMap, TextureImport::AllLocations, false, tex))
        {
            // No array yet means that record 0 is missing. There is nothing to take a size from,
            // so the import fails without an error in the log, even with a fallback colour.
            if (!array)
                return false;
            if (!fallbackColor)
            {
                Log::Error(fmt::format("Failed to inject record {0} for texture archive {1} ({2}) because texture "
                                       "data is not available.",
                                       record, archive, MapName(textureMap)));
                // The slice keeps what the array was created with, and the remaining records are
                // still tried.
                continue;
            }
            // Filled at the first gap and reused for later ones, as all slices share one size. The
            // factors are widened before multiplying, so the product is not computed in 32-bit
            // int.
            if (fallback.empty())
                fallback.assign(static_cast<size_t>(array->width()) * static_cast<size_t>(array->height()),
                                fallbackColor->ToColor32());
            array->SetPixels32(record, fallback);
            continue;
        }
        if (!array)
        {
            // The fallback is written as 32-bit pixels, so with a fallback colour the array must
            // be in one of these two formats. This is judged on the first texture, even if no
            // record turns out to be missing.
            if (fallbackColor && tex->format() != TextureFormat::RGBA32 && tex->format() != TextureFormat::ARGB32)
                return false;
            // Mipmaps are requested only if the first texture has more than one level.
            array = std::make_shared<TextureArray>(tex->width(), tex->height(), depth, tex->format(),
                                                   tex->mipmapCount() > 1);
            array->SetFilterMode(PngImport::MainFilterMode());
        }
        // An unreadable texture is turned away here too and logged with the same message as a
        // mismatch.
        if (tex->width() == array->width() && tex->height() == array->height() && tex->format() == array->format() &&
            tex->isReadable())
            array->SetPixels32(record, tex->GetPixels32());
        else
            Log::Error(fmt::format("Failed to inject record {0} for texture archive {1} ({2}) due to size or format "
                                   "mismatch.",
                                   record, archive, MapName(textureMap)));
    }
    // Still empty here only when depth is zero or negative, because a missing record 0 has already
    // returned inside the loop.
    if (!array)
        return false;
    array->SetWrapMode(TextureWrapMode::Clamp);
    array->SetAnisoLevel(8);
    // Called once, after all slices and sampler settings are in place.
    array->Upload();
    return true;
}

} // namespace km
