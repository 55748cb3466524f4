/*
 * Turns palette-indexed bitmaps into colour arrays and gives image readers their shared tools for
 * headers, run-length data, size limits and error reports. The colour methods size their output
 * with FramedSize and fill it through ForEachFramed, so they agree on one layout: bottom row
 * first, with an optional border. Compressed pixels are expanded either from a reader to a writer
 * or between two spans. The palette is shared and never null, since both the constructor and
 * SetPalette supply one where needed.
 */
#include "classic_data/images/BaseImageFile.h"
#include "classic_data/files/TextCase.h"

#include "classic_data/files/FileErrors.h"
#include "classic_data/tables/TableHelpers.h"
#include "engine/Log.h"
#include "engine/LogOnce.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace km {

namespace {

// Palette colours of all 256 indices with per-index alpha.
struct ColourTable
{
    Color32 colors[256];

    // The general alpha is set first and the two special indices then override it. An index
    // outside 0 to 255, such as -1, turns its rule off.
    ColourTable(const KMPalette& palette, int32_t alphaIndex, int32_t emissionIndex, uint8_t customAlpha)
    {
        palette.ToColors(colors);
        for (auto& c : colors)
            c.a = customAlpha;
        if (alphaIndex >= 0 && alphaIndex <= 255)
            colors[alphaIndex].a = 0;
        // Emission is tested first, so an emissive index stays opaque.
        if (emissionIndex >= 0 && emissionIndex <= 255)
            colors[emissionIndex].a = 255;
    }
};

// Visits every source pixel with its output index in the framed,
// bottom-row-first layout. Pixels missing from short data are skipped.
template <typename F>
void ForEachFramed(const KMBitmap& bitmap, int32_t border, F&& visit)
{
    const size_t width = static_cast<size_t>(std::max(bitmap.Width, 0));
    const size_t height = static_cast<size_t>(std::max(bitmap.Height, 0));
    if (width == 0 || height == 0)
        return;
    const size_t b = static_cast<size_t>(std::max(border, 0));
    const size_t outWidth = width + 2 * b;
    // Only whole rows count: 25 bytes at width 10 give two rows, and the last 5 bytes are ignored.
    const size_t rows = std::min(height, bitmap.Data.size() / width);
    for (size_t y = 0; y < rows; ++y)
    {
        const uint8_t* src = bitmap.Data.data() + y * width;
        // Flips the picture and steps over the border. With 4 x 3 pixels and border 1 the output
        // is 6 wide; source row 0 starts at (3+1-1-0)*6+1 = 19 and row 2 at 7.
        const size_t out = (height + b - 1 - y) * outWidth + b;
        for (size_t x = 0; x < width; ++x)
            visit(src[x], out + x);
    }
}

// Clamps negative sizes and borders exactly as ForEachFramed does, so an array of this area holds
// every index visited.
KMSize FramedSize(const KMBitmap& bitmap, int32_t border)
{
    const int32_t b = std::max(border, 0);
    return KMSize(std::max(bitmap.Width, 0) + 2 * b, std::max(bitmap.Height, 0) + 2 * b);
}

size_t Area(const KMSize& size)
{
    return static_cast<size_t>(size.Width) * static_cast<size_t>(size.Height);
}

} // namespace

BaseImageFile::BaseImageFile() : myPalette(std::make_shared<KMPalette>()) {}

BaseImageFile::~BaseImageFile() = default;

std::string BaseImageFile::FileName() const
{
    return NameOf(managedFile.FilePath());
}

void BaseImageFile::SetPalette(std::shared_ptr<KMPalette> palette)
{
    myPalette = palette ? std::move(palette) : std::make_shared<KMPalette>();
}

bool BaseImageFile::LoadPalette(const std::string& filePath)
{
    // Loads into the current palette object, so anyone else sharing that object sees the new
    // colours too.
    return myPalette->Load(filePath);
}

