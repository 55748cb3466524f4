/*
 * Builds VID movies block by block, opens them and steps through them with ReadNextBlock, checking
 * the frame buffer, audio buffer, delay and block counter after each step. Frames build on the
 * pixels left by earlier ones, so blocks have to be read in order. Problems are reported in two
 * ways: Open returns false for a missing file and throws for a malformed one, while a bad block
 * met during playback is logged and ends the movie.
 */
#include "classic_data/media/VidFile.h"
#include "fixtures/BinaryWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "fixtures/media/VidWriter.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace km {
namespace {

using Block = VidFile::VidBlockTypes;
using fixtures::LogCapture;
using fixtures::TempDir;
using fixtures::VidWriter;

// Palette entry i is (i & 63, 0, 0) in 6-bit components, so index i shows red (i & 63) * 4.
std::vector<uint8_t> RedPalette()
{
    // 256 entries of three bytes each; only the red byte at 3 * i is filled. Indexes 64 apart show
    // the same colour, so the frame tests use pixel values below 64 to tell them apart.
    std::vector<uint8_t> rgb(768, 0);
    for (int i = 0; i < 256; ++i)
        rgb[3 * i] = static_cast<uint8_t>(i & 63);
    return rgb;
}

KMColor Red(uint8_t index)
{
    // Index 5 gives 20 and index 63 gives 252, so the product always fits in a byte.
    return KMColor(static_cast<uint8_t>((index & 63) * 4), 0, 0, 255);
}

// Turns palette indexes into the colours the frame buffer should hold; this matches only a movie
// written with RedPalette.
std::vector<KMColor> Colours(const std::vector<uint8_t>& pixels)
{
    std::vector<KMColor> colours;
    for (const uint8_t p : pixels)
        colours.push_back(Red(p));
    return colours;
}

class VidFileTest : public ::testing::Test
{
protected:
    VidFile Open(const VidWriter& writer)
    {
        const auto path = (dir / "ANIM0001.VID").string();
        fixtures::WriteFile(path, writer.Build());
        VidFile vid;
        // EXPECT rather than ASSERT, because a fatal gtest assertion can only be used in a
        // function that returns void.
        EXPECT_TRUE(vid.Open(path));
        return vid;
    }

