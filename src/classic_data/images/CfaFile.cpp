/*
 * Decodes a whole run-length coded animation into one buffer at load and cuts single frames out of
 * it on request. Load resets header, buffer and flag before the base class opens the file and runs
 * ReadImage. GetKMBitmap then builds a bitmap from the matching slice of the buffer.
 */
#include "classic_data/images/CfaFile.h"

#include "classic_data/files/FileErrors.h"

#include <fmt/format.h>

#include <algorithm>

namespace km {

CfaFile::CfaFile(const std::string& filePath, FileUsage usage, bool readOnly)
{
    Load(filePath, usage, readOnly);
}

bool CfaFile::Load(const std::string& filePath, FileUsage usage, bool readOnly)
{
    if (!FilePath().empty() && filePath == FilePath())
        return true;
    if (!HasExtension(filePath, ".CFA"))
        return false;
    header = CfaHeader();
    imageData.clear();
    dataRead = false;
    return LoadAndRead(filePath, usage, readOnly, [&] { ReadImage(); });
}

void CfaFile::ReadImage()
{
    auto reader = OpenReader();
    header.WidthUncompressed = reader->ReadInt16();
    header.Height = reader->ReadInt16();
    header.WidthCompressed = reader->ReadInt16();
    header.Unknown1 = reader->ReadInt16();
    header.Unknown2 = reader->ReadInt16();
    header.BitsPerPixel = reader->ReadByte();
    header.FrameCount = reader->ReadByte();
    header.HeaderSize = reader->ReadInt16();

    // The size check throws before anything is allocated. Frames lie back to back in this buffer,
    // which starts out as index 0 throughout.
    imageData.assign(CheckedPixelCount(header.WidthUncompressed, header.Height, header.FrameCount), 0);
    const size_t produced = CheckedPixelCount(header.WidthCompressed, header.Height, header.FrameCount);
    const std::span<const uint8_t> data = FileBytes();
    // Only the start is checked, as the coded length is not known here; a negative HeaderSize is
    // stopped before the cast below.
    CheckRange(data, header.HeaderSize, 0, "CFA image data");
    // The decoded bytes fill the front of the buffer; a run past its end is bad data.
    DecodeRle(data.subspan(static_cast<size_t>(header.HeaderSize)), static_cast<int32_t>(produced), imageData);
    // Set last, so a throw anywhere above leaves it false and GetKMBitmap gives empty bitmaps even
    // if the header already holds a frame count.
    dataRead = true;
}

KMSize CfaFile::GetSize(int32_t record)
{
    if (record != 0)
        return KMSize();
    return KMSize(header.WidthUncompressed, header.Height);
}

std::shared_ptr<KMBitmap> CfaFile::GetKMBitmap(int32_t record, int32_t frame)
{
    if (record != 0 || frame < 0 || frame >= header.FrameCount || !dataRead)
        return std::make_shared<KMBitmap>();
    const size_t frameLength = static_cast<size_t>(header.WidthUncompressed) * static_cast<size_t>(header.Height);
    auto bitmap = std::make_shared<KMBitmap>(myPalette);
    // With 4 x 2 pictures, frameLength is 8 and frame 2 starts at byte 16.
    bitmap->Assign(header.WidthUncompressed, header.Height, imageData.data() + frameLength * static_cast<size_t>(frame),
                   frameLength);
    return bitmap;
}

} // namespace km
