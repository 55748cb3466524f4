#pragma once

#include "classic_data/tables/MobileTypes.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "scene/readers/BillboardImportedTextures.h"
#include "scene/readers/FlatTypes.h"
#include "scene/readers/RecordIndex.h"

#include <cstdint>
#include <vector>

namespace km {

// What a sprite is and shows: its size, texture rectangles and flat data.
struct BillboardSummary
{
    // Water level of a dungeon block without water.
    static constexpr int16_t noWaterLevel = 10000;

    Vector2 Size;                         // width and height in scene units
    km::Rect Rect;                        // the record's UV rectangle when not atlased
    std::vector<km::Rect> AtlasRects;     // every frame of every record of the archive's atlas
    std::vector<RecordIndex> AtlasIndices; // per record: first frame in AtlasRects, frames, size
    bool AtlasedMaterial = false;
    bool AnimatedMaterial = false;
    int32_t CurrentFrame = 0;             // the frame shown next
    FlatTypes FlatType = FlatTypes::Decoration;
    EditorFlatTypes EditorFlatType = EditorFlatTypes::Other;
    bool IsMobile = false;                // the marker places a fixed enemy
    int32_t Archive = 0;
    int32_t Record = 0;
    int32_t Flags = 0;                    // classic flat or person flags
    int32_t FactionOrMobileID = 0;
    int32_t NameSeed = 0;                 // seed of a person's name (the record's position)
    MobileTypes FixedEnemyType = MobileTypes::None;
    int16_t WaterLevel = noWaterLevel;    // classic height of the dungeon block's water
    bool CastleBlock = false;
    BillboardImportedTextures ImportedTextures;
};

} // namespace km
