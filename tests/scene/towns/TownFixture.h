#pragma once

#include "../ReaderFixture.h"

#include "classic_data/world/MapsFile.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "fixtures/BsaWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/blocks/RmbWriter.h"
#include "fixtures/models/Arch3dWriter.h"
#include "fixtures/world/MapsWriter.h"
#include "fixtures/world/PakWriter.h"
#include "engine/render/Mesh.h"
#include "scene/ContentReader.h"
#include "scene/readers/MeshReader.h"
#include "scene/SceneTemplates.h"
#include "scene/factory/SceneBuildingServices.h"
#include "scene/factory/SceneObjectHelper.h"
#include "scene/towns/RMBLayout.h"

#include <map>
#include <string>
#include <vector>

namespace km::fixtures {

// A classic data folder for laying out towns: models (buildings with a
// door, the city gates, the bulletin board, a well), town blocks the test
// adds, and a world map whose region 17 holds the locations the test adds,
// all in the temperate woodland climate. Start() writes the archives and
// makes the content root ready over them.
class TownFixture : public ReaderFixture
{
protected:
    // Models: a 2 × 1 × 2 unit box standing on the ground with a building
    // door on its front, a bigger one, a well, the gates and the board.
    static constexpr uint32_t House = 1000;
    static constexpr uint32_t Tavern = 1001;
    static constexpr uint32_t Well = 5000;
    static constexpr uint32_t GateOpen = 446;
    static constexpr uint32_t GateShut = 447;
    static constexpr uint32_t Board = 41739;
    // Textures: town walls (with their winter archive), doors, the gates.
    static constexpr int32_t Walls = 312;
    static constexpr int32_t SnowyWalls = 313;
    static constexpr int32_t Doors = 174;
    static constexpr int32_t GateWalls = 309;
    static constexpr uint8_t WoodlandClimate = 231;

    TownFixture()
    {
        ResetTown();
        ContentReader::Register();
        for (int32_t archive : {Walls, SnowyWalls, Doors, GateWalls, 310})
            WriteArchive(archive, {TextureArchives::Solid(32, 32, static_cast<uint8_t>(archive % 200 + 1)),
                                   TextureArchives::Solid(32, 32, 20), TextureArchives::Solid(32, 32, 30)});
        // Flats: the woodland's nature in summer and winter (record 1 taller
        // in winter), lamps, animals and townspeople.
        WriteArchive(504, {TextureArchives::Solid(16, 16, 40), TextureArchives::Solid(32, 48, 41)});
        WriteArchive(505, {TextureArchives::Solid(16, 16, 42), TextureArchives::Solid(32, 80, 43)});
        WriteArchive(210, {TextureArchives::Solid(16, 32, 50)});
        WriteArchive(201, {TextureArchives::Solid(32, 32, 60), TextureArchives::Solid(32, 32, 61),
                           TextureArchives::Solid(32, 32, 62)});
        WriteArchive(182, {TextureArchives::Solid(32, 64, 70)});
        // The ground archives of the temperate climate.
        for (int32_t archive : {302, 303})
            WriteArchiveBytes(archive, TextureArchives::Terrain());
        models[House] = Building(512, 256, 512, Walls, 0);
        models[Tavern] = Building(1024, 512, 768, Walls, 1);
        models[Well] = StandOnGround(Arch3dWriter::Box(128, 64, 128, Walls, 2), 64);
        models[GateOpen] = StandOnGround(Arch3dWriter::Box(256, 384, 64, GateWalls, 0), 384);
        models[GateShut] = StandOnGround(Arch3dWriter::Box(256, 384, 32, GateWalls, 1), 384);
        models[Board] = StandOnGround(Arch3dWriter::Box(64, 96, 16, Walls, 2), 96);
    }

    ~TownFixture() override { ResetTown(); }

    static void ResetTown()
    {
        RMBLayout::ClearLocationCache();
        SceneBuildingServices::Reset();
        SceneObjectHelper::ResetStatics();
        Templates::Reset();
    }

    // --- building the data ---

    static Arch3dWriter::Model StandOnGround(Arch3dWriter::Model model, int32_t height)
    {
        for (auto& face : model.Faces)
            for (auto& point : face.Points)
                point.Y -= height / 2;
        return model;
    }

    // A box with a building door (archive 174) on its −z face.
    static Arch3dWriter::Model Building(int32_t sizeX, int32_t sizeY, int32_t sizeZ, int32_t archive,
                                        int32_t record)
    {
        Arch3dWriter::Model model = StandOnGround(Arch3dWriter::Box(sizeX, sizeY, sizeZ, archive, record), sizeY);
        Arch3dWriter::Face door;
        door.TextureArchive = Doors;
        door.NZ = -256;
        const int32_t z = -sizeZ / 2 - 2;
        door.Points = {{-32, 0, z, 0, 64}, {-32, -96, z, 0, 0}, {32, -96, z, 64, 0}, {32, 0, z, 64, 64}};
        model.Faces.push_back(door);
        return model;
    }

