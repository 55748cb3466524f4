#pragma once

#include "mods/replacement/RuntimeMaterial.h"
#include "scene/dungeons/DungeonTextureTables.h"

#include "engine/scene/Component.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace km {

class SceneObject;

// Fills the mesh renderer's material slots of a replacement model with the
// material reader's classic materials (so loose and mod texture
// replacements reach them too), chosen by the player's climate and season
// or by a dungeon's texture table. Applies once when created; mods may
// apply again. Main thread only.
class RuntimeMaterials final : public Component
{
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<RuntimeMaterials>(*this); }

    std::vector<RuntimeMaterial> Materials;
    bool UseDungeonTextureTable = false;
    bool HasAppliedMaterials() const { return hasAppliedMaterials_; }

    // Forced, without a table.
    void ApplyMaterials();
    // Throws std::invalid_argument for an empty list; the list replaces
    // Materials and the table is no longer used.
    void ApplyMaterials(const std::vector<RuntimeMaterial>& materials);
    // With the dungeon's table (the list replaces Materials when given).
    void ApplyMaterials(const DungeonTextureTables::TextureTable& dungeonTextureTable,
                        const std::optional<std::vector<RuntimeMaterial>>& materials = std::nullopt);

    // The archive a slot's material is taken from.
    static int32_t ArchiveOf(const RuntimeMaterial& material, const DungeonTextureTables::TextureTable* table);

    // Adds one to `object` from a template's fields: "Materials" (a list of
    // {"Index", "Archive", "Record", "ApplyClimate"}), "UseDungeonTextureTable".
    static void ReadTemplate(SceneObject& object, const nlohmann::json& fields);

protected:
    void Start() override;

private:
    void Apply(bool force, const DungeonTextureTables::TextureTable* table);

    bool hasAppliedMaterials_ = false;
};

} // namespace km
