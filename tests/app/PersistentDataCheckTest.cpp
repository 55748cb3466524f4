#include "app/PersistentDataCheck.h"

#include "fixtures/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace km {
namespace {

namespace fs = std::filesystem;

TEST(PersistentDataCheckTest, AFileOrAFolderThatCannotBeMadeIsNamedAndAMissingFolderIsMade)
{
    fixtures::TempDir temp;
    const fs::path file = temp.Path() / "passwd";
    std::ofstream(file) << "root:x:0:0\n";

    const std::string given = file.string();
    EXPECT_EQ(PersistentDataCheck::Problem(given),
              "'" + given + "' is a file, not a folder; give a folder for settings, saves and logs.");
    const std::string under = (file / "saves").string();
    EXPECT_EQ(PersistentDataCheck::Problem(under).rfind("The folder '" + under + "' cannot be created: ", 0), 0u)
        << PersistentDataCheck::Problem(under);

    // A folder the game cannot write into says why (here the check's own
    // file cannot be made: a folder stands in its place).
    const fs::path blocked = temp.Path() / "blocked";
    fs::create_directories(blocked / ".korvanmere-write-check");
    EXPECT_EQ(PersistentDataCheck::Problem(blocked.string()),
              "Nothing can be written into the folder '" + blocked.string() + "': Is a directory.");

    // A new folder is made, and the check leaves nothing in it.
    const fs::path fresh = temp.Path() / "new" / "data";
    EXPECT_EQ(PersistentDataCheck::Problem(fresh.string()), "");
    ASSERT_TRUE(fs::is_directory(fresh));
    EXPECT_TRUE(fs::is_empty(fresh));
}

} // namespace
} // namespace km
