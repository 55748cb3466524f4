/*
 * Exercises KorvanmereCore: the search for the vessa2 folder, the content reader built from its
 * result, the single instance, identifiers, log tag and cache pruning. Tests of the search lay out
 * folders and settings under the temp folder and then call CreateRoot, because the search and the
 * reader set-up run during that call. Results are read from the root, from captured log lines and
 * from what the fakes recorded. Settings, service hooks and events are static, so they must be
 * arranged before the call that uses them.
 */
#include "core/content/ContentRootFixture.h"
#include "core/content/FakeContentReader.h"
#include "classic_data/tables/KorvanmereSpellReader.h"
#include "core/content/IContentReader.h"
#include "engine/Engine.h"
#include "fixtures/LogCapture.h"
#include "fixtures/tables/SpellsWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace km {
namespace {

namespace fs = std::filesystem;

using fixtures::FakeContentReader;

class KorvanmereCoreTest : public fixtures::ContentRootFixture
{
protected:
    KorvanmereCoreTest() { RegisterFakes(); }

    // Kept apart from the constructor because the search table calls it again after ResetContent.
    // Both lambdas hold this, so they are valid only while the test object lives.
    void RegisterFakes()
    {
        ContentServices::CreateContentReader = [this](const std::string& path) -> std::unique_ptr<IContentReader> {
            // One entry per reader built: the size tells how often the factory ran, and an empty
            // string marks a reader set up without a folder.
            readerPaths.push_back(path);
            return std::make_unique<FakeContentReader>(path);
        };
        readyConnection = KorvanmereCore::OnReady().Add([this] { ++readyCount; });
    }

    void SetMyPath(const fs::path& path) { KorvanmereCore::Settings().SetMyKorvanmerePath(path.string()); }

    fs::path Parent() const { return temp_.Path() / "classic"; }

