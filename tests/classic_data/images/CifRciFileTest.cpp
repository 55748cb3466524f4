/*
 * Tests the reader of CIF and RCI files, which picks the layout by file name: some names hold
 * headerless pictures of one fixed size, weapon files hold animations, and others hold a run of
 * pictures with a header each. The tests build the bytes with a writer, load them and compare
 * counts, sizes, offsets and pixels. Damage shows at two moments: a file whose structure cannot be
 * followed makes Load return false and log an error, while bad pixel data or a bad frame offset
 * throws only when the bitmap is asked for.
 */
#include "classic_data/images/CifRciFile.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/images/PictureFolder.h"
#include "fixtures/images/CifRciFileWriter.h"
#include "fixtures/LogCapture.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using fixtures::CifRciFileWriter;

// Five equal bytes alternate with five rising ones, so run-length coding meets both kinds of run.
// Picture(10, 1) is 1 1 1 1 1 6 7 8 9 10.
std::vector<uint8_t> Picture(size_t count, uint8_t seed)
{
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(i / 5 % 2 == 0 ? seed : seed + i);
    return bytes;
}

class CifRciFileTest : public ::testing::Test
{
protected:
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) { return dir.Write(name, bytes); }
    fixtures::PictureFolder dir;
};

TEST_F(CifRciFileTest, FixedSizeFilesCountWholeRecords)
{
    std::vector<uint8_t> bytes = CifRciFileWriter::BuildFixed({Picture(396, 1), Picture(396, 2)});
    // Two records of 44 x 9 = 396 bytes make 792. The 208 bytes added do not fill a third record
    // and are not counted.
    bytes.resize(1000, 0xAA);
    CifRciFile note(Write("NOTE.RCI", bytes), FileUsage::UseMemory, true);
    EXPECT_EQ(note.RecordCount(), 2);
    EXPECT_EQ(note.Description(), "RCI File");
    EXPECT_EQ(note.GetSize(1), KMSize(44, 9));
    EXPECT_EQ(note.GetKMBitmap(1, 0)->Data, Picture(396, 2));
    EXPECT_TRUE(note.GetKMBitmap(2, 0)->IsEmpty());

    CifRciFile unknown;
    // A name without a known record size still loads, but has no records, even though the bytes
    // are the same.
    EXPECT_TRUE(unknown.Load(Write("OTHER.RCI", bytes), FileUsage::UseMemory, true));
    EXPECT_EQ(unknown.RecordCount(), 0);

    // Seventy faces of 64 x 64 = 4096 bytes are used twice: accepted here under one name and
    // refused below under another.
    std::vector<std::vector<uint8_t>> faces(70, Picture(4096, 3));
    CifRciFile tfac(Write("TFAC00I0.RCI", CifRciFileWriter::BuildFixed(faces)), FileUsage::UseMemory, true);
    EXPECT_EQ(tfac.RecordCount(), 70);
    CifRciFile faceSet(Write("FACES.CIF", CifRciFileWriter::BuildFixed({Picture(4096, 4)})), FileUsage::UseMemory,
                       true);
    EXPECT_EQ(faceSet.RecordCount(), 1);
    EXPECT_EQ(faceSet.GetSize(0), KMSize(64, 64));
    EXPECT_EQ(faceSet.Description(), "CIF File");

    // Only TFAC00I0.RCI holds more than 64 records.
    fixtures::LogCapture log;
    CifRciFile tooMany;
    EXPECT_FALSE(tooMany.Load(Write("CHLD00I0.RCI", CifRciFileWriter::BuildFixed(faces)), FileUsage::UseMemory, true));
    EXPECT_TRUE(log.Contains(LogType::Error, ""));
}

TEST_F(CifRciFileTest, ImageSequenceWithRawRleAndUnknownCompression)
{
    CifRciFileWriter::Image raw{3, 4, 6, 5, 0, Picture(30, 7)};
    CifRciFileWriter::Image rle{-1, 2, 8, 4, 2, Picture(32, 9)};
    // An unknown compression still counts as a record and only its bitmap comes out empty. The
    // picture after it is read correctly, which shows that the reader stepped over the unread
    // data.
    CifRciFileWriter::Image odd{0, 0, 2, 2, 0x0108, Picture(4, 1)};
    // Only 10 of the 16 pixels are supplied, so index 9 is the last stored and index 10 the first
    // padded.
    CifRciFileWriter::Image shortRaw{0, 0, 4, 4, 0, Picture(10, 2)};
    CifRciFile file(Write("BUTTONS.CIF", CifRciFileWriter::BuildSequence({raw, rle, odd, shortRaw})),
                    FileUsage::UseMemory, true);
    ASSERT_EQ(file.RecordCount(), 4);
    EXPECT_EQ(file.GetOffset(0), KMPosition(3, 4));
    EXPECT_EQ(file.GetOffset(1), KMPosition(-1, 2));
    EXPECT_EQ(file.GetSize(1), KMSize(8, 4));
    EXPECT_EQ(file.GetKMBitmap(0, 0)->Data, Picture(30, 7));
    EXPECT_EQ(file.GetKMBitmap(1, 0)->Data, Picture(32, 9));
    // Equal pointers: the decoded bitmap is kept and returned again.
    EXPECT_EQ(file.GetKMBitmap(1, 0), file.GetKMBitmap(1, 0));
    EXPECT_EQ(file.GetKMBitmap(1, 0)->Palette, file.Palette());
    EXPECT_TRUE(file.GetKMBitmap(2, 0)->IsEmpty());

    // Raw data shorter than the picture: full-size bitmap, the rest 0.
    const auto padded = file.GetKMBitmap(3, 0);
    ASSERT_EQ(padded->Data.size(), 16u);
    EXPECT_EQ(padded->Data[9], Picture(10, 2)[9]);
    EXPECT_EQ(padded->Data[10], 0);

    // Record numbers outside the file, on either side, give 0 frames.
    EXPECT_EQ(file.GetFrameCount(-1), 0);
    EXPECT_EQ(file.GetFrameCount(4), 0);
    EXPECT_EQ(file.GetFrameCount(0), 1);
}

