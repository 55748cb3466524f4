/*
 * Decodes a whole animation at load time into one bitmap per frame, all sharing the reader's
 * palette. Load resets the old state and hands ReadFrames to LoadAndRead; ReadFrames takes the
 * header, checks the row table against the file and then builds the frames row by row. The getters
 * afterwards only look at the stored header and frames.
 */
#include "classic_data/images/GfxFile.h"

#include "classic_data/files/FileErrors.h"
#include "classic_data/images/TextureFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

namespace km {

GfxFile::GfxFile(const std::string& filePath, FileUsage usage, bool readOnly)
{
    Load(filePath, usage, readOnly);
}

bool GfxFile::Load(const std::string& filePath, FileUsage usage, bool readOnly)
{
    // Loading the path that is already open succeeds without reading it again, so existing frames
    // stay as they are.
    if (!FilePath().empty() && filePath == FilePath())
        return true;
    if (!HasExtension(filePath, ".GFX"))
        return false;
    // ReadFrames appends to frames, so the list has to be emptied before each read.
    header = GfxHeader();
    frames.clear();
    return LoadAndRead(filePath, usage, readOnly, [&] { ReadFrames(); });
}

void GfxFile::ReadFrames()
{
    auto reader = OpenReader();
    header.FrameCount = reader->ReadInt16();
    header.Width = reader->ReadInt16();
    header.Height = reader->ReadInt16();
    header.PixelDataLength = reader->ReadInt16();
    header.Unknown2 = reader->ReadInt16();
    header.Unknown3 = reader->ReadUInt32();

    // Negative counts become 0 here, which gives an empty table and no loop passes instead of a
    // negative size.
    const int64_t frameCount = std::max<int16_t>(header.FrameCount, 0);
    const int64_t height = std::max<int16_t>(header.Height, 0);
    const std::span<const uint8_t> data = FileBytes();
    // Each row has a 4-byte entry, and the entries of all frames follow the header. This check
    // covers every data[entry] access in the loop below.
    CheckRange(data, headerSize, frameCount * height * 4, "GFX row table");
    if (header.PixelDataLength < 0 || header.Width < 0)
        throw IOError(fmt::format("{0}: invalid frame size.", FileName()));
    // A frame buffer of PixelDataLength bytes, but never less than the
    // picture, so that conversions always find Width x Height pixels.
    const size_t frameLength =
        std::max(CheckedPixelCount(header.PixelDataLength, 1), CheckedPixelCount(header.Width, height));
    // Called for its check across all frames together; the result is not needed.
    CheckedPixelCount(static_cast<int64_t>(frameLength), 1, frameCount);

    const auto width = static_cast<size_t>(header.Width);
    for (int64_t f = 0; f < frameCount; ++f)
    {
        // Rows that produce fewer bytes leave the rest 0; rows that produce
        // more are bad data.
        auto bitmap = std::make_shared<KMBitmap>(myPalette);
        bitmap->Width = header.Width;
        bitmap->Height = header.Height;
        bitmap->Data.assign(frameLength, 0);
        const std::span<uint8_t> pixels(bitmap->Data);
        size_t cursor = 0;
        for (int64_t r = 0; r < height; ++r)
        {
            // Entries are ordered by frame, then row. With a height of 10, row 3 of frame 2 is
            // entry 23, at byte 14 + 23 * 4 = 106.
            const size_t entry = static_cast<size_t>(headerSize + (f * height + r) * 4);
            Row row;
            // Both values are little-endian. The offset counts from the start of the file, not
            // from the end of the table.
            row.RowOffset = static_cast<uint16_t>(data[entry] | (data[entry + 1] << 8));
            row.RowEncoding = static_cast<uint16_t>(data[entry + 2] | (data[entry + 3] << 8));
            // Only the offset is checked here, since subspan requires it to lie within the data.
            // The table gives no length for a coded row.
            CheckRange(data, row.RowOffset, 0, "GFX row");
            if (row.RowEncoding == 0x8000)
            {
                // The cursor moves by the number of bytes decoded, not by the width, so the next
                // row starts directly after them.
                cursor += TextureFile::DecodeRow(data.subspan(row.RowOffset), pixels.subspan(cursor));
                continue;
            }
            CheckRange(data, row.RowOffset, static_cast<int64_t>(width), "GFX row");
            // Compares with the space left, which avoids adding to the cursor; this relies on the
            // cursor never passing the end of the buffer.
            if (width > pixels.size() - cursor)
                throw IOError(fmt::format("{0}: a row overflows the frame buffer.", FileName()));
            if (width > 0)
                std::memcpy(pixels.data() + cursor, data.data() + row.RowOffset, width);
            cursor += width;
        }
        frames.push_back(std::move(bitmap));
    }
}

KMSize GfxFile::GetSize(int32_t record)
{
    if (record != 0)
        return KMSize();
    return KMSize(header.Width, header.Height);
}

std::shared_ptr<KMBitmap> GfxFile::GetKMBitmap(int32_t record, int32_t frame)
{
    return StoredFrame(frames, record, frame);
}

} // namespace km
