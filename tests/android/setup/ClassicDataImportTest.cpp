/*
 * Writes small zip archives to a temporary folder, runs the import routine over them and checks
 * the files it leaves, the texts and percents it reports and the static helpers it is built on.
 * Import ties this together: it passes the routine a listener that fills an ImportRun, then steps
 * frames until the static Running flag falls. The persistent folder is kept between the runs of
 * one test, which lets a failed import be checked against an earlier good one. The last test calls
 * the text, score and path helpers directly with hand-made values.
 */
#include "android/setup/ClassicDataImport.h"

#include "engine/Engine.h"
#include "engine/scene/SceneObject.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "fixtures/archives/PackedDatWriter.h"
#include "fixtures/archives/ZipWriter.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>

namespace km {
namespace {

namespace fs = std::filesystem;
using fixtures::TempDir;
using fixtures::ZipWriter;

using fixtures::AddValidDataFolder;

// Empty on purpose: a routine has to be started on a component of a scene object, and this is the
// least that will do.
struct ImportHost : Component
{
};

// One import run to its end, with what the element was told.
struct ImportRun
{
    std::vector<std::pair<float, std::string>> progress;
    // Each call overwrites it, so after a run it holds the last text shown: the archive's path on
    // success, the reason on failure.
    std::string label;
    bool error = false;
    // Stays empty unless the import succeeds, so tests use it as the sign of success.
    std::string imported;
    bool failed = false;
};

class ClassicDataImportTest : public ::testing::Test
{
protected:
    // The engine is global and keeps hosts and routines beyond a test's body, so it is reset on
    // both sides.
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }

    ImportRun Import(const fs::path& zip)
    {
        // The callbacks hold this local by reference and must not be called once Import has
        // returned. That is why the routine is run to its end below.
        ImportRun run;
        auto listener = std::make_shared<ClassicDataImport::Listener>();
        listener->progress = [&run](float p, const std::string& s) { run.progress.emplace_back(p, s); };
        listener->label = [&run](const std::string& text, bool error) {
            run.label = text;
            run.error = error;
        };
        listener->imported = [&run](const std::string& path) { run.imported = path; };
        listener->failed = [&run] { run.failed = true; };
        auto* host = SceneObject::Create("host")->AddComponent<ImportHost>();
        host->StartRoutine(ClassicDataImport::ImportVessa2Routine(zip.string(), (dir / "persistent").string(),
            (dir / "cache").string(), listener));
        // StartRoutine must already have made Running true, or the loop would end before its first
        // frame. The cap of 400 frames of 0.05 seconds, 20 seconds of game time, keeps a stuck
        // import from hanging the test.
        for (int32_t i = 0; i < 400 && ClassicDataImport::Running(); ++i)
            Engine::RunFrame(0.05f);
        // One frame more, for work that is left once Running has turned false.
        Engine::RunFrame(0.05f);
        return run;
    }

    fs::path Imported() const { return dir / "persistent" / "Korvanmere"; }

