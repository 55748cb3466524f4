/*
 * Checks that files and folders are found on disk whatever the letter case they are asked for in,
 * and that file proxies open them that way. Folder listings are kept between calls and read again
 * when the folder's modification time changes, so the tests set that time by hand. The fixture
 * drops the kept listings after each test. Two of the files differ only in case, so the lookup
 * test needs a file system that tells case apart.
 */
#include "classic_data/files/CaseFreeNames.h"

#include "classic_data/files/FileProxy.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace km {
namespace {

namespace fs = std::filesystem;

// Pairs a temporary folder with a destructor that clears the static listing cache, so no test
// starts with listings kept by another.
class CaseFreeNamesTest : public ::testing::Test
{
protected:
    ~CaseFreeNamesTest() override { CaseFreeNames::ForgetAll(); }

    void Touch(const fs::path& path, std::vector<uint8_t> bytes = {1, 2, 3})
    {
        fixtures::WriteFile(path, bytes);
    }

    fixtures::TempDir dir;
};

TEST_F(CaseFreeNamesTest, FindsEntriesWhateverTheirCase)
{
    Touch(dir / "texture.001");
    Touch(dir / "Maps.Bsa");
    fs::create_directories(dir / "Books");
    Touch(dir / "ARCH3D.BSA");
    Touch(dir / "arch3d.bsa");

    struct Case
    {
        const char* asked;
        const char* found; // nullptr: none
    };
    // An exact match wins over others that differ in case, which is why both spellings of
    // ARCH3D.BSA find themselves. Without one, capitals sort before small letters in byte order,
    // so "Arch3d.bsa" gives the capital spelling. An empty name, ".." and a name with a folder
    // step in it find nothing, even though texture.001 exists.
    const Case cases[] = {
        {"TEXTURE.001", "texture.001"}, {"texture.001", "texture.001"}, {"MAPS.BSA", "Maps.Bsa"},
        {"BOOKS", "Books"},             {"ARCH3D.BSA", "ARCH3D.BSA"},   {"arch3d.bsa", "arch3d.bsa"},
        {"Arch3d.bsa", "ARCH3D.BSA"}, // several match: the first in byte order
        {"TEXTURE.002", nullptr},       {"", nullptr},                  {"..", nullptr},
        {"../texture.001", nullptr},
    };
    for (const Case& c : cases)
    {
        const auto found = CaseFreeNames::Find(dir.Path(), c.asked);
        if (c.found)
        {
            ASSERT_TRUE(found) << c.asked;
            EXPECT_EQ(*found, dir / c.found) << c.asked;
        }
        else
        {
            EXPECT_FALSE(found) << c.asked;
        }
    }
    EXPECT_FALSE(CaseFreeNames::Find(dir / "nowhere", "TEXTURE.001"));
    EXPECT_EQ(CaseFreeNames::Resolve(dir / "TEXTURE.001"), dir / "texture.001");
    // With no match the path comes back as asked, so it can still name a file yet to be made.
    EXPECT_EQ(CaseFreeNames::Resolve(dir / "NEW.SAV"), dir / "NEW.SAV");
}

TEST_F(CaseFreeNamesTest, KeptListingFollowsChangesToTheFolder)
{
    Touch(dir / "a.dat");
    ASSERT_FALSE(CaseFreeNames::Find(dir.Path(), "B.DAT")); // lists the folder
    Touch(dir / "b.dat");
    // Moves the folder's time on explicitly, since two quick changes can carry the same timestamp
    // and the kept listing would then look current.
    fs::last_write_time(dir.Path(), fs::last_write_time(dir.Path()) + std::chrono::seconds(1));
    EXPECT_EQ(CaseFreeNames::Find(dir.Path(), "B.DAT"), dir / "b.dat");

    fs::rename(dir / "b.dat", dir / "c.dat");
    fs::last_write_time(dir.Path(), fs::last_write_time(dir.Path()) + std::chrono::seconds(1));
    // After the rename the old name must be gone as well as the new one found, so the listing is
    // replaced and not merely added to.
    EXPECT_FALSE(CaseFreeNames::Find(dir.Path(), "B.DAT"));
    EXPECT_EQ(CaseFreeNames::Find(dir.Path(), "C.DAT"), dir / "c.dat");

    // An unchanged folder is not listed again; Forget makes it so.
    const auto modified = fs::last_write_time(dir.Path());
    Touch(dir / "d.dat");
    // Putting the old time back makes the folder look unchanged, so the new file stays hidden
    // until Forget drops the listing.
    fs::last_write_time(dir.Path(), modified);
    EXPECT_FALSE(CaseFreeNames::Find(dir.Path(), "D.DAT"));
    CaseFreeNames::Forget(dir.Path());
    EXPECT_EQ(CaseFreeNames::Find(dir.Path(), "D.DAT"), dir / "d.dat");
}

TEST_F(CaseFreeNamesTest, PathsAndFileNames)
{
    Touch(dir / "save0" / "savetree.dat");
    Touch(dir / "Zeta.txt");
    Touch(dir / "alpha.TXT");
    // Both the folder and the file differ in case from what is asked, so each part of the path has
    // to be matched.
    EXPECT_EQ(CaseFreeNames::FindPath(dir.Path(), "SAVE0/SAVETREE.DAT"), dir / "save0" / "savetree.dat");
    EXPECT_FALSE(CaseFreeNames::FindPath(dir.Path(), "SAVE1/SAVETREE.DAT"));
    // Regular files only, in byte order.
    EXPECT_EQ(CaseFreeNames::FileNames(dir.Path()), (std::vector<std::string>{"Zeta.txt", "alpha.TXT"}));
    EXPECT_TRUE(CaseFreeNames::FileNames(dir / "nowhere").empty());
}

TEST_F(CaseFreeNamesTest, FileProxyOpensFilesNamedInAnotherCase)
{
    Touch(dir / "woods.wld", {9, 8, 7});
    for (FileUsage usage : {FileUsage::UseMemory, FileUsage::UseDisk})
    {
        FileProxy file;
        ASSERT_TRUE(file.Load((dir / "WOODS.WLD").string(), usage, true));
        EXPECT_EQ(file.Length(), 3);
        // The proxy reports the name found on disk, not the spelling it was asked for.
        EXPECT_EQ(file.FilePath(), (dir / "woods.wld").string());
    }
    FileProxy missing;
    EXPECT_FALSE(missing.Load((dir / "MAPS.BSA").string(), FileUsage::UseMemory, true));
}

} // namespace
} // namespace km