// The other GetColor32 overloads end here, passing -1 for no emissive index and 255 for full
// opacity. Border pixels and those without source data keep the default Color32.
std::vector<Color32> BaseImageFile::GetColor32(const KMBitmap& srcBitmap, int32_t alphaIndex, int32_t border,
                                               KMSize& sizeOut, int32_t emissionIndex, uint8_t customAlphaValue) const
{
    sizeOut = FramedSize(srcBitmap, border);
    std::vector<Color32> colors(Area(sizeOut));
    const ColourTable table(*myPalette, alphaIndex, emissionIndex, customAlphaValue);
    Color32* out = colors.data();
    ForEachFramed(srcBitmap, border, [&](uint8_t p, size_t i) { out[i] = table.colors[p]; });
    return colors;
}

std::vector<Color32> BaseImageFile::GetColor32(int32_t record, int32_t frame, int32_t alphaIndex)
{
    KMSize size;
    return GetColor32(*GetKMBitmap(record, frame), alphaIndex, 0, size, -1, 255);
}

std::vector<Color32> BaseImageFile::GetColor32(const KMBitmap& srcBitmap, int32_t alphaIndex) const
{
    KMSize size;
    return GetColor32(srcBitmap, alphaIndex, 0, size, -1, 255);
}

std::vector<Color32> BaseImageFile::GetColor32(int32_t record, int32_t frame, int32_t alphaIndex, int32_t border,
                                               KMSize& sizeOut)
{
    return GetColor32(*GetKMBitmap(record, frame), alphaIndex, border, sizeOut, -1, 255);
}

std::vector<Color32> BaseImageFile::GetWindowColors32(const KMBitmap& srcBitmap, int32_t emissionIndex) const
{
    std::vector<Color32> colors(Area(FramedSize(srcBitmap, 0)));
    ForEachFramed(srcBitmap, 0, [&](uint8_t p, size_t i) {
        // `p` is promoted to int, so an emission index of -1 matches no pixel and the result stays
        // at default colours.
        if (p == emissionIndex)
            colors[i] = Color32(255, 255, 255, 255);
    });
    return colors;
}

std::vector<Color32> BaseImageFile::GetSpectralEmissionColors32(const KMBitmap& srcBitmap,
                                                                const std::vector<Color32>& albedoColors,
                                                                int32_t borderSize, int32_t eyesEmissionIndex,
                                                                const Color& eyeEmission,
                                                                const Color& otherEmission) const
{
    std::vector<Color32> colors(Area(FramedSize(srcBitmap, borderSize)));
    const Color32 eye = eyeEmission.ToColor32();
    ForEachFramed(srcBitmap, borderSize, [&](uint8_t p, size_t i) {
        if (p == eyesEmissionIndex)
        {
            colors[i] = eye;
            return;
        }
        // The albedo array is read with the framed output index, so it must have been made with
        // the same border. Pixels beyond its end keep the default colour.
        if (i >= albedoColors.size())
            return;
        const Color albedo(albedoColors[i]);
        const float brightness = std::max({albedo.r, albedo.g, albedo.b});
        // The power pulls mid tones towards otherEmission: a brightness of 0.5 gives t of about
        // 0.27, so only bright pixels keep most of their own colour.
        const float t = std::clamp(std::pow(brightness, 1.9f), 0.0f, 1.0f);
        colors[i] = (otherEmission + t * (albedo - otherEmission)).ToColor32();
    });
    return colors;
}

std::vector<Color32> BaseImageFile::GetFireWallColors32(const std::vector<Color32>& srcTexture, int32_t width,
                                                        int32_t height, const Color& neutralColor, float scale)
{
    const size_t count = static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
    std::vector<Color32> colors(count);
    const float s = std::clamp(scale, 0.0f, 1.0f);
    const Color32 n = neutralColor.ToColor32();
    // Moves from neutral to source by s and drops the fraction: 100 and 200 at 0.5 give 150. With
    // s held within 0 to 1 the result lies between the two inputs and fits a byte.
    const auto blend = [s](uint8_t neutral, uint8_t source) {
        return static_cast<uint8_t>(static_cast<float>(neutral) + (static_cast<float>(source) - neutral) * s);
    };
    // A source shorter than width times height leaves the remaining pixels at their default
    // colour.
    const size_t available = std::min(count, srcTexture.size());
    for (size_t i = 0; i < available; ++i)
    {
        const Color32& c = srcTexture[i];
        colors[i] = Color32(blend(n.r, c.r), blend(n.g, c.g), blend(n.b, c.b), blend(n.a, c.a));
    }
    return colors;
}

