/*
 * Packs the Lantern Fair's sources into a fresh mod folder, loads the package through ModManager
 * and compares its contents with the values the demo depends on. The first test covers the
 * manifest, the list of files and the script. The second deserializes the location, both versions
 * of its block and the book list from the mod's text assets. A change to the fair's sources that
 * alters one of these values has to be made here as well.
 */
#include "ModFixture.h"

#include "classic_data/blocks/KMBlockJson.h"
#include "classic_data/world/KMLocationJson.h"
#include "mods/core/TextAsset.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// The demo's mod, packed from its sources as the build packs it: the rules
// the demo relies on.
class LanternFairTest : public fixtures::ModFixture
{
};

TEST_F(LanternFairTest, TheFairsPackageIsWhatTheDemoExpects)
{
    // Packing comes before MakeManager, because the mod is expected to be loaded as soon as the
    // manager exists.
    ModPackageWriter::PackFolder(std::filesystem::path(KM_SOURCE_DIR) / "assets" / "ModSources" / "LanternFair",
                                 ModFolder() / "LanternFair.kmmod");
    ModManager& manager = MakeManager();
    // Stops the test here if nothing was loaded, since GetMod(0) is dereferenced next.
    ASSERT_EQ(manager.LoadedModCount(), 1);
    Mod& fair = *manager.GetMod(0);
    EXPECT_EQ(fair.FileName(), "LanternFair");
    EXPECT_EQ(fair.Title(), "The Lantern Fair");
    EXPECT_EQ(fair.GUID(), "korvanmere.lantern-fair");
    EXPECT_EQ(fair.modInfo.ModVersion, "1.0.0");
    EXPECT_EQ(fair.modInfo.KMCore_Version, "1.1.0");
    EXPECT_EQ(fair.IsGameVersionSatisfied(), true);
    EXPECT_TRUE(fair.TryLocalize("Mod.Description"));
    // Every file is in the manifest's list; the one script is a comment only.
    EXPECT_EQ(fair.modInfo.Files.size(), fair.AssetNames().size());
    EXPECT_EQ(fair.ScriptFiles(), std::vector<std::string>{"Scripts/FairGreeter.cs.txt"});
    const auto script = fair.GetAsset<TextAsset>("FairGreeter.cs.txt");
    ASSERT_TRUE(script);
    // Each line must be empty or have "//" at its very start, as rfind with position 0 looks
    // nowhere else; an indented comment would fail.
    std::istringstream lines(script->text());
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(line.empty() || line.rfind("//", 0) == 0) << line;
}

// The fair's world data, song and book: a village north-west of Harrowgate
// on a free map pixel of region 17, its one new block with stalls and lamps
// (packed away: lamps only), a MIDI tune and a mapped book.
TEST_F(LanternFairTest, TheFairsWorldDataSongAndBookAreWhatTheDemoExpects)
{
    ModPackageWriter::PackFolder(std::filesystem::path(KM_SOURCE_DIR) / "assets" / "ModSources" / "LanternFair",
                                 ModFolder() / "LanternFair.kmmod");
    ModManager& manager = MakeManager();
    Mod& fair = *manager.GetMod(0);
    // A missing asset gives an empty string instead of a null dereference, so a wrong name shows
    // up as a failed parse or comparison.
    const auto text = [&](const std::string& name) {
        const auto asset = fair.GetAsset<TextAsset>(name);
        return asset ? asset->text() : std::string();
    };
    const KMLocation location = KMLocationJson::Deserialize(text("locationnew-fair-17.json"));
    EXPECT_EQ(location.Name, "Lantern Fairground");
    // The id combines two numbers as low + high * 1000, here 146176.
    EXPECT_EQ(location.MapTableData.MapId, 176 + 146 * 1000);
    EXPECT_EQ(location.MapTableData.LocationType, KMRegion::LocationTypes::TownVillage);
    EXPECT_TRUE(location.MapTableData.Discovered);
    EXPECT_EQ(location.Exterior.RecordElement.Header.LocationId, 1790);
    EXPECT_EQ(location.Exterior.ExteriorData.BlockNames, std::vector<std::string>{"FAIRAA01.RMB"});
    EXPECT_EQ(location.Climate.WorldClimate, 231) << "the demo's woodlands of region 17";
    // The region number is added to 128, giving 145 for region 17.
    EXPECT_EQ(location.Politic, 128 + 17);

    const KMBlock open = KMBlockJson::DeserializeBlock(text("FAIRAA01.RMB.json"));
    const KMBlock closed = KMBlockJson::DeserializeBlock(text("FAIRAA01.RMBclosed.json"));
    EXPECT_EQ(open.Name, "FAIRAA01.RMB");
    // The open block has stalls and the closed one has none; that is the difference checked
    // between the two, while the loop below holds both to the same rules.
    EXPECT_FALSE(open.RmbBlock.Misc3dObjectRecords.empty());
    EXPECT_TRUE(closed.RmbBlock.Misc3dObjectRecords.empty());
    for (const KMBlock* block : {&open, &closed})
    {
        EXPECT_TRUE(block->RmbBlock.SubRecords.empty()) << "no buildings";
        // Without this, a block that lost its lamps would pass, because the loop over them would
        // run zero times.
        ASSERT_FALSE(block->RmbBlock.MiscFlatObjectRecords.empty());
        for (const auto& lamp : block->RmbBlock.MiscFlatObjectRecords)
            EXPECT_EQ(lamp.TextureArchive, 210);
    }
    for (const auto& stall : open.RmbBlock.Misc3dObjectRecords)
        EXPECT_TRUE(stall.ModelIdNum == 3000 || stall.ModelIdNum == 3001) << "the demo's counters and tables";

    // A standard MIDI file begins with the four characters MThd.
    EXPECT_EQ(text("song_gshop.mid").substr(0, 4), "MThd");
    EXPECT_EQ(fair.modInfo.Contributes->BooksMapping, std::vector<std::string>{"LanternFairBooks.json"});
    const nlohmann::json books = nlohmann::json::parse(text("LanternFairBooks.json"));
    // Asserted rather than expected, because books[0] is read next.
    ASSERT_EQ(books.size(), 1u);
    EXPECT_EQ(books[0].at("ID"), 801);
    EXPECT_EQ(books[0].at("Title"), "The Lantern Fair of Harrowgate");
    EXPECT_EQ(books[0].at("Name"), "LANTERN1.TXT");
    // The file that the book's Name refers to has to be in the package too; text() gives an empty
    // string for a missing file, so this catches both a missing and an empty one.
    EXPECT_FALSE(text("LANTERN1.TXT").empty());
}

} // namespace
} // namespace km
