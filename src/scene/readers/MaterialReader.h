#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/TextureFormat.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "scene/readers/CachedMaterial.h"
#include "scene/readers/ClimateSwaps.h"
#include "scene/readers/FlatTypes.h"
#include "scene/readers/RecordIndex.h"
#include "scene/readers/SupportedAlphaTextureFormats.h"
#include "scene/readers/WindowStyle.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace km {

class KorvanmereCore;
class Material;
class TextureReader;

// The material factory and cache of the program, a component on the
// content root's object (KorvanmereCore::MaterialReader()). It hands out the
// material of one texture (archive, record, frame), the atlas material of a
// whole archive for sprites and batches, and the two terrain materials of a
// ground archive; swaps materials for climate and season, sets the glow of
// window textures for the time of day and forgets materials not used for a
// while. It owns the program's one TextureReader. Main thread only.
//
// Every material is built once per texture key and reused: the first
// request for a key decides its alpha index, border and kind. Materials are
// made on shaders found by name; a shader that is missing is logged once
// and the material made without one (it keeps its textures and values but
// draws nothing).
class MaterialReader : public Component
{
public:
    enum class CustomBlendMode : int32_t
    {
        Opaque = 0,
        Cutout = 1,
        Fade = 2,
        Transparent = 3,
    };

    enum class CustomSmoothnessMapChannel : int32_t
    {
        SpecularMetallicAlpha = 0,
        AlbedoAlpha = 1,
    };

    // Shader property names used here and by the mod system.
    struct Uniforms
    {
        static constexpr const char* MainTex = "_MainTex";
        static constexpr const char* Glossiness = "_Glossiness";
        static constexpr const char* SmoothnessTextureChannel = "_SmoothnessTextureChannel";
        static constexpr const char* Metallic = "_Metallic";
        static constexpr const char* MetallicGlossMap = "_MetallicGlossMap";
        static constexpr const char* Smoothness = "_Smoothness";
        static constexpr const char* BumpMap = "_BumpMap";
        static constexpr const char* HeightMap = "_ParallaxMap";
        static constexpr const char* EmissionColor = "_EmissionColor";
        static constexpr const char* EmissionMap = "_EmissionMap";
        static constexpr const char* Mode = "_Mode";
        static constexpr const char* SrcBlend = "_SrcBlend";
        static constexpr const char* DstBlend = "_DstBlend";
        static constexpr const char* ZWrite = "_ZWrite";
        static constexpr std::array<const char*, 5> Textures = {MainTex, EmissionMap, BumpMap, HeightMap,
                                                                MetallicGlossMap};
    };

    static constexpr int32_t FireWallsArchive = 356;
    static constexpr int32_t MainKeyGroup = 0;
    static constexpr int32_t AtlasKeyGroup = 512;
    static constexpr int32_t TileMapKeyGroup = 1024;
    static constexpr int32_t CustomBillboardKeyGroup = 1536;
    // The texture-array terrain material has a group of its own, so that it
    // never answers for the tile-set material of the same archive.
    static constexpr int32_t TileMapTextureArrayKeyGroup = 2048;

    static constexpr const char* _StandardShaderName = "Standard";
    static constexpr const char* _KorvanmereDefaultShaderName = "Korvanmere/Default";
    static constexpr const char* _KorvanmereTilemapShaderName = "Korvanmere/Tilemap";
    static constexpr const char* _KorvanmereTilemapTextureArrayShaderName = "Korvanmere/TilemapTextureArray";
    static constexpr const char* _KorvanmereBillboardShaderName = "Korvanmere/Billboard";
    static constexpr const char* _KorvanmereBillboardBatchShaderName = "Korvanmere/BillboardBatch";
    static constexpr const char* _KorvanmereBillboardBatchNoShadowsShaderName = "Korvanmere/BillboardBatchNoShadows";
    static constexpr const char* _KorvanmereGhostShaderName = "Korvanmere/GhostShader";
    static constexpr const char* _KorvanmerePixelFontShaderName = "Korvanmere/PixelFont";
    static constexpr const char* _KorvanmereSDFFontShaderName = "Korvanmere/SDFFont";
    static constexpr const char* _KorvanmereRetroDepthShaderName = "Korvanmere/DepthProcessShader";
    static constexpr const char* _KorvanmereRetroPosterizationShaderName = "Korvanmere/RetroPosterization";
    static constexpr const char* _KorvanmereRetroPalettizationShaderName = "Korvanmere/RetroPalettization";
    static constexpr const char* _KorvanmereUIBlendShaderName = "Korvanmere/UIBlend";
    static constexpr const char* _KorvanmereUIBlitShaderName = "Korvanmere/UIBlit";

