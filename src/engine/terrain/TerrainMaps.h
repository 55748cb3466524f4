#pragma once

#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace km {

class TerrainHeights;

// What a terrain draws its height field with: every sample packed 24-bit
// into the red, green and blue of a height map, the x and z of its normal
// into the red and green of a normal map (rows of both as the field's), and
// the lowest and highest sample. Built from a field on any thread, so that
// a tile's jobs can make them beside its heights (Terrain::SetMaps).
struct TerrainMaps
{
    int32_t resolution = 0;
    // The field's size when built.
    Vector3 size;
    std::vector<Color32> heights;
    std::vector<Color32> normals;
    float lowest = 0.0f;
    float highest = 0.0f;
    // For each level of detail 1, 2, ... (Terrain::LodMesh): the largest
    // height, in scene units, by which the coarser surface misses a sample.
    std::vector<float> lodErrors;

    static TerrainMaps Build(const TerrainHeights& data);
    // The coarsest level of detail a field of this many samples an edge has
    // (0: none coarser than the samples; at most 4, cells of 16 samples).
    static int32_t MaxLevel(int32_t resolution);
    // The same in parts, so that jobs can share the rows: Begin sizes the
    // maps and takes the lowest and highest sample and the errors of the
    // levels of detail; BuildRows fills the rows [first, end) of both maps
    // from the same field.
    static TerrainMaps Begin(const TerrainHeights& data);
    void BuildRows(const TerrainHeights& data, int32_t first, int32_t end);
};

} // namespace km
