/*
 * Loads one picture in two stages. Load checks the name, resets the state and has ReadHeader
 * settle the size and pixel position; ReadPixels fills the shared bitmap the first time
 * GetFrameCount or GetKMBitmap needs it. The file length decides whether a header is expected, and
 * the file name decides whether a palette follows the pixels. Such a palette is read into the
 * reader's current palette object, which the bitmap shares.
 */
#include "classic_data/images/ImgFile.h"

#include "classic_data/files/FileErrors.h"
#include "engine/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace km {

namespace {

struct HeaderlessEntry
{
    int64_t length;
    int32_t width;
    int32_t height;
};

// Picture sizes stored without a header, by file length. The 44-byte file is
// 22 x 22 with only its first two rows stored; the 64,768-byte one is
// 320 x 200 followed by a palette.
constexpr HeaderlessEntry HeaderlessSizes[] = {
    {44, 22, 22},       {289, 17, 17},      {441, 49, 9},       {512, 32, 16},      {720, 9, 80},
    {990, 45, 22},      {1720, 43, 40},     {2140, 107, 20},    {2916, 81, 36},     {3200, 40, 80},
    {3938, 179, 22},    {4280, 107, 40},    {4508, 322, 14},    {20480, 320, 64},   {26496, 184, 144},
    {64000, 320, 200},  {64768, 320, 200},  {68800, 320, 215},  {112128, 512, 219},
};

} // namespace

// Creates the bitmap up front, so imgRecord is never null, even when a constructor's Load turns
// the file down.
ImgFile::ImgFile() : imgRecord(std::make_shared<KMBitmap>()) {}

ImgFile::ImgFile(const std::string& filePath, FileUsage usage, bool readOnly) : ImgFile()
{
    Load(filePath, usage, readOnly);
}

ImgFile::ImgFile(const std::string& filePath, FileUsage usage, std::shared_ptr<KMPalette> palette, bool readOnly)
    : ImgFile()
{
    // The palette is put in place before Load. An embedded palette read later replaces its
    // colours.
    SetPalette(std::move(palette));
    Load(filePath, usage, readOnly);
}

ImgFile::ImgFile(const std::string& filePath, FileUsage usage, const std::string& paletteFilePath, bool readOnly)
    : ImgFile()
{
    LoadPalette(paletteFilePath);
    Load(filePath, usage, readOnly);
}

bool ImgFile::Load(const std::string& filePath, FileUsage usage, bool readOnly)
{
    if (!FilePath().empty() && filePath == FilePath())
        return true;
    const std::string name = NameOf(filePath);
    if (!HasExtension(name, ".IMG"))
        return false;
    // All refusals by name come before the reset below, so a refused file leaves the loaded
    // picture untouched.
    if (!IsFilenameSupported(name))
    {
        Log::Warning(fmt::format("{0} is unsupported.", name));
        return false;
    }

    header = ImgFileHeader();
    // A new bitmap is made instead of clearing the old one, because callers may still hold the
    // bitmap of the previous file.
    imgRecord = std::make_shared<KMBitmap>();
    pixelsRead = false;
    isPalettizedValue = false;
    imageDataPosition = -1;
    return LoadAndRead(filePath, usage, readOnly, [&] { ReadHeader(); });
}

void ImgFile::ReadHeader()
{
    const int64_t length = managedFile.Length();
    // The table is consulted first, so a file with a listed length is always taken as headerless.
    // For example, 720 bytes means 9 x 80 with pixels from byte 0.
    const KMSize size = HeaderlessSize(length);
    if (size.Width > 0)
    {
        header.Position = 0;
        header.XOffset = 0;
        header.YOffset = 0;
        header.Width = static_cast<int16_t>(size.Width);
        header.Height = static_cast<int16_t>(size.Height);
        header.Compression = CompressionFormats::Uncompressed;
        header.PixelDataLength = static_cast<uint16_t>(size.Width * size.Height);
        header.FrameCount = 1;
        header.DataPosition = 0;
    }
    else
    {
        ReadImgFileHeader(*OpenReader(), header);
    }
    // A size that cannot be a picture is refused here rather than when the
    // pixels are first asked for.
    CheckedPixelCount(header.Width, header.Height);
    imageDataPosition = header.DataPosition;
}