    std::vector<std::string> readerPaths;
    int readyCount = 0;
    Connection readyConnection;
};

// ------------------------------------------------------- data-folder search

TEST_F(KorvanmereCoreTest, SearchTakesTheFirstCandidateInOrder)
{
    struct Case
    {
        const char* what;
        std::vector<fs::path> validFolders; // relative to the temp folder
        bool setMyPath;
        fs::path expected; // empty: none found
    };
    // Together the cases give the order: the setting, with vessa2 before VESSA2, then the data
    // folder, then GameFiles of the assets. With classic/vessa2 and data/vessa2 both valid, the
    // last case must yield classic/vessa2.
    const std::vector<Case> cases = {
        {"upper-case folder under the setting", {"classic/VESSA2"}, true, "classic/VESSA2"},
        {"lower case wins when both exist", {"classic/VESSA2", "classic/vessa2"}, true, "classic/vessa2"},
        {"setting without a data folder falls back to the data folder", {"data/VESSA2"}, true, "data/VESSA2"},
        {"empty setting falls back to the data folder", {"data/vessa2"}, false, "data/vessa2"},
        {"then to GameFiles of the read-only assets", {"assets/GameFiles/VESSA2"}, true, "assets/GameFiles/VESSA2"},
        {"the setting wins over the data folder", {"data/vessa2", "classic/vessa2"}, true, "classic/vessa2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The cases share one temp folder, so leftovers of the case before could be found first.
        // Only the searched subfolders of data and assets go; remove_all accepts paths that do not
        // exist.
        for (const char* folder : {"classic", "data/vessa2", "data/VESSA2", "assets/GameFiles"})
            fs::remove_all(temp_.Path() / folder);
        // The setting must point to a real folder even when the case puts nothing in it, as in the
        // fallback to data/VESSA2.
        fs::create_directories(Parent());
        for (const fs::path& folder : c.validFolders)
            WriteValidFolder(temp_.Path() / folder);
        // The reset comes first, then the registrations, then the setting, so that all of them
        // hold for the root created below.
        ResetContent();
        RegisterSourceResource("defaults.ini");
        RegisterFakes();
        if (c.setMyPath)
            SetMyPath(Parent());

        fixtures::LogCapture log;
        KorvanmereCore* root = CreateRoot();
        EXPECT_TRUE(root->IsReady());
        EXPECT_TRUE(root->IsPathValidated());
        EXPECT_EQ(root->Vessa2Path(), (temp_.Path() / c.expected).string());
        EXPECT_TRUE(log.Contains(fmt::format("KMKIT 1.9.2: Found valid vessa2 path at '{0}'.", root->Vessa2Path())));
        EXPECT_TRUE(log.Contains(
            fmt::format("KMKIT 1.9.2: Setting up content readers with vessa2 path '{0}'.", root->Vessa2Path())));
        ASSERT_NE(root->ContentReader(), nullptr);
        EXPECT_EQ(root->ContentReader()->Vessa2Path(), root->Vessa2Path());
    }
}

TEST_F(KorvanmereCoreTest, NoFolderAnywhereIsReadyWithoutAPath)
{
    fixtures::LogCapture log;
    KorvanmereCore* root = CreateRoot();
    // Ready means that the search has ended, not that it found anything; IsPathValidated tells the
    // two apart.
    EXPECT_TRUE(root->IsReady());
    EXPECT_FALSE(root->IsPathValidated());
    EXPECT_EQ(root->Vessa2Path(), "");
    // The ready event is raised here, while a search that finds a valid folder raises none.
    EXPECT_EQ(readyCount, 1);
    EXPECT_TRUE(log.Contains("KMKIT 1.9.2: Could not find vessa2 path. Try setting MyKorvanmerePath in settings.ini."));
    EXPECT_TRUE(log.Contains(
        "KMKIT 1.9.2: Setting up content readers without vessa2 path. Not all features will be available."));
    EXPECT_EQ(readerPaths, std::vector<std::string>{""});
    EXPECT_FALSE(fs::exists(Persistent() / "KMKIT_Environment.log"));
}

TEST_F(KorvanmereCoreTest, FirstCandidateThatFailsValidationEndsTheSearch)
{
    // With 471 textures the folder exists but fails validation. Existence alone picks the
    // candidate, so the valid data/vessa2 is no longer considered.
    WriteValidFolder(Parent() / "VESSA2", 471); // one texture short
    WriteValidFolder(Data() / "vessa2");        // valid, but never tried
    SetMyPath(Parent());

    fixtures::LogCapture log;
    KorvanmereCore* root = CreateRoot();
    EXPECT_TRUE(root->IsReady());
    EXPECT_FALSE(root->IsPathValidated());
    EXPECT_EQ(root->Vessa2Path(), "");
    EXPECT_EQ(readyCount, 1);
    // Neither message appears: the first needs a folder that passes validation, the second a
    // search without any candidate. A log with only the set-up line therefore points to a folder
    // that was rejected.
    EXPECT_FALSE(log.Contains("Found valid vessa2 path"));
    EXPECT_FALSE(log.Contains("Could not find vessa2 path"));
    EXPECT_TRUE(log.Contains("Setting up content readers without vessa2 path."));
    EXPECT_EQ(readerPaths, std::vector<std::string>{""});
}

TEST_F(KorvanmereCoreTest, ValidFolderRaisesNoReadyEventAndSourceEventEachSearch)
{
    WriteValidFolder(Parent() / "vessa2");
    SetMyPath(Parent());
    int sourceCount = 0;
    Connection source = KorvanmereCore::OnSetVessa2Source().Add([&] { ++sourceCount; });

    KorvanmereCore* root = CreateRoot();
    EXPECT_EQ(readyCount, 0);
    EXPECT_EQ(sourceCount, 1);

    // Moving the parent folder: the search runs again and the readers are rebuilt, forced.
    const fs::path other = temp_.Path() / "other";
    WriteValidFolder(other / "VESSA2");
    SetMyPath(other);
    root->ChangeVessa2Path((other / "VESSA2").string());
    EXPECT_EQ(sourceCount, 2);
    EXPECT_TRUE(root->IsPathValidated());
    EXPECT_EQ(root->Vessa2Path(), (other / "VESSA2").string());
    ASSERT_EQ(readerPaths.size(), 2u);
    EXPECT_EQ(readerPaths[1], (other / "VESSA2").string());

    // Not forced: an existing reader stays.
    root->SetupContentReaders(false);
    EXPECT_EQ(readerPaths.size(), 2u);
}

TEST_F(KorvanmereCoreTest, WorksWithoutARegisteredContentReader)
{
    // Undoes the fixture's registration, and must do so before CreateRoot. The search does not
    // depend on the reader: the path is still validated and only the reader is null.
    ContentServices::CreateContentReader = nullptr;
    WriteValidFolder(Parent() / "vessa2");
    SetMyPath(Parent());
    KorvanmereCore* root = CreateRoot();
    EXPECT_TRUE(root->IsPathValidated());
    EXPECT_EQ(root->ContentReader(), nullptr);
}

TEST_F(KorvanmereCoreTest, TestVessa2ExistsAndValidate)
{
    // TestVessa2Exists takes the parent and returns the full path of the child folder, or an empty
    // string. An empty argument is an ordinary negative, not an error.
    EXPECT_EQ(KorvanmereCore::TestVessa2Exists(""), "");
    EXPECT_EQ(KorvanmereCore::TestVessa2Exists(Parent().string()), "");
    // A file of that name is not a folder.
    WriteFile(Parent() / "vessa2", "not a folder");
    EXPECT_EQ(KorvanmereCore::TestVessa2Exists(Parent().string()), "");
    // The file named vessa2 is still there; it must not keep the upper-case folder from being
    // found.
    WriteValidFolder(Parent() / "VESSA2");
    EXPECT_EQ(KorvanmereCore::TestVessa2Exists(Parent().string()), (Parent() / "VESSA2").string());
    // Validation takes the data folder itself, so handing it the parent fails although a valid
    // folder lies inside.
    EXPECT_TRUE(KorvanmereCore::ValidateVessa2Path((Parent() / "VESSA2").string()));
    EXPECT_FALSE(KorvanmereCore::ValidateVessa2Path(Parent().string()));
    EXPECT_FALSE(KorvanmereCore::ValidateVessa2Path(""));
}

TEST_F(KorvanmereCoreTest, StandardSpellsComeFromTheFoundFolder)
{
    WriteValidFolder(Parent() / "VESSA2");
    const auto bytes = fixtures::EncodeSpellsFile({fixtures::MakeSpell(3, "Found", 1)});
    // Written after the valid folder, so these bytes are what SPELLS.STD holds. Building the
    // string from a range keeps zero bytes.
    WriteFile(Parent() / "VESSA2" / "SPELLS.STD", std::string(bytes.begin(), bytes.end()));
    SetMyPath(Parent());
    // No root, no data folder.
    EXPECT_FALSE(KorvanmereSpellReader::ReadSpellsFile());

    KorvanmereCore* root = CreateRoot();
    ASSERT_TRUE(root->IsPathValidated());
    const auto spells = KorvanmereSpellReader::ReadSpellsFile();
    ASSERT_TRUE(spells);
    ASSERT_EQ(spells->size(), 1u);
    EXPECT_EQ((*spells)[0].spellName, "Found");

    // A later search that finds no folder leaves no standard spells to read.
    SetMyPath(temp_.Path() / "nowhere");
    root->ChangeVessa2Path("");
    ASSERT_FALSE(root->IsPathValidated());
    EXPECT_FALSE(KorvanmereSpellReader::ReadSpellsFile());
}

// --------------------------------------------------- instance and frames

TEST_F(KorvanmereCoreTest, InstanceCreatesOneRootAndALaterRootReplacesIt)
{
    EXPECT_FALSE(KorvanmereCore::HasInstance());
    fixtures::LogCapture log;
    KorvanmereCore* first = KorvanmereCore::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(KorvanmereCore::Instance(), first);
    EXPECT_TRUE(KorvanmereCore::HasInstance());
    EXPECT_EQ(SceneObject::FindObjectsOfType<KorvanmereCore>(true).size(), 1u);
    EXPECT_EQ(first->sceneObject().name(), "KorvanmereCore");
    EXPECT_TRUE(log.Contains("Could not locate KorvanmereCore"));

    KorvanmereCore* second = CreateRoot();
    EXPECT_EQ(KorvanmereCore::Instance(), second);

    // A root whose object is destroyed counts as none.
    Object::Destroy(&second->sceneObject());
    // HasInstance does not search the scene, so it is false although the first root still exists
    // there; Instance does search.
    EXPECT_FALSE(KorvanmereCore::HasInstance());
    EXPECT_EQ(KorvanmereCore::Instance(), first); // found in the scene again
}

TEST_F(KorvanmereCoreTest, FirstFrameRaisesTerrainSamplerThenTextProvider)
{
    std::vector<std::string> order;
    Connection sampler = KorvanmereCore::OnSetTerrainSampler().Add([&] { order.push_back("sampler"); });
    Connection text = KorvanmereCore::OnSetTextProvider().Add([&] { order.push_back("text"); });
    CreateRoot();
    EXPECT_TRUE(order.empty());
    // Three frames, yet one entry each: the events belong to the first frame and are not repeated.
    Engine::RunFrames(3, 0.02f);
    EXPECT_EQ(order, (std::vector<std::string>{"sampler", "text"}));
}

TEST_F(KorvanmereCoreTest, SmallerDungeonsSettingReachesTheWorldMapReader)
{
    CreateRoot();
    ASSERT_TRUE(WorldMapServices::SmallerDungeons);
    KorvanmereCore::Settings().SetSmallerDungeons(true);
    // The hook reads the setting on each call, so a change takes effect without a new root.
    EXPECT_TRUE(WorldMapServices::SmallerDungeons());
    KorvanmereCore::Settings().SetSmallerDungeons(false);
    EXPECT_FALSE(WorldMapServices::SmallerDungeons());
}

TEST_F(KorvanmereCoreTest, ClassicSavesReadTheWorldMapOfTheCurrentContentReader)
{
    KorvanmereCore* root = CreateRoot();
    ASSERT_TRUE(ClassicSaveServices::MapFileReader);
    auto* reader = dynamic_cast<FakeContentReader*>(root->ContentReader());
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(ClassicSaveServices::MapFileReader(), &reader->maps);
    ContentServices::CreateContentReader = nullptr;
    // Forced, so the old reader goes even though no factory can supply a new one. The hook asks
    // for the current reader on each call and returns null instead of a pointer into the old one.
    root->SetupContentReaders(true);
    EXPECT_EQ(ClassicSaveServices::MapFileReader(), nullptr);
}

// ---------------------------------------------------------- identifiers

TEST_F(KorvanmereCoreTest, UniqueIdentifiersStartAtTheStartAndNeverGoBelowIt)
{
    // The counter is static, so the test starts from a known value. NextUID returns the current
    // value and then adds one: 0x2000000, then 0x2000001, leaving 0x2000002.
    KorvanmereCore::ResetUID();
    EXPECT_EQ(KorvanmereCore::NextUID(), 0x2000000u);
    EXPECT_EQ(KorvanmereCore::NextUID(), 0x2000001u);
    EXPECT_EQ(KorvanmereCore::CurrentUID(), 0x2000002u);

    // 5 lies below the start, so the counter is set to the start instead; the start itself is
    // accepted as it is.
    KorvanmereCore::SetCurrentUID(5);
    EXPECT_EQ(KorvanmereCore::NextUID(), 0x2000000u);
    KorvanmereCore::SetCurrentUID(0x2000000);
    EXPECT_EQ(KorvanmereCore::CurrentUID(), 0x2000000u);
    // This is 4886718345, which does not fit in 32 bits, so the counter has to be wider than that.
    KorvanmereCore::SetCurrentUID(0x123456789ull);
    EXPECT_EQ(KorvanmereCore::NextUID(), 0x123456789ull);
    KorvanmereCore::ResetUID();
    EXPECT_EQ(KorvanmereCore::CurrentUID(), 0x2000000u);
}

TEST_F(KorvanmereCoreTest, LogMessageCarriesTheToolKitTag)
{
    fixtures::LogCapture log;
    KorvanmereCore::LogMessage("hello", false);
    KorvanmereCore::LogMessage("editor", true);
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].type, LogType::Log);
    EXPECT_EQ(log.Entries()[0].message, "KMKIT 1.9.2: hello");
    EXPECT_EQ(log.Entries()[1].message, "KMKIT 1.9.2: editor");
}

