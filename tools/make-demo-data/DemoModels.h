#pragma once

#include <cstdint>

namespace km::demo {

// Ids of the models that the demo's "ARCH3D.BSA" holds, placed by the demo
// town and dungeon blocks. A town block names a model as
// ObjectId1 × 100 + ObjectId2.
struct DemoModelIds
{
    static constexpr uint32_t ShopExterior = 1000;
    static constexpr uint32_t TavernExterior = 1001;
    static constexpr uint32_t HouseExterior = 1002;
    static constexpr uint32_t InteriorFloor = 2000;
    static constexpr uint32_t InteriorWall = 2001;
    static constexpr uint32_t Counter = 3000;
    static constexpr uint32_t Table = 3001;
    static constexpr uint32_t Bed = 3002;
    static constexpr uint32_t Door = 4000;
    static constexpr uint32_t Well = 5000;
    static constexpr uint32_t DungeonFloor = 6000;
    static constexpr uint32_t DungeonWall = 6001;
    static constexpr uint32_t DungeonDoor = 6002;
};

} // namespace km::demo
