/*
 * Plays a VID movie block by block from a copy of the file held in memory. Open checks the header,
 * loads the palette and leaves streamPosition at the first block; each ReadNextBlock call then
 * decodes one block from there and moves the position on. Video blocks draw into the one shared
 * frameBuffer, so partial frames build on what earlier blocks left and blocks must be read in
 * order. Audio blocks replace audioBuffer, whose size sets the frame delay.
 */
#include "classic_data/media/VidFile.h"

#include "engine/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace km {

namespace {

// Largest picture side accepted; keeps a damaged header from asking for
// gigabytes of frame buffer.
constexpr uint16_t kMaxSide = 4096;
constexpr uint8_t kKnownPlaybackRate = 166;

// Signals bad block data. ReadNextBlock catches it as a std::exception, so it ends the movie and
// does not reach the caller, unlike the errors thrown by Open.
class VidDataError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace

VidFile::VidFile(const std::string& filename)
{
    Open(filename);
}

bool VidFile::Open(const std::string& filename)
{
    if (!vidFile.Load(filename, FileUsage::UseMemory, true) || !vidFile.Buffer())
    {
        endOfFileReached = true;
        return false;
    }
    fileBytes = vidFile.Buffer();
    // Stays true until the whole header and palette are accepted. If a check below throws,
    // ReadNextBlock therefore does nothing instead of decoding with a half-read header.
    endOfFileReached = true;

    ByteCursor reader(*fileBytes);
    VidHeader h;
    const uint8_t* id = reader.Take(3);
    h.VID.assign(reinterpret_cast<const char*>(id), 3);
    if (h.VID != VID)
        throw std::runtime_error("VidFile: Invalid VID header encountered.");
    h.Unknown1 = reader.U16();
    h.FrameCount = reader.U16();
    h.FrameWidth = reader.U16();
    h.FrameHeight = reader.U16();
    h.GlobalDelay = reader.U16();
    h.Unknown2 = reader.U16();
    if (h.FrameWidth > kMaxSide || h.FrameHeight > kMaxSide)
        throw std::runtime_error(
            fmt::format("VidFile: Unsupported frame size {0} x {1}.", h.FrameWidth, h.FrameHeight));

    if (reader.U8() != static_cast<uint8_t>(VidBlockTypes::Palette))
        throw std::runtime_error("VidFile: Palette block not encountered after header.");
    const uint8_t* rgb = reader.Take(paletteDataLength);
    for (int32_t i = 0; i < paletteColorCount; ++i, rgb += 3)
    {
        palette[i] = KMColor(static_cast<uint8_t>(rgb[0] * paletteMultiplier),
                             static_cast<uint8_t>(rgb[1] * paletteMultiplier),
                             static_cast<uint8_t>(rgb[2] * paletteMultiplier), 255);
    }

    // Stored only after the size check, so a rejected width or height never reaches the allocation
    // below.
    header = h;
    frameBuffer.assign(static_cast<size_t>(h.FrameWidth) * h.FrameHeight, KMColor());
    streamPosition = static_cast<int64_t>(reader.Position());
    endOfFileReached = false;
    currentBlock = 0;
    return true;
}

void VidFile::ReadNextBlock()
{
    if (endOfFileReached || !fileBytes)
        return;
    ByteCursor reader(*fileBytes);
    try
    {
        reader.SetPosition(streamPosition);
        if (reader.Remaining() == 0)
        {
            // A stream cut off before its end block ends like one.
            Log::Message("End of VID file reached");
            endOfFileReached = true;
            return;
        }
        lastBlockType = static_cast<VidBlockTypes>(reader.U8());
        if (lastBlockType == VidBlockTypes::Null)
        {
            // Steps over the type byte alone. The frame delay and currentBlock stay as they were,
            // so a null block is not counted.
            streamPosition = static_cast<int64_t>(reader.Position());
            return;
        }
        DecodeBlock(reader);
    }
    catch (const std::exception& error)
    {
        // Asking again would read the same block and fail again, so the movie ends here.
        Log::Error(fmt::format("{0} (block {1} at offset {2})", error.what(), currentBlock, streamPosition));
        endOfFileReached = true;
        return;
    }
    // Shows a frame for as long as the latest audio lasts: sampleRate / 2 bytes give 0.5, unless
    // minFrameDelay is larger. A video block without new audio reuses the size of the last audio
    // block.
    frameDelay = std::max(static_cast<double>(audioBuffer.size()) / sampleRate, static_cast<double>(minFrameDelay));
    streamPosition = static_cast<int64_t>(reader.Position());
    ++currentBlock;
}

void VidFile::DecodeBlock(ByteCursor& reader)
{
    switch (lastBlockType)
    {
    case VidBlockTypes::Video_IncrementalFrame:
        lastDelay = reader.U16();
        DecodeFrameData(reader, 0, false);
        break;
    case VidBlockTypes::Palette:
        // The bytes are taken only to reach the next block; the palette read by Open stays in use.
        reader.Take(paletteDataLength);
        break;
    case VidBlockTypes::Video_StartFrame:
        lastDelay = reader.U16();
        DecodeFrameData(reader, 0, true);
        break;
    case VidBlockTypes::Video_IncrementalRowOffsetFrame:
    {
        lastDelay = reader.U16();
        const uint16_t row = reader.U16();
        // The row becomes a pixel index: row 10 of a frame 320 wide starts at pixel 3200.
        DecodeFrameData(reader, static_cast<size_t>(row) * header.FrameWidth, false);
        break;
    }
    case VidBlockTypes::EndOfFile:
        Log::Message("End of VID file reached");
        endOfFileReached = true;
        break;
    case VidBlockTypes::Audio_StartFrame:
    {
        VidAudioStartFrame audio;
        audio.Unknown1 = reader.U16();
        audio.PlaybackRate = reader.U8();
        audio.DataLength = reader.U16();
        const uint8_t* samples = reader.Take(audio.DataLength);
        audioBuffer.assign(samples, samples + audio.DataLength);
        // Any other rate throws, which ends the movie in ReadNextBlock.
        if (audio.PlaybackRate != kKnownPlaybackRate)
            throw VidDataError("VidFile: Unknown PlaybackRate encountered.");
        break;
    }
    case VidBlockTypes::Audio_IncrementalFrame:
    {
        VidAudioIncrementalFrame audio;
        audio.DataLength = reader.U16();
        const uint8_t* samples = reader.Take(audio.DataLength);
        audioBuffer.assign(samples, samples + audio.DataLength);
        break;
    }
    default:
        throw VidDataError("VidFile: Invalid/Unknown block type encountered.");
    }
}

void VidFile::DecodeFrameData(ByteCursor& reader, size_t start, bool full)
{
    const size_t total = frameBuffer.size();
    // A start equal to the total is accepted; the loop then does not run and nothing is drawn.
    if (start > total)
        throw VidDataError(fmt::format("VidFile: Frame data start {0} lies outside the frame.", start));
    KMColor* pixels = frameBuffer.data();
    size_t i = start;
    // Decoding stops at a zero byte or as soon as the frame is full, and in the second case no
    // closing zero is read.
    while (i < total)
    {
        const uint8_t c = reader.U8();
        if (c == 0)
            break;
        // Codes 1 to 127 announce that many literal indices, and codes from 128 up a run of c -
        // 128 pixels. In a full frame, 3 7 8 9 133 2 sets pixels 0 to 2 from entries 7, 8 and 9,
        // then pixels 3 to 7 from entry 2. In a partial frame 133 has no colour byte after it and
        // just skips five pixels.
        const size_t count = c >= 128 ? c - 128u : c;
        // Checked before anything is written, so a run that is too long cannot write beyond the
        // buffer. Pixels from earlier runs of the block stay drawn.
        if (i + count > total)
            throw VidDataError("VidFile: Frame data run past the end of the frame.");
        if (c >= 128)
        {
            // A run: one colour in a full frame, pixels kept in a partial one.
            if (full)
                std::fill(pixels + i, pixels + i + count, palette[reader.U8()]);
        }
        else
        {
            const uint8_t* indices = reader.Take(count);
            for (size_t k = 0; k < count; ++k)
                pixels[i + k] = palette[indices[k]];
        }
        i += count;
    }
}

} // namespace km