// Runs once per load, guarded by pixelsRead. The guard also matters for the palette: a second
// Multiply(4) would turn a component of 252 into 1008, which wraps to 240.
void ImgFile::ReadPixels()
{
    if (pixelsRead || FilePath().empty())
        return;
    const std::span<const uint8_t> data = FileBytes();
    const size_t count = CheckedPixelCount(header.Width, header.Height);
    // Pixels beyond the end of the file stay index 0.
    const size_t start = std::min(static_cast<size_t>(std::max<int64_t>(imageDataPosition, 0)), data.size());
    const size_t available = std::min(count, data.size() - start);
    imgRecord->Palette = myPalette;
    imgRecord->Assign(header.Width, header.Height, data.data() + start, available);
    pixelsRead = true;

    if (HasEmbeddedPalette(FileName()))
    {
        // The palette begins right after the pixels. In the 64,768-byte file that is byte 64,000,
        // leaving exactly 768 bytes of colours.
        const size_t paletteStart = start + available;
        myPalette->Read(data.data() + paletteStart, data.size() - paletteStart);
        isPalettizedValue = true;
        // Scales each component in place, so 63 becomes 252. Everything that shares this palette
        // object sees the change.
        myPalette->Multiply(4);
    }
    else
        isPalettizedValue = false;
}

// Returns an empty name when the picture brought its own palette. That is known only once
// ReadPixels has run, since Load sets the flag back to false.
std::string ImgFile::PaletteName() const
{
    if (isPalettizedValue)
        return {};
    const std::string name = FileName();
    const std::string prefix = name.substr(0, 4);
    if (name.size() >= 4 && prefix == "FMAP")
        return "FMAP_PAL.COL";
    if (name.size() >= 4 && prefix == "NITE")
        return "NIGHTSKY.COL";
    if (name == "DANK02I0.IMG")
        return "DANKBMAP.COL";
    if (name == "TMAP00I0.IMG")
        return "MAP.PAL";
    return "ART_PAL.COL";
}

int32_t ImgFile::GetFrameCount(int32_t record)
{
    if (record != 0)
        return -1;
    // Asking for the frame count of record 0 also reads the pixels, which gives imgRecord its
    // size.
    ReadPixels();
    return 1;
}

KMSize ImgFile::GetSize(int32_t record)
{
    if (record != 0)
        return KMSize();
    // Reports the bitmap's size, not the header's, so it is 0 x 0 until the pixels have been read.
    return KMSize(imgRecord->Width, imgRecord->Height);
}

std::shared_ptr<KMBitmap> ImgFile::GetKMBitmap(int32_t record, int32_t frame)
{
    if (record == 0 && frame == 0)
        return GetKMBitmap();
    // A new empty bitmap is returned for other indices, so callers never get null from here.
    return std::make_shared<KMBitmap>();
}

std::shared_ptr<KMBitmap> ImgFile::GetKMBitmap()
{
    ReadPixels();
    // Hands out the shared object, so edits made by one caller are visible to all others.
    return imgRecord;
}

const std::array<std::string, 3>& ImgFile::UnsupportedFilenames()
{
    static const std::array<std::string, 3> names{"FMAP0I00.IMG", "FMAP0I01.IMG", "FMAP0I16.IMG"};
    return names;
}

bool ImgFile::IsFilenameSupported(const std::string& filename)
{
    return !IsListed(UnsupportedFilenames(), filename);
}

KMSize ImgFile::HeaderlessSize(int64_t fileLength)
{
    // No entry has a width of 0, so ReadHeader can use a width above 0 as the sign of a match.
    for (const auto& entry : HeaderlessSizes)
        if (entry.length == fileLength)
            return KMSize(entry.width, entry.height);
    return KMSize();
}

bool ImgFile::HasEmbeddedPalette(const std::string& fileName)
{
    static const std::array<std::string, 6> names{"CHGN00I0.IMG", "DIE_00I0.IMG", "PICK02I0.IMG",
                                                  "PICK03I0.IMG", "PRIS00I0.IMG", "TITL00I0.IMG"};
    return IsListed(names, fileName);
}

} // namespace km
