/*
 * Checks how world variants are set, looked up and saved, going through the static
 * WorldDataVariants tables and reading results back from return values, the captured log and
 * whole-table snapshots. Block and building lookups without an explicit place depend on the last
 * location key, so that key is set before each of them. Saving goes through the owner entry found
 * by its file name: save() gives the text, read() gives a callable that is run to finish the load.
 */
#include "WorldDataFixture.h"

#include "engine/json/JsonRecord.h"
#include "mods/replacement/BlockRecordKey.h"
#include "mods/replacement/WorldDataReplacement.h"
#include "mods/replacement/WorldDataVariants.h"
#include "save/SaveFileOwners.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using V = WorldDataVariants;

class WorldDataVariantsTest : public fixtures::WorldDataFixture
{
protected:
    // Finds the save entry by file name, so the tests below use the same entry a save file of that
    // name is matched to.
    static const SaveFileOwner& Owner()
    {
        const SaveFileOwner* owner = SaveFileOwners::Find("WorldVariationData.txt");
        EXPECT_TRUE(owner);
        return *owner;
    }
};

TEST_F(WorldDataVariantsTest, SettersAnswerAndLog)
{
    // The answer tells whether a variant was there before. An empty text counts as none: after ""
    // is set, setting "burnt" still answers false, and "rebuilt" is the first to answer true.
    EXPECT_FALSE(V::SetLocationVariant(5, 12, "")) << "no variant before";
    EXPECT_TRUE(log.Contains("Set variant \"\" for the location index \"12\" in region 5"));
    EXPECT_FALSE(V::SetLocationVariant(5, 12, "burnt"));
    EXPECT_TRUE(V::SetLocationVariant(5, 12, "rebuilt")) << "it had one";

    // Block and building setters answer the other way round from the location setter: true when
    // the key is new, false when it already had a variant.
    EXPECT_TRUE(V::SetBlockVariant("TOWNAA01.RMB", "closed", 1205));
    EXPECT_FALSE(V::SetBlockVariant("TOWNAA01.RMB", "closed", 1205)) << "the key had one";
    EXPECT_TRUE(log.Contains("Set variant \"closed\" for the block TOWNAA01.RMB at locationKey 1205"));
    EXPECT_TRUE(V::SetBuildingVariant("TOWNAA01.RMB", 3, "ruin", V::AnyLocationKey));
    EXPECT_TRUE(log.Contains("Set variant \"ruin\" for building 3 of TOWNAA01.RMB at locationKey -8"));

    // A variant that would read another place's file is refused, nothing changes.
    const WorldVariationData_v1 before = V::GetWorldVariationSaveData();
    // Each of these begins with a digit or a hyphen, which is enough for all four setters to
    // refuse it.
    for (const char* bad : {"3", "-x", "0closed"})
    {
        EXPECT_FALSE(V::SetLocationVariant(1, 2, bad)) << bad;
        EXPECT_FALSE(V::SetBlockVariant("TOWNAA01.RMB", bad, 1205)) << bad;
        EXPECT_FALSE(V::SetBuildingVariant("TOWNAA01.RMB", 3, bad, 1205)) << bad;
        EXPECT_FALSE(V::SetNewLocationVariant(17, "Fair", bad)) << bad;
    }
    EXPECT_EQ(V::GetWorldVariationSaveData(), before);
    // Three bad texts through four setters give 3 * 4 = 12 refusals, each logged.
    EXPECT_EQ(log.Count("Refused the world variant"), 12);

    // An added location the region does not hold (not read yet): logged, true, nothing changes.
    EXPECT_TRUE(V::SetNewLocationVariant(17, "Fair", "closed"));
    EXPECT_TRUE(log.Contains("Failed to set a new location variant."));
    EXPECT_EQ(V::GetWorldVariationSaveData(), before);
}