    static KMBlock::RmbSubRecord BuildingRecord(uint32_t model, int32_t x, int32_t z, int16_t rotation = 0)
    {
        KMBlock::RmbSubRecord sub;
        sub.XPos = x;
        sub.ZPos = z;
        sub.YRotation = rotation;
        sub.Exterior.Block3dObjectRecords = {RmbWriter::Model(model, 0, 0, 0)};
        sub.Exterior.Block3dObjectRecords[0].ModelIdNum = model;
        return sub;
    }

    static KMLocation::BuildingData Data(KMLocation::BuildingTypes type, uint16_t seed = 0, uint8_t quality = 0)
    {
        KMLocation::BuildingData data;
        data.BuildingType = type;
        data.NameSeed = seed;
        data.Quality = quality;
        return data;
    }

    // A block of the buildings (with their data) and nothing else.
    static KMBlock::RmbBlockDesc Block(const std::string& name, const std::vector<KMBlock::RmbSubRecord>& buildings,
                                       const std::vector<KMLocation::BuildingData>& data)
    {
        KMBlock::RmbBlockDesc block;
        block.FldHeader.Name = name;
        block.SubRecords = buildings;
        block.FldHeader.BuildingDataList = data;
        return block;
    }

    // The block record as the reader would give it (arrays not padded).
    static KMBlock BlockOf(const KMBlock::RmbBlockDesc& desc)
    {
        KMBlock block;
        block.Type = KMBlock::BlockTypes::Rmb;
        block.Name = desc.FldHeader.Name;
        block.RmbBlock = desc;
        return block;
    }

    // A town of width × height blocks named by `blockNames` (row by row;
    // the grid cells name "TVRNAA01.RMB", "GENRAA02.RMB" ... as the world
    // map does) placed in region 17 on a map pixel of its own.
    MapsLocation& AddTown(const std::string& name, int32_t pixelX, int32_t pixelY, uint8_t width, uint8_t height,
                          std::vector<uint8_t> blockIndex, std::vector<uint8_t> blockNumber,
                          std::vector<MapsBuilding> buildings = {})
    {
        MapsLocation town;
        town.name = name;
        town.PlaceAt(pixelX, pixelY, 1);
        town.locationType = 0;
        town.locationId = static_cast<uint16_t>(1700 + towns.size());
        town.width = width;
        town.height = height;
        town.blockCharacter.assign(blockIndex.size(), 0);
        town.blockIndex = std::move(blockIndex);
        town.blockNumber = std::move(blockNumber);
        town.buildings = std::move(buildings);
        towns.push_back(town);
        return towns.back();
    }

    // Writes the models, blocks and world map, then makes the root ready.
    KorvanmereCore* Start()
    {
        auto modelArchive = BsaWriter::Numbers();
        for (auto [id, model] : models)
        {
            // Drawn up in classic units; the file stores 256 point units each.
            for (auto& face : model.Faces)
                for (auto& point : face.Points)
                {
                    point.X *= 256;
                    point.Y *= 256;
                    point.Z *= 256;
                }
            modelArchive.AddNumbered(id, Arch3dWriter::Write(model));
        }
        ::km::fixtures::WriteFile(Folder() / "ARCH3D.BSA", modelArchive.Build());
        auto blockArchive = BsaWriter::Names();
        for (const auto& [name, block] : blocks)
            blockArchive.AddNamed(name, RmbWriter::Write(block));
        ::km::fixtures::WriteFile(Folder() / "BLOCKS.BSA", blockArchive.Build());
        std::vector<MapsRegion> regions(MapsFile::StaticRegionCount);
        regions[17].locations = towns;
        ::km::fixtures::WriteFile(Folder() / "MAPS.BSA", MapsWriter::Archive(regions));
        PakWriter climate;
        PakWriter politic;
        const size_t cells = static_cast<size_t>(PakWriter::Width) * PakWriter::Height;
        climate.Map(std::vector<uint8_t>(cells, WoodlandClimate));
        politic.Map(std::vector<uint8_t>(cells, 128 + 17));
        ::km::fixtures::WriteFile(Folder() / "CLIMATE.PAK", climate.Build());
        ::km::fixtures::WriteFile(Folder() / "POLITIC.PAK", politic.Build());
        LogCapture quiet; // the readers of files this folder lacks say so
        return Root();
    }

    // A location of the map by name.
    KMLocation Location(const std::string& name)
    {
        KMLocation location;
        EXPECT_TRUE(SceneObjectHelper::FindMultiNameLocation(MapsFile::RegionNames()[17] + "/" + name, location));
        return location;
    }

    std::map<uint32_t, Arch3dWriter::Model> models;
    std::map<std::string, KMBlock::RmbBlockDesc> blocks;
    std::vector<MapsLocation> towns;
};

} // namespace km::fixtures
