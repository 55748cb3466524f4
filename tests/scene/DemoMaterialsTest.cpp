#include "ReaderFixture.h"

#include "classic_data/images/TextureFile.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "fixtures/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace km {
namespace {

namespace fs = std::filesystem;

bool IsGroundArchive(int32_t archive)
{
    return archive < 500 && archive % 100 >= 2 && archive % 100 <= 4 && archive / 100 != 2;
}

std::vector<char> Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The material reader over the demo data folder that the demo tool builds.
class DemoMaterialsTest : public fixtures::ReaderFixture
{
protected:
    DemoMaterialsTest()
    {
        const std::string command = fmt::format("\"{0}\" \"{1}\" > /dev/null", KM_MAKE_DEMO_DATA, Demo().string());
        built = std::system(command.c_str()) == 0;
        KorvanmereCore::Settings().SetMyKorvanmerePath(Demo().string());
    }

    fs::path Demo() const { return temp_.Path() / "demo"; }
    fs::path Archive(int32_t archive) const
    {
        return Demo() / "VESSA2" / TextureFile::IndexToFileName(archive);
    }

    static void ExpectNoErrors(const fixtures::LogCapture& log)
    {
        for (const auto& entry : log.Entries())
            EXPECT_NE(entry.type, LogType::Error) << entry.message;
    }

    bool built = false;
};

TEST_F(DemoMaterialsTest, EveryRecordHasAMaterialAndEveryGroundArchiveBoth)
{
    ASSERT_TRUE(built);
    ASSERT_TRUE(Root()->IsPathValidated());
    MaterialReader& reader = Reader();
    fixtures::LogCapture log;
    int32_t windows = 0, groundArchives = 0;
    for (int32_t archive = 0; archive < 512; ++archive)
    {
        if (!fs::exists(Archive(archive)))
            continue;
        SCOPED_TRACE(archive);
        TextureFile file(Archive(archive).string(), FileUsage::UseMemory, true);
        ASSERT_GT(file.RecordCount(), 0);
        for (int32_t record = 0; record < file.RecordCount(); ++record)
            for (int32_t frame = 0; frame < file.GetFrameCount(record); ++frame)
            {
                CachedMaterial entry;
                ASSERT_TRUE(reader.GetCachedMaterial(archive, record, frame, entry));
                EXPECT_TRUE(entry.albedoMap) << "record " << record << " frame " << frame;
                if (entry.isWindow)
                {
                    ++windows;
                    EXPECT_TRUE(entry.material->HasKeyword("_EMISSION")) << "record " << record;
                }
                if (archive == 356)
                {
                    EXPECT_EQ(entry.singleFrameCount, 3);
                    EXPECT_EQ(entry.framesPerSecond, 5);
                }
            }
        if (IsGroundArchive(archive))
        {
            ++groundArchives;
            EXPECT_EQ(file.RecordCount(), 56);
            EXPECT_TRUE(reader.GetTerrainTilesetMaterial(archive));
            EXPECT_TRUE(reader.GetTerrainTextureArrayMaterial(archive));
        }
        reader.ClearCache();
    }
    EXPECT_EQ(groundArchives, 12);
    EXPECT_GT(windows, 20);
    ExpectNoErrors(log);
}

TEST_F(DemoMaterialsTest, DamagedArchiveIsLoggedAndNothingIsLost)
{
    ASSERT_TRUE(built);
    for (int32_t archive : {140, 302})
    {
        const std::vector<char> bytes = Bytes(Archive(archive));
        std::ofstream(Archive(archive), std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size() * 3 / 4));
    }
    const std::vector<char> damaged = Bytes(Archive(140));

    MaterialReader& reader = Reader();
    fixtures::LogCapture log;
    for (int32_t record = 0; record < 5; ++record)
        EXPECT_TRUE(reader.GetMaterial(140, record, 0, -1));
    EXPECT_TRUE(log.Contains(LogType::Error, "TEXTURE.140"));
    EXPECT_FALSE(reader.GetTerrainTilesetMaterial(302) && reader.GetTerrainTextureArrayMaterial(302) &&
                 !log.Contains(LogType::Error, "TEXTURE.302"))
        << "the damaged ground archive is reported";

    // The file is left as it was, and the other archives read as before.
    EXPECT_EQ(Bytes(Archive(140)), damaged);
    log.Clear();
    CachedMaterial entry;
    ASSERT_TRUE(reader.GetCachedMaterial(141, 0, 0, entry));
    EXPECT_TRUE(entry.albedoMap);
    EXPECT_TRUE(reader.GetTerrainTilesetMaterial(303));
    ExpectNoErrors(log);
}

} // namespace
} // namespace km
