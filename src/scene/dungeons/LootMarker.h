#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>

namespace km {

// Stands for a loot container that the layouts place (dungeon treasure,
// interior shop shelves and house containers) until the loot component
// takes its place: what kind of container it is, its picture and its load
// identity.
class LootMarker : public Component
{
public:
    enum class ContainerTypes : int32_t
    {
        RandomTreasure = 1,
        ShopShelves = 2,
        HouseContainers = 3,
    };
    enum class ContainerImages : int32_t
    {
        Chest = 0,
        Shelves = 1,
    };

    std::unique_ptr<Component> Clone() const override { return std::make_unique<LootMarker>(*this); }

    ContainerTypes ContainerType = ContainerTypes::RandomTreasure;
    ContainerImages ContainerImage = ContainerImages::Chest;
    int32_t TextureArchive = 0;
    int32_t TextureRecord = 0;
    uint64_t LoadID = 0;
};

} // namespace km