void BaseImageFile::ReadImgFileHeader(BinaryReader& reader, ImgFileHeader& header)
{
    // The fields must be read in this order, as each read advances the reader. Six two-byte values
    // put DataPosition 12 bytes after Position; the frame count is not stored, so it is set to 1.
    header.Position = reader.Position();
    header.XOffset = reader.ReadInt16();
    header.YOffset = reader.ReadInt16();
    header.Width = reader.ReadInt16();
    header.Height = reader.ReadInt16();
    header.Compression = static_cast<CompressionFormats>(reader.ReadUInt16());
    header.PixelDataLength = reader.ReadUInt16();
    header.FrameCount = 1;
    header.DataPosition = reader.Position();
}

void BaseImageFile::ReadRleData(BinaryReader& reader, int32_t length, BinaryWriter& writer)
{
    uint8_t run[128];
    int64_t written = 0;
    // The length is tested only between runs, so the last run is written whole even when it goes
    // past `length`.
    while (written < length)
    {
        const uint8_t control = reader.ReadByte();
        size_t count;
        if (control >= 128)
        {
            // Control bytes from 128 up repeat the next byte: 130 gives 3 copies. Lower ones
            // announce literal bytes: 4 means 5 follow. Either way a run has 1 to 128 bytes, which
            // just fits `run`.
            count = static_cast<size_t>(control) - 127;
            std::memset(run, reader.ReadByte(), count);
        }
        else
        {
            count = static_cast<size_t>(control) + 1;
            reader.ReadExact(run, count);
        }
        writer.WriteBytes(std::span<const uint8_t>(run, count));
        written += static_cast<int64_t>(count);
    }
}

// Uses the same coding as ReadRleData, but on spans and with every run checked before it is
// copied. Returns the number of source bytes used, so a caller can find what follows the
// compressed data.
size_t BaseImageFile::DecodeRle(std::span<const uint8_t> source, int32_t length, std::span<uint8_t> output)
{
    const uint8_t* in = source.data();
    const uint8_t* const inEnd = in + source.size();
    uint8_t* out = output.data();
    uint8_t* const outEnd = out + output.size();
    // A negative length becomes 0, so nothing is read and 0 is returned.
    const size_t target = static_cast<size_t>(std::max(length, 0));
    size_t written = 0;
    while (written < target)
    {
        if (in == inEnd)
            throw EndOfStreamError("Run-length data end before the picture is complete.");
        const uint8_t control = *in++;
        if (control >= 128)
        {
            const size_t count = static_cast<size_t>(control) - 127;
            if (in == inEnd)
                throw EndOfStreamError("Run-length data end before the picture is complete.");
            // The bound is the room left in `output`, not `length`: a last run may exceed `length`
            // as long as the span can hold it.
            if (count > static_cast<size_t>(outEnd - out))
                throw IOError("A run-length run overflows the picture.");
            std::memset(out, *in++, count);
            out += count;
            written += count;
        }
        else
        {
            const size_t count = static_cast<size_t>(control) + 1;
            // Comparing with the bytes left, rather than advancing `in` first, keeps the pointer
            // from being moved beyond its buffer.
            if (count > static_cast<size_t>(inEnd - in))
                throw EndOfStreamError("Run-length data end before the picture is complete.");
            if (count > static_cast<size_t>(outEnd - out))
                throw IOError("A run-length run overflows the picture.");
            std::memcpy(out, in, count);
            in += count;
            out += count;
            written += count;
        }
    }
    return static_cast<size_t>(in - source.data());
}

std::span<const uint8_t> BaseImageFile::FileBytes()
{
    // Kept because in disk mode GetBytes copies the whole file each time. Once set, the cache is
    // not refreshed here, so code that loads another file must reset it; the returned span lives
    // only as long as these bytes.
    if (!bytesCache)
        bytesCache = managedFile.GetBytes();
    if (!bytesCache)
        return {};
    return std::span<const uint8_t>(bytesCache->data(), bytesCache->size());
}