    // --- settings (component values) ---
    bool AtlasTextures = true;           // sprites use archive atlases
    bool CompressSkyTextures = false;    // read by the sky
    bool CompressModdedTextures = true;  // from the user setting at start
    bool Sharpen = false;                // sharpen single textures
    bool GenerateNormals = false;        // generate normal maps from the colours
    float NormalTextureStrength = 0.2f;
    FilterMode MainFilterMode = FilterMode::Point; // from the user setting at start
    FilterMode SkyFilterMode = FilterMode::Point;
    bool ReadableTextures = false;       // keep texture pixels readable
    SupportedAlphaTextureFormats AlphaTextureFormat = SupportedAlphaTextureFormats::ARGB32;
    Color DayWindowColor{89 / 255.0f, 154 / 255.0f, 178 / 255.0f, 1.0f};
    Color NightWindowColor{255 / 255.0f, 182 / 255.0f, 56 / 255.0f, 1.0f};
    Color FogWindowColor{117 / 255.0f, 117 / 255.0f, 117 / 255.0f, 1.0f};
    Color CustomWindowColor{200 / 255.0f, 0.0f, 200 / 255.0f, 1.0f};
    float DayWindowIntensity = 0.5f;
    float NightWindowIntensity = 0.8f;
    float FogWindowIntensity = 0.5f;
    float CustomWindowIntensity = 1.0f;

    MaterialReader();
    ~MaterialReader() override;

    // True when the content root is ready (the texture reader is then made
    // over its data folder, once); otherwise logs that it is not.
    bool IsReady();
    // The texture reader, or null when not ready.
    km::TextureReader* TextureReader();

    // The material of one texture: from the cache, or built (a mod material,
    // else the classic texture set with replacement maps), stored and
    // returned. `rectOut` is the part of the texture that shows the record.
    // Null (with an empty rectangle) only when not ready. A texture without
    // colours gives a material without textures, logged once.
    std::shared_ptr<Material> GetMaterial(int32_t archive, int32_t record, int32_t frame, int32_t alphaIndex);
    std::shared_ptr<Material> GetMaterial(int32_t archive, int32_t record, int32_t frame, int32_t alphaIndex,
                                          Rect& rectOut, int32_t borderSize = 0, bool dilate = false,
                                          bool isBillboard = false);
    // The atlas material of every record and frame of an archive, rebuilt
    // when MainFilterMode changed since it was made. Null (out arrays empty)
    // when not ready or the archive cannot be read.
    std::shared_ptr<Material> GetMaterialAtlas(int32_t archive, int32_t alphaIndex, int32_t padding,
                                               int32_t maxAtlasSize, std::vector<Rect>& rectsOut,
                                               std::vector<RecordIndex>& indicesOut, int32_t border = 0,
                                               bool dilate = false, int32_t shrinkUVs = 0,
                                               bool copyToOppositeBorder = false, bool isBillboard = false);
    // The terrain materials of a ground archive ("Korvanmere/Tilemap" over
    // the tile set, "Korvanmere/TilemapTextureArray" over the arrays), each
    // rebuilt when MainFilterMode changed. Null when the archive makes no
    // such texture (it has not 56 like-sized records; logged).
    std::shared_ptr<Material> GetTerrainTilesetMaterial(int32_t archive);
    std::shared_ptr<Material> GetTerrainTextureArrayMaterial(int32_t archive);

