/*
 * Checks how location, block and building files from the loose WorldData folder and from mods
 * replace or extend the classic world data. Most tests write loose files, make the mod manager
 * through MakeFairMod, build a small world with MakeWorld, and then read through the file readers
 * or the replacement functions. Additions and misses are cached, so the moment a file is written
 * decides whether it is seen. Region 17 holds two classic towns, so its first added location gets
 * index 2.
 */
#include "WorldDataFixture.h"

#include "classic_data/blocks/KMBlockJson.h"
#include "mods/replacement/WorldDataReplacement.h"
#include "mods/replacement/WorldDataVariants.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using WDR = WorldDataReplacement;

// MakeFairMod also creates the mod manager, which is why tests without mod files still call it
// with an empty map.
class WorldDataReplacementTest : public fixtures::WorldDataFixture
{
protected:
    // A mod "Fair" holding the given world-data files.
    void MakeFairMod(const std::map<std::string, std::string>& worldData)
    {
        std::map<std::string, std::string> files;
        for (const auto& [name, text] : worldData)
            files["WorldData/" + name] = text;
        WriteMod("Fair", Manifest("Fair", "fair"), files);
        MakeManager();
    }
};

TEST_F(WorldDataReplacementTest, FileNamesAndKeys)
{
    // The key is the location index times 100 plus the region: 12 * 100 + 5 = 1205.
    EXPECT_EQ(WDR::MakeLocationKey(5, 12), 1205);
    // The same sum with -1 gives -100 + 17 = -83.
    EXPECT_EQ(WDR::MakeLocationKey(17, -1), -83) << "no location gives a negative key";
    EXPECT_EQ(WDR::GetKMRegionReplacementFilename(17), "region-17.json");
    EXPECT_EQ(WDR::GetKMLocationReplacementFilename(5, 12, ""), "location-5-12.json");
    // The variant follows the index with no separator, so the variant's name alone sets the two
    // files apart.
    EXPECT_EQ(WDR::GetKMLocationReplacementFilename(5, 12, "burnt"), "location-5-12burnt.json");
    EXPECT_EQ(WDR::GetKMBlockReplacementFilename("FAIRAA01.RMB", "closed"), "FAIRAA01.RMBclosed.json");
    EXPECT_EQ(WDR::GetBuildingReplacementFilename("TOWNAA01.RMB", 7, 2, "x"), "TOWNAA01.RMB-7-building2x.json");
}