TEST_F(WorldDataVariantsTest, BlockAndBuildingVariantsFollowTheLastLocation)
{
    // One variant is stored for any location and one for key 1205, the key that region 5, location
    // 12 leads to. The exact key must win where it matches, and the other serves elsewhere.
    V::SetBlockVariant("TOWNAA01.RMB", "any", V::AnyLocationKey);
    V::SetBlockVariant("TOWNAA01.RMB", "here", 1205);
    V::SetBuildingVariant("TOWNAA01.RMB", 2, "anyhouse", V::AnyLocationKey);
    V::SetBuildingVariant("TOWNAA01.RMB", 2, "house", 1205);

    struct Case
    {
        int32_t region, location;
        const char* block;
        const char* building;
    };
    const Case cases[] = {
        {5, 12, "here", "house"},
        {6, 12, "any", "anyhouse"},
        {17, -1, "", "anyhouse"}, // outside any location: no block variants
    };
    for (const Case& c : cases)
    {
        V::SetLastLocationKeyTo(c.region, c.location);
        EXPECT_EQ(V::GetBlockVariant("TOWNAA01.RMB"), c.block) << c.region;
        BlockRecordKey key{0, 2, ""};
        // Besides returning the variant, the lookup writes it into the key it was given, so the
        // caller's key afterwards names the variant record.
        EXPECT_EQ(V::GetBuildingVariant(key, "TOWNAA01.RMB"), c.building);
        EXPECT_EQ(key.variant, c.building);
    }
    BlockRecordKey other{0, 3, ""};
    EXPECT_EQ(V::GetBuildingVariant(other, "TOWNAA01.RMB"), "");
    EXPECT_EQ(V::GetBlockVariant(5, 12, "TOWNAA01.RMB"), "here");
    // Lookups that name region and location return an optional and look at that exact key alone.
    // Region 6 therefore gets nullopt although a variant for any location is stored.
    EXPECT_EQ(V::GetBlockVariant(6, 12, "TOWNAA01.RMB"), std::nullopt) << "no fallback";
    EXPECT_EQ(V::GetBuildingVariant(5, 12, "TOWNAA01.RMB", 2), "house");
    EXPECT_EQ(V::GetBuildingVariant(6, 12, "TOWNAA01.RMB", 2), std::nullopt);
}

TEST_F(WorldDataVariantsTest, TheSaveOwnerKeepsAllFourTables)
{
    WriteLoose("WorldData", "locationnew-fair-17.json", Json(Village("Fair", 120, 130)));
    MakeManager();
    MakeWorld();
    // The region has to be read before the next call. Otherwise it does not hold "Fair" yet, and
    // the setter logs a failure and stores nothing.
    Maps().GetRegion(17);
    V::SetNewLocationVariant(17, "Fair", "closed");
    V::SetLocationVariant(5, 12, "burnt");
    V::SetBlockVariant("FAIRAA01.RMB", "closed", V::AnyLocationKey);
    V::SetBuildingVariant("TOWNAA01.RMB", 2, "ruin", -83);
    const WorldVariationData_v1 saved = V::GetWorldVariationSaveData();
    ASSERT_EQ(saved.newLocationVariants.size(), 1u);

    const std::optional<std::string> text = Owner().save();
    ASSERT_TRUE(text);
    EXPECT_NE(text->find(R"("Key")"), std::string::npos) << "record keys as {Key, Value}";
    V::Clear();
    EXPECT_EQ(V::GetWorldVariationSaveData(), WorldVariationData_v1{});
    Owner().read(*text)();
    EXPECT_EQ(V::GetWorldVariationSaveData(), saved);

    // A save without variants: empty tables.
    V::Clear();
    Owner().read(*Owner().save())();
    EXPECT_EQ(V::GetWorldVariationSaveData(), WorldVariationData_v1{});
    V::RestoreWorldVariationData(saved);
    Owner().read("")();
    EXPECT_EQ(V::GetWorldVariationSaveData(), saved) << "no file leaves the reset tables alone";

    // A damaged file: the load goes on without variants.
    V::Clear();
    // A number where a table belongs makes the read fail. The failure ends in the log instead of
    // an exception, and the tables stay empty.
    Owner().read(R"({"$version": "v1", "blockVariants": 5})")();
    EXPECT_EQ(V::GetWorldVariationSaveData(), WorldVariationData_v1{});
    EXPECT_TRUE(log.Contains("Failed to load world variants. `WorldVariationData.txt` may be corrupt"));
}

} // namespace
} // namespace km