TEST_F(CifRciFileTest, WeaponAnimations)
{
    CifRciFileWriter::Image leading{7, 8, 4, 2, 0, Picture(8, 5)};
    CifRciFileWriter::Animation five{6, 3, {}};
    // The seeds are 0, 10, 20, 30 and 40, so a frame taken from the wrong place has visibly
    // different pixels.
    for (uint8_t f = 0; f < 5; ++f)
        five.frames.push_back(Picture(18, static_cast<uint8_t>(10 * f)));
    CifRciFileWriter::Animation one{2, 2, {Picture(4, 3)}};
    const auto animations = std::vector<CifRciFileWriter::Animation>{five, one};

    // This file starts with one ordinary picture that has its own header and offset. It becomes
    // record 0 and moves the animations to records 1 and 2.
    CifRciFile weapon(Write("WEAPON01.CIF", CifRciFileWriter::BuildWeapon(&leading, animations)),
                      FileUsage::UseMemory, true);
    ASSERT_EQ(weapon.RecordCount(), 3);
    EXPECT_EQ(weapon.GetOffset(0), KMPosition(7, 8));
    EXPECT_EQ(weapon.GetKMBitmap(0, 0)->Data, Picture(8, 5));
    EXPECT_EQ(weapon.GetFrameCount(1), 5);
    EXPECT_EQ(weapon.GetSize(1), KMSize(6, 3));
    // The animation is reported at (0, 0); the offset of the leading picture does not carry over
    // to it.
    EXPECT_EQ(weapon.GetOffset(1), KMPosition(0, 0));
    EXPECT_EQ(weapon.GetKMBitmap(1, 4)->Data, Picture(18, 40));
    EXPECT_TRUE(weapon.GetKMBitmap(1, 5)->IsEmpty());
    // A one-frame animation still takes its size from its animation header.
    EXPECT_EQ(weapon.GetFrameCount(2), 1);
    EXPECT_EQ(weapon.GetSize(2), KMSize(2, 2));
    EXPECT_EQ(weapon.GetKMBitmap(2, 0)->Data, Picture(4, 3));

    // WEAPON09.CIF has no leading picture, so its first animation is record 0.
    CifRciFile nine(Write("WEAPON09.CIF", CifRciFileWriter::BuildWeapon(nullptr, animations)), FileUsage::UseMemory,
                    true);
    ASSERT_EQ(nine.RecordCount(), 2);
    EXPECT_EQ(nine.GetFrameCount(0), 5);
    EXPECT_EQ(nine.GetKMBitmap(0, 2)->Data, Picture(18, 20));
}

TEST_F(CifRciFileTest, DamagedDataAreErrors)
{
    fixtures::LogCapture log;
    CifRciFile truncated;
    // Five bytes cannot hold a picture header, so this already fails on loading.
    EXPECT_FALSE(truncated.Load(Write("CUT.CIF", {1, 0, 2, 0, 3}), FileUsage::UseMemory, true));
    EXPECT_TRUE(log.Contains(LogType::Error, ""));
    EXPECT_FALSE(truncated.Load(Write("PIC.IMG", {1}), FileUsage::UseMemory, true));

    // RLE data that end early or overflow the picture fail on decoding.
    CifRciFileWriter::Image rle{0, 0, 4, 4, 2, Picture(16, 1)};
    auto bytes = CifRciFileWriter::BuildSequence({rle});
    bytes.resize(bytes.size() - 1);
    // Byte 10 is the low byte of the data length in the 12-byte header. It is corrected to match
    // the shortened file so that Load succeeds and the damage is met only by the run-length
    // decoder.
    bytes[10] = static_cast<uint8_t>(bytes.size() - 12);
    CifRciFile cut(Write("RLE.CIF", bytes), FileUsage::UseMemory, true);
    ASSERT_EQ(cut.RecordCount(), 1);
    EXPECT_THROW(cut.GetKMBitmap(0, 0), std::runtime_error);

    CifRciFileWriter::Animation anim{2, 2, {Picture(4, 3)}};
    auto weapon = CifRciFileWriter::BuildWeapon(nullptr, {anim});
    // The two bytes make the offset 0xFFF0. Load does not follow it, so the record is still
    // counted, and the error comes when the frame is fetched.
    weapon[12] = 0xF0; // frame offset far beyond the end
    weapon[13] = 0xFF;
    CifRciFile far(Write("WEAPON09.CIF", weapon), FileUsage::UseMemory, true);
    ASSERT_EQ(far.RecordCount(), 1);
    EXPECT_THROW(far.GetKMBitmap(0, 0), std::runtime_error);
}

} // namespace
} // namespace km
