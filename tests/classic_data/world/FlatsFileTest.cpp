/*
 * Tests the flats reader by parsing short texts in which six lines make one record, then looking
 * records up by flat id. The first cases call Parse on a string, where malformed text throws. The
 * last one loads a real file from a temporary directory, where the same kind of error is reported
 * to the console and the log instead and leaves an empty dictionary.
 */
#include "classic_data/world/FlatsFile.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "fixtures/world/FlatsCfgWriter.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using fixtures::FlatsCfgWriter;

TEST(FlatsFileTest, GroupsBecomeRecordsByFlatId)
{
    FlatsCfgWriter text;
    // Two groups share the id of 175 and 3, so only one of them may survive. The third group has
    // padded lines and a seventh line, neither of which may reach the stored values.
    text.Flat(175, 3, "Old Miller", "male", 1, 2, 31)
        .Flat(175, 3, "Second miller", "female", 0, 0, 0)
        .Group({"  182 12  ", "  Weaver  ", "female", "0", "-1", "7", "ignored seventh line"});
    FlatsFile file;
    file.Parse(text.Text() + "\n\n");
    ASSERT_EQ(file.FlatsDict().size(), 2u);
    FlatsFile::FlatData miller;
    // The id packs archive and record as archive * 128 + record: 175 * 128 + 3 = 22403.
    ASSERT_TRUE(file.GetFlatData(22403, miller));
    EXPECT_EQ(miller.archive, 175);
    EXPECT_EQ(miller.record, 3);
    EXPECT_EQ(miller.caption, "Old Miller"); // the first group of an id wins
    EXPECT_EQ(miller.gender, "male");
    EXPECT_EQ(miller.unknown2, 1);
    EXPECT_EQ(miller.unknown3, 2);
    EXPECT_EQ(miller.faceIndex, 31);
    const FlatsFile::FlatData weaver = file.GetFlatData(FlatsFile::GetFlatID(182, 12));
    EXPECT_EQ(weaver.caption, "Weaver");
    EXPECT_EQ(weaver.unknown3, -1);

    FlatsFile::FlatData absent;
    // A non-empty caption beforehand proves that a failed lookup resets the output instead of
    // leaving it as it was.
    absent.caption = "x";
    EXPECT_FALSE(file.GetFlatData(12345, absent));
    EXPECT_TRUE(absent.caption.empty());
    EXPECT_EQ(absent.archive, 0);
    EXPECT_THROW(file.GetFlatData(12345), std::out_of_range);

    int32_t archive = 0, record = 0;
    FlatsFile::ReverseFlatID(22403, archive, record);
    EXPECT_EQ(archive, 175);
    EXPECT_EQ(record, 3);
}

TEST(FlatsFileTest, FormatErrors)
{
    auto error = [](const std::string& text) {
        try
        {
            FlatsFile().Parse(text);
        }
        catch (const std::exception& e)
        {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // Two spaces between the numbers already break the format. The message quotes the line as
    // written, and its indices are still 0 because nothing was read yet.
    EXPECT_EQ(error("175  3\nA\nmale\n0\n0\n1\n"),
              "Invalid flat format for data 175  3 on flat with archive index 0 and record index 0");
    EXPECT_NE(error("175 3\nA\nmale\n0\n0\n"), "no error");      // five lines
    EXPECT_NE(error("175 3\nA\nmale\nzero\n0\n1\n"), "no error"); // not a number
}

TEST(FlatsFileTest, LineOfSpacesStaysInsideTheGroup)
{
    FlatsFile file;
    // The third line holds only spaces. It must count as a gender that trims to nothing, not as
    // the blank line that ends a group, or the last three values would be lost.
    file.Parse("175 3\nA\n   \n0\n0\n1\n");
    const FlatsFile::FlatData flat = file.GetFlatData(22403);
    EXPECT_EQ(flat.gender, "");
    EXPECT_EQ(flat.faceIndex, 1);
}

TEST(FlatsFileTest, LoadAndDamagedFiles)
{
    fixtures::TempDir dir("km-flats");
    FlatsCfgWriter text;
    text.Flat(175, 3, "Old Miller", "male", 1, 2, 31);
    fixtures::WriteTextFile(dir / "FLATS.CFG", text.Text());
    EXPECT_EQ(FlatsFile((dir / "FLATS.CFG").string(), FileUsage::UseMemory, true).FlatsDict().size(), 1u);
    EXPECT_TRUE(FlatsFile((dir / "FLATS.CFG").string(), FileUsage::UseDisk, true).FlatsDict().empty());

    // The valid group comes first and the bad one, with three numbers in its id line, second. The
    // dictionary must still end up empty, so a failing load keeps no partial result.
    fixtures::WriteTextFile(dir / "FLATS.CFG", text.Text() + "1 2 3\nA\nB\n0\n0\n0\n");
    fixtures::LogCapture log;
    testing::internal::CaptureStdout();
    const FlatsFile damaged((dir / "FLATS.CFG").string(), FileUsage::UseMemory, true);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Invalid flat format"), std::string::npos);
    EXPECT_TRUE(log.Contains(LogType::Error, "FLATS.CFG"));
    EXPECT_TRUE(damaged.FlatsDict().empty());
}

} // namespace
} // namespace km