    TempDir dir;
};

TEST_F(ClassicDataImportTest, CopiesTheDataFolderWithItsSurroundings)
{
    struct Case
    {
        const char* what;
        std::string folder;     // the data folder in the archive
        const char* dataFolder; // where it lands under "Korvanmere"
        const char* beside;     // a file beside the data folder, copied too
    };
    // VESSA2 keeps its name, Vessa2 becomes vessa2, and files at the archive's root are given a
    // vessa2 folder of their own.
    const Case cases[] = {
        {"data at the root", "", "vessa2", nullptr},
        {"an outer folder", "Korvanmere Demo/VESSA2", "VESSA2", "Korvanmere Demo/readme.txt"},
        {"a mixed-case data folder", "Game/Vessa2", "vessa2", nullptr},
        {"deep and lower case", "a/b/vessa2", "vessa2", "a/b/notes.txt"},
    };
    // The cases share one persistent folder, so each import after the first also has to cope with
    // what an earlier one left there.
    for (const Case& c : cases)
    {
        ZipWriter zip;
        AddValidDataFolder(zip, c.folder);
        if (c.beside)
            zip.File(c.beside, "beside");
        zip.Write(dir / "data.zip");
        fixtures::LogCapture log;
        const ImportRun run = Import(dir / "data.zip");
        EXPECT_EQ(run.imported, Imported().string()) << c.what;
        EXPECT_TRUE(fs::is_regular_file(Imported() / c.dataFolder / "ARCH3D.BSA")) << c.what;
        if (c.beside)
            EXPECT_TRUE(fs::is_regular_file(Imported() / fs::path(c.beside).filename())) << c.what;
        EXPECT_EQ(run.label, (dir / "data.zip").string()) << c.what;
        EXPECT_FALSE(run.error) << c.what;
        // The count in the log guards against strays: one file too many or too few changes the
        // line. The file beside the data folder adds 1.
        EXPECT_TRUE(log.Contains(fmt::format("Imported classic data: {} files into {}",
            fixtures::ValidDataFolderFileCount() + (c.beside ? 1 : 0), Imported().string())))
            << c.what;
        // The unpacked copy in the cache must be gone after a success; the broken archive further
        // down checks the same for a failure.
        EXPECT_FALSE(fs::exists(dir / "cache" / ClassicDataImport::cacheDirName)) << c.what;
    }
}

TEST_F(ClassicDataImportTest, ProgressRunsFromUnzippingToFinalizing)
{
    ZipWriter zip;
    AddValidDataFolder(zip, "VESSA2");
    zip.Write(dir / "data.zip");
    const ImportRun run = Import(dir / "data.zip");
    ASSERT_FALSE(run.progress.empty());
    EXPECT_EQ(run.progress.front(), std::make_pair(0.0f, std::string("Unzipping...")));
    EXPECT_EQ(run.progress.back(), std::make_pair(100.0f, std::string("Finalizing...")));
    // The percent may stand still but never fall. Unzipping covers 0 to 25, searching and
    // expanding stay at exactly 25, and copying starts above that.
    float last = 0;
    for (const auto& [percent, status] : run.progress)
    {
        EXPECT_GE(percent, last) << status;
        last = percent;
        if (status == "Unzipping...")
            EXPECT_LE(percent, 25.0f);
        else if (status == "Searching data..." || status == "Expanding data...")
            EXPECT_EQ(percent, 25.0f);
        else if (status == "Copying data...")
            EXPECT_GT(percent, 25.0f);
    }
}

TEST_F(ClassicDataImportTest, AFailedImportShowsWhyInRedAndKeepsTheLastOne)
{
    ZipWriter good;
    AddValidDataFolder(good, "VESSA2");
    good.Write(dir / "good.zip");
    // If this import failed, the checks that the last import stays would have nothing to look for,
    // so the test stops here.
    ASSERT_FALSE(Import(dir / "good.zip").imported.empty());

    struct Case
    {
        const char* what;
        // Handed to AddValidDataFolder as the part to leave out; "videos" drops the video files as
        // a group.
        std::string skip;
        const char* label;
    };
    const Case cases[] = {
        {"no videos", "videos", "Archive is missing videos"},
        {"no sounds", "KORVAN.SND", "Archive is missing KORVAN.SND"},
    };
    for (const Case& c : cases)
    {
        ZipWriter bad;
        AddValidDataFolder(bad, "VESSA2", c.skip);
        bad.Write(dir / "bad.zip");
        const ImportRun run = Import(dir / "bad.zip");
        EXPECT_EQ(run.label, c.label) << c.what;
        EXPECT_TRUE(run.error) << c.what;
        EXPECT_TRUE(run.failed) << c.what;
        // In the case without sounds, the KORVAN.SND found here can only come from the good
        // archive, so the routine must not clear or replace the old import before the new one has
        // passed validation. The next line does the same for the videos.
        EXPECT_TRUE(fs::is_regular_file(Imported() / "VESSA2" / "KORVAN.SND")) << c.what << ": the last import stays";
        EXPECT_TRUE(fs::is_regular_file(Imported() / "VESSA2" / "MOVIE00.VID")) << c.what;
    }

    // This one fails on opening, before there is any data folder to validate, and the cause is
    // looked for in the log.
    fixtures::WriteTextFile(dir / "broken.zip", "not an archive");
    fixtures::LogCapture log;
    const ImportRun run = Import(dir / "broken.zip");
    EXPECT_TRUE(run.error);
    EXPECT_TRUE(log.Contains("Couldn't open zip archive"));
    EXPECT_FALSE(fs::exists(dir / "cache" / ClassicDataImport::cacheDirName));
    EXPECT_TRUE(fs::is_regular_file(Imported() / "VESSA2" / "KORVAN.SND"));
}

TEST_F(ClassicDataImportTest, APackedDatIsUnpackedOnlyWhereTheArchivesAreMissing)
{
    fixtures::PackedDatWriter packed;
    // The two bytes "pk" mark a file as coming from the container, so its content later tells
    // where it came from.
    packed.Add({"VESSA2", "ARCH3D.BSA", {'p', 'k'}}).Add({"VESSA2", "KORVAN.SND", {'p', 'k'}});
    fixtures::WriteFile(dir / "PACKED.DAT", packed.Bytes());
    // Read back in binary mode, so no byte is changed on the way into the string that goes into
    // the zip.
    std::ifstream in(dir / "PACKED.DAT", std::ios::binary);
    const std::string packedBytes((std::istreambuf_iterator<char>(in)), {});

    ZipWriter zip;
    // ARCH3D.BSA is left out so that the container is needed. Its entries carry their own VESSA2
    // folder, so they have to be unpacked into Game, the parent; unpacked beside PACKED.DAT they
    // would end up in VESSA2/VESSA2.
    AddValidDataFolder(zip, "Game/VESSA2", "ARCH3D.BSA");
    zip.File("Game/VESSA2/PACKED.DAT", packedBytes);
    zip.Write(dir / "packed.zip");
    ASSERT_FALSE(Import(dir / "packed.zip").imported.empty());
    std::ifstream models(Imported() / "VESSA2" / "ARCH3D.BSA", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(models)), {}), "pk") << "unpacked into the parent";

    // Both archives present: the container is left alone.
    TempDir cache;
    fs::create_directories(cache / "VESSA2");
    fixtures::WriteFile(cache / "VESSA2" / "PACKED.DAT", packed.Bytes());
    // Both names differ in case from the container's entries, so the test for present archives
    // must ignore case. On a case-sensitive file system a wrong unpack would show as a second
    // file, ARCH3D.BSA.
    fixtures::WriteTextFile(cache / "VESSA2" / "arch3d.bsa", "own");
    fixtures::WriteTextFile(cache / "VESSA2" / "Korvan.snd", "own");
    ClassicDataImport::TryUnpackPackedDat((cache / "VESSA2").string(), cache.Path().string());
    EXPECT_FALSE(fs::exists(cache / "VESSA2" / "ARCH3D.BSA"));

    // A candidate that is the cache folder itself never unpacks above it.
    TempDir root;
    fs::create_directories(root / "cache");
    fixtures::WriteFile(root / "cache" / "packed.dat", packed.Bytes());
    // The parent rule would lead to root here, outside the cache. The entry VESSA2/ARCH3D.BSA must
    // land in root/cache/VESSA2 instead. The container's lower-case name must be found too.
    ClassicDataImport::TryUnpackPackedDat((root / "cache").string(), (root / "cache").string());
    EXPECT_FALSE(fs::exists(root / "VESSA2"));
    EXPECT_TRUE(fs::exists(root / "cache" / "VESSA2" / "ARCH3D.BSA"));
}

