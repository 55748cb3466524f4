/*
 * Keeps a model's texture keys and rebuilds the renderer's whole material list from them, either
 * as climate variants or as plain textures. Key order is what ties a material to its sub-mesh, so
 * each rebuild makes exactly one material per key, in order. Without keys the renderer is left as
 * it is.
 */
#include "scene/factory/KorvanmereMesh.h"

#include "core/content/KorvanmereCore.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "scene/readers/MaterialReader.h"

namespace km {

void KorvanmereMesh::SetDefaultTextures(std::span<const int32_t> textureKeys)
{
    // Appends, so a merged model can gather keys in several calls; reusing the component for
    // another model needs ClearDefaultTextures first.
    defaultTextures.insert(defaultTextures.end(), textureKeys.begin(), textureKeys.end());
}

void KorvanmereMesh::SetClimate(ClimateBases climate, ClimateSeason season, km::WindowStyle windowStyle)
{
    if (defaultTextures.empty())
        return;
    MaterialReader& reader = KorvanmereCore::Instance()->MaterialReader();
    std::vector<std::shared_ptr<Material>> materials;
    materials.reserve(defaultTextures.size());
    for (const int32_t key : defaultTextures)
        materials.push_back(reader.ChangeClimate(key, climate, season, windowStyle));
    if (MeshRenderer* renderer = GetComponent<MeshRenderer>())
        renderer->SetSharedMaterials(std::move(materials));
    // Reached even without a renderer, so ApplyCurrentClimate can repeat the choice later.
    currentClimate = climate;
    currentSeason = season;
    currentWindowStyle = windowStyle;
}

void KorvanmereMesh::ApplyCurrentClimate() { SetClimate(currentClimate, currentSeason, currentWindowStyle); }

// Leaves the remembered climate, season and window style alone, so ApplyCurrentClimate can undo
// the change.
void KorvanmereMesh::DisableClimate(KorvanmereCore* root)
{
    if (defaultTextures.empty())
        return;
    MaterialReader& reader = (root ? root : KorvanmereCore::Instance())->MaterialReader();
    std::vector<std::shared_ptr<Material>> materials;
    materials.reserve(defaultTextures.size());
    for (const int32_t key : defaultTextures)
    {
        int32_t archive = 0, record = 0, frame = 0;
        MaterialReader::ReverseTextureKey(key, archive, record, frame);
        // Uses only the key's archive and record; the frame asked for is 0, whatever the key
        // holds.
        materials.push_back(reader.GetMaterial(archive, record, 0, -1));
    }
    if (MeshRenderer* renderer = GetComponent<MeshRenderer>())
        renderer->SetSharedMaterials(std::move(materials));
}

} // namespace km
