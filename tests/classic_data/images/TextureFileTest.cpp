/*
 * Builds texture archives with TextureFileWriter, saves them under chosen names and checks what
 * TextureFile reads back. The name matters as much as the bytes, because it selects solid-colour
 * handling and can cause a refusal. Several tests therefore save identical content under different
 * names. Errors surface at two moments: a bad directory makes Load return false, while bad row
 * data inside a record throws only when its bitmap is requested.
 */
#include "classic_data/images/TextureFile.h"
#include "engine/Resources.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/images/PictureFolder.h"
#include "fixtures/images/PaletteFileWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/images/TextureFileWriter.h"

#include <gtest/gtest.h>


namespace km {
namespace {

using fixtures::TextureFileWriter;
using fixtures::TextureRecordLayout;
using Form = TextureRecordLayout::Form;

// Makes a repeatable picture whose left half is constant along each row and whose right half
// changes from pixel to pixel. For width 8 and seed 10, row 0 is 10, 10, 10, 10, 39, 46, 53, 60.
// The right half stays within 1 to 251, so zeros can come only from the left half, as in row 0
// with seed 0.
std::vector<uint8_t> Pattern(int width, int height, int seed)
{
    // Runs and literals mixed, so both run kinds are exercised.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * width + x] =
                static_cast<uint8_t>(x < width / 2 ? seed + y : (x * 7 + y * 3 + seed) % 251 + 1);
    return pixels;
}

// Fills in the fields that all records need and leaves the others at their defaults, so a test
// changes only what it is about. Taking frames by value lets them be moved into the layout.
TextureRecordLayout Layout(Form form, int width, int height, std::vector<std::vector<uint8_t>> frames)
{
    TextureRecordLayout layout;
    layout.form = form;
    layout.width = static_cast<int16_t>(width);
    layout.height = static_cast<int16_t>(height);
    // Only the row-compressed form carries a non-zero code here. A test that wants the other
    // compressed variant overwrites the field afterwards.
    layout.compression = form == Form::RowRle ? 0x0108 : 0;
    layout.frames = std::move(frames);
    return layout;
}

// GoogleTest creates a new fixture object for each test, so file names can be repeated between
// tests.
class TextureFileTest : public ::testing::Test
{
protected:
    std::string Write(const std::string& name, const TextureFileWriter& writer)
    {
        return dir.Write(name, writer.Build());
    }
    fixtures::PictureFolder dir;
};

TEST_F(TextureFileTest, DecodesEveryRecordForm)
{
    // One archive holds all the forms, so each record must also be found at its own position after
    // neighbours of different layout and length.
    TextureFileWriter writer;
    writer.name = "  Walls  ";
    const auto a = Pattern(8, 5, 10);
    const auto b = Pattern(8, 5, 40);
    auto rle = Layout(Form::RowRle, 8, 5, {a});
    rle.offsetX = -3;
    rle.offsetY = 4;
    rle.scaleX = 12;
    rle.scaleY = -7;
    // Two frames in the order b, a: returning the first frame for every request, or swapping them,
    // would fail the comparisons below.
    auto recordRle = Layout(Form::RowRle, 8, 5, {b, a});
    recordRle.compression = 0x1108;
    recordRle.rawOddRows = true;
    recordRle.zeroRuns = true;
    auto backwards = Layout(Form::RowRle, 8, 5, {b});
    backwards.rowDataBeforeHeader = true; // negative row offsets
    writer.records = {rle, recordRle, backwards, Layout(Form::RawRows, 8, 5, {a}),
                      Layout(Form::SparseFrames, 8, 5, {a, b, Pattern(8, 5, 0)})};

    TextureFile file(Write("TEXTURE.042", writer), FileUsage::UseMemory, true);
    ASSERT_EQ(file.RecordCount(), 5);
    // The stored name has blanks on both sides, and the description comes back trimmed.
    EXPECT_EQ(file.Description(), "Walls");
    EXPECT_EQ(file.SolidType(), TextureFile::SolidTypes::None);
    EXPECT_EQ(file.GetOffset(0), KMPosition(-3, 4));
    EXPECT_EQ(file.GetScale(0), KMSize(12, -7));
    EXPECT_EQ(file.GetSize(3), KMSize(8, 5));
    EXPECT_EQ(file.GetWidth(1), 8);
    EXPECT_EQ(file.GetHeight(1), 5);

    EXPECT_EQ(file.GetKMBitmap(0, 0)->Data, a);
    EXPECT_EQ(file.GetFrameCount(1), 2);
    EXPECT_EQ(file.GetKMBitmap(1, 0)->Data, b);
    EXPECT_EQ(file.GetKMBitmap(1, 1)->Data, a);
    EXPECT_EQ(file.GetKMBitmap(2, 0)->Data, b);
    EXPECT_EQ(file.GetKMBitmap(3, 0)->Data, a);
    EXPECT_EQ(file.GetFrameCount(4), 3);
    EXPECT_EQ(file.GetKMBitmap(4, 1)->Data, b);
    // Seed 0 makes the left half of row 0 zero, so this frame checks that zero pixels are restored
    // as well as the stored ones.
    EXPECT_EQ(file.GetKMBitmap(4, 2)->Data, Pattern(8, 5, 0));

    // Decoded once, shared with the reader's palette.
    const auto bitmap = file.GetKMBitmap(0, 0);
    // Both comparisons are between pointers. A change made through the reader's palette is
    // therefore visible in bitmaps already handed out.
    EXPECT_EQ(file.GetKMBitmap(0, 0), bitmap);
    EXPECT_EQ(bitmap->Palette, file.Palette());
    EXPECT_EQ(bitmap->Width, 8);
}

// The reader takes one uncompressed frame for raw rows, so the writer's
// sparse form writes a single frame that way; a frame wider than a raw row
// has no form the reader reads.
TEST_F(TextureFileTest, ASparseRecordOfOneFrameReadsBackAsWritten)
{
    TextureFileWriter writer;
    // Every third pixel is cleared, which scatters single zeros through the rows instead of
    // leaving one long gap.
    std::vector<uint8_t> holes = Pattern(16, 6, 5);
    for (size_t i = 0; i < holes.size(); i += 3)
        holes[i] = 0;
    writer.records = {Layout(Form::SparseFrames, 16, 6, {holes}), Layout(Form::SparseFrames, 4, 2, {Pattern(4, 2, 9)})};
    TextureFile file(Write("TEXTURE.004", writer), FileUsage::UseMemory, true);
    ASSERT_EQ(file.RecordCount(), 2);
    EXPECT_EQ(file.GetFrameCount(0), 1);
    EXPECT_EQ(file.GetKMBitmap(0, 0)->Data, holes);
    EXPECT_EQ(file.GetKMBitmap(1, 0)->Data, Pattern(4, 2, 9));

    TextureFileWriter wide;
    wide.records = {Layout(Form::SparseFrames, 300, 1, {Pattern(300, 1, 1)})};
    // The writer itself refuses the 300-pixel row, so no file is saved and the reader is not
    // involved.
    EXPECT_THROW(wide.Build(), std::invalid_argument);
}

TEST_F(TextureFileTest, OutOfRangeRequestsGiveEmptyValues)
{
    TextureFileWriter writer;
    // The record has frames 0 to 2, so the requests below miss on both sides of the frame range
    // and on both sides of the record range.
    writer.records = {Layout(Form::SparseFrames, 4, 2, {Pattern(4, 2, 1), Pattern(4, 2, 2), Pattern(4, 2, 3)})};
    TextureFile file(Write("TEXTURE.002", writer), FileUsage::UseMemory, true);
    EXPECT_TRUE(file.GetKMBitmap(0, 5)->IsEmpty());
    // An out-of-range request still returns a bitmap that can be dereferenced; callers test
    // IsEmpty, not a null pointer.
    EXPECT_EQ(file.GetKMBitmap(0, 5)->Width, 0);
    EXPECT_TRUE(file.GetKMBitmap(0, -1)->IsEmpty());
    EXPECT_TRUE(file.GetKMBitmap(1, 0)->IsEmpty());
    EXPECT_EQ(file.GetFrameCount(1), -1);
    EXPECT_EQ(file.GetSize(-1), KMSize());
    EXPECT_EQ(file.GetOffset(7), KMPosition());

    TextureFile empty;
    EXPECT_EQ(empty.GetFrameCount(0), -1);
    EXPECT_EQ(empty.RecordCount(), 0);
}

TEST_F(TextureFileTest, ZeroWidthRecordsDecodeToEmptyPictures)
{
    TextureFileWriter writer;
    // The frames exist but hold no pixels, in both an uncompressed and a sparse record. Decoding
    // must finish with empty data instead of failing on a row of width 0.
    writer.records = {Layout(Form::RawRows, 0, 3, {{}}), Layout(Form::SparseFrames, 0, 2, {{}, {}})};
    TextureFile file(Write("TEXTURE.003", writer), FileUsage::UseMemory, true);
    EXPECT_TRUE(file.GetKMBitmap(0, 0)->Data.empty());
    EXPECT_TRUE(file.GetKMBitmap(1, 1)->Data.empty());
    EXPECT_TRUE(file.GetColor32(1, 1, 0).empty());
}

TEST_F(TextureFileTest, SolidArchivesHoldOneColourPerRecord)
{
    TextureFileWriter writer;
    // 131 records are enough to push the B colours past 255: record 130 gives 128 + 130 = 258,
    // which wraps to 2.
    for (int i = 0; i < 131; ++i)
    {
        TextureRecordLayout layout;
        layout.form = Form::HeaderOnly;
        layout.width = 1;
        layout.height = 1;
        // The stored size of 1 x 1 and the count of 4 are deliberately different from the expected
        // results, which shows that a solid archive ignores both and reports one 32 x 32 frame.
        layout.storedFrameCount = 4;
        writer.records.push_back(layout);
    }
    TextureFile b(Write("TEXTURE.001", writer), FileUsage::UseMemory, true);
    EXPECT_EQ(b.SolidType(), TextureFile::SolidTypes::SolidColoursB);
    EXPECT_EQ(b.GetFrameCount(130), 1);
    EXPECT_EQ(b.GetSize(130), KMSize(32, 32));
    const auto bitmap = b.GetKMBitmap(130, 0);
    EXPECT_EQ(bitmap->Data, std::vector<uint8_t>(1024, 2));
    // Below the wrap the offset of 128 is plain to see: 128 + 5 = 133.
    EXPECT_EQ(b.GetKMBitmap(5, 0)->Data[0], 133);

    TextureFile a(Write("TEXTURE.000", writer), FileUsage::UseMemory, true);
    EXPECT_EQ(a.SolidType(), TextureFile::SolidTypes::SolidColoursA);
    // The A archive has no offset, so record 130 is filled with 130 itself. 1024 is 32 * 32
    // pixels.
    EXPECT_EQ(a.GetKMBitmap(130, 0)->Data, std::vector<uint8_t>(1024, 130));

    // Only the exact upper-case name is a solid archive.
    TextureFile lower(Write("texture.000", writer), FileUsage::UseMemory, true);
    EXPECT_EQ(lower.RecordCount(), 131);
    EXPECT_EQ(lower.SolidType(), TextureFile::SolidTypes::None);
    // Treated as an ordinary archive, the same bytes report the size from the record header.
    EXPECT_EQ(lower.GetSize(0), KMSize(1, 1));
}

TEST_F(TextureFileTest, RowCodeRunsAndZeroCounts)
{
    // total 5: -3 x 9, 0 (nothing), 2 literals 1, 2.
    fixtures::BinaryWriter row;
    row.U16(5).I16(-3).U8(9).I16(0).I16(2).U8(1).U8(2);
    std::vector<uint8_t> out(5);
    EXPECT_EQ(TextureFile::DecodeRow(row.Data(), out), 5u);
    EXPECT_EQ(out, (std::vector<uint8_t>{9, 9, 9, 1, 2}));

    // The row announces 5 pixels, so a buffer of 4 must cause an exception, not a shortened row or
    // a write past its end.
    std::vector<uint8_t> small(4);
    EXPECT_THROW(TextureFile::DecodeRow(row.Data(), small), std::runtime_error);
    // Six bytes hold the total, the run count, the run value and just half of the next count, so
    // the input stops in the middle of a number.
    const std::vector<uint8_t> cut(row.Data().begin(), row.Data().begin() + 6);
    EXPECT_THROW(TextureFile::DecodeRow(cut, out), std::runtime_error);
}

TEST_F(TextureFileTest, ArchivePaletteLoadsFromTheSameFolder)
{
    fixtures::WriteFile(dir / "ART_PAL.COL", fixtures::PaletteFileWriter::Grayscale().BuildCol());
    TextureFileWriter writer;
    // Pixel values 7 and 8 are looked up in a grayscale palette, so each index appears directly as
    // its grey level.
    writer.records = {Layout(Form::RawRows, 2, 1, {{7, 8}})};
    TextureFile file(Write("TEXTURE.010", writer), FileUsage::UseMemory, true);
    EXPECT_EQ(file.GetColor32(0, 0, -1)[1], Color32(8, 8, 8, 255));

    // The palette-path constructor overrides the archive palette.
    fixtures::PaletteFileWriter custom;
    // All 256 entries are the same colour, so whichever pixel is looked up shows which palette was
    // used.
    custom.entries.assign(256, {1, 2, 3});
    fixtures::WriteFile(dir / "OTHER.PAL", custom.BuildPal());
    TextureFile overridden((dir / "TEXTURE.010").string(), FileUsage::UseMemory, (dir / "OTHER.PAL").string(), true);
    EXPECT_EQ(overridden.GetColor32(0, 0, -1)[0], Color32(1, 2, 3, 255));

    // A shared palette receives the archive palette.
    auto shared = std::make_shared<KMPalette>();
    // The caller's own palette object is filled in, so everyone else who holds it sees the new
    // colours too.
    TextureFile sharing((dir / "TEXTURE.010").string(), FileUsage::UseDisk, shared, true);
    EXPECT_EQ(shared->Get(200), KMColor(200, 200, 200, 255));
    EXPECT_EQ(sharing.GetKMBitmap(0, 0)->Data, (std::vector<uint8_t>{7, 8}));
}

// No palette file is written to the folder. Loading still succeeds and the palette keeps its
// initial colour, so any pixel value gives opaque red.
TEST_F(TextureFileTest, MissingArchivePaletteLeavesRed)
{
    TextureFileWriter writer;
    writer.records = {Layout(Form::RawRows, 1, 1, {{7}})};
    TextureFile file(Write("TEXTURE.011", writer), FileUsage::UseMemory, true);
    EXPECT_EQ(file.GetColor32(0, 0, -1)[0], Color32(255, 0, 0, 255));
}

TEST_F(TextureFileTest, NamesAndRefusals)
{
    TextureFileWriter writer;
    writer.records = {Layout(Form::RawRows, 1, 1, {{7}})};
    const auto bytes = writer.Build();
    // Both files contain a valid archive that would load under an ordinary TEXTURE name, so the
    // refusals come from the names alone.
    fixtures::WriteFile(dir / "TEXTURE.215", bytes);
    fixtures::WriteFile(dir / "WALLS.042", bytes);

    fixtures::LogCapture log;
    TextureFile file;
    EXPECT_FALSE(file.Load((dir / "TEXTURE.215").string(), FileUsage::UseMemory, true));
    EXPECT_TRUE(log.Contains(LogType::Warning, "TEXTURE.215 is unsupported."));
    EXPECT_FALSE(file.Load((dir / "WALLS.042").string(), FileUsage::UseMemory, true));
    EXPECT_FALSE(file.Load((dir / "TEXTURE.099").string(), FileUsage::UseMemory, true));

    // Numbers are padded to three digits, but longer ones are kept whole.
    EXPECT_EQ(TextureFile::IndexToFileName(5), "TEXTURE.005");
    EXPECT_EQ(TextureFile::IndexToFileName(1234), "TEXTURE.1234");
    // The list of unsupported names is matched with regard to case, so the lower-case spelling of
    // the same name passes.
    EXPECT_FALSE(TextureFile::IsFilenameSupported("TEXTURE.436"));
    EXPECT_TRUE(TextureFile::IsFilenameSupported("texture.436"));
    EXPECT_TRUE(TextureFile::IsSpectralArchive(273));
    EXPECT_FALSE(TextureFile::IsSpectralArchive(274));
}

// Each case damages one spot of a valid archive. The loads flag records when the damage is
// noticed: during Load for the directory, or at the first GetKMBitmap for the row data.
TEST_F(TextureFileTest, BadTablesAreClearErrors)
{
    TextureFileWriter writer;
    writer.records = {Layout(Form::RowRle, 4, 4, {Pattern(4, 4, 3)})};
    auto good = writer.Build();

    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        bool loads;
    };
    std::vector<Case> cases;
    // The cut falls two bytes into the record position that starts at offset 28.
    cases.push_back({"truncated directory", std::vector<uint8_t>(good.begin(), good.begin() + 30), false});
    auto farRecord = good;
    farRecord[28] = 0xFF; // record position high byte: far beyond the end
    farRecord[29] = 0x7F;
    cases.push_back({"record outside", farRecord, false});
    auto negativeCount = good;
    // The count is little-endian, so a high byte of 0x80 turns 1 into 0x8001, which is -32767 as a
    // signed 16-bit number.
    negativeCount[1] = 0x80;
    cases.push_back({"negative count", negativeCount, false});
    auto farRows = good;
    // The record's start is read from the directory so that the patches below follow the writer's
    // layout instead of a fixed offset.
    const size_t record = good[28] | (good[29] << 8);
    farRows[record + 14] = 0xF0; // DataOffset far beyond the end
    farRows[record + 15] = 0xFF;
    cases.push_back({"row table outside", farRows, true});
    auto badRow = good;
    badRow[record + 28] = 0x00; // first row offset -32768
    badRow[record + 29] = 0x80;
    cases.push_back({"row outside", badRow, true});

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        fixtures::WriteFile(dir / "TEXTURE.050", c.bytes);
        fixtures::LogCapture log;
        // A new reader for each case, so nothing from the previous load can hide a failure; the
        // file itself is overwritten.
        TextureFile file;
        EXPECT_EQ(file.Load((dir / "TEXTURE.050").string(), FileUsage::UseMemory, true), c.loads);
        if (!c.loads)
            EXPECT_TRUE(log.Contains(LogType::Error, ""));
        else
            EXPECT_THROW(file.GetKMBitmap(0, 0), std::runtime_error);
    }
}

} // namespace
} // namespace km