namespace {

std::atomic<int64_t>& PixelLimitValue()
{
    // A static inside the function is initialised on first use, so the limit is ready even when
    // other static initialisers ask for it.
    static std::atomic<int64_t> limit{BaseImageFile::MaxPixelCount};
    return limit;
}

} // namespace

int64_t BaseImageFile::PixelLimit() { return PixelLimitValue().load(std::memory_order_relaxed); }

void BaseImageFile::SetPixelLimit(int64_t limit)
{
    // The limit can be lowered but never raised above MaxPixelCount; zero or a negative value
    // restores that maximum.
    PixelLimitValue().store(limit > 0 ? std::min(limit, MaxPixelCount) : MaxPixelCount, std::memory_order_relaxed);
}

size_t BaseImageFile::CheckedPixelCount(int64_t width, int64_t height, int64_t frames)
{
    if (width < 0 || height < 0 || frames < 0)
        throw std::runtime_error(fmt::format("Invalid picture size {0} x {1} ({2} frames).", width, height, frames));
    // The zero tests guard the division by `frames`. Dividing the limit leaves the frame count out
    // of the product: with a limit of 100 and 3 frames, 33 pixels per frame pass and 34 are
    // refused.
    if (width != 0 && height != 0 && frames != 0 && width * height > PixelLimit() / frames)
        throw std::runtime_error(
            fmt::format("Picture size {0} x {1} ({2} frames) is too large.", width, height, frames));
    return static_cast<size_t>(width * height * frames);
}

std::shared_ptr<KMBitmap> BaseImageFile::StoredFrame(const std::vector<std::shared_ptr<KMBitmap>>& frames,
                                                     int32_t record, int32_t frame)
{
    // Such files have a single record, 0. Any other request gets a new empty bitmap instead of
    // null, while a valid one gets the stored bitmap itself, so changes to it show up in later
    // calls.
    if (record != 0 || frame < 0 || static_cast<size_t>(frame) >= frames.size())
        return std::make_shared<KMBitmap>();
    return frames[static_cast<size_t>(frame)];
}

std::unique_ptr<BinaryReader> BaseImageFile::OpenReader() const
{
    auto reader = managedFile.GetReader();
    if (!reader)
        throw IOError(fmt::format("{0}: the file is not loaded.", FileName()));
    // In disk mode all readers share one file position, which an earlier reader may have left
    // anywhere.
    reader->SetPosition(0);
    return reader;
}

bool BaseImageFile::ReportLoadError(const std::exception& error) const
{
    // A damaged file is asked for again and again (each batch, each
    // material): its error is logged once, then counted. Told apart by the
    // file, for the same words may be said of many.
    const std::string name = FileName();
    const std::string_view what = error.what();
    // The file name is put in front unless the message already begins with it. The constant false
    // result lets a load method report and fail in one return statement.
    const std::string text = name.empty() || what.starts_with(name) ? std::string(what) : name + ": " + std::string(what);
    LogOnce::WriteKeyed(LogType::Error, FilePath() + "\n" + text, text);
    return false;
}

void BaseImageFile::CheckRange(std::span<const uint8_t> data, int64_t position, int64_t length, const char* what)
{
    const auto size = static_cast<int64_t>(data.size());
    // Testing position against size first keeps size - position from going negative, and
    // subtracting avoids the overflow that position + length could cause. In 100 bytes, offset 100
    // with length 0 passes, while offset 90 with length 11 throws.
    if (position < 0 || length < 0 || position > size || length > size - position)
        throw IndexOutOfRangeError(fmt::format("{0} at offset {1} ({2} bytes) lies outside the file ({3} bytes).",
                                               what, position, length, size));
}

bool BaseImageFile::HasExtension(const std::string& path, std::string_view extension)
{
    // Only the last path component is tested, as a plain suffix, so the extension should include
    // its dot: "IMG" alone would also match a file called "XIMG".
    return TextCase::EndsWithIgnoreCase(NameOf(path), extension);
}

std::string BaseImageFile::NameOf(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

} // namespace km
