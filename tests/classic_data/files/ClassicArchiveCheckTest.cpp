#include "classic_data/files/ClassicArchiveCheck.h"

#include "engine/Resources.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/BsaWriter.h"
#include "fixtures/FileDamage.h"
#include "fixtures/TempDir.h"
#include "fixtures/world/WoodsWriter.h"

#include <gtest/gtest.h>

#include <map>

namespace km {
namespace {

using fixtures::BsaWriter;

class ClassicArchiveCheckTest : public ::testing::Test
{
protected:
    void TearDown() override { Resources::Reset(); }

    // Sound archives of the kinds the damages are done to: a name archive
    // of a region's four map records, a number archive, the terrain heights.
    static std::vector<uint8_t> Sound(const std::string& fileName)
    {
        if (fileName == "WOODS.WLD")
            return fixtures::WoodsWriter().Build();
        if (fileName == "ARCH3D.BSA")
            return BsaWriter::Numbers().AddNumbered(456, BsaWriter::Pattern(30, 9)).Build();
        return BsaWriter::Names()
            .AddNamed("MAPPITEM.000", BsaWriter::Pattern(90, 1))
            .AddNamed("MAPDITEM.000", BsaWriter::Pattern(40, 2))
            .AddNamed("MAPTABLE.000", BsaWriter::Pattern(60, 3))
            .AddNamed("MAPNAMES.000", BsaWriter::Pattern(50, 4))
            .Build();
    }

    std::string Problem(const std::string& fileName, const std::vector<uint8_t>& bytes)
    {
        fixtures::WriteFile(dir / fileName, bytes);
        return ClassicArchiveCheck::Problem(dir.Path().string(), fileName);
    }

    fixtures::TempDir dir{"km-archive-check"};
};

TEST_F(ClassicArchiveCheckTest, EachDamageOfACopyIsNamedAndTheSoundFileIsNot)
{
    // What each damage of the shared table is said to be.
    const std::map<std::string, std::string> said = {
        {"cut to 1/2", "past the start of its record table"},
        {"cut to 10 bytes", "does not fit in the file"},
        {"cut to 0 bytes", "it is 0 bytes long, shorter than its 4-byte header."},
        {"record count 0xFFFF", "BSA file has a negative record count."},
        {"last record size 0xFFFFFFF0", "BSA record 3 has a negative size."},
        {"record count 0x7FFF", "BSA file directory of 32767 records does not fit in the file."},
        {"header width 999", "Invalid WOODS.WLD Width*Height result from Header."},
        {"header height map offset past the end", "WOODS.WLD ends before the end of its height map."},
    };
    for (const fixtures::DamagedArchiveCase& c : fixtures::DamagedArchiveCases())
    {
        const std::string what = c.fileName + " " + c.damage.what;
        const std::vector<uint8_t> sound = Sound(c.fileName);
        EXPECT_EQ(Problem(c.fileName, sound), "") << what << ": before the damage";
        const std::string problem = Problem(c.fileName, c.damage.AppliedTo(sound));
        ASSERT_TRUE(said.contains(c.damage.what)) << what;
        EXPECT_NE(problem.find(said.at(c.damage.what)), std::string::npos) << what << ": " << problem;
    }
}

TEST_F(ClassicArchiveCheckTest, RecordsThatRunIntoTheTableAreNamedWhereTheReaderWouldNotLook)
{
    // A size that still fits in 32 bits but runs past the table: the reader
    // would hand out the table's bytes as the record's.
    const auto bytes = BsaWriter::Names()
                           .AddNamed("A.RMB", BsaWriter::Pattern(10))
                           .AddNamed("B.RMB", BsaWriter::Pattern(10))
                           .SetListedSize(1, 11)
                           .Build();
    EXPECT_EQ(Problem("BLOCKS.BSA", bytes),
              "its 2 records end at byte 25, past the start of its record table at byte 24.");
    // No records at all is an empty archive, not a damaged one.
    EXPECT_EQ(Problem("BLOCKS.BSA", BsaWriter::Names().Build()), "");
    EXPECT_EQ(Problem("KORVAN.SND", BsaWriter::Numbers().AddNumbered(7, BsaWriter::Pattern(3)).Build()), "");
}

TEST_F(ClassicArchiveCheckTest, AMissingFileOrABuiltInOneIsNotTheChecksToName)
{
    EXPECT_EQ(ClassicArchiveCheck::Problem(dir.Path().string(), "MAPS.BSA"), "") << "missing";

    // Found in any letter case, as the readers find it.
    fixtures::WriteFile(dir / "maps.bsa", {1, 0});
    EXPECT_NE(ClassicArchiveCheck::Problem(dir.Path().string(), "MAPS.BSA"), "");

    // The readers take a built-in resource of the name over the file.
    Resources::Register("MAPS.BSA", Sound("MAPS.BSA"));
    EXPECT_EQ(ClassicArchiveCheck::Problem(dir.Path().string(), "MAPS.BSA"), "");

    std::filesystem::create_directories(dir / "WOODS.WLD");
    EXPECT_EQ(ClassicArchiveCheck::Problem(dir.Path().string(), "WOODS.WLD"), "it cannot be opened.");
}

} // namespace
} // namespace km
