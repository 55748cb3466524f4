/*
 * Checks the folder validator by filling a temporary folder with small files and reading back its
 * result flags. The fixture's helpers each lay down one kind of file, and Validate runs the check
 * on the folder as it stands, so a test can alter the folder and validate again. Most tests go by
 * file names alone; one also has the archives read and looks at the list of damaged ones. Files
 * registered in Resources can stand in for files on disk, and that registry is shared by the
 * tests.
 */
#include "classic_data/files/KMValidator.h"
#include "engine/Resources.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/EmptyArchives.h"
#include "fixtures/FileDamage.h"
#include "fixtures/TempDir.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace km {
namespace {

class KMValidatorTest : public ::testing::Test
{
protected:
    // Registration goes through static calls and would outlive the test: a WOODS.WLD left behind
    // would keep WoodsValid true in a later test that removes the file.
    void TearDown() override { Resources::Reset(); }

    // One zero byte is enough, because a check by name never looks at the content.
    void Touch(const std::string& name) { fixtures::WriteFile(dir / name, {0}); }

    // `count` texture files TEXTURE.000 onwards (in the case asked for).
    void Textures(int count, bool lower = false)
    {
        // The number is padded to three digits, so Textures(471) writes TEXTURE.000 to
        // TEXTURE.470.
        for (int i = 0; i < count; ++i)
            Touch(fmt::format("{}.{:03}", lower ? "texture" : "TEXTURE", i));
    }

    void Archives(bool lower = false)
    {
        for (const char* name : {"ARCH3D.BSA", "BLOCKS.BSA", "MAPS.BSA", "KORVAN.SND", "WOODS.WLD"})
        {
            std::string file = name;
            // The cast to unsigned char is needed because tolower is undefined for negative char
            // values.
            if (lower)
                for (char& c : file)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            Touch(file);
        }
    }

    void Videos(int count)
    {
        // Odd numbers get a lower-case extension, so the full count is reached only if case is
        // ignored.
        for (int i = 0; i < count; ++i)
            Touch(fmt::format("MOVIE{:02}.{}", i, i % 2 ? "vid" : "VID"));
    }

    KMValidator::ValidationResults Validate(bool requireVideos = false)
    {
        KMValidator::ValidationResults results;
        results.AppearsValid = true; // stale values must be cleared
        KMValidator::ValidateVessa2Folder(dir.Path().string(), results, requireVideos);
        return results;
    }

