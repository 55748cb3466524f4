/*
 * Builds the scene object for one RMB block, or for a whole location looked up by name, and
 * returns null when a check or lookup fails. The overload taking a block name fetches the data and
 * hands over to the one taking block data, which makes a base object, hangs flats and lights under
 * it and may add a ground plane. Billboards go into batches from the caller or into ones made
 * here. A caller's batch is filled but not applied, so applying it stays with the caller.
 */
#include "scene/factory/SceneObjectHelper.h"

#include "core/content/KorvanmereCore.h"
#include "engine/scene/SceneObject.h"
#include "scene/KorvanmereBillboardBatch.h"
#include "scene/towns/KorvanmereLocation.h"
#include "scene/towns/RMBLayout.h"

namespace km {

SceneObject* SceneObjectHelper::CreateRMBBlockSceneObject(
    const std::string& blockName, int32_t layoutX, int32_t layoutY, int32_t mapId, int32_t locationIndex,
    bool addGroundPlane, std::string_view cloneFrom, KorvanmereBillboardBatch* natureBillboardBatch,
    KorvanmereBillboardBatch* lightsBillboardBatch, KorvanmereBillboardBatch* animalsBillboardBatch,
    TextureAtlasBuilder* miscBillboardAtlas, KorvanmereBillboardBatch* miscBillboardBatch,
    ClimateNatureSets climateNature, ClimateSeason climateSeason)
{
    KMBlock block;
    // The lookup comes before any object is made, so an unknown name leaves the scene as it was.
    if (!RMBLayout::GetBlockData(blockName, block))
        return nullptr;
    return CreateRMBBlockSceneObject(block, layoutX, layoutY, mapId, locationIndex, addGroundPlane, cloneFrom,
                                     natureBillboardBatch, lightsBillboardBatch, animalsBillboardBatch,
                                     miscBillboardAtlas, miscBillboardBatch, climateNature, climateSeason);
}

SceneObject* SceneObjectHelper::CreateRMBBlockSceneObject(
    const KMBlock& blockData, int32_t layoutX, int32_t layoutY, int32_t mapId, int32_t locationIndex,
    bool addGroundPlane, std::string_view cloneFrom, KorvanmereBillboardBatch* natureBillboardBatch,
    KorvanmereBillboardBatch* lightsBillboardBatch, KorvanmereBillboardBatch* animalsBillboardBatch,
    TextureAtlasBuilder* miscBillboardAtlas, KorvanmereBillboardBatch* miscBillboardBatch,
    ClimateNatureSets climateNature, ClimateSeason climateSeason)
{
    if (!KorvanmereCore::Instance()->IsReady())
        return nullptr;
    SceneObject* root = RMBLayout::CreateBaseSceneObject(blockData, layoutX, layoutY, cloneFrom);
    if (!root)
        return nullptr;
    // Both parents must exist before the Add calls below, which receive their transforms.
    Transform* flats = &SceneObject::Create("Flats", &root->transform())->transform();
    Transform* lights = &SceneObject::Create("Lights", &root->transform())->transform();

    // Batches the caller does not supply belong to this block and are applied here.
    KorvanmereBillboardBatch* ownBatches[3] = {nullptr, nullptr, nullptr};
    // With the option off, a missing batch stays null and is passed on as null. The misc atlas and
    // misc batch get no substitute in either case.
    if (KorvanmereCore::Instance()->Option_BatchBillboards)
    {
        if (!natureBillboardBatch)
            natureBillboardBatch = ownBatches[0] = CreateBillboardBatchSceneObject(
                ClimateSwaps::GetNatureArchive(climateNature, climateSeason), flats);
        if (!lightsBillboardBatch)
            lightsBillboardBatch = ownBatches[1] = CreateBillboardBatchSceneObject(LightFlatArchive, flats);
        if (!animalsBillboardBatch)
            animalsBillboardBatch = ownBatches[2] = CreateBillboardBatchSceneObject(AnimalFlatArchive, flats);
    }

    RMBLayout::AddLights(blockData, flats, lights, lightsBillboardBatch);
    RMBLayout::AddNatureFlats(blockData, flats, natureBillboardBatch, climateNature, climateSeason);
    RMBLayout::AddMiscBlockFlats(blockData, flats, mapId, locationIndex, animalsBillboardBatch, miscBillboardAtlas,
                                 miscBillboardBatch);
    RMBLayout::AddExteriorBlockFlats(blockData, flats, lights, mapId, locationIndex, climateNature, climateSeason);

    // The ground plane gets a fixed climate and season; the climate arguments reach the nature and
    // exterior flats instead.
    if (addGroundPlane)
        RMBLayout::AddGroundPlane(blockData, &root->transform(), ClimateBases::Temperate, ClimateSeason::Summer);

    // Runs after the last call that can add billboards. If the caller gave just a nature batch,
    // slot 0 is null and is skipped while slots 1 and 2 are applied.
    for (KorvanmereBillboardBatch* batch : ownBatches)
        if (batch)
            batch->Apply();
    return root;
}

SceneObject* SceneObjectHelper::CreateKorvanmereLocationSceneObject(Transform* parent, const std::string& multiName)
{
    KMLocation location;
    // The short circuit keeps the lookup from running before the core is ready; on success it
    // fills location, which is used below.
    if (!KorvanmereCore::Instance()->IsReady() || !FindMultiNameLocation(multiName, location))
        return nullptr;
    SceneObject* object = SceneObject::Create(GetLocationName(location.RegionName, location.Name), parent);
    object->AddComponent<KorvanmereLocation>()->SetLocation(location, true);
    return object;
}

} // namespace km
