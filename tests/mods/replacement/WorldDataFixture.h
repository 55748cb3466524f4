#pragma once

#include "../core/ModFixture.h"

#include "fixtures/blocks/RmbWriter.h"
#include "classic_data/blocks/BlocksFile.h"
#include "classic_data/world/KMLocationJson.h"
#include "classic_data/world/MapsFile.h"
#include "core/app/AppPaths.h"
#include "core/content/ContentServices.h"
#include "core/content/FakeContentReader.h"
#include "core/settings/SettingsManager.h"
#include "engine/Resources.h"
#include "fixtures/BsaWriter.h"
#include "mods/replacement/WorldDataRegistration.h"
#include "fixtures/world/MapsWriter.h"

#include <fstream>

namespace km::fixtures {

// A content reader over synthetic MAPS and BLOCKS archives.
class WorldContentReader : public FakeContentReader
{
public:
    WorldContentReader() : FakeContentReader("") {}
    BlocksFile& BlockFileReader() override { return blocks; }
    BlocksFile blocks;
};

// The mods fixture with a read-only assets folder of its own (for the loose
// "WorldData", "Sound", "Movies" and "Books" files), the replacement hooks
// registered, and a content root whose reader holds a world of 18 regions
// (region 17 with two classic towns) and a block archive of three blocks.
class WorldDataFixture : public ModFixture
{
protected:
    static constexpr int32_t ClassicCount = 2;
    static constexpr int32_t BlockCount = 3;

    WorldDataFixture()
    {
        // The loose files' folder is the test's own; the settings' defaults
        // come from the source tree.
        Paths::SetAssetsPath(Root() / "assets");
        AppPaths::Reset();
        std::ifstream defaults(std::filesystem::path(KM_SOURCE_DIR) / "assets" / "Resources" / "defaults.ini");
        Resources::RegisterText("defaults.ini", std::string(std::istreambuf_iterator<char>(defaults), {}));
        std::filesystem::create_directories(Root() / "assets" / "WorldData");
        WorldDataRegistration::RegisterWithGame();
    }

    // The content root with its reader; call before reading the world.
    void MakeWorld()
    {
        std::vector<MapsRegion> regions(18);
        for (int32_t i = 0; i < ClassicCount; ++i)
        {
            MapsLocation town;
            town.name = "Town " + std::to_string(i);
            town.PlaceAt(100 + i, 100);
            town.locationType = 0;
            regions[17].locations.push_back(town);
        }
        const std::vector<uint8_t> maps = MapsWriter::Archive(regions);
        std::ofstream(Root() / "MAPS.BSA", std::ios::binary).write(reinterpret_cast<const char*>(maps.data()),
                                                                   static_cast<std::streamsize>(maps.size()));
        auto writer = BsaWriter::Names();
        for (const char* name : {"TOWNAA01.RMB", "TOWNAA02.RMB", "TAVRAA01.RMB"})
            writer.AddNamed(name, RmbWriter::Write(KMBlock::RmbBlockDesc{}));
        writer.SaveTo(Root() / "BLOCKS.BSA");
        const std::filesystem::path root = Root();
        ContentServices::CreateContentReader = [root](const std::string&) -> std::unique_ptr<IContentReader> {
            auto reader = std::make_unique<WorldContentReader>();
            reader->maps.Load((root / "MAPS.BSA").string(), FileUsage::UseMemory, true);
            reader->blocks.Load((root / "BLOCKS.BSA").string(), FileUsage::UseMemory, true);
            return reader;
        };
        SceneObject::Create(KorvanmereCore::objectName)->AddComponent<KorvanmereCore>();
        KorvanmereCore::Instance()->SetupContentReaders(true);
    }

    MapsFile& Maps() { return KorvanmereCore::Instance()->ContentReader()->MapFileReader(); }
    BlocksFile& Blocks() { return KorvanmereCore::Instance()->ContentReader()->BlockFileReader(); }

    std::filesystem::path Loose(const std::string& folder) const { return Root() / "assets" / folder; }

    void WriteLoose(const std::string& folder, const std::string& name, const std::string& text) const
    {
        std::filesystem::create_directories(Loose(folder));
        std::ofstream(Loose(folder) / name, std::ios::binary) << text;
    }

    // A one-block village on a map pixel, as a mod adds one.
    static KMLocation Village(const std::string& name, int32_t pixelX, int32_t pixelY,
                              const std::string& block = "TOWNAA01.RMB")
    {
        KMLocation location;
        location.Loaded = true;
        location.Name = name;
        location.RegionName = "Region 17";
        location.MapTableData.MapId = pixelX + pixelY * 1000;
        location.MapTableData.Longitude = pixelX * 128 + 64;
        location.MapTableData.Latitude = (499 - pixelY) * 128 + 64;
        location.MapTableData.LocationType = KMRegion::LocationTypes::TownVillage;
        location.MapTableData.DungeonType = KMRegion::DungeonTypes::NoDungeon;
        location.MapTableData.Discovered = true;
        location.Exterior.RecordElement.Header.LocationId = 1790;
        location.Exterior.ExteriorData.Width = 1;
        location.Exterior.ExteriorData.Height = 1;
        location.Exterior.ExteriorData.BlockNames = {block};
        return location;
    }

    static std::string Json(const KMLocation& location) { return KMLocationJson::Serialize(location); }

    SettingsManager& Settings() { return KorvanmereCore::Settings(); }
};

} // namespace km::fixtures
