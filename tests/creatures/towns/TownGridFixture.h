#pragma once

#include "classic_data/blocks/KMBlock.h"
#include "core/content/ContentRootFixture.h"
#include "core/game/GameManager.h"
#include "creatures/towns/CityNavigation.h"
#include "creatures/towns/PopulationManager.h"
#include "engine/scene/SceneObject.h"
#include "scene/towns/KorvanmereLocation.h"
#include "world/streaming/PlayerGPS.h"

#include <string>

namespace km::fixtures {

// A ready content root and a laid-out town object of a size the test picks
// (a location without blocks, at the scene position given), with its
// navigation grid formatted.
class TownGridFixture : public ContentRootFixture
{
protected:
    TownGridFixture()
    {
        WriteValidFolder(Folder());
        KorvanmereCore::Settings().SetMyKorvanmerePath(Folder().parent_path().string());
        CreateRoot();
        PopulationManager::ResetStatics();
    }

    ~TownGridFixture() override
    {
        PopulationManager::ResetStatics();
        GameManager::ResetStatics();
    }

    // The game manager and a player object at the scene position, its
    // tracker (switched off: the test moves it) at the world position.
    PlayerGPS* MakePlayer(const Vector3& position, const KMPosition& world)
    {
        SceneObject::Create(GameManager::objectName)->AddComponent<GameManager>();
        PlayerGPS::RegisterWithGame();
        player = SceneObject::Create("Player");
        player->SetTag("Player");
        player->transform().SetPosition(position);
        PlayerGPS* gps = player->AddComponent<PlayerGPS>();
        gps->SetEnabled(false);
        gps->WorldX = world.X;
        gps->WorldZ = world.Y;
        return gps;
    }

    SceneObject* player = nullptr;

    std::filesystem::path Folder() const { return temp_.Path() / "classic" / "VESSA2"; }

    // A town of the blocks; mapId 0 gives a location without a map id.
    CityNavigation* MakeTown(int32_t width, int32_t height, const Vector3& position = Vector3(),
                             int32_t mapId = 4321)
    {
        KMLocation location;
        location.Loaded = true;
        location.Name = "Harrowgate";
        location.RegionName = "Vale";
        location.MapTableData.MapId = mapId;
        location.MapTableData.Longitude = 180 * 128;
        location.MapTableData.Latitude = 150 * 128;
        location.Exterior.ExteriorData.Width = static_cast<uint8_t>(width);
        location.Exterior.ExteriorData.Height = static_cast<uint8_t>(height);
        SceneObject* town = SceneObject::Create("Harrowgate");
        town->transform().SetPosition(position);
        town->AddComponent<KorvanmereLocation>()->SetLocation(location, false);
        auto* grid = town->AddComponent<CityNavigation>();
        grid->FormatNavigation("Vale", "Harrowgate", width, height);
        return grid;
    }

    // A town block of one ground texture record everywhere, its automap
    // marking the cells given as solid.
    static KMBlock Block(int32_t record, const std::vector<std::pair<int32_t, int32_t>>& solid = {})
    {
        KMBlock block;
        block.Type = KMBlock::BlockTypes::Rmb;
        auto& fld = block.RmbBlock.FldHeader;
        fld.GroundData.GroundTiles = Array2D<KMBlock::RmbGroundTiles>(16, 16);
        for (auto& tile : fld.GroundData.GroundTiles.Data)
            tile.TextureRecord = record;
        fld.AutoMapData.assign(4096, 0);
        for (const auto& [x, y] : solid)
            fld.AutoMapData[static_cast<size_t>(y) * 64 + x] = 3;
        return block;
    }
};

} // namespace km::fixtures
