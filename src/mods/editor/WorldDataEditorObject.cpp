/*
 * Copies the fields of a block record that matter for its kind onto a scene object, then keeps
 * that object on the classic grid. The CreateData overloads each set the type and leave fields
 * foreign to their record as they were. LateUpdate works from the transform alone, so it needs no
 * record.
 */
#include "mods/editor/WorldDataEditorObject.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace km::RmbBlockEditor {

void WorldDataEditorObject::CreateData(const KMBlock::RdbObject& record, int32_t objectListIndex, DataType dataType)
{
    rdbObjListIdx = objectListIndex;
    rdbObj = record;
    type = dataType;
    if (dataType == DataType::Flat)
    {
        const KMBlock::RdbFlatResource& flat = record.Resources.FlatResource;
        // Archive 210 with record 3 gives "210.3", the same form the town block flats use.
        id = std::to_string(flat.TextureArchive) + "." + std::to_string(flat.TextureRecord);
        factionID = static_cast<int16_t>(flat.FactionOrMobileId);
    }
    else if (dataType == DataType::Light)
        radius = record.Resources.LightResource.Radius;
}

void WorldDataEditorObject::CreateData(const KMBlock::RmbBlock3dObjectRecord& record, bool exterior)
{
    type = DataType::Object3D;
    isExterior = exterior;
    id = record.ModelId;
    objectType = record.ObjectType;
}

void WorldDataEditorObject::CreateData(const KMBlock::RmbBlockFlatObjectRecord& record, bool exterior, bool person)
{
    type = person ? DataType::Person : DataType::Flat;
    isExterior = exterior;
    id = std::to_string(record.TextureArchive) + "." + std::to_string(record.TextureRecord);
    factionID = record.FactionID;
    flags = record.Flags;
}

void WorldDataEditorObject::CreateData(const KMBlock::RmbBlockDoorRecord& record, bool exterior)
{
    type = DataType::Door;
    isExterior = exterior;
    openRotation = record.OpenRotation;
}

void WorldDataEditorObject::LateUpdate()
{
    Transform& t = transform();
    const Vector3 position = t.position();
    // Rounds to the nearest whole unit, then scales back: x = 1.03 is 41.2 units, so 41 is stored
    // and x becomes 1.025. The stored integers and the transform therefore agree after each
    // update.
    tempLocationX = static_cast<int32_t>(RoundToEven(position.x / Scale));
    tempLocationY = static_cast<int32_t>(RoundToEven(position.y / Scale));
    tempLocationZ = static_cast<int32_t>(RoundToEven(position.z / Scale));
    t.SetPosition(Vector3(static_cast<float>(tempLocationX) * Scale, static_cast<float>(tempLocationY) * Scale,
                          static_cast<float>(tempLocationZ) * Scale));
    const Vector3 angles = t.eulerAngles();
    // Halves go to the even neighbour: 12.5 degrees becomes 12, and 13.5 becomes 14.
    t.SetEulerAngles(Vector3(RoundToEven(angles.x), RoundToEven(angles.y), RoundToEven(angles.z)));
}

} // namespace km::RmbBlockEditor