TEST_F(WorldDataReplacementTest, AddedLocationsJoinTheRegionLooseFirstWithNewBlocksNumberedAfterTheArchive)
{
    WriteLoose("WorldData", "locationnew-loose-17.json", Json(Village("Loose Fair", 120, 130, "FAIRAA01.RMB")));
    // The number at the end of the name is the region, so the second file must not reach region
    // 17. Both fairs use the same unknown block, to show that it gets one number and not two.
    MakeFairMod({{"locationnew-mod-17.json", Json(Village("Mod Fair", 121, 130, "FAIRAA01.RMB"))},
                 {"locationnew-other-16.json", Json(Village("Elsewhere", 10, 10))}});
    MakeWorld();

    const KMRegion region = Maps().GetRegion(17);
    ASSERT_EQ(region.LocationCount, ClassicCount + 2u);
    EXPECT_EQ(region.MapNames[ClassicCount], "Loose Fair");
    EXPECT_EQ(region.MapNames[ClassicCount + 1], "Mod Fair");
    EXPECT_EQ(region.MapNameLookup.at("Mod Fair"), ClassicCount + 1);
    // The map id is built from the pixel as x + y * 1000, here 130121.
    EXPECT_EQ(region.MapIdLookup.at(121 + 130 * 1000), ClassicCount + 1);
    // Village sets this id only in the exterior header, so the map table's value must have been
    // copied from there.
    EXPECT_EQ(region.MapTable[ClassicCount].LocationId, 1790) << "taken from the exterior header";
    EXPECT_TRUE(log.Contains("Added 2 new KMLocation's to region 17, indexes: 2 - 3"));

    // One new block, numbered once, after the archive's records.
    EXPECT_EQ(log.Count("Found a new KMBlock: FAIRAA01.RMB, (assigned index: 3)"), 1);
    // The archive's three blocks have the indexes 0 to 2, so the first new one gets 3.
    EXPECT_EQ(WDR::GetNewKMBlockIndex("FAIRAA01.RMB"), BlockCount);
    EXPECT_EQ(WDR::GetNewKMBlockName(BlockCount), "FAIRAA01.RMB");
    EXPECT_EQ(Blocks().GetBlockIndex("FAIRAA01.RMB"), BlockCount) << "the block reader knows the new name";
    EXPECT_EQ(WDR::GetNewKMBlockIndex("TOWNAA01.RMB"), -1) << "a classic block keeps its own index";

    // The added location reads as a location of the region.
    const KMLocation fair = Maps().GetLocation(17, ClassicCount + 1);
    EXPECT_EQ(fair.Name, "Mod Fair");
    EXPECT_EQ(fair.LocationIndex, ClassicCount + 1);
    EXPECT_EQ(fair.RegionIndex, 17);
    // The index is also written into this header field and must agree with LocationIndex.
    EXPECT_EQ(fair.Exterior.RecordElement.Header.Unknown2, static_cast<uint32_t>(ClassicCount + 1));
    EXPECT_EQ(Maps().GetLocation(17, 0).Name, "Town 0") << "classic locations read as before";
    EXPECT_EQ(WDR::GetNewKMLocationIndex(17, "Loose Fair"), ClassicCount);
    EXPECT_EQ(WDR::GetNewKMLocationIndex(17, "Nowhere"), -1);

    // A fresh read of the region takes the cached additions.
    log.Clear();
    KMRegion again;
    // Additions are appended after the count already in the region, so the classic count is set by
    // hand for this direct call.
    again.LocationCount = ClassicCount;
    EXPECT_TRUE(WDR::GetKMRegionAdditionalLocationData(17, again));
    EXPECT_EQ(again.LocationCount, ClassicCount + 2u);
    EXPECT_FALSE(log.Contains("Added")) << "gathered once per run";
}

TEST_F(WorldDataReplacementTest, ARegionWithoutAdditionsIsRememberedAndInjectionOffChangesNothing)
{
    MakeFairMod({});
    MakeWorld();
    KMRegion region;
    // Finding nothing is cached as well, so the file written next goes unnoticed.
    EXPECT_FALSE(WDR::GetKMRegionAdditionalLocationData(16, region));
    WriteLoose("WorldData", "locationnew-late-16.json", Json(Village("Late", 1, 1)));
    EXPECT_FALSE(WDR::GetKMRegionAdditionalLocationData(16, region)) << "the folder is not listed again";
    EXPECT_EQ(region.LocationCount, 0u);
    EXPECT_EQ(WDR::GetNewKMLocationIndex(16, "Late"), -1);

    WriteLoose("WorldData", "locationnew-a-17.json", Json(Village("A", 1, 1)));
    WriteLoose("WorldData", "location-17-0.json", Json(Village("Override", 100, 100)));
    // Both files just written are valid, so only the setting can keep them out.
    Settings().SetAssetInjection(false);
    EXPECT_EQ(Maps().GetRegion(17).LocationCount, static_cast<uint32_t>(ClassicCount));
    EXPECT_EQ(Maps().GetLocation(17, 0).Name, "Town 0");
    KMLocation location;
    EXPECT_FALSE(WDR::GetKMLocationReplacementData(17, 0, location));
    // A failed lookup still writes to its output: the index of -1 marks it as no location.
    EXPECT_EQ(location.LocationIndex, -1) << "the marker";
}

