/*
 * Takes one parent folder through a series of broken states and compares the exact message for
 * each, ending with a sound folder, for which the message is empty. The steps build on one
 * another, since each starts from the files the last one left, so their order matters.
 */
#include "core/content/DataFolderCheck.h"

#include "core/content/ContentRootFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace km {
namespace {

namespace fs = std::filesystem;

class DataFolderCheckTest : public fixtures::ContentRootFixture
{
protected:
    // Only names the path and creates nothing; the first check depends on the folder not being
    // there yet.
    fs::path Parent() const { return temp_.Path() / "classic"; }
};

TEST_F(DataFolderCheckTest, SaysWhatIsWrongInOneLine)
{
    const std::string parent = Parent().string();
    EXPECT_EQ(DataFolderCheck::Problem(parent),
              "The folder '" + parent + "' does not exist; it should hold the classic data folder VESSA2.");

    // A file in its place is named as a file, not as missing.
    fs::create_directories(Parent().parent_path());
    { std::ofstream(Parent()) << "root:x:0:0\n"; }
    EXPECT_EQ(DataFolderCheck::Problem(parent),
              "'" + parent + "' is a file, not a folder; give the folder that holds the classic data folder VESSA2.");
    // The file has to go before a folder of the same name can be created.
    fs::remove(Parent());

    fs::create_directories(Parent());
    EXPECT_EQ(DataFolderCheck::Problem(parent), "The folder '" + parent + "' holds no classic data folder: looked for '" +
                                                    parent + "/vessa2' and '" + parent + "/VESSA2'.");

    // 471 textures run from TEXTURE.000 to TEXTURE.470, one short of the 472 required.
    WriteValidFolder(Parent() / "VESSA2", 471);
    fs::remove(Parent() / "VESSA2" / "MAPS.BSA");
    fs::remove(Parent() / "VESSA2" / "WOODS.WLD");
    EXPECT_EQ(DataFolderCheck::Problem(parent), "The classic data folder '" + parent +
                                                    "/VESSA2' is incomplete: it lacks at least 472 TEXTURE.??? "
                                                    "files, MAPS.BSA, WOODS.WLD.");

    // A damaged archive is named with why, after what is missing.
    WriteFile(Parent() / "VESSA2" / "BLOCKS.BSA", std::string("\xff\x7f\x00\x01", 4)); // 32767 records
    // The bytes ff 7f read as a little-endian number give 0x7FFF, or 32767 records, and a file of
    // four bytes has no room for their directory.
    EXPECT_EQ(DataFolderCheck::Problem(parent),
              "The classic data folder '" + parent +
                  "/VESSA2' is incomplete: it lacks at least 472 TEXTURE.??? files, MAPS.BSA, WOODS.WLD. The classic "
                  "data folder '" + parent + "/VESSA2' holds a damaged BLOCKS.BSA: BSA file directory of 32767 "
                  "records does not fit in the file.");
    // Adds the missing texture and archives but keeps the archives already there, so the damaged
    // BLOCKS.BSA is now the only problem left.
    WriteValidFolder(Parent() / "VESSA2");
    EXPECT_EQ(DataFolderCheck::Problem(parent), "The classic data folder '" + parent +
                                                    "/VESSA2' holds a damaged BLOCKS.BSA: BSA file directory of "
                                                    "32767 records does not fit in the file.");
    // Removing the damaged archive lets the last WriteValidFolder write a sound one. Until then
    // the folder is incomplete, yet the messages below speak only of the wrong level, which shows
    // that this is decided first.
    fs::remove(Parent() / "VESSA2" / "BLOCKS.BSA");

    // The data folder itself, given instead of its parent, in any case and
    // with or without a trailing separator.
    for (const std::string& given : {parent + "/VESSA2", parent + "/VESSA2/"})
        EXPECT_EQ(DataFolderCheck::Problem(given),
                  "'" + given + "' is the VESSA2 folder itself; give the folder that holds it: '" + parent + "'.");

    WriteValidFolder(Parent() / "VESSA2");
    EXPECT_EQ(DataFolderCheck::Problem(parent), "");
}

} // namespace
} // namespace km
