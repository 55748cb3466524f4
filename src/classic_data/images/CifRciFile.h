/*
 * Declares a reader that exposes multi-picture files as numbered records, each holding one or more
 * frames. Load fills the record list through one of three private readers, and the accessors then
 * work by record index. Pixel decoding is separate from record reading: a frame's slot stays null
 * until Decode has produced its bitmap.
 */
#pragma once

#include "classic_data/images/BaseImageFile.h"
#include "classic_data/images/KMPosition.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace km {

// Reads ".CIF" and ".RCI" files of several pictures: fixed-size pictures end
// to end, weapon animations, or a sequence of pictures with image headers.
class CifRciFile : public BaseImageFile
{
public:
    enum class RecordType
    {
        MultiImage = 0,
        WeaponAnim = 1,
    };

    // Starts out all zero. Widths, heights and offsets into the frame data are unsigned, while the
    // picture offsets are signed and may be negative.
    struct AnimationHeader
    {
        int64_t Position = 0;
        uint16_t Width = 0;
        uint16_t Height = 0;
        uint16_t LastFrameWidth = 0;
        int16_t XOffset = 0;
        int16_t LastFrameYOffset = 0;
        int16_t DataLength = 0;
        // Has 31 slots, so valid indices are 0 to 30.
        std::array<uint16_t, 31> FrameDataOffsetList{};
        uint16_t TotalSize = 0;
    };

    // Carries both kinds of header. Copying a record copies the pointers in Frames, so both copies
    // share the decoded bitmaps.
    struct Record
    {
        ImgFileHeader Header;
        AnimationHeader AnimHeader;
        RecordType FileType = RecordType::MultiImage;
        int64_t AnimPixelDataPosition = 0;
        // One slot per frame; null until decoded.
        std::vector<std::shared_ptr<KMBitmap>> Frames;
    };

    CifRciFile();
    CifRciFile(const std::string& filePath, FileUsage usage, bool readOnly);
    CifRciFile(const std::string& filePath, FileUsage usage, std::shared_ptr<KMPalette> palette, bool readOnly);
    CifRciFile(const std::string& filePath, FileUsage usage, const std::string& paletteFilePath, bool readOnly);

    bool Load(const std::string& filePath, FileUsage usage, bool readOnly) override;

    int32_t RecordCount() const override { return totalRecords; }
    std::string Description() const override;
    std::string PaletteName() const override { return "ART_PAL.COL"; }
    int32_t GetFrameCount(int32_t record) override;
    KMSize GetSize(int32_t record) override;
    std::shared_ptr<KMBitmap> GetKMBitmap(int32_t record, int32_t frame) override;
    KMPosition GetOffset(int32_t record) const;

    // Picture size of a fixed-size file by name; (0, 0) for other names.
    static KMSize FixedSize(const std::string& fileName);

private:
    // Tests against totalRecords, not records.size(), so records must hold at least totalRecords
    // entries whenever an accepted index is used on it.
    bool InRange(int32_t record) const { return record >= 0 && record < totalRecords; }
    void ReadRecords();
    void ReadFixedSize(int64_t length);
    void ReadWeapon(BinaryReader& reader, int64_t length);
    void ReadSequence(BinaryReader& reader, int64_t length);
    Record& NextRecord(int32_t index);
    // Takes the record as const and so cannot fill its Frames slot; the result has to be stored by
    // the caller.
    std::shared_ptr<KMBitmap> Decode(const Record& r, int32_t frame);

    std::vector<Record> records;
    int32_t totalRecords = 0;
};

} // namespace km
