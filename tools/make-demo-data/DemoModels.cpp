// Demo models: "ARCH3D.BSA" with the buildings, furniture and dungeon pieces
// that the demo blocks place, as boxes and slabs with real faces, normals and
// texture coordinates, and the door quads that make doors of them. Every
// texture record a model names is in the demo's texture archives.
#include "DemoData.h"
#include "DemoModels.h"

#include "fixtures/BinaryWriter.h"
#include "fixtures/BsaWriter.h"
#include "fixtures/models/Arch3dWriter.h"

#include <stdexcept>
#include <string>

namespace km::demo {

namespace {

// The three building exteriors: their model, size (x, height, z) and the
// walls' texture record; all stand in wall archive 140.
struct ExteriorShape
{
    uint32_t id;
    int32_t sizeX, sizeY, sizeZ;
    int32_t record;
    int32_t roofRecord;
};
constexpr ExteriorShape kExteriors[] = {
    {DemoModelIds::ShopExterior, 1536, 768, 1024, 0, 0},
    {DemoModelIds::TavernExterior, 2048, 1024, 1536, 1, 1},
    {DemoModelIds::HouseExterior, 1024, 768, 1024, 2, 1},
};
constexpr int32_t kExteriorWalls = 140;

using fixtures::Arch3dWriter;

// Moves every point of a model up so that it stands on y = 0. Classic y
// points down, so the model goes to y = −height … 0.
Arch3dWriter::Model StandOnGround(Arch3dWriter::Model model, int32_t height)
{
    for (auto& face : model.Faces)
        for (auto& point : face.Points)
            point.Y -= height / 2;
    return model;
}

// A door quad of `width` × `height` standing on the ground, `inset` file
// units in front of the model's face at z = `faceZ`, facing along −z
// (`front`) or +z. Door quads are told apart by their texture archive.
Arch3dWriter::Face DoorQuad(int32_t width, int32_t height, int32_t faceZ, bool front, int32_t archive,
                            int32_t record)
{
    const int32_t x = width / 2, y = -height;
    const int32_t z = front ? faceZ - 2 : faceZ + 2;
    const int32_t u = width, v = height; // one texel per 16 units
    Arch3dWriter::Face f;
    f.TextureArchive = archive;
    f.TextureRecord = record;
    f.NZ = front ? -256 : 256;
    // Wound so that the door normal the reader takes from the first three
    // points ((p0 - p2) x (p0 - p1), the height turned upwards) is the face's
    // own: out of the front, out of the back.
    if (front)
        f.Points = {{x, 0, z, 0, v}, {x, y, z, 0, 0}, {-x, y, z, u, 0}, {-x, 0, z, u, v}};
    else
        f.Points = {{-x, 0, z, 0, v}, {-x, y, z, 0, 0}, {x, y, z, u, 0}, {x, 0, z, u, v}};
    return f;
}

// A standing box with a building door (archive 174) on its front and a
// roof of the roof archive of the walls' climate (x69): slate on an even
// record, thatch on an odd one.
Arch3dWriter::Model Exterior(int32_t sizeX, int32_t sizeY, int32_t sizeZ, int32_t archive, int32_t record,
                             int32_t roofRecord)
{
    Arch3dWriter::Model model = StandOnGround(Arch3dWriter::Box(sizeX, sizeY, sizeZ, archive, record), sizeY);
    for (Arch3dWriter::Face& face : model.Faces)
        if (face.NY < 0) // classic y points down: the top
        {
            face.TextureArchive = archive / 100 * 100 + 69;
            face.TextureRecord = roofRecord;
        }
    model.Faces.push_back(DoorQuad(192, 320, -sizeZ / 2, true, 174, 0));
    return model;
}

void BuildModels(const std::filesystem::path& dataFolder)
{
    // Texture archives: 1xx walls and roofs, 3xx interiors, 0xx dungeons.
    using Ids = DemoModelIds;
    auto writer = fixtures::BsaWriter::Numbers();
    // The models are drawn up in classic units; the file stores 256 point
    // units per classic unit.
    auto add = [&writer](uint32_t id, Arch3dWriter::Model model) {
        constexpr int32_t pointUnits = 256;
        for (auto& face : model.Faces)
            for (auto& point : face.Points)
            {
                point.X *= pointUnits;
                point.Y *= pointUnits;
                point.Z *= pointUnits;
            }
        model.Radius *= pointUnits;
        writer.AddNumbered(id, Arch3dWriter::Write(model));
    };
    for (const ExteriorShape& shape : kExteriors)
        add(shape.id, Exterior(shape.sizeX, shape.sizeY, shape.sizeZ, kExteriorWalls, shape.record, shape.roofRecord));
    add(Ids::InteriorFloor, Arch3dWriter::Slab(6, 6, 256, 0, 301, 2));
    add(Ids::InteriorWall, StandOnGround(Arch3dWriter::Box(1536, 768, 32, 301, 2), 768));
    Arch3dWriter::Model interiorExit = StandOnGround(Arch3dWriter::Box(192, 384, 32, 301, 2), 384);
    // 6.4 units tall: an arrival before it, at its middle, finds the floor
    // within the 3.6 units it looks down.
    interiorExit.Faces.push_back(DoorQuad(160, 256, 16, false, 174, 0));
    add(Ids::InteriorExit, interiorExit);
    add(Ids::Counter, StandOnGround(Arch3dWriter::Box(512, 192, 128, 302, 0), 192));
    add(Ids::Table, StandOnGround(Arch3dWriter::Box(256, 160, 256, 302, 1), 160));
    add(Ids::Bed, StandOnGround(Arch3dWriter::Box(256, 128, 512, 302, 2), 128));
    add(Ids::Door, StandOnGround(Arch3dWriter::Box(160, 320, 16, 303, 0), 320));
    add(Ids::Well, StandOnGround(Arch3dWriter::Box(192, 160, 192, 141, 0), 160));
    add(Ids::DungeonFloor, Arch3dWriter::Slab(8, 8, 256, 0, 19, 3));
    add(Ids::DungeonWall, StandOnGround(Arch3dWriter::Box(2048, 512, 64, 19, 4), 512));
    // The dungeon door piece: an entrance quad (archive 56) on its front, an
    // exit quad (95) on its back. A door's hit box is as deep as the door is
    // wide (160), so the piece is deeper than that and the two boxes lie apart.
    Arch3dWriter::Model dungeonDoor = StandOnGround(Arch3dWriter::Box(192, 384, 192, 19, 5), 384);
    dungeonDoor.Faces.push_back(DoorQuad(160, 352, -96, true, 56, 0));
    dungeonDoor.Faces.push_back(DoorQuad(160, 352, 96, false, 95, 0));
    add(Ids::DungeonDoor, dungeonDoor);
    add(Ids::BarrowFloor, Arch3dWriter::Slab(8, 8, 256, 0, 119, 3));
    add(Ids::BarrowWall, StandOnGround(Arch3dWriter::Box(2048, 512, 64, 120, 4), 512));
    add(Ids::BarrowWallSide, StandOnGround(Arch3dWriter::Box(896, 512, 64, 120, 4), 512));
    add(Ids::BarrowLever, StandOnGround(Arch3dWriter::Box(32, 96, 32, 122, 1), 96));
    add(Ids::BarrowPlatform, Arch3dWriter::Slab(1, 1, 256, 0, 122, 2));
    add(Ids::BarrowPool, Arch3dWriter::Slab(4, 4, 256, 0, 168, 0));
    // The exit: a frame with a quad that leads out (archive 95) on its front.
    Arch3dWriter::Model exitDoor = StandOnGround(Arch3dWriter::Box(192, 384, 32, 120, 5), 384);
    exitDoor.Faces.push_back(DoorQuad(160, 352, -16, true, 95, 0));
    add(Ids::ExitDoor, exitDoor);
    add(Ids::HouseChest, StandOnGround(Arch3dWriter::Box(128, 96, 96, 302, 0), 96));
    add(Ids::ShopShelf, StandOnGround(Arch3dWriter::Box(384, 320, 96, 302, 1), 320));
    add(Ids::Bookshelf, StandOnGround(Arch3dWriter::Box(384, 320, 96, 302, 2), 320));
    add(Ids::Ladder, StandOnGround(Arch3dWriter::Box(96, 640, 32, 302, 1), 640));
    add(Ids::BulletinBoard, StandOnGround(Arch3dWriter::Box(160, 256, 32, 302, 1), 256));
    add(Ids::InnerDoor, StandOnGround(Arch3dWriter::Box(160, 320, 16, 303, 0), 320));
    add(Ids::Arrow, Arch3dWriter::Box(4, 4, 32, 302, 1));
    add(Ids::PlayerMarker, Arch3dWriter::Box(48, 8, 96, 302, 1));
    fixtures::WriteFile(dataFolder / "ARCH3D.BSA", writer.Build());
}

DemoStepRegistration registration{"3D models", 30, &BuildModels};

} // namespace

DemoGroundPlan DemoExteriorGroundPlan(uint32_t id)
{
    for (const ExteriorShape& shape : kExteriors)
        if (shape.id == id)
            return {shape.sizeX, shape.sizeZ};
    throw std::invalid_argument("model " + std::to_string(id) + " is no building exterior");
}

} // namespace km::demo
