/*
 * Builds small CFA, BSS and GFX animations, writes them to a temporary folder and checks that the
 * readers give back the same pixels. All three hold their frames in record 0, and the CFA and BSS
 * tests show that a frame number past the end gives an empty bitmap. CFA makes a new bitmap on
 * each call, while BSS and GFX return a stored object. Damaged content must make Load return false
 * and log an error, whereas a wrong extension or a missing file only returns false.
 */
#include "classic_data/images/BssFile.h"
#include "classic_data/images/CfaFile.h"
#include "classic_data/images/GfxFile.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/images/PictureFolder.h"
#include "fixtures/images/BssFileWriter.h"
#include "fixtures/images/CfaFileWriter.h"
#include "fixtures/images/GfxFileWriter.h"
#include "fixtures/LogCapture.h"

#include <gtest/gtest.h>

namespace km {
namespace {

// Every fourth pixel is seed + i, modulo 256, and the others are the seed, which gives run-length
// coding both repeats and changes. Frame(5, 3, 1) begins 1 1 1 1 5 1 1 1 9.
std::vector<uint8_t> Frame(int width, int height, uint8_t seed)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i % 4 == 0 ? seed + i : seed);
    return pixels;
}

bool HasSuffix(const std::string& text, const std::string& suffix)
{
    // The length test comes first because the unsigned subtraction would wrap around for a text
    // shorter than the suffix.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

class AnimationFilesTest : public ::testing::Test
{
protected:
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) { return dir.Write(name, bytes); }
    fixtures::PictureFolder dir;
};

TEST_F(AnimationFilesTest, CfaFramesAreNewBitmapsEachCall)
{
    fixtures::CfaFileWriter writer;
    writer.width = 5;
    writer.height = 3;
    writer.frames = {Frame(5, 3, 1), Frame(5, 3, 50), Frame(5, 3, 90)};
    CfaFile file(Write("FIRE.CFA", writer.Build()), FileUsage::UseMemory, true);
    EXPECT_EQ(file.RecordCount(), 1);
    EXPECT_EQ(file.Description(), "CFA File");
    EXPECT_EQ(file.PaletteName(), "ART_PAL.COL");
    EXPECT_EQ(file.GetFrameCount(0), 3);
    // A record that does not exist has -1 frames and a size of 0 x 0.
    EXPECT_EQ(file.GetFrameCount(1), -1);
    EXPECT_EQ(file.GetSize(0), KMSize(5, 3));
    EXPECT_EQ(file.GetSize(1), KMSize(0, 0));
    EXPECT_TRUE(file.GetKMBitmap(0, 3)->IsEmpty());
    EXPECT_EQ(file.GetKMBitmap(0, 2)->Data, Frame(5, 3, 90));
    const auto a = file.GetKMBitmap(0, 0);
    const auto b = file.GetKMBitmap(0, 0);
    // This compares the pointers, not the pixels: the two bitmaps are separate objects with equal
    // data and share the reader's palette.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->Data, b->Data);
    EXPECT_EQ(a->Palette, file.Palette());
}

TEST_F(AnimationFilesTest, CfaNarrowCompressedRowsFillTheFront)
{
    fixtures::CfaFileWriter writer;
    writer.width = 4;
    writer.height = 2;
    // Two rows of 2 compressed pixels decode to 4 bytes for an 8-pixel picture. They land one
    // after another in the first row, not two at the start of each row, and the second row stays
    // 0.
    writer.widthCompressed = 2;
    writer.frames = {Frame(4, 2, 7)};
    CfaFile file(Write("HALF.CFA", writer.Build()), FileUsage::UseMemory, true);
    const auto data = file.GetKMBitmap(0, 0)->Data;
    const auto source = Frame(4, 2, 7);
    EXPECT_TRUE(std::equal(source.begin(), source.begin() + 4, data.begin()));
    EXPECT_EQ(std::vector<uint8_t>(data.begin() + 4, data.end()), std::vector<uint8_t>(4, 0));
}

TEST_F(AnimationFilesTest, BssFramesAreStoredObjects)
{
    fixtures::BssFileWriter writer;
    writer.width = 3;
    writer.height = 2;
    writer.frames = {Frame(3, 2, 4), Frame(3, 2, 8)};
    BssFile file(Write("SMOKE.BSS", writer.Build()), FileUsage::UseMemory, true);
    EXPECT_EQ(file.Description(), "BSS File");
    EXPECT_EQ(file.GetFrameCount(0), 2);
    EXPECT_EQ(file.GetKMBitmap(0, 1)->Data, Frame(3, 2, 8));
    // Equal pointers: the second call returns the bitmap already held by the reader.
    EXPECT_EQ(file.GetKMBitmap(0, 0), file.GetKMBitmap(0, 0));
    EXPECT_TRUE(file.GetKMBitmap(0, 2)->IsEmpty());

    // A file cut short pads the missing pixels with 0.
    auto bytes = writer.Build();
    // The last frame has 6 pixels and loses 4, so index 1 is the last one stored and index 2 the
    // first one padded.
    bytes.resize(bytes.size() - 4);
    BssFile cut(Write("CUT.BSS", bytes), FileUsage::UseMemory, true);
    const auto last = cut.GetKMBitmap(0, 1);
    ASSERT_EQ(last->Data.size(), 6u);
    EXPECT_EQ(last->Data[1], Frame(3, 2, 8)[1]);
    EXPECT_EQ(last->Data[2], 0);
}

