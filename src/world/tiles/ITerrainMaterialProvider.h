#pragma once

#include <memory>

namespace km {

class KorvanmereTerrain;
class Material;
class TerrainMaterialData;

// Makes and fills the material a terrain tile draws with: the tile's tile
// map texture over the classic ground tile set of its climate and season.
// The content root holds one; mods may install their own. Main thread.
class ITerrainMaterialProvider
{
public:
    virtual ~ITerrainMaterialProvider() = default;

    // A new material for a tile object (made once per object).
    virtual std::shared_ptr<Material> CreateMaterial() = 0;
    // Fills terrainMaterialData.Material() for the tile's current climate
    // and season; called on every promotion of the tile's data.
    virtual void PromoteMaterial(KorvanmereTerrain& korvanmereTerrain,
                                 const TerrainMaterialData& terrainMaterialData) = 0;
};

} // namespace km
