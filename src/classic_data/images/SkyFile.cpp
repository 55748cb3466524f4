/*
 * Serves the palettes and pictures of a sky file from fixed offsets. Load checks the name, empties
 * both caches and opens the file, but decodes nothing. GetKMPalette and GetKMBitmap then read one
 * item each and keep it, so repeated requests return the same shared object.
 */
#include "classic_data/images/SkyFile.h"
#include "classic_data/files/TextCase.h"

#include "classic_data/tables/TableHelpers.h"

#include <fmt/format.h>

namespace km {

SkyFile::SkyFile(const std::string& filePath, FileUsage usage, bool readOnly)
{
    Load(filePath, usage, readOnly);
}

bool SkyFile::Load(const std::string& filePath, FileUsage usage, bool readOnly)
{
    if (IsLoaded() && filePath == FilePath())
        return true;
    const std::string name = NameOf(filePath);
    if (!TextCase::StartsWithIgnoreCase(name, "SKY") && !HasExtension(name, ".DAT"))
        return false;
    // The cached items belong to the previous file and would otherwise be returned for the new
    // one.
    palettes.fill(nullptr);
    bitmaps.fill(nullptr);
    ResetFileBytes();
    return managedFile.Load(filePath, usage, readOnly);
}

int32_t SkyFile::GetFrameCount(int32_t record)
{
    return InRange(record) ? 32 : -1;
}

KMSize SkyFile::GetSize(int32_t record)
{
    return InRange(record) ? KMSize(frameWidth, frameHeight) : KMSize();
}

std::shared_ptr<KMBitmap> SkyFile::GetKMBitmap(int32_t record, int32_t frame)
{
    if (!InRange(record) || frame < 0 || frame > 31)
        return std::make_shared<KMBitmap>();
    // Both records share one flat index: record 1, frame 3 is slot 35, and its pixels start at
    // 549120 + 112640 * 35 = 4491520.
    auto& slot = bitmaps[static_cast<size_t>(32 * record + frame)];
    if (!slot)
    {
        // Read only this picture (the file is large in disk mode). A picture
        // cut short by the end of the file keeps index 0 for the rest; one
        // that starts past the end is all 0.
        const int64_t position = imageDataPosition + static_cast<int64_t>(frameDataLength) * (32 * record + frame);
        std::vector<uint8_t> bytes;
        if (position < managedFile.Length())
            bytes = managedFile.GetBytes(position, frameDataLength).value_or(std::vector<uint8_t>());
        slot = std::make_shared<KMBitmap>();
        slot->Assign(frameWidth, frameHeight, bytes.data(), bytes.size());
    }
    return slot;
}

std::shared_ptr<KMPalette> SkyFile::GetKMPalette(int32_t frame)
{
    if (frame < 0 || frame > 31)
        return nullptr;
    auto& slot = palettes[static_cast<size_t>(frame)];
    if (!slot)
    {
        slot = std::make_shared<KMPalette>();
        // Palettes lie 776 bytes apart and their colours start 8 bytes in, so frame 2 is read from
        // offset 1560.
        const int64_t position = paletteDataPosition + 776LL * frame + 8;
        if (IsLoaded() && position < managedFile.Length())
        {
            const auto bytes = managedFile.GetBytes(position, KMPalette::ColourBytes).value_or(std::vector<uint8_t>());
            slot->Read(bytes.data(), bytes.size());
        }
    }
    return slot;
}

std::string SkyFile::IndexToFileName(int32_t skyIndex)
{
    return fmt::format("SKY{0:02}.DAT", skyIndex);
}

} // namespace km
