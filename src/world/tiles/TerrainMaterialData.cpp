/*
 * Bundles the inputs of a material provider and refuses to be built without its three shared
 * objects, so its readers need no null checks.
 */
#include "world/tiles/TerrainMaterialData.h"

#include <stdexcept>
#include <string>

namespace km {

namespace {

template <typename T>
std::shared_ptr<T> Required(std::shared_ptr<T> value, const char* name)
{
    if (!value)
        throw std::invalid_argument(std::string("Value cannot be null. (Parameter '") + name + "')");
    return value;
}

} // namespace

// Members are initialised in the order they are declared, not as listed here; reordering the
// fields would change which missing argument is reported first.
TerrainMaterialData::TerrainMaterialData(std::shared_ptr<km::Material> material,
                                         std::shared_ptr<TerrainHeights> terrainData,
                                         std::shared_ptr<Texture2D> tileMapTexture, int32_t worldClimate)
    : material_(Required(std::move(material), "material")),
      terrainData_(Required(std::move(terrainData), "terrainData")),
      tileMapTexture_(Required(std::move(tileMapTexture), "tileMapTexture")), worldClimate_(worldClimate)
{
}

} // namespace km
