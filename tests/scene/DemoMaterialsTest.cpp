/*
 * Runs the material reader over a demo data set on disk, checking that archives, the textures
 * named by models and two cut-short archives give the materials and log entries expected. The
 * fixture points the global settings at the demo folder in its constructor, so a test can ask for
 * Reader() straight away; the test that damages files first switches to its own copy. The first
 * two tests compare the reader's answers with what TextureFile and Arch3dFile read directly from
 * the same folder. Errors are collected in a log capture and checked at the end.
 */
#include "ReaderFixture.h"

#include "classic_data/images/TextureFile.h"
#include "classic_data/models/Arch3dFile.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "fixtures/LogCapture.h"
#include "fixtures/SharedDemoData.h"
#include "scene/dungeons/DungeonTextureTables.h"
#include "scene/readers/ClimateSwaps.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>

namespace km {
namespace {

namespace fs = std::filesystem;

// Accepts numbers ending in 02, 03 or 04 in the hundreds 0, 1, 3 and 4, which makes 4 x 3 = 12
// archives. For example 302 passes, 203 fails on its hundred and 502 on the upper limit.
bool IsGroundArchive(int32_t archive)
{
    return archive < 500 && archive % 100 >= 2 && archive % 100 <= 4 && archive / 100 != 2;
}

// Reads raw bytes through stream buffer iterators, so whitespace and line ends are kept. A file
// that cannot be opened gives an empty vector.
std::vector<char> Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The material reader over the demo data folder that the demo tool built
// once for the build.
class DemoMaterialsTest : public fixtures::ReaderFixture
{
protected:
    DemoMaterialsTest()
    {
        // Initialised by the first test constructed in the process and reused by later ones. The
        // settings path is still set for each test, and only after demo_ is assigned, because
        // Demo() reads it.
        static const fs::path shared = fixtures::SharedDemoData(KM_MAKE_DEMO_DATA);
        demo_ = shared;
        // A constructor cannot use ASSERT, so the outcome is kept here for each test to assert
        // first.
        built = !shared.empty();
        KorvanmereCore::Settings().SetMyKorvanmerePath(Demo().string());
    }

    // A test that damages files reads a copy of its own.
    void UsePrivateCopy()
    {
        // Call this before damaging anything and before Reader(), because Archive() leads into the
        // copy only once demo_ has changed. A failed ASSERT leaves just this function, so the
        // caller must wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
        const fs::path copy = temp_.Path() / "demo";
        std::error_code error;
        fs::copy(demo_, copy, fs::copy_options::recursive, error);
        ASSERT_FALSE(error) << error.message();
        demo_ = copy;
        KorvanmereCore::Settings().SetMyKorvanmerePath(Demo().string());
    }

    fs::path Demo() const { return demo_; }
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
    fs::path demo_;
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
        // Archive numbers have gaps. Skipping them silently is acceptable because the totals after
        // the loop catch missing ground archives and a lack of windows.
        if (!fs::exists(Archive(archive)))
            continue;
        SCOPED_TRACE(archive);
        TextureFile file(Archive(archive).string(), FileUsage::UseMemory, true);
        // Without this an archive with no records would pass, as the loops below would not run.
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
            // The record count is checked along with both terrain forms, the tileset and the
            // texture array, which are requested separately.
            EXPECT_EQ(file.RecordCount(), 56);
            EXPECT_TRUE(reader.GetTerrainTilesetMaterial(archive));
            EXPECT_TRUE(reader.GetTerrainTextureArrayMaterial(archive));
        }
        // Clearing comes after the ground checks, so one archive's cached entries are not carried
        // through the rest of the loop.
        reader.ClearCache();
    }
    // The twelve numbers IsGroundArchive accepts must all exist on disk. The window total likewise
    // proves that the emission check above really ran.
    EXPECT_EQ(groundArchives, 12);
    EXPECT_GT(windows, 20);
    ExpectNoErrors(log);
}

