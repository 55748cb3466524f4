/*
 * Places the flat sprites of a town block and the lights that belong to them. Each of the four Add
 * methods that take a block checks Ready first, then offers every flat to ImportFlat so that a
 * mod's replacement wins, and otherwise makes a sprite or adds an item to a batch. Loose light
 * flats are left out by AddMiscBlockFlats and belong to AddLights, which acts only with the light
 * option on and a registered template. Flats of building exteriors are handled separately,
 * including their lights.
 */
#include "scene/towns/RMBLayout.h"

#include "classic_data/blocks/BlocksFile.h"
#include "core/content/KorvanmereCore.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "scene/Billboard.h"
#include "scene/KorvanmereBillboardBatch.h"
#include "scene/RootReady.h"
#include "scene/factory/SceneBuildingServices.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/readers/MeshReader.h"

namespace km {

namespace {

constexpr float Scale = MeshReader::GlobalScale;
constexpr int32_t LightArchive = SceneObjectHelper::LightFlatArchive;
constexpr int32_t AnimalArchive = SceneObjectHelper::AnimalFlatArchive;
constexpr const char* notReadyMessage =
    "RMBLayout: KorvanmereCore component is not ready. Have you set your Vessa2 path?";

// Has to pass before KorvanmereCore::Instance() is used, because the code here dereferences that
// pointer without a check. AddLight and CityLightTemplate leave the test to their callers.
bool Ready()
{
    Handle<KorvanmereCore> core;
    return RootReady(core, notReadyMessage);
}

// Both ends are included, which makes twelve archives.
bool IsNatureArchive(int32_t archive) { return archive >= 500 && archive <= 511; }

// A loose flat's place in its block.
Vector3 LooseFlatPosition(const KMBlock::RmbBlockFlatObjectRecord& flat)
{
    // The block data counts height downwards, so YPos changes sign: a YPos of -10 gives (10 - 6) *
    // Scale. ZPos is offset by the block's full size, so -100 lands at (RMBDimension - 100) *
    // Scale. AddExteriorBlockFlats repeats the height formula, so change both together.
    return {flat.XPos * Scale, (-flat.YPos - 6) * Scale, (BlocksFile::RMBDimension + flat.ZPos) * Scale};
}

// The city light template's name when one is registered.
const std::string* CityLightTemplate()
{
    const std::string& name = KorvanmereCore::Instance()->Option_CityLightTemplate;
    // A name that is set but not registered counts as no template. The pointer refers to the
    // core's own option string, so use it at once rather than keep it.
    return !name.empty() && Templates::Has(name) ? &name : nullptr;
}

// A mod's replacement of the flat, else a sprite standing at the position.
SceneObject* PlaceFlat(int32_t archive, int32_t record, const Vector3& position, Transform* parent,
                       bool& replaced)
{
    // The caller learns through replaced which kind of object it got; AddExteriorBlockFlats needs
    // that to decide on a light.
    if (SceneObject* replacement = SceneBuildingServices::ImportFlat(archive, record, position, parent, false))
    {
        replaced = true;
        return replacement;
    }
    replaced = false;
    SceneObject* sprite = SceneObjectHelper::CreateKorvanmereBillboardSceneObject(archive, record, parent);
    // The position is set before the alignment, because setting it afterwards would overwrite any
    // shift the alignment makes.
    sprite->transform().SetLocalPosition(position);
    RMBLayout::AlignBillboardToBase(*sprite);
    return sprite;
}

// Animals get their sounds; flats with a faction are townspeople.
void AddFlatBehaviour(SceneObject& object, const KMBlock::RmbBlockFlatObjectRecord& flat, int32_t mapId,
                      int32_t locationIndex)
{
    // The two tests are independent: an animal flat that also has a faction gets its sound and is
    // set up as a person too.
    if (flat.TextureArchive == AnimalArchive)
        SceneObjectHelper::AddAnimalAudioSource(object, flat.TextureRecord);
    if (flat.FactionID == 0)
        return;
    // A mod's replacement may have no Billboard; it then skips this step but still goes through
    // SetupStaticNPC when that hook is registered.
    if (Billboard* sprite = object.GetComponent<Billboard>())
        sprite->SetRMBPeopleData(flat.FactionID, flat.Flags, flat.Position);
    if (SceneBuildingServices::SetupStaticNPC)
        SceneBuildingServices::SetupStaticNPC(object, flat, mapId, locationIndex);
}

} // namespace

void RMBLayout::AlignBillboardToBase(SceneObject& object)
{
    if (Billboard* sprite = object.GetComponent<Billboard>())
        sprite->AlignToBase();
}

// Returns nullptr when no city light template is available. Despite their names, worldX and worldZ
// end up as local coordinates under lightsParent.
SceneObject* RMBLayout::AddLight(const KMBlock::RmbBlockFlatObjectRecord& flat, float worldX, float worldZ,
                                 Transform* lightsParent)
{
    const std::string* lightTemplate = CityLightTemplate();
    if (!lightTemplate)
        return nullptr;
    const float height = KorvanmereCore::Instance()->MeshReader().GetScaledBillboardSize(LightArchive,
                                                                                        flat.TextureRecord).y;
    // Puts the light at the height of the sprite's top rather than its foot: a sprite 40 high with
    // a YPos of -10 gives 50 * Scale.
    const Vector3 position(worldX, (height - flat.YPos) * Scale, worldZ);
    SceneObject* light = SceneObjectHelper::InstantiateTemplate(*lightTemplate, {}, lightsParent, position);
    if (light)
        light->transform().SetLocalPosition(position);
    return light;
}

void RMBLayout::AddLights(const KMBlock& block, Transform* flatsParent, Transform* lightsParent,
                          KorvanmereBillboardBatch* lightsBatch)
{
    // Ready stands first because the two tests after it dereference the core.
    if (!Ready() || !KorvanmereCore::Instance()->Option_ImportLightTemplates || !CityLightTemplate())
        return;
    for (const KMBlock::RmbBlockFlatObjectRecord& flat : block.RmbBlock.MiscFlatObjectRecords)
    {
        if (flat.TextureArchive != LightArchive)
            continue;
        const Vector3 position = LooseFlatPosition(flat);
        // A mod's replacement gets no template light of its own from here.
        if (SceneBuildingServices::ImportFlat(LightArchive, flat.TextureRecord, position, flatsParent, false))
            continue;
        // With a batch the sprite becomes a batch item; without one it is a separate object. Both
        // ways go on to AddLight.
        if (lightsBatch)
            lightsBatch->AddItem(flat.TextureRecord, position);
        else
        {
            SceneObject* sprite =
                SceneObjectHelper::CreateKorvanmereBillboardSceneObject(LightArchive, flat.TextureRecord, flatsParent);
            sprite->transform().SetLocalPosition(position);
            AlignBillboardToBase(*sprite);
        }
        AddLight(flat, position.x, position.z, lightsParent);
    }
}

void RMBLayout::AddNatureFlats(const KMBlock& block, Transform* flatsParent, KorvanmereBillboardBatch* natureBatch,
                               ClimateNatureSets climateNature, ClimateSeason climateSeason)
{
    if (!Ready())
        return;
    // The climate and season pick one archive for the whole block; the scenery grid supplies only
    // the record within it.
    const int32_t archive = ClimateSwaps::GetNatureArchive(climateNature, climateSeason);
    const auto& scenery = block.RmbBlock.FldHeader.GroundData.GroundScenery;
    constexpr float tile = BlocksFile::TileDimension * Scale;
    for (int32_t y = 0; y < KMBlock::RMBTilesPerBlock; ++y)
        for (int32_t x = 0; x < KMBlock::RMBTilesPerBlock; ++x)
        {
            // The grid's rows run opposite to the scene's z axis, so y = 0 reads the last row.
            // Without the flip the scenery would be mirrored against the block.
            const int32_t cellY = KMBlock::RMBTilesPerBlock - 1 - y;
            // A grid smaller than the block leaves the remaining tiles bare instead of being read
            // out of range.
            if (x >= scenery.Width || cellY >= scenery.Height)
                continue;
            const int32_t record = scenery(x, cellY).TextureRecord;
            // Records below 1 mean that nothing grows on the tile.
            if (record < 1)
                continue;
            // Each flat stands on a tile corner, sunk slightly below zero height: x = 2, y = 0
            // gives (2 * tile, -0.05, tile).
            const Vector3 position(x * tile, -0.05f, (y + 1) * tile);
            if (SceneBuildingServices::ImportFlat(archive, record, position, flatsParent, false))
                continue;
            if (natureBatch)
                natureBatch->AddItem(record, position);
            else
            {
                SceneObject* sprite = SceneObjectHelper::CreateKorvanmereBillboardSceneObject(archive, record, flatsParent);
                sprite->transform().SetLocalPosition(position);
                AlignBillboardToBase(*sprite);
            }
        }
}

void RMBLayout::AddMiscBlockFlats(const KMBlock& block, Transform* flatsParent, int32_t mapId, int32_t locationIndex,
                                  KorvanmereBillboardBatch* /*animalsBatch*/, TextureAtlasBuilder* /*miscAtlas*/,
                                  KorvanmereBillboardBatch* /*miscBatch*/)
{
    if (!Ready())
        return;
    // Loose flats are single sprites, animals included: each has its own sound.
    for (const KMBlock::RmbBlockFlatObjectRecord& flat : block.RmbBlock.MiscFlatObjectRecords)
    {
        // AddLights takes these from the same list, so placing them here as well would draw them
        // twice.
        if (flat.TextureArchive == LightArchive)
            continue;
        bool replaced = false;
        SceneObject* object =
            PlaceFlat(flat.TextureArchive, flat.TextureRecord, LooseFlatPosition(flat), flatsParent, replaced);
        AddFlatBehaviour(*object, flat, mapId, locationIndex);
    }
}

void RMBLayout::AddExteriorBlockFlats(const KMBlock& block, Transform* flatsParent, Transform* lightsParent,
                                      int32_t mapId, int32_t locationIndex, ClimateNatureSets climateNature,
                                      ClimateSeason climateSeason)
{
    if (!Ready())
        return;
    const int32_t natureArchive = ClimateSwaps::GetNatureArchive(climateNature, climateSeason);
    for (const KMBlock::RmbSubRecord& record : block.RmbBlock.SubRecords)
        for (const KMBlock::RmbBlockFlatObjectRecord& flat : record.Exterior.BlockFlatObjectRecords)
        {
            // Editor flats are skipped before any import or sprite is tried.
            if (flat.TextureArchive == SceneObjectHelper::EditorFlatArchive)
                continue;
            const bool nature = IsNatureArchive(flat.TextureArchive);
            // Nature flats take the block's climate archive but keep their record: record 3 of
            // archive 504 becomes record 3 of natureArchive.
            const int32_t archive = nature ? natureArchive : flat.TextureArchive;
            // A flat's place is relative to its building, so both offsets are added: a record at
            // 500 and a flat at 100 give 600 * Scale.
            const float x = record.XPos * Scale + flat.XPos * Scale;
            const float y = (-flat.YPos - 6) * Scale;
            const float z = nature ? -2.0f : -record.ZPos * Scale + (BlocksFile::RMBDimension + flat.ZPos) * Scale;
            bool replaced = false;
            SceneObject* object = PlaceFlat(archive, flat.TextureRecord, Vector3(x, y, z), flatsParent, replaced);
            AddFlatBehaviour(*object, flat, mapId, locationIndex);
            // The test uses the flat's own archive. As in AddLights, a replaced flat gets no
            // light.
            if (flat.TextureArchive == LightArchive && !replaced)
                AddLight(flat, x, z, lightsParent);
        }
}

} // namespace km
