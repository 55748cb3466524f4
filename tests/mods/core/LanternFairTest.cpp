#include "ModFixture.h"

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
    ModPackageWriter::PackFolder(std::filesystem::path(KM_SOURCE_DIR) / "assets" / "ModSources" / "LanternFair",
                                 ModFolder() / "LanternFair.kmmod");
    ModManager& manager = MakeManager();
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
    std::istringstream lines(script->text());
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(line.empty() || line.rfind("//", 0) == 0) << line;
}

} // namespace
} // namespace km
