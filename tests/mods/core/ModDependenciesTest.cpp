/*
 * Writes mod packages into a temporary folder, loads them through a ModManager, and checks how
 * declared dependencies shape the load order, the list of mods and the messages shown to the
 * player. Each test that uses packages writes them before it makes the manager, then changes
 * priorities or dependencies in memory and sorts or checks again. The last test stands apart: it
 * exercises the shared pool of reserved layers and needs neither packages nor a manager.
 */
#include "ModFixture.h"

#include "mods/core/ModReservedLayer.h"

#include <gtest/gtest.h>

namespace km {
namespace {

class ModDependenciesTest : public fixtures::ModFixture
{
protected:
    // The version key is left out when no version is given, so the manifest asks for any version.
    // The flags come peer first, then optional, the reverse of the field order in ModDependency.
    static nlohmann::json DependsOn(const std::string& name, bool peer = false, bool optional = false,
                                    const char* version = nullptr)
    {
        nlohmann::json dependency = {{"Name", name}, {"IsPeer", peer}, {"IsOptional", optional}};
        if (version)
            dependency["Version"] = version;
        return dependency;
    }

    // Joins file name and priority in list order, as in "C:-1", so one comparison checks both the
    // position of a mod and the number it was given.
    static std::vector<std::string> Order(const ModManager& manager)
    {
        std::vector<std::string> names;
        for (const auto& mod : manager.Mods())
            names.push_back(mod->FileName() + ":" + std::to_string(mod->LoadPriority()));
        return names;
    }
};

TEST_F(ModDependenciesTest, AutoSortPutsDependenciesFirstAndACycleChangesNothing)
{
    // Discovery order A, B, C; the list is set to [C, A, B] and C needs B.
    WriteMod("A", Manifest("Alpha"));
    WriteMod("B", Manifest("Beta"));
    WriteMod("C", Manifest("Gamma", "", {{"Dependencies", {DependsOn("B")}}}));
    ModManager& manager = MakeManager();
    // Discovery gave A, B and C the priorities 0, 1 and 2, so -1 puts C in front of both once the
    // list is sorted.
    manager.GetModFromName("C")->SetLoadPriority(-1);
    manager.SortMods();
    ASSERT_EQ(Order(manager), (std::vector<std::string>{"C:-1", "A:0", "B:1"}));
    manager.AutoSortMods();
    // C stays ahead of A, but the B it needs is pulled in before it, which gives B, C, A. The
    // priorities are then renumbered from 0, so the old -1 is gone.
    EXPECT_EQ(Order(manager), (std::vector<std::string>{"B:0", "C:1", "A:2"}));

    // Edits the loaded manifest directly; the package on disk is not read again. C still needs B,
    // so the two now form a circle.
    manager.GetModFromName("B")->modInfo.Dependencies = std::vector<ModDependency>{{"C", false, false, std::nullopt}};
    // The return value holds titles, not file names, and lists each mod of the circle once, while
    // the log line repeats the first title to close it.
    EXPECT_EQ(manager.AutoSortMods(), (std::vector<std::string>{"Beta", "Gamma"})) << "the mods on the circle";
    EXPECT_TRUE(log.Contains(LogType::Error, "Failed to auto sort mods: Cyclic dependency found (Beta -> Gamma -> Beta)"));
    EXPECT_EQ(Order(manager), (std::vector<std::string>{"B:0", "C:1", "A:2"}));

    // A mod naming itself is a circle of one.
    manager.GetModFromName("A")->modInfo.Dependencies = std::vector<ModDependency>{{"A", false, false, std::nullopt}};
    // Breaks the circle of B and C, so that the one A makes with itself is the only one left to
    // report.
    manager.GetModFromName("B")->modInfo.Dependencies.reset();
    EXPECT_EQ(manager.AutoSortMods(), (std::vector<std::string>{"Alpha"}));
    EXPECT_EQ(Order(manager), (std::vector<std::string>{"B:0", "C:1", "A:2"}));
}

TEST_F(ModDependenciesTest, APackageWhoseManifestBreaksALimitIsNotListed)
{
    // A million dependencies: the manifest is refused by its size, before
    // it is unpacked; 300 are refused by their count once it is read.
    std::string million = R"({"ModTitle": "Million", "Dependencies": [)";
    // Entries with six digits take 22 bytes with their comma, so the text comes to about 21.9
    // million bytes, far over the limit of 8388608.
    for (int32_t i = 0; i < 1000000; ++i)
        million += (i ? ",{\"Name\":\"Gone" : "{\"Name\":\"Gone") + std::to_string(i) + "\"}";
    million += "]}";
    // The text goes in through the writer itself, as WriteMod would take a json value and add a
    // "Files" list. The expected message quotes the exact size of this text.
    ModPackageWriter writer;
    writer.Add("Million.kmmod.json", million);
    writer.Write(ModFolder() / "Million.kmmod");
    nlohmann::json many = nlohmann::json::array();
    for (int32_t i = 0; i < 300; ++i)
        many.push_back(DependsOn("Gone" + std::to_string(i)));
    WriteMod("Many", Manifest("Many", "", {{"Dependencies", many}}));
    // A dependency that is not installed does not keep a mod off the list; it is only reported
    // when dependencies are checked.
    WriteMod("Fine", Manifest("Fine", "", {{"Dependencies", {DependsOn("Gone")}}}));

    ModManager& manager = MakeManager();
    ASSERT_EQ(manager.LoadedModCount(), 1);
    EXPECT_EQ(manager.GetMod(0)->Title(), "Fine");
    // Many comes before Million although it was written later. The messages keep the case of the
    // package name but show the manifest entry in lower case.
    EXPECT_EQ(manager.RefusedPackages(),
              (std::vector<std::string>{
                  "Many.kmmod: its manifest many.kmmod.json lists 300 dependencies, more than the 256 a manifest may "
                  "list",
                  "Million.kmmod: its manifest million.kmmod.json is " + std::to_string(million.size()) +
                      " bytes long, more than the 8388608 a manifest may be"}));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Million.kmmod is not loaded: its manifest million.kmmod.json is "));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Many.kmmod is not loaded: its manifest many.kmmod.json lists 300 "));
    EXPECT_EQ(manager.GetModFromName("Many"), nullptr);
}