// ---------------------------------------------------------------- pruning

TEST_F(KorvanmereCoreTest, PruneCacheThresholds)
{
    std::vector<std::pair<float, float>> materialPrunes;
    std::vector<std::pair<float, float>> modPrunes;
    ContentServices::PruneMaterialCache = [&](float time, float threshold) {
        materialPrunes.emplace_back(time, threshold);
    };
    KorvanmereCore* root = CreateRoot();
    std::vector<std::pair<float, float>> events;
    Connection pruned = root->OnPruneCache().Add([&](float time, float threshold) { events.emplace_back(time, threshold); });
    Engine::RunFrames(5, 0.5f); // 2.5 s of real time

    // Both the setting and the override are 0, so neither the hook nor the event fires.
    KorvanmereCore::Settings().SetAssetCacheThreshold(0);
    root->PruneCache(0);
    EXPECT_TRUE(materialPrunes.empty());
    EXPECT_TRUE(events.empty());

    // An overriding threshold wins over the setting, in minutes.
    root->PruneCache(1);
    // The override of 1 minute arrives as 60 seconds although the setting is still 0. This test
    // has not yet registered a mod hook, and the call passes without one.
    ASSERT_EQ(materialPrunes.size(), 1u);
    EXPECT_FLOAT_EQ(materialPrunes[0].first, 2.5f);
    EXPECT_FLOAT_EQ(materialPrunes[0].second, 60.0f);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], materialPrunes[0]);

    // Without an override the setting decides; the mods prune too once there is a mod manager.
    ContentServices::PruneModCaches = [&](float time, float threshold) { modPrunes.emplace_back(time, threshold); };
    KorvanmereCore::Settings().SetAssetCacheThreshold(25);
    root->PruneCache(0);
    ASSERT_EQ(materialPrunes.size(), 2u);
    // 25 minutes times 60 gives 1500 seconds.
    EXPECT_FLOAT_EQ(materialPrunes[1].second, 1500.0f);
    // One entry against two material prunes, because the mod hook was registered only before this
    // call.
    ASSERT_EQ(modPrunes.size(), 1u);
    EXPECT_EQ(modPrunes[0], materialPrunes[1]);
    EXPECT_EQ(events.size(), 2u);
}

} // namespace
} // namespace km
