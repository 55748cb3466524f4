// The content root's terrain providers, declared with the root and defined
// here so that the core does not depend on the terrain.
#include "core/content/KorvanmereCore.h"
#include "terrain/DefaultTerrainSampler.h"
#include "terrain/DefaultTerrainTexturing.h"
#include "world/tiles/DefaultTerrainNature.h"
#include "world/tiles/TerrainMaterialProvider.h"

namespace km {

// Returns the member by reference, so a reference held across a later SetTerrainSampler shows the
// new sampler.
const std::shared_ptr<ITerrainSampler>& KorvanmereCore::TerrainSampler()
{
    // The default is made on the first call that finds no sampler and is then kept, so later calls
    // share one object. Setting null therefore means that the next call builds a new default.
    if (!terrainSampler)
        terrainSampler = std::make_shared<DefaultTerrainSampler>();
    return terrainSampler;
}

void KorvanmereCore::SetTerrainSampler(std::shared_ptr<ITerrainSampler> sampler)
{
    terrainSampler = std::move(sampler);
    // Raised after the member is replaced, so that a listener asking TerrainSampler() gets the new
    // sampler.
    RaiseOnSetTerrainSamplerEvent();
}

const std::shared_ptr<ITerrainTexturing>& KorvanmereCore::TerrainTexturing()
{
    if (!terrainTexturing)
        terrainTexturing = std::make_shared<DefaultTerrainTexturing>();
    return terrainTexturing;
}

void KorvanmereCore::SetTerrainTexturing(std::shared_ptr<ITerrainTexturing> texturing)
{
    terrainTexturing = std::move(texturing);
}

const std::shared_ptr<ITerrainNature>& KorvanmereCore::TerrainNature()
{
    if (!terrainNature)
        terrainNature = std::make_shared<DefaultTerrainNature>();
    return terrainNature;
}

void KorvanmereCore::SetTerrainNature(std::shared_ptr<ITerrainNature> nature) { terrainNature = std::move(nature); }

const std::shared_ptr<ITerrainMaterialProvider>& KorvanmereCore::TerrainMaterialProvider()
{
    // Unlike the other three getters, this one takes its default from a factory function instead
    // of constructing a fixed type.
    if (!terrainMaterialProvider)
        terrainMaterialProvider = km::TerrainMaterialProvider::Default();
    return terrainMaterialProvider;
}

void KorvanmereCore::SetTerrainMaterialProvider(std::shared_ptr<ITerrainMaterialProvider> provider)
{
    terrainMaterialProvider = std::move(provider);
}

} // namespace km
