/*
 * Fills material slots of a model's renderer with classic materials at run time. Each entry names
 * a slot, an archive and a record; the archive is first resolved through a dungeon texture table
 * or the current climate and season, then the material reader supplies the material. Starting the
 * component and the public apply calls end in the same private step, which works on a copy of the
 * renderer's list and sets it back whole. A flag records that this step has run, so that a later
 * start does not repeat it.
 */
#include "mods/replacement/RuntimeMaterials.h"

#include "core/content/KorvanmereCore.h"
#include "core/game/GameManager.h"
#include "engine/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "scene/readers/ClimateSwaps.h"
#include "scene/readers/MaterialReader.h"
#include "time/KorvanmereDateTime.h"
#include "time/WorldTime.h"
#include "world/streaming/PlayerGPS.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace km {
namespace {

KMLocation::ClimateSettings CurrentClimate()
{
    if (GameManager::HasInstance())
        if (PlayerGPS* gps = GameManager::Instance()->PlayerGPS())
            return gps->ClimateSettings();
    // Without a game or a player position the climate is Temperate with ground archive 302, so
    // archives can still be resolved.
    KMLocation::ClimateSettings settings;
    settings.ClimateType = KMLocation::ClimateBaseType::Temperate;
    settings.GroundArchive = 302;
    return settings;
}

bool Winter()
{
    // Without a core there is no clock to ask, and the season counts as not winter.
    return KorvanmereCore::HasInstance() &&
           KorvanmereCore::Instance()->WorldTime().Now().SeasonValue() == KorvanmereDateTime::Seasons::Winter;
}

} // namespace

// Materials are applied once the object is in play: templates stay inactive
// and never start, so only their copies apply.
void RuntimeMaterials::Start()
{
    // An explicit apply may come before the start, for example with a dungeon table. Applying
    // again here without that table would replace its materials.
    if (!hasAppliedMaterials_)
        Apply(false, nullptr);
}

int32_t RuntimeMaterials::ArchiveOf(const RuntimeMaterial& material, const DungeonTextureTables::TextureTable* table)
{
    const KMLocation::ClimateSettings climate = CurrentClimate();
    // A table takes precedence over the entry's ApplyClimate flag and leaves the season out.
    if (table)
        return DungeonTextureTables::ApplyTextureTable(material.Archive, *table, climate.ClimateType);
    if (!material.ApplyClimate)
        return material.Archive;
    const ClimateTextureInfo info = ClimateSwaps::GetClimateTextureInfo(material.Archive);
    const bool winter = Winter();
    // Terrain takes the climate's own ground archive instead of a swap of the entry's, and winter
    // adds one where supported: 302 becomes 303.
    if (info.textureSet == KMLocation::ClimateTextureSet::Exterior_Terrain)
        return climate.GroundArchive + (winter && info.supportsWinter ? 1 : 0);
    return ClimateSwaps::ApplyClimate(material.Archive, material.Record,
                                      ClimateSwaps::FromAPIClimateBase(climate.ClimateType),
                                      winter ? ClimateSeason::Winter : ClimateSeason::Summer);
}

void RuntimeMaterials::Apply(bool force, const DungeonTextureTables::TextureTable* table)
{
    // Returning here leaves the flag unset, so entries added before the start are still applied by
    // it.
    if (Materials.empty())
        return;
    try
    {
        MeshRenderer* renderer = GetComponent<MeshRenderer>();
        if (!renderer)
            throw std::runtime_error(fmt::format("Failed to find MeshRenderer on {0}.", sceneObject().name()));
        std::vector<std::shared_ptr<Material>> materials = renderer->sharedMaterials();
        for (size_t i = 0; i < Materials.size(); ++i)
        {
            const RuntimeMaterial& entry = Materials[i];
            // An entry with a negative slot is skipped, while the others are still applied.
            if (entry.Index < 0)
                continue;
            // The list grows to reach the slot: with two materials and Index 4 it gets five, and
            // slots 2 and 3 stay null unless other entries fill them.
            if (materials.size() <= static_cast<size_t>(entry.Index))
                materials.resize(static_cast<size_t>(entry.Index) + 1);
            std::shared_ptr<Material>& slot = materials[static_cast<size_t>(entry.Index)];
            // The first automatic pass expects empty slots and warns about a filled one, but
            // replaces it all the same. Forced calls replace materials on purpose and stay quiet.
            if (!force && slot)
                Log::Warning(fmt::format("A runtime material is being assigned to {0} (index {1}) but current "
                                         "material is not equal to null. Make sure you are not including unnecessary "
                                         "auto-generated materials.",
                                         sceneObject().name(), i));
            slot = KorvanmereCore::HasInstance()
                       ? KorvanmereCore::Instance()->MaterialReader().GetMaterial(ArchiveOf(entry, table),
                                                                                  entry.Record, 0, -1)
                       : nullptr;
            // A material that was not found leaves the slot null; the loop carries on with the
            // next entry.
            if (!slot)
                Log::Error(fmt::format("Failed to find material for {0} (index {1}).", sceneObject().name(), i));
        }
        // The renderer is changed only here, so an exception during the loop leaves its materials
        // as they were.
        renderer->SetSharedMaterials(std::move(materials));
    }
    catch (const std::exception& error)
    {
        Log::Error(error.what());
    }
    // This is set after a caught error too, so a failed pass is not tried again by the start.
    hasAppliedMaterials_ = true;
}

void RuntimeMaterials::ApplyMaterials() { Apply(true, nullptr); }

void RuntimeMaterials::ApplyMaterials(const std::vector<RuntimeMaterial>& materials)
{
    // The check comes before the assignment, so an empty list throws and the stored entries
    // survive.
    if (materials.empty())
        throw std::invalid_argument("Materials array doesn't contain any item. (Parameter 'materials')");
    Materials = materials;
    UseDungeonTextureTable = false;
    Apply(true, nullptr);
}

void RuntimeMaterials::ApplyMaterials(const DungeonTextureTables::TextureTable& dungeonTextureTable,
                                      const std::optional<std::vector<RuntimeMaterial>>& materials)
{
    // Without a list the stored entries are kept and merely resolved again through the table.
    if (materials)
        Materials = *materials;
    UseDungeonTextureTable = true;
    Apply(true, &dungeonTextureTable);
}

void RuntimeMaterials::ReadTemplate(SceneObject& object, const nlohmann::json& fields)
{
    RuntimeMaterials* component = object.AddComponent<RuntimeMaterials>();
    component->UseDungeonTextureTable = fields.value("UseDungeonTextureTable", false);
    // Archive is the one field an entry must have, and `at` throws without it. The others default
    // to slot 0, record 0 and no climate swap.
    if (fields.contains("Materials"))
        for (const nlohmann::json& entry : fields.at("Materials"))
            component->Materials.push_back(RuntimeMaterial{entry.value("Index", 0), entry.at("Archive").get<int32_t>(),
                                                           entry.value("Record", 0), entry.value("ApplyClimate", false)});
}

} // namespace km
