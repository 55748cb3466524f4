#pragma once

#include "classic_data/world/MapsFile.h"
#include "core/content/ContentRootFixture.h"
#include "core/content/ContentServices.h"
#include "core/game/StartGameBehaviour.h"
#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/world/MapsWriter.h"
#include "fixtures/world/PakWriter.h"
#include "scene/ActiveSceneObjectDatabase.h"
#include "scene/ContentReader.h"
#include "scene/StreamedWorld.h"
#include "world/streaming/PlayerGPS.h"
#include "world/streaming/StreamingWorldServices.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

namespace km::fixtures {

// The message of the error the call throws; empty when it throws none.
inline std::string ErrorOf(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const std::runtime_error& e)
    {
        return e.what();
    }
    return {};
}

// A world map in the shape of the demo data: Korvanmere (region 17, politic
// 145) with Harrowgate, a 2 × 2 city on (180, 150), a temple and a dungeon;
// Glenhallow (region 18, politic 146) with the village Millbrook on
// (310, 160); both woodlands (climate 231). The rest is open sea (politic
// 64, climate 223), except a strip of politic 233 and one of 190 at y 300,
// and the sea region 31 and region 16 hold a lighthouse each.
class TrackerTestWorld : public ContentRootFixture
{
protected:
    static constexpr int32_t kHarrowgateX = 180;
    static constexpr int32_t kHarrowgateY = 150;
    static constexpr int32_t kMillbrookX = 310;
    static constexpr int32_t kMillbrookY = 160;

    TrackerTestWorld()
    {
        ResetWorld();
        WriteWorld();
        // The root opens its reader over this folder, validated or not.
        const std::string folder = Folder().string();
        ContentServices::CreateContentReader = [folder](const std::string&) {
            return std::make_unique<ContentReader>(folder);
        };
    }

    ~TrackerTestWorld() override { ResetWorld(); }

    static void ResetWorld()
    {
        PlayerGPS::ResetEvents();
        StreamingWorldServices::Reset();
        StreamedWorld::Reset();
        StartGameBehaviour::ResetStatics();
        ActiveSceneObjectDatabase::Reset();
    }

    std::filesystem::path Folder() const { return temp_.Path() / "classic" / "VESSA2"; }

    static MapsLocation Place(const std::string& name, int32_t x, int32_t y, uint8_t type, uint16_t locationId)
    {
        MapsLocation location;
        location.name = name;
        location.PlaceAt(x, y, 1);
        location.locationType = type;
        location.locationId = locationId;
        location.blockIndex = {0};
        location.blockNumber = {1};
        location.blockCharacter = {0};
        return location;
    }

    void WriteWorld() const
    {
        std::vector<MapsRegion> regions(MapsFile::StaticRegionCount);
        MapsLocation town = Place("Harrowgate", kHarrowgateX, kHarrowgateY, 0, 1701);
        town.discovered = true;
        town.width = 2;
        town.height = 2;
        town.blockIndex = {0, 1, 2, 6};
        town.blockNumber = {1, 2, 3, 4};
        town.blockCharacter = {0, 0, 0, 0};
        regions[17].locations = {town, Place("Shrine of the Lantern", 200, 140, 5, 1702),
                                 Place("Blackfen Barrow", 210, 170, 10, 1703)};
        regions[18].locations = {Place("Millbrook", kMillbrookX, kMillbrookY, 2, 1801)};
        regions[31].locations = {Place("Saltmarsh Light", 900, 470, 14, 3101)};
        regions[16].locations = {Place("Cinder Light", 520, 310, 14, 1601)};
        fixtures::WriteFile(Folder() / "MAPS.BSA", MapsWriter::Archive(regions));

        PakWriter climate;
        PakWriter politic;
        const size_t cells = static_cast<size_t>(PakWriter::Width) * PakWriter::Height;
        climate.Map(std::vector<uint8_t>(cells, 223));
        politic.Map(std::vector<uint8_t>(cells, 64));
        // The maps keep map pixel x in column x + 1.
        const auto fill = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t climateValue,
                              uint8_t politicValue) {
            climate.FillRect(x0 + 1, y0, x1 + 1, y1, climateValue);
            politic.FillRect(x0 + 1, y0, x1 + 1, y1, politicValue);
        };
        fill(125, 124, 249, 185, 231, 128 + 17);
        fill(250, 124, 374, 185, 231, 128 + 18);
        fill(500, 300, 500, 300, 226, 233);
        fill(501, 300, 501, 300, 226, 190);
        fixtures::WriteFile(Folder() / "CLIMATE.PAK", climate.Build());
        fixtures::WriteFile(Folder() / "POLITIC.PAK", politic.Build());
    }

    // The root, its reader over the world, and a player object with the
    // tracker, which has not run yet.
    PlayerGPS* CreateTracker()
    {
        LogCapture quiet; // the readers of files this world lacks say so
        root = CreateRoot();
        player = SceneObject::Create("Player");
        player->SetTag("Player");
        return player->AddComponent<PlayerGPS>();
    }

    // World coordinates of a point of a map pixel, in world units from its
    // south-west corner.
    static KMPosition WorldOf(int32_t pixelX, int32_t pixelY, int32_t east = 16384, int32_t north = 16384)
    {
        const KMPosition corner = MapsFile::MapPixelToWorldCoord(pixelX, pixelY);
        return {corner.X + east, corner.Y + north};
    }

    static void MoveTo(PlayerGPS& gps, KMPosition world)
    {
        gps.WorldX = world.X;
        gps.WorldZ = world.Y;
    }

    static void Frame() { Engine::RunFrame(0.02f); }

    KorvanmereCore* root = nullptr;
    SceneObject* player = nullptr;
};

} // namespace km::fixtures
