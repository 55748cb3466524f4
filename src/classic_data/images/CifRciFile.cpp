/*
 * Reads picture sets in two stages: loading walks the file and notes where each record lies, and
 * pixels are decoded when a frame is first asked for. ReadRecords picks one of three walks by file
 * name: headerless pictures of a fixed size, weapon files with animations, or a plain run of
 * headed pictures. The walks fill the shared record slots and raise totalRecords as each record is
 * completed. GetKMBitmap later uses the noted positions through Decode and keeps the result in the
 * record's frame slot.
 */
#include "classic_data/images/CifRciFile.h"

#include "classic_data/files/FileErrors.h"

#include <fmt/format.h>

#include <algorithm>

namespace km {

namespace {

// Slots set up before reading. This is a cap on the records of a file, not their number, which
// totalRecords holds.
constexpr size_t DefaultSlots = 64;
constexpr size_t FaceSlots = 503;

// Exact, case-sensitive match. The length test comes first because the subtraction would wrap for
// a text shorter than the suffix.
bool EndsWith(const std::string& text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

CifRciFile::CifRciFile() : records(DefaultSlots) {}

CifRciFile::CifRciFile(const std::string& filePath, FileUsage usage, bool readOnly) : CifRciFile()
{
    Load(filePath, usage, readOnly);
}

// The palette is set before loading, but bitmaps receive it only when Decode first builds them, so
// the palette held at that moment is the one used.
CifRciFile::CifRciFile(const std::string& filePath, FileUsage usage, std::shared_ptr<KMPalette> palette,
                       bool readOnly)
    : CifRciFile()
{
    SetPalette(std::move(palette));
    Load(filePath, usage, readOnly);
}

CifRciFile::CifRciFile(const std::string& filePath, FileUsage usage, const std::string& paletteFilePath,
                       bool readOnly)
    : CifRciFile()
{
    LoadPalette(paletteFilePath);
    Load(filePath, usage, readOnly);
}

bool CifRciFile::Load(const std::string& filePath, FileUsage usage, bool readOnly)
{
    // Asking for the current path again keeps the records and the frames decoded so far.
    if (!FilePath().empty() && filePath == FilePath())
        return true;
    if (!HasExtension(filePath, ".CIF") && !HasExtension(filePath, ".RCI"))
        return false;
    // Replaces the slots rather than reusing them, which drops the previous file's cached frames
    // and returns to the default cap after a larger set.
    records.assign(DefaultSlots, Record());
    totalRecords = 0;
    return LoadAndRead(filePath, usage, readOnly, [&] { ReadRecords(); });
}

std::string CifRciFile::Description() const
{
    if (EndsWith(FilePath(), ".CIF"))
        return "CIF File";
    if (EndsWith(FilePath(), ".RCI"))
        return "RCI File";
    return "Unknown";
}

// These pictures carry no header, so the name alone gives their size. An unlisted name gets the
// default size, which ReadFixedSize takes as nothing to read.
KMSize CifRciFile::FixedSize(const std::string& fileName)
{
    if (fileName == "BUTTONS.RCI")
        return KMSize(32, 16);
    if (fileName == "FACES.CIF" || fileName == "TFAC00I0.RCI" || fileName == "CHLD00I0.RCI")
        return KMSize(64, 64);
    if (fileName == "NOTE.RCI")
        return KMSize(44, 9);
    if (fileName == "SPOP.RCI")
        return KMSize(22, 22);
    if (fileName == "MPOP.RCI")
        return KMSize(17, 17);
    return KMSize();
}

// Throws instead of growing the vector, so references to records stay valid during a walk. The cap
// also ends ReadWeapon's loop if a TotalSize of 0 keeps returning it to the same header.
CifRciFile::Record& CifRciFile::NextRecord(int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= records.size())
        throw IndexOutOfRangeError(
            fmt::format("{0}: more than {1} records; the file is not a valid picture set.", FileName(), records.size()));
    return records[static_cast<size_t>(index)];
}

void CifRciFile::ReadRecords()
{
    auto reader = OpenReader();
    const int64_t length = reader->Length();
    const std::string name = FileName();
    if (EndsWith(name, ".RCI") || name == "FACES.CIF")
        ReadFixedSize(length);
    else if (name.find("WEAPO") != std::string::npos)
        ReadWeapon(*reader, length);
    else
        ReadSequence(*reader, length);
}

void CifRciFile::ReadFixedSize(int64_t length)
{
    const std::string name = FileName();
    const KMSize size = FixedSize(name);
    // Leaves the set with no records, and keeps the division below from dividing by zero.
    if (size.Width == 0)
        return;
    if (name == "TFAC00I0.RCI")
        records.assign(FaceSlots, Record());
    const int64_t pictureLength = static_cast<int64_t>(size.Width) * size.Height;
    // Whole pictures only: BUTTONS.RCI has 32 x 16 = 512 bytes per picture, so 1300 bytes give two
    // records, at 0 and 512, and the last 276 bytes are left out.
    const int64_t count = length / pictureLength;
    for (int32_t r = 0; r < count; ++r)
    {
        Record& record = NextRecord(r);
        record.Header.Position = r * pictureLength;
        record.Header.DataPosition = r * pictureLength;
        record.Header.XOffset = 0;
        record.Header.YOffset = 0;
        record.Header.Width = static_cast<int16_t>(size.Width);
        record.Header.Height = static_cast<int16_t>(size.Height);
        record.Header.Compression = CompressionFormats::Uncompressed;
        record.Header.PixelDataLength = static_cast<uint16_t>(pictureLength);
        record.Header.FrameCount = 1;
        record.FileType = RecordType::MultiImage;
        record.Frames.assign(1, nullptr);
        // Raised after each record is filled, so if a later one throws, the count covers just the
        // finished ones.
        totalRecords = r + 1;
    }
}

void CifRciFile::ReadWeapon(BinaryReader& reader, int64_t length)
{
    int32_t index = 0;
    // Weapon files start with one ordinary headed picture as record 0, except this one, whose
    // animations begin at once.
    if (FileName() != "WEAPON09.CIF")
    {
        Record& record = NextRecord(0);
        ReadImgFileHeader(reader, record.Header);
        record.FileType = RecordType::MultiImage;
        record.Frames.assign(1, nullptr);
        reader.Skip(record.Header.PixelDataLength);
        index = 1;
        totalRecords = 1;
    }
    while (reader.Position() < length)
    {
        Record& record = NextRecord(index);
        AnimationHeader& anim = record.AnimHeader;
        anim.Position = reader.Position();
        anim.Width = reader.ReadUInt16();
        anim.Height = reader.ReadUInt16();
        anim.LastFrameWidth = reader.ReadUInt16();
        anim.XOffset = reader.ReadInt16();
        anim.LastFrameYOffset = reader.ReadInt16();
        anim.DataLength = reader.ReadInt16();
        int32_t frames = 0;
        // Zero marks an unused entry. Decode indexes this list directly by frame number, so the
        // used offsets must stand before the zeros.
        for (auto& offset : anim.FrameDataOffsetList)
        {
            offset = reader.ReadUInt16();
            if (offset != 0)
                ++frames;
        }
        anim.TotalSize = reader.ReadUInt16();
        record.FileType = RecordType::WeaponAnim;
        record.Header.FrameCount = frames;
        record.Frames.assign(static_cast<size_t>(frames), nullptr);
        record.AnimPixelDataPosition = reader.Position();
        // TotalSize counts from the animation's own header: one at 1000 with a TotalSize of 500
        // puts the next header at 1500.
        reader.SetPosition(anim.Position + anim.TotalSize);
        ++index;
        totalRecords = index;
    }
}

void CifRciFile::ReadSequence(BinaryReader& reader, int64_t length)
{
    int32_t index = 0;
    while (reader.Position() < length)
    {
        Record& record = NextRecord(index);
        ReadImgFileHeader(reader, record.Header);
        record.FileType = RecordType::MultiImage;
        record.Frames.assign(1, nullptr);
        // Steps over the pixels to reach the next header; Decode comes back for them through
        // DataPosition.
        reader.Skip(record.Header.PixelDataLength);
        ++index;
        totalRecords = index;
    }
}

int32_t CifRciFile::GetFrameCount(int32_t record)
{
    if (!InRange(record))
        return 0;
    return records[static_cast<size_t>(record)].Header.FrameCount;
}

KMSize CifRciFile::GetSize(int32_t record)
{
    if (!InRange(record))
        return KMSize();
    const Record& r = records[static_cast<size_t>(record)];
    // Every animation (even one of a single frame) has its size in the
    // animation header.
    if (r.FileType == RecordType::WeaponAnim)
        return KMSize(r.AnimHeader.Width, r.AnimHeader.Height);
    return KMSize(r.Header.Width, r.Header.Height);
}

// Animations report the default position; the offsets in their own header are not given out here.
KMPosition CifRciFile::GetOffset(int32_t record) const
{
    if (!InRange(record))
        return KMPosition();
    const Record& r = records[static_cast<size_t>(record)];
    if (r.FileType == RecordType::WeaponAnim)
        return KMPosition();
    return KMPosition(r.Header.XOffset, r.Header.YOffset);
}

std::shared_ptr<KMBitmap> CifRciFile::GetKMBitmap(int32_t record, int32_t frame)
{
    if (!InRange(record))
        return std::make_shared<KMBitmap>();
    Record& r = records[static_cast<size_t>(record)];
    if (frame < 0 || static_cast<size_t>(frame) >= r.Frames.size())
        return std::make_shared<KMBitmap>();
    auto& slot = r.Frames[static_cast<size_t>(frame)];
    // Decoded once, then shared: later calls return the same object, so a change made to it is
    // seen by its other holders.
    if (!slot)
    {
        auto bitmap = Decode(r, frame);
        // The slot stays null here, so the next request tries again.
        if (!bitmap)
            return std::make_shared<KMBitmap>();
        slot = std::move(bitmap);
    }
    return slot;
}

// Errors thrown here are not caught by GetKMBitmap and reach its caller, unlike those met while
// loading.
std::shared_ptr<KMBitmap> CifRciFile::Decode(const Record& r, int32_t frame)
{
    const std::span<const uint8_t> data = FileBytes();
    auto bitmap = std::make_shared<KMBitmap>(myPalette);

    if (r.FileType == RecordType::WeaponAnim)
    {
        const AnimationHeader& anim = r.AnimHeader;
        const size_t count = CheckedPixelCount(anim.Width, anim.Height);
        bitmap->Initialise(anim.Width, anim.Height);
        // Frame offsets are relative to the animation header: header at 1000 and offset 76 give
        // data at 1076.
        const int64_t position = anim.Position + anim.FrameDataOffsetList[static_cast<size_t>(frame)];
        CheckRange(data, position, 0, "Weapon animation frame");
        DecodeRle(data.subspan(static_cast<size_t>(position)), static_cast<int32_t>(count), bitmap->Data);
        return bitmap;
    }

    const ImgFileHeader& h = r.Header;
    if (h.Compression == CompressionFormats::Uncompressed)
    {
        CheckedPixelCount(h.Width, h.Height);
        // Needed before the subtraction below, which would wrap if the position lay past the end
        // of the data.
        CheckRange(data, h.DataPosition, 0, "Picture data");
        // Allocated at full size: pixels missing from a short record stay 0.
        const size_t available = std::min<size_t>(h.PixelDataLength, data.size() - static_cast<size_t>(h.DataPosition));
        bitmap->Assign(h.Width, h.Height, data.data() + h.DataPosition, available);
        return bitmap;
    }
    if (h.Compression == CompressionFormats::RleCompressed)
    {
        const size_t count = CheckedPixelCount(h.Width, h.Height);
        bitmap->Initialise(h.Width, h.Height);
        // Checks the start only; DecodeRle itself throws when the coded data ends too early.
        CheckRange(data, h.DataPosition, 0, "Picture data");
        DecodeRle(data.subspan(static_cast<size_t>(h.DataPosition)), static_cast<int32_t>(count), bitmap->Data);
        return bitmap;
    }
    // Any other compression code ends here, and GetKMBitmap turns the null into an empty bitmap.
    return nullptr;
}

} // namespace km
