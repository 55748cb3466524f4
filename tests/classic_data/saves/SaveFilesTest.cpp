/*
 * Checks the readers for three small files of a save folder: rumors, biography text and the
 * thumbnail image. Input is passed straight to Read as bytes or written to a temporary folder and
 * opened with Load. A missing file makes Load return false, while a rumor record that breaks off
 * in its fixed part throws.
 */
#include "classic_data/files/FileErrors.h"
#include "classic_data/saves/BioFile.h"
#include "classic_data/saves/RumorFile.h"
#include "classic_data/saves/SaveImage.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/BsaWriter.h"
#include "fixtures/TempDir.h"
#include "fixtures/saves/RumorWriter.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// Takes the length from the view, so zeros inside the text survive. Callers must build their
// strings with an explicit length, since a plain literal would stop at its first zero.
std::vector<uint8_t> Bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

TEST(RumorFileTest, RecordsFollowOneAnother)
{
    auto first = fixtures::MakeRumor(40, "Bandits on the road.");
    first.Unknown = 0x1234;
    // The second record has an empty text, so it is found only if the first one's text length
    // leads exactly to its start.
    first.NPCID = 77;
    auto second = fixtures::MakeRumor(41, "");
    second.QuestName = "NINECHARS";
    RumorFile file;
    file.Read(fixtures::EncodeRumorFile({first, second}));
    ASSERT_EQ(file.rumors().size(), 2u);
    EXPECT_EQ(file.rumors()[0], first);
    EXPECT_EQ(file.rumors()[1], second);
    EXPECT_EQ(file.rumors()[0].QuestName, "Q0C00Y00");
}

TEST(RumorFileTest, CutRecords)
{
    const auto rumor = fixtures::MakeRumor(40, "Short.");
    const auto record = fixtures::EncodeRumor(rumor);

    // A text longer than the file gets the bytes that remain; a huge stated
    // length must not size anything.
    for (uint32_t stated : {100u, 0xFFFFFFF0u})
    {
        RumorFile file;
        file.Read(fixtures::EncodeRumor(rumor, stated));
        ASSERT_EQ(file.rumors().size(), 1u);
        // TextLength keeps the number stated in the file, so it must not be used as the size of
        // RumorText.
        EXPECT_EQ(file.rumors()[0].TextLength, stated);
        EXPECT_EQ(file.rumors()[0].RumorText, rumor.RumorText);
    }
    // Cut inside the fixed part, also inside the quest name.
    for (size_t cut : {1, 10, 15, 33})
    {
        SCOPED_TRACE(cut);
        RumorFile file;
        EXPECT_THROW(file.Read(std::vector<uint8_t>(record.begin(), record.begin() + cut)), EndOfStreamError);
    }

    fixtures::TempDir dir;
    RumorFile missing;
    EXPECT_FALSE(missing.Load((dir / "RUMOR.DAT").string(), FileUsage::UseMemory, true));
}

TEST(BioFileTest, PiecesSplitAtEveryZero)
{
    struct Case
    {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // A zero separates pieces and does not end them: n zeros give n + 1 lines, the last one empty
    // when the text ends in a zero.
    const std::vector<Case> cases = {
        {std::string("a\0b", 3), {"a", "b"}},
        {std::string("a\0b\0", 4), {"a", "b", ""}},
        {std::string("\0\0", 2), {"", "", ""}},
        {"one line", {"one line"}},
    };
    for (const auto& c : cases)
    {
        BioFile bio;
        bio.Read(Bytes(c.bytes));
        EXPECT_EQ(bio.Lines, c.lines);
    }

    fixtures::TempDir dir;
    fixtures::WriteFile(dir / "BIO.DAT", Bytes(std::string("x\0y", 3)));
    BioFile bio;
    ASSERT_TRUE(bio.Load((dir / "BIO.DAT").string()));
    // The second load into the same object appends, taking Lines from two entries to four. A fresh
    // list needs a fresh object.
    ASSERT_TRUE(bio.Load((dir / "BIO.DAT").string()));
    EXPECT_EQ(bio.Lines, (std::vector<std::string>{"x", "y", "x", "y"}));
    EXPECT_FALSE(bio.Load((dir / "NONE.DAT").string()));
}

TEST(SaveImageTest, ThumbnailIsAlways80By50)
{
    fixtures::TempDir dir;
    struct Case
    {
        const char* what;
        size_t size;
        bool empty;
    };
    // 80 * 50 is 4000 bytes. An empty file still loads, but its bitmap is empty.
    for (const Case c : {Case{"whole", 4000, false}, Case{"short", 1234, false}, Case{"long", 5000, false},
                         Case{"empty", 0, true}})
    {
        SCOPED_TRACE(c.what);
        const auto bytes = fixtures::BsaWriter::Pattern(c.size, 1);
        const auto path = dir / c.what / "image.raw";
        fixtures::WriteFile(path, bytes);
        SaveImage image;
        ASSERT_TRUE(image.Load(path.string(), FileUsage::UseMemory, true));
        const auto bitmap = image.GetKMBitmap();
        if (c.empty)
        {
            EXPECT_TRUE(bitmap->IsEmpty());
            continue;
        }
        EXPECT_EQ(bitmap->Width, 80);
        EXPECT_EQ(bitmap->Height, 50);
        ASSERT_EQ(bitmap->Data.size(), 4000u);
        // The short file fills 1234 bytes and leaves 2766 zeros; the long one loses its last 1000
        // bytes.
        const size_t copied = std::min<size_t>(c.size, 4000);
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + copied, bitmap->Data.begin()));
        EXPECT_TRUE(std::all_of(bitmap->Data.begin() + copied, bitmap->Data.end(), [](uint8_t b) { return b == 0; }));
        EXPECT_TRUE(image.GetKMBitmap(0, 1)->IsEmpty());
        EXPECT_TRUE(image.GetKMBitmap(1, 0)->IsEmpty());
    }

    SaveImage image;
    // Frame count and size are fixed values, available before any file is loaded.
    EXPECT_EQ(image.GetFrameCount(0), 1);
    EXPECT_EQ(image.GetFrameCount(1), 0);
    EXPECT_EQ(image.GetSize(0), KMSize(80, 50));
    EXPECT_EQ(image.GetSize(1), KMSize());
    // This file exists, and short files load above, so it is the name that makes Load refuse it.
    fixtures::WriteFile(dir / "THUMB.RAW", fixtures::BsaWriter::Pattern(10));
    EXPECT_FALSE(image.Load((dir / "THUMB.RAW").string(), FileUsage::UseMemory, true));
}

} // namespace
} // namespace km
