// Demo models: "ARCH3D.BSA" with the buildings, furniture and dungeon pieces
// that the demo blocks place, as boxes and slabs with real faces, normals and
// texture coordinates.
#include "DemoData.h"
#include "DemoModels.h"

#include "fixtures/BinaryWriter.h"
#include "fixtures/BsaWriter.h"
#include "fixtures/models/Arch3dWriter.h"

namespace km::demo {

namespace {

using fixtures::Arch3dWriter;

// Moves every point of a model up so that it stands on y = 0.
Arch3dWriter::Model StandOnGround(Arch3dWriter::Model model, int32_t height)
{
    for (auto& face : model.Faces)
        for (auto& point : face.Points)
            point.Y += height / 2;
    return model;
}

void BuildModels(const std::filesystem::path& dataFolder)
{
    // Texture archives: 1xx walls and roofs, 3xx interiors, 0xx dungeons.
    using Ids = DemoModelIds;
    auto writer = fixtures::BsaWriter::Numbers();
    auto add = [&writer](uint32_t id, const Arch3dWriter::Model& model) {
        writer.AddNumbered(id, Arch3dWriter::Write(model));
    };
    add(Ids::ShopExterior, StandOnGround(Arch3dWriter::Box(1536, 768, 1024, 140, 0), 768));
    add(Ids::TavernExterior, StandOnGround(Arch3dWriter::Box(2048, 1024, 1536, 140, 1), 1024));
    add(Ids::HouseExterior, StandOnGround(Arch3dWriter::Box(1024, 768, 1024, 140, 2), 768));
    add(Ids::InteriorFloor, Arch3dWriter::Slab(6, 6, 256, 0, 301, 2));
    add(Ids::InteriorWall, StandOnGround(Arch3dWriter::Box(1536, 768, 32, 301, 3), 768));
    add(Ids::Counter, StandOnGround(Arch3dWriter::Box(512, 192, 128, 302, 0), 192));
    add(Ids::Table, StandOnGround(Arch3dWriter::Box(256, 160, 256, 302, 1), 160));
    add(Ids::Bed, StandOnGround(Arch3dWriter::Box(256, 128, 512, 302, 2), 128));
    add(Ids::Door, StandOnGround(Arch3dWriter::Box(160, 320, 16, 303, 0), 320));
    add(Ids::Well, StandOnGround(Arch3dWriter::Box(192, 160, 192, 141, 0), 160));
    add(Ids::DungeonFloor, Arch3dWriter::Slab(8, 8, 256, 0, 19, 3));
    add(Ids::DungeonWall, StandOnGround(Arch3dWriter::Box(2048, 512, 64, 19, 4), 512));
    add(Ids::DungeonDoor, StandOnGround(Arch3dWriter::Box(192, 384, 32, 19, 5), 384));
    fixtures::WriteFile(dataFolder / "ARCH3D.BSA", writer.Build());
}

DemoStepRegistration registration{"3D models", 30, &BuildModels};

} // namespace

} // namespace km::demo