TEST_F(ClassicDataImportTest, ASecondImportIsIgnoredWhileOneRuns)
{
    ZipWriter zip;
    AddValidDataFolder(zip, "VESSA2");
    zip.Write(dir / "data.zip");
    auto listener = std::make_shared<ClassicDataImport::Listener>();
    // A counter rather than a flag, since a second import that also ran would only show as 2.
    int32_t imported = 0;
    listener->imported = [&imported](const std::string&) { ++imported; };
    auto* host = SceneObject::Create("host")->AddComponent<ImportHost>();
    fixtures::LogCapture log;
    // Both are started before a frame is run, so the second is sure to meet the first one still at
    // work.
    for (int32_t i = 0; i < 2; ++i)
        host->StartRoutine(ClassicDataImport::ImportVessa2Routine((dir / "data.zip").string(),
            (dir / "persistent").string(), (dir / "cache").string(), listener));
    for (int32_t i = 0; i < 400 && ClassicDataImport::Running(); ++i)
        Engine::RunFrame(0.05f);
    EXPECT_EQ(imported, 1);
    EXPECT_TRUE(log.Contains("An import of classic data is already running"));
}

TEST(ClassicDataImportTextTest, FailureTextsAndScores)
{
    KMValidator::ValidationResults none;
    EXPECT_EQ(ClassicDataImport::GetValidationFailureText(none), "Archive did not contain an vessa2 folder");
    KMValidator::ValidationResults some;
    some.PathTested = "/x";
    // Four parts are set, which gives the score of 4 below, and the text names the other four in a
    // fixed order.
    some.FolderValid = some.TexturesValid = some.BlocksValid = some.WoodsValid = true;
    EXPECT_EQ(ClassicDataImport::GetValidationFailureText(some),
        "Archive is missing ARCH3D.BSA, MAPS.BSA, KORVAN.SND, videos");
    EXPECT_EQ(ClassicDataImport::GetValidationScore(some), 4);
    KMValidator::ValidationResults all = some;
    // Nine flags are now true but the score is 8: the first four gave 4, and the five added here
    // bring only 4 more. With no part left to name, the text falls back to the general one.
    all.ModelsValid = all.MapsValid = all.SoundsValid = all.VideosValid = all.AppearsValid = true;
    EXPECT_EQ(ClassicDataImport::GetValidationFailureText(all), "Archive did not contain a valid Korvanmere folder");
    EXPECT_EQ(ClassicDataImport::GetValidationScore(all), 8);

    // The source is the data folder's parent, so that files beside it are copied too. The cache
    // folder itself is the exception: its parent would be "/", so it is returned as it is.
    EXPECT_EQ(ClassicDataImport::GetImportSourcePath("/c", "/c"), "/c");
    EXPECT_EQ(ClassicDataImport::GetImportSourcePath("/c", "/c/VESSA2"), "/c");
    EXPECT_EQ(ClassicDataImport::GetImportSourcePath("/c", "/c/Game/VESSA2"), "/c/Game");
}

} // namespace
} // namespace km
