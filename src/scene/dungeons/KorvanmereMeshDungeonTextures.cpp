// The dungeon texture swap of the model component.
#include "core/content/KorvanmereCore.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "scene/StreamedWorld.h"
#include "scene/dungeons/DungeonTextureTables.h"
#include "scene/factory/KorvanmereMesh.h"
#include "scene/readers/MaterialReader.h"

namespace km {

// Starts from defaultTextures each time and not from what the renderer shows now, so a second swap
// does not build on the first. The new list keeps the order of the defaults.
void KorvanmereMesh::SetDungeonTextures(const std::array<int32_t, 6>& table)
{
    // Going on with no keys would hand the renderer an empty material list.
    if (defaultTextures.empty())
        return;
    KorvanmereCore* root = KorvanmereCore::Instance();
    if (!root->IsReady())
        return;
    const KMLocation::ClimateBaseType climate = StreamedWorld::CurrentClimateSettings().ClimateType;
    MaterialReader& reader = root->MaterialReader();
    std::vector<std::shared_ptr<Material>> materials;
    materials.reserve(defaultTextures.size());
    for (const int32_t key : defaultTextures)
    {
        int32_t archive = 0, record = 0, frame = 0;
        MaterialReader::ReverseTextureKey(key, archive, record, frame);
        // Only the archive goes through the table; the record unpacked from the key is kept.
        archive = DungeonTextureTables::ApplyTextureTable(archive, table, climate);
        materials.push_back(reader.GetMaterial(archive, record, 0, -1));
    }
    if (MeshRenderer* renderer = GetComponent<MeshRenderer>())
        renderer->SetSharedMaterials(std::move(materials));
}

} // namespace km
