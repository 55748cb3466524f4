/*
 * Checks the text of the diagnostic report, the order of its sections and the limits of its folder
 * listing. Creating the content root is enough to have the report written to the persistent
 * folder, and several tests read it from there. Others call a section function directly with a
 * string of their own, or capture the log to see what is reported there. The folder listing falls
 * back on the root's validated folder when the path it is given is unusable.
 */
#include "core/content/ContentRootFixture.h"
#include "core/content/GenerateDiagLog.h"
#include "fixtures/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace km {
namespace {

namespace fs = std::filesystem;

class GenerateDiagLogTest : public fixtures::ContentRootFixture
{
protected:
    fs::path Report() const { return Persistent() / GenerateDiagLog::LogFileName; }

    // Counts occurrences of a text. The search goes on one character after each hit, so
    // overlapping hits would count too: "aa" occurs twice in "aaa".
    static size_t Count(const std::string& text, const std::string& what)
    {
        size_t count = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++count;
        return count;
    }
};

TEST_F(GenerateDiagLogTest, ValidatedFolderWritesTheReport)
{
    const fs::path parent = temp_.Path() / "classic";
    WriteValidFolder(parent / "VESSA2", 472);
    WriteFile(parent / "SAVE0" / "SAVENAME.TXT", "hero");
    // Has to be set before the root is created, because the root validates the folder and writes
    // the report as it starts.
    KorvanmereCore::Settings().SetMyKorvanmerePath(parent.string());

    fixtures::LogCapture log;
    CreateRoot();
    const std::string report = ReadFile(Report());
    ASSERT_FALSE(report.empty());

    // Sections in order.
    const size_t settings = report.find("### Start KMKIT Settings Manager Properties ### \n\n");
    // The markers are matched character by character, so their spelling and the number of line
    // breaks belong to the expected format.
    const size_t environment = report.find("### Start Enviornment Info ###\n\n\n");
    const size_t culture = report.find("### Start Culture Info ###\n\n\n\n");
    const size_t system = report.find("### Start System Info ###\n\n\n");
    const size_t files = report.find("### START FILE CHECK ###\n\n\n");
    // Position 0 means that nothing comes before the settings. In the comparisons below, a missing
    // environment, culture or system section has position npos, the largest size_t, and fails
    // against the section after it.
    ASSERT_EQ(settings, 0u);
    EXPECT_LT(settings, environment);
    EXPECT_LT(environment, culture);
    EXPECT_LT(culture, system);
    EXPECT_LT(system, files);
    EXPECT_NE(report.find("### End KMKIT Settings Manager Properties ### \n\n\n\n\n"), std::string::npos);
    EXPECT_NE(report.find("### End Culture Properties ### \n\n\n\n\n"), std::string::npos);

    // Settings with their values, the root's state, and the log lines.
    EXPECT_NE(report.find(fmt::format("MyKorvanmerePath | {0} \n\n\n", parent.string())), std::string::npos);
    EXPECT_NE(report.find("IsReady: | True \n\n\n"), std::string::npos);
    EXPECT_NE(report.find("IsPathValidated: | True \n\n\n"), std::string::npos);
    EXPECT_NE(report.find("Vessa2Path: | "), std::string::npos);
    // The log carries the same line as the report without the trailing blank and line breaks,
    // which the next check confirms.
    EXPECT_TRUE(log.Contains(fmt::format("KMKIT 1.9.2: MyKorvanmerePath | {0}", parent.string())));
    EXPECT_FALSE(log.Contains("MyKorvanmerePath | " + parent.string() + " "));
    EXPECT_EQ(report.find("StackTrace"), std::string::npos);

    // Every folder under the parent, with its files.
    EXPECT_NE(report.find(fmt::format("\n\n\t\t *** DIRECTORY PATH: {0} ***\n", parent.string())), std::string::npos);
    // The parent holds only the folders VESSA2 and SAVE0 and no files of its own, so its heading
    // is followed by the notice.
    EXPECT_NE(report.find(fmt::format("\t\t *** DIRECTORY PATH: {0} ***\n!!! No file names found in directory !!!\n",
                                      parent.string())),
              std::string::npos);
    // Texture numbers start at 000, so 471 is the last of the 472.
    EXPECT_NE(report.find(fmt::format("File Path: {0} \n", (parent / "VESSA2" / "TEXTURE.471").string())),
              std::string::npos);
    EXPECT_NE(report.find(fmt::format("File Path: {0} \n", (parent / "SAVE0" / "SAVENAME.TXT").string())),
              std::string::npos);
    // 472 textures, five archives and SAVENAME.TXT make 478 lines; the exact number also rules out
    // a file being listed twice.
    EXPECT_EQ(Count(report, "File Path: "), 472u + 5u + 1u);
    EXPECT_NE(report.find("### END FILE CHECK ###\n\n\n\n\n"), std::string::npos);
}

TEST_F(GenerateDiagLogTest, FolderFoundWithoutTheSettingListsTheParentOfTheValidatedFolder)
{
    // No path is set here, so the folder is found under the data path instead. The empty setting
    // is why the expected message has two blanks after "Path:".
    WriteValidFolder(Data() / "vessa2", 472);
    CreateRoot();
    const std::string report = ReadFile(Report());
    const size_t invalid = report.find("!!! Path:  invalid; trying KorvanmereCore.Vessa2 instead !!! \n\n\n");
    const size_t check = report.find("### START FILE CHECK ###");
    ASSERT_NE(invalid, std::string::npos);
    EXPECT_LT(invalid, check);
    // The parent keeps its trailing separator.
    EXPECT_NE(report.find(fmt::format("\t\t *** DIRECTORY PATH: {0}/ ***", Data().string())), std::string::npos);
}

TEST_F(GenerateDiagLogTest, NoUsablePathFailsTheFilesSection)
{
    CreateRoot(); // no data folder: Vessa2Path is empty
    std::string builder;
    // False needs both paths to fail: the one given does not exist, and the root has no validated
    // folder to fall back on.
    EXPECT_FALSE(GenerateDiagLog::GetDirs((temp_.Path() / "missing").string(), &builder));
    EXPECT_NE(builder.find("!!! No valid path found, stoping !!!\n\n\n"), std::string::npos);

    // PrintInfo still writes the file and marks the failed section.
    GenerateDiagLog::PrintInfo("");
    const std::string report = ReadFile(Report());
    EXPECT_NE(report.find("!!! error in GetDirs !!! "), std::string::npos);
}

TEST_F(GenerateDiagLogTest, UnreadableSettingIsReportedAndTheOthersFollow)
{
    CreateRoot();
    // The getter that throws stands in the middle, so the entry after it shows that the loop
    // carries on. The section still returns true, since one unreadable value does not count as a
    // failed section.
    std::vector<GenerateDiagLog::Property> settings = {
        {"First", [] { return std::string("1"); }},
        {"Broken", []() -> std::string { throw std::runtime_error("no value"); }},
        {"Last", [] { return std::string("3"); }},
    };
    fixtures::LogCapture log;
    std::string builder;
    EXPECT_TRUE(GenerateDiagLog::GetKMKITSettings(&builder, settings));
    const size_t first = builder.find("First | 1 \n\n\n");
    const size_t broken = builder.find("*** Could not read value for: Broken *** \n\n\n");
    const size_t last = builder.find("Last | 3 \n\n\n");
    ASSERT_NE(broken, std::string::npos);
    EXPECT_LT(first, broken);
    EXPECT_LT(broken, last);
    // The text of the exception goes to the log, while the report names the setting.
    EXPECT_TRUE(log.Contains("no value"));
}

TEST_F(GenerateDiagLogTest, MissingBuilderIsLoggedAndASectionStillRuns)
{
    CreateRoot();
    fixtures::LogCapture log;
    // Without a string to write to, the section logs that and still returns true.
    EXPECT_TRUE(GenerateDiagLog::GetSystemInfo(nullptr));
    EXPECT_TRUE(log.Contains("KMKIT 1.9.2: Builder was null"));
}

TEST_F(GenerateDiagLogTest, ShorterReportReplacesALongerOne)
{
    // If the file were not cut when it is opened again, 4995 of the 5000 characters would remain
    // behind "short".
    GenerateDiagLog::OutPutToFile(std::string(5000, 'x'), GenerateDiagLog::LogFileName);
    GenerateDiagLog::OutPutToFile("short", GenerateDiagLog::LogFileName);
    EXPECT_EQ(ReadFile(Report()), "short");
}

TEST_F(GenerateDiagLogTest, ListingIsBoundedAndDoesNotFollowLinks)
{
    CreateRoot();
    const fs::path root = temp_.Path() / "home";
    // A folder link back to the top would make an endless walk if followed.
    fs::create_directories(root / "a");
    // The link points to its own ancestor, so following it would give a/loop/a/loop and so on.
    fs::create_directory_symlink(root, root / "a" / "loop");
    // A chain deeper than the listing goes.
    fs::path deep = root;
    // The chain d1/d2/... goes two levels beyond the limit. Each level gets a file, and WriteFile
    // creates the folder for it.
    for (int i = 1; i <= GenerateDiagLog::MaxDirectoryDepth + 2; ++i)
    {
        deep /= fmt::format("d{0}", i);
        WriteFile(deep / "f.txt", "");
    }

    std::string builder;
    ASSERT_TRUE(GenerateDiagLog::GetDirs(root.string(), &builder));
    EXPECT_EQ(builder.find("loop ***"), std::string::npos);
    // The 2 stands for root itself and "a"; the rest are d1 down to the deepest level allowed. The
    // link adds nothing.
    EXPECT_EQ(Count(builder, "*** DIRECTORY PATH:"), 2u + GenerateDiagLog::MaxDirectoryDepth);
    fs::path last = root;
    // Builds the path of the deepest folder that must still be listed; its child must not appear.
    for (int i = 1; i <= GenerateDiagLog::MaxDirectoryDepth; ++i)
        last /= fmt::format("d{0}", i);
    EXPECT_NE(builder.find(fmt::format("*** DIRECTORY PATH: {0} ***", last.string())), std::string::npos);
    EXPECT_EQ(builder.find(fmt::format("*** DIRECTORY PATH: {0} ***", (last / "d5").string())), std::string::npos);

    // Too many files: the listing stops and says so.
    const fs::path crowded = temp_.Path() / "crowded";
    fs::create_directories(crowded);
    // The "<=" makes one file more than the limit, the smallest number that cuts the listing
    // short.
    for (int i = 0; i <= GenerateDiagLog::MaxListedFiles; ++i)
        std::ofstream(crowded / fmt::format("{0}.dat", i));
    // Emptied because Count below looks through the whole text, which still holds the file lines
    // of the first listing.
    builder.clear();
    ASSERT_TRUE(GenerateDiagLog::GetDirs(crowded.string(), &builder));
    EXPECT_EQ(Count(builder, "File Path: "), static_cast<size_t>(GenerateDiagLog::MaxListedFiles));
    EXPECT_NE(builder.find("!!! Listing cut short"), std::string::npos);
    // A listing cut short still counts as a success and still closes its section with the end
    // marker.
    EXPECT_NE(builder.find("### END FILE CHECK ###"), std::string::npos);
}

} // namespace
} // namespace km
