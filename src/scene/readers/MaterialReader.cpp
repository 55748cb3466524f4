/*
 * Builds render materials for the classic texture archives and keeps them in one dictionary,
 * materialDict, under a packed key of archive, record, frame and key group. Single textures,
 * atlases and terrain sets follow the same path: check readiness, form the key, look in the cache,
 * and otherwise build through the texture reader and store an entry. RefreshEntry is the lookup
 * that also marks entries as recently used, and PruneCache, reached through the hook that Awake
 * installs, drops those whose mark is too old. Cached materials are shared pointers, so a change
 * to one, such as a new window colour, shows wherever it is in use.
 */
#include "scene/readers/MaterialReader.h"

#include "classic_data/images/TextureFile.h"
#include "core/content/ContentServices.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureArray.h"
#include "engine/time/Time.h"
#include "scene/readers/TextureReader.h"
#include "scene/readers/TextureReplacement.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

namespace km {

namespace {

// An entry's time stamp is rewritten only after this many seconds.
constexpr float RefreshSeconds = 59.0f;

// Shared by all readers of the process, so a missing shader is reported once in total until
// ResetStatics clears the names.
std::set<std::string>& LoggedMissingShaders()
{
    static std::set<std::string> names;
    return names;
}

Vector2 ToVector(const KMSize& size)
{
    return {static_cast<float>(size.Width), static_cast<float>(size.Height)};
}

// The texture must not be null; callers test for that first. The filter mode is set on the texture
// itself, so it holds for each material that shares the texture.
void SetMap(Material& material, const char* property, const std::shared_ptr<Texture>& texture, FilterMode filter)
{
    texture->SetFilterMode(filter);
    material.Set(property, texture);
}

} // namespace

// The content root's accessor, declared with the root and defined here so
// that the core does not depend on the scene readers.
km::MaterialReader& KorvanmereCore::MaterialReader()
{
    // The first call on a root without a reader adds one, so callers get a reference and need no
    // null test.
    if (km::MaterialReader* reader = GetComponent<km::MaterialReader>())
        return *reader;
    return *sceneObject().AddComponent<km::MaterialReader>();
}

MaterialReader::MaterialReader() = default;
MaterialReader::~MaterialReader() = default;

// Connects the reader to its content root, reads the settings once and installs the prune hook.
// Later changes to the settings do not reach MainFilterMode or CompressModdedTextures through this
// method.
void MaterialReader::Awake()
{
    kmCore = Handle<KorvanmereCore>(GetComponent<KorvanmereCore>());

    // The user settings of the filter and of modded texture compression.
    const SettingsManager& settings = KorvanmereCore::Settings();
    // The setting is a plain integer, so it is forced into 0 to 2 before the cast: 7 becomes 2 and
    // -1 becomes 0.
    MainFilterMode = static_cast<FilterMode>(std::clamp(settings.MainFilterMode(), 0, 2));
    CompressModdedTextures = settings.CompressModdedTextures();

    // The content root prunes this cache with its own.
    ContentServices::PruneMaterialCache = [self = Handle<MaterialReader>(this)](float time, float threshold) {
        // The hook is global and can outlive this reader. It holds a handle, not a bare pointer,
        // and does nothing once the reader is gone. A second reader that wakes up takes the hook
        // over.
        if (MaterialReader* reader = self.Get())
            reader->PruneCache(time, threshold);
    };
}

// ------------------------------------------------------------------ readiness

bool MaterialReader::IsReady()
{
    // Awake only looks for a root on its own object; a reader placed elsewhere falls back to the
    // global instance here.
    if (!kmCore)
        kmCore = Handle<KorvanmereCore>(KorvanmereCore::Instance());
    if (!kmCore->IsReady())
    {
        KorvanmereCore::LogMessage("MaterialReader: KorvanmereCore component is not ready. Have you set your Vessa2 path?");
        return false;
    }
    // Made on the first successful check, because it needs the data path that only a ready root
    // provides. Methods that use textureReader must therefore pass through IsReady first.
    if (!textureReader)
        textureReader = std::make_unique<km::TextureReader>(kmCore->Vessa2Path());
    return true;
}

km::TextureReader* MaterialReader::TextureReader()
{
    // The reader keeps ownership. The pointer is null as long as the content root is not ready.
    return IsReady() ? textureReader.get() : nullptr;
}

bool MaterialReader::RootReadableTextures()
{
    if (!KorvanmereCore::HasInstance())
        return false;
    // Uses GetComponent and not the MaterialReader accessor, since the accessor would add a reader
    // as a side effect of a mere question. Without a reader the answer is false.
    const km::MaterialReader* reader = KorvanmereCore::Instance()->GetComponent<km::MaterialReader>();
    return reader && reader->ReadableTextures;
}

void MaterialReader::ResetStatics() { LoggedMissingShaders().clear(); }

// ------------------------------------------------------------------ single textures

std::shared_ptr<Material> MaterialReader::GetMaterial(int32_t archive, int32_t record, int32_t frame,
                                                      int32_t alphaIndex)
{
    // The short form asks for no border, no dilation and the default shader, and drops the
    // rectangle.
    Rect rect;
    return GetMaterial(archive, record, frame, alphaIndex, rect, 0, false, false);
}

std::shared_ptr<Material> MaterialReader::GetMaterial(int32_t archive, int32_t record, int32_t frame,
                                                      int32_t alphaIndex, Rect& rectOut, int32_t borderSize,
                                                      bool dilate, bool isBillboard)
{
    if (!IsReady())
    {
        rectOut = Rect();
        return nullptr;
    }
    // Alpha index, border, dilation and billboard flag are not part of the key. The first request
    // for a texture decides them, and later requests get that same material whatever they pass.
    const int32_t key = MakeTextureKey(archive, record, frame);
    if (const CachedMaterial* cached = RefreshEntry(key))
    {
        rectOut = cached->singleRect;
        return cached->material;
    }
    std::shared_ptr<Material> material = BuildMaterial(archive, record, frame, alphaIndex, borderSize, dilate,
                                                       isBillboard);
    // BuildMaterial stores an entry under this same key in each of its cases, even without
    // textures, so at() finds one.
    rectOut = materialDict.at(key).singleRect;
    return material;
}

// Makes the material, either imported whole from a mod or assembled from separate maps, and stores
// it with the metadata that GetCachedMaterial hands out. The caller must have passed IsReady, as
// textureReader is used without a test.
std::shared_ptr<Material> MaterialReader::BuildMaterial(int32_t archive, int32_t record, int32_t frame,
                                                        int32_t alphaIndex, int32_t borderSize, bool dilate,
                                                        bool isBillboard)
{
    const int32_t key = MakeTextureKey(archive, record, frame);
    GetTextureResults results;
    std::shared_ptr<Material> material;
    const bool looseAlbedo = TextureReplacement::TextureExistsAmongLooseFiles(archive, record, frame, TextureMap::Albedo);
    // A loose albedo file outranks a complete material from a mod. An imported material skips the
    // whole assembly below, including keywords and CustomizeMaterial.
    if (!looseAlbedo && TextureReplacement::TryImportMaterial(archive, record, frame, material) && material)
    {
        results = TextureReplacement::MakeResults(*material, archive, record);
        TextureReplacement::AssignFiltermode(*material);
    }
    else
    {
        // Collects what the texture reader should produce. Normal maps are generated only when
        // GenerateNormals is set, while an emission map is requested for records that IsEmissive
        // names.
        GetTextureSettings settings =
            km::TextureReader::CreateTextureSettings(archive, record, frame, alphaIndex, borderSize, dilate, 2048);
        settings.sharpen = Sharpen;
        if (GenerateNormals)
        {
            settings.createNormalMap = true;
            settings.normalStrength = NormalTextureStrength;
        }
        const bool emissive = km::TextureReader::IsEmissive(archive, record);
        settings.createEmissionMap = emissive;
        if (emissive)
            settings.emissionIndex = -1;
        settings.autoEmissionForWindows = true;
        results = textureReader->GetTexture2D(settings, AlphaTextureFormat, TextureImport::AllLocations);

        material = isBillboard ? CreateBillboardMaterial() : CreateDefaultMaterial();
        material->SetName(FormatName(archive, record));
        // Each map is tested before SetMap, which dereferences it. A missing albedo leaves the
        // material without a main texture and is dealt with further down.
        if (results.albedoMap)
            SetMap(*material, Uniforms::MainTex, results.albedoMap, MainFilterMode);

        const bool looseNormal = TextureReplacement::TextureExistsAmongLooseFiles(archive, record, frame,
                                                                                  TextureMap::Normal);
        // A normal map is shown only if it came from a loose file or if generation is switched on.
        // Otherwise it is kept in the cache entry but not attached to the material.
        if ((looseNormal || GenerateNormals) && results.normalMap)
        {
            SetMap(*material, Uniforms::BumpMap, results.normalMap, MainFilterMode);
            material->SetKeyword("_NORMALMAP", true);
        }
        if (results.isEmissive && results.emissionMap)
        {
            SetMap(*material, Uniforms::EmissionMap, results.emissionMap, MainFilterMode);
            material->SetKeyword("_EMISSION", true);
            // Windows start with the day colour, and ChangeWindowEmissionColor adjusts them later.
            // Other emissive textures get white, which leaves the colours of their map unchanged.
            material->Set(Uniforms::EmissionColor,
                          results.isWindow ? DayWindowColor * DayWindowIntensity : Color::white());
        }
        // Comes last, so that the customisation works on a material whose maps and keywords are
        // already set.
        TextureReplacement::CustomizeMaterial(archive, record, frame, *material);
    }

    // The entry shares its maps and its material with the caller; nothing is duplicated. The three
    // cases below fill the record lists with exactly one element each, so index 0 is valid for a
    // single texture.
    CachedMaterial entry;
    entry.key = key;
    entry.keyGroup = MainKeyGroup;
    entry.timeStamp = 0.0f;
    entry.albedoMap = results.albedoMap;
    entry.normalMap = results.normalMap;
    entry.emissionMap = results.emissionMap;
    entry.material = material;
    entry.singleRect = results.singleRect;
    entry.filterMode = MainFilterMode;
    entry.framesPerSecond = archive == FireWallsArchive ? 5 : 0;
    entry.isWindow = results.isWindow;
    if (!results.albedoMap)
    {
        // Nothing to show: a material without textures is kept, so that the
        // failure is reported once and not on every request.
        Log::Warning(fmt::format("MaterialReader: {0} frame {1} has no texture; its material has none.",
                                 FormatName(archive, record), frame));
        entry.recordSizes = {Vector2(0, 0)};
        entry.recordScales = {Vector2(1, 1)};
        entry.recordOffsets = {Vector2(0, 0)};
        entry.singleFrameCount = 1;
    }
    else if (results.textureFile)
    {
        // With an archive file at hand, size, scale, offset and frame count are those of the
        // classic record and not of the albedo texture, which may have another resolution.
        TextureFile& file = *results.textureFile;
        entry.recordSizes = {ToVector(file.GetSize(record))};
        entry.recordScales = {ToVector(file.GetScale(record))};
        const KMPosition offset = file.GetOffset(record);
        entry.recordOffsets = {Vector2(static_cast<float>(offset.X), static_cast<float>(offset.Y))};
        entry.singleFrameCount = file.GetFrameCount(record);
    }
    else
    {
        // Without an archive file the albedo's own pixel size is used, with a neutral scale, no
        // offset and a single frame.
        entry.recordSizes = {Vector2(static_cast<float>(results.albedoMap->width()),
                                     static_cast<float>(results.albedoMap->height()))};
        entry.recordScales = {Vector2(1, 1)};
        entry.recordOffsets = {Vector2(0, 0)};
        entry.singleFrameCount = 1;
    }
    // Assignment, not insertion, so an entry already stored under the key is replaced. The
    // material is returned from its own variable, as entry is empty after the move.
    materialDict[key] = std::move(entry);
    return material;
}

// ------------------------------------------------------------------ atlases

std::shared_ptr<Material> MaterialReader::GetMaterialAtlas(int32_t archive, int32_t alphaIndex, int32_t padding,
                                                           int32_t maxAtlasSize, std::vector<Rect>& rectsOut,
                                                           std::vector<RecordIndex>& indicesOut, int32_t border,
                                                           bool dilate, int32_t shrinkUVs, bool copyToOppositeBorder,
                                                           bool isBillboard)
{
    // Cleared before anything can fail, so a null result always comes with empty lists and not
    // with those of an earlier call.
    rectsOut.clear();
    indicesOut.clear();
    if (!IsReady())
        return nullptr;
    // An atlas covers the whole archive, so record and frame are 0 and only the group sets its key
    // apart from that of a single texture. Padding, size limit and border are not in the key: the
    // first request decides them.
    const int32_t key = MakeTextureKey(archive, 0, 0, AtlasKeyGroup);
    // True only for an existing entry, which is why RefreshEntry's result is used below without a
    // null test.
    if (KeepIfSameFilter(key))
    {
        const CachedMaterial* cached = RefreshEntry(key);
        rectsOut = cached->atlasRects;
        indicesOut = cached->atlasIndices;
        return cached->material;
    }

    GetTextureSettings settings =
        km::TextureReader::CreateTextureSettings(archive, 0, 0, alphaIndex, border, dilate, 2048);
    settings.copyToOppositeBorder = copyToOppositeBorder;
    settings.createNormalMap = GenerateNormals;
    settings.normalStrength = NormalTextureStrength;
    settings.atlasPadding = padding;
    settings.atlasMaxSize = maxAtlasSize;
    settings.atlasShrinkUVs = shrinkUVs;
    settings.autoEmission = true;
    GetTextureResults results = textureReader->GetTexture2DAtlas(settings, AlphaTextureFormat);
    // Nothing is cached on failure, so the next request tries again. BuildMaterial differs here:
    // it keeps a material without textures.
    if (!results.albedoMap)
        return nullptr;

    std::shared_ptr<Material> material = isBillboard ? CreateBillboardMaterial() : CreateDefaultMaterial();
    material->SetName(fmt::format("TEXTURE.{0:03} [Atlas]", archive));
    SetMap(*material, Uniforms::MainTex, results.albedoMap, MainFilterMode);
    if (GenerateNormals && results.normalMap)
    {
        SetMap(*material, Uniforms::BumpMap, results.normalMap, MainFilterMode);
        material->SetKeyword("_NORMALMAP", true);
    }
    if (results.isEmissive && results.emissionMap)
    {
        SetMap(*material, Uniforms::EmissionMap, results.emissionMap, MainFilterMode);
        material->Set(Uniforms::EmissionColor, Color::white());
        material->SetKeyword("_EMISSION", true);
    }

    // Copied to the caller before the same lists are moved into the entry below; in the reverse
    // order the caller would get empty ones.
    rectsOut = results.atlasRects;
    indicesOut = results.atlasIndices;
    CachedMaterial entry;
    entry.key = key;
    entry.keyGroup = AtlasKeyGroup;
    entry.material = material;
    entry.atlasRects = std::move(results.atlasRects);
    entry.atlasIndices = std::move(results.atlasIndices);
    // Remembered for KeepIfSameFilter, which discards the atlas once MainFilterMode has changed.
    entry.filterMode = MainFilterMode;
    entry.atlasFrameCounts = std::move(results.atlasFrameCounts);
    entry.recordSizes = std::move(results.atlasSizes);
    entry.recordScales = std::move(results.atlasScales);
    entry.recordOffsets = std::move(results.atlasOffsets);
    materialDict[key] = std::move(entry);
    return material;
}

// ------------------------------------------------------------------ terrain

std::shared_ptr<Material> MaterialReader::GetTerrainTilesetMaterial(int32_t archive)
{
    return GetTerrainMaterial(archive, TileMapKeyGroup, &MaterialReader::BuildTilesetMaterial);
}

std::shared_ptr<Material> MaterialReader::GetTerrainTextureArrayMaterial(int32_t archive)
{
    return GetTerrainMaterial(archive, TileMapTextureArrayKeyGroup, &MaterialReader::BuildTextureArrayMaterial);
}

// Common caching for both kinds of terrain material. The key group keeps them apart for the same
// archive, and build is a member function that is called only on a miss.
std::shared_ptr<Material> MaterialReader::GetTerrainMaterial(int32_t archive, int32_t keyGroup,
                                                             TerrainBuilder build)
{
    if (!IsReady())
        return nullptr;
    const int32_t key = MakeTextureKey(archive, 0, 0, keyGroup);
    // As with atlases, a true answer guarantees an entry, so the pointer can be followed directly.
    if (KeepIfSameFilter(key))
        return RefreshEntry(key)->material;
    std::shared_ptr<Material> material = (this->*build)(archive);
    // A failed build leaves no entry behind, so the archive is tried again on the next request.
    if (!material)
        return nullptr;

    CachedMaterial entry;
    entry.key = key;
    entry.keyGroup = keyGroup;
    entry.material = material;
    entry.filterMode = MainFilterMode;
    materialDict[key] = std::move(entry);
    return material;
}

std::shared_ptr<Material> MaterialReader::BuildTilesetMaterial(int32_t archive)
{
    // The whole tileset sits in one atlas texture. If it is missing, null goes back through
    // GetTerrainMaterial to the caller.
    GetTextureResults results = textureReader->GetTerrainTilesetTexture(archive, false);
    if (!results.albedoMap)
        return nullptr;
    std::shared_ptr<Material> material = CreateMaterial(_KorvanmereTilemapShaderName);
    material->SetName(fmt::format("TEXTURE.{0:03} [Tilemap]", archive));
    SetMap(*material, "_TileAtlasTex", results.albedoMap, MainFilterMode);
    return material;
}

std::shared_ptr<Material> MaterialReader::BuildTextureArrayMaterial(int32_t archive)
{
    const std::shared_ptr<TextureArray> albedo = textureReader->GetTerrainTextureArray(archive, TextureMap::Albedo);
    // Only the albedo array is indispensable. The other three are optional, and each switches on
    // its shader keyword only when it is present, so the shader does not sample a map that was
    // never set.
    if (!albedo)
        return nullptr;
    const std::shared_ptr<TextureArray> normal = textureReader->GetTerrainTextureArray(archive, TextureMap::Normal);
    const std::shared_ptr<TextureArray> height = textureReader->GetTerrainTextureArray(archive, TextureMap::Height);
    const std::shared_ptr<TextureArray> metallicGloss =
        textureReader->GetTerrainTextureArray(archive, TextureMap::MetallicGloss);

    std::shared_ptr<Material> material = CreateMaterial(_KorvanmereTilemapTextureArrayShaderName);
    material->SetName(fmt::format("TEXTURE.{0:03} [TilemapTextureArray]", archive));
    SetMap(*material, "_TileTexArr", albedo, MainFilterMode);
    if (normal)
    {
        // Unlike the albedo, this array and the two below are set without SetMap, so they keep the
        // filter mode they arrived with.
        material->Set("_TileNormalMapTexArr", std::shared_ptr<Texture>(normal));
        material->SetKeyword("_NORMALMAP", true);
    }
    if (height)
    {
        material->Set("_TileParallaxMapTexArr", std::shared_ptr<Texture>(height));
        material->SetKeyword("_PARALLAXMAP", true);
    }
    if (metallicGloss)
    {
        material->Set("_TileMetallicGlossMapTexArr", std::shared_ptr<Texture>(metallicGloss));
        material->SetKeyword("_METALLICGLOSSMAP", true);
        material->Set(Uniforms::Smoothness, 0.35f);
    }
    return material;
}

// ------------------------------------------------------------------ cache access

CachedMaterial* MaterialReader::RefreshEntry(int32_t key)
{
    const auto it = materialDict.find(key);
    if (it == materialDict.end())
        return nullptr;
    // The stamp moves only after more than 59 seconds. An entry stamped at 100 keeps that value
    // when used at 150 and gets 160 when used at 160. An entry in steady use can therefore look up
    // to 59 seconds old, which a prune threshold has to allow for.
    const float now = Time::realtimeSinceStartup();
    if (now - it->second.timeStamp > RefreshSeconds)
        it->second.timeStamp = now;
    // Points into materialDict and is valid only until the entry is erased. Callers copy what they
    // need at once and do not store the pointer.
    return &it->second;
}

// Answers whether an entry may be reused, and erases it if it was made under another filter mode,
// so that the caller builds a new one. Objects that still hold the old material keep it alive
// through their shared pointer.
bool MaterialReader::KeepIfSameFilter(int32_t key)
{
    const auto it = materialDict.find(key);
    if (it == materialDict.end())
        return false;
    if (it->second.filterMode == MainFilterMode)
        return true;
    materialDict.erase(it);
    return false;
}

bool MaterialReader::GetCachedMaterial(int32_t archive, int32_t record, int32_t frame,
                                       CachedMaterial& cachedMaterialOut, int32_t alphaIndex)
{
    // A miss here builds the material, whereas the atlas and custom billboard lookups below only
    // report it. The alpha index matters only for such a build.
    const int32_t key = MakeTextureKey(archive, record, frame);
    if (const CachedMaterial* cached = RefreshEntry(key))
    {
        cachedMaterialOut = *cached;
        return true;
    }
    Rect rect;
    // Fails only while the reader is not ready, because BuildMaterial always yields a material.
    // The output is reset, so no data of an earlier call remains in it.
    if (!GetMaterial(archive, record, frame, alphaIndex, rect, 0, false, false))
    {
        cachedMaterialOut = CachedMaterial();
        return false;
    }
    cachedMaterialOut = materialDict.at(key);
    return true;
}

bool MaterialReader::SetCachedMaterial(int32_t archive, int32_t record, int32_t frame,
                                       const CachedMaterial& cachedMaterialIn)
{
    // Replaces an existing entry and never adds one. The whole value is taken over, including its
    // key, group and time stamp, so the caller should start from a copy obtained through
    // GetCachedMaterial.
    const auto it = materialDict.find(MakeTextureKey(archive, record, frame));
    if (it == materialDict.end())
        return false;
    it->second = cachedMaterialIn;
    return true;
}

bool MaterialReader::GetCachedMaterialAtlas(int32_t archive, CachedMaterial& cachedMaterialOut)
{
    // Finds only atlases that GetMaterialAtlas has already built, and does not compare the filter
    // mode.
    if (const CachedMaterial* cached = RefreshEntry(MakeTextureKey(archive, 0, 0, AtlasKeyGroup)))
    {
        cachedMaterialOut = *cached;
        return true;
    }
    cachedMaterialOut = CachedMaterial();
    return false;
}

bool MaterialReader::GetCachedMaterialCustomBillboard(int32_t archive, int32_t record, int32_t frame,
                                                      CachedMaterial& cachedMaterialOut)
{
    if (const CachedMaterial* cached = RefreshEntry(MakeTextureKey(archive, record, frame, CustomBillboardKeyGroup)))
    {
        cachedMaterialOut = *cached;
        return true;
    }
    cachedMaterialOut = CachedMaterial();
    return false;
}

void MaterialReader::SetCachedMaterialCustomBillboard(int32_t archive, int32_t record, int32_t frame,
                                                      CachedMaterial cachedMaterialIn)
{
    const int32_t key = MakeTextureKey(archive, record, frame, CustomBillboardKeyGroup);
    // Custom billboards are registered once. A second registration throws instead of replacing a
    // material that may be in use, so callers ask GetCachedMaterialCustomBillboard first.
    if (materialDict.contains(key))
        throw std::invalid_argument(fmt::format("An item with the same key has already been added. Key: {0}", key));
    // Key and group are overwritten, so an entry copied from another group is stored consistently.
    cachedMaterialIn.key = key;
    cachedMaterialIn.keyGroup = CustomBillboardKeyGroup;
    materialDict.emplace(key, std::move(cachedMaterialIn));
}

CachedMaterial MaterialReader::GetMaterialFromCache(int32_t key)
{
    // A missing key gives a default entry, not an error. The result is a copy, so changes to its
    // fields do not reach the cache, though its material is the shared one.
    const CachedMaterial* cached = RefreshEntry(key);
    return cached ? *cached : CachedMaterial();
}

CachedMaterial MaterialReader::GetMaterialFromCache(int32_t archive, int32_t record,
                                                    std::shared_ptr<Material>& materialOut)
{
    Rect rect;
    // Builds the material if necessary, so that the lookup by key that follows finds its entry.
    // Only frame 0 is covered.
    materialOut = GetMaterial(archive, record, 0, -1, rect, 0, false, false);
    return GetMaterialFromCache(MakeTextureKey(archive, record, 0));
}

// ------------------------------------------------------------------ climate and windows

std::shared_ptr<Material> MaterialReader::ChangeClimate(int32_t key, ClimateBases climate, ClimateSeason season,
                                                        WindowStyle windowStyle)
{
    if (!IsReady())
        return nullptr;
    // Takes a key apart as MakeTextureKey packs it. The frame in the lowest 8 bits is ignored, so
    // the result is always the material of frame 0, and the upper half is used as the archive with
    // no group subtracted.
    const int32_t archive = key >> 16;
    const int32_t record = (key >> 8) & 0xFF;
    const int32_t climateArchive = ClimateSwaps::ApplyClimate(archive, record, climate, season);
    std::shared_ptr<Material> material;
    const CachedMaterial entry = GetMaterialFromCache(climateArchive, record, material);
    // The colour is written to the cached material itself, so each object that shares this window
    // texture changes with it, and the last style requested is the one that shows.
    if (material && entry.isWindow)
        ChangeWindowEmissionColor(*material, windowStyle);
    return material;
}

void MaterialReader::ChangeWindowEmissionColor(Material& material, WindowStyle windowStyle)
{
    // Only the emission colour changes; the emission keyword and map stay as they were built.
    // Disabled therefore works by setting black, and any other style can be restored afterwards.
    switch (windowStyle)
    {
    case WindowStyle::Disabled:
        material.Set(Uniforms::EmissionColor, Color::black());
        break;
    case WindowStyle::Day:
        material.Set(Uniforms::EmissionColor, DayWindowColor * DayWindowIntensity);
        break;
    case WindowStyle::Night:
        material.Set(Uniforms::EmissionColor, NightWindowColor * NightWindowIntensity);
        break;
    case WindowStyle::Fog:
        material.Set(Uniforms::EmissionColor, FogWindowColor * FogWindowIntensity);
        break;
    case WindowStyle::Custom:
        material.Set(Uniforms::EmissionColor, CustomWindowColor * CustomWindowIntensity);
        break;
    }
}

// ------------------------------------------------------------------ pruning

void MaterialReader::PruneCache(float time, float threshold)
{
    // Keys are collected first, because erasing inside the range loop would invalidate its
    // iterator. Example: at time 400 with threshold 200, an entry stamped 100 is 300 old and goes,
    // while one stamped 250 is 150 old and stays.
    std::vector<int32_t> stale;
    for (const auto& [key, entry] : materialDict)
        if (time - entry.timeStamp > threshold)
            stale.push_back(key);
    // Erasing drops only the cache's share. A material still used by an object lives on, but the
    // next request builds a separate one.
    for (int32_t key : stale)
        materialDict.erase(key);
}

void MaterialReader::ClearCache() { materialDict.clear(); }

// ------------------------------------------------------------------ materials

std::shared_ptr<Material> MaterialReader::CreateMaterial(const char* shaderName)
{
    std::shared_ptr<Shader> shader = ShaderLibrary::Find(shaderName);
    // insert() reports true only for a new name, and it runs only when the shader is missing, so
    // found shaders never enter the set.
    if (!shader && LoggedMissingShaders().insert(shaderName).second)
        Log::Error(fmt::format("MaterialReader: the shader '{0}' is missing; its materials draw nothing.", shaderName));
    // A material is returned even without a shader, so callers can set maps and keywords without a
    // null test.
    return std::make_shared<Material>(std::move(shader));
}

std::shared_ptr<Material> MaterialReader::CreateDefaultMaterial()
{
    return CreateMaterial(_KorvanmereDefaultShaderName);
}

std::shared_ptr<Material> MaterialReader::CreateBillboardMaterial()
{
    return CreateMaterial(_KorvanmereBillboardShaderName);
}

std::shared_ptr<Material> MaterialReader::CreateStandardMaterial(CustomBlendMode blendMode,
                                                                 CustomSmoothnessMapChannel smoothnessChannel,
                                                                 float metallic, float glossiness)
{
    std::shared_ptr<Material> material = CreateMaterial(_StandardShaderName);
    SetBlendMode(*material, blendMode, smoothnessChannel, metallic, glossiness);
    return material;
}

void MaterialReader::SetBlendMode(Material& material, CustomBlendMode blendMode,
                                  CustomSmoothnessMapChannel smoothnessChannel, float metallic, float glossiness)
{
    // These four values are set for any mode, including one the switch below does not know.
    material.Set(Uniforms::Mode, static_cast<float>(blendMode));
    material.Set(Uniforms::SmoothnessTextureChannel, static_cast<float>(smoothnessChannel));
    material.Set(Uniforms::Metallic, metallic);
    material.Set(Uniforms::Glossiness, glossiness);

    // One row of render state per blend mode, so that each mode has to state every value and
    // nothing carries over from the mode before.
    struct Mode
    {
        const char* renderType;
        int32_t srcBlend, dstBlend, zWrite;
        bool alphaTest, alphaBlend, alphaPremultiply;
        int32_t queue;
    };
    Mode mode{};
    switch (blendMode)
    {
    // Opaque and Cutout write depth and Fade and Transparent do not. At most one of the three
    // alpha flags is on in each row, and none for Opaque.
    case CustomBlendMode::Opaque:
        mode = {"", 1, 0, 1, false, false, false, -1};
        break;
    case CustomBlendMode::Cutout:
        mode = {"TransparentCutout", 1, 0, 1, true, false, false, 2450};
        break;
    case CustomBlendMode::Fade:
        mode = {"Transparent", 5, 10, 0, false, true, false, 3000};
        break;
    case CustomBlendMode::Transparent:
        mode = {"Transparent", 1, 10, 0, false, false, true, 3000};
        break;
    default:
        // An unknown mode leaves tag, blend factors, keywords and queue as they were.
        return;
    }
    material.SetOverrideTag("RenderType", mode.renderType);
    material.Set(Uniforms::SrcBlend, mode.srcBlend);
    material.Set(Uniforms::DstBlend, mode.dstBlend);
    material.Set(Uniforms::ZWrite, mode.zWrite);
    // All three keywords are written each time, also those that are off. A material switched from
    // Fade to Cutout would otherwise keep _ALPHABLEND_ON.
    material.SetKeyword("_ALPHATEST_ON", mode.alphaTest);
    material.SetKeyword("_ALPHABLEND_ON", mode.alphaBlend);
    material.SetKeyword("_ALPHAPREMULTIPLY_ON", mode.alphaPremultiply);
    material.SetRenderQueue(mode.queue);
}

// ------------------------------------------------------------------ keys and names

int32_t MaterialReader::MakeTextureKey(int32_t archive, int32_t record, int32_t frame, int32_t group)
{
    // Packs 16 bits of archive plus group, 8 bits of record and 8 bits of frame. Archive 210,
    // record 3, frame 1 in a group of 0 give 13762560 + 768 + 1 = 13763329. Larger values wrap, so
    // record 256 gets the key of record 0, and group offsets must be wide enough that two groups
    // never produce the same sum. The unsigned arithmetic keeps the shift defined.
    const uint32_t high = (static_cast<uint32_t>(archive + group) & 0xFFFFu) << 16;
    const uint32_t low = (static_cast<uint32_t>(record) & 0xFFu) << 8 | (static_cast<uint32_t>(frame) & 0xFFu);
    return static_cast<int32_t>(high | low);
}

void MaterialReader::ReverseTextureKey(int32_t key, int32_t& archive, int32_t& record, int32_t& frame, int32_t group)
{
    // Undoes MakeTextureKey if given the same group: 13763329 with a group of 0 yields 210, 3 and
    // 1. This holds while archive + group is below 32768; above that the key is negative and the
    // signed shift gives a negative archive.
    archive = (key >> 16) - group;
    record = (key >> 8) & 0xFF;
    frame = key & 0xFF;
}

FlatTypes MaterialReader::GetFlatType(int32_t archive)
{
    switch (archive)
    {
    case 199:
        return FlatTypes::Editor;
    case 201:
        return FlatTypes::Animal;
    case 210:
        return FlatTypes::Light;
    default:
        // Both ends belong to the nature range: 500 and 511 are Nature, while 499 and 512 fall to
        // Decoration, as does any archive without a case above.
        return archive >= 500 && archive <= 511 ? FlatTypes::Nature : FlatTypes::Decoration;
    }
}

EditorFlatTypes MaterialReader::GetEditorFlatType(int32_t record)
{
    switch (record)
    {
    case 8:
        return EditorFlatTypes::Enter;
    case 10:
        return EditorFlatTypes::Start;
    default:
        return EditorFlatTypes::Other;
    }
}

std::string MaterialReader::FormatName(int32_t archive, int32_t record)
{
    // The archive is padded to three digits, as in the archive file names: archive 7 with record 2
    // gives "TEXTURE.007 [Index=2]".
    return fmt::format("TEXTURE.{0:03} [Index={1}]", archive, record);
}

std::string MaterialReader::FormatImageName(const std::string& filename, int32_t record)
{
    return fmt::format("{0} [Index={1}]", filename, record);
}

} // namespace km
