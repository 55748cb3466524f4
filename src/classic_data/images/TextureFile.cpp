/*
 * Parses a texture archive and decodes its frames on request. Load checks the name, notes whether
 * the archive is one of the two solid-colour ones, and gives LoadAndRead a callback that loads the
 * palette and runs ReadHeaders, which turns each directory entry into a Record. GetKMBitmap fills
 * a slot per frame through Decode, which picks the decoder. The decoders take their input from
 * FileBytes() and write palette indices into a buffer that starts as zeros, throwing when the data
 * or the output run out.
 */
#include "classic_data/images/TextureFile.h"
#include "classic_data/files/TextCase.h"

#include "classic_data/files/FileErrors.h"
#include "engine/Log.h"
#include "classic_data/tables/TableHelpers.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

namespace km {

namespace {

// Sum of the fixed fields ReadHeaders takes per record, from OffsetX to ScaleY: ten of 2 bytes and
// two of 4.
constexpr int64_t RecordHeaderLength = 28;
// The directory follows the 2-byte record count and the 24-byte name.
constexpr int64_t DirectoryPosition = 26;
// 2 + 4 + 2 + 4 + 8 bytes, in the order ReadHeaders takes them.
constexpr int64_t DirectoryEntryLength = 20;

std::string Trim(std::string text)
{
    // The unsigned char parameter matters: std::isspace is undefined for the negative values a
    // plain char can have.
    const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && isSpace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    size_t start = 0;
    while (start < text.size() && isSpace(static_cast<unsigned char>(text[start])))
        ++start;
    return text.substr(start);
}

// Low byte first, so FE FF gives -2. There is no bounds test here; callers run CheckRange over the
// bytes beforehand.
int16_t ReadInt16At(std::span<const uint8_t> data, int64_t position)
{
    const auto p = static_cast<size_t>(position);
    return static_cast<int16_t>(data[p] | (data[p + 1] << 8));
}

uint16_t ReadUInt16At(std::span<const uint8_t> data, int64_t position)
{
    const auto p = static_cast<size_t>(position);
    return static_cast<uint16_t>(data[p] | (data[p + 1] << 8));
}

int32_t ReadInt32At(std::span<const uint8_t> data, int64_t position)
{
    const auto p = static_cast<size_t>(position);
    // Each byte is widened to unsigned before its shift, so a top byte of 0x80 or more is not
    // shifted into the sign bit of an int.
    return static_cast<int32_t>(static_cast<uint32_t>(data[p]) | (static_cast<uint32_t>(data[p + 1]) << 8) |
                                (static_cast<uint32_t>(data[p + 2]) << 16) | (static_cast<uint32_t>(data[p + 3]) << 24));
}

[[noreturn]] void Overflow()
{
    throw IOError("Texture pixel data overflow the picture.");
}

[[noreturn]] void EndOfRow()
{
    throw EndOfStreamError("Texture row data end early.");
}

} // namespace

TextureFile::TextureFile(const std::string& filePath, FileUsage usage, bool readOnly)
{
    Load(filePath, usage, readOnly);
}

TextureFile::TextureFile(const std::string& filePath, FileUsage usage, std::shared_ptr<KMPalette> palette,
                         bool readOnly)
{
    SetPalette(std::move(palette));
    Load(filePath, usage, readOnly);
}

TextureFile::TextureFile(const std::string& filePath, FileUsage usage, const std::string& paletteFilePath,
                         bool readOnly)
{
    // The order matters: Load asks for ART_PAL.COL itself, so the given palette must come
    // afterwards to take its place.
    Load(filePath, usage, readOnly);
    LoadPalette(paletteFilePath);
}

bool TextureFile::Load(const std::string& filePath, FileUsage usage, bool readOnly)
{
    // Asking again for the open file succeeds without reading, which keeps the frames decoded so
    // far.
    if (IsLoaded() && filePath == FilePath())
        return true;

    const std::string name = NameOf(filePath);
    if (!TextCase::StartsWithIgnoreCase(name, "TEXTURE."))
        return false;
    if (!IsFilenameSupported(name))
    {
        Log::Warning(fmt::format("{0} is unsupported.", name));
        return false;
    }
    solidType = name == "TEXTURE.000"   ? SolidTypes::SolidColoursA
                : name == "TEXTURE.001" ? SolidTypes::SolidColoursB
                                        : SolidTypes::None;

    // ReadHeaders appends to both vectors, so they must be empty before the new directory is read.
    // This also releases the cached frames of the previous archive.
    header = FileHeader();
    recordHeaders.clear();
    records.clear();
    return LoadAndRead(filePath, usage, readOnly, [&] {
        // A missing archive palette leaves the current one (red for a new reader).
        LoadPalette((std::filesystem::path(filePath).parent_path() / "ART_PAL.COL").string());
        ReadHeaders();
    });
}

void TextureFile::ReadHeaders()
{
    auto reader = OpenReader();
    const int64_t length = reader->Length();

    header.Position = 0;
    header.RecordCount = reader->ReadInt16();
    std::string name = FileProxy::ReadCString(*reader, 24);
    // find gives npos when the 24 bytes hold no NUL; min then keeps the full length.
    name.resize(std::min(name.size(), name.find('\0')));
    header.Name = Trim(std::move(name));

    if (header.RecordCount < 0)
        throw IOError(fmt::format("{0}: invalid record count {1}.", FileName(), header.RecordCount));
    // Tested before memory is reserved for the entries. A directory of 100 records, for example,
    // needs a file of at least 26 + 20 * 100 = 2026 bytes.
    if (DirectoryPosition + DirectoryEntryLength * header.RecordCount > length)
        throw EndOfStreamError(fmt::format("{0}: the record directory of {1} records runs past the end of the file.",
                                           FileName(), header.RecordCount));

    reader->SetPosition(DirectoryPosition);
    recordHeaders.reserve(static_cast<size_t>(header.RecordCount));
    for (int32_t j = 0; j < header.RecordCount; ++j)
    {
        RecordHeader entry;
        entry.Position = reader->Position();
        entry.Type1 = reader->ReadInt16();
        entry.RecordPosition = reader->ReadInt32();
        entry.Type2 = reader->ReadInt16();
        entry.Unknown1 = reader->ReadInt32();
        entry.NullValue1 = reader->ReadInt64();
        recordHeaders.push_back(entry);
    }

    records.reserve(recordHeaders.size());
    for (size_t j = 0; j < recordHeaders.size(); ++j)
    {
        const int64_t position = recordHeaders[j].RecordPosition;
        // The whole 28-byte header must fit, so the field reads below stay inside the file. In a
        // file of 1000 bytes the last accepted offset is 972.
        if (position < 0 || position + RecordHeaderLength > length)
            throw IndexOutOfRangeError(fmt::format("{0}: record {1} at offset {2} lies outside the file ({3} bytes).",
                                                   FileName(), j, position, length));
        reader->SetPosition(position);
        Record r;
        r.Position = position;
        r.OffsetX = reader->ReadInt16();
        r.OffsetY = reader->ReadInt16();
        r.Width = reader->ReadInt16();
        r.Height = reader->ReadInt16();
        r.Compression = static_cast<CompressionFormats>(reader->ReadUInt16());
        r.RecordSize = reader->ReadUInt32();
        r.DataOffset = reader->ReadUInt32();
        r.IsNormal = reader->ReadInt16() != 0;
        // The stored bits are kept as an unsigned count, so the bytes FF FF mean 65535 frames and
        // not -1.
        r.FrameCount = static_cast<uint16_t>(reader->ReadInt16());
        r.Unknown1 = reader->ReadInt16();
        r.ScaleX = reader->ReadInt16();
        r.ScaleY = reader->ReadInt16();
        // Decode sizes its buffer from these two fields, so in a solid-colour archive the fixed
        // side replaces whatever the header held.
        if (solidType != SolidTypes::None)
        {
            r.Width = solidSize;
            r.Height = solidSize;
        }
        // Frame slots are made on the first request, so that a damaged
        // directory cannot make the reader reserve memory for frames it never
        // decodes.
        records.push_back(std::move(r));
    }
}

int32_t TextureFile::GetFrameCount(int32_t record)
{
    if (!InRange(record))
        return -1;
    return solidType != SolidTypes::None ? 1 : records[static_cast<size_t>(record)].FrameCount;
}

KMSize TextureFile::GetSize(int32_t record)
{
    if (!InRange(record))
        return KMSize();
    if (solidType != SolidTypes::None)
        return KMSize(solidSize, solidSize);
    const Record& r = records[static_cast<size_t>(record)];
    return KMSize(r.Width, r.Height);
}

KMSize TextureFile::GetScale(int32_t record) const
{
    if (!InRange(record))
        return KMSize();
    const Record& r = records[static_cast<size_t>(record)];
    return KMSize(r.ScaleX, r.ScaleY);
}

KMPosition TextureFile::GetOffset(int32_t record) const
{
    if (!InRange(record))
        return KMPosition();
    const Record& r = records[static_cast<size_t>(record)];
    return KMPosition(r.OffsetX, r.OffsetY);
}

std::shared_ptr<KMBitmap> TextureFile::GetKMBitmap(int32_t record, int32_t frame)
{
    // The count is -1 for a record that does not exist, so the test below rejects any frame number
    // before records is indexed.
    const int32_t frameCount = GetFrameCount(record);
    if (frame < 0 || frame >= frameCount)
        return std::make_shared<KMBitmap>();
    Record& r = records[static_cast<size_t>(record)];
    // Slots are made for the whole record at once, using the same count that frame was tested
    // against.
    if (r.Frames.size() != static_cast<size_t>(frameCount))
        r.Frames.resize(static_cast<size_t>(frameCount));
    // Held by reference so that the decoded bitmap stays in the record. If Decode throws, the slot
    // remains null and the next request tries again.
    auto& slot = r.Frames[static_cast<size_t>(frame)];
    if (!slot)
        slot = Decode(record, frame);
    return slot;
}

// Solid colour is tested first, then row encoding, then a single raw frame; what is left goes to
// the sparse decoder. The compression is compared after OR-ing in 0x1000, so whether a record has
// that bit set makes no difference to the choice.
std::shared_ptr<KMBitmap> TextureFile::Decode(int32_t record, int32_t frame)
{
    const Record& r = records[static_cast<size_t>(record)];
    auto bitmap = std::make_shared<KMBitmap>(myPalette);
    bitmap->Width = r.Width;
    bitmap->Height = r.Height;
    // The zero fill is needed: DecodeSparseFrame moves over skipped pixels without writing them.
    bitmap->Data.assign(CheckedPixelCount(r.Width, r.Height), 0);
    const std::span<uint8_t> pixels(bitmap->Data);

    if (solidType != SolidTypes::None)
    {
        // The second solid archive carries on where the first stops at 128: record 5 is colour 5
        // in the first and colour 133 in the second.
        const int32_t index = solidType == SolidTypes::SolidColoursA ? record : record + 128;
        std::fill(pixels.begin(), pixels.end(), static_cast<uint8_t>(index & 0xFF));
    }
    else if ((static_cast<int32_t>(r.Compression) | 0x1000) == static_cast<int32_t>(CompressionFormats::RecordRle))
        DecodeRowEncoded(r, frame, pixels);
    else if (r.FrameCount == 1)
        DecodeRawRows(r, pixels);
    else
        DecodeSparseFrame(r, frame, pixels);
    return bitmap;
}

size_t TextureFile::DecodeRow(std::span<const uint8_t> source, std::span<uint8_t> output)
{
    const uint8_t* in = source.data();
    const uint8_t* const inEnd = in + source.size();
    uint8_t* out = output.data();
    uint8_t* const outEnd = out + output.size();
    if (inEnd - in < 2)
        EndOfRow();
    // The number of pixels the row unpacks to. For the bytes 05 00, FD FF 07, 02 00 01 02 the
    // total is 5: a count of -3 writes 7 three times, a count of 2 copies 1 and 2, and 5 is
    // returned. A total of 0 writes nothing.
    const size_t total = static_cast<size_t>(in[0] | (in[1] << 8));
    in += 2;
    size_t written = 0;
    while (written < total)
    {
        if (inEnd - in < 2)
            EndOfRow();
        // Negative repeats the next byte, positive copies that many bytes, and 0 only uses up its
        // own two bytes.
        const int16_t n = static_cast<int16_t>(in[0] | (in[1] << 8));
        in += 2;
        if (n < 0)
        {
            // Negated as a 32-bit value, so -32768 gives a count of 32768.
            const size_t count = static_cast<size_t>(-static_cast<int32_t>(n));
            if (in == inEnd)
                EndOfRow();
            if (count > static_cast<size_t>(outEnd - out))
                Overflow();
            std::memset(out, *in++, count);
            out += count;
            written += count;
        }
        else if (n > 0)
        {
            const auto count = static_cast<size_t>(n);
            if (count > static_cast<size_t>(inEnd - in))
                EndOfRow();
            if (count > static_cast<size_t>(outEnd - out))
                Overflow();
            std::memcpy(out, in, count);
            in += count;
            out += count;
            written += count;
        }
    }
    return written;
}

void TextureFile::DecodeRowEncoded(const Record& r, int32_t frame, std::span<uint8_t> pixels)
{
    const std::span<const uint8_t> data = FileBytes();
    const int64_t height = std::max<int64_t>(r.Height, 0);
    const int64_t width = std::max<int64_t>(r.Width, 0);
    // Each frame has its own table of 4 bytes per row, one after another. With a height of 64, the
    // table of frame 2 starts 2 * 64 * 4 = 512 bytes after that of frame 0.
    const int64_t table = r.Position + r.DataOffset + static_cast<int64_t>(frame) * height * 4;
    CheckRange(data, table, height * 4, "Texture row table");

    // Next free pixel in the output. It moves on by what each row produced, so the rows are packed
    // without gaps.
    size_t cursor = 0;
    for (int64_t row = 0; row < height; ++row)
    {
        const int16_t rowOffset = ReadInt16At(data, table + row * 4);
        const uint16_t encoding = ReadUInt16At(data, table + row * 4 + 2);
        // Row offsets count from the start of the record, not from DataOffset, and are signed, so
        // a row can lie before its record.
        const int64_t position = r.Position + rowOffset;
        // A position exactly at the end of the data gets through, since subspan accepts it; an
        // encoded row there finds no bytes and throws in DecodeRow.
        if (position < 0 || position > static_cast<int64_t>(data.size()))
            CheckRange(data, position, 0, "Texture row");
        if (encoding == static_cast<uint16_t>(RowEncoding::IsRleEncoded))
        {
            cursor += DecodeRow(data.subspan(static_cast<size_t>(position)), pixels.subspan(cursor));
            continue;
        }
        CheckRange(data, position, width, "Texture row");
        // Both branches keep cursor at or below pixels.size(), so this unsigned subtraction cannot
        // wrap.
        if (static_cast<size_t>(width) > pixels.size() - cursor)
            Overflow();
        if (width > 0)
            std::memcpy(pixels.data() + cursor, data.data() + position, static_cast<size_t>(width));
        cursor += static_cast<size_t>(width);
    }
}

void TextureFile::DecodeRawRows(const Record& r, std::span<uint8_t> pixels)
{
    const std::span<const uint8_t> data = FileBytes();
    const int64_t width = std::max<int64_t>(r.Width, 0);
    const int64_t start = r.Position + r.DataOffset;
    for (int64_t row = 0; row < r.Height; ++row)
    {
        // Source rows lie 256 bytes apart whatever the width, while the output is packed. In a
        // picture 64 wide, row 3 is read 768 bytes after the start and written at pixel 192.
        const int64_t position = start + 256 * row;
        CheckRange(data, position, width, "Texture row");
        if (width > 0)
            std::memcpy(pixels.data() + row * width, data.data() + position, static_cast<size_t>(width));
    }
}

void TextureFile::DecodeSparseFrame(const Record& r, int32_t frame, std::span<uint8_t> pixels)
{
    const std::span<const uint8_t> data = FileBytes();
    const int64_t start = r.Position + r.DataOffset;
    CheckRange(data, start + 4LL * frame, 4, "Texture frame table");
    // The data open with one 4-byte offset per frame, counted from the start of this table. The
    // entry is checked before it is read, and the place it points to before the frame's size is
    // read.
    const int64_t position = start + ReadInt32At(data, start + 4LL * frame);
    CheckRange(data, position, 4, "Texture frame");
    const int16_t w = ReadInt16At(data, position);
    const int16_t h = ReadInt16At(data, position + 2);

    const uint8_t* in = data.data() + position + 4;
    const uint8_t* const inEnd = data.data() + data.size();
    uint8_t* out = pixels.data();
    uint8_t* const outEnd = out + pixels.size();
    for (int32_t row = 0; row < h; ++row)
    {
        int32_t x = 0;
        // A pair of 0, 0 leaves x where it is but still uses two bytes, so the loop cannot run for
        // ever: the data end and EndOfRow throws.
        while (x < w)
        {
            if (inEnd - in < 2)
                EndOfRow();
            // Each pair holds the pixels to leave at 0 and the bytes to copy. 03 02 07 08 skips
            // three pixels, writes 7 and 8, and moves x on by 5.
            const size_t skip = in[0];
            const size_t copy = in[1];
            in += 2;
            if (copy > static_cast<size_t>(inEnd - in))
                EndOfRow();
            // Skipped pixels count as well, because out moves past them.
            if (skip + copy > static_cast<size_t>(outEnd - out))
                Overflow();
            // The buffer is already zero where the skipped pixels go.
            if (copy > 0)
                std::memcpy(out + skip, in, copy);
            in += copy;
            out += skip + copy;
            x += static_cast<int32_t>(skip + copy);
        }
    }
}

const std::array<std::string, 3>& TextureFile::UnsupportedFilenames()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::array<std::string, 3> names{"TEXTURE.215", "TEXTURE.217", "TEXTURE.436"};
    return names;
}

bool TextureFile::IsFilenameSupported(const std::string& filename)
{
    return !IsListed(UnsupportedFilenames(), filename);
}

std::string TextureFile::IndexToFileName(int32_t archiveIndex)
{
    // Padded to three digits: 7 gives "TEXTURE.007".
    return fmt::format("TEXTURE.{0:03}", archiveIndex);
}

bool TextureFile::IsSpectralArchive(int32_t archive)
{
    return archive == 273 || archive == 278 || archive == 473;
}

} // namespace km
