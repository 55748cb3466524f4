#pragma once

#include "engine/math/Color32.h"
#include "engine/scene/Component.h"
#include "scene/readers/ClimateSwaps.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace km {

class KorvanmereCore;

// The flat ground of a town block: 16 × 16 ground tiles, drawn just below
// the block's floor level with the tile-map material of the climate's
// ground archive.
class KorvanmereGroundPlane : public Component
{
public:
    // Height of the plane in classic units (just below 0, so that floors
    // standing on the ground do not flicker with it).
    static constexpr float GroundOffset = -1.0f;
    // Size of one ground tile in classic units.
    static constexpr float TileSize = 256.0f;
    // The shader variant that draws a flat mesh with the tile-map shaders.
    static constexpr const char* GroundPlaneKeyword = "KM_GROUND_PLANE";

    struct GroundSummary
    {
        ClimateBases climate = ClimateBases::Temperate;
        ClimateSeason season = ClimateSeason::Summer;
        int32_t archive = 0;
    };

    std::unique_ptr<Component> Clone() const override { return std::make_unique<KorvanmereGroundPlane>(*this); }

    // One colour per tile (tile-set number in red and alpha), entry
    // i × 16 + j for tile [j, 15 − i].
    std::vector<Color32> tileMap;
    int32_t tileMapDim = 16;

    const GroundSummary& Summary() const { return summary; }

    // A copy of the ground archive's tile-set material drawing the tile
    // map; the summary keeps season and archive. Nothing when the archive
    // has no tile-set material.
    void SetClimate(KorvanmereCore* root, int32_t archive, ClimateSeason season);
    // The same for the climate's ground archive; the climate is kept too.
    void SetClimate(KorvanmereCore* root, ClimateBases climate, ClimateSeason season);

private:
    GroundSummary summary;
};

} // namespace km