TEST_F(DemoMaterialsTest, EveryRecordTheModelsNameHasASizeAndAPictureInEveryClimateAndDungeon)
{
    ASSERT_TRUE(built);
    ASSERT_TRUE(Root()->IsPathValidated());
    // The archives a named texture may be drawn from: as named, swapped for
    // a climate and season, and swapped by the dungeon texture tables the
    // game draws (classic for every climate, and the alternate ones).
    std::set<int32_t> dungeonArchives;
    // Each seed draws 10 climates x 3 random values = 30 classic tables and one alternate table,
    // so 64 seeds give 1984 tables. The set keeps each archive once.
    for (int32_t seed = 0; seed < 64; ++seed)
    {
        for (int32_t climate = 223; climate <= 232; ++climate)
            for (int32_t random : {0, 1, 2})
                for (int32_t archive : DungeonTextureTables::RandomTextureTableClassic(seed, random, climate))
                    dungeonArchives.insert(archive);
        for (int32_t archive : DungeonTextureTables::RandomTextureTableAlternate(seed))
            dungeonArchives.insert(archive);
    }
    const auto& defaults = DungeonTextureTables::DefaultTextureTable;
    // Returns the archive itself, its 4 x 3 = 12 climate and season swaps, and, if it is in the
    // default dungeon table, the whole pool of dungeon archives. The pool is added whichever table
    // slot matched, so the result covers more than a single table would give.
    const auto variants = [&](int32_t archive, int32_t record) {
        std::set<int32_t> archives{archive};
        for (ClimateBases climate :
             {ClimateBases::Desert, ClimateBases::Mountain, ClimateBases::Temperate, ClimateBases::Swamp})
            for (ClimateSeason season : {ClimateSeason::Summer, ClimateSeason::Winter, ClimateSeason::Rain})
                archives.insert(ClimateSwaps::ApplyClimate(archive, record, climate, season));
        if (std::find(defaults.begin(), defaults.end(), archive) != defaults.end())
            archives.insert(dungeonArchives.begin(), dungeonArchives.end());
        return archives;
    };

    std::set<std::pair<int32_t, int32_t>> named;
    Arch3dFile models((Demo() / "VESSA2" / Arch3dFile::Filename()).string(), FileUsage::UseMemory, true);
    ASSERT_GT(models.Count(), 0);
    for (int32_t m = 0; m < models.Count(); ++m)
    {
        const KMMesh mesh = models.GetMesh(m);
        ASSERT_TRUE(mesh.SubMeshes) << "model record " << m;
        // A swap changes the archive but keeps the record number, so the record must exist in each
        // variant. The set of pairs drops the many repeats between models.
        for (const KMMesh::KMSubMesh& sub : *mesh.SubMeshes)
            for (int32_t archive : variants(sub.TextureArchive, sub.TextureRecord))
                named.insert({archive, sub.TextureRecord});
    }

    MaterialReader& reader = Reader();
    fixtures::LogCapture log;
    std::map<int32_t, std::unique_ptr<TextureFile>> files;
    for (const auto& [archive, record] : named)
    {
        SCOPED_TRACE(fmt::format("texture {0:03} record {1}", archive, record));
        // A reference into the map, so the file opened below is stored there and reused for the
        // archive's other records.
        auto& file = files[archive];
        if (!file)
            file = std::make_unique<TextureFile>(Archive(archive).string(), FileUsage::UseMemory, true);
        // This has to come before GetSize, which is then asked only for a record the archive
        // holds.
        ASSERT_LT(record, file->RecordCount()) << "no such record";
        const KMSize size = file->GetSize(record);
        EXPECT_GT(size.Width, 0);
        EXPECT_GT(size.Height, 0);
        CachedMaterial entry;
        ASSERT_TRUE(reader.GetCachedMaterial(archive, record, 0, entry));
        ASSERT_TRUE(entry.albedoMap) << "no picture";
        EXPECT_EQ(entry.albedoMap->width(), size.Width);
    }
    EXPECT_GT(named.size(), 100u);
    ExpectNoErrors(log);
}

TEST_F(DemoMaterialsTest, DamagedArchiveIsLoggedAndNothingIsLost)
{
    ASSERT_TRUE(built);
    ASSERT_NO_FATAL_FAILURE(UsePrivateCopy());
    for (int32_t archive : {140, 302})
    {
        // The bytes are read before the stream truncates the same file. Three quarters are written
        // back, so 1000 bytes become 750, and the temporary stream closes at the end of the
        // statement, before the file is read again.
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
    // Fails only if both materials come back and no error names the archive. A missing material or
    // a logged error is enough to pass.
    EXPECT_FALSE(reader.GetTerrainTilesetMaterial(302) && reader.GetTerrainTextureArrayMaterial(302) &&
                 !log.Contains(LogType::Error, "TEXTURE.302"))
        << "the damaged ground archive is reported";

    // The file is left as it was, and the other archives read as before.
    EXPECT_EQ(Bytes(Archive(140)), damaged);
    // The errors expected from the damaged archives are dropped here, so the final check covers
    // only the reads of 141 and 303.
    log.Clear();
    CachedMaterial entry;
    ASSERT_TRUE(reader.GetCachedMaterial(141, 0, 0, entry));
    EXPECT_TRUE(entry.albedoMap);
    EXPECT_TRUE(reader.GetTerrainTilesetMaterial(303));
    ExpectNoErrors(log);
}

} // namespace
} // namespace km