TEST_F(WorldDataReplacementTest, DamagedAndClashingFilesAreSkippedAndTheOthersAdded)
{
    // Only d can be added. The failing files stand on both sides of it in name order, so one bad
    // file must not end the pass.
    WriteLoose("WorldData", "locationnew-a-17.json", "{ not json");
    WriteLoose("WorldData", "locationnew-b-17.json", Json(Village("Town 0", 50, 50)));  // a classic name
    WriteLoose("WorldData", "locationnew-c-17.json", Json(Village("Clash", 100, 100))); // a classic map pixel
    WriteLoose("WorldData", "locationnew-d-17.json", Json(Village("Good", 60, 60)));
    WriteLoose("WorldData", "locationnew-e-17.json", R"({"Name": 5})");
    MakeFairMod({});
    MakeWorld();

    const KMRegion region = Maps().GetRegion(17);
    ASSERT_EQ(region.LocationCount, ClassicCount + 1u);
    EXPECT_EQ(region.MapNames.back(), "Good");
    EXPECT_TRUE(log.Contains(LogType::Error, "World data locationnew-a-17.json: "));
    EXPECT_TRUE(log.Contains(LogType::Error, "World data locationnew-e-17.json: "));
    // Clashes of name and of map id are reported with the same message, which starts with the map
    // id.
    EXPECT_TRUE(log.Contains(LogType::Error, "World data locationnew-b-17.json: map id"));
    EXPECT_TRUE(log.Contains(LogType::Error, "World data locationnew-c-17.json: map id"));
    // Skipped files use up no index, so the range starts and ends at 2.
    EXPECT_TRUE(log.Contains("Added 1 new KMLocation's to region 17, indexes: 2 - 2"));
    EXPECT_EQ(WDR::GetNewKMLocationIndex(17, "Good"), ClassicCount) << "the region is cached";

    // A damaged override counts as absent.
    WriteLoose("WorldData", "location-17-1.json", "[1, 2");
    // The broken file is logged or ignored, but the classic town must still be read.
    EXPECT_EQ(Maps().GetLocation(17, 1).Name, "Town 1");
}

TEST_F(WorldDataReplacementTest, LocationOverridesAndTheirVariants)
{
    WriteLoose("WorldData", "location-17-1.json", Json(Village("Rebuilt", 101, 100)));
    // The file exists only as the variant "burnt"; without that variant location 0 has no
    // override.
    MakeFairMod({{"location-17-0burnt.json", Json(Village("Ashes", 100, 100))}});
    MakeWorld();

    KMLocation location;
    ASSERT_TRUE(WDR::GetKMLocationReplacementData(17, 1, location));
    EXPECT_EQ(location.Name, "Rebuilt");
    EXPECT_TRUE(log.Contains("Found KMLocation override, region:17, index:1 variant:"));
    // A successful lookup records its location key, here 1 * 100 + 17 = 117.
    EXPECT_EQ(WorldDataVariants::LastLocationKey(), WDR::MakeLocationKey(17, 1));

    // A variant from a mod; its lookup leaves the classic one alone.
    WorldDataVariants::SetLocationVariant(17, 0, "burnt");
    EXPECT_EQ(Maps().GetLocation(17, 0).Name, "Ashes");
    // An empty variant name returns the location to its plain form.
    WorldDataVariants::SetLocationVariant(17, 0, "");
    EXPECT_EQ(Maps().GetLocation(17, 0).Name, "Town 0");

    // A variant without a file answers false; its miss holds until a variant changes.
    WorldDataVariants::SetLocationVariant(17, 1, "flooded");
    // With a variant set, the plain override "Rebuilt" is not used as a fallback.
    EXPECT_FALSE(WDR::GetKMLocationReplacementData(17, 1, location));
    WriteLoose("WorldData", "location-17-1flooded.json", Json(Village("Flooded", 101, 100)));
    EXPECT_FALSE(WDR::GetKMLocationReplacementData(17, 1, location)) << "the miss is cached";
    // This variant concerns a block, not the location, yet it makes the missing file be looked for
    // again: a change of any variant drops the remembered misses.
    WorldDataVariants::SetBlockVariant("TOWNAA01.RMB", "any", WorldDataVariants::AnyLocationKey);
    ASSERT_TRUE(WDR::GetKMLocationReplacementData(17, 1, location)) << "a variant changed";
    EXPECT_EQ(location.Name, "Flooded");
    WorldDataVariants::SetLocationVariant(17, 1, "");
    ASSERT_TRUE(WDR::GetKMLocationReplacementData(17, 1, location));
    EXPECT_EQ(location.Name, "Rebuilt") << "without variant as before";
}

