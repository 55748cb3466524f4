/*
 * Puts mods' objects in place of classic models and flats. A lookup turns ids into asset names,
 * asks the enabled mods and remembers misses in one shared record, so repeated misses cost only a
 * set lookup. The placing methods then name, parent and position the clone, and finish its
 * materials last. RetryAssetImports has to be called before a remembered miss is looked up again.
 */
#include "mods/replacement/MeshReplacement.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "core/settings/SettingsManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/physics/colliders/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "mods/core/Mod.h"
#include "mods/core/ModManager.h"
#include "mods/replacement/ComponentsInChildren.h"
#include "mods/replacement/IObjectPositioner.h"
#include "mods/replacement/ReplacementNames.h"
#include "mods/replacement/RuntimeMaterials.h"
#include "scene/dungeons/RDBLayout.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/readers/ClimateSwaps.h"
#include "scene/readers/ImageData.h"
#include "scene/readers/ImageReader.h"
#include "scene/readers/MaterialReader.h"
#include "classic_data/images/TextureFile.h"
#include "scene/readers/TextureReplacement.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "world/streaming/PlayerGPS.h"

#include <fmt/format.h>

#include <cmath>

namespace km {
namespace {

// Only misses are kept here, not the objects found, so a successful lookup goes to the mods each
// time.
struct Tried
{
    // Keyed with climate and season: a miss in summer does not stop the search in winter.
    std::set<MeshReplacement::ModelKey> models;
    std::set<std::pair<int32_t, int32_t>> billboards;
    // Models whose replacement was logged.
    std::set<uint32_t> logged;
};

Tried& TriedLookups()
{
    static Tried tried;
    return tried;
}

// Checked before any miss is recorded, so lookups made while injection is off do not block later
// ones.
bool CanImport() { return KorvanmereCore::Settings().AssetInjection() && ModManager::Instance(); }

const char* ClimateName(int32_t climate)
{
    // The order has to match the values of ClimateBases, because MakeModelKey casts the enum to
    // this index.
    static constexpr const char* names[] = {"Desert", "Mountain", "Temperate", "Swamp"};
    return climate >= 0 && climate < 4 ? names[climate] : "";
}

const char* SeasonName(int32_t season)
{
    // The same holds here for the values of KorvanmereDateTime::Seasons.
    static constexpr const char* names[] = {"Fall", "Spring", "Summer", "Winter"};
    return season >= 0 && season < 4 ? names[season] : "";
}

} // namespace

// ------------------------------------------------------------------ names and keys

MeshReplacement::ModelKey MeshReplacement::MakeModelKey(uint32_t modelId)
{
    // Without a game there is no climate: the -1 makes GetNames return the bare id alone.
    if (!GameManager::HasInstance())
        return {modelId, -1, -1};
    PlayerGPS* gps = GameManager::Instance()->PlayerGPS();
    // A missing GPS falls back to Temperate, and a missing content root below to Summer.
    const int32_t climate =
        gps ? static_cast<int32_t>(ClimateSwaps::FromAPIClimateBase(gps->ClimateSettings().ClimateType))
            : static_cast<int32_t>(ClimateBases::Temperate);
    int32_t season = static_cast<int32_t>(KorvanmereDateTime::Seasons::Summer);
    if (KorvanmereCore::HasInstance())
        season = static_cast<int32_t>(KorvanmereCore::Instance()->WorldTime().Now().SeasonValue());
    return {modelId, climate, season};
}

std::vector<std::string> MeshReplacement::GetNames(const ModelKey& key)
{
    const auto [id, climate, season] = key;
    const std::string bare = std::to_string(id);
    if (climate < 0)
        return {bare};
    // Desert names carry no season, so one asset serves the whole year.
    if (climate == static_cast<int32_t>(ClimateBases::Desert))
        return {fmt::format("{0}_{1}", id, ClimateName(climate)), bare};
    // The most specific name comes first: model 456 in a temperate winter gives
    // "456_TemperateWinter", then "456".
    return {fmt::format("{0}_{1}{2}", id, ClimateName(climate), SeasonName(season)), bare};
}

// Only the archive is padded: archive 7, record 2 gives "007_2".
std::string MeshReplacement::GetName(int32_t archive, int32_t record) { return fmt::format("{:03}_{}", archive, record); }

std::string MeshReplacement::GetFlatReplacementName(int32_t archive, int32_t record)
{
    // SwapCustomFlatSceneObject recognises a placed flat by this exact name, and other
    // replacements by the suffix.
    return fmt::format("KorvanmereBillboard [TEXTURE.{0:03}, Index={1}]{2}", archive, record, ReplacementSuffix);
}

// ------------------------------------------------------------------ lookups

std::shared_ptr<SceneObject> MeshReplacement::TryImportSceneObject(uint32_t modelId, bool clone)
{
    if (!CanImport())
        return nullptr;
    const ModelKey key = MakeModelKey(modelId);
    if (TriedLookups().models.count(key))
        return nullptr;
    const std::vector<std::string> names = GetNames(key);
    // Mods are the outer loop, so an earlier mod's bare name wins over a later mod's seasonal one.
    // An asset that is listed but yields no object lets the search go on.
    for (Mod* mod : ModManager::Instance()->EnumerateEnabledModsReverse())
        for (const std::string& name : names)
            if (mod->HasAsset(name))
                if (std::shared_ptr<SceneObject> object = mod->GetAsset<SceneObject>(name, static_cast<bool>(clone)))
                {
                    // insert reports true only for a new id, so each model is logged once, even
                    // after RetryAssetImports.
                    if (TriedLookups().logged.insert(modelId).second)
                        Log::Message(fmt::format("Model {0} replaced by {1}", modelId, mod->Title()));
                    return object;
                }
    // Reached only when no mod gave an object for this key.
    TriedLookups().models.insert(key);
    return nullptr;
}

std::shared_ptr<SceneObject> MeshReplacement::TryImportSceneObject(int32_t archive, int32_t record, bool clone)
{
    if (!CanImport())
        return nullptr;
    // Flats have no climate or season in their key; one miss counts for the whole year.
    const std::pair<int32_t, int32_t> key(archive, record);
    if (TriedLookups().billboards.count(key))
        return nullptr;
    std::shared_ptr<SceneObject> object;
    if (ModManager::Instance()->TryGetAsset<SceneObject>(GetName(archive, record), clone, object))
        return object;
    TriedLookups().billboards.insert(key);
    return nullptr;
}

void MeshReplacement::RetryAssetImports()
{
    // The logged set is left alone, so a retry does not repeat the messages.
    TriedLookups().models.clear();
    TriedLookups().billboards.clear();
}

void MeshReplacement::ResetStatics()
{
    RetryAssetImports();
    TriedLookups().logged.clear();
    ResetTreeCallbacks();
}

// ------------------------------------------------------------------ placing

SceneObject* MeshReplacement::ImportCustomSceneObject(uint32_t modelId, Transform* parent, const Matrix4x4& matrix)
{
    const std::shared_ptr<SceneObject> object = TryImportSceneObject(modelId, true);
    if (!object)
        return nullptr;
    object->SetName(SceneObjectHelper::GetGoModelName(modelId) + ReplacementSuffix);
    Transform& transform = object->transform();
    transform.SetParent(parent, true);
    Vector3 position, scale;
    Quaternion rotation;
    SceneObjectHelper::DecomposeMatrix(matrix, position, rotation, scale);
    transform.SetPositionAndRotation(position, rotation);
    const Vector3 local = transform.localScale();
    // Multiplies instead of overwriting, so the asset's own scale survives: 2 in the asset and 1.5
    // in the matrix give 3.
    transform.SetLocalScale(Vector3(local.x * scale.x, local.y * scale.y, local.z * scale.z));
    FinaliseMaterials(*object);
    return object.get();
}

float MeshReplacement::FlatYaw(const Vector3& position)
{
    // A generator of its own, so the shared sequence is left as it was.
    RandomSequence sequence(static_cast<int32_t>(std::trunc(position.x)));
    // The seed is x without its fraction, so a flat gets the same yaw at each load, and x 12.2 and
    // 12.7 share one.
    return sequence.value() * 360.0f;
}

SceneObject* MeshReplacement::ImportCustomFlatSceneObject(int32_t archive, int32_t record, const Vector3& position,
                                                          Transform* parent, bool inDungeon)
{
    const std::shared_ptr<SceneObject> object = TryImportSceneObject(archive, record, true);
    if (!object)
        return nullptr;
    object->SetName(GetFlatReplacementName(archive, record));
    object->transform().SetParent(parent, true);
    AlignToBase(object->transform(), position, archive, record, inDungeon);
    // A flat without a positioner is rotated; one with a positioner, such as FaceWall, can refuse,
    // since the yaw would change the directions it casts along.
    const IObjectPositioner* positioner = object->GetComponent<IObjectPositioner>();
    if (!positioner || positioner->AllowFlatRotation())
        object->transform().Rotate(Vector3(0.0f, FlatYaw(position), 0.0f));
    if (RDBLayout::IsNPCFlat(archive))
        object->AddComponent<BoxCollider>()->SetIsTrigger(true);
    FinaliseMaterials(*object);
    return object.get();
}

SceneObject* MeshReplacement::SwapCustomFlatSceneObject(int32_t archive, int32_t record, Transform* parent,
                                                        const Vector3& position, bool inDungeon)
{
    if (!parent)
        return nullptr;
    // The wanted flat may already stand under the parent from an earlier call; it is then only
    // moved, keeping its yaw and materials.
    const std::string expected = GetFlatReplacementName(archive, record);
    SceneObject* kept = nullptr;
    std::vector<SceneObject*> others;
    for (int32_t i = 0; i < parent->childCount(); ++i)
    {
        SceneObject& child = parent->GetChild(i)->sceneObject();
        if (child.name() == expected)
        {
            AlignToBase(child.transform(), position, archive, record, inDungeon);
            kept = &child;
        }
        else if (child.name().ends_with(ReplacementSuffix))
            others.push_back(&child);
    }
    // Destroyed after the loop, because removing children while counting through them would shift
    // the indices. Children without the suffix are not touched.
    for (SceneObject* other : others)
        Object::DestroyImmediate(other);
    return kept ? kept : ImportCustomFlatSceneObject(archive, record, position, parent, inDungeon);
}

void MeshReplacement::AlignToBase(Transform& transform, const Vector3& position, int32_t archive, int32_t record,
                                  bool inDungeon)
{
    Vector3 local = position;
    if (inDungeon && archive != 216)
    {
        // Lowers the flat by half its classic image height at 0.025 units a pixel: 64 pixels give
        // 32 * 0.025 = 0.8. Archive 216 and flats outside dungeons keep the given position.
        const ImageData data = ImageReader::GetImageData(TextureFile::IndexToFileName(archive), record, 0, false, false);
        local.y -= static_cast<float>(data.height / 2) * 0.025f;
    }
    // Sets the position outright instead of adding to it, so aligning a kept flat again does not
    // sink it further.
    transform.SetLocalPosition(local);
}

// ------------------------------------------------------------------ materials

void MeshReplacement::FinaliseMaterials(SceneObject& object)
{
    for (MeshRenderer* each : ComponentsInChildren<MeshRenderer>(object.transform()))
    {
        MeshRenderer& renderer = *each;
        // Those apply their own materials.
        if (renderer.GetComponent<RuntimeMaterials>())
            continue;
        // A copy of the slots; replaced materials reach the renderer only through
        // SetSharedMaterials below.
        std::vector<std::shared_ptr<Material>> materials = renderer.sharedMaterials();
        const bool onObject = &renderer.sceneObject() == &object;
        for (size_t slot = 0; slot < materials.size(); ++slot)
        {
            std::shared_ptr<Material>& material = materials[slot];
            // An empty slot is logged and left in place, so the later slots keep their index.
            if (!material)
            {
                Log::Warning(onObject ? fmt::format("{0} is missing material {1}.", object.name(), slot)
                                      : fmt::format("{0} (child {1}) is missing material {2}.", object.name(),
                                                    renderer.sceneObject().name(), slot));
                continue;
            }
            int32_t archive = -1, record = -1;
            // A material named after a classic texture that also has a loose albedo file gives way
            // to the material reader's version, so that loose textures show on mod models too.
            if (ReplacementNames::IsKorvanmereTexture(material->name(), archive, record) &&
                TextureReplacement::TextureExistsAmongLooseFiles(archive, record, 0, TextureMap::Albedo) &&
                KorvanmereCore::HasInstance())
            {
                // When the reader has none, the mod's material stays and gets the filter mode
                // below.
                if (auto classic = KorvanmereCore::Instance()->MaterialReader().GetMaterial(archive, record, 0, -1))
                {
                    material = std::move(classic);
                    continue;
                }
            }
            TextureReplacement::AssignFiltermode(*material);
        }
        renderer.SetSharedMaterials(std::move(materials));
    }
}

} // namespace km
