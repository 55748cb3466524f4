/*
 * Builds sprite materials from replacement textures and fills the frame lists that go with them.
 * Both material builders first ask LoadFromCacheOrImport for frame 0 and give up with null when it
 * has none; then they read a sidecar, choose a material by its render mode, settle whether the
 * sprite glows, and collect the remaining frames. Frames pass through the material reader's cache
 * when the core exists, and are imported without caching when it does not. The material builders
 * and the size scaling do nothing useful unless asset injection is on, which they check first.
 */
#include "mods/replacement/BillboardReplacement.h"

#include "classic_data/images/TextureFile.h"
#include "core/content/KorvanmereCore.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "mods/replacement/ModTextureReplacement.h"
#include "mods/replacement/PngImport.h"
#include "mods/replacement/ReplacementNames.h"
#include "scene/BillboardSummary.h"
#include "scene/mobiles/MobileBillboardImportedTextures.h"
#include "scene/readers/CachedMaterial.h"
#include "scene/readers/ImageReader.h"
#include "scene/readers/MaterialReader.h"
#include "scene/readers/TextureReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>

namespace km {
namespace {

// Null before the core exists; callers must then work without the cache and the classic files.
MaterialReader* Reader()
{
    return KorvanmereCore::HasInstance() ? &KorvanmereCore::Instance()->MaterialReader() : nullptr;
}

std::optional<MaterialReader::CustomBlendMode> BlendModeNamed(const std::string& name)
{
    using Mode = MaterialReader::CustomBlendMode;
    static constexpr std::array<std::pair<const char*, Mode>, 4> modes = {
        {{"Opaque", Mode::Opaque}, {"Cutout", Mode::Cutout}, {"Fade", Mode::Fade}, {"Transparent", Mode::Transparent}}};
    for (const auto& [text, mode] : modes)
        if (name == text)
            return mode;
    // The match is exact and case-sensitive, so "fade" ends here just as an empty name does.
    return std::nullopt;
}

// Sets `emissive` when the sidecar's "emission" is true; false (logged) when
// that is no boolean, and the sidecar then counts as absent.
bool SidecarEmission(const XMLManager& xml, const std::string& name, bool& emissive)
{
    try
    {
        // Only ever raises the flag. A caller that already found an emission map keeps its true
        // even when the sidecar says false.
        if (xml.GetBool("emission", false))
            emissive = true;
        return true;
    }
    catch (const std::invalid_argument& error)
    {
        Log::Error("Ignoring the XML file of " + name + ": " + error.what());
        return false;
    }
}

} // namespace

bool BillboardReplacement::LoadFromCacheOrImport(int32_t archive, int32_t record, int32_t frame,
                                                 bool allowEmissionMap, bool readOnly,
                                                 std::shared_ptr<Texture2D>& albedo,
                                                 std::shared_ptr<Texture2D>& emission)
{
    // Cleared first because callers reuse the same pointers from frame to frame; a miss must not
    // leave the previous frame's pictures in them.
    albedo.reset();
    emission.reset();
    MaterialReader* reader = Reader();
    CachedMaterial cached;
    // A cache hit returns both maps as stored, whatever allowEmissionMap and readOnly say.
    if (reader && reader->GetCachedMaterialCustomBillboard(archive, record, frame, cached))
    {
        albedo = cached.albedoMap;
        emission = cached.emissionMap;
        return true;
    }
    // The albedo decides the result. Without one nothing is cached and the emission map is not
    // looked for.
    if (!textures_.TryImportTexture(archive, record, frame, TextureMap::Albedo, TextureImport::AllLocations, readOnly,
                                    albedo))
        return false;
    albedo->SetFilterMode(PngImport::MainFilterMode());
    // A missing emission map is no failure: the pointer stays null and callers put the albedo in
    // its place.
    if (allowEmissionMap &&
        textures_.TryImportTexture(archive, record, frame, TextureMap::Emission, TextureImport::AllLocations,
                                   readOnly, emission))
        emission->SetFilterMode(PngImport::MainFilterMode());
    if (reader)
    {
        CachedMaterial entry;
        entry.albedoMap = albedo;
        entry.emissionMap = emission;
        reader->SetCachedMaterialCustomBillboard(archive, record, frame, std::move(entry));
    }
    return true;
}

std::shared_ptr<Material> BillboardReplacement::MakeBillboardMaterial(const std::string& renderMode)
{
    const std::optional<MaterialReader::CustomBlendMode> mode = BlendModeNamed(renderMode);
    if (mode && *mode != MaterialReader::CustomBlendMode::Cutout)
        return MaterialReader::CreateStandardMaterial(*mode, MaterialReader::CustomSmoothnessMapChannel::AlbedoAlpha,
                                                      0.0f, 0.0f);
    return MaterialReader::CreateBillboardMaterial();
}

// Acts only on a change, so a material that already glows keeps its own emission color. Switching
// off drops the keyword but leaves the color set.
void BillboardReplacement::ToggleEmission(Material& material, bool isEmissive)
{
    const bool on = material.HasKeyword("_EMISSION");
    if (isEmissive && !on)
    {
        material.SetKeyword("_EMISSION", true);
        material.Set("_EmissionColor", Color(1.0f, 1.0f, 1.0f, 1.0f));
    }
    else if (!isEmissive && on)
        material.SetKeyword("_EMISSION", false);
}

void BillboardReplacement::SetUv(MeshFilter& meshFilter, float x, float y)
{
    // Only a four-vertex quad is touched, since the four pairs below are matched to its vertices
    // by position. The filter's shared mesh is edited in place, so other users of that mesh see
    // the change too.
    const std::shared_ptr<Mesh>& mesh = meshFilter.sharedMesh();
    if (!mesh || mesh->uv().size() != 4)
        return;
    // Insets the picture by x on both sides and by y at top and bottom; (0, 0) shows all of it. An
    // x above 0.5 would swap left and right.
    const std::array<Vector2, 4> uv = {Vector2(x, 1.0f - y), Vector2(1.0f - x, 1.0f - y), Vector2(x, y),
                                       Vector2(1.0f - x, y)};
    mesh->SetUVs(uv);
}

std::shared_ptr<Material> BillboardReplacement::GetStaticBillboardMaterial(SceneObject& object, int32_t archive,
                                                                           int32_t record, BillboardSummary& summary,
                                                                           Vector2& scale)
{
    // Set before the early returns, so a caller can multiply by it whatever the outcome.
    scale = Vector2(1.0f, 1.0f);
    if (!ModTextureReplacement::AssetInjection())
        return nullptr;
    std::shared_ptr<Texture2D> albedo, emission;
    summary.ImportedTextures.HasImportedTextures = LoadFromCacheOrImport(archive, record, 0, true, true, albedo, emission);
    if (!summary.ImportedTextures.HasImportedTextures)
        return nullptr;

    // Three sources can make the sprite glow: an emission map for frame 0, the texture reader's
    // own verdict on this record, and the sidecar below.
    bool emissive = emission || TextureReader::IsEmissive(archive, record);
    Vector2 uv(0.0f, 0.0f);
    std::string renderMode;
    const std::optional<XMLManager> xml =
        textures_.ReadSidecar(textures_.Index().TexturesPath(), ReplacementNames::GetName(archive, record, 0));
    // A sidecar with a bad "emission" value is dropped whole: render mode, scale and UVs keep
    // their defaults as well.
    if (xml && SidecarEmission(*xml, ReplacementNames::GetName(archive, record, 0), emissive))
    {
        xml->TryGetString("renderMode", renderMode);
        // The current local scale is the fallback, so a sidecar without scale elements leaves the
        // object's size alone. The output scale is then left at (1, 1) instead of reporting a
        // scale the sidecar never asked for.
        Vector3 local = xml->GetVector3("scaleX", "scaleY", object.transform().localScale());
        object.transform().SetLocalScale(local);
        if (xml->HasElement("scaleX") || xml->HasElement("scaleY"))
            scale = Vector2(local.x, local.y);
        uv = xml->GetVector2("uvX", "uvY", Vector2(0.0f, 0.0f));
    }
    std::shared_ptr<Material> material = MakeBillboardMaterial(renderMode);
    // The inset is taken from both sides: uvX = 0.1 and uvY = 0 give a rectangle at (0.1, 0) that
    // is 0.8 wide and 1 high.
    summary.Rect = Rect(uv.x, uv.y, 1.0f - 2.0f * uv.x, 1.0f - 2.0f * uv.y);

    BillboardImportedTextures& imported = summary.ImportedTextures;
    imported.Albedo.clear();
    imported.Emission.clear();
    if (material)
    {
        // Must come before the frame loop, which overwrites `albedo` and `emission` with later
        // frames; here they still hold frame 0.
        material->Set(MaterialReader::Uniforms::MainTex, std::shared_ptr<Texture>(albedo));
        // With no map of its own an emissive sprite glows with its albedo. For one that does not
        // glow the slot is set to an empty texture.
        material->Set(MaterialReader::Uniforms::EmissionMap,
                      emissive ? std::shared_ptr<Texture>(emission ? emission : albedo) : std::shared_ptr<Texture>());
        ToggleEmission(*material, emissive);
    }
    // Each pass stores the frame already loaded and then fetches the next, ending at the first
    // gap. With frames 0 to 3 replaced, the request for frame 4 fails and FrameCount is 4; a
    // replaced frame 5 would not be reached.
    for (int32_t frame = 0; albedo; ++frame)
    {
        imported.Albedo.push_back(albedo);
        // One emission entry per albedo entry when emissive, so both lists share the frame index;
        // otherwise the list stays empty.
        if (emissive)
            imported.Emission.push_back(emission ? emission : albedo);
        if (!LoadFromCacheOrImport(archive, record, frame + 1, emissive, true, albedo, emission))
            break;
    }
    imported.FrameCount = static_cast<int32_t>(imported.Albedo.size());
    imported.IsEmissive = emissive;
    return material;
}

std::shared_ptr<Material> BillboardReplacement::GetMobileBillboardMaterial(int32_t archive, MeshFilter* meshFilter,
                                                                           MobileBillboardImportedTextures& imported)
{
    if (!ModTextureReplacement::AssetInjection())
        return nullptr;
    std::shared_ptr<Texture2D> albedo, emission;
    // Record 0, frame 0 stands for the whole archive: if it has no replacement, no other record is
    // tried.
    imported.HasImportedTextures = LoadFromCacheOrImport(archive, 0, 0, true, true, albedo, emission);
    if (!imported.HasImportedTextures)
        return nullptr;

    std::string renderMode;
    // Padded to three digits: archive 7 looks for "007", archive 256 for "256". One sidecar serves
    // all records here, unlike static sprites, which have one per record.
    const std::string archiveName = fmt::format("{:03}", archive);
    if (const std::optional<XMLManager> xml = textures_.ReadSidecar(textures_.Index().ImagesPath(), archiveName))
    {
        bool emissive = false;
        if (SidecarEmission(*xml, archiveName, emissive))
        {
            imported.IsEmissive = emissive;
            xml->TryGetString("renderMode", renderMode);
        }
    }
    std::shared_ptr<Material> material = MakeBillboardMaterial(renderMode);
    // An emission map on the first frame is enough to make the whole archive emissive, even
    // without a sidecar.
    imported.IsEmissive = imported.IsEmissive || emission != nullptr;
    if (material)
        ToggleEmission(*material, imported.IsEmissive);

    imported.Albedo.clear();
    imported.EmissionMaps.clear();
    TextureFile file;
    std::string path;
    if (MaterialReader* reader = Reader())
        if (const TextureReader* textureReader = reader->TextureReader())
            path = (std::filesystem::path(textureReader->Vessa2Path()) / TextureFile::IndexToFileName(archive)).string();
    // The classic file supplies the record and frame counts, so the lists below match its layout
    // even where only some frames are replaced. With no reader or no readable file, the counts
    // have to come from the replacements themselves.
    if (!path.empty() && file.Load(path, FileUsage::UseMemory, true))
    {
        const std::string fileName = TextureFile::IndexToFileName(archive);
        for (int32_t record = 0; record < file.RecordCount(); ++record)
        {
            const int32_t frames = file.GetFrameCount(record);
            // Creates the record's frame list at full length, filled with null pointers. The clamp
            // keeps a negative count from turning into a huge size.
            auto& albedos = imported.Albedo.emplace_back(static_cast<size_t>(std::max(frames, 0)));
            if (imported.IsEmissive)
                imported.EmissionMaps.emplace_back(albedos.size());
            for (int32_t frame = 0; frame < frames; ++frame)
            {
                std::shared_ptr<Texture2D> a, e;
                // Decided frame by frame: a replaced frame 0 can stand beside a classic frame 1 in
                // the same record.
                if (!LoadFromCacheOrImport(archive, record, frame, imported.IsEmissive, true, a, e))
                    a = ImageReader::GetTexture(fileName, record, frame, true, 0);
                albedos[static_cast<size_t>(frame)] = a;
                // A frame without an emission map glows with its own picture, classic or replaced,
                // so no slot is left out.
                if (imported.IsEmissive)
                    imported.EmissionMaps.back()[static_cast<size_t>(frame)] = e ? e : a;
            }
        }
    }
    else
    {
        std::vector<std::shared_ptr<Texture2D>> frames;
        // Counts records upward until one has no replacement, so a gap in the numbering ends the
        // list. These imports go straight to the texture importer and are not put in the
        // custom-sprite cache.
        for (int32_t record = 0; textures_.TryImportTexture(archive, record, frames); ++record)
        {
            imported.Albedo.push_back(frames);
            if (!imported.IsEmissive)
                continue;
            std::vector<std::shared_ptr<Texture2D>> emissions;
            std::shared_ptr<Texture2D> map;
            // Collects emission maps until the first missing frame. If frame 0 has none the albedo
            // frames are used for the whole record.
            for (int32_t frame = 0; textures_.TryImportTexture(archive, record, frame, DyeColors::Chain,
                                                              TextureMap::Emission, true, map);
                 ++frame)
                emissions.push_back(map);
            imported.EmissionMaps.push_back(emissions.empty() ? frames : emissions);
        }
    }
    // The record's first frame is the starting picture; both levels are checked because a record
    // may hold no frames.
    if (material && !imported.Albedo.empty() && !imported.Albedo[0].empty())
        material->Set(MaterialReader::Uniforms::MainTex, std::shared_ptr<Texture>(imported.Albedo[0][0]));
    if (meshFilter)
        SetUv(*meshFilter, 0.0f, 0.0f);
    return material;
}

void BillboardReplacement::SetBillboardScale(int32_t archive, int32_t record, Vector2& size)
{
    if (!ModTextureReplacement::AssetInjection())
        return;
    if (const std::optional<XMLManager> xml =
            textures_.ReadSidecar(textures_.Index().TexturesPath(), ReplacementNames::GetName(archive, record, 0)))
    {
        // A size of (2, 3) with scaleX 1.5 and scaleY 2 becomes (3, 6). The default of (1, 1)
        // keeps the size when the sidecar names no scale.
        const Vector2 scale = xml->GetVector2("scaleX", "scaleY", Vector2(1.0f, 1.0f));
        size = Vector2(size.x * scale.x, size.y * scale.y);
    }
}

} // namespace km