TEST_F(WorldDataReplacementTest, VariantsOfAddedLocationsFallBackToTheAddedLocation)
{
    WriteLoose("WorldData", "locationnew-fair-17.json", Json(Village("Fair", 120, 130)));
    // In an added location's file the variant comes after the region number. Such a file must not
    // count as a location of its own, as the count of one addition below shows.
    WriteLoose("WorldData", "locationnew-fair-17closed.json", Json(Village("Fair (closed)", 120, 130)));
    MakeFairMod({});
    MakeWorld();
    // Reading the region also gathers its additions, before a variant is set for one of them by
    // name.
    ASSERT_EQ(Maps().GetRegion(17).LocationCount, ClassicCount + 1u);

    EXPECT_TRUE(WorldDataVariants::SetNewLocationVariant(17, "Fair", "closed"));
    KMLocation location = Maps().GetLocation(17, ClassicCount);
    EXPECT_EQ(location.Name, "Fair (closed)");
    // The variant replaces the content but keeps the index of the location it stands for.
    EXPECT_EQ(location.LocationIndex, ClassicCount);
    WorldDataVariants::SetNewLocationVariant(17, "Fair", "gone");
    EXPECT_EQ(Maps().GetLocation(17, ClassicCount).Name, "Fair") << "no file: the added location itself";
}

TEST_F(WorldDataReplacementTest, BlocksAndBuildings)
{
    KMBlock fair;
    fair.Name = "TOWNAA01.RMB";
    // Differs on purpose from the index asked for below, to show which of the two wins.
    fair.Index = 7;
    fair.Type = KMBlock::BlockTypes::Rmb;
    WriteLoose("WorldData", "TOWNAA01.RMB.json", KMBlockJson::Serialize(fair));
    BuildingReplacementData shop;
    shop.BuildingType = static_cast<int32_t>(KMLocation::BuildingTypes::GeneralStore);
    WriteLoose("WorldData", "TOWNAA02.RMB-1-building0.json", KMBlockJson::Serialize(shop));
    MakeFairMod({});
    MakeWorld();

    KMBlock block;
    ASSERT_TRUE(WDR::GetKMBlockReplacementData(1234, "TOWNAA01.RMB", block));
    EXPECT_EQ(block.Index, 1234) << "the index asked for, whatever the file says";
    EXPECT_TRUE(log.Contains("Found KMBlock override: TOWNAA01.RMB (index: 1234)"));
    EXPECT_FALSE(WDR::GetKMBlockReplacementData(2, "TAVRAA01.RMB", block));
    // The block still held the override from the call before; the miss must overwrite it with the
    // marker.
    EXPECT_EQ(block.Index, -1);
    // TOWNAA01.RMB is the first record of the archive, so the reader passes 0.
    EXPECT_EQ(Blocks().GetBlock("TOWNAA01.RMB").Index, 0) << "the reader asks with its own index";

    BuildingReplacementData building;
    ASSERT_TRUE(WDR::GetBuildingReplacementData("TOWNAA02.RMB", 1, 0, building));
    EXPECT_EQ(building.BuildingType, shop.BuildingType);
    EXPECT_EQ(building.FactionId, 0);
    EXPECT_FALSE(WDR::GetBuildingReplacementData("TOWNAA02.RMB", 1, 1, building));
    // Buildings have no index to mark, so a miss is shown by a building type of -1.
    EXPECT_EQ(building.BuildingType, -1);

    // A block name that would leave the folder is refused before any path is formed.
    WriteLoose("Elsewhere", "X.json", KMBlockJson::Serialize(fair));
    // Joined to the WorldData folder, the first name would lead to the file just written, so false
    // shows that the name itself was refused. Backslashes count as separators too.
    for (const char* name : {"../Elsewhere/X", "..\\Elsewhere\\X", "/tmp/X", "a/b"})
    {
        EXPECT_FALSE(WDR::GetKMBlockReplacementData(1, name, block)) << name;
        EXPECT_FALSE(WDR::GetBuildingReplacementData(name, 1, 0, building)) << name;
    }
    EXPECT_TRUE(log.Contains(LogType::Error, "is not a plain file name"));
}

