/*
 * Plays a FLIC animation by decoding one frame at a time into a colour buffer that lasts from
 * frame to frame. Load takes the file into memory, parses the header, lists the frames and decodes
 * the first; each BufferNextFrame call then decodes one more and moves currentFrame on. Delta
 * chunks change only part of the picture, so a frame relies on the buffer and palette its
 * predecessors left. Once bad frame data clear readyToPlay, BufferNextFrame refuses to go on.
 */
#include "classic_data/media/FlcFile.h"
#include "classic_data/files/TextCase.h"

#include "classic_data/tables/TableHelpers.h"
#include "engine/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <iostream>
#include <stdexcept>

namespace km {

namespace {

// Largest picture side accepted; keeps a damaged header from asking for
// gigabytes of frame buffer.
constexpr int32_t kMaxSide = 4096;

// A chunk type and its name for the log. The table is also the list of types the reader accepts.
struct ChunkName
{
    int32_t type;
    const char* name;
};

// Types are read as signed 16-bit values, so 0xF1FA in the file arrives here as -3590.
constexpr ChunkName kChunkNames[] = {
    {0, "None"},           {3, "CEL_DATA"},   {4, "COLOR_256"},  {7, "DELTA_FLC"},     {11, "COLOR_64"},
    {12, "DELTA_FLI"},     {13, "BLACK"},     {15, "BYTE_RUN"},  {16, "FLI_COPY"},     {18, "PSTAMP"},
    {25, "DTA_BRUN"},      {26, "DTA_COPY"},  {27, "DTA_LC"},    {31, "LABEL"},        {32, "BMP_MASK"},
    {33, "MLEV_MASK"},     {34, "SEGMENT"},   {35, "KEY_IMAGE"}, {36, "KEY_PAL"},      {37, "REGION"},
    {38, "WAVE"},          {39, "USERSTRING"}, {40, "RGN_MASK"}, {41, "LABELEX"},      {42, "SHIFT"},
    {43, "PATHMAP"},       {-3600, "PREFIX_TYPE"}, {-3590, "FRAME_TYPE"},
};

// Thrown for values the decoders cannot use; Load and BufferNextFrame catch it as a std::exception
// and return false.
class FlcDataError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace

bool FlcFile::IsValidChunkType(int32_t type)
{
    for (const auto& entry : kChunkNames)
    {
        if (entry.type == type)
            return true;
    }
    return false;
}

std::string FlcFile::ChunkTypeName(int32_t type)
{
    for (const auto& entry : kChunkNames)
    {
        if (entry.type == type)
            return entry.name;
    }
    // A type outside the table is shown as its number, which is what the error messages need.
    return std::to_string(type);
}

FlcFile::FlcFile(const std::string& filePath)
{
    Load(filePath);
}

bool FlcFile::Load(const std::string& filePath)
{
    if (!loadedPath.empty() && filePath == loadedPath)
        return true;
    if (!TextCase::EndsWithIgnoreCase(filePath, ".FLC") && !TextCase::EndsWithIgnoreCase(filePath, ".CEL"))
        return false;
    // Decoding runs on bytes in memory, so a file without a buffer is refused.
    if (!managedFile.Load(filePath, FileUsage::UseMemory, true) || !managedFile.Buffer())
        return false;

    // Dropped before parsing, so that after a parse error the early return above cannot match the
    // previous file, whose state is being replaced.
    loadedPath.clear();
    fileBytes = managedFile.Buffer();
    flcHeaderSet = false;
    readyToPlay = false;
    // Every new file plays from its own first frame.
    currentFrame = 0;
    try
    {
        ByteCursor reader(*fileBytes);
        ReadHeader(reader);
        if (!ReadFrameDirectory(reader))
            return false;
    }
    catch (const std::exception& error)
    {
        std::cout << "FlcFile: " << filePath << ": " << error.what() << std::endl;
        flcHeaderSet = false;
        readyToPlay = false;
        return false;
    }

    readyToPlay = true;
    // Milliseconds to seconds: 70 becomes 0.07.
    frameDelay = static_cast<float>(header.FrameDelay) / 1000.0f;
    loadedPath = filePath;
    // -1 is no frame number, so currentFrame, here 0, is decoded. A frame that fails clears
    // readyToPlay, which is why that is returned.
    BufferNextFrame(-1);
    return readyToPlay;
}

void FlcFile::ReadHeader(ByteCursor& reader)
{
    // Filled locally and copied to the member only after the checks, so a rejected size or frame
    // count never reaches header.
    FLICHeader h;
    h.FileSize = reader.I32();
    h.FileID = reader.I16();
    h.NumOfFrames = reader.I16();
    h.Width = reader.I16();
    h.Height = reader.I16();
    h.PixelDepth = reader.I16();
    h.Flags = reader.I16();
    h.FrameDelay = reader.I32();
    reader.I16(); // reserved
    h.DateCreated = reader.I32();
    h.CreatorSN = reader.I32();
    h.LastUpdate = reader.I32();
    h.UpdaterSN = reader.I32();
    h.XAspect = reader.I16();
    h.YAspect = reader.I16();
    h.Ext_flags = reader.I16();
    h.KeyFrames = reader.I16();
    h.TotalFrames = reader.I16();
    h.ReqMemory = reader.I32();
    h.MaxRegions = reader.I16();
    h.TranspLevels = reader.I16();
    reader.Take(24); // reserved
    h.Frame1Offset = reader.I32();
    h.Frame2Offset = reader.I32();
    reader.Take(40); // reserved

    if (h.Width < 0 || h.Height < 0 || h.Width > kMaxSide || h.Height > kMaxSide)
        throw FlcDataError(fmt::format("Unsupported picture size {0} x {1}.", h.Width, h.Height));
    // Pixels are stored as one-byte indices, so a palette can have at most 256 entries.
    if (h.PixelDepth < 1 || h.PixelDepth > 8)
        throw FlcDataError(fmt::format("Unsupported pixel depth {0}.", h.PixelDepth));
    if (h.NumOfFrames < 0)
        throw FlcDataError(fmt::format("Invalid frame count {0}.", h.NumOfFrames));
    header = h;

    // Files of this type say where their first frame starts; for others the reader stays right
    // behind the 128-byte header. The cast is needed because FileID was read as signed, which
    // makes 0xAF12 equal to -20718.
    if (header.FileID == static_cast<int16_t>(0xAF12))
        reader.SetPosition(header.Frame1Offset);

    flcHeaderSet = true;
    flicType = static_cast<FLIC_Format>(header.FileID);
    // A depth of 8 gives 256 colours, a depth of 6 gives 64.
    colorCount = 1 << header.PixelDepth;
    palette.assign(colorCount, KMColor());
    frameBuffer.assign(static_cast<size_t>(header.Width) * static_cast<size_t>(header.Height), KMColor());
    // One entry more than the frame count, for the ring frame that leads from the last picture
    // back to the first. With 10 frames the valid indices are 0 to 10.
    frameHeaders.assign(static_cast<size_t>(header.NumOfFrames) + 1, FrameHeader());
}

bool FlcFile::ReadFrameDirectory(ByteCursor& reader)
{
    if (!flcHeaderSet)
    {
        Log::Warning("Main Header not read");
        return false;
    }
    for (size_t i = 0; i < frameHeaders.size(); ++i)
    {
        FrameHeader frame;
        frame.posInFile = static_cast<int64_t>(reader.Position());
        frame.size = reader.I32();
        const int32_t type = reader.I16();
        frame.numSubChunks = reader.I16();
        // The rest of the 16-byte frame header.
        reader.Take(8);
        if (!IsValidChunkType(type))
        {
            Log::Error("Invalid frame header type: " + ChunkTypeName(type));
            Log::Error("Invalid frame found, cannot play");
            Log::Warning("Incompatible format, cannot read");
            readyToPlay = false;
            return false;
        }
        frame.type = static_cast<ChunkType>(type);
        frameHeaders[i] = frame;
        // The size includes the frame's header: a frame at 128 with size 1000 is followed by one
        // at 1128.
        const int64_t end = frame.posInFile + frame.size;
        // The file ends here; entries not reached keep their default values.
        if (end >= static_cast<int64_t>(reader.Length()))
            break;
        reader.SetPosition(end);
    }
    return true;
}

bool FlcFile::BufferNextFrame(int32_t frameNum)
{
    if (!readyToPlay)
    {
        Log::Message("PlayNextFrame() found readyToPlay false; stopping");
        return false;
    }
    // A number outside the table, such as the -1 passed by Load, means the frame that is due next.
    int32_t n = (frameNum >= 0 && frameNum <= header.NumOfFrames) ? frameNum : currentFrame;
    // A frame number set from outside that lies past this file's table plays
    // the first frame.
    if (n < 0 || n > header.NumOfFrames)
        n = 0;
    try
    {
        if (!DecodeFrame(frameHeaders[n]))
        {
            readyToPlay = false;
            return false;
        }
    }
    catch (const std::exception& error)
    {
        Log::Error(fmt::format("FlcFile: frame {0} of '{1}' cannot be decoded: {2}", n, loadedPath, error.what()));
        readyToPlay = false;
        return false;
    }
    // The ring frame has already brought back the picture of frame 0, so playback goes on at 1.
    // With 10 frames the order is 9, 10, 1, 2.
    currentFrame = n + 1 > header.NumOfFrames ? 1 : n + 1;
    return true;
}

// Applies the chunks in file order. The buffer holds colours and not indices, so a palette chunk
// affects only pixels decoded after it. The size of a chunk matters only for the skipped types;
// after a decoded chunk, reading goes on where its decoder stopped.
bool FlcFile::DecodeFrame(const FrameHeader& frame)
{
    ByteCursor reader(*fileBytes);
    reader.SetPosition(frame.posInFile + FRAMEHEADERSIZE);
    for (int32_t i = 0; i < frame.numSubChunks; ++i)
    {
        ChunkHeader chunk;
        chunk.size = reader.I32();
        const int32_t type = reader.I16();
        if (!IsValidChunkType(type))
        {
            Log::Error("Invalid chunk type: " + ChunkTypeName(type));
            return false;
        }
        chunk.type = static_cast<ChunkType>(type);
        switch (chunk.type)
        {
        case ChunkType::COLOR_256:
            DecodePalette(reader, 1);
            break;
        case ChunkType::COLOR_64:
            DecodePalette(reader, 4);
            break;
        case ChunkType::DELTA_FLC:
            DecodeDeltaFlc(reader);
            break;
        case ChunkType::DELTA_FLI:
            DecodeDeltaFli(reader);
            break;
        case ChunkType::BYTE_RUN:
            DecodeByteRun(reader);
            break;
        case ChunkType::PSTAMP:
            // The size counts the chunk's own header, which has been read by now, so that part is
            // taken off.
            reader.SetPosition(static_cast<int64_t>(reader.Position()) + chunk.size - CHUNKHEADERSIZE);
            break;
        default:
        {
            const int64_t end = static_cast<int64_t>(reader.Position()) + chunk.size - CHUNKHEADERSIZE;
            // A size that leads past the file length given in the header ends the frame as
            // undecodable.
            if (end > header.FileSize)
            {
                Log::Error("Read error - tried to skip past the end of file");
                return false;
            }
            reader.SetPosition(end);
            break;
        }
        }
    }
    return true;
}

KMColor* FlcFile::Line(int32_t y)
{
    if (y < 0 || y >= header.Height)
        throw FlcDataError(fmt::format("Line {0} lies outside the picture.", y));
    return frameBuffer.data() + static_cast<size_t>(header.Height - 1 - y) * static_cast<size_t>(header.Width);
}

const KMColor& FlcFile::Colour(uint8_t index) const
{
    // With fewer than 256 colours a byte can exceed the palette; at 64 colours, index 64 is the
    // first to throw.
    if (index >= colorCount)
        throw FlcDataError(fmt::format("Palette index {0} lies outside the palette.", index));
    return palette[index];
}

// The multiplier widens colour components: COLOR_64 chunks pass 4, so a stored 63 becomes 252.
void FlcFile::DecodePalette(ByteCursor& reader, int32_t multiplier)
{
    const int32_t packets = reader.I16();
    int32_t i = 0;
    for (int32_t p = 0; p < packets; ++p)
    {
        // The skip counts on from the entry after the previous packet. Packets with skip 2, count
        // 3 and then skip 5, count 1 set entries 2 to 4 and entry 10.
        i += reader.U8();
        int32_t count = reader.U8();
        if (count == 0)
            count = 256;
        // Checked once per packet, so the loop below can index the palette without a test.
        if (i + count > colorCount)
            throw FlcDataError(fmt::format("Palette entries {0} to {1} lie outside the palette.", i, i + count - 1));
        const uint8_t* rgb = reader.Take(static_cast<size_t>(count) * 3);
        for (int32_t c = 0; c < count; ++c, ++i, rgb += 3)
        {
            const auto r = static_cast<uint8_t>(rgb[0] * multiplier);
            const auto g = static_cast<uint8_t>(rgb[1] * multiplier);
            const auto b = static_cast<uint8_t>(rgb[2] * multiplier);
            // Compared after multiplying, so the transparent colour must be given in the scaled
            // values. A match is stored with alpha 0.
            if (transparency && r == transparentRed && g == transparentGreen && b == transparentBlue)
                palette[i] = KMColor(0, 0, 0, 0);
            else
                palette[i] = KMColor(r, g, b, 255);
        }
    }
}

// The caller makes sure that out has room for count pixels and that count indices can be read.
void FlcFile::CopyIndices(KMColor* out, const uint8_t* indices, int32_t count) const
{
    if (colorCount == 256)
    {
        // Every byte is a valid index: no check per pixel.
        const KMColor* colours = palette.data();
        for (int32_t k = 0; k < count; ++k)
            out[k] = colours[indices[k]];
        return;
    }
    for (int32_t k = 0; k < count; ++k)
        out[k] = Colour(indices[k]);
}

// Writes one packet at column x after checking that it fits the line. A literal run takes count
// index bytes, a repeat takes one, and a repeat of 0 takes none. BYTE_RUN and DELTA_FLI give the
// sign of the count opposite meanings, so each caller works out literal itself.
void FlcFile::WriteRun(ByteCursor& reader, KMColor* line, int32_t x, int32_t count, bool literal, int32_t y)
{
    if (x + count > header.Width)
        throw FlcDataError(fmt::format("A packet on line {0} runs past the picture's width.", y));
    if (literal)
    {
        CopyIndices(line + x, reader.Take(static_cast<size_t>(count)), count);
    }
    else if (count > 0)
    {
        const KMColor colour = Colour(reader.U8());
        for (int32_t k = 0; k < count; ++k)
            line[x + k] = colour;
    }
}

void FlcFile::DecodeByteRun(ByteCursor& reader)
{
    for (int32_t y = 0; y < header.Height; ++y)
    {
        KMColor* line = Line(y);
        reader.U8(); // packet count, not used
        int32_t x = 0;
        // The line is finished when x reaches the width. For a width of 7, the bytes 05 09 FE 01
        // 02 give index 9 five times, then 1 and 2.
        while (x < header.Width)
        {
            // Negative: that many literal indices; positive: one index repeated.
            const int32_t n = reader.I8();
            const int32_t count = n < 0 ? -n : n;
            WriteRun(reader, line, x, count, n < 0, y);
            x += count;
        }
    }
}

void FlcFile::DecodeDeltaFli(ByteCursor& reader)
{
    const int32_t firstLine = reader.I16();
    const int32_t lineCount = reader.I16();
    for (int32_t y = firstLine; y < firstLine + lineCount; ++y)
    {
        const int32_t packets = reader.U8();
        // Line throws for a row outside the picture, so it is asked only when there is something
        // to draw.
        KMColor* line = packets > 0 ? Line(y) : nullptr;
        int32_t x = 0;
        for (int32_t p = 0; p < packets; ++p)
        {
            // Skipped pixels keep the colours of the earlier frame.
            x += reader.U8();
            // Positive: that many literal indices; negative: one index repeated.
            const int32_t n = reader.I8();
            const int32_t count = n < 0 ? -n : n;
            WriteRun(reader, line, x, count, n > 0, y);
            x += count;
        }
    }
}

void FlcFile::DecodeDeltaFlc(ByteCursor& reader)
{
    const int32_t width = header.Width;
    // Counts only lines that carry packets data; lines passed over by a skip word are not
    // included.
    const int32_t lines = reader.U16();
    int32_t y = 0;
    for (int32_t l = 0; l < lines; ++l)
    {
        int32_t packets = 0;
        for (;;)
        {
            const int16_t word = reader.I16();
            // The top two bits give the meaning of the word: 11 skips lines, 10 sets the last
            // pixel of the line, and 00 is the packet count, which ends the loop.
            const uint16_t bits = static_cast<uint16_t>(word) & 0xC000;
            // A skip is stored as a negative number: 0xFFFB is -5 and moves y down five lines. The
            // cap at Height keeps y from growing without limit, and Line still rejects that value.
            if (bits == 0xC000)
                y = std::min(y - static_cast<int32_t>(word), header.Height);
            else if (bits == 0x8000)
            {
                if (width == 0)
                    throw FlcDataError("A last-pixel opcode in a picture without columns.");
                // Packets write pixels in pairs, so a picture of odd width needs this word to
                // reach its last column. The low byte is the palette index.
                Line(y)[width - 1] = Colour(static_cast<uint8_t>(word & 0xFF));
            }
            else if (bits == 0x0000)
            {
                packets = word;
                break;
            }
        }
        KMColor* line = packets > 0 ? Line(y) : nullptr;
        int32_t x = 0;
        for (int32_t p = 0; p < packets; ++p)
        {
            x += reader.U8();
            const int32_t n = reader.I8();
            const int32_t pairs = n < 0 ? -n : n;
            // Counts are in pairs, so 3 covers six pixels. This check also covers the writes in
            // both branches below.
            if (x + 2 * pairs > width)
                throw FlcDataError(fmt::format("A packet on line {0} runs past the picture's width.", y));
            if (n > 0)
            {
                CopyIndices(line + x, reader.Take(static_cast<size_t>(pairs) * 2), 2 * pairs);
            }
            else if (n < 0)
            {
                // One pair is read and repeated: a count of -3 with the indices 1 and 2 gives 1 2
                // 1 2 1 2.
                const uint8_t* pair = reader.Take(2);
                const KMColor first = Colour(pair[0]);
                const KMColor second = Colour(pair[1]);
                for (int32_t k = 0; k < pairs; ++k)
                {
                    line[x + 2 * k] = first;
                    line[x + 2 * k + 1] = second;
                }
            }
            x += 2 * pairs;
        }
        ++y;
    }
}

} // namespace km