TEST_F(ModDependenciesTest, SortingKeepsTheOrderOfEqualPriorities)
{
    for (const char* name : {"A", "B", "C", "D", "E", "F", "G", "H"})
        WriteMod(name, Manifest(name));
    ModManager& manager = MakeManager();
    // Seven mods tie at 0 and only E differs, so a sort that is not stable could shuffle the
    // seven.
    for (const auto& mod : manager.Mods())
        mod->SetLoadPriority(mod->FileName() == "E" ? -1 : 0);
    manager.SortMods();
    EXPECT_EQ(Order(manager), (std::vector<std::string>{"E:-1", "A:0", "B:0", "C:0", "D:0", "F:0", "G:0", "H:0"}));
}

TEST_F(ModDependenciesTest, ProblemsBecomeTheModSystemsMessages)
{
    WriteMod("Base", Manifest("Base Mod", "", {{"ModVersion", "1.1.9"}}));
    WriteMod("Rc", Manifest("Rc Mod", "", {{"ModVersion", "1.2-rc1"}}));
    // Written without the Manifest helper, which would fill in a version of 1.0.
    WriteMod("NoVer", nlohmann::json{{"ModTitle", "No Version"}});
    WriteMod("Off", Manifest("Off Mod"));
    // Dependencies are looked up by file name, so "Base Mod", a title, counts as not installed.
    // Three of the eight entries give no message: Rc, whose 1.2-rc1 passes for 1.2, and the
    // optional ones on Off and Gone.
    WriteMod("User", Manifest("User", "", {{"Dependencies", {
        DependsOn("Base", false, false, "1.2"), DependsOn("Rc", true, false, "1.2"), DependsOn("NoVer", true, false, "1.0"),
        DependsOn("Off"), DependsOn("Off", false, true), DependsOn("Gone"), DependsOn("Gone", false, true),
        DependsOn("Base Mod")}}}));
    ModManager& manager = MakeManager();
    manager.GetModFromName("Off")->Enabled = false;
    // User (file order 4) loads after Base (0): no order problem yet.
    std::vector<std::string> messages;
    bool sortIssues = false;
    manager.CheckModDependencies(*manager.GetModFromName("User"), messages, sortIssues);
    // Version messages use the title of the mod found, while "Off is needed" uses the name as the
    // dependency wrote it, not the title "Off Mod".
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "Base Mod is version 1.1.9; at least 1.2 is needed.",
                            "No Version is version <undefined>; at least 1.0 is needed.",
                            "Off is needed but switched off.",
                            "Gone is needed but not installed.",
                            "Base Mod is needed but not installed.",
                        }));
    EXPECT_FALSE(sortIssues);

    // Base loading later: an order problem; a peer never is one.
    manager.GetModFromName("Base")->SetLoadPriority(10);
    // Rc now also loads after User, at 10 against 4, so its silence below comes from the peer flag
    // and not from its place.
    manager.GetModFromName("Rc")->SetLoadPriority(10);
    messages.clear();
    manager.CheckModDependencies(*manager.GetModFromName("User"), messages, sortIssues);
    EXPECT_EQ(messages.front(), "Base Mod must load before this mod.");
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "Rc Mod must load before this mod."), 0);
    EXPECT_TRUE(sortIssues);
}

TEST(ModReservedLayerTest, FourLayersAreLentFromTheTopAndGivenBack)
{
    // The pool is static and outlives a test, and no fixture resets it here, so it is reset before
    // and after.
    ModReservedLayer::ResetStatics();
    std::vector<std::unique_ptr<ModReservedLayer>> layers;
    for (int32_t expected : {31, 30, 29, 28})
    {
        layers.push_back(ModReservedLayer::Request());
        ASSERT_TRUE(layers.back());
        EXPECT_EQ(layers.back()->Layer(), expected);
    }
    // With all four layers lent, a request returns null and does not throw.
    EXPECT_EQ(ModReservedLayer::Request(), nullptr);
    layers.front()->Dispose();
    // The second call must do nothing. If it gave the layer back again, the request after the next
    // one would succeed.
    layers.front()->Dispose();
    try
    {
        (void)layers.front()->Layer();
        ADD_FAILURE() << "a released layer";
    }
    catch (const std::logic_error& error)
    {
        EXPECT_STREQ(error.what(), "Layer has already been released.");
    }
    auto again = ModReservedLayer::Request();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Layer(), 31);
    // Layer 31 is lent again and 30, 29 and 28 were never returned, so the pool is empty once
    // more.
    EXPECT_EQ(ModReservedLayer::Request(), nullptr) << "one dispose frees one layer";
    ModReservedLayer::ResetStatics();
}

} // namespace
} // namespace km