TEST_F(WorldDataReplacementTest, WithoutABlockReaderAddedLocationsAreServedButTheRegionIsNotCached)
{
    WriteLoose("WorldData", "locationnew-a-17.json", Json(Village("A", 1, 1)));
    // MakeWorld is left out, so this test sets up no content reader, and the region below is
    // filled by hand.
    MakeManager();
    KMRegion region;
    region.LocationCount = 2;
    ASSERT_TRUE(WDR::GetKMRegionAdditionalLocationData(17, region));
    EXPECT_EQ(region.LocationCount, 3u);
    KMLocation location;
    // The addition was appended after the two counted locations, so it is found at index 2.
    ASSERT_TRUE(WDR::GetKMLocationReplacementData(17, 2, location));
    EXPECT_EQ(location.Name, "A");
    EXPECT_EQ(WDR::GetNewKMLocationIndex(17, "A"), -1) << "not cached";
}

TEST_F(WorldDataReplacementTest, LocationJsonKeepsEveryField)
{
    // The fields changed below cover plain values, lists that grow and an array of fixed length.
    KMLocation location = Village("Fair", 176, 146, "FAIRAA01.RMB");
    location.Climate.WorldClimate = 231;
    location.Politic = 145;
    location.Exterior.Buildings.resize(2);
    location.Exterior.Buildings[1].BuildingType = KMLocation::BuildingTypes::Tavern;
    location.Exterior.BuildingCount = 2;
    location.Dungeon.Blocks.resize(1);
    location.Dungeon.Blocks[0].BlockName = "N0000001.RDB";
    location.Exterior.ExteriorData.BlockIndex[3] = 9;
    // Equal texts alone would not reveal a field that is lost on writing both times, so single
    // values are checked afterwards.
    const KMLocation back = KMLocationJson::Deserialize(KMLocationJson::Serialize(location));
    EXPECT_EQ(KMLocationJson::Serialize(back), KMLocationJson::Serialize(location));
    EXPECT_EQ(back.Exterior.Buildings[1].BuildingType, KMLocation::BuildingTypes::Tavern);
    EXPECT_EQ(back.Dungeon.Blocks[0].BlockName, "N0000001.RDB");
    EXPECT_EQ(back.Exterior.ExteriorData.BlockIndex[3], 9);

    const KMLocation sparse = KMLocationJson::Deserialize(R"({"Name": "Only a name"})");
    EXPECT_EQ(sparse.Name, "Only a name");
    // A missing index reads as 0, not as the -1 that marks a failed lookup.
    EXPECT_EQ(sparse.LocationIndex, 0);
    // A list in place of an object, a number for a name, and an array of the wrong length must
    // each throw.
    for (const char* bad : {"[]", R"({"Name": 3})", R"({"Exterior": {"ExteriorData": {"BlockIndex": [1]}}})"})
        EXPECT_ANY_THROW(KMLocationJson::Deserialize(bad)) << bad;
}

} // namespace
} // namespace km