    TempDir dir;
};

TEST_F(VidFileTest, HeaderAndSixBitPalette)
{
    std::vector<uint8_t> rgb(768, 0);
    // Bytes 0 and 3 are the red components of entries 0 and 1. The largest 6-bit value, 63,
    // becomes 63 x 4 = 252.
    rgb[0] = 63;
    rgb[3] = 64;
    VidWriter writer(320, 200, 12);
    writer.Palette(rgb);
    VidFile vid = Open(writer);
    EXPECT_EQ(vid.FrameWidth(), 320);
    EXPECT_EQ(vid.FrameHeight(), 200);
    EXPECT_EQ(vid.FrameCount(), 12);
    EXPECT_EQ(vid.SampleRate(), 11025);
    // The buffer has its full 320 x 200 size once the file is open, before any frame is read.
    EXPECT_EQ(vid.FrameBuffer().size(), 64000u);
    EXPECT_FALSE(vid.EndOfFile());
    EXPECT_EQ(vid.Palette()[0], KMColor(252, 0, 0, 255));
    EXPECT_EQ(vid.Palette()[1], KMColor(0, 0, 0, 255)); // 64 x 4 keeps its low 8 bits
}

TEST_F(VidFileTest, FullAndPartialFramesKeepEarlierPixels)
{
    VidWriter writer(7, 1, 3);
    writer.Palette(RedPalette());
    // Delay 0x0010 = 16, then 0x83 repeats the value 5 three times, 0x02 copies the two values 7
    // and 9, and 0x00 ends the frame. Only five of the seven pixels are written.
    writer.Block(3, {0x10, 0x00, 0x83, 5, 0x02, 7, 9, 0x00});
    // In a partial frame the high bit means skip, not repeat: 0x85 passes over five pixels, 0x01
    // copies one value, so pixel 5 becomes 4.
    writer.Block(1, {0x00, 0x00, 0x85, 0x01, 4, 0x00});
    writer.EndOfFile();
    VidFile vid = Open(writer);

    vid.ReadNextBlock();
    EXPECT_EQ(vid.LastBlockType(), Block::Video_StartFrame);
    EXPECT_EQ(vid.LastDelay(), 16);
    EXPECT_EQ(vid.FrameBuffer(), (std::vector<KMColor>{Red(5), Red(5), Red(5), Red(7), Red(9), KMColor(), KMColor()}));

    vid.ReadNextBlock();
    EXPECT_EQ(vid.LastBlockType(), Block::Video_IncrementalFrame);
    EXPECT_EQ(vid.FrameBuffer(), (std::vector<KMColor>{Red(5), Red(5), Red(5), Red(7), Red(9), Red(4), KMColor()}));
    EXPECT_EQ(vid.CurrentBlock(), 2);

    LogCapture log;
    vid.ReadNextBlock();
    EXPECT_TRUE(vid.EndOfFile());
    EXPECT_TRUE(log.Contains(LogType::Log, "End of VID file reached"));
    vid.ReadNextBlock(); // nothing more happens
    // The end block counted as the third; reading on after it leaves the counter alone.
    EXPECT_EQ(vid.CurrentBlock(), 3);
}

TEST_F(VidFileTest, EncodedFramesRoundTrip)
{
    const int w = 320, h = 8;
    std::vector<uint8_t> first(w * h), second;
    // Runs of five pixels, 64 runs to a row of 320, so each row goes through the values 0 to 63
    // once.
    for (size_t i = 0; i < first.size(); ++i)
        first[i] = static_cast<uint8_t>((i / 5) % 64);
    second = first;
    // 190 changed pixels in row 2, more than the 127 that the seven count bits of one code byte
    // can cover.
    for (int x = 10; x < 200; ++x)
        second[2 * w + x] = 60;
    auto third = second;
    // Only the very last pixel changes, from 63 to 1, so the partial frame has to skip 2559 pixels
    // to reach it.
    third[w * h - 1] = 1;
    VidWriter writer(w, h, 3);
    writer.Palette(RedPalette());
    // The second and third blocks hold only changes against the frame before, so each expected
    // buffer depends on the earlier blocks having been decoded.
    writer.StartFrame(1, first).RowOffsetFrame(1, 2, first, second).IncrementalFrame(1, second, third);
    VidFile vid = Open(writer);
    vid.ReadNextBlock();
    EXPECT_EQ(vid.FrameBuffer(), Colours(first));
    vid.ReadNextBlock();
    EXPECT_EQ(vid.LastBlockType(), Block::Video_IncrementalRowOffsetFrame);
    EXPECT_EQ(vid.FrameBuffer(), Colours(second));
    vid.ReadNextBlock();
    EXPECT_EQ(vid.FrameBuffer(), Colours(third));
}

TEST_F(VidFileTest, RowOffsetStartsAtRowTimesWidth)
{
    VidWriter writer(320, 3, 1);
    writer.Palette(RedPalette());
    // After the delay comes the row as a 16-bit value, 2, then one copied pixel of value 9 and the
    // closing zero. Row 2 x 320 puts it at pixel 640.
    writer.Block(4, {0, 0, 2, 0, 1, 9, 0});
    VidFile vid = Open(writer);
    vid.ReadNextBlock();
    EXPECT_EQ(vid.FrameBuffer()[640], Red(9));
    EXPECT_EQ(vid.FrameBuffer()[639], KMColor());
}

TEST_F(VidFileTest, AudioBlocksSetTheFrameDelay)
{
    VidWriter writer(2, 2, 1);
    writer.NullBlock();
    // The run of four fills the 2 x 2 frame and no closing zero follows: decoding must stop when
    // the frame is full, or the audio block after it would be read from the wrong place.
    writer.Block(3, {0, 0, 0x84, 1});
    writer.AudioStart(std::vector<uint8_t>(2205, 128));
    writer.AudioIncremental(std::vector<uint8_t>(100, 1));
    writer.PaletteBlock();
    writer.EndOfFile();
    VidFile vid = Open(writer);

    vid.ReadNextBlock();
    EXPECT_EQ(vid.LastBlockType(), Block::Null);
    EXPECT_EQ(vid.CurrentBlock(), 0); // a null block does not count
    vid.ReadNextBlock();
    EXPECT_FLOAT_EQ(static_cast<float>(vid.FrameDelay()), VidFile::minFrameDelay); // no audio yet
    vid.ReadNextBlock();
    EXPECT_EQ(vid.AudioBuffer().size(), 2205u);
    // 2205 samples at 11025 per second last 0.2 seconds.
    EXPECT_NEAR(vid.FrameDelay(), 0.2, 1e-9);
    vid.ReadNextBlock();
    EXPECT_EQ(vid.LastBlockType(), Block::Audio_IncrementalFrame);
    EXPECT_EQ(vid.AudioBuffer(), std::vector<uint8_t>(100, 1));
    // A hundred samples last only about 0.009 seconds, yet the delay stays well above that.
    EXPECT_FLOAT_EQ(static_cast<float>(vid.FrameDelay()), 0.06712018f);
    // The palette block is passed over: the next block, 769 bytes on, ends the file.
    vid.ReadNextBlock();
    EXPECT_EQ(vid.LastBlockType(), Block::Palette);
    EXPECT_EQ(vid.Palette()[4], KMColor(4, 4, 4, 255)); // the first palette stays
    vid.ReadNextBlock();
    EXPECT_TRUE(vid.EndOfFile());
    // Video, two audio blocks, palette and end block make five; the null block is left out.
    EXPECT_EQ(vid.CurrentBlock(), 5);
}

TEST_F(VidFileTest, BadBlocksEndTheMovie)
{
    struct Case
    {
        const char* label;
        uint8_t type;
        std::vector<uint8_t> data;
        const char* message;
    };
    // The run code 0x89 asks for nine pixels where the frame has four, and the block cut short
    // announces 10 bytes but holds one.
    const Case cases[] = {
        {"unknown type", 77, {}, "VidFile: Invalid/Unknown block type encountered."},
        {"playback rate", 124, {0, 0, 100, 2, 0, 5, 6}, "VidFile: Unknown PlaybackRate encountered."},
        {"run past the frame", 3, {0, 0, 0x89, 1}, "past the end of the frame"},
        {"cut short", 125, {10, 0, 1}, "Unable to read beyond the end of the stream."},
    };
    for (const auto& c : cases)
    {
        VidWriter writer(2, 2, 1);
        writer.Block(c.type, c.data);
        VidFile vid = Open(writer);
        // Created after Open, so that it catches the messages of the block read alone.
        LogCapture log;
        vid.ReadNextBlock();
        EXPECT_TRUE(log.Contains(LogType::Error, c.message)) << c.label;
        EXPECT_TRUE(vid.EndOfFile()) << c.label;
        // A block that fails is not counted.
        EXPECT_EQ(vid.CurrentBlock(), 0) << c.label;
        if (c.type == 124)
        {
            EXPECT_EQ(vid.AudioBuffer(), (std::vector<uint8_t>{5, 6})) << "samples are taken before the rate check";
        }
    }

    // A stream that stops without its end block ends the movie too.
    VidFile vid = Open(VidWriter(2, 2, 1));
    vid.ReadNextBlock();
    EXPECT_TRUE(vid.EndOfFile());
}

TEST_F(VidFileTest, OpenFailures)
{
    VidFile vid;
    // A missing file is an ordinary failure and must not throw.
    EXPECT_FALSE(vid.Open((dir / "NONE.VID").string()));
    EXPECT_TRUE(vid.EndOfFile());

    auto bytes = VidWriter(2, 2, 1).Build();
    bytes[0] = 'X';
    fixtures::WriteFile(dir / "BAD.VID", bytes);
    // The inner catch checks the message, then rethrows so that EXPECT_THROW still sees the
    // exception type.
    EXPECT_THROW(
        {
            try
            {
                vid.Open((dir / "BAD.VID").string());
            }
            catch (const std::runtime_error& e)
            {
                EXPECT_STREQ(e.what(), "VidFile: Invalid VID header encountered.");
                throw;
            }
        },
        std::runtime_error);

    // With the signature mended the header passes again. Byte 15 is where the palette block's type
    // stands, so the palette check is the one that fails.
    bytes[0] = 'V';
    bytes[15] = 3;
    fixtures::WriteFile(dir / "NOPAL.VID", bytes);
    try
    {
        vid.Open((dir / "NOPAL.VID").string());
        FAIL();
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "VidFile: Palette block not encountered after header.");
    }
    EXPECT_TRUE(vid.EndOfFile());

    // Ten bytes end before the block type at byte 15, so reading runs out inside the header.
    bytes.resize(10);
    fixtures::WriteFile(dir / "CUT.VID", bytes);
    EXPECT_THROW(vid.Open((dir / "CUT.VID").string()), std::runtime_error);
}

} // namespace
} // namespace km
