/*
 * Plays small FLC animations assembled by FlcWriter and compares the reader's frame buffer with
 * colours worked out independently. Load already decodes the first frame, and each BufferNextFrame
 * call then applies the next one on top of the existing picture. The last frame of a normal file
 * is a ring frame that leads back to the first picture. Other tests feed hand-written chunks, to
 * pin down the packet encodings, or damaged ones, to check that playback stops with a logged
 * error.
 */
#include "classic_data/media/FlcFile.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "fixtures/media/FlcWriter.h"

#include <gtest/gtest.h>

namespace km {
namespace {

using fixtures::FlcWriter;
using fixtures::LogCapture;
using fixtures::TempDir;
using Chunks = std::vector<std::vector<uint8_t>>;

// Palette entry i is (i, 255 - i, 7) in 8-bit components.
std::vector<uint8_t> RampRgb()
{
    std::vector<uint8_t> rgb;
    for (int i = 0; i < 256; ++i)
        rgb.insert(rgb.end(), {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 7});
    return rgb;
}

KMColor Ramp(uint8_t i)
{
    return KMColor(i, static_cast<uint8_t>(255 - i), 7, 255);
}

// Equal values come in groups of seven pixels, which gives the encoders runs that cross row ends.
// Seed 0 starts at 0 and seed 1 at 31, so successive pictures differ everywhere in these small
// sizes.
std::vector<uint8_t> Picture(int width, int height, int seed)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>((i / 7 + seed * 31) % 200);
    return pixels;
}

// The colours a picture (top row first) should give in the frame buffer (bottom row first).
std::vector<KMColor> Expected(const std::vector<uint8_t>& pixels, int width, int height)
{
    std::vector<KMColor> colours(pixels.size());
    // Rows are turned upside down: with height 4, picture row 0 goes to buffer row 3.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            colours[static_cast<size_t>(height - 1 - y) * width + x] = Ramp(pixels[static_cast<size_t>(y) * width + x]);
    return colours;
}

// Saves each animation to the test's own temporary folder, because FlcFile loads by path.
class FlcFileTest : public ::testing::Test
{
protected:
    std::string Save(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        const auto path = dir / name;
        fixtures::WriteFile(path, bytes);
        return path.string();
    }

