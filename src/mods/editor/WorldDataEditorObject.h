#pragma once

#include "classic_data/blocks/KMBlock.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace km::RmbBlockEditor {

// A marker on the objects of a world-data editor scene: what block record
// the object stands for, and its position in classic units. After each
// update the object snaps to the classic grid and to whole degrees.
class WorldDataEditorObject : public Component
{
public:
    enum class DataType : int32_t
    {
        Object3D = 0,
        Flat = 1,
        Person = 2,
        Door = 3,
        Light = 4,
    };
    // World units per classic unit.
    static constexpr float Scale = 0.025f;

    void CreateData(const KMBlock::RdbObject& record, int32_t objectListIndex, DataType dataType);
    void CreateData(const KMBlock::RmbBlock3dObjectRecord& record, bool exterior);
    // A flat, or (`person`) a person record of a town block.
    void CreateData(const KMBlock::RmbBlockFlatObjectRecord& record, bool exterior, bool person = false);
    void CreateData(const KMBlock::RmbBlockDoorRecord& record, bool exterior);

    void LateUpdate() override;

    DataType type = DataType::Object3D;
    bool isExterior = false;
    std::string id;
    uint8_t objectType = 0;
    int16_t factionID = 0;
    uint8_t flags = 0;
    int16_t openRotation = 0;
    int32_t rdbObjListIdx = 0;
    KMBlock::RdbObject rdbObj;
    uint16_t radius = 0;
    int32_t tempLocationX = 0;
    int32_t tempLocationY = 0;
    int32_t tempLocationZ = 0;
};

} // namespace km::RmbBlockEditor