    fixtures::TempDir dir;
};

TEST_F(KMValidatorTest, CompleteFolderIsValidAndOneTextureShortIsNot)
{
    // The last name is TEXTURE.470. The 472nd file, added below, is what turns TexturesValid and
    // AppearsValid true.
    Textures(471);
    Archives();
    auto results = Validate();
    EXPECT_EQ(results.PathTested, dir.Path().string());
    EXPECT_FALSE(results.TexturesValid);
    EXPECT_FALSE(results.AppearsValid);
    EXPECT_TRUE(results.FolderValid);
    EXPECT_TRUE(results.ModelsValid && results.BlocksValid && results.MapsValid && results.SoundsValid &&
                results.WoodsValid);

    Touch("TEXTURE.471");
    results = Validate();
    EXPECT_TRUE(results.TexturesValid);
    EXPECT_TRUE(results.AppearsValid);
    // The video flag reports the missing movies even when they are not required; it just has no
    // say in AppearsValid then.
    EXPECT_FALSE(results.VideosValid);
}

TEST_F(KMValidatorTest, LowerCaseNamesMatch)
{
    Textures(472, true);
    Archives(true);
    EXPECT_TRUE(Validate().AppearsValid);
}

TEST_F(KMValidatorTest, TexturePatternNeedsExactlyThreeCharactersAfterTheDot)
{
    // With 471 textures the folder is one short, so the single extra file of each case decides the
    // flag by itself.
    Textures(471);
    Archives();
    struct Case
    {
        const char* name;
        bool counts;
    };
    const Case cases[] = {
        {"TEXTURE.ABC", true},  {"texture.x1z", true},   {"TEXTURE.1000", false},
        {"TEXTURE.47", false},  {"TEXTUREX471", false},  {"XTEXTURE.471", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Touch(c.name);
        EXPECT_EQ(Validate().TexturesValid, c.counts);
        // Without the removal, a name that counts would keep the total at 472 and hide the result
        // of the next case.
        std::filesystem::remove(dir / c.name);
    }
}

TEST_F(KMValidatorTest, SubfoldersAndFoldersNamedLikeFilesDoNotCount)
{
    Textures(400);
    // 400 files on top and 72 below make 472, so TexturesValid would be true if subfolders were
    // searched.
    for (int i = 400; i < 472; ++i)
        Touch(fmt::format("sub/TEXTURE.{:03}", i));
    Archives();
    // The file has to go first, since a folder cannot be created under a name that a file holds.
    std::filesystem::remove(dir / "WOODS.WLD");
    std::filesystem::create_directories(dir / "WOODS.WLD");
    const auto results = Validate();
    EXPECT_FALSE(results.TexturesValid);
    EXPECT_FALSE(results.WoodsValid);
}

TEST_F(KMValidatorTest, BuiltInArchiveStandsIn)
{
    Textures(472);
    Archives();
    std::filesystem::remove(dir / "WOODS.WLD");
    EXPECT_FALSE(Validate().WoodsValid);

    Resources::Register("WOODS.WLD", {1, 2, 3});
    const auto results = Validate();
    EXPECT_TRUE(results.WoodsValid);
    EXPECT_TRUE(results.AppearsValid);
}

TEST_F(KMValidatorTest, VideosCountWhenRequired)
{
    Textures(472);
    Archives();
    // Sixteen movies are one too few; the seventeenth below, with a mixed-case extension,
    // completes the set.
    Videos(16);
    EXPECT_FALSE(Validate(true).VideosValid);
    EXPECT_FALSE(Validate(true).AppearsValid);
    EXPECT_TRUE(Validate(false).AppearsValid);

    Touch("LAST.Vid");
    EXPECT_TRUE(Validate(true).AppearsValid);
}

TEST_F(KMValidatorTest, BuiltInMovieStandsInForVideos)
{
    Textures(472);
    Archives();
    // A single registered movie satisfies the video check, although the folder holds none.
    Resources::Register("ANIM0011.VID", {0});
    EXPECT_TRUE(Validate(true).VideosValid);
    EXPECT_TRUE(Validate(true).AppearsValid);
}

TEST_F(KMValidatorTest, ReadingTheArchivesNamesTheDamagedOnesInOrderAndClearsTheirFlags)
{
    Textures(472);
    fixtures::WriteEmptyArchives(dir.Path());
    KMValidator::ValidationResults results;
    // The last argument asks for the archives to be opened, which is why this test writes
    // well-formed empty ones instead of one-byte files.
    KMValidator::ValidateVessa2Folder(dir.Path().string(), results, false, true);
    EXPECT_TRUE(results.AppearsValid) << "sound archives read";
    EXPECT_TRUE(results.DamagedArchives.empty());

    // WOODS.WLD cut short and MAPS.BSA with a negative count: named in the
    // validator's order, whatever the folder's.
    fixtures::WriteFile(dir / "WOODS.WLD", fixtures::CutTo(1000).AppliedTo(fixtures::EmptyArchive("WOODS.WLD")));
    // The first two bytes, read as a little-endian signed 16-bit number, give -1.
    fixtures::WriteFile(dir / "MAPS.BSA", {0xFF, 0xFF, 0x00, 0x01});
    KMValidator::ValidateVessa2Folder(dir.Path().string(), results, false, true);
    EXPECT_FALSE(results.AppearsValid);
    EXPECT_FALSE(results.MapsValid);
    EXPECT_FALSE(results.WoodsValid);
    EXPECT_TRUE(results.ModelsValid && results.BlocksValid && results.SoundsValid);
    ASSERT_EQ(results.DamagedArchives.size(), 2u);
    EXPECT_EQ(results.DamagedArchives[0].FileName, "MAPS.BSA");
    EXPECT_EQ(results.DamagedArchives[0].Problem, "BSA file has a negative record count.");
    EXPECT_EQ(results.DamagedArchives[0].Describe("/games/VESSA2"),
              "The classic data folder '/games/VESSA2' holds a damaged MAPS.BSA: BSA file has a negative record count.");
    EXPECT_EQ(results.DamagedArchives[1].FileName, "WOODS.WLD");
    // The result points into the DamagedArchives list of the same results, so it must not be used
    // after the next validation refills that list.
    EXPECT_EQ(KMValidator::FindDamaged(results, "WOODS.WLD"), &results.DamagedArchives[1]);
    EXPECT_EQ(KMValidator::FindDamaged(results, "BLOCKS.BSA"), nullptr);

    // By names only, as the import's search for a data folder looks, the same folder passes.
    KMValidator::ValidateVessa2Folder(dir.Path().string(), results, false);
    EXPECT_TRUE(results.AppearsValid);
    EXPECT_TRUE(results.DamagedArchives.empty());
}

TEST_F(KMValidatorTest, EmptyOrMissingPathClearsEverything)
{
    // A registered archive does not help when there is no folder to test: WoodsValid must still
    // come out false.
    Resources::Register("WOODS.WLD", {1});
    for (const std::string& path : {std::string(), (dir / "missing").string()})
    {
        SCOPED_TRACE(path);
        KMValidator::ValidationResults results;
        // Both flags start as true so that an early return which forgets to clear them is noticed.
        results.WoodsValid = results.AppearsValid = true;
        KMValidator::ValidateVessa2Folder(path, results, false);
        EXPECT_EQ(results.PathTested, path);
        EXPECT_FALSE(results.FolderValid);
        EXPECT_FALSE(results.WoodsValid);
        EXPECT_FALSE(results.AppearsValid);
    }
}

} // namespace
} // namespace km