    TempDir dir;
};

TEST_F(FlcFileTest, FramesPlayThroughTheRingFrameAndWrapToFrame1)
{
    const int w = 8, h = 4;
    const auto p0 = Picture(w, h, 0), p1 = Picture(w, h, 1), p2 = Picture(w, h, 2);
    FlcWriter flc(w, h);
    flc.Delay(66);
    // The first frame must be complete, with a palette and every pixel, because the delta frames
    // that follow store only differences from the picture before them.
    flc.Frame({FlcWriter::Palette(FlcWriter::kColor256, 0, RampRgb()), FlcWriter::ByteRun(p0, w, h)});
    flc.Frame({FlcWriter::DeltaFlc(p0, p1, w, h)});
    flc.Frame({FlcWriter::DeltaFli(p1, p2, w, h)});
    flc.Frame({FlcWriter::DeltaFlc(p2, p0, w, h)}); // ring frame back to the first picture

    FlcFile file;
    ASSERT_TRUE(file.Load(Save("ANIM.FLC", flc.Build())));
    // Four frames were written, but the header counts only the pictures to show. The frame table
    // also includes the ring frame, so it has one entry more.
    EXPECT_EQ(file.Header().NumOfFrames, 3);
    EXPECT_EQ(file.FrameHeaders().size(), 4u);
    // The file stores 66 milliseconds and FrameDelay gives seconds.
    EXPECT_FLOAT_EQ(file.FrameDelay(), 0.066f);
    EXPECT_EQ(file.ColorCount(), 256);
    // Load has already drawn table entry 0, so the current frame is the next entry to play.
    EXPECT_EQ(file.CurrentFrame(), 1);
    EXPECT_EQ(file.FrameBuffer(), Expected(p0, w, h));

    ASSERT_TRUE(file.BufferNextFrame(-1));
    EXPECT_EQ(file.FrameBuffer(), Expected(p1, w, h));
    ASSERT_TRUE(file.BufferNextFrame(-1));
    EXPECT_EQ(file.FrameBuffer(), Expected(p2, w, h));
    // This call plays the ring frame, which shows the first picture again. Playback must then go
    // on with entry 1; returning to entry 0 would show that picture twice.
    ASSERT_TRUE(file.BufferNextFrame(-1));
    EXPECT_EQ(file.FrameBuffer(), Expected(p0, w, h));
    EXPECT_EQ(file.CurrentFrame(), 1);
    ASSERT_TRUE(file.BufferNextFrame(-1));
    EXPECT_EQ(file.FrameBuffer(), Expected(p1, w, h));
    EXPECT_EQ(file.CurrentFrame(), 2);
}

TEST_F(FlcFileTest, FirstFrameOffsetForFlcOnly)
{
    const auto p0 = Picture(4, 2, 3);
    auto build = [&](uint16_t id) {
        FlcWriter flc(4, 2, id);
        // The header takes 128 bytes, so 872 filler bytes move the first frame to offset 1000.
        flc.Prefix(std::vector<uint8_t>(1000 - 128, 0xEE));
        flc.Frame({FlcWriter::Palette(FlcWriter::kColor256, 0, RampRgb()), FlcWriter::ByteRun(p0, 4, 2)});
        return flc.Build();
    };
    FlcFile flc;
    ASSERT_TRUE(flc.Load(Save("A.FLC", build(0xAF12))));
    EXPECT_EQ(flc.Header().Frame1Offset, 1000);
    EXPECT_EQ(flc.FrameHeaders()[0].posInFile, 1000);
    EXPECT_EQ(flc.FrameBuffer(), Expected(p0, 4, 2));

    // An FLI file's frames start right after the header: here the prefix bytes
    // are read as a frame header of an invalid type.
    LogCapture log;
    FlcFile fli;
    // Load fails because it decodes the first frame itself. The same bytes load under the other
    // id, so the id alone decides whether the stored frame offset is used.
    EXPECT_FALSE(fli.Load(Save("A.CEL", build(0xAF11))));
    EXPECT_TRUE(log.Contains(LogType::Error, "Invalid frame header type: "));
    EXPECT_TRUE(log.Contains(LogType::Error, "Invalid frame found, cannot play"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "Incompatible format, cannot read"));
    EXPECT_FALSE(fli.ReadyToPlay());
}

// Each case loads a 2 x 1 file containing just one palette chunk and looks at one entry. The skip
// cases check both sides of the boundary: entries 16 and 17 are set, while 15 keeps its default.
TEST_F(FlcFileTest, PaletteChunks)
{
    struct Case
    {
        const char* label;
        std::vector<uint8_t> chunk;
        bool transparency;
        int index;
        KMColor expected;
    };
    const Case cases[] = {
        {"6-bit", FlcWriter::Palette(FlcWriter::kColor64, 0, {63, 0, 0}), false, 0, KMColor(252, 0, 0, 255)},
        {"6-bit transparent", FlcWriter::Palette(FlcWriter::kColor64, 0, {63, 0, 0}), true, 0, KMColor(0, 0, 0, 0)},
        {"skip 16, entry 16", FlcWriter::Palette(FlcWriter::kColor256, 16, {1, 2, 3, 4, 5, 6}), false, 16,
         KMColor(1, 2, 3, 255)},
        {"skip 16, entry 17", FlcWriter::Palette(FlcWriter::kColor256, 16, {1, 2, 3, 4, 5, 6}), false, 17,
         KMColor(4, 5, 6, 255)},
        {"skip 16, entry 15 untouched", FlcWriter::Palette(FlcWriter::kColor256, 16, {1, 2, 3}), false, 15,
         KMColor()},
        {"count 0 means 256", FlcWriter::Palette(FlcWriter::kColor256, 0, RampRgb()), false, 255, Ramp(255)},
    };
    for (const auto& c : cases)
    {
        FlcWriter writer(2, 1);
        writer.Frame({c.chunk});
        FlcFile file;
        // Both settings must come before Load, which converts the palette chunk. The red value 252
        // matches the scaled 63 * 4, and it has an effect only when transparency is on.
        file.SetTransparency(c.transparency);
        file.SetTransparentRed(252);
        // The pointer difference is the case's index, which gives every case its own file name.
        ASSERT_TRUE(file.Load(Save(std::string("P") + std::to_string(&c - cases) + ".FLC", writer.Build())))
            << c.label;
        EXPECT_EQ(file.Palette()[c.index], c.expected) << c.label;
    }
}

TEST_F(FlcFileTest, ByteRunAndDeltaLines)
{
    // One 5-pixel line: a run of three 7s, then the literals 1 and 2.
    fixtures::BinaryWriter run;
    // The leading 0 is the line's packet count, although two packets follow, so the reader must go
    // by the width instead. A positive count repeats the next byte; 0xFE is -2 and copies two
    // bytes: 3 + 2 = 5 pixels.
    run.U8(0).U8(3).U8(7).U8(0xFE).U8(1).U8(2);
    FlcWriter writer(5, 1);
    writer.Frame({FlcWriter::Palette(FlcWriter::kColor256, 0, RampRgb()), FlcWriter::Chunk(FlcWriter::kByteRun, run.Data())});
    FlcFile file;
    ASSERT_TRUE(file.Load(Save("RUN.FLC", writer.Build())));
    EXPECT_EQ(file.FrameBuffer(), (std::vector<KMColor>{Ramp(7), Ramp(7), Ramp(7), Ramp(1), Ramp(2)}));

    // Pixel (0, 0) lands in the first entry of the last row; a byte delta at
    // y0 = 10, k = 2 changes lines 10 and 11 only.
    const int w = 4, h = 16;
    const std::vector<uint8_t> blank(w * h, 0);
    auto next = blank;
    next[0] = 9;
    auto changed = next;
    // Two whole lines in the middle change, so a delta that starts at the wrong line or runs on
    // too far differs from the expected picture.
    for (int x = 0; x < w; ++x)
        changed[10 * w + x] = changed[11 * w + x] = 5;
    FlcWriter tall(w, h);
    tall.Frame({FlcWriter::Palette(FlcWriter::kColor256, 0, RampRgb()), FlcWriter::ByteRun(next, w, h)});
    tall.Frame({FlcWriter::DeltaFli(next, changed, w, h)});
    ASSERT_TRUE(file.Load(Save("TALL.FLC", tall.Build())));
    // With h = 16 and w = 4 the last row starts at entry 60.
    EXPECT_EQ(file.FrameBuffer()[(h - 1) * w], Ramp(9));
    EXPECT_EQ(file.FrameBuffer()[0], Ramp(0));
    ASSERT_TRUE(file.BufferNextFrame(1));
    EXPECT_EQ(file.FrameBuffer(), Expected(changed, w, h));
}

TEST_F(FlcFileTest, WordDeltaOpcodes)
{
    // Skip 2 lines, set line 2's last pixel, one packet of one replicated pair.
    fixtures::BinaryWriter delta;
    // In order: one line is coded, -2 skips two lines, the word with the high bit sets the last
    // pixel to 0x21, and one packet follows. That packet skips no columns and repeats the pair 3,
    // 4 once. The line skip does not count as the coded line.
    delta.U16(1).I16(-2).U16(0x8000 | 0x21).I16(1).U8(0).I8(-1).U8(3).U8(4);
    FlcWriter writer(4, 3);
    writer.Frame({FlcWriter::Palette(FlcWriter::kColor256, 0, RampRgb()), FlcWriter::Chunk(FlcWriter::kDeltaFlc, delta.Data())});
    FlcFile file;
    ASSERT_TRUE(file.Load(Save("W.FLC", writer.Build())));
    // Line 2 is the first row of the buffer.
    EXPECT_EQ(file.FrameBuffer()[0], Ramp(3));
    EXPECT_EQ(file.FrameBuffer()[1], Ramp(4));
    // No full picture was drawn first, so a pixel that the delta leaves out still has the default
    // colour, not palette entry 0.
    EXPECT_EQ(file.FrameBuffer()[2], KMColor()); // untouched
    EXPECT_EQ(file.FrameBuffer()[3], Ramp(0x21));
}

TEST_F(FlcFileTest, SkippedChunkTypes)
{
    const auto p0 = Picture(4, 2, 1);
    Chunks chunks{FlcWriter::Palette(FlcWriter::kColor256, 0, RampRgb())};
    // Each listed type gets five arbitrary bytes that must not be interpreted. The picture chunk
    // comes last, so it decodes only if all of these were stepped over by exactly their length.
    for (const int16_t type : {3, 13, 16, 18, 25, 26, 27, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, -3600,
                               -3590, 0})
        chunks.push_back(FlcWriter::Chunk(type, {1, 2, 3, 4, 5}));
    chunks.push_back(FlcWriter::ByteRun(p0, 4, 2));
    FlcWriter writer(4, 2);
    // A prefix chunk between the header and the first frame must be passed over as well.
    writer.Prefix(FlcWriter::Chunk(FlcWriter::kPrefixType, {0, 0}));
    writer.Frame(chunks);
    FlcFile file;
    ASSERT_TRUE(file.Load(Save("SKIP.FLC", writer.Build())));
    EXPECT_EQ(file.FrameBuffer(), Expected(p0, 4, 2));
}

// The first frame is valid, so Load succeeds and the failure happens in the second. A broken frame
// must turn ReadyToPlay off and leave the current frame alone; a further call only logs that
// playback has stopped.
TEST_F(FlcFileTest, BrokenFramesEndPlaybackOnce)
{
    struct Case
    {
        const char* label;
        std::vector<uint8_t> chunk;
        const char* message;
    };
    fixtures::BinaryWriter wide;
    // A run of 9 pixels in a picture 4 pixels wide.
    wide.U8(0).U8(9).U8(1);
    // The last case announces one packet of 10 colours, which needs 30 bytes, but the chunk ends
    // right after the count.
    const Case cases[] = {
        {"unknown chunk type", FlcWriter::Chunk(14, {}), "Invalid chunk type: 14"},
        {"skip past the file size", FlcWriter::Chunk(13, std::vector<uint8_t>(4)), "tried to skip past the end"},
        {"run past the width", FlcWriter::Chunk(FlcWriter::kByteRun, wide.Data()), "past the picture's width"},
        {"chunk cut short", FlcWriter::Chunk(FlcWriter::kColor256, {1, 0, 0, 10}), "beyond the end"},
    };
    const auto p0 = Picture(4, 1, 0);
    for (const auto& c : cases)
    {
        FlcWriter writer(4, 1);
        writer.Frame({FlcWriter::Palette(FlcWriter::kColor256, 0, RampRgb()), FlcWriter::ByteRun(p0, 4, 1)});
        writer.Frame({c.chunk});
        auto bytes = writer.Build();
        if (std::string(c.label) == "skip past the file size")
        {
            // FileSize two bytes short of the chunk's end.
            const uint32_t size = static_cast<uint32_t>(bytes.size() - 2);
            // The file size is the first header field, stored little-endian. Only the number is
            // lowered; the bytes themselves remain, so the check must use the header's size.
            for (int i = 0; i < 4; ++i)
                bytes[i] = static_cast<uint8_t>(size >> (8 * i));
        }
        FlcFile file;
        ASSERT_TRUE(file.Load(Save(std::string("B") + std::to_string(&c - cases) + ".FLC", bytes))) << c.label;
        // Capturing starts after Load, so the messages found belong to playback only.
        LogCapture log;
        EXPECT_FALSE(file.BufferNextFrame(-1)) << c.label;
        EXPECT_TRUE(log.Contains(LogType::Error, c.message)) << c.label;
        EXPECT_FALSE(file.ReadyToPlay()) << c.label;
        EXPECT_EQ(file.CurrentFrame(), 1) << c.label;
        log.Clear();
        EXPECT_FALSE(file.BufferNextFrame(-1));
        EXPECT_TRUE(log.Contains(LogType::Log, "PlayNextFrame() found readyToPlay false; stopping"));
        EXPECT_FALSE(log.Contains(LogType::Error, c.message)) << c.label << ": not retried";
    }
}

TEST_F(FlcFileTest, NewFileStartsAtFrameZero)
{
    const auto p0 = Picture(4, 2, 0), p1 = Picture(4, 2, 1);
    FlcWriter longer(4, 2);
    // Seven frames make six pictures and a ring frame, long enough to reach a position that the
    // shorter file does not have.
    longer.Frame({FlcWriter::Palette(FlcWriter::kColor256, 0, RampRgb()), FlcWriter::ByteRun(p0, 4, 2)});
    for (int i = 0; i < 6; ++i)
        longer.Frame({FlcWriter::ByteRun(i % 2 ? p0 : p1, 4, 2)});
    FlcWriter shorter(4, 2);
    shorter.Frame({FlcWriter::Palette(FlcWriter::kColor256, 0, RampRgb()), FlcWriter::ByteRun(p1, 4, 2)});
    shorter.Frame({FlcWriter::ByteRun(p1, 4, 2)});

    FlcFile file;
    const auto longPath = Save("LONG.FLC", longer.Build());
    ASSERT_TRUE(file.Load(longPath));
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(file.BufferNextFrame(-1));
    EXPECT_EQ(file.CurrentFrame(), 5);
    // Loading the same path again changes nothing.
    ASSERT_TRUE(file.Load(longPath));
    EXPECT_EQ(file.CurrentFrame(), 5);

    // Position 5 from the long file would lie outside the new table of two entries, so loading
    // another path has to reset it.
    ASSERT_TRUE(file.Load(Save("SHORT.FLC", shorter.Build())));
    EXPECT_EQ(file.Header().NumOfFrames, 1);
    EXPECT_EQ(file.CurrentFrame(), 1);
    EXPECT_EQ(file.FrameBuffer(), Expected(p1, 4, 2));
    // A frame number set from outside the table plays the first frame.
    file.SetCurrentFrame(40);
    EXPECT_TRUE(file.BufferNextFrame(-1));
    EXPECT_EQ(file.CurrentFrame(), 1);
}

TEST_F(FlcFileTest, LastPixelOpcodeWithoutColumnsIsBadData)
{
    fixtures::BinaryWriter delta;
    // One coded line whose opcode sets the last pixel to 5. With width 0 that column would be -1,
    // so the reader must report an error before writing.
    delta.U16(1).U16(0x8005).I16(0);
    FlcWriter writer(0, 2);
    writer.Frame({FlcWriter::Chunk(FlcWriter::kDeltaFlc, delta.Data())});
    LogCapture log;
    FlcFile file;
    EXPECT_FALSE(file.Load(Save("EMPTY.FLC", writer.Build())));
    EXPECT_TRUE(log.Contains(LogType::Error, "without columns"));
}

TEST_F(FlcFileTest, RefusedFiles)
{
    FlcFile file;
    // The content is a valid animation header; the extension alone causes the refusal.
    EXPECT_FALSE(file.Load(Save("A.GIF", FlcWriter(2, 2).Build())));
    EXPECT_FALSE(file.Load((dir / "MISSING.FLC").string()));
    // 100 bytes are fewer than the 128 of the header.
    EXPECT_FALSE(file.Load(Save("SHORT.FLC", std::vector<uint8_t>(100, 0))));
    // 30000 * 30000 is 900 million pixels; the size must be refused even though the file itself is
    // tiny.
    FlcWriter huge(30000, 30000);
    huge.Frame({});
    EXPECT_FALSE(file.Load(Save("HUGE.FLC", huge.Build())));
    EXPECT_FALSE(file.ReadyToPlay());
}

} // namespace
} // namespace km
