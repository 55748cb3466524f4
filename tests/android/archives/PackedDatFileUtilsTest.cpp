/*
 * Checks the unpacking of PACKED.DAT at two levels: single compressed streams through PKStream,
 * and whole containers through UnpackFile. Input is built by the fixture writers or given as
 * bytes, stored in a temporary folder and read back from there. The container tests then look at
 * the files, progress values and log lines that come out. Damaged input is made by changing or
 * cutting a container that was good, so that each case differs from it in one place.
 */
#include "android/archives/PackedDatFileUtils.h"

#include "fixtures/BinaryWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "fixtures/archives/ImplodeWriter.h"
#include "fixtures/archives/PackedDatWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace km {
namespace {

namespace fs = std::filesystem;
using fixtures::ImplodeWriter;
using fixtures::PackedDatWriter;
using fixtures::TempDir;
using Bytes = std::vector<uint8_t>;

// Binary mode keeps line ends as they are. A file that cannot be opened reads as an empty string,
// which is why the empty file below is checked by its existence and size instead.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Bytes ToBytes(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

std::string ToText(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Decodes one stream written to a file of its own.
Bytes DecodeStream(const TempDir& dir, const Bytes& stream)
{
    // The decoder reads through a PackedDatReader, which is opened on a path, so the bytes have to
    // pass through a file. Each call replaces the one before.
    fixtures::WriteFile(dir / "stream.bin", stream);
    PackedDatReader reader((dir / "stream.bin").string());
    PackedDatFileUtils::PKStream decoder(reader);
    return decoder.Decode();
}

TEST(PKStreamTest, DecodesThePublicExampleAndOurOwnStreams)
{
    TempDir dir;
    // The first byte is the literal encoding and the second the dictionary size code, the two that
    // the rejection test below varies.
    EXPECT_EQ(ToText(DecodeStream(dir, {0x00, 0x04, 0x82, 0x24, 0x25, 0x8F, 0x80, 0x7F})), "AIAIAIAIAIAIA");

    struct Case
    {
        const char* what;
        Bytes stream;
        std::string expected;
    };
    // Copy takes a length and a distance, where distance 0 means the byte just written. After
    // "abc", Copy(2, 2) goes back to the 'a' and appends "ab", giving "abcab"; 'm' and the longest
    // copy of 518 give 519 letters.
    const Case cases[] = {
        {"length 10 at distance 0 repeats the last byte",
            ImplodeWriter(4).Literal('z').Copy(10, 0).Finish(), std::string(11, 'z')},
        {"a length-2 copy uses two low bits", ImplodeWriter(6).Literal('a').Literal('b').Literal('c').Copy(2, 2).Finish(),
            "abcab"},
        {"reaching before the start reads zeros", ImplodeWriter(5).Literal('q').Copy(4, 9).Finish(),
            std::string("q") + std::string(4, '\0')},
        {"the longest copy", ImplodeWriter(6).Literal('m').Copy(518, 0).Finish(), std::string(519, 'm')},
        {"an empty stream", ImplodeWriter(6).Finish(), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToText(DecodeStream(dir, c.stream)), c.expected) << c.what;

    // Every dictionary size, over text with matches near and far.
    std::string text;
    // The shared words give near matches. A whole line returns after 37 lines, which is 841 bytes
    // back: 10 lines of 22 bytes and 27 of 23.
    for (int32_t i = 0; i < 300; ++i)
        text += "line " + std::to_string(i % 37) + " of the ledger; ";
    for (uint8_t code : {4, 5, 6})
        EXPECT_EQ(ToText(DecodeStream(dir, ImplodeWriter::Compress(ToBytes(text), code))), text) << int(code);
}

TEST(PKStreamTest, RejectsBadStreams)
{
    TempDir dir;
    struct Case
    {
        Bytes stream;
        const char* message;
    };
    // The first three cases break one header byte while the other stays valid; 3 and 7 lie just
    // outside the accepted sizes 4 to 6. Literal mode 1 has a message of its own, apart from the
    // one for an invalid encoding.
    const Case cases[] = {
        {{0x02, 0x04, 0x00}, "Invalid literal encoding in PACKED.DAT stream."},
        {{0x00, 0x07, 0x00}, "Invalid dictionary size in PACKED.DAT stream."},
        {{0x00, 0x03, 0x00}, "Invalid dictionary size in PACKED.DAT stream."},
        {ImplodeWriter(6, 1).Literal('a').Finish(), "PACKED.DAT streams with prefixed literals are not supported."},
        {{0x00, 0x06, 0x82}, "Unexpected end of PACKED.DAT."}, // cut before its end token
    };
    for (const Case& c : cases)
    {
        try
        {
            DecodeStream(dir, c.stream);
            // Without this a stream that decodes without an error would pass unnoticed. The exact
            // message below then shows that the intended check refused it.
            ADD_FAILURE() << "no error for " << c.message;
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(PackedDatFileUtilsTest, RebuildsTheContainersTree)
{
    TempDir dir;
    std::string big;
    // 7 and 26 share no factor, so the text runs through all 26 letters before it repeats. Chunks
    // of 700 bytes start at different places in that cycle, so chunks joined in the wrong order
    // would show.
    for (int32_t i = 0; i < 2000; ++i)
        big += static_cast<char>('A' + (i * 7) % 26);
    // The 2000 bytes are split into 700, 700 and 600. The backslash in a folder name becomes a
    // nested folder, and a folder of "." is the output root.
    PackedDatWriter()
        .Add({".", "ROOT.TXT", ToBytes("at the root")})
        .Add({"VESSA2", "ARCH3D.BSA", ToBytes(big), 700}) // three chunks
        .Add({"VESSA2\\ARENA2", "EMPTY.DAT", {}})
        .Add({"VESSA2", "KORVAN.SND", ToBytes("sounds")})
        .Write(dir / "PACKED.DAT");
    std::vector<float> progress;
    PackedDatFileUtils::UnpackFile((dir / "PACKED.DAT").string(), (dir / "out").string(),
        [&](float p) { progress.push_back(p); });
    EXPECT_EQ(ReadText(dir / "out/ROOT.TXT"), "at the root");
    EXPECT_EQ(ReadText(dir / "out/VESSA2/ARCH3D.BSA"), big) << "chunks joined, each with a fresh dictionary";
    EXPECT_EQ(ReadText(dir / "out/VESSA2/KORVAN.SND"), "sounds");
    EXPECT_TRUE(fs::is_regular_file(dir / "out/VESSA2/ARENA2/EMPTY.DAT"));
    EXPECT_EQ(fs::file_size(dir / "out/VESSA2/ARENA2/EMPTY.DAT"), 0u);
    // Four records give four steps of a quarter: the three chunks count as one record, and the
    // empty file counts like the others.
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
}

TEST(PackedDatFileUtilsTest, AStreamLongerThanItsRecordIsCut)
{
    TempDir dir;
    Bytes container = PackedDatWriter().Add({".", "CUT.TXT", ToBytes("0123456789")}).Bytes();
    // The first record starts at byte 8 with its length, low byte first, so changing one byte
    // turns 10 into 4.
    container[8] = 4; // the record's Length: 4 of the stream's 10 bytes
    fixtures::WriteFile(dir / "PACKED.DAT", container);
    PackedDatFileUtils::UnpackFile((dir / "PACKED.DAT").string(), (dir / "out").string());
    EXPECT_EQ(ReadText(dir / "out/CUT.TXT"), "0123");
}

TEST(PackedDatFileUtilsTest, NamesThatLeaveTheFolderAreSkipped)
{
    TempDir dir;
    // Names try to leave by parent folders, a rooted path, a drive letter and a file name of "..".
    // The good record comes last, so it also shows that a skipped record does not stop the run.
    PackedDatWriter()
        .Add({"..", "UP.TXT", ToBytes("x")})
        .Add({"A\\..\\..", "UP2.TXT", ToBytes("x")})
        .Add({"\\ROOTED", "ABS.TXT", ToBytes("x")})
        .Add({"C:\\GAME", "DRIVE.TXT", ToBytes("x")})
        .Add({".", "..", ToBytes("x")})
        .Add({"A\\B", "KEPT.TXT", ToBytes("kept")})
        .Write(dir / "PACKED.DAT");
    fixtures::LogCapture log;
    // The output lies two levels down, so that a name climbing out of it would still land inside
    // the temporary folder.
    PackedDatFileUtils::UnpackFile((dir / "PACKED.DAT").string(), (dir / "cache" / "out").string());
    EXPECT_EQ(ReadText(dir / "cache/out/A/B/KEPT.TXT"), "kept");
    EXPECT_EQ(log.Count("Skipped PACKED.DAT record"), 5);
    EXPECT_FALSE(fs::exists(dir / "cache/UP.TXT"));
    EXPECT_FALSE(fs::exists(dir / "UP2.TXT"));
}

TEST(PackedDatFileUtilsTest, AHostileHeaderIsRefusedBeforeAnythingIsWritten)
{
    TempDir dir;
    const Bytes good = PackedDatWriter().Add({"DATA", "ONE.TXT", ToBytes("one")}).Bytes();
    // Writes four bytes, low byte first, into a copy, so that `good` stays whole for the next
    // case.
    auto withU32 = [&](size_t at, uint32_t value) {
        Bytes bytes = good;
        for (int32_t i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
        return bytes;
    };
    struct Case
    {
        const char* what;
        Bytes container;
    };
    // Offset 0 holds the start of the records and offset 4 that of the directories. In the first
    // record, at 8, the length comes first, the folder index 4 bytes in and the data start 21
    // bytes in. Values such as 0xFFFFFFF0 would wrap to a small number if a size were added in 32
    // bits.
    const Case cases[] = {
        {"too short", Bytes{1, 2, 3}},
        {"directories before records", withU32(4, 4)},
        {"directories past the end", withU32(4, 0x7FFFFFFF)},
        {"records start past the end", withU32(0, 0xFFFFFFF0)},
        {"a folder index past the table", withU32(8 + 4, 1000000)},
        {"a start past the end", withU32(8 + 21, 0xFFFFFF00)},
        {"a record above 512 MiB", withU32(8, (512u << 20) + 1)},
        {"a cut stream", Bytes(good.begin(), good.end() - 3)},
    };
    for (const Case& c : cases)
    {
        const fs::path out = dir / "out";
        // Cleared for each case, so that a folder left by the one before cannot fail the check
        // below.
        fs::remove_all(out);
        fixtures::WriteFile(dir / "PACKED.DAT", c.container);
        EXPECT_THROW(PackedDatFileUtils::UnpackFile((dir / "PACKED.DAT").string(), out.string()), std::runtime_error)
            << c.what;
        // A cut stream shows only while it is being decoded, when its folder may already exist;
        // the other cases must fail before that.
        if (std::string(c.what) != "a cut stream")
            EXPECT_FALSE(fs::exists(out / "DATA")) << c.what;
    }
}

} // namespace
} // namespace km