    // The entry of one texture, made on a miss; false (empty entry) when no
    // material could be made.
    bool GetCachedMaterial(int32_t archive, int32_t record, int32_t frame, CachedMaterial& cachedMaterialOut,
                           int32_t alphaIndex = 0);
    // Replaces an existing entry; false when there is none.
    bool SetCachedMaterial(int32_t archive, int32_t record, int32_t frame, const CachedMaterial& cachedMaterialIn);
    bool GetCachedMaterialAtlas(int32_t archive, CachedMaterial& cachedMaterialOut);
    bool GetCachedMaterialCustomBillboard(int32_t archive, int32_t record, int32_t frame,
                                          CachedMaterial& cachedMaterialOut);
    // Stores the entry under the custom sprite key (group 1536); throws
    // std::invalid_argument when that key is present already.
    void SetCachedMaterialCustomBillboard(int32_t archive, int32_t record, int32_t frame,
                                          CachedMaterial cachedMaterialIn);
    // The entry of a key (an empty entry, material null, when there is none),
    // its time stamp refreshed when more than 59 s old.
    CachedMaterial GetMaterialFromCache(int32_t key);
    // The material of (archive, record, frame 0), made on a miss, and its entry.
    CachedMaterial GetMaterialFromCache(int32_t archive, int32_t record, std::shared_ptr<Material>& materialOut);

    // The material of the climate and season variant of a texture key; a
    // window texture gets the glow of the window style.
    std::shared_ptr<Material> ChangeClimate(int32_t key, ClimateBases climate, ClimateSeason season,
                                            WindowStyle windowStyle);
    // "_EmissionColor": black when disabled, else the style's colour times
    // its intensity (all four channels).
    void ChangeWindowEmissionColor(Material& material, WindowStyle windowStyle);

    // Drops every entry not refreshed within `threshold` seconds before
    // `time`; the materials and textures are not destroyed here.
    void PruneCache(float time, float threshold);
    void ClearCache();
    // Entries in the cache.
    size_t CacheCount() const { return materialDict.size(); }

    static std::shared_ptr<Material> CreateDefaultMaterial();
    static std::shared_ptr<Material> CreateBillboardMaterial();
    static std::shared_ptr<Material> CreateStandardMaterial(
        CustomBlendMode blendMode = CustomBlendMode::Opaque,
        CustomSmoothnessMapChannel smoothnessChannel = CustomSmoothnessMapChannel::AlbedoAlpha, float metallic = 0.0f,
        float glossiness = 0.0f);
    // A material on the named shader (none, logged once per name, when missing).
    static std::shared_ptr<Material> CreateMaterial(const char* shaderName);
    static void SetBlendMode(Material& material, CustomBlendMode blendMode,
                             CustomSmoothnessMapChannel smoothnessChannel, float metallic, float glossiness);

    // ((archive + group) & 0xFFFF) << 16 | (record & 0xFF) << 8 | (frame & 0xFF).
    static int32_t MakeTextureKey(int32_t archive, int32_t record, int32_t frame, int32_t group = MainKeyGroup);
    static void ReverseTextureKey(int32_t key, int32_t& archive, int32_t& record, int32_t& frame,
                                  int32_t group = MainKeyGroup);
    static FlatTypes GetFlatType(int32_t archive);
    static EditorFlatTypes GetEditorFlatType(int32_t record);
    // "TEXTURE.{0:000} [Index={1}]".
    static std::string FormatName(int32_t archive, int32_t record);
    // "{0} [Index={1}]".
    static std::string FormatImageName(const std::string& filename, int32_t record);

    // ReadableTextures of the content root's material reader; false when
    // there is none yet (none is made).
    static bool RootReadableTextures();
    // Forgets which missing shaders were logged (used between tests).
    static void ResetStatics();

protected:
    void Awake() override;

private:
    // The entry of a key with its time stamp refreshed, or null.
    CachedMaterial* RefreshEntry(int32_t key);
    // Removes an entry made with another filter mode; true when one remains.
    bool KeepIfSameFilter(int32_t key);
    std::shared_ptr<Material> BuildMaterial(int32_t archive, int32_t record, int32_t frame, int32_t alphaIndex,
                                            int32_t borderSize, bool dilate, bool isBillboard);
    using TerrainBuilder = std::shared_ptr<Material> (MaterialReader::*)(int32_t archive);
    // The cached terrain material of a key group, built when missing or
    // made with another filter mode.
    std::shared_ptr<Material> GetTerrainMaterial(int32_t archive, int32_t keyGroup, TerrainBuilder build);
    std::shared_ptr<Material> BuildTilesetMaterial(int32_t archive);
    std::shared_ptr<Material> BuildTextureArrayMaterial(int32_t archive);

    Handle<KorvanmereCore> kmCore;
    std::unique_ptr<km::TextureReader> textureReader;
    std::unordered_map<int32_t, CachedMaterial> materialDict;
};

} // namespace km
