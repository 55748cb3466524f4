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
    // The way out of an interior: a frame in the entrance wall with a
    // building door quad facing into the room.
    static constexpr uint32_t InteriorExit = 2002;
    static constexpr uint32_t Counter = 3000;
    static constexpr uint32_t Table = 3001;
    static constexpr uint32_t Bed = 3002;
    static constexpr uint32_t Door = 4000;
    static constexpr uint32_t Well = 5000;
    static constexpr uint32_t DungeonFloor = 6000;
    static constexpr uint32_t DungeonWall = 6001;
    static constexpr uint32_t DungeonDoor = 6002;
    // Blackfen Barrow's pieces, in the dungeon archives 119, 120, 122 and 168.
    static constexpr uint32_t BarrowFloor = 6010;
    static constexpr uint32_t BarrowWall = 6011;
    static constexpr uint32_t BarrowLever = 6012;
    static constexpr uint32_t BarrowPlatform = 6013;
    static constexpr uint32_t BarrowPool = 6014;
    // A side of a barrow wall with a doorway in its middle (two make the wall).
    static constexpr uint32_t BarrowWallSide = 6015;
    // The dungeon exit: a door quad that leads out.
    static constexpr uint32_t ExitDoor = 70300;
    // Interior fixtures: a house container, a shop shelf, a temple
    // bookshelf, a ladder, and the inner door.
    static constexpr uint32_t HouseChest = 41003;
    static constexpr uint32_t ShopShelf = 41005;
    static constexpr uint32_t Bookshelf = 41035;
    static constexpr uint32_t Ladder = 41409;
    // The town notice board (the bulletin board's model id).
    static constexpr uint32_t BulletinBoard = 41739;
    static constexpr uint32_t InnerDoor = 9000;
    // The arrow in flight: a thin shaft along its length (forward).
    static constexpr uint32_t Arrow = 99800;
    // The town map's player marker: a flat pointer along forward.
    static constexpr uint32_t PlayerMarker = 99900;
};

// A building exterior's ground plan in classic units: its width along x and
// its depth along z, centred on where the block stands the building.
struct DemoGroundPlan
{
    int32_t width;
    int32_t depth;
};

// The ground plan of the shop, tavern or house exterior; throws
// std::invalid_argument for any other model.
DemoGroundPlan DemoExteriorGroundPlan(uint32_t id);

} // namespace km::demo