TEST_F(AnimationFilesTest, GfxRowsCodedAndRaw)
{
    fixtures::GfxFileWriter writer;
    writer.width = 6;
    writer.height = 4;
    // Alternating the row kinds sends each frame through both the coded and the raw path.
    writer.rawOddRows = true;
    writer.frames = {Frame(6, 4, 3), Frame(6, 4, 30)};
    GfxFile file(Write("QUEST.GFX", writer.Build()), FileUsage::UseMemory, true);
    EXPECT_EQ(file.Description(), "GFX File");
    EXPECT_EQ(file.GetFrameCount(0), 2);
    EXPECT_EQ(file.GetSize(0), KMSize(6, 4));
    EXPECT_EQ(file.GetKMBitmap(0, 0)->Data, Frame(6, 4, 3));
    EXPECT_EQ(file.GetKMBitmap(0, 1)->Data, Frame(6, 4, 30));
    EXPECT_EQ(file.GetKMBitmap(0, 1), file.GetKMBitmap(0, 1));
}

TEST_F(AnimationFilesTest, GfxShortRowsLeaveTheRestZero)
{
    // One 4 x 2 frame: a raw row, then a coded row of only 2 pixels, so the
    // frame's last two pixels stay 0.
    fixtures::BinaryWriter w;
    // These fields take 14 bytes: frame count, width, height and pixel buffer size come first, so
    // the buffer size sits at byte 6, where it is patched further down.
    w.I16(1).I16(4).I16(2).I16(8).I16(0).U32(0);
    // The row table has an offset and a flag word for each row. It starts at byte 14 and takes 2 x
    // 4 bytes, so the raw row is at 22 and, four pixels later, the coded row at 26; 0x8000 marks
    // the coded one.
    w.U16(22).U16(0).U16(26).U16(0x8000);
    w.U8(1).U8(2).U8(3).U8(4);
    // The row announces 2 pixels, and the negative run of -2 repeats the next byte twice, giving 9
    // 9.
    w.U16(2).I16(-2).U8(9);
    GfxFile file(Write("SHORT.GFX", w.Data()), FileUsage::UseMemory, true);
    EXPECT_EQ(file.GetKMBitmap(0, 0)->Data, (std::vector<uint8_t>{1, 2, 3, 4, 9, 9, 0, 0}));

    // Zero-width raw rows copy nothing.
    fixtures::BinaryWriter empty;
    // With one row entry the offset is 14 + 4 = 18, exactly the end of the file, which is
    // acceptable because no pixel is read there.
    empty.I16(1).I16(0).I16(1).I16(0).I16(0).U32(0).U16(18).U16(0);
    GfxFile none(Write("EMPTY.GFX", empty.Data()), FileUsage::UseMemory, true);
    EXPECT_EQ(none.GetFrameCount(0), 1);
    EXPECT_TRUE(none.GetKMBitmap(0, 0)->Data.empty());

    // A pixel buffer smaller than the picture is still allocated at full size.
    w.PatchU16(6, 3);
    // The buffer size now says 3, but a 4 x 2 picture still gets its 8 pixels.
    GfxFile small(Write("SMALL.GFX", w.Data()), FileUsage::UseMemory, true);
    EXPECT_EQ(small.GetKMBitmap(0, 0)->Data.size(), 8u);
}

TEST_F(AnimationFilesTest, DamagedFilesAreRefusedWithAMessage)
{
    fixtures::GfxFileWriter gfx;
    gfx.width = 2;
    gfx.height = 2;
    gfx.frames = {Frame(2, 2, 1)};
    auto farRow = gfx.Build();
    // Byte 14 is the start of the row table, and the two bytes make an offset of 65535.
    farRow[14] = 0xFF; // first row offset beyond the end
    farRow[15] = 0xFF;
    fixtures::CfaFileWriter cfa;
    cfa.width = 2;
    cfa.height = 2;
    cfa.frames = {Frame(2, 2, 1)};
    auto cutCfa = cfa.Build();
    // Losing one byte makes the compressed data end before the frame is full.
    cutCfa.pop_back();
    auto hugeCfa = cfa.Build();
    // That is 1,073,676,289 pixels claimed by a file of a few bytes.
    hugeCfa[0] = 0xFF; // 32767 x 32767 x 1
    hugeCfa[1] = 0x7F;
    hugeCfa[2] = 0xFF;
    hugeCfa[3] = 0x7F;

    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"ROW.GFX", farRow},          {"CUT.GFX", {1, 0, 2}},       {"CUT.CFA", cutCfa},
        {"HUGE.CFA", hugeCfa},        {"CUT.BSS", {0, 0, 0, 0, 1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = Write(c.name, c.bytes);
        // A fresh capture for each case keeps the error of an earlier file from satisfying the
        // check for this one.
        fixtures::LogCapture log;
        bool loaded;
        if (HasSuffix(c.name, ".GFX"))
            loaded = GfxFile().Load(path, FileUsage::UseMemory, true);
        else if (HasSuffix(c.name, ".CFA"))
            loaded = CfaFile().Load(path, FileUsage::UseMemory, true);
        else
            loaded = BssFile().Load(path, FileUsage::UseMemory, true);
        EXPECT_FALSE(loaded);
        EXPECT_TRUE(log.Contains(LogType::Error, ""));
    }

    // Wrong extensions and missing files: false, no message.
    EXPECT_FALSE(CfaFile().Load(Write("FIRE.BSS", cfa.Build()), FileUsage::UseMemory, true));
    EXPECT_FALSE(BssFile().Load((dir / "NONE.BSS").string(), FileUsage::UseMemory, true));
    EXPECT_EQ(GfxFile().RecordCount(), 0);
}

} // namespace
} // namespace km
