/*
 * Turns a raw animation into bitmaps in one pass at load time, so later calls only hand out what
 * is stored. Load clears the old state, then ReadFrames reads the header and builds the frames
 * that follow it. Errors thrown on the way are logged by the base class and make Load return
 * false.
 */
#include "classic_data/images/BssFile.h"

#include "classic_data/files/FileErrors.h"

#include <fmt/format.h>

#include <algorithm>

namespace km {

namespace {

constexpr size_t BssHeaderLength = 10;

} // namespace

BssFile::BssFile(const std::string& filePath, FileUsage usage, bool readOnly)
{
    Load(filePath, usage, readOnly);
}

bool BssFile::Load(const std::string& filePath, FileUsage usage, bool readOnly)
{
    if (!FilePath().empty() && filePath == FilePath())
        return true;
    if (!HasExtension(filePath, ".BSS"))
        return false;
    header = BssHeader();
    frames.clear();
    return LoadAndRead(filePath, usage, readOnly, [&] { ReadFrames(); });
}

void BssFile::ReadFrames()
{
    auto reader = OpenReader();
    header.XPos = reader->ReadInt16();
    header.YPos = reader->ReadInt16();
    header.Width = reader->ReadInt16();
    header.Height = reader->ReadInt16();
    header.FrameCount = reader->ReadInt16();

    // Must come before the casts below: a negative width or height throws here instead of wrapping
    // to a huge size_t. A negative frame count is passed as 0, and the loop then runs zero times.
    CheckedPixelCount(header.Width, header.Height, std::max<int16_t>(header.FrameCount, 0));
    const size_t frameLength = static_cast<size_t>(header.Width) * static_cast<size_t>(header.Height);
    const std::span<const uint8_t> data = FileBytes();
    // With 4 x 3 frames, frameLength is 12 and frame 1 starts at byte 22; a 30-byte file leaves it
    // 8 bytes.
    size_t position = BssHeaderLength;
    for (int32_t f = 0; f < header.FrameCount; ++f)
    {
        // A file cut short gives frames whose missing pixels are index 0.
        const size_t available = position < data.size() ? std::min(frameLength, data.size() - position) : 0;
        auto bitmap = std::make_shared<KMBitmap>(myPalette);
        bitmap->Assign(header.Width, header.Height, data.data() + std::min(position, data.size()), available);
        frames.push_back(std::move(bitmap));
        position += frameLength;
    }
}

KMSize BssFile::GetSize(int32_t record)
{
    if (record != 0)
        return KMSize();
    return KMSize(header.Width, header.Height);
}

std::shared_ptr<KMBitmap> BssFile::GetKMBitmap(int32_t record, int32_t frame)
{
    return StoredFrame(frames, record, frame);
}

} // namespace km
