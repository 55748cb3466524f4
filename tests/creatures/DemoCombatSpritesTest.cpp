// The demo's blood, corpses and spell missiles, read from the demo data as
// the game's sprites read them: the records the game asks for exist, the
// ones it plays as animations have frames that move, none is a wall (every
// one stands on clear pixels), every corpse lies on the ground, and each
// element's bolt is drawn in colours of its own.
#include "classic_data/images/TextureFile.h"
#include "creatures/enemies/EnemyBasics.h"
#include "creatures/enemies/EnemyBlood.h"
#include "creatures/missiles/KorvanmereMissile.h"
#include "rules/entity/KorvanmereEntityBehaviour.h"
#include "fixtures/SharedDemoData.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace km {
namespace {

namespace fs = std::filesystem;

fs::path DemoData()
{
    return fixtures::SharedDemoClassicFolder(KM_MAKE_DEMO_DATA);
}

TextureFile& Archive(int32_t archive)
{
    static std::map<int32_t, std::unique_ptr<TextureFile>> files;
    auto& file = files[archive];
    if (!file)
    {
        file = std::make_unique<TextureFile>((DemoData() / TextureFile::IndexToFileName(archive)).string(),
                                             FileUsage::UseMemory, true);
        file->LoadPalette((DemoData() / file->PaletteName()).string());
    }
    return *file;
}

// A sprite stands on clear pixels (a wall fills its square) and shows
// something: at least a tenth of it clear, and a fiftieth drawn (a burst's
// last sparks).
void ExpectSprite(int32_t archive, int32_t record, int32_t frame)
{
    const std::shared_ptr<KMBitmap> bitmap = Archive(archive).GetKMBitmap(record, frame);
    ASSERT_FALSE(bitmap->IsEmpty()) << "frame " << frame;
    size_t clear = 0;
    for (const uint8_t pixel : bitmap->Data)
        clear += pixel == 0;
    EXPECT_GE(clear * 10, bitmap->Data.size()) << "frame " << frame << " is a solid square";
    EXPECT_LE(clear * 50, bitmap->Data.size() * 49) << "frame " << frame << " is empty";
}

// A record played as an animation: at least two frames, each unlike the one before.
void ExpectAnimation(int32_t archive, int32_t record)
{
    SCOPED_TRACE(fmt::format("TEXTURE.{0:03} record {1}", archive, record));
    TextureFile& file = Archive(archive);
    ASSERT_LT(record, file.RecordCount()) << "no such record";
    const int32_t frames = file.GetFrameCount(record);
    EXPECT_GE(frames, 2);
    for (int32_t f = 0; f < frames; ++f)
    {
        ExpectSprite(archive, record, f);
        if (f > 0)
            EXPECT_NE(file.GetKMBitmap(record, f)->Data, file.GetKMBitmap(record, f - 1)->Data) << "frame " << f;
    }
}

// The mean colour of a frame's drawn pixels.
KMColor MeanColour(int32_t archive, int32_t record, int32_t frame)
{
    TextureFile& file = Archive(archive);
    const std::shared_ptr<KMBitmap> bitmap = file.GetKMBitmap(record, frame);
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (const uint8_t pixel : bitmap->Data)
        if (pixel != 0)
        {
            const KMColor c = file.Palette()->Get(pixel);
            r += c.R, g += c.G, b += c.B, ++n;
        }
    n = std::max(n, 1);
    return KMColor(static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n), static_cast<uint8_t>(b / n));
}

TEST(DemoCombatSpritesTest, BloodDustAndSparklesPlayOnceOverFramesThatMove)
{
    ASSERT_FALSE(DemoData().empty());
    std::set<int32_t> records{EnemyBlood::sparklesIndex};
    for (const MobileEnemy& enemy : EnemyBasics::Enemies())
        records.insert(enemy.BloodIndex);
    records.insert(0); // the townspeople's and the player's
    for (const int32_t record : records)
        ExpectAnimation(EnemyBlood::bloodArchive, record);
    const KMColor blood = MeanColour(EnemyBlood::bloodArchive, 0, 1);
    EXPECT_GT(blood.R, 2 * std::max(blood.G, blood.B)) << "the splash is not red";
}

TEST(DemoCombatSpritesTest, EveryEnemysCorpseIsABodyLyingOnTheGround)
{
    ASSERT_FALSE(DemoData().empty());
    std::set<std::pair<int32_t, int32_t>> corpses;
    for (const MobileEnemy& enemy : EnemyBasics::Enemies())
        for (const int32_t key : {enemy.CorpseTexture, enemy.FemaleCorpseTexture})
            if (key != 0)
            {
                int32_t archive = 0, record = 0;
                EnemyBasics::ReverseCorpseTexture(key, archive, record);
                corpses.insert({archive, record});
            }
    ASSERT_GE(corpses.size(), 30u);
    for (const auto& [archive, record] : corpses)
    {
        SCOPED_TRACE(fmt::format("TEXTURE.{0:03} record {1}", archive, record));
        TextureFile& file = Archive(archive);
        ASSERT_LT(record, file.RecordCount()) << "no such record";
        ASSERT_GE(file.GetFrameCount(record), 1);
        ExpectSprite(archive, record, 0);
        const KMSize size = file.GetSize(record);
        EXPECT_GT(size.Width, size.Height) << "it stands up";
        // It lies on the ground: its bottom row is drawn on.
        const std::shared_ptr<KMBitmap> bitmap = file.GetKMBitmap(record, 0);
        const auto bottom = bitmap->Data.end() - bitmap->Width;
        EXPECT_GT(std::count_if(bottom, bitmap->Data.end(), [](uint8_t p) { return p != 0; }), bitmap->Width / 4);
    }
}

TEST(DemoCombatSpritesTest, EachElementsMissileFliesAndBurstsInItsOwnColours)
{
    ASSERT_FALSE(DemoData().empty());
    struct Case
    {
        ElementTypes element;
        const char* look;
        bool (*colours)(const KMColor&);
    };
    const Case cases[] = {
        {ElementTypes::Fire, "red to yellow", [](const KMColor& c) { return c.R > 2 * c.B && c.R >= c.G; }},
        {ElementTypes::Cold, "blue", [](const KMColor& c) { return c.B > 2 * c.R && c.B >= c.G; }},
        {ElementTypes::Poison, "green", [](const KMColor& c) { return c.G > 2 * c.B && c.G > c.R; }},
        {ElementTypes::Shock, "bright", [](const KMColor& c) { return c.G > 150 && c.R + c.B > 150; }},
        {ElementTypes::Magic, "purple", [](const KMColor& c) { return c.R > 2 * c.G && c.B > 2 * c.G; }},
    };
    std::set<int32_t> archives;
    for (const Case& c : cases)
    {
        const int32_t archive = KorvanmereMissile::MissileTextureArchive(c.element);
        archives.insert(archive);
        ExpectAnimation(archive, 0); // the bolt in flight
        ExpectAnimation(archive, 1); // its burst
        for (const int32_t record : {0, 1})
        {
            const KMColor mean = MeanColour(archive, record, 0);
            EXPECT_TRUE(c.colours(mean)) << "TEXTURE." << archive << " record " << record << " is not " << c.look
                                         << ": " << int(mean.R) << ", " << int(mean.G) << ", " << int(mean.B);
        }
    }
    EXPECT_EQ(archives.size(), 5u) << "two elements share their sprites";
}

} // namespace
} // namespace km
